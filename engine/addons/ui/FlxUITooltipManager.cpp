#include "engine/addons/ui/FlxUITooltipManager.h"

namespace flixel::addons::ui {

FlxUITooltipManager::FlxUITooltipManager(FlxUIState* state_, FlxUISubState* subState_)
    : lastPosition(std::make_shared<math::FlxPoint>(0, 0)), state(state_), subState(state_ ? nullptr : subState_) {}

void FlxUITooltipManager::init() { ++initCount; }

void FlxUITooltipManager::update(double) { ++updateCount; }

void FlxUITooltipManager::hideCurrent() { current = -1; }

void FlxUITooltipManager::destroy() {
    current = -1;
    lastPosition = nullptr;
    state = nullptr;
    subState = nullptr;
    destroyed = true;
}

}  // namespace flixel::addons::ui
