/*
 * Fills in a transition record's defaults and releases what it refers to.
 */
#include "engine/addons/transition/TransitionData.h"

#include "engine/core/FlxG.h"

namespace flixel::addons::transition {

TransitionData::TransitionData(std::optional<std::string> typeName, util::FlxColor colour, double length,
                               math::FlxPointPtr dir, std::shared_ptr<TransitionTileData> tiles,
                               math::FlxRectPtr area)
    : type(std::move(typeName)),
      tileData(std::move(tiles)),
      color(colour),
      duration(length),
      direction(dir ? std::move(dir) : math::FlxPoint::make(0, 0)),
      tweenOptions(std::make_shared<tweens::TweenOptions>()),
      region(area ? std::move(area) : std::make_shared<math::FlxRect>(0, 0, FlxG::width, FlxG::height)) {}

// Both effects dereference direction and region when they are built, so a destroyed record cannot
// be used for a new one.
void TransitionData::destroy() {
    tileData = nullptr;
    direction = nullptr;
    if (tweenOptions) {
        // The options object may still be held elsewhere, so its callbacks are cleared before the
        // reference goes.
        tweenOptions->onComplete = nullptr;
        tweenOptions->ease = nullptr;
    }
    tweenOptions = nullptr;
    region = nullptr;
}

}  // namespace flixel::addons::transition
