/*
 * Holds the start and finish steps shared by the effects. A subclass calls delayThenFinish when
 * its visible work is over; the timer then leads to onFinish, which marks the effect finished and
 * reports to the owner.
 */
#include "engine/addons/transition/TransitionEffect.h"

#include "engine/util/FlxTimer.h"

namespace flixel::addons::transition {

TransitionEffect::TransitionEffect(TransitionDataPtr data)
    : group::FlxTypedSpriteGroup<FlxSprite>(0, 0, 0), _data(std::move(data)) {}

TransitionEffect::~TransitionEffect() = default;

void TransitionEffect::destroy() {
    group::FlxTypedSpriteGroup<FlxSprite>::destroy();
    // A timer that fires while a destroyed effect is still referenced then finds no callback to
    // run.
    finishCallback = nullptr;
}

void TransitionEffect::start(int32_t newStatus) {
    _started = true;
    _endStatus = newStatus == TransitionStatus::IN ? TransitionStatus::FULL : TransitionStatus::EMPTY;
}

void TransitionEffect::setStatus(int32_t) {}

void TransitionEffect::delayThenFinish() {
    // The timer may outlive the effect (the screen switch destroys it first): it holds it weakly.
    std::weak_ptr<FlxBasic> weak = weak_from_this();
    auto timer = std::make_shared<util::FlxTimer>();
    timer->start(
        _finalDelayTime,
        [weak](util::FlxTimer& t) {
            if (auto self = weak.lock()) static_cast<TransitionEffect*>(self.get())->onFinish(t);
        },
        1);
}

void TransitionEffect::onFinish(util::FlxTimer&) {
    finished = true;
    if (finishCallback) {
        // Moved to a local first, so it runs once and stays alive even if it destroys this effect
        // or sets a new callback.
        std::function<void()> callback = std::move(finishCallback);
        finishCallback = nullptr;
        callback();
    }
}

}  // namespace flixel::addons::transition
