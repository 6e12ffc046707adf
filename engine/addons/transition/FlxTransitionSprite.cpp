/*
 * Drives one tile through a small state machine on top of its sprite animations. A call to start
 * only stores the wanted status and restarts a countdown; update adds up elapsed time and, once
 * the delay is reached, onTime hands the stored status to setStatus, which plays the matching
 * animation. The end of that animation comes back through finishCallback to onFinishAnim, which
 * settles a covering tile as FULL and an uncovering one as EMPTY.
 */
#include "engine/addons/transition/FlxTransitionSprite.h"

#include <vector>

#include "engine/addons/transition/GraphicTransTileDiamond.h"
#include "engine/animation/FlxAnimationController.h"

namespace flixel::addons::transition {

FlxTransitionSprite::FlxTransitionSprite(double x_, double y_, double delay,
                                         const graphics::FlxGraphicAsset& graphic_, int32_t frameWidth_,
                                         int32_t frameHeight_, int32_t frameRate)
    : FlxSprite(x_, y_) {
    status = TransitionStatus::IN;
    graphics::FlxGraphicAsset source = graphic_;
    if (std::holds_alternative<std::monostate>(source)) {
        source = graphics::FlxGraphic::fromClass(GraphicTransTileDiamond::bitmapClass());
        frameWidth_ = 32;
        frameHeight_ = 32;
    }
    _delay = delay;
    loadGraphic(source, true, frameWidth_, frameHeight_);
    if (this->graphic) {
        // Every tile of every transition shares this picture; it stays across screen switches.
        this->graphic->persist = true;
        this->graphic->set_destroyOnNoUse(false);
    }
    std::vector<int32_t> inFrames;
    // The first and last frames are kept for "empty" and "full", so a 17-frame picture gives 1 to
    // 15 for "in" and 15 to 1 for "out".
    for (int32_t i = 1; i <= numFrames - 2; ++i) inFrames.push_back(i);
    std::vector<int32_t> outFrames(inFrames.rbegin(), inFrames.rend());
    using Indices = animation::FlxAnimationController::Indices;
    animation->add("empty", Indices{0}, 0, false);
    animation->add("in", inFrames, frameRate, false);
    animation->add("full", Indices{numFrames - 1}, 0, false);
    animation->add("out", outFrames, frameRate, false);
    animation->play("full");
    animation->finishCallback = [this](const std::string& name) { onFinishAnim(name); };
    status = TransitionStatus::FULL;
}

FlxTransitionSprite::~FlxTransitionSprite() = default;

void FlxTransitionSprite::start(int32_t newStatus) {
    _newStatus = newStatus;
    _starting = true;
    // Clearing this lets onFinishAnim settle the tile again; left set from an earlier run, it
    // would keep the tile at IN or OUT.
    _finished = false;
    _count = 0;
}

void FlxTransitionSprite::setStatus(int32_t newStatus) {
    const char* name = nullptr;
    switch (newStatus) {
        case TransitionStatus::IN:
            name = "in";
            break;
        case TransitionStatus::OUT:
            name = "out";
            break;
        case TransitionStatus::EMPTY:
        case TransitionStatus::NONE:
            name = "empty";
            break;
        case TransitionStatus::FULL:
            name = "full";
            break;
        default:
            break;
    }
    // A picture of fewer than three frames has no frames for "in" and "out": such an animation
    // counts as ended the moment it would start, so the tile still settles.
    const bool missing = name && !animation->getByName(name);
    if (name && !missing) animation->play(name);
    animation->finishCallback = [this](const std::string& anim) { onFinishAnim(anim); };
    status = newStatus;
    // The status has to be stored first, because onFinishAnim chooses the settled state from it: a
    // missing "in" goes through IN to FULL within this one call.
    if (missing) onFinishAnim(name);
}

void FlxTransitionSprite::onFinishAnim(const std::string&) {
    if (_finished) return;
    // Set before the nested setStatus, so an end reported for "full" or "empty" is ignored.
    _finished = true;
    if (status == TransitionStatus::IN)
        setStatus(TransitionStatus::FULL);
    else if (status == TransitionStatus::OUT)
        setStatus(TransitionStatus::EMPTY);
}

void FlxTransitionSprite::onTime() {
    _starting = false;
    _count = 0;
    setStatus(_newStatus);
    _newStatus = TransitionStatus::NONE;
}

void FlxTransitionSprite::update(double elapsed) {
    FlxSprite::update(elapsed);
    if (_starting) {
        _count += elapsed;
        // A delay of 0 is met on the first update after start.
        if (_count >= _delay) onTime();
    }
}

}  // namespace flixel::addons::transition
