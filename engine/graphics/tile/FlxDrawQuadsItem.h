#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "platform/display/ShaderParameter.h"

namespace flixel::graphics::tile {

class FlxGraphicsShader;

// A batch of textured quads of one graphic, drawn with one shader fill and one drawQuads call.
// Per quad: the frame rectangle (4 values), the transform (6), the alpha of each corner (4) and,
// when the batch is coloured, the colour multipliers and offsets of each corner (16 each).
class FlxDrawQuadsItem : public FlxDrawBaseItem {
public:
    static constexpr int32_t VERTICES_PER_QUAD = 4;

    FlxDrawQuadsItem* nextTyped = nullptr;
    std::shared_ptr<FlxGraphicsShader> shader;
    std::vector<double> rects;
    std::vector<double> transforms;
    std::vector<double> alphas;
    // Absent until the first quad that needs colour data.
    std::optional<std::vector<double>> colorMultipliers;
    std::optional<std::vector<double>> colorOffsets;

    FlxDrawQuadsItem() { type = FlxDrawItemType::TILES; }

    void reset() override;
    void dispose() override;
    void render(FlxCamera& camera) override;
    void addQuad(const frames::FlxFrame& frame, const platform::Matrix& matrix,
                 const platform::ColorTransform* transform) override;

    // A one-element boolean value; a missing parameter (a custom shader without it) is skipped.
    static void setParameterValue(platform::ShaderParameter<bool>* parameter, bool value);
};

}  // namespace flixel::graphics::tile
