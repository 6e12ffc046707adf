#pragma once

#include <memory>

#include "engine/tweens/FlxTween.h"

namespace flixel::tweens::misc {

// Turns a sprite from one angle to another. The tween's own angle is not wrapped; the sprite's
// is kept within (-360, 360).
class AngleTween : public FlxTween {
public:
    double angle = 0;
    std::shared_ptr<FlxSprite> sprite;
    double _start = 0;
    double _range = 0;

    AngleTween(TweenOptions options = {}, std::shared_ptr<FlxTweenManager> manager = nullptr);

    // Sets the sprite's angle to the start angle at once.
    AngleTween& tween(double fromAngle, double toAngle, double duration,
                      std::shared_ptr<FlxSprite> sprite = nullptr);

    void destroy() override;
    void update(double elapsed) override;
    bool isTweenOf(const reflect::ObjectRef& object, const std::string* field = nullptr) const override;
};

}  // namespace flixel::tweens::misc
