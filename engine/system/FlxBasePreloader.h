#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/display/Sprite.h"
#include "platform/events/EventDispatcher.h"

namespace platform {
class Bitmap;
class BitmapData;
class Event;
}  // namespace platform

namespace flixel::system {

// The loading-screen protocol: on "addedToStage" it calls onInit, turns "progress" events into
// onUpdate and cancels the "complete" event (so the application waits) before calling onLoaded.
// Its own onLoaded dispatches "unload", which tells the application the screen is done.
class DefaultPreloader : public platform::Sprite {
public:
    static constexpr const char* UNLOAD = "unload";

    DefaultPreloader();

    virtual void onInit() {}
    virtual void onLoaded();
    virtual void onUpdate(int32_t bytesLoaded, int32_t bytesTotal) {}

private:
    void onAddedToStage(platform::Event& e);
    void onComplete(platform::Event& e);

    platform::ListenerId _addedListener = 0;
    platform::ListenerId _progressListener = 0;
    platform::ListenerId _completeListener = 0;
};

// The base of the engine's loading screens. Loading counts as finished from the start; the screen
// stays up at least minDisplayTime seconds, feeding its subclass a progress limited by that time
// once a frame (update), then says "unload" and calls destroy. Subclasses draw in create, update
// and destroy. Times come from the platform clock (milliseconds since start).
class FlxBasePreloader : public DefaultPreloader {
public:
    double minDisplayTime = 0;
    double _percent = 0;
    int32_t _width = 0;
    int32_t _height = 0;
    bool _loaded = false;
    bool _destroyed = false;
    double _startTime = 0;

    explicit FlxBasePreloader(double minDisplayTime = 0);

    void onInit() override;
    void onLoaded() override;
    void onUpdate(int32_t, int32_t) override {}
    void onEnterFrame(platform::Event& e);

    virtual void create() {}
    virtual void destroy() {}
    virtual void update(double percent) {}

    // A bitmap over a new bitmap of the class (made with size 0 by 0), handed to `onLoad` too.
    std::shared_ptr<platform::Bitmap> createBitmap(
        const std::function<std::shared_ptr<platform::BitmapData>()>& bitmapDataClass,
        const std::function<void(platform::Bitmap&)>& onLoad);
    std::shared_ptr<platform::BitmapData> loadBitmapData(
        const std::function<std::shared_ptr<platform::BitmapData>()>& bitmapDataClass,
        const std::function<void(platform::BitmapData&)>& onLoad);

private:
    platform::ListenerId _frameListener = 0;
    bool _listeningForFrames = false;
};

}  // namespace flixel::system
