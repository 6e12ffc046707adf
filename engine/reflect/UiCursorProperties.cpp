#include "engine/addons/ui/FlxBaseMultiInput.h"
#include "engine/addons/ui/FlxMultiGamepad.h"
#include "engine/addons/ui/FlxMultiGamepadAnalogStick.h"
#include "engine/addons/ui/FlxMultiKey.h"
#include "engine/addons/ui/FlxUIMouse.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/reflect/Registry.h"
#include "platform/display/Sprite.h"

namespace flixel::reflect {

// The UI cursor's input chords and its mouse.
void registerUiCursorProperties() {
    using namespace flixel::addons::ui;
    using Inputs = FlxBaseMultiInput::Inputs;
    using GamepadPtr = std::shared_ptr<input::gamepad::FlxGamepad>;

    define<FlxBaseMultiInput>("flixel.addons.ui.FlxBaseMultiInput")
        .field("input", &FlxBaseMultiInput::input)
        .field("combos", &FlxBaseMultiInput::combos)
        .field("forbiddens", &FlxBaseMultiInput::forbiddens)
        .method("justPressed", &FlxBaseMultiInput::justPressed)
        .method("pressed", &FlxBaseMultiInput::pressed)
        .method("justReleased", &FlxBaseMultiInput::justReleased)
        .method("passCombosAndForbiddens", &FlxBaseMultiInput::passCombosAndForbiddens, defaults(true, false))
        .method("equals", [](const FlxBaseMultiInput& a,
                             const std::shared_ptr<FlxBaseMultiInput>& b) { return a.equals(b.get()); })
        .method("destroy", &FlxBaseMultiInput::destroy);

    define<FlxMultiKey>("flixel.addons.ui.FlxMultiKey")
        .extends<FlxBaseMultiInput>()
        .constructorOf<int32_t, Inputs, Inputs>(defaults(nullptr, nullptr));

    define<FlxMultiGamepad>("flixel.addons.ui.FlxMultiGamepad")
        .extends<FlxBaseMultiInput>()
        .constructorOf<GamepadPtr, int32_t, Inputs, Inputs>(defaults(nullptr, nullptr))
        .field("gamepad", &FlxMultiGamepad::gamepad);

    define<FlxMultiGamepadAnalogStick>("flixel.addons.ui.FlxMultiGamepadAnalogStick")
        .extends<FlxMultiGamepad>()
        .constructor(
            [](const GamepadPtr& pad, const std::string& name, const Inputs& combos,
               const Inputs& forbiddens) {
                // By name a stick direction is given by its name ("left_analog_stick_x_plus"...).
                auto s = FlxMultiGamepadAnalogStick::getStickInput(name);
                return std::make_shared<FlxMultiGamepadAnalogStick>(
                    pad, s.value_or(FlxMultiGamepadAnalogStick::StickInput{-1, XY::X, true}), combos,
                    forbiddens);
            },
            defaults(nullptr, nullptr));

    define<FlxUIMouse>("flixel.addons.ui.FlxUIMouse")
        .extends<input::mouse::FlxMouse>()
        .constructorOf<std::shared_ptr<platform::Sprite>>()
        .field("updateGlobalScreenPosition", &FlxUIMouse::updateGlobalScreenPosition);
}

}  // namespace flixel::reflect
