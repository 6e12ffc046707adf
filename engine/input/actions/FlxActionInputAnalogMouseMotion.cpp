/*
 * Turns successive pointer positions into scaled deltas and passes them to the virtual
 * updateValues, where a subclass can still filter them.
 */
#include "engine/input/actions/FlxActionInputAnalogMouseMotion.h"

#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/input/mouse/FlxMouse.h"

namespace flixel::input::actions {

void FlxActionInputAnalogMouseMotion::update() {
    if (!FlxG::mouse) return;
    updateXYPosition(static_cast<double>(FlxG::mouse->x), static_cast<double>(FlxG::mouse->y));
}

void FlxActionInputAnalogMouseMotion::updateXYPosition(double X_, double Y_) {
    double dx = X_ - lastX;
    double dy = Y_ - lastY;
    if (invertX) dx = -dx;
    if (invertY) dy = -dy;
    lastX = X_;
    lastY = Y_;
    dx /= static_cast<double>(pixelsPerUnit);
    dy /= static_cast<double>(pixelsPerUnit);
    // The comparison is strict and made per axis: at 10 pixels per unit and a dead zone of 0.1, a
    // move of 1 pixel still counts.
    if (deadZone > std::abs(dx)) dx = 0;
    if (deadZone > std::abs(dy)) dy = 0;
    updateValues(dx, dy);
}

}  // namespace flixel::input::actions
