#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/graphics/tile/FlxDrawItemType.h"
#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"

namespace flixel {
class FlxCamera;
namespace graphics {
class FlxGraphic;
namespace frames {
class FlxFrame;
}
}  // namespace graphics
}  // namespace flixel

namespace flixel::graphics::tile {

// One draw command's worth of geometry that a camera collects in tile render mode: the fields
// by which the camera decides whether the next draw can join it, and its links. Batches are
// owned by the camera class's stores and recycled frame after frame, so links are plain pointers.
class FlxDrawBaseItem {
public:
    // Batch renders that issued a command in the current frame; the frame loop zeroes it.
    static int32_t drawCalls;
    // The integer form of a blend mode carries nothing: the mode itself travels in `blend`.
    static int32_t blendToInt(std::optional<platform::BlendMode>) { return 0; }

    FlxDrawBaseItem* next = nullptr;
    std::shared_ptr<FlxGraphic> graphics;
    bool antialiasing = false;
    bool colored = false;
    bool hasColorOffsets = false;
    int32_t blending = 0;
    std::optional<platform::BlendMode> blend;
    std::optional<FlxDrawItemType> type;

    FlxDrawBaseItem() = default;
    FlxDrawBaseItem(const FlxDrawBaseItem&) = delete;
    FlxDrawBaseItem& operator=(const FlxDrawBaseItem&) = delete;
    virtual ~FlxDrawBaseItem() = default;

    // Drops the graphic and the links; the matching fields keep their values, the camera sets
    // them anew when it takes the batch.
    virtual void reset();
    virtual void dispose();
    virtual void render(FlxCamera& camera);
    virtual void addQuad(const frames::FlxFrame& frame, const platform::Matrix& matrix,
                         const platform::ColorTransform* transform);
    virtual int32_t get_numVertices() const { return 0; }
    virtual int32_t get_numTriangles() const { return 0; }
};

}  // namespace flixel::graphics::tile
