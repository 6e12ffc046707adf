#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "platform/display/GraphicsCommand.h"
#include "platform/display/ShaderParameter.h"

namespace flixel::graphics::tile {

class FlxGraphicsShader;

// A batch of textured quads of one graphic, drawn with one shader fill and one quad draw. Each quad
// is written once, as the four vertices the renderer uploads: per vertex x, y (canvas space), u, v
// (0..1 of the graphic's bitmap) and the alpha multiplier, then, when the batch is coloured, the
// red, green and blue multipliers and the four colour offsets. The list goes to the canvas by
// swapping (Graphics::drawQuadVertices), so after render() the batch holds an empty list.
class FlxDrawQuadsItem : public FlxDrawBaseItem {
public:
    static constexpr int32_t VERTICES_PER_QUAD = 4;
    static constexpr int32_t PLAIN_FLOATS = 5;     // x, y, u, v, alpha
    static constexpr int32_t COLORED_FLOATS = 12;  // and rgb multipliers, rgba offsets

    FlxDrawQuadsItem* nextTyped = nullptr;
    std::shared_ptr<FlxGraphicsShader> shader;
    platform::QuadVertexList vertices;

    // Floats per vertex, by whether the batch carries colour.
    int32_t vertexFloats() const { return colored || hasColorOffsets ? COLORED_FLOATS : PLAIN_FLOATS; }
    int32_t numQuads() const {
        return static_cast<int32_t>(vertices.size() / (VERTICES_PER_QUAD * vertexFloats()));
    }
    int32_t get_numVertices() const override { return numQuads() * VERTICES_PER_QUAD; }
    int32_t get_numTriangles() const override { return numQuads() * 2; }

    FlxDrawQuadsItem() { type = FlxDrawItemType::TILES; }

    void reset() override;
    void dispose() override;
    void render(FlxCamera& camera) override;
    void addQuad(const frames::FlxFrame& frame, const platform::Matrix& matrix,
                 const platform::ColorTransform* transform) override;

private:
    // The size of the bitmap the uvs divide by, taken at the batch's first quad.
    double textureWidth_ = 1, textureHeight_ = 1;

    // A one-element boolean value; a missing parameter (a custom shader without it) is skipped.
    static void setParameterValue(platform::ShaderParameter<bool>* parameter, bool value);
};

}  // namespace flixel::graphics::tile
