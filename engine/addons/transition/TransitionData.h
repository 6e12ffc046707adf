#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxColor.h"
#include "engine/util/IFlxDestroyable.h"

namespace flixel::addons::transition {

// The progress of a transition effect, passed around as an integer.
struct TransitionStatus {
    static constexpr int32_t IN = 0;     // covering the screen
    static constexpr int32_t OUT = 1;    // uncovering it
    static constexpr int32_t EMPTY = 2;  // nothing covered
    static constexpr int32_t FULL = 3;   // fully covered
    static constexpr int32_t NONE = -1;  // no pending status (a tile)
};

// The tile images of a "tiles" transition: the picture (none: the built-in diamonds), the frame
// size and the animation rate (none: 40 frames per second). A size that is missing or not positive
// defines no grid.
struct TransitionTileData {
    graphics::FlxGraphicAsset asset;
    std::optional<int32_t> width;
    std::optional<int32_t> height;
    std::optional<int32_t> frameRate;
};

// One transition: kind ("none", "fade" or "tiles"), colour, length, direction, screen region,
// tiles and tween options. Records are shared by reference between screens, and the effects write
// into them (the fade its completion callback, the tiles a default tile description).
class TransitionData : public util::IFlxDestroyable {
public:
    std::optional<std::string> type;
    std::shared_ptr<TransitionTileData> tileData;
    util::FlxColor color = util::FlxColor(0xFFFFFFFFu);
    double duration = 1.0;
    math::FlxPointPtr direction;
    std::shared_ptr<tweens::TweenOptions> tweenOptions;
    math::FlxRectPtr region;

    // No region: the whole game area as it is now.
    explicit TransitionData(std::optional<std::string> type = std::string("fade"),
                            util::FlxColor color = util::FlxColor(0xFFFFFFFFu), double duration = 1.0,
                            math::FlxPointPtr direction = nullptr,
                            std::shared_ptr<TransitionTileData> tileData = nullptr,
                            math::FlxRectPtr region = nullptr);

    // Drops the references; the point and rectangle are neither destroyed nor pooled.
    void destroy() override;
};

using TransitionDataPtr = std::shared_ptr<TransitionData>;

}  // namespace flixel::addons::transition
