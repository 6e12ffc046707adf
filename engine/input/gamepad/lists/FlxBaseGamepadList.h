#pragma once

#include <cstdint>

namespace flixel::input::gamepad {
class FlxGamepad;
}

namespace flixel::input::gamepad::lists {

// A view of one gamepad's buttons in one input state; holds no state of its own.
class FlxBaseGamepadList {
public:
    FlxBaseGamepadList(int32_t status_, FlxGamepad* gamepad_) : status(status_), gamepad(gamepad_) {}
    virtual ~FlxBaseGamepadList() = default;

    int32_t status;
    FlxGamepad* gamepad;

    // A logical id (ANY: some button has the state; NONE: none has).
    bool check(int32_t id) const;
    bool checkRaw(int32_t rawID) const;
    bool get_ANY() const;
    bool get_ALL() const;
    bool get_NONE() const;
};

}  // namespace flixel::input::gamepad::lists
