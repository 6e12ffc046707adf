#pragma once

namespace flixel::input {

// Read-only view of one four-state input (a key, a button, a touch point).
class IFlxInput {
public:
    virtual ~IFlxInput() = default;
    virtual bool get_justReleased() const = 0;
    virtual bool get_released() const = 0;
    virtual bool get_pressed() const = 0;
    virtual bool get_justPressed() const = 0;
};

}  // namespace flixel::input
