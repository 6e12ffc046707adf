#pragma once

#include <functional>
#include <memory>

#include "engine/tweens/FlxTween.h"

namespace flixel::tweens::misc {

// Runs a number from a start to an end value and hands every new value to a function.
class NumTween : public FlxTween {
public:
    double value = 0;
    std::function<void(double)> _tweenFunction;
    double _start = 0;
    double _range = 0;

    NumTween(TweenOptions options = {}, std::shared_ptr<FlxTweenManager> manager = nullptr);

    NumTween& tween(double fromValue, double toValue, double duration,
                    std::function<void(double)> tweenFunction = nullptr);

    void destroy() override;
    // Also during a delay, where the value stays at the start.
    void update(double elapsed) override;
};

}  // namespace flixel::tweens::misc
