#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/GameControllerControl.h"

namespace platform {

// The controls of every device, in one layout: the six axes first, then the buttons. Control
// index = axis, or AXIS_COUNT + button. The standard buttons end at DPAD_RIGHT; the extended ones
// after it (share or capture, four paddles, touchpad) exist on few controllers and read 0 elsewhere.
enum class GameControllerAxis : int32_t { LEFT_X, LEFT_Y, RIGHT_X, RIGHT_Y, TRIGGER_LEFT, TRIGGER_RIGHT };
enum class GameControllerButton : int32_t {
    A,
    B,
    X,
    Y,
    BACK,
    GUIDE,
    START,
    LEFT_STICK,
    RIGHT_STICK,
    LEFT_SHOULDER,
    RIGHT_SHOULDER,
    DPAD_UP,
    DPAD_DOWN,
    DPAD_LEFT,
    DPAD_RIGHT,
    MISC1,
    PADDLE1,
    PADDLE2,
    PADDLE3,
    PADDLE4,
    TOUCHPAD
};

// One connected game controller. The service (GameController) creates it and keeps it in its slot
// until the controller goes away; control indices stay the same for the device's life.
class GameControllerDevice {
public:
    static constexpr int32_t AXIS_COUNT = 6;
    static constexpr int32_t STANDARD_BUTTON_COUNT = 15;
    static constexpr int32_t BUTTON_COUNT = 21;
    // Controls below this index are the axes and the standard buttons.
    static constexpr int32_t STANDARD_CONTROL_COUNT = AXIS_COUNT + STANDARD_BUTTON_COUNT;
    static constexpr int32_t CONTROL_COUNT = AXIS_COUNT + BUTTON_COUNT;

    static constexpr int32_t controlIndex(GameControllerAxis axis) { return static_cast<int32_t>(axis); }
    static constexpr int32_t controlIndex(GameControllerButton button) {
        return AXIS_COUNT + static_cast<int32_t>(button);
    }

    explicit GameControllerDevice(std::string name, std::string id = "");
    GameControllerDevice(const GameControllerDevice&) = delete;
    GameControllerDevice& operator=(const GameControllerDevice&) = delete;

    // The product name of the controller.
    std::string name;
    // A platform identifier of the device (its GUID for SDL devices).
    std::string id;
    // Whether the device should deliver values; the engine sets it when it takes the device.
    bool enabled = false;

    int32_t get_numControls() const { return static_cast<int32_t>(controls_.size()); }
    // Null outside 0 .. numControls - 1.
    GameControllerControl* getControlAt(int32_t index);
    const GameControllerControl* getControlAt(int32_t index) const;

    // Writes a control's value, clamped to its range; indices outside the layout are ignored.
    void setControlValue(int32_t index, double value);
    void setAxis(GameControllerAxis axis, double value) { setControlValue(controlIndex(axis), value); }
    void setButton(GameControllerButton button, bool down) {
        setControlValue(controlIndex(button), down ? 1 : 0);
    }
    double getValue(int32_t index) const;

    // False once the controller has been removed from the service.
    bool get_connected() const { return connected_; }

private:
    friend class GameController;
    std::vector<GameControllerControl> controls_;
    bool connected_ = true;
};

}  // namespace platform
