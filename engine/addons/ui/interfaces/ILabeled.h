/*
 * Gives access to the text label of a widget, to read or replace it, without needing the widget's
 * concrete class.
 */
#pragma once

#include <memory>

namespace flixel::addons::ui {
class FlxUIText;
}

namespace flixel::addons::ui::interfaces {

// Widgets with a text label.
class ILabeled {
public:
    virtual ~ILabeled() = default;
    virtual std::shared_ptr<FlxUIText> getLabel() = 0;
    virtual std::shared_ptr<FlxUIText> setLabel(std::shared_ptr<FlxUIText> label) = 0;
};

}  // namespace flixel::addons::ui::interfaces
