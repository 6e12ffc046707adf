#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"

namespace flixel::graphics::tile {

// A batch of textured triangles of one graphic, drawn with one bitmap fill and one
// drawTriangles call. Vertices are in camera space; meshes wholly outside the camera are dropped.
class FlxDrawTrianglesItem : public FlxDrawBaseItem {
public:
    // Scratch defaults of addTriangles (no position: (0, 0); no bounds: the game area).
    static math::FlxPointPtr point;
    static math::FlxRectPtr rect;

    FlxDrawTrianglesItem* nextTyped = nullptr;
    std::vector<double> vertices;
    std::vector<int32_t> indices;
    std::vector<double> uvtData;
    std::vector<int32_t> colors;
    int32_t verticesPosition = 0;
    int32_t indicesPosition = 0;
    int32_t colorsPosition = 0;
    // Bounding box of the mesh added last.
    math::FlxRectPtr bounds = math::FlxRect::get();

    FlxDrawTrianglesItem() { type = FlxDrawItemType::TRIANGLES; }
    ~FlxDrawTrianglesItem() override;

    void reset() override;
    void dispose() override;
    void render(FlxCamera& camera) override;
    void addQuad(const frames::FlxFrame& frame, const platform::Matrix& matrix,
                 const platform::ColorTransform* transform) override;
    // colors: one ARGB value per mesh vertex, or null. A weak position or bounds goes back to its
    // pool.
    void addTriangles(const std::vector<double>& vertices, const std::vector<int32_t>& indices,
                      const std::vector<double>& uvtData, const std::vector<int32_t>* colors = nullptr,
                      const math::FlxPointPtr& position = nullptr,
                      const math::FlxRectPtr& cameraBounds = nullptr);

    int32_t get_numVertices() const override { return static_cast<int32_t>(vertices.size() / 2); }
    int32_t get_numTriangles() const override { return static_cast<int32_t>(indices.size() / 3); }

    static math::FlxRect& inflateBounds(math::FlxRect& bounds, double x, double y);
};

}  // namespace flixel::graphics::tile
