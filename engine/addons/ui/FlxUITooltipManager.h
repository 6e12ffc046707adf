#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/FlxPoint.h"

namespace flixel::addons::ui {

class FlxUIState;
class FlxUISubState;

// The tooltip manager of a UI screen. The screens drive its life cycle (made in create, init
// once the layout is loaded, update every frame, destroy with the screen); registering and
// showing tooltips comes with the tooltip widgets, so for now it never holds one.
class FlxUITooltipManager {
public:
    bool autoFlipAnchor = true;
    double delay = 0.1;
    bool showTooltipArrow = false;
    int32_t current = -1;
    math::FlxPointPtr lastPosition;
    FlxUIState* state = nullptr;        // owning screen (observer)
    FlxUISubState* subState = nullptr;  // set only when no state is given

    FlxUITooltipManager(FlxUIState* state, FlxUISubState* subState);

    void init();
    void update(double elapsed);
    bool isVisible() const { return current != -1; }
    void hideCurrent();
    void destroy();
};

}  // namespace flixel::addons::ui
