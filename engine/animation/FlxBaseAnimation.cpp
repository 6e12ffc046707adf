#include "engine/animation/FlxBaseAnimation.h"

#include "engine/animation/FlxAnimationController.h"

namespace flixel::animation {

// set_curIndex is defined in FlxAnimation.cpp, beside the frame step that calls it.

void FlxBaseAnimation::destroy() {
    parent = nullptr;
    name.clear();
}

}  // namespace flixel::animation
