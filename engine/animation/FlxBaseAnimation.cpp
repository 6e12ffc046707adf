#include "engine/animation/FlxBaseAnimation.h"

#include "engine/animation/FlxAnimationController.h"

namespace flixel::animation {

int32_t FlxBaseAnimation::set_curIndex(int32_t value) {
    curIndex = value;
    if (parent && parent->get_curAnim().get() == this) parent->set_frameIndex(value);
    return value;
}

void FlxBaseAnimation::destroy() {
    parent = nullptr;
    name.clear();
}

}  // namespace flixel::animation
