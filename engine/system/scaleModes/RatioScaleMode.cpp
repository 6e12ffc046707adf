#include "engine/system/scaleModes/RatioScaleMode.h"

#include "engine/core/FlxG.h"

namespace flixel::system::scaleModes {

void RatioScaleMode::updateGameSize(int32_t width, int32_t height) {
    if (FlxG::width <= 0 || FlxG::height <= 0 || height <= 0) {
        gameSize->set(width, height);
        return;
    }
    const double ratio = static_cast<double>(FlxG::width) / FlxG::height;
    const double realRatio = static_cast<double>(width) / height;
    const bool scaleY = fillScreen ? realRatio < ratio : realRatio > ratio;
    if (scaleY)
        gameSize->set(static_cast<int32_t>(height * ratio), height);
    else
        gameSize->set(width, static_cast<int32_t>(width / ratio));
}

}  // namespace flixel::system::scaleModes
