#include "engine/animation/FlxAnimation.h"

#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxG.h"
#include "engine/math/FlxRandom.h"

namespace flixel::animation {

FlxAnimation::FlxAnimation(FlxAnimationController* parent_, std::string name_, FrameList frames_, double frameRate_,
                           bool looped_, bool flipX_, bool flipY_)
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

static int32_t randomPosition(int32_t last) { return FlxG::random->int_(0, last); }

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

void FlxAnimation::restart() { play(true, reversed); }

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
    while (_frameTimer > delay && !finished) {
        _frameTimer -= delay;
        int32_t last = get_numFrames() - 1;
        int32_t next;
        if (reversed)
            next = (looped && curFrame == 0) ? last : curFrame - 1;
        else
            next = (looped && curFrame == last) ? 0 : curFrame + 1;
        set_curFrame(next);
        if (!frames) return;  // a callback destroyed this animation
    }
}

std::shared_ptr<FlxBaseAnimation> FlxAnimation::clone(FlxAnimationController* newParent) {
    return std::make_shared<FlxAnimation>(newParent, name, frames, frameRate, looped, flipX, flipY);
}

double FlxAnimation::set_frameRate(double value) {
    delay = 0;
    frameRate = value;
    if (value > 0) delay = 1.0 / value;
    return value;
}

int32_t FlxAnimation::set_curFrame(int32_t value) {
    int32_t last = get_numFrames() - 1;
    bool beforeStart = reversed ? value > last : value < 0;
    if (beforeStart) {
        curFrame = randomPosition(last);
    } else if (!looped && (reversed ? value < 0 : value > last)) {
        finished = true;
        curFrame = reversed ? 0 : last;
    } else {
        curFrame = value;
    }
    int32_t index = (frames && curFrame >= 0 && curFrame < get_numFrames()) ? (*frames)[static_cast<size_t>(curFrame)] : 0;
    set_curIndex(index);
    if (finished && parent) parent->fireFinishCallback(name);
    return value;
}

}  // namespace flixel::animation
