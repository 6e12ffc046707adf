/*
 * Holds a device's control values in one flat list that the constructor builds, axes first and
 * buttons after them. Reads and writes go through getControlAt, which turns a bad index into null,
 * so setControlValue then does nothing and getValue gives 0.
 */
#include "platform/input/GameControllerDevice.h"

#include <algorithm>

namespace platform {

namespace {
const char* const kAxisNames[GameControllerDevice::AXIS_COUNT] = {"AXIS_0", "AXIS_1", "AXIS_2",
                                                                  "AXIS_3", "AXIS_4", "AXIS_5"};
}

GameControllerDevice::GameControllerDevice(std::string name, std::string id)
    : name(std::move(name)), id(std::move(id)) {
    // The list never grows after construction, so pointers from getControlAt stay valid as long as
    // the device lives.
    controls_.reserve(CONTROL_COUNT);
    for (int32_t i = 0; i < AXIS_COUNT; ++i) {
        // Triggers rest at 0 and pull to 1; sticks span -1 to 1.
        const bool trigger = i == controlIndex(GameControllerAxis::TRIGGER_LEFT) ||
                             i == controlIndex(GameControllerAxis::TRIGGER_RIGHT);
        controls_.emplace_back(kAxisNames[i], trigger ? 0.0 : -1.0, 1.0);
    }
    // Names count from the first button, not from the control index: "BUTTON_0" sits at index 6.
    for (int32_t i = 0; i < BUTTON_COUNT; ++i)
        controls_.emplace_back("BUTTON_" + std::to_string(i), 0.0, 1.0);
}

GameControllerControl* GameControllerDevice::getControlAt(int32_t index) {
    if (index < 0 || index >= get_numControls()) return nullptr;
    return &controls_[static_cast<size_t>(index)];
}

const GameControllerControl* GameControllerDevice::getControlAt(int32_t index) const {
    if (index < 0 || index >= get_numControls()) return nullptr;
    return &controls_[static_cast<size_t>(index)];
}

void GameControllerDevice::setControlValue(int32_t index, double value) {
    GameControllerControl* control = getControlAt(index);
    if (!control) return;
    // A raw stick value of about -1.00003 is stored as -1, and a negative trigger value as 0.
    control->value = std::clamp(value, control->minValue, control->maxValue);
}

double GameControllerDevice::getValue(int32_t index) const {
    const GameControllerControl* control = getControlAt(index);
    return control ? control->value : 0.0;
}

}  // namespace platform
