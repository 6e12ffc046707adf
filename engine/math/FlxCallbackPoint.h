#pragma once

#include <functional>

#include "engine/math/FlxPoint.h"

namespace flixel::math {

// A point that reports every change of x, of y, and of both (set). Never pooled: put() does nothing.
class FlxCallbackPoint : public FlxPoint {
public:
    using Callback = std::function<void(FlxPoint&)>;

    // With an x callback, a missing y or xy callback falls back to it, so one callback sees every
    // change (a set() then calls it three times).
    explicit FlxCallbackPoint(Callback setXCallback, Callback setYCallback = nullptr,
                              Callback setXYCallback = nullptr);

    double set_x(double value) override;
    double set_y(double value) override;
    FlxPoint& set(double x = 0, double y = 0) override;
    void destroy() override;
    void put() override {}

private:
    Callback _setXCallback;
    Callback _setYCallback;
    Callback _setXYCallback;
};

}  // namespace flixel::math
