#pragma once

namespace flixel::addons::ui::interfaces {

// Widgets the layout can size; width and height are those of the widget's sprite.
class IResizable {
public:
    virtual ~IResizable() = default;
    virtual void resize(double width, double height) = 0;
};

}  // namespace flixel::addons::ui::interfaces
