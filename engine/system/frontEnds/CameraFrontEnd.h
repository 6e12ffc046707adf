#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/FlxBasic.h"
#include "engine/core/FlxCamera.h"
#include "engine/util/FlxSignal.h"
#include "platform/geom/Rectangle.h"

namespace flixel::system::frontEnds {

// The cameras of the running game (FlxG::cameras), in display order: the first is drawn first,
// at the bottom. A camera's ID is its index. `defaults` is the list objects without cameras of
// their own draw on; it is the very list FlxCamera::defaultCameras holds after every reset.
class CameraFrontEnd {
public:
    FlxCameraListPtr list = std::make_shared<FlxCameraList>();
    FlxCameraListPtr defaults = std::make_shared<FlxCameraList>();
    util::FlxSignal1<FlxCamera*> cameraAdded;
    util::FlxSignal1<FlxCamera*> cameraRemoved;
    // A camera whose zoom, size or window scale changed.
    util::FlxSignal1<FlxCamera*> cameraResized;
    bool useBufferLocking = false;
    platform::Rectangle _cameraRect;

    CameraFrontEnd();

    // Places the camera's picture below the game's input overlays and above earlier cameras.
    std::shared_ptr<FlxCamera> add(std::shared_ptr<FlxCamera> camera, bool defaultDrawTarget = true);
    // Nothing happens for a camera that is null or not in the list.
    void remove(const std::shared_ptr<FlxCamera>& camera, bool destroy = true);
    // Removes (and destroys) every camera and installs the given one, or a new game-size camera,
    // as FlxG::camera.
    void reset(std::shared_ptr<FlxCamera> newCamera = nullptr);
    void setDefaultDrawTarget(const std::shared_ptr<FlxCamera>& camera, bool value);

    uint32_t get_bgColor() const;
    uint32_t set_bgColor(uint32_t color);

    void flash(uint32_t color = 0xFFFFFFFFu, double duration = 1, FlxCamera::Callback onComplete = nullptr,
               bool force = false);
    void fade(uint32_t color = 0xFF000000u, double duration = 1, bool fadeIn = false,
              FlxCamera::Callback onComplete = nullptr, bool force = false);
    void shake(double intensity = 0.05, double duration = 0.5, FlxCamera::Callback onComplete = nullptr,
               bool force = true, std::optional<util::FlxAxes> axes = std::nullopt);

    void resize();
    // Per step and per frame, for the game loop.
    void update(double elapsed);
    void lock();
    void render();
    void unlock();
};

}  // namespace flixel::system::frontEnds
