/*
 * Builds its own picture from a target sprite: update advances the target's animation and the
 * effects, and draw copies the target's frame and sends the copy through the active effects. The
 * effects' shifts are summed into _effectOffset, which draw applies and getScreenPosition reports.
 * The target is only referenced, while the effects are destroyed along with this sprite.
 */
#include "engine/addons/effects/chainable/FlxEffectSprite.h"

#include "engine/util/FlxDestroyUtil.h"
#include "platform/display/BitmapData.h"

namespace flixel::addons::effects::chainable {

FlxEffectSprite::FlxEffectSprite(FlxSpritePtr target_, std::vector<IFlxEffectPtr> effects_)
    : FlxSprite(0, 0) {
    target = std::move(target_);
    effects = std::move(effects_);
    _effectOffset = math::FlxPoint::get(0, 0);
}

void FlxEffectSprite::destroy() {
    util::FlxDestroyUtil::destroyArray(effects);
    _effectOffset = util::FlxDestroyUtil::put(_effectOffset);
    target = nullptr;
    FlxSprite::destroy();
}

void FlxEffectSprite::update(double elapsed) {
    if (updateTargetAnimation && target && target->numFrames > 1) target->updateAnimation(elapsed);
    if (effectsEnabled) {
        // The length is read at every step: an effect may change the list.
        for (size_t i = 0; i < effects.size(); ++i) {
            // The copied pointer keeps the effect alive through its update even if it drops itself
            // from the list.
            const IFlxEffectPtr effect = effects[i];
            if (effect && effect->active) effect->update(elapsed);
        }
    }
    FlxSprite::update(elapsed);
}

void FlxEffectSprite::draw() {
    if (target && target->dirty) target->drawFrame();
    const auto source = target ? target->framePixels : nullptr;
    if (source && _effectOffset) {
        auto current = get_pixels();
        if (current && !current->disposed() && current->width() == source->width() &&
            current->height() == source->height()) {
            // Cleared first, since draw blends onto what is there and the last frame would show
            // through transparent pixels.
            current->fillRect(current->rect(), 0);
            current->draw(*source);
        } else {
            util::FlxDestroyUtil::dispose(current);
            // The effects work on a clone, because apply owns its input and may dispose it, which
            // must not reach the target's framePixels.
            set_pixels(source->clone());
        }
        _effectOffset->set(0, 0);
        if (effectsEnabled) {
            for (size_t i = 0; i < effects.size(); ++i) {
                const IFlxEffectPtr effect = effects[i];
                if (!effect || !effect->active) continue;
                auto out = effect->apply(get_pixels());
                // A null result leaves the previous bitmap in place for the next effect.
                if (out) set_pixels(out);
                if (effect->offset) _effectOffset->add(effect->offset->get_x(), effect->offset->get_y());
            }
            if (auto final = get_pixels()) _flashRect = final->rect();
        }
    }
    // The sprite's draw places it at its position less its offset: the effects' shift joins the
    // offset for the duration of the draw, as getScreenPosition reports it.
    const double ox = _effectOffset ? _effectOffset->get_x() : 0;
    const double oy = _effectOffset ? _effectOffset->get_y() : 0;
    // An effect shift of -10 raises the offset by 10, so the picture is drawn 10 pixels further
    // left.
    offset->add(-ox, -oy);
    FlxSprite::draw();
    offset->add(ox, oy);
}

math::FlxPointPtr FlxEffectSprite::getScreenPosition(const math::FlxPointPtr& point,
                                                     const std::shared_ptr<FlxCamera>& camera) {
    auto p = FlxSprite::getScreenPosition(point, camera);
    if (_effectOffset) p->add(_effectOffset->get_x(), _effectOffset->get_y());
    return p;
}

}  // namespace flixel::addons::effects::chainable
