#pragma once

#include <memory>

#include "engine/debug/interaction/tools/Tool.h"

namespace flixel::math {
class FlxPoint;
}

namespace flixel::system::debug::interaction::tools {

// Drags the selection with the mouse, while active or while Shift is held under another tool.
class Mover : public Tool {
public:
    Tool& init(Interaction& brain) override;
    void update() override;

    void startDragging();
    void stopDragging() { _dragging = false; }
    void doDragging();

    bool _dragging = false;
    std::shared_ptr<math::FlxPoint> _lastCursorPosition;
};

}  // namespace flixel::system::debug::interaction::tools
