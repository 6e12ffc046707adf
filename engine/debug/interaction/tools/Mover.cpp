#include "engine/debug/interaction/tools/Mover.h"

#include "engine/core/FlxObject.h"
#include "engine/debug/interaction/Interaction.h"
#include "engine/debug/interaction/tools/Pointer.h"
#include "engine/debug/interaction/tools/ToolImages.h"
#include "engine/math/FlxPoint.h"

namespace flixel::system::debug::interaction::tools {

namespace {
constexpr int32_t SHIFT = 16;
}

Tool& Mover::init(Interaction& brain) {
    Tool::init(brain);
    _lastCursorPosition = math::FlxPoint::make();
    _name = "Mover";
    _shortcut = "Shift";
    setButton(std::make_shared<GraphicMoverTool>());
    setCursor(std::make_shared<GraphicMoverTool>());
    return *this;
}

void Mover::update() {
    if (!_brain || !_brain->flixelPointer || (!isActive() && !_brain->keyPressed(SHIFT))) return;
    // A field a script may write null into: made again as `init` makes it.
    if (!_lastCursorPosition) _lastCursorPosition = math::FlxPoint::make();
    if (_brain->pointerPressed) {
        if (!_dragging)
            startDragging();
        else
            doDragging();
    } else if (_brain->pointerJustReleased) {
        _dragging = false;
    }
    _lastCursorPosition->set_x(_brain->flixelPointer->get_x());
    _lastCursorPosition->set_y(_brain->flixelPointer->get_y());
}

void Mover::startDragging() {
    if (_dragging) return;
    _dragging = true;
    // Working through Shift under the Pointer: the press is a drag, not the start of a selection.
    if (_brain && !isActive())
        if (auto* pointer = dynamic_cast<Pointer*>(_brain->activeTool)) pointer->cancelSelection();
}

void Mover::doDragging() {
    // A tool made on its own (by name) has no host until `init`.
    if (!_brain || !_brain->flixelPointer || !_brain->selectedItems || !_lastCursorPosition) return;
    const double dx = _brain->flixelPointer->get_x() - _lastCursorPosition->get_x();
    const double dy = _brain->flixelPointer->get_y() - _lastCursorPosition->get_y();
    auto& selection = *_brain->selectedItems;
    for (int32_t i = 0; i < selection.length; ++i) {
        FlxObject* object = selection.members[static_cast<size_t>(i)].get();
        if (!object) continue;
        object->set_x(object->x + dx);
        object->set_y(object->y + dy);
    }
}

}  // namespace flixel::system::debug::interaction::tools
