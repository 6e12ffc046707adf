/*
 * Runs the whole base update, then, while the switch is off, restores the global screen position
 * it saved before that update.
 */
#include "engine/addons/ui/FlxUIMouse.h"

namespace flixel::addons::ui {

FlxUIMouse::FlxUIMouse(std::shared_ptr<platform::Sprite> cursorContainer_)
    : input::mouse::FlxMouse(std::move(cursorContainer_)) {}

void FlxUIMouse::update() {
    const int32_t heldX = _globalScreenX, heldY = _globalScreenY;
    input::mouse::FlxMouse::update();
    if (!updateGlobalScreenPosition) {
        _globalScreenX = heldX;
        _globalScreenY = heldY;
    }
}

}  // namespace flixel::addons::ui
