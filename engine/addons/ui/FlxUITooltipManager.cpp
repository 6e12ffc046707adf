#include "engine/addons/ui/FlxUITooltipManager.h"

namespace flixel::addons::ui {

FlxUITooltipManager::FlxUITooltipManager(FlxUIState* state_, FlxUISubState* subState_)
    : lastPosition(std::make_shared<math::FlxPoint>(0, 0)),
      state(state_),
      subState(state_ ? nullptr : subState_) {}

// The default look comes from the layout's "default:tooltip" definition once tooltips exist.
void FlxUITooltipManager::init() {}

void FlxUITooltipManager::update(double) {}

void FlxUITooltipManager::hideCurrent() {
    current = -1;
}

void FlxUITooltipManager::destroy() {
    current = -1;
    lastPosition = nullptr;
    state = nullptr;
    subState = nullptr;
}

}  // namespace flixel::addons::ui
