/*
 * Interpolates a plain number and reports it through an optional callback. Each update runs the
 * base class first, stores the new value, then makes the call last, so the callback can already
 * read the value from the tween.
 */
#include "engine/tweens/misc/NumTween.h"

namespace flixel::tweens::misc {

NumTween::NumTween(TweenOptions options, std::shared_ptr<FlxTweenManager> manager_)
    : FlxTween(std::move(options), std::move(manager_)) {}

NumTween& NumTween::tween(double fromValue, double toValue, double duration_,
                          std::function<void(double)> tweenFunction) {
    value = _start = fromValue;
    _range = toValue - fromValue;
    _tweenFunction = std::move(tweenFunction);
    duration = duration_;
    start();
    return *this;
}

void NumTween::update(double elapsed) {
    FlxTween::update(elapsed);
    value = _start + _range * scale;
    if (_tweenFunction) {
        // destroy() clears the member, so the local copy keeps the callable and its captures alive
        // until the call returns.
        auto fn = _tweenFunction;  // the function may destroy the tween
        fn(value);
    }
}

void NumTween::destroy() {
    FlxTween::destroy();
    _tweenFunction = nullptr;
}

}  // namespace flixel::tweens::misc
