/*
 * Blends two packed colours and writes the result to an optional sprite. Setup stores both
 * endpoints before starting the run; each update then runs the base class first and mixes the four
 * 8-bit channels separately by scale, so a carry can't cross from one channel to the next.
 */
#include "engine/tweens/misc/ColorTween.h"

#include <algorithm>

#include "engine/core/FlxSprite.h"
#include "platform/Number.h"

namespace flixel::tweens::misc {

ColorTween::ColorTween(TweenOptions options, std::shared_ptr<FlxTweenManager> manager_)
    : FlxTween(std::move(options), std::move(manager_)) {}

ColorTween& ColorTween::tween(double duration_, util::FlxColor fromColor, util::FlxColor toColor,
                              std::shared_ptr<FlxSprite> sprite_) {
    endColor = toColor;
    startColor = color = fromColor;
    sprite = std::move(sprite_);
    duration = duration_;
    start();
    return *this;
}

void ColorTween::update(double elapsed) {
    FlxTween::update(elapsed);
    auto channel = [this](int shift) -> uint32_t {
        const double from = static_cast<double>((startColor.bits() >> shift) & 0xFF);
        // From 200 to 100 at scale 0.25 gives 175. From 0 to 255 at scale 1.2 gives 306, clamped
        // to 255.
        const double to = static_cast<double>((endColor.bits() >> shift) & 0xFF);
        // Truncated, then clamped: an overshooting ease never wraps a channel.
        const int32_t v = std::clamp(platform::toInt32((to - from) * scale + from), 0, 255);
        return static_cast<uint32_t>(v) << shift;
    };
    color = util::FlxColor(channel(24) | channel(16) | channel(8) | channel(0));
    if (sprite) {
        sprite->set_color(color);
        // Opacity is passed separately as a fraction: an alpha byte of 51 becomes 0.2.
        sprite->set_alpha(color.get_alpha() / 255.0);
    }
}

bool ColorTween::isTweenOf(const reflect::ObjectRef& object, const std::string* field) const {
    // A null field matches whichever field is asked about; "alpha" doesn't match, although update
    // writes it too.
    return sprite && object.identity() == dynamic_cast<const void*>(sprite.get()) &&
           (!field || *field == "color");
}

void ColorTween::destroy() {
    FlxTween::destroy();
    sprite = nullptr;
}

}  // namespace flixel::tweens::misc
