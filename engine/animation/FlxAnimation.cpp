#include "engine/animation/FlxAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxG.h"
#include "engine/math/FlxRandom.h"

namespace flixel::animation {

FlxAnimation::FlxAnimation(FlxAnimationController* parent_, std::string name_, FrameList frames_,
                           double frameRate_, bool looped_, bool flipX_, bool flipY_)
    : FlxBaseAnimation(parent_, std::move(name_)),
      looped(looped_),
      flipX(flipX_),
      flipY(flipY_),
      frames(frames_ ? std::move(frames_) : std::make_shared<std::vector<int32_t>>()) {
    set_frameRate(frameRate_);
}

void FlxAnimation::destroy() {
    frames = nullptr;
    FlxBaseAnimation::destroy();
}

// The base's, defined here so the frame step (set_curFrame) can take it in line.
int32_t FlxBaseAnimation::set_curIndex(int32_t value) {
    curIndex = value;
    if (parent && parent->get_curAnim().get() == this) parent->set_frameIndex(value);
    return value;
}

static int32_t randomPosition(int32_t last) {
    return FlxG::random->int_(0, last);
}

// set_curFrame's work, in line in the frame step, which runs for every sprite on every frame.
[[gnu::always_inline]] static inline void moveTo(FlxAnimation& a, int32_t value) {
    const int32_t last = a.get_numFrames() - 1;
    const bool beforeStart = a.reversed ? value > last : value < 0;
    if (beforeStart) {
        a.curFrame = randomPosition(last);
    } else if (!a.looped && (a.reversed ? value < 0 : value > last)) {
        a.finished = true;
        a.curFrame = a.reversed ? 0 : last;
    } else {
        a.curFrame = value;
    }
    const int32_t index = (a.frames && a.curFrame >= 0 && a.curFrame < a.get_numFrames())
                              ? (*a.frames)[static_cast<size_t>(a.curFrame)]
                              : 0;
    a.set_curIndex(index);
    if (a.finished && a.parent) a.parent->fireFinishCallback(a.name);
}

void FlxAnimation::play(bool force, bool reverse_, int32_t frame) {
    if (!force && !finished) {
        paused = false;
        if (reverse_ == reversed) {
            finished = false;
            return;
        }
    } else {
        paused = false;
    }
    reversed = reverse_;
    _frameTimer = 0;
    finished = delay == 0;
    int32_t last = get_numFrames() - 1;
    if (frame < 0) {
        set_curFrame(randomPosition(last));
    } else {
        if (frame > last) frame = last;
        set_curFrame(reversed ? last - frame : frame);
    }
    // A finished start (a frame rate of 0) was already reported by set_curFrame; reporting it a
    // second time would run finish callbacks twice for one play.
}

void FlxAnimation::restart() {
    play(true, reversed);
}

void FlxAnimation::stop() {
    finished = true;
    paused = true;
}

void FlxAnimation::reset() {
    stop();
    set_curFrame(reversed ? get_numFrames() - 1 : 0);
}

void FlxAnimation::finish() {
    stop();
    set_curFrame(reversed ? 0 : get_numFrames() - 1);
}

void FlxAnimation::reverse() {
    reversed = !reversed;
    if (finished) play(false, reversed);
}

void FlxAnimation::update(double elapsed) {
    if (delay == 0 || finished || paused) return;
    _frameTimer += elapsed;
    // The delay, the timer and the step can be given by name: no time passes with a delay that is
    // not positive or a timer that is not finite. Past many whole passes of the animation, all but
    // the last show their frames for no time, so they are skipped and one update runs a bounded
    // number of steps.
    if (!(delay > 0) || !std::isfinite(_frameTimer)) {
        _frameTimer = 0;
        return;
    }
    constexpr double kMostPasses = 64;
    const double pass = delay * std::max(get_numFrames(), 1);
    if (_frameTimer > kMostPasses * pass) _frameTimer = std::fmod(_frameTimer, pass) + pass;
    while (_frameTimer > delay && !finished) {
        _frameTimer -= delay;
        int32_t last = get_numFrames() - 1;
        int32_t next;
        if (reversed)
            next = (looped && curFrame == 0) ? last : curFrame - 1;
        else
            next = (looped && curFrame == last) ? 0 : curFrame + 1;
        moveTo(*this, next);
        if (!frames) return;  // a callback destroyed this animation
    }
}

std::shared_ptr<FlxBaseAnimation> FlxAnimation::clone(FlxAnimationController* newParent) {
    auto copy = std::make_shared<FlxAnimation>(newParent, name, frames, frameRate, looped, flipX, flipY);
    copy->_framesShared = _framesShared;
    return copy;
}

double FlxAnimation::set_frameRate(double value) {
    delay = 0;
    frameRate = value;
    if (value > 0) delay = 1.0 / value;
    return value;
}

int32_t FlxAnimation::set_curFrame(int32_t value) {
    moveTo(*this, value);
    return value;
}

}  // namespace flixel::animation
