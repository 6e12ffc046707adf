#pragma once

#include <memory>
#include <vector>

#include "engine/addons/effects/chainable/IFlxEffect.h"
#include "engine/core/FlxSprite.h"

namespace flixel::addons::effects::chainable {

// Redraws the target's current frame every draw and passes it through its effects in order, each
// taking the previous one's bitmap. Position, scale, angle and alpha are this sprite's own; the
// active effects' offsets shift where the result is drawn.
class FlxEffectSprite : public FlxSprite {
public:
    bool effectsEnabled = true;
    FlxSpritePtr target;
    // Advances the target's animation from here, so a target outside the update list animates.
    bool updateTargetAnimation = true;
    std::vector<IFlxEffectPtr> effects;  // owned: destroyed with the sprite

    explicit FlxEffectSprite(FlxSpritePtr target, std::vector<IFlxEffectPtr> effects = {});

    void destroy() override;
    void update(double elapsed) override;
    void draw() override;
    math::FlxPointPtr getScreenPosition(const math::FlxPointPtr& point = nullptr,
                                        const std::shared_ptr<FlxCamera>& camera = nullptr) override;

    const math::FlxPointPtr& get_effectOffset() const { return _effectOffset; }

private:
    math::FlxPointPtr _effectOffset;
};

}  // namespace flixel::addons::effects::chainable
