#pragma once

#include <cstdint>
#include <memory>

#include "engine/group/FlxGroup.h"

namespace flixel {
class FlxCamera;
class FlxSprite;
}  // namespace flixel

namespace flixel::util {

// Pixel-exact overlap tests on sprites' current frame pixels (scale ignored, rotation honoured by
// drawing rotated copies into pooled bitmaps), and walls around a camera's view. The scratch state
// is shared: not reentrant.
class FlxCollision {
public:
    // True when some pixel of the overlap has an alpha of at least `alphaTolerance` in both
    // sprites, placed as they appear on `camera` (FlxG::camera when null).
    static bool pixelPerfectCheck(FlxSprite& contact, FlxSprite& target, int32_t alphaTolerance = 1,
                                  const std::shared_ptr<FlxCamera>& camera = nullptr);
    // True when the target's frame pixel under the point has an alpha of at least the tolerance.
    static bool pixelPerfectPointCheck(int32_t pointX, int32_t pointY, FlxSprite& target,
                                       int32_t alphaTolerance = 1);
    // Four tile blocks (left, right, top, bottom) just outside or just inside the camera's view.
    static std::shared_ptr<group::FlxTypedGroup<FlxSprite>> createCameraWall(const FlxCamera& camera,
                                                                             bool placeOutside,
                                                                             int32_t thickness,
                                                                             bool adjustWorldBounds = false);
};

}  // namespace flixel::util
