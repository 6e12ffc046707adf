#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/addons/transition/TransitionEffect.h"

namespace flixel::tweens {
class FlxTween;
}

namespace flixel::addons::transition {

// The "fade" effect: one sprite of the record's colour that a single tween moves. No direction
// fades its alpha; a straight direction slides a strip (solid at one end, fading at the other)
// across the screen; a diagonal one slides a large bitmap with a soft diagonal corner.
class TransitionFade : public TransitionEffect {
public:
    std::shared_ptr<FlxSprite> back;
    std::string tweenStr;
    std::string tweenStr2;
    double tweenValStart = 0;
    double tweenValStart2 = 0;
    double tweenValEnd = 0;
    double tweenValEnd2 = 0;

    explicit TransitionFade(TransitionDataPtr data);
    ~TransitionFade() override;

    void destroy() override;
    void start(int32_t newStatus) override;

    std::shared_ptr<FlxSprite> makeSprite(double dirX, double dirY, const math::FlxRect& region);
    // 3W x 3H of the record's colour, its lower-right 2W x 2H taking alpha from the diagonal image.
    std::shared_ptr<platform::BitmapData> getGradient();
    void setTweenValues(int32_t status, double dirX, double dirY);
    void finishTween(tweens::FlxTween& tween);
};

}  // namespace flixel::addons::transition
