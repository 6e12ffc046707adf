#pragma once

#include <cstdint>
#include <memory>

#include "engine/addons/transition/FlxTransitionSprite.h"
#include "engine/addons/transition/TransitionEffect.h"

namespace flixel::addons::transition {

// The "tiles" effect: the record's region filled with a grid of tinted animated tiles, each
// starting after a delay that grows along the direction, so the cover sweeps across as a wave.
class TransitionTiles : public TransitionEffect {
public:
    explicit TransitionTiles(TransitionDataPtr data);
    ~TransitionTiles() override;

    void destroy() override;
    void update(double elapsed) override;
    void start(int32_t newStatus) override;
    void setStatus(int32_t newStatus) override;

    const std::shared_ptr<group::FlxTypedSpriteGroup<FlxTransitionSprite>>& get_tiles() const {
        return _grpSprites;
    }

private:
    std::shared_ptr<group::FlxTypedSpriteGroup<FlxTransitionSprite>> _grpSprites;
};

}  // namespace flixel::addons::transition
