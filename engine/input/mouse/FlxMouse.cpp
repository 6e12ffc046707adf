/*
 * Tracks the pointer, three buttons and the wheel, and draws a custom cursor in a container
 * sprite. Stage listeners feed button and wheel changes in between updates; update() then reads
 * the position, moves the cursor and advances the buttons. Visibility rests on two settings,
 * whether the cursor is shown and whether the system cursor is used, and the show and hide helpers
 * apply them to the container and the platform cursor. For replays, record() reports changes in
 * state and playback() writes them back.
 */
#include "engine/input/mouse/FlxMouse.h"

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/input/mouse/GraphicCursor.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/replay/MouseRecord.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/ui/Mouse.h"

namespace flixel::input::mouse {

FlxMouse::FlxMouse(std::shared_ptr<platform::Sprite> container)
    : cursorContainer(std::move(container)), _self(std::make_shared<FlxMouse*>(this)) {
    if (cursorContainer) {
        // Keeps the cursor sprite out of mouse hit testing; it sits under the pointer and would
        // otherwise become the target of clicks meant for what lies below.
        cursorContainer->mouseChildren = false;
        cursorContainer->mouseEnabled = false;
    }
    _leftButton = std::make_shared<FlxMouseButton>(FlxMouseButton::LEFT);
    _middleButton = std::make_shared<FlxMouseButton>(FlxMouseButton::MIDDLE);
    _rightButton = std::make_shared<FlxMouseButton>(FlxMouseButton::RIGHT);

    _stage = FlxG::get_stage();
    if (_stage) {
        // Listeners hold a weak pointer to a cell containing this object's address, not the
        // address itself. The destructor clears the cell, so a listener that outlives the mouse
        // finds nothing and does nothing.
        std::weak_ptr<FlxMouse*> self = _self;
        auto listen = [this, self](const char* type,
                                   std::function<void(FlxMouse&, platform::Event&)> handler) {
            platform::ListenerId id = _stage->addEventListener(type, [self, handler](platform::Event& e) {
                if (auto cell = self.lock(); cell && *cell) handler(**cell, e);
            });
            // The type and id are kept because destroy() needs both to remove the listener.
            _listeners.push_back({type, id});
        };
        // Takes a pointer to the member rather than the button, so the field is read when the
        // event arrives; after destroy() it is tested as null and skipped.
        auto button = [](std::shared_ptr<FlxMouseButton> FlxMouse::*field, bool down) {
            return [field, down](FlxMouse& m, platform::Event&) {
                if (auto& b = m.*field) down ? b->onDown() : b->onUp();
            };
        };
        listen(platform::MouseEvent::MOUSE_DOWN, button(&FlxMouse::_leftButton, true));
        listen(platform::MouseEvent::MOUSE_UP, button(&FlxMouse::_leftButton, false));
        listen(platform::MouseEvent::MIDDLE_MOUSE_DOWN, button(&FlxMouse::_middleButton, true));
        listen(platform::MouseEvent::MIDDLE_MOUSE_UP, button(&FlxMouse::_middleButton, false));
        listen(platform::MouseEvent::RIGHT_MOUSE_DOWN, button(&FlxMouse::_rightButton, true));
        listen(platform::MouseEvent::RIGHT_MOUSE_UP, button(&FlxMouse::_rightButton, false));
        listen(platform::Event::MOUSE_LEAVE, [](FlxMouse& m, platform::Event&) { m.onMouseLeave(); });
        listen(platform::MouseEvent::MOUSE_WHEEL, [](FlxMouse& m, platform::Event& e) {
            if (auto* wheelEvent = dynamic_cast<platform::MouseEvent*>(&e)) m.onMouseWheel(wheelEvent->delta);
        });
    }
    if (FlxG::signals) {
        std::weak_ptr<FlxMouse*> self = _self;
        // Uses the same weak cell as the stage listeners, and keeps the id for removal in
        // destroy().
        _gameStartListener = FlxG::signals->postGameStart.add([self] {
            if (auto cell = self.lock(); cell && *cell) (*cell)->onGameStart();
        });
    }
    platform::Mouse::hide();
}

FlxMouse::~FlxMouse() {
    // The stage may already be gone at exit; the cleared cell silences any listener left on it.
    *_self = nullptr;
}

// Prefers the game's mouse position, falls back to the stage's, and gives 0, 0 when there is
// neither.
void FlxMouse::deviceMouse(double& mouseX, double& mouseY) const {
    if (FlxG::game) {
        mouseX = FlxG::game->get_mouseX();
        mouseY = FlxG::game->get_mouseY();
    } else if (_stage) {
        mouseX = _stage->stageMouseX();
        mouseY = _stage->stageMouseY();
    } else {
        mouseX = mouseY = 0;
    }
}

void FlxMouse::update() {
    // The old position has to be saved before the new one is applied, or the previous and current
    // values would be the same.
    _prevX = x;
    _prevY = y;
    double mouseX = 0;
    double mouseY = 0;
    deviceMouse(mouseX, mouseY);
    setGlobalScreenPositionUnsafe(mouseX, mouseY);
    if (_visible && cursorContainer) {
        cursorContainer->x = mouseX;
        cursorContainer->y = mouseY;
    }
    if (_leftButton) _leftButton->update();
    if (_middleButton) _middleButton->update();
    if (_rightButton) _rightButton->update();
    // A wheel movement survives one update: a delta of 3 arrives and sets the flag, the next
    // update keeps 3 and clears the flag, and the update after that sets the wheel to 0 unless
    // another event came in.
    if (!_wheelUsed) wheel = 0;
    _wheelUsed = false;
}

void FlxMouse::reset() {
    if (_leftButton) _leftButton->reset();
    if (_middleButton) _middleButton->reset();
    if (_rightButton) _rightButton->reset();
}

// set_visible() comes last because _visible is false after a focus loss; it brings back the
// visibility that onFocusLost() saved, using the cursor kind already applied.
void FlxMouse::onFocus() {
    reset();
    set_useSystemCursor(_useSystemCursor);
    set_visible(_visibleWhenFocusLost);
}

void FlxMouse::onFocusLost() {
    // Saved first, because set_visible(false) overwrites _visible.
    _visibleWhenFocusLost = _visible;
    if (_visible) set_visible(false);
    // Has to follow the hiding above, since hideCursor() hides the platform cursor as well.
    platform::Mouse::show();
}

void FlxMouse::destroy() {
    if (_stage) {
        // Listeners are removed while the stage pointer is still held; it is dropped just after.
        for (const auto& l : _listeners) _stage->removeEventListener(l.type, l.id);
        _listeners.clear();
        _stage = nullptr;
    }
    cursorContainer = nullptr;
    _cursor = nullptr;
    _leftButton = util::FlxDestroyUtil::destroy(_leftButton);
    _middleButton = util::FlxDestroyUtil::destroy(_middleButton);
    _rightButton = util::FlxDestroyUtil::destroy(_rightButton);
    _cursorBitmapData = util::FlxDestroyUtil::dispose(_cursorBitmapData);
    if (FlxG::signals && !_gameStartListener.isNull())
        FlxG::signals->postGameStart.remove(_gameStartListener);
    // Clearing the id makes a later call skip the removal.
    _gameStartListener = util::FlxListenerId();
}

// Common end of every load(). The old cursor leaves the container before the new one replaces it,
// so at most one is shown, and a null cursor becomes the default graphic. The offsets are relative
// to the container, which update() moves to the pointer.
void FlxMouse::placeCursor(std::shared_ptr<platform::Bitmap> cursor, double scale, int32_t xOffset,
                           int32_t yOffset) {
    if (_cursor && cursorContainer) cursorContainer->removeChild(_cursor);
    _cursor = std::move(cursor);
    if (!_cursor) _cursor = std::make_shared<platform::Bitmap>(std::make_shared<GraphicCursor>());
    _cursor->x = xOffset;
    _cursor->y = yOffset;
    _cursor->scaleX = scale;
    _cursor->scaleY = scale;
    if (cursorContainer) cursorContainer->addChild(_cursor);
}

void FlxMouse::load(double scale, int32_t xOffset, int32_t yOffset) {
    placeCursor(nullptr, scale, xOffset, yOffset);
}

void FlxMouse::load(std::shared_ptr<platform::BitmapData> bitmapData, double scale, int32_t xOffset,
                    int32_t yOffset) {
    // The default has to be chosen here: wrapping null data would give placeCursor() a non-null
    // bitmap, and its own fallback would not apply.
    if (!bitmapData) bitmapData = std::make_shared<GraphicCursor>();
    placeCursor(std::make_shared<platform::Bitmap>(std::move(bitmapData)), scale, xOffset, yOffset);
}

void FlxMouse::load(const std::string& assetId, double scale, int32_t xOffset, int32_t yOffset) {
    placeCursor(std::make_shared<platform::Bitmap>(system::FlxAssets::getBitmapData(assetId)), scale, xOffset,
                yOffset);
}

void FlxMouse::load(const std::function<std::shared_ptr<platform::Bitmap>()>& factory, double scale,
                    int32_t xOffset, int32_t yOffset) {
    // An empty function and a factory that returns null both end at the default cursor.
    placeCursor(factory ? factory() : nullptr, scale, xOffset, yOffset);
}

// While the container is visible, the default graphic takes over so that a pointer stays on
// screen. Otherwise the cursor is simply dropped, and showCursor() loads the default when it is
// next needed.
void FlxMouse::unload() {
    if (!_cursor) return;
    if (cursorContainer && cursorContainer->visible) {
        load();
    } else {
        if (cursorContainer) cursorContainer->removeChild(_cursor);
        _cursor = nullptr;
    }
}

bool FlxMouse::set_visible(bool value) {
    if (value)
        showCursor();
    else
        hideCursor();
    return _visible = value;
}

// _useSystemCursor changes only after the helper has run, so the helpers called here must not
// depend on it; hideSystemCursor() looks at _visible instead.
bool FlxMouse::set_useSystemCursor(bool value) {
    if (value)
        showSystemCursor();
    else
        hideSystemCursor();
    return _useSystemCursor = value;
}

// With the system cursor in use, the container is left alone and no graphic is loaded.
void FlxMouse::showCursor() {
    if (_useSystemCursor) {
        platform::Mouse::show();
        return;
    }
    if (!_cursor) load();
    if (cursorContainer) cursorContainer->visible = true;
    platform::Mouse::hide();
}

// Hides both kinds of cursor, whichever is in use.
void FlxMouse::hideCursor() {
    if (cursorContainer) cursorContainer->visible = false;
    platform::Mouse::hide();
}

void FlxMouse::showSystemCursor() {
    if (cursorContainer) cursorContainer->visible = false;
    platform::Mouse::show();
}

void FlxMouse::hideSystemCursor() {
    platform::Mouse::hide();
    // The custom cursor comes back only if the mouse is meant to be visible.
    if (_visible && cursorContainer) cursorContainer->visible = true;
}

// Returns null when position, left button and wheel all equal the last recorded values, so an
// unchanged frame costs no record. A missing left button counts as state 0. The other two buttons
// are not recorded.
std::shared_ptr<system::replay::MouseRecord> FlxMouse::record() {
    int32_t button = _leftButton ? _leftButton->current : 0;
    if (_globalScreenX == _lastX && _globalScreenY == _lastY && button == _lastLeftButtonState &&
        wheel == _lastWheel)
        return nullptr;
    _lastX = _globalScreenX;
    _lastY = _globalScreenY;
    _lastLeftButtonState = button;
    _lastWheel = wheel;
    return std::make_shared<system::replay::MouseRecord>(_globalScreenX, _globalScreenY, button, wheel);
}

// The last button state must be read before it is overwritten below, because a change from down to
// up is what triggers the event.
void FlxMouse::playback(const system::replay::MouseRecord& record) {
    bool wasDown =
        _lastLeftButtonState == FlxInputState::PRESSED || _lastLeftButtonState == FlxInputState::JUST_PRESSED;
    bool isUp = record.button == FlxInputState::RELEASED || record.button == FlxInputState::JUST_RELEASED;
    if (wasDown && isUp && _stage) {
        // The release is sent as a real stage event so that other listeners on the stage see it
        // too. It also reaches this object's own listener, so the recorded state is written
        // afterwards and has the final word.
        platform::MouseEvent up(platform::MouseEvent::MOUSE_UP, true, false, record.x, record.y);
        _stage->dispatchEvent(up);
    }
    if (_leftButton) _leftButton->current = record.button;
    _lastLeftButtonState = record.button;
    wheel = record.wheel;
    _globalScreenX = record.x;
    _globalScreenY = record.y;
    updatePositions();
}

void FlxMouse::onMouseWheel(int32_t delta) {
    if (!enabled) return;
    // Marks the delta as new, so the next update() keeps it instead of clearing it.
    _wheelUsed = true;
    wheel = delta;
}

void FlxMouse::onMouseLeave() {
    if (_rightButton) _rightButton->onUp();
    if (_middleButton) _middleButton->onUp();
    // The left button too: with the pointer outside the window its button-up never arrives.
    if (_leftButton) _leftButton->onUp();
}

// Applies the stored visibility once the game has started; the constructor only hides the platform
// cursor and loads no graphic.
void FlxMouse::onGameStart() {
    set_visible(_visible);
}

}  // namespace flixel::input::mouse
