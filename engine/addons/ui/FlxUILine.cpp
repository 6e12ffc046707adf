/*
 * Draws a line by stretching a small square. Every setter stores its value and calls refresh,
 * which derives the scale again from all three numbers. The constructor makes the image before it
 * calls them, because the hitbox is measured from it.
 */
#include "engine/addons/ui/FlxUILine.h"

namespace flixel::addons::ui {

FlxUILine::FlxUILine(int32_t x_, int32_t y_, LineAxis axis_, double length_, double thickness_,
                     util::FlxColor color_)
    : FlxUISprite(x_, y_) {
    makeGraphic(2, 2, util::FlxColor(0xFFFFFFFFu), false);
    set_color(color_);
    set_axis(axis_);
    set_length(length_);
    set_thickness(thickness_);
}

LineAxis FlxUILine::set_axis(LineAxis value) {
    axis = value;
    refresh();
    return axis;
}

double FlxUILine::set_length(double value) {
    length = value;
    refresh();
    return length;
}

double FlxUILine::set_thickness(double value) {
    thickness = value;
    refresh();
    return thickness;
}

void FlxUILine::refresh() {
    // A destroyed line has no scale left: it keeps its numbers and lays out nothing.
    if (!scale) return;
    // The image is 2 pixels wide and high, so half the wanted size is the factor: a length of 10
    // gives a scale of 5.
    if (axis == LineAxis::HORIZONTAL)
        scale->set(length * 0.5, thickness * 0.5);
    else
        scale->set(thickness * 0.5, length * 0.5);
    // The hitbox does not follow a change of scale by itself.
    updateHitbox();
}

void FlxUILine::resize(double w, double h) {
    const bool horizontal = axis == LineAxis::HORIZONTAL;
    set_length(horizontal ? w : h);
    set_thickness(horizontal ? h : w);
}

}  // namespace flixel::addons::ui
