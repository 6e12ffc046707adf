#pragma once

namespace flixel::addons::ui::interfaces {

// Marks the widgets the keyboard and gamepad cursor collects and may point at.
class ICursorPointable {
public:
    virtual ~ICursorPointable() = default;
};

}  // namespace flixel::addons::ui::interfaces
