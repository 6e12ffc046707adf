/*
 * Builds a stick description from its two raw axes and optional settings, and prints it for
 * debugging.
 */
#include "engine/input/gamepad/FlxGamepadAnalogStick.h"

#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"

namespace flixel::input::gamepad {

FlxGamepadAnalogStick::FlxGamepadAnalogStick(int32_t x_, int32_t y_, const std::optional<Settings>& settings)
    : x(x_), y(y_) {
    if (!settings) return;
    if (settings->mode) mode = *settings->mode;
    if (settings->up) rawUp = *settings->up;
    if (settings->down) rawDown = *settings->down;
    if (settings->left) rawLeft = *settings->left;
    if (settings->right) rawRight = *settings->right;
    if (settings->threshold) digitalThreshold = *settings->threshold;
}

std::string FlxGamepadAnalogStick::toString() const {
    using util::LabelValuePair;
    return util::FlxStringUtil::getDebugString({
        LabelValuePair::weak("x", x),
        LabelValuePair::weak("y", y),
        LabelValuePair::weak("rawUp", rawUp),
        LabelValuePair::weak("rawDown", rawDown),
        LabelValuePair::weak("rawLeft", rawLeft),
        LabelValuePair::weak("rawRight", rawRight),
        LabelValuePair::weak("digitalThreshold", digitalThreshold),
        LabelValuePair::weak("mode", gamepad::toString(mode)),
    });
}

}  // namespace flixel::input::gamepad
