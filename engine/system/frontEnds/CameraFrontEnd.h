#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/FlxBasic.h"
#include "engine/core/FlxCamera.h"

namespace flixel::system::frontEnds {

// The cameras in draw order. Its list is also the default camera list of objects without one.
class CameraFrontEnd {
public:
    FlxCameraListPtr list = std::make_shared<FlxCameraList>();
    bool useBufferLocking = false;

    CameraFrontEnd();

    // Appends the camera (once) and returns it.
    std::shared_ptr<FlxCamera> add(std::shared_ptr<FlxCamera> camera);
    // Takes the camera out of the list, destroying it when asked.
    void remove(const std::shared_ptr<FlxCamera>& camera, bool destroy = true);
    // Removes every camera and makes the given one, or a new game-size camera, the only camera
    // and FlxG::camera.
    void reset(std::shared_ptr<FlxCamera> newCamera = nullptr);
    void resize();

    uint32_t get_bgColor() const;
    uint32_t set_bgColor(uint32_t color);

    // Per frame: clear and fill every visible camera, render the batches, draw the overlays.
    void lock();
    void render();
    void unlock();
};

}  // namespace flixel::system::frontEnds
