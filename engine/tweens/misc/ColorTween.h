#pragma once

#include <memory>

#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxColor.h"

namespace flixel::tweens::misc {

// Blends a sprite's colour and opacity between two colours, channel by channel.
class ColorTween : public FlxTween {
public:
    util::FlxColor color = 0;
    util::FlxColor startColor = 0;
    util::FlxColor endColor = 0;
    std::shared_ptr<FlxSprite> sprite;

    ColorTween(TweenOptions options = {}, std::shared_ptr<FlxTweenManager> manager = nullptr);

    // The sprite is first written in the first update.
    ColorTween& tween(double duration, util::FlxColor fromColor, util::FlxColor toColor,
                      std::shared_ptr<FlxSprite> sprite = nullptr);

    void destroy() override;
    void update(double elapsed) override;
    bool isTweenOf(const reflect::ObjectRef& object, const std::string* field = nullptr) const override;
};

}  // namespace flixel::tweens::misc
