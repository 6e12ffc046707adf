#pragma once

#include <cstdint>

#include "engine/math/FlxPoint.h"
#include "engine/util/FlxHorizontalAlign.h"
#include "engine/util/FlxVerticalAlign.h"

namespace flixel::system::scaleModes {

// Decides, for every window size, how large the game picture is in window pixels, the scale from
// game pixels to window pixels and where the picture sits. The base mode stretches the game over
// the whole window.
class BaseScaleMode {
public:
    // Window area available, game picture size, window pixels per game pixel (at the initial
    // zoom) and the picture's top-left corner, all in window pixels.
    math::FlxPointPtr deviceSize;
    math::FlxPointPtr gameSize;
    math::FlxPointPtr scale;
    math::FlxPointPtr offset;
    util::FlxHorizontalAlign horizontalAlign =
        util::FlxHorizontalAlign::CENTER;                                   // written through its setter
    util::FlxVerticalAlign verticalAlign = util::FlxVerticalAlign::CENTER;  // written through its setter

    BaseScaleMode();
    virtual ~BaseScaleMode() = default;

    void onMeasure(int32_t width, int32_t height);
    virtual void updateGameSize(int32_t width, int32_t height);
    void updateDeviceSize(int32_t width, int32_t height);
    void updateScaleOffset();
    void updateOffsetX();
    void updateOffsetY();
    void updateGamePosition();
    util::FlxHorizontalAlign set_horizontalAlign(util::FlxHorizontalAlign value);
    util::FlxVerticalAlign set_verticalAlign(util::FlxVerticalAlign value);
};

}  // namespace flixel::system::scaleModes
