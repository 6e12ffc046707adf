#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace flixel::animation {

class FlxAnimationController;

// The common base of a sprite's animations: its controller, its name and the frame position it
// wants shown, which it hands to the controller while it is the current animation.
class FlxBaseAnimation {
public:
    // The name first, away from what a frame step reads; the index last, so a subclass's first
    // field can share its word.
    std::string name;
    FlxAnimationController* parent = nullptr;  // the owning controller; null after destroy
    int32_t curIndex = 0;                      // written through set_curIndex

    FlxBaseAnimation(FlxAnimationController* parent_, std::string name_)
        : name(std::move(name_)), parent(parent_) {}
    FlxBaseAnimation(const FlxBaseAnimation&) = delete;
    FlxBaseAnimation& operator=(const FlxBaseAnimation&) = delete;
    virtual ~FlxBaseAnimation() = default;

    virtual int32_t set_curIndex(int32_t value);
    virtual void destroy();
    virtual void update(double elapsed) {}
    virtual std::shared_ptr<FlxBaseAnimation> clone(FlxAnimationController* newParent) { return nullptr; }
};

}  // namespace flixel::animation
