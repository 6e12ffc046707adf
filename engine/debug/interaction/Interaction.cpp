/*
 * Turns stage mouse and key events into pointer and key state, and gives a list of tools their
 * turn to update and draw over the game. Event handlers only record state; update() then runs the
 * tools, advances the turn counter and clears the one-shot pointer flags, and postDraw() lets the
 * tools draw before selected items are outlined. Both passes stand still unless the debugger and
 * this window are visible. At most one tool is active, and it decides which cursor is shown.
 * Listeners are hooked up in the constructor and must come off through stopListening() before the
 * object goes away.
 */
#include "engine/debug/interaction/Interaction.h"

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/core/FlxSubState.h"
#include "engine/debug/DebuggerImages.h"
#include "engine/debug/FlxDebugger.h"
#include "engine/debug/Tooltip.h"
#include "engine/debug/interaction/tools/Eraser.h"
#include "engine/debug/interaction/tools/Mover.h"
#include "engine/debug/interaction/tools/Pointer.h"
#include "engine/debug/interaction/tools/Transform.h"
#include "engine/input/FlxPointer.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/system/ui/FlxSystemButton.h"
#include "engine/util/FlxSpriteUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"

namespace flixel::system::debug::interaction {

using tools::Tool;

// FlxG::signals and FlxG::debugger must exist by now, as both are dereferenced without a check.
// The stage and the container may be missing; their listeners are then left out.
Interaction::Interaction(std::shared_ptr<platform::Sprite> container)
    : Window("Tools", std::make_shared<GraphicInteractive>(), 40, 25, false) {
    _flixelPointer = std::make_unique<input::FlxPointer>();
    flixelPointer = math::FlxPoint::make(0, 0);
    selectedItems = std::make_shared<group::FlxTypedGroup<FlxObject>>();

    reposition(2, 100);

    _container = container;
    _customCursor = std::make_shared<platform::Sprite>();
    // The cursor sprite follows the pointer, so it must not take mouse events itself, or it would
    // become the target of clicks meant for what lies beneath.
    _customCursor->mouseEnabled = false;
    if (container) {
        container->addChild(_customCursor);
        // The buttons' tooltips need a home: the debugger's container, unless one was given.
        if (!Tooltip::_container) Tooltip::init(container);
    }

    // Tools come after _customCursor is made, because registerCustomCursor() drops icons while
    // that sprite is null. The order here is also the order of the buttons and of the update and
    // draw passes.
    addTool(std::make_shared<tools::Pointer>());
    addTool(std::make_shared<tools::Mover>());
    addTool(std::make_shared<tools::Eraser>());
    addTool(std::make_shared<tools::Transform>());

    FlxG::signals->postDraw.add(this, &Interaction::postDraw);
    FlxG::debugger->visibilityChanged.add(this, &Interaction::handleDebuggerVisibilityChanged);

    if (platform::Stage* stage = FlxG::get_stage()) {
        // Keeps the id of each stage listener with its type, since stopListening() needs both to
        // remove it.
        auto onStage = [&](const char* type, auto handler) {
            _stageListeners.push_back({type, stage->addEventListener(type, guarded(handler))});
        };
        // Wraps a member function as a general event handler; an event that is not a mouse event
        // fails the cast and is ignored.
        auto mouse = [this](void (Interaction::*h)(const platform::MouseEvent&)) {
            return [this, h](platform::Event& e) {
                if (auto* m = dynamic_cast<platform::MouseEvent*>(&e)) (this->*h)(*m);
            };
        };
        auto key = [this](platform::Event& e) {
            if (auto* k = dynamic_cast<platform::KeyboardEvent*>(&e)) handleKeyEvent(*k);
        };
        onStage(platform::MouseEvent::MOUSE_MOVE, mouse(&Interaction::updateMouse));
        onStage(platform::MouseEvent::MOUSE_DOWN, mouse(&Interaction::handleMouseClick));
        onStage(platform::MouseEvent::MOUSE_UP, mouse(&Interaction::handleMouseClick));
        onStage(platform::KeyboardEvent::KEY_DOWN, key);
        onStage(platform::KeyboardEvent::KEY_UP, key);
    }
    if (container) {
        // One handler serves both over and out events, and handleMouseInDebugger() tells them
        // apart by type.
        auto inDebugger = guarded([this](platform::Event& e) {
            if (auto* m = dynamic_cast<platform::MouseEvent*>(&e)) handleMouseInDebugger(*m);
        });
        for (const char* type : {platform::MouseEvent::MOUSE_OVER, platform::MouseEvent::MOUSE_OUT})
            _containerListeners.push_back({type, container->addEventListener(type, inDebugger)});
    }
    _listening = true;
}

Interaction::~Interaction() {
    stopListening();
}

// Called from both destroy() and the destructor; the _listening flag makes the second call do
// nothing. The globals are checked here because they may be gone at shutdown, and the container is
// locked because this object does not keep it alive.
void Interaction::stopListening() {
    if (!_listening) return;
    _listening = false;
    if (FlxG::signals) FlxG::signals->postDraw.remove(this, &Interaction::postDraw);
    if (FlxG::debugger)
        FlxG::debugger->visibilityChanged.remove(this, &Interaction::handleDebuggerVisibilityChanged);
    if (platform::Stage* stage = FlxG::get_stage())
        for (const Listener& l : _stageListeners) stage->removeEventListener(l.type, l.id);
    _stageListeners.clear();
    if (auto container = _container.lock())
        for (const Listener& l : _containerListeners) container->removeEventListener(l.type, l.id);
    _containerListeners.clear();
}

// A null tool is ignored. A tool without a button still joins the list and gets its updates and
// draws, but takes no place in the window.
void Interaction::addTool(std::shared_ptr<Tool> tool) {
    if (!tool) return;
    tool->init(*this);
    _tools.push_back(tool);
    if (!tool->button) return;
    // The new tool is already in the list, so n counts it. Buttons fill rows of two: the third
    // gives lines = 2 and column = 3 / 2 = 1, so x = 10 and y = 40; the fourth gives column = 2
    // and x = 35. With either, the window becomes 60 by 60.
    const int32_t n = countToolsWithUIButton();
    const int32_t lines = (n + 1) / 2;
    const int32_t column = n / lines;
    tool->button->x = column * 25 - 15;
    tool->button->y = lines * 20;
    addChild(tool->button);
    resize(std::min(n, 2) * 25 + 10, lines * 25 + 10);
}

int32_t Interaction::countToolsWithUIButton() const {
    int32_t n = 0;
    for (const auto& t : _tools)
        if (t->button) ++n;
    return n;
}

// Passing the tool that is already active switches it off, and passing null leaves no tool active.
// The old tool is deactivated before the new one is activated, so the two never overlap.
void Interaction::setActiveTool(Tool* tool) {
    if (activeTool) {
        activeTool->deactivate();
        if (activeTool->button) activeTool->button->set_toggled(true);
    }
    if (activeTool == tool) tool = nullptr;
    activeTool = tool;
    if (!activeTool) {
        setSystemCursorVisibility(true);
    } else {
        setToolsCursorVisibility(true);
        if (activeTool->button) activeTool->button->set_toggled(false);
        activeTool->activate();
        updateCustomCursors();
    }
    // Runs last because the answer depends on the tool just chosen.
    if (FlxG::mouse) FlxG::mouse->enabled = !isInUse();
}

void Interaction::clearSelection() {
    if (selectedItems) selectedItems->clear();
}

// Gates update(), postDraw() and the debugger hover handling. Mouse position, clicks and keys are
// still recorded while this is false.
bool Interaction::isActive() const {
    return FlxG::debugger && FlxG::debugger->get_visible() && visible;
}

// A key with no recorded event counts as up.
bool Interaction::keyPressed(int32_t keyCode) const {
    auto it = _keysDown.find(keyCode);
    return it != _keysDown.end() && it->second;
}

// Works from the turn of the key's last release, not from its press. A release recorded at turn 7
// gives true while _turn is 8, which is the second update after the event, and false again at 9.
bool Interaction::keyJustPressed(int32_t keyCode) const {
    auto it = _keysUp.find(keyCode);
    const int32_t v = it == _keysUp.end() ? 0 : it->second;
    return _turn - v == 1;
}

// The icon starts hidden; updateCustomCursors() later shows it by matching this name, so the name
// must equal the tool's name or its cursorInUse.
void Interaction::registerCustomCursor(const std::string& name_, std::shared_ptr<platform::BitmapData> icon) {
    if (!icon || !_customCursor) return;
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->visible = false;
    sprite->name = name_;
    sprite->addChild(std::make_shared<platform::Bitmap>(std::move(icon)));
    _customCursor->addChild(sprite);
}

void Interaction::updateCustomCursors() {
    // With no tool, a tool without a cursor, or the pointer over the debugger, the system cursor
    // is used.
    if (!activeTool || _debuggerInteraction || !activeTool->cursor) {
        if (FlxG::mouse) FlxG::mouse->set_useSystemCursor(true);
        return;
    }
    // cursorInUse lets a tool swap its icon for a while; when empty, the tool's own name picks the
    // icon.
    const std::string& wanted =
        activeTool->cursorInUse.empty() ? activeTool->getName() : activeTool->cursorInUse;
    if (_customCursor)
        for (const auto& child : _customCursor->children()) child->visible = child->name == wanted;
    if (FlxG::mouse && FlxG::mouse->get_visible()) FlxG::mouse->set_visible(false);
}

void Interaction::setToolsCursorVisibility(bool value) {
    if (FlxG::mouse) FlxG::mouse->set_useSystemCursor(false);
    if (!_customCursor) return;
    _customCursor->visible = value;
    if (!value)
        for (const auto& child : _customCursor->children()) child->visible = false;
}

void Interaction::setSystemCursorVisibility(bool value) {
    if (FlxG::mouse) FlxG::mouse->set_useSystemCursor(value);
    if (_customCursor) _customCursor->visible = !value;
}

// Remembers the game's cursor settings when the debugger opens, so restoreSystemCursor() can put
// them back after tools have changed them.
void Interaction::saveSystemCursorInfo() {
    if (!FlxG::mouse) return;
    _wasMouseVisible = FlxG::mouse->get_visible();
    _wasUsingSystemCursor = FlxG::mouse->get_useSystemCursor();
}

void Interaction::restoreSystemCursor() {
    if (FlxG::mouse) {
        FlxG::mouse->set_useSystemCursor(_wasUsingSystemCursor);
        FlxG::mouse->set_visible(_wasMouseVisible);
    }
    if (_customCursor) _customCursor->visible = false;
}

// Saving happens on show and restoring on hide, so each opening takes a fresh copy of the game's
// settings.
void Interaction::handleDebuggerVisibilityChanged() {
    if (FlxG::debugger->get_visible())
        saveSystemCursorInfo();
    else
        restoreSystemCursor();
}

void Interaction::updateMouse(const platform::MouseEvent& event) {
    double offsetX = 0;
    double offsetY = 0;
    if (activeTool && activeTool->cursor) {
        const double sx = FlxG::scaleMode && FlxG::scaleMode->scale ? FlxG::scaleMode->scale->get_x() : 1;
        const double sy = FlxG::scaleMode && FlxG::scaleMode->scale ? FlxG::scaleMode->scale->get_y() : 1;
        // Half the cursor's size, divided by the game scale: a cursor 32 wide at scale 2 gives an
        // offset of 8. Without an active cursor the offset stays 0.
        offsetX = activeTool->cursor->width() / sx * 0.5;
        offsetY = activeTool->cursor->height() / sy * 0.5;
    }
    if (_customCursor) {
        _customCursor->x = event.stageX + offsetX;
        _customCursor->y = event.stageY + offsetY;
    }
    // The helper pointer turns the stage position into game coordinates; flixelPointer then takes
    // the result plus the same offset as the cursor sprite.
    _flixelPointer->setGlobalScreenPositionUnsafe(event.stageX, event.stageY);
    if (flixelPointer) {
        flixelPointer->set_x(_flixelPointer->x + offsetX);
        flixelPointer->set_y(_flixelPointer->y + offsetY);
    }
}

void Interaction::handleMouseClick(const platform::MouseEvent& event) {
    const bool down = event.type == platform::MouseEvent::MOUSE_DOWN;
    // Presses on the debugger's own display objects are dropped before any flag changes. Releases
    // are not filtered, so a drag begun in the game and let go over the debugger still clears
    // pointerPressed.
    if (down && belongsToDebugger(dynamic_cast<const platform::DisplayObject*>(event.target))) return;
    pointerJustPressed = down;
    pointerJustReleased = event.type == platform::MouseEvent::MOUSE_UP;
    if (pointerJustPressed)
        pointerPressed = true;
    else if (pointerJustReleased)
        pointerPressed = false;
}

// Walks up the parents until it meets the debugger. A null object, such as a target that is not a
// display object, gives false.
bool Interaction::belongsToDebugger(const platform::DisplayObject* object) {
    for (const platform::DisplayObject* o = object; o; o = o->get_parent())
        if (dynamic_cast<const FlxDebugger*>(o)) return true;
    return false;
}

void Interaction::handleMouseInDebugger(platform::MouseEvent& event) {
    if (!isActive()) return;
    if (event.type == platform::MouseEvent::MOUSE_OVER)
        _debuggerInteraction = true;
    else if (event.type == platform::MouseEvent::MOUSE_OUT)
        _debuggerInteraction = false;
    // Keeps hover events over the debugger from travelling further up the display tree.
    event.stopPropagation();
}

void Interaction::handleKeyEvent(const platform::KeyboardEvent& event) {
    const auto code = static_cast<int32_t>(event.keyCode);
    if (event.type == platform::KeyboardEvent::KEY_DOWN) {
        _keysDown[code] = true;
    } else if (event.type == platform::KeyboardEvent::KEY_UP) {
        _keysDown[code] = false;
        // Stamps the release with the current turn, which keyJustPressed() compares against.
        _keysUp[code] = _turn;
    }
}

void Interaction::update() {
    if (!isActive()) return;
    updateCustomCursors();
    // A tool's update may change the list (none does now); walk a copy of the handles.
    for (size_t i = 0; i < _tools.size(); ++i) _tools[i]->update();
    // The turn advances and the one-shot flags are cleared only after the tools have run, so a
    // click that arrived between two updates is seen by all of them once.
    _turn++;
    pointerJustPressed = false;
    pointerJustReleased = false;
}

void Interaction::postDraw() {
    if (!isActive()) return;
    for (size_t i = 0; i < _tools.size(); ++i) _tools[i]->draw();
    if (shouldDrawItemsSelection) drawItemsSelection();
}

// Hands out the shared drawing surface, wiped first, so anything drawn there but not yet copied is
// lost. Gives null when not rendering by blitting, and callers must check for that.
platform::Graphics* Interaction::getDebugGraphics() const {
    if (!FlxG::renderBlit) return nullptr;
    platform::Graphics& gfx = util::FlxSpriteUtil::flashGfx();
    gfx.clear();
    return &gfx;
}

void Interaction::drawItemsSelection() {
    platform::Graphics* gfx = getDebugGraphics();
    if (!gfx || !selectedItems || !FlxG::camera) return;
    const auto& scroll = FlxG::camera->scroll;
    for (int32_t i = 0; i < selectedItems->length; ++i) {
        FlxObject* member = selectedItems->members[static_cast<size_t>(i)].get();
        if (!member || !member->scrollFactor || !member->isOnScreen()) continue;
        gfx->lineStyle(0.9, 0xFF0000);
        // Moves from world to camera position: an item at x = 100 with the camera scrolled by 30
        // is outlined at 70.
        gfx->drawRect(member->x - scroll->get_x(), member->y - scroll->get_y(), member->get_width(),
                      member->get_height());
    }
    // The outlines exist only on the shared surface until this copies them into the camera's
    // buffer.
    if (FlxG::renderBlit && FlxG::camera->buffer)
        FlxG::camera->buffer->draw(util::FlxSpriteUtil::flashGfxSprite());
}

// Adds to items without clearing it, first from the state itself and then from its chain of
// substates.
void Interaction::findItemsWithinState(std::vector<FlxBasicPtr>& items, const FlxState& state,
                                       const math::FlxRect& area) {
    findItemsWithinArea(items, state, area);
    if (state.subState) findItemsWithinState(items, *state.subState, area);
}

void Interaction::findItemsWithinArea(std::vector<FlxBasicPtr>& items, const group::FlxGroupBase& members,
                                      const math::FlxRect& area) {
    // Walks backwards, so later members, and the contents of later groups, come first in the
    // result.
    for (int32_t i = members.length - 1; i >= 0; --i) {
        FlxBasicPtr member = members.basicAt(i);
        if (!member || !member->visible || !member->exists) continue;
        // Groups are searched but never added themselves; a hidden or non-existing group is
        // skipped with all it holds.
        if (group::FlxGroupBase* inner = group::FlxGroupBase::resolveGroup(member.get())) {
            findItemsWithinArea(items, *inner, area);
        } else if (auto* sprite = dynamic_cast<FlxSprite*>(member.get())) {
            const double hx = sprite->x, hy = sprite->y;
            const double hw = sprite->get_width(), hh = sprite->get_height();
            // Strict comparisons mean that touching edges do not count: a sprite spanning 0 to 10
            // misses an area starting at x = 10. An area of zero size still hits a sprite that it
            // lies strictly inside.
            if (hx + hw > area.x && area.x + area.width > hx && hy + hh > area.y && area.y + area.height > hy)
                items.push_back(member);
        }
    }
}

void Interaction::toggleVisible() {
    Window::toggleVisible();
    if (!visible) {
        // Comes before restoreSystemCursor(), because switching the tool off turns the system
        // cursor on and would overwrite the restored setting.
        setActiveTool(nullptr);
        restoreSystemCursor();
    }
}

void Interaction::destroy() {
    // Listeners go first, so no event or draw signal can reach the members released below.
    stopListening();
    if (_customCursor) {
        if (auto* parent = _customCursor->get_parent()) parent->removeChild(_customCursor);
        _customCursor.reset();
    }
    // Cleared before the tools are destroyed, so it never points at a tool the list has let go.
    activeTool = nullptr;
    for (const auto& tool : _tools) tool->destroy();
    _tools.clear();
    if (selectedItems) selectedItems->destroy();
    selectedItems.reset();
    flixelPointer.reset();
    _keysDown.clear();
    _keysUp.clear();
}

}  // namespace flixel::system::debug::interaction
