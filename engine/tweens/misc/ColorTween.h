#pragma once

#include <memory>

#include "engine/reflect/Registry.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxColor.h"

namespace flixel::tweens::misc {

// Blends a sprite's colour and opacity between two colours, channel by channel.
class ColorTween : public FlxTween {
public:
    util::FlxColor color = 0;
    util::FlxColor startColor = 0;
    util::FlxColor endColor = 0;
    // Written through its "color" and "alpha" properties by name, so any class that declares them
    // can be tinted.
    std::shared_ptr<FlxObject> sprite;

    ColorTween(TweenOptions options = {}, std::shared_ptr<FlxTweenManager> manager = nullptr);

    // The sprite is first written in the first update. Raises when it has no "color" or "alpha".
    ColorTween& tween(double duration, util::FlxColor fromColor, util::FlxColor toColor,
                      std::shared_ptr<FlxObject> sprite = nullptr);

    void destroy() override;
    void update(double elapsed) override;
    bool isTweenOf(const reflect::ObjectRef& object, const std::string* field = nullptr) const override;

private:
    reflect::FieldRef _colorField;
    reflect::FieldRef _alphaField;
};

}  // namespace flixel::tweens::misc
