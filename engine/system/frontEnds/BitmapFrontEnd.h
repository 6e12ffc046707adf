#pragma once

#include <cstdint>
#include <string>

namespace platform {
class Event;
}

namespace flixel::system::frontEnds {

// The bitmap cache. Until the graphics cache lands it holds no graphics; it hands out unique keys
// and answers the calls the frame loop makes.
class BitmapFrontEnd {
public:
    // Destroys every cached graphic.
    void reset() {}
    // Removes and destroys the graphics that are not persistent.
    void clearCache() {}
    // Restores graphics whose bitmaps were dropped with the render context.
    void onContext() {}
    void onAssetsReload(platform::Event&) {}
    // A key not yet used, from the base key and a counter.
    std::string getUniqueKey(const std::string& baseKey = "pixels");

private:
    int32_t _lastUniqueKeyIndex = 0;
};

}  // namespace flixel::system::frontEnds
