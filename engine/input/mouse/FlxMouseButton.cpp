#include "engine/input/mouse/FlxMouseButton.h"

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/input/FlxSwipe.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/util/FlxDestroyUtil.h"

namespace flixel::input::mouse {

FlxMouseButton::FlxMouseButton(int32_t id) : FlxInput(id), justPressedPosition(math::FlxPoint::get()) {}

// No pool return here: at exit the point pool may already be gone. destroy() gives the point back.
FlxMouseButton::~FlxMouseButton() = default;

std::shared_ptr<FlxMouseButton> FlxMouseButton::getByID(int32_t id) {
    if (!FlxG::mouse) return nullptr;
    switch (id) {
        case LEFT:
            return FlxG::mouse->_leftButton;
        case MIDDLE:
            return FlxG::mouse->_middleButton;
        case RIGHT:
            return FlxG::mouse->_rightButton;
        default:
            return nullptr;
    }
}

void FlxMouseButton::onDown() {
    if (FlxG::mouse && FlxG::mouse->enabled) press();
}

void FlxMouseButton::onUp() {
    if (FlxG::mouse && FlxG::mouse->enabled) releaseWhenSeen();
}

void FlxMouseButton::update() {
    FlxInput::update();
    if (current == FlxInputState::JUST_PRESSED) {
        if (justPressedPosition && FlxG::mouse)
            justPressedPosition->set(FlxG::mouse->screenX, FlxG::mouse->screenY);
        justPressedTimeInTicks = FlxG::game ? FlxG::game->ticks : 0;
    } else if (current == FlxInputState::JUST_RELEASED && FlxG::mouse) {
        // The swipe copies both points, so the scratch end point goes straight back to the pool.
        math::FlxPointPtr end = FlxG::mouse->getScreenPosition(FlxG::camera);
        FlxG::swipes.push_back(
            std::make_shared<FlxSwipe>(ID, justPressedPosition, end, justPressedTimeInTicks));
        end->put();
    }
}

void FlxMouseButton::destroy() {
    justPressedPosition = util::FlxDestroyUtil::put(justPressedPosition);
}

}  // namespace flixel::input::mouse
