#pragma once

#include <cstdint>
#include <memory>

#include "engine/addons/ui/FlxUISprite.h"
#include "engine/addons/ui/LineAxis.h"
#include "engine/util/FlxColor.h"

namespace flixel::addons::ui {

// A straight horizontal or vertical line: a 2 x 2 white image tinted with the line's colour and
// scaled to its length and thickness, its top-left corner at (x, y).
class FlxUILine : public FlxUISprite {
public:
    LineAxis axis = LineAxis::HORIZONTAL;  // written through set_axis
    double length = 10;                    // written through set_length
    double thickness = 1;                  // written through set_thickness

    FlxUILine(int32_t x, int32_t y, LineAxis axis, double length, double thickness, util::FlxColor color);

    LineAxis set_axis(LineAxis value);
    double set_length(double value);
    double set_thickness(double value);
    // Scales the image to the axis, length and thickness.
    void refresh();
    // Along the axis the line takes the extent of that direction, across it the other.
    void resize(double w, double h) override;
};

using FlxUILinePtr = std::shared_ptr<FlxUILine>;

}  // namespace flixel::addons::ui
