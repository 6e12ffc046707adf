#include "engine/input/actions/FlxActionInputDigitalMouseWheel.h"

#include "engine/core/FlxG.h"
#include "engine/input/mouse/FlxMouse.h"

namespace flixel::input::actions {

void FlxActionInputDigitalMouseWheel::update() {
    const int32_t wheel = FlxG::mouse ? FlxG::mouse->wheel : 0;
    // Integer product as the wheel and sign are; wraps rather than overflowing.
    const int32_t product = static_cast<int32_t>(static_cast<uint32_t>(wheel) * static_cast<uint32_t>(sign));
    if (product > 0)
        input->press();
    else
        input->release();
}

bool FlxActionInputDigitalMouseWheel::check(FlxAction*) {
    return compareState(trigger, input->current);
}

}  // namespace flixel::input::actions
