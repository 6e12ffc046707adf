/*
 * Stores the new coordinate first and then runs the matching callback, so a callback that reads
 * the point sees the new value. The base set() goes through the overridden set_x and set_y, so
 * their callbacks run before the combined one. After destroy() the point still accepts changes but
 * reports none.
 */
#include "engine/math/FlxCallbackPoint.h"

namespace flixel::math {

// The base constructor stores (0, 0) before these overrides take effect, so building a point calls
// no callback.
FlxCallbackPoint::FlxCallbackPoint(Callback setXCallback, Callback setYCallback, Callback setXYCallback)
    : FlxPoint(0, 0),
      _setXCallback(std::move(setXCallback)),
      _setYCallback(std::move(setYCallback)),
      _setXYCallback(std::move(setXYCallback)) {
    if (_setXCallback) {
        if (!_setYCallback) _setYCallback = _setXCallback;
        if (!_setXYCallback) _setXYCallback = _setXCallback;
    }
}

double FlxCallbackPoint::set_x(double value) {
    FlxPoint::set_x(value);
    if (_setXCallback) _setXCallback(*this);
    return value;
}

double FlxCallbackPoint::set_y(double value) {
    FlxPoint::set_y(value);
    if (_setYCallback) _setYCallback(*this);
    return value;
}

FlxPoint& FlxCallbackPoint::set(double x_, double y_) {
    FlxPoint::set(x_, y_);
    if (_setXYCallback) _setXYCallback(*this);
    return *this;
}

void FlxCallbackPoint::destroy() {
    FlxPoint::destroy();
    _setXCallback = nullptr;
    _setYCallback = nullptr;
    _setXYCallback = nullptr;
}

}  // namespace flixel::math
