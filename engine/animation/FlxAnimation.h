#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/FlxBaseAnimation.h"

namespace flixel::animation {

// A frame-sequence animation: positions in the sprite's frame list played at a frame rate, once
// or looped, forward or reversed, reporting its finish to the controller.
class FlxAnimation : public FlxBaseAnimation {
public:
    using FrameList = std::shared_ptr<std::vector<int32_t>>;

    // What a frame step reads first (the flags share the base's last word, and drawing reads the
    // flips); the rate, read only when it is set, last.
    bool finished = true;
    bool paused = true;
    bool looped = true;
    bool reversed = false;
    bool flipX = false;
    bool flipY = false;

private:
    friend class FlxAnimationController;
    // The list is an animation set's, which other sprites read too: appending copies it first.
    bool _framesShared = false;

public:
    int32_t curFrame = 0;  // written through set_curFrame
    double delay = 0;
    double _frameTimer = 0;
    // Shared, not copied: a list handed in (or a clone's) is the same list.
    FrameList frames;
    double frameRate = 0;  // written through set_frameRate

    FlxAnimation(FlxAnimationController* parent, std::string name, FrameList frames, double frameRate = 0,
                 bool looped = true, bool flipX = false, bool flipY = false);

    int32_t get_numFrames() const { return frames ? static_cast<int32_t>(frames->size()) : 0; }

    void destroy() override;
    void play(bool force = false, bool reversed = false, int32_t frame = 0);
    void restart();
    void stop();
    void reset();
    void finish();
    void pause() { paused = true; }
    void resume() { paused = false; }
    void reverse();
    void update(double elapsed) override;
    std::shared_ptr<FlxBaseAnimation> clone(FlxAnimationController* newParent) override;

    double set_frameRate(double value);
    int32_t set_curFrame(int32_t value);
};

}  // namespace flixel::animation
