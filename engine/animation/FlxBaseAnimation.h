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
    FlxAnimationController* parent = nullptr;  // the owning controller; null after destroy
    std::string name;
    int32_t curIndex = 0;  // written through set_curIndex

    FlxBaseAnimation(FlxAnimationController* parent, std::string name) : parent(parent), name(std::move(name)) {}
    FlxBaseAnimation(const FlxBaseAnimation&) = delete;
    FlxBaseAnimation& operator=(const FlxBaseAnimation&) = delete;
    virtual ~FlxBaseAnimation() = default;

    virtual int32_t set_curIndex(int32_t value);
    virtual void destroy();
    virtual void update(double elapsed) {}
    virtual std::shared_ptr<FlxBaseAnimation> clone(FlxAnimationController* newParent) { return nullptr; }
};

}  // namespace flixel::animation
