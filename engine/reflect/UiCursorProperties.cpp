/*
 * Registers the classes behind the UI cursor with the reflection registry: key and gamepad chords,
 * the UI mouse and the cursor itself. Each chord type is defined after the type it extends,
 * running from the base input through the gamepad chord to the analog stick. Most entries point
 * straight at C++ members, and lambdas appear where a name, an integer or a shared pointer has to
 * be turned into what the C++ call takes.
 */
#include "engine/addons/ui/FlxBaseMultiInput.h"
#include "engine/addons/ui/FlxMultiGamepad.h"
#include "engine/addons/ui/FlxMultiGamepadAnalogStick.h"
#include "engine/addons/ui/FlxMultiKey.h"
#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUICursor.h"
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

    // No constructor is given here; the key and gamepad chords below bring their own and take the
    // shared queries from this entry. "passCombosAndForbiddens" called without arguments runs with
    // true and false. "equals" passes on the raw pointer of the other input, so a null shared
    // pointer reaches the C++ method as nullptr and ownership stays with the caller.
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

    // The two defaults belong to the last two parameters, the combos and the forbiddens. The
    // leading integer has no default and must be supplied.
    define<FlxMultiKey>("flixel.addons.ui.FlxMultiKey")
        .extends<FlxBaseMultiInput>()
        .constructorOf<int32_t, Inputs, Inputs>(defaults(nullptr, nullptr));

    // The gamepad comes first and, like the integer after it, has no default; combos and
    // forbiddens may be left out.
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
                // getStickInput yields an empty optional when it has no match for the name. The
                // object is still made in that case, with -1, XY::X and true as its stick input,
                // so a misspelt name gives no null result that a caller could test for.
                return std::make_shared<FlxMultiGamepadAnalogStick>(
                    pad, s.value_or(FlxMultiGamepadAnalogStick::StickInput{-1, XY::X, true}), combos,
                    forbiddens);
            },
            defaults(nullptr, nullptr));

    // The one constructor argument is a shared platform sprite without a default, so making this
    // object by name requires a value for it.
    define<FlxUIMouse>("flixel.addons.ui.FlxUIMouse")
        .extends<input::mouse::FlxMouse>()
        .constructorOf<std::shared_ptr<platform::Sprite>>()
        .field("updateGlobalScreenPosition", &FlxUIMouse::updateGlobalScreenPosition);

    // By name the cursor is made without a callback (engine callbacks are not handed out by
    // name) and with the default finger; its lists and moves are reachable.
    define<FlxUICursor>("flixel.addons.ui.FlxUICursor")
        .extends<FlxUISprite>()
        .constructor(
            [](int32_t inputMethod, int32_t defaultKeys) {
                // The leading nullptr fills the callback's place, so the first value given by name
                // is the input method. With no arguments the call becomes nullptr, 1 and
                // KEYSET_TAB.
                return std::make_shared<FlxUICursor>(nullptr, inputMethod, defaultKeys);
            },
            defaults(1, FlxUICursor::KEYSET_TAB))
        .staticReadOnly("KEYSET_TAB", [] { return FlxUICursor::KEYSET_TAB; })
        .staticReadOnly("KEYSET_WASD", [] { return FlxUICursor::KEYSET_WASD; })
        .staticReadOnly("KEYSET_ARROWS", [] { return FlxUICursor::KEYSET_ARROWS; })
        .staticReadOnly("KEYSET_NUMPAD", [] { return FlxUICursor::KEYSET_NUMPAD; })
        .staticReadOnly("PADSET_DPAD", [] { return FlxUICursor::PADSET_DPAD; })
        .staticReadOnly("PADSET_LEFT_STICK", [] { return FlxUICursor::PADSET_LEFT_STICK; })
        .staticReadOnly("PADSET_RIGHT_STICK", [] { return FlxUICursor::PADSET_RIGHT_STICK; })
        .staticReadOnly("PADSET_SHOULDERS", [] { return FlxUICursor::PADSET_SHOULDERS; })
        .field("wrap", &FlxUICursor::wrap)
        .property("location", &FlxUICursor::location, &FlxUICursor::set_location)
        .property("listIndex", &FlxUICursor::listIndex, &FlxUICursor::set_listIndex)
        .field("ignoreNextInput", &FlxUICursor::ignoreNextInput)
        .field("dispatchEvents", &FlxUICursor::dispatchEvents)
        .field("inputMethod", &FlxUICursor::inputMethod)
        .readOnly("lastMouseX", &FlxUICursor::lastMouseX)
        .readOnly("lastMouseY", &FlxUICursor::lastMouseY)
        .property("gamepad", &FlxUICursor::_gamepad, &FlxUICursor::set_gamepad)
        .method("set_location", &FlxUICursor::set_location)
        .method("set_listIndex", &FlxUICursor::set_listIndex)
        .method("setDefaultKeys", &FlxUICursor::setDefaultKeys)
        .method("addWidget", &FlxUICursor::addWidget)
        .method("addWidgetsFromUI", &FlxUICursor::addWidgetsFromUI)
        .method("removeWidget",
                [](FlxUICursor& c, const interfaces::IFlxUIWidgetPtr& w) { return c.removeWidget(w); })
        .method("clearWidgets", &FlxUICursor::clearWidgets)
        .method("sortWidgets",
                [](FlxUICursor& c, int32_t method) {
                    // The enum is given by name as an integer: 1 selects SortMethod::ID and every
                    // other value, such as 0, 2 or -1, selects SortMethod::XY. No number is
                    // rejected.
                    c.sortWidgets(method == 1 ? SortMethod::ID : SortMethod::XY);
                })
        .method("getCurrentWidget", &FlxUICursor::getCurrentWidget)
        .method("jumpTo", &FlxUICursor::jumpTo)
        .method("jumpToXY", &FlxUICursor::jumpToXY)
        .method("findVisibleLocation", &FlxUICursor::findVisibleLocation, defaults(true, true))
        .method("getGamepad", &FlxUICursor::getGamepad, defaults(true))
        .method("destroy", &FlxUICursor::destroy);
}

}  // namespace flixel::reflect
