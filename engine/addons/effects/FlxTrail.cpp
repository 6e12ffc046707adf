/*
 * Keeps a rolling history of one sprite's state and poses a group of copies from it. Construction
 * fills the group through increaseLength; from then on update counts its calls and, when the delay
 * is reached, pushes the target's state onto the front of parallel lists and gives member i the
 * entry at index i. The lists are capped at the trail length, so the oldest entries drop off the
 * back. Copies start hidden and appear once there is a recording for their index.
 */
#include "engine/addons/effects/FlxTrail.h"

#include <algorithm>

#include "engine/animation/FlxAnimationController.h"
#include "engine/util/FlxDestroyUtil.h"

namespace flixel::addons::effects {

FlxTrail::FlxTrail(FlxSpritePtr target_, graphics::FlxGraphicAsset graphic_, int32_t length, int32_t delay_,
                   double alpha_, double diff)
    : group::FlxTypedSpriteGroup<FlxSprite>(0, 0, 0) {
    // The target's origin is copied once here, and update gives it to the copies as their pivot; a
    // later change of the target's origin does not reach them.
    _spriteOrigin =
        math::FlxPoint::get(target_ ? target_->origin->get_x() : 0, target_ ? target_->origin->get_y() : 0);
    target = std::move(target_);
    delay = delay_;
    _graphic = std::move(graphic_);
    _transp = alpha_;
    _difference = diff;
    // Must follow the assignments above: it reads the target, the graphic, the starting alpha and
    // the step.
    increaseLength(length);
    set_solid(false);
}

void FlxTrail::clearRecent() {
    util::FlxDestroyUtil::putArray(_recentPositions);
    util::FlxDestroyUtil::putArray(_recentScales);
    _recentAngles.clear();
    _recentFrames.clear();
    _recentFlipX.clear();
    _recentFlipY.clear();
    _recentAnimations.clear();
}

void FlxTrail::destroy() {
    clearRecent();
    _spriteOrigin = util::FlxDestroyUtil::put(_spriteOrigin);
    // The trail only lets go of the target; it does not destroy it.
    target = nullptr;
    _graphic = {};
    group::FlxTypedSpriteGroup<FlxSprite>::destroy();
}

void FlxTrail::reserveLists() {
    // Filled lists then rotate in place: recording never allocates once the trail is warm.
    const size_t n = static_cast<size_t>(_trailLength) + 1;
    // The extra slot is for cacheValue, which inserts before it trims: at length 10 a full list
    // briefly holds 11 entries.
    _recentPositions.reserve(n);
    _recentAngles.reserve(n);
    _recentScales.reserve(n);
    _recentFrames.reserve(n);
    _recentFlipX.reserve(n);
    _recentFlipY.reserve(n);
    _recentAnimations.reserve(n);
}

// Can be called again to lengthen a running trail. _transp carries over between calls, so new
// copies continue the fade: with alpha 0.5 and a step of 0.125, two copies get 0.5 and 0.375, and
// the next one added gets 0.25.
void FlxTrail::increaseLength(int32_t amount) {
    if (amount <= 0) return;
    _trailLength += amount;
    reserveLists();
    for (int32_t i = 0; i < amount; ++i) {
        auto sprite = std::make_shared<FlxSprite>(0, 0);
        if (std::holds_alternative<std::monostate>(_graphic)) {
            if (target) sprite->loadGraphicFromSprite(*target);
        } else {
            sprite->loadGraphic(_graphic);
        }
        // Hidden until update has a recording for it; otherwise it would show at 0, 0.
        sprite->set_exists(false);
        add(sprite);
        sprite->set_alpha(_transp);
        _transp -= _difference;
        sprite->set_solid(get_solid());
        if (sprite->alpha <= 0) sprite->kill();
    }
}

template <class V>
void FlxTrail::cacheValue(std::vector<V>& list, const V& value) {
    list.insert(list.begin(), value);
    if (list.size() > static_cast<size_t>(_trailLength)) list.resize(static_cast<size_t>(_trailLength));
}

// Once the list is full, the oldest point is taken off the back, overwritten and put in front, so
// the pool is not asked again. The capacity must be at least 1, since a capacity of 0 would read
// the back of an empty list; update ensures this by testing the trail length.
void FlxTrail::recordPoint(std::vector<math::FlxPointPtr>& list, size_t capacity, double x, double y) {
    math::FlxPointPtr p;
    if (list.size() >= capacity) {
        p = std::move(list.back());
        list.pop_back();
    } else {
        p = math::FlxPoint::get();
    }
    p->set(x, y);
    list.insert(list.begin(), std::move(p));
}

void FlxTrail::update(double elapsed) {
    // With a delay of 3, recordings fall on the 3rd, 6th and 9th update; a delay of 1 or less
    // records on every one. While there is no target the count keeps growing, so a target set
    // later may be recorded at once.
    _counter++;
    if (_counter >= delay && _trailLength >= 1 && target) {
        _counter = 0;
        const size_t capacity = static_cast<size_t>(_trailLength);
        recordPoint(_recentPositions, capacity, target->x - target->offset->get_x(),
                    target->y - target->offset->get_y());
        if (rotationsEnabled) cacheValue(_recentAngles, target->angle);
        if (scalesEnabled)
            recordPoint(_recentScales, capacity, target->scale->get_x(), target->scale->get_y());
        // Frames are copied only when the copies took their graphic from the target, as a frame
        // index has meaning only within the same sheet.
        const bool copyFrames = framesEnabled && std::holds_alternative<std::monostate>(_graphic);
        if (copyFrames && target->animation) {
            cacheValue(_recentFrames, target->animation->frameIndex);
            cacheValue<bool>(_recentFlipX, target->flipX);
            cacheValue<bool>(_recentFlipY, target->flipY);
            cacheValue(_recentAnimations, target->animation->get_curAnim());
        }

        auto& members = get_members();
        // While the trail warms up this is less than its length: after two recordings only members
        // 0 and 1 are posed and shown.
        const size_t n = _recentPositions.size();
        for (size_t i = 0; i < n && i < members.size(); ++i) {
            FlxSprite* s = members[i].get();
            if (!s) continue;
            s->set_x(_recentPositions[i]->get_x());
            s->set_y(_recentPositions[i]->get_y());
            if (rotationsEnabled) {
                s->set_angle(i < _recentAngles.size() ? _recentAngles[i] : 0);
                s->origin->set(_spriteOrigin->get_x(), _spriteOrigin->get_y());
            }
            // A copy whose index has no recorded scale yet keeps its current one.
            if (scalesEnabled && i < _recentScales.size())
                s->scale->set(_recentScales[i]->get_x(), _recentScales[i]->get_y());
            if (copyFrames && s->animation) {
                const int32_t frame_ = i < _recentFrames.size() ? _recentFrames[i] : 0;
                s->set_flipX(i < _recentFlipX.size() ? static_cast<bool>(_recentFlipX[i]) : false);
                s->set_flipY(i < _recentFlipY.size() ? static_cast<bool>(_recentFlipY[i]) : false);
                // The copy plays its own animation of the recorded one's name, never the target's
                // object: updating the copy would otherwise advance the target's animation.
                const animation::FlxAnimation* recorded =
                    i < _recentAnimations.size() ? _recentAnimations[i].get() : nullptr;
                std::shared_ptr<animation::FlxAnimation> own =
                    recorded ? s->animation->getByName(recorded->name) : nullptr;
                s->animation->set_curAnim(own);
                if (own && own->frames) {
                    // Held at the recorded frame until the next recording, as a snapshot.
                    const auto& list = *own->frames;
                    auto it = std::find(list.begin(), list.end(), frame_);
                    // frame_ is an index into the sheet, while set_curFrame takes a position in
                    // the animation's list: for frames 4, 5, 6 a recorded 5 becomes position 1.
                    if (it != list.end()) own->set_curFrame(static_cast<int32_t>(it - list.begin()));
                    own->pause();
                }
                // Comes last so that the recorded sheet frame is applied even if the copy has no
                // animation of that name or its list lacks the frame.
                s->animation->set_frameIndex(frame_);
            }
            s->set_exists(true);
        }
    }
    group::FlxTypedSpriteGroup<FlxSprite>::update(elapsed);
}

// The copies stay in the group for reuse, and _counter is not reset, so the next recording comes
// when the current delay runs out.
void FlxTrail::resetTrail() {
    clearRecent();
    if (!group) return;
    for (const auto& m : group->members)
        if (m) m->set_exists(false);
}

// The image is also stored, so copies added later use it and update stops copying frames from the
// target.
void FlxTrail::changeGraphic(const graphics::FlxGraphicAsset& image) {
    _graphic = image;
    auto& members = get_members();
    for (int32_t i = 0; i < _trailLength && static_cast<size_t>(i) < members.size(); ++i)
        if (members[i]) members[i]->loadGraphic(image);
}

// Switching rotation or scale off does not restore the copies; update merely stops writing those
// values, so they keep the last ones. framesEnabled is not changed here.
void FlxTrail::changeValuesEnabled(bool angle_, bool x_, bool y_, bool scale_) {
    rotationsEnabled = angle_;
    xEnabled = x_;
    yEnabled = y_;
    scalesEnabled = scale_;
}

}  // namespace flixel::addons::effects
