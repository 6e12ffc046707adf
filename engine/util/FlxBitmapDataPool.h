#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/geom/Rectangle.h"

namespace platform {
class BitmapData;
}

namespace flixel::util {

// A pooled bitmap's place in the pool: newest first.
struct FlxBitmapDataPoolNode {
    std::shared_ptr<platform::BitmapData> bmd;
    FlxBitmapDataPoolNode* prev = nullptr;  // the next newer node
    FlxBitmapDataPoolNode* next = nullptr;  // the next older node
};

// A few spare bitmaps for code that needs a scratch bitmap every frame. `get` hands out the newest
// pooled bitmap that is at least the size asked for (a larger one keeps its old pixels outside the
// requested rectangle), or a new one; `put` gives one back, disposing the oldest when the pool is full.
class FlxBitmapDataPool {
public:
    static int32_t maxLength;  // written through set_maxLength
    static int32_t length;
    static FlxBitmapDataPoolNode* _head;
    static FlxBitmapDataPoolNode* _tail;
    static platform::Rectangle _rect;

    // A negative size is refused with platform::Error (no bitmap could serve it).
    static std::shared_ptr<platform::BitmapData> get(int32_t width, int32_t height, bool transparent = true,
                                                     std::optional<uint32_t> fillColor = std::nullopt,
                                                     bool exactSize = false);
    // A null bitmap is ignored: the list never holds a node without one.
    static void put(std::shared_ptr<platform::BitmapData> bmd);
    static void clear();
    static int32_t set_maxLength(int32_t value);

private:
    static void unlink(FlxBitmapDataPoolNode* node);
};

}  // namespace flixel::util
