#pragma once

#include <cstdint>

#include "engine/math/FlxPoint.h"

namespace flixel::system::scaleModes {

// Fits the game area into the window: the game keeps its size, is scaled and centred.
class BaseScaleMode {
public:
    math::FlxPointPtr deviceSize = math::FlxPoint::get();
    math::FlxPointPtr gameSize = math::FlxPoint::get();
    // Game pixels to stage pixels on each axis.
    math::FlxPointPtr scale = math::FlxPoint::get(1, 1);
    math::FlxPointPtr offset = math::FlxPoint::get();

    virtual ~BaseScaleMode() = default;

    virtual void onMeasure(int32_t width, int32_t height);

protected:
    virtual void updateGameSize(int32_t width, int32_t height);
    void updateDeviceSize(int32_t width, int32_t height);
    void updateScaleOffset();
    void updateGamePosition();
};

}  // namespace flixel::system::scaleModes
