#pragma once

#include <memory>

#include "engine/math/FlxPoint.h"
#include "engine/util/IFlxDestroyable.h"

namespace platform {
class BitmapData;
}

namespace flixel::addons::effects::chainable {

// One link of an effect sprite's chain. `apply` takes ownership of the bitmap it is given and
// returns a bitmap the caller owns; `offset` says where that output must be drawn relative to
// the sprite's normal position (null: no shift).
class IFlxEffect : public util::IFlxDestroyable {
public:
    bool active = true;
    math::FlxPointPtr offset;

    virtual void update(double elapsed) = 0;
    virtual std::shared_ptr<platform::BitmapData> apply(
        const std::shared_ptr<platform::BitmapData>& bitmap) = 0;
};

using IFlxEffectPtr = std::shared_ptr<IFlxEffect>;

}  // namespace flixel::addons::effects::chainable
