#pragma once

namespace flixel::addons::ui::interfaces {

// Clickable widgets; while skipButtonUpdate is set they ignore input.
class IFlxUIClickable {
public:
    virtual ~IFlxUIClickable() = default;
    virtual bool get_skipButtonUpdate() const = 0;
    virtual bool set_skipButtonUpdate(bool value) = 0;
};

}  // namespace flixel::addons::ui::interfaces
