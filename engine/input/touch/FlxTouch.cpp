/*
 * Keeps one finger's position and press state. The position changes at once through setXY, while
 * update first advances the input and then acts on the new state: a press stores its place and
 * time, and a release turns them into a swipe. After destroy the input is null, which update and
 * recycle check before using it.
 */
#include "engine/input/touch/FlxTouch.h"

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/input/FlxSwipe.h"
#include "engine/util/FlxDestroyUtil.h"

namespace flixel::input::touch {

FlxTouch::FlxTouch(int32_t x_, int32_t y_, int32_t pointID) : input(std::make_shared<FlxInput>(pointID)) {
    setXY(x_, y_);
}

void FlxTouch::setXY(int32_t x_, int32_t y_) {
    flashPoint.setTo(x_, y_);
    // Converts stage pixels to the game object's local coordinates; without a game object the
    // stage pixels are used unchanged.
    if (FlxG::game) flashPoint = FlxG::game->globalToLocal(flashPoint);
    setGlobalScreenPositionUnsafe(flashPoint.x, flashPoint.y);
}

void FlxTouch::recycle(int32_t x_, int32_t y_, int32_t pointID) {
    setXY(x_, y_);
    if (!input) return;  // destroyed
    input->ID = pointID;
    input->reset();
}

void FlxTouch::update() {
    if (!input) return;
    input->update();
    if (input->get_justPressed()) {
        justPressedPosition->set(screenX, screenY);
        justPressedTimeInTicks = FlxG::game ? FlxG::game->ticks : 0;
    } else if (input->get_justReleased()) {
        // The swipe copies both points, so the end point goes straight back to the pool.
        math::FlxPointPtr end = getScreenPosition(FlxG::camera);
        FlxG::swipes.push_back(
            std::make_shared<FlxSwipe>(get_touchPointID(), justPressedPosition, end, justPressedTimeInTicks));
        end->put();
    }
}

void FlxTouch::destroy() {
    input = nullptr;
    justPressedPosition = util::FlxDestroyUtil::put(justPressedPosition);
}

}  // namespace flixel::input::touch
