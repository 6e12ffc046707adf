#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/FlxBasic.h"
#include "engine/math/FlxPoint.h"

namespace flixel::input {

// The position of one pointing device in three systems: the global screen position (game pixels
// over the whole game area, set by the owner), and the screen and world position in a camera,
// derived from it. x, y, screenX, screenY cache the default camera's values and change only in
// updatePositions.
class FlxPointer {
public:
    int32_t x = 0;
    int32_t y = 0;
    int32_t screenX = 0;
    int32_t screenY = 0;
    int32_t _globalScreenX = 0;
    int32_t _globalScreenY = 0;

    // Scratch point shared by every pointer so the per-step refresh allocates nothing.
    static const math::FlxPointPtr& _cachedPoint();

    FlxPointer() = default;
    virtual ~FlxPointer() = default;

    // Each writes into the given point and returns it, or into a new pooled point the caller owns.
    // No camera means FlxG::camera.
    math::FlxPointPtr getScreenPosition(std::shared_ptr<FlxCamera> camera = nullptr,
                                        math::FlxPointPtr point = nullptr) const;
    math::FlxPointPtr getWorldPosition(std::shared_ptr<FlxCamera> camera = nullptr,
                                       math::FlxPointPtr point = nullptr) const;
    math::FlxPointPtr getPositionInCameraView(std::shared_ptr<FlxCamera> camera = nullptr,
                                              math::FlxPointPtr point = nullptr) const;
    math::FlxPointPtr getPosition(math::FlxPointPtr point = nullptr) const;

    // The pointer's world position in FlxG::camera against an object, or every existing member of
    // a group (to any depth); the camera decides the screen space the object tests in. False for
    // anything that is neither an object nor a group.
    bool overlaps(const FlxBasicPtr& objectOrGroup, const std::shared_ptr<FlxCamera>& camera = nullptr) const;

    // Position in the game object's own pixels; the scale mode's scale is taken off here.
    void setGlobalScreenPositionUnsafe(double newX, double newY);
    void updatePositions();

    std::string toString() const;

private:
    bool overlapsBasic(const FlxBasic* objectOrGroup, const std::shared_ptr<FlxCamera>& camera) const;
    void screenPositionInto(const FlxCamera* camera, math::FlxPoint& point) const;
};

}  // namespace flixel::input
