#include "engine/system/scaleModes/RatioScaleMode.h"

#include <cmath>

#include "engine/core/FlxG.h"

namespace flixel::system::scaleModes {

void RatioScaleMode::updateGameSize(int32_t width, int32_t height) {
    // A field a script may write null into: made again as the constructor makes it.
    if (!gameSize) gameSize = math::FlxPoint::get();
    // Without a game size or window height there is no ratio to keep.
    if (FlxG::width <= 0 || FlxG::height <= 0 || height <= 0) {
        gameSize->set(width, height);
        return;
    }
    const double ratio = static_cast<double>(FlxG::width) / FlxG::height;
    const double realRatio = static_cast<double>(width) / height;
    bool scaleY = realRatio < ratio;
    if (fillScreen) scaleY = !scaleY;
    if (scaleY) {
        gameSize->set_x(width);
        gameSize->set_y(std::floor(gameSize->get_x() / ratio));
    } else {
        gameSize->set_y(height);
        gameSize->set_x(std::floor(gameSize->get_y() * ratio));
    }
}

}  // namespace flixel::system::scaleModes
