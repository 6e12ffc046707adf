/*
 * Treats one half of a stick axis as the main input of a gamepad chord. getStickInput turns a name
 * into the stick, axis and sign kept in sInput, and the three checks combine isStick, direction
 * and axisState to answer from it. isStick has to run first, because the other two helpers
 * dereference the gamepad, its mapping and sInput untested. Combos and forbiddens keep the base
 * class's button handling.
 */
#include "engine/addons/ui/FlxMultiGamepadAnalogStick.h"

#include "engine/addons/ui/UText.h"
#include "engine/input/FlxInput.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadAnalogStick.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/lists/FlxGamepadAnalogList.h"
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace flixel::addons::ui {

using input::FlxInputState;
using input::gamepad::FlxGamepadInputID;

FlxMultiGamepadAnalogStick::FlxMultiGamepadAnalogStick(std::shared_ptr<input::gamepad::FlxGamepad> gamepad_,
                                                       const StickInput& stick, Inputs combos_,
                                                       Inputs forbiddens_)
    : FlxMultiGamepad(std::move(gamepad_), stick.id, std::move(combos_), std::move(forbiddens_)),
      sInput(stick) {}

void FlxMultiGamepadAnalogStick::destroy() {
    FlxMultiGamepad::destroy();
    sInput.reset();
}

bool FlxMultiGamepadAnalogStick::isStick() const {
    return gamepad && gamepad->mapping && sInput &&
           (sInput->id == FlxGamepadInputID::LEFT_ANALOG_STICK ||
            sInput->id == FlxGamepadInputID::RIGHT_ANALOG_STICK);
}

bool FlxMultiGamepadAnalogStick::direction() const {
    auto stick = gamepad->mapping->getAnalogStick(sInput->id);
    if (!stick) return false;
    // Both comparisons below are strict: with a dead zone of 0.25, a value of 0.25 counts for
    // neither side, 0.3 for plus and -0.3 for minus.
    const double d = gamepad->get_deadZone();
    const double v =
        sInput->axis == XY::X ? gamepad->getAnalogXAxisValue(stick) : gamepad->getYAxisRaw(stick);
    return sInput->positive ? v > d : v < -d;
}

bool FlxMultiGamepadAnalogStick::axisState(bool released) const {
    auto stick = gamepad->mapping->getAnalogStick(sInput->id);
    if (!stick) return false;
    // The axis number also indexes buttons, so an axis without an entry there reports no change.
    const int32_t raw = sInput->axis == XY::X ? stick->x : stick->y;
    if (raw < 0 || raw >= static_cast<int32_t>(gamepad->buttons.size()) ||
        !gamepad->buttons[static_cast<size_t>(raw)])
        return false;
    return released ? gamepad->analog->justReleased->checkRaw(raw, FlxInputState::JUST_RELEASED)
                    : gamepad->analog->justMoved->checkRaw(raw, FlxInputState::JUST_PRESSED);
}

bool FlxMultiGamepadAnalogStick::checkPressed() const {
    return isStick() && direction();
}

bool FlxMultiGamepadAnalogStick::checkJustPressed() const {
    // axisState knows the axis but not the sign, so direction picks the side: a move to -0.8 past
    // the dead zone triggers minus, not plus.
    return isStick() && axisState(false) && direction();
}

bool FlxMultiGamepadAnalogStick::checkJustReleased() const {
    // The sign is not consulted, so the plus and minus inputs of one axis report the same release.
    return isStick() && axisState(true);
}

std::optional<FlxMultiGamepadAnalogStick::StickInput> FlxMultiGamepadAnalogStick::getStickInput(
    const std::string& name) {
    struct Row {
        const char* name;
        int32_t id;
        XY axis;
        bool positive;
    };
    static const Row kRows[] = {
        {"left_analog_stick_x_minus", FlxGamepadInputID::LEFT_ANALOG_STICK, XY::X, false},
        {"left_analog_stick_x_plus", FlxGamepadInputID::LEFT_ANALOG_STICK, XY::X, true},
        {"left_analog_stick_y_minus", FlxGamepadInputID::LEFT_ANALOG_STICK, XY::Y, false},
        {"left_analog_stick_y_plus", FlxGamepadInputID::LEFT_ANALOG_STICK, XY::Y, true},
        {"right_analog_stick_x_minus", FlxGamepadInputID::RIGHT_ANALOG_STICK, XY::X, false},
        {"right_analog_stick_x_plus", FlxGamepadInputID::RIGHT_ANALOG_STICK, XY::X, true},
        {"right_analog_stick_y_minus", FlxGamepadInputID::RIGHT_ANALOG_STICK, XY::Y, false},
        {"right_analog_stick_y_plus", FlxGamepadInputID::RIGHT_ANALOG_STICK, XY::Y, true},
    };
    // The table is in lower case, so "Left_Analog_Stick_X_Minus" matches its first row.
    const std::string lowered = strings::lower(name);
    for (const Row& r : kRows)
        if (lowered == r.name) return StickInput{r.id, r.axis, r.positive};
    return std::nullopt;
}

}  // namespace flixel::addons::ui
