/*
 * Turns presses and drags into changes to the host's selection. While the tool is active, update
 * follows the pointer in world coordinates: a press starts a rectangle, each later update
 * stretches it, and the release collects the items under it and hands them to handleItemAddition.
 * Collected items stay in _itemsInSelectionArea until the next start empties it. The Mover can
 * call cancelSelection midway, which ends the drag without a search and leaves the selection as it
 * was.
 */
#include "engine/debug/interaction/tools/Pointer.h"

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/debug/interaction/Interaction.h"
#include "engine/debug/interaction/tools/ToolImages.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/util/FlxSpriteUtil.h"
#include "platform/display/Graphics.h"

namespace flixel::system::debug::interaction::tools {

namespace {
constexpr int32_t CONTROL = 17;

// The selection's points and area are fields a script may write null into: each is made again,
// as the constructor makes it, before the tool uses it.
void keepParts(Pointer& tool) {
    if (!tool._selectionStartPoint) tool._selectionStartPoint = math::FlxPoint::make();
    if (!tool._selectionEndPoint) tool._selectionEndPoint = math::FlxPoint::make();
    if (!tool._selectionArea) tool._selectionArea = std::make_shared<math::FlxRect>();
}
}  // namespace

Pointer::Pointer()
    : _selectionStartPoint(math::FlxPoint::make()),
      _selectionEndPoint(math::FlxPoint::make()),
      _selectionArea(std::make_shared<math::FlxRect>()) {}

Tool& Pointer::init(Interaction& brain) {
    Tool::init(brain);
    _name = "Pointer";
    setButton(std::make_shared<GraphicCursorCross>());
    setCursor(std::make_shared<GraphicCursorCross>());
    return *this;
}

// Press and release may fall in one update: the selection then starts and stops here with a
// rectangle of zero size, which is how a plain click is handled.
void Pointer::update() {
    if (!isActive() || !_brain->flixelPointer) return;
    keepParts(*this);
    if (_brain->pointerJustPressed && !_selectionHappening) startSelection();
    if (_selectionHappening) {
        _selectionEndPoint->set(_brain->flixelPointer->get_x(), _brain->flixelPointer->get_y());
        calculateSelectionArea();
    }
    if (!_brain->pointerJustReleased) return;
    // The search must run before the list is tested, since stopSelection fills it. An empty result
    // clears the selection, unless Control is held or the drag was cancelled.
    if (_selectionHappening) stopSelection(true);
    if (!_itemsInSelectionArea.empty())
        handleItemAddition(_itemsInSelectionArea);
    else if (!_brain->keyPressed(CONTROL) && !_selectionCancelled)
        _brain->clearSelection();
}

void Pointer::startSelection() {
    // A tool made on its own (by name) has no host until `init`: there is no pointer to follow.
    if (!_brain || !_brain->flixelPointer) return;
    keepParts(*this);
    _selectionHappening = true;
    _selectionCancelled = false;
    _selectionStartPoint->set(_brain->flixelPointer->get_x(), _brain->flixelPointer->get_y());
    _itemsInSelectionArea.clear();
}

void Pointer::stopSelection(bool find) {
    if (!_selectionHappening) return;
    keepParts(*this);
    if (_brain && _brain->flixelPointer)
        _selectionEndPoint->set(_brain->flixelPointer->get_x(), _brain->flixelPointer->get_y());
    calculateSelectionArea();
    if (find && _brain)
        if (auto state = FlxG::get_state())
            _brain->findItemsWithinState(_itemsInSelectionArea, *state, *_selectionArea);
    // Only the rectangle is reset. The found items remain for update to read after this returns.
    _selectionHappening = false;
    _selectionArea->set(0, 0, 0, 0);
}

void Pointer::cancelSelection() {
    if (!_selectionHappening) return;
    // The flag outlives the drag until the next startSelection, so the release that follows does
    // not clear the selection.
    _selectionCancelled = true;
    stopSelection(false);
}

// Dragging up or left gives a negative size, which is flipped and the corner moved. From (50, 40)
// to (20, 60) the width is -30, so it becomes 30 and x goes from 50 to 20; the height of 20 and y
// of 40 stay.
void Pointer::calculateSelectionArea() {
    keepParts(*this);
    math::FlxRect& area = *_selectionArea;
    area.x = _selectionStartPoint->get_x();
    area.y = _selectionStartPoint->get_y();
    area.width = _selectionEndPoint->get_x() - area.x;
    area.height = _selectionEndPoint->get_y() - area.y;
    if (area.width < 0) {
        area.width *= -1;
        area.x -= area.width;
    }
    if (area.height < 0) {
        area.height *= -1;
        area.y -= area.height;
    }
}

void Pointer::handleItemAddition(const std::vector<FlxBasicPtr>& items) {
    if (!_brain || !_brain->selectedItems) return;
    const bool toggle = _brain->keyPressed(CONTROL);
    if (items.empty()) return;
    // Without Control the old selection goes first, so the hits replace it. Items that are not
    // FlxObjects are skipped.
    if (!toggle) _brain->clearSelection();
    auto& selection = *_brain->selectedItems;
    for (const FlxBasicPtr& item : items) {
        auto object = std::dynamic_pointer_cast<FlxObject>(item);
        if (!object) continue;
        if (toggle && selection.contains(object))
            selection.remove(object);
        else
            selection.add(object);
    }
}

void Pointer::draw() {
    platform::Graphics* gfx = _brain ? _brain->getDebugGraphics() : nullptr;
    if (!gfx) return;
    keepParts(*this);
    if (_selectionHappening && FlxG::camera) {
        gfx->lineStyle(0.9, 0xBB0000);
        const auto& scroll = FlxG::camera->scroll;
        // The rectangle is kept in world coordinates, so the camera's scroll is taken off to place
        // it in the view.
        gfx->drawRect(_selectionArea->x - scroll->get_x(), _selectionArea->y - scroll->get_y(),
                      _selectionArea->width, _selectionArea->height);
    }
    if (FlxG::renderBlit && FlxG::camera && FlxG::camera->buffer)
        FlxG::camera->buffer->draw(util::FlxSpriteUtil::flashGfxSprite());
}

}  // namespace flixel::system::debug::interaction::tools
