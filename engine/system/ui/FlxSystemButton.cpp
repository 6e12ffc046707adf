/*
 * Wires four mouse events to the button's own handlers and turns a press followed by a release
 * into one toggle flip and one handler call. Hover and toggle state are both written into the same
 * alpha value. The listeners capture the raw object pointer and stay registered until destroy
 * removes them.
 */
#include "engine/system/ui/FlxSystemButton.h"

#include <algorithm>

#include "platform/display/Bitmap.h"
#include "platform/events/MouseEvent.h"

namespace flixel::system::ui {

FlxSystemButton::FlxSystemButton(std::shared_ptr<platform::BitmapData> icon, std::function<void()> handler,
                                 bool toggle) {
    if (icon) changeIcon(std::move(icon));
    upHandler = std::move(handler);
    toggleMode = toggle;
    auto listen = [this](const char* type, void (FlxSystemButton::*h)()) {
        _listeners.push_back({type, addEventListener(type, [this, h](platform::Event&) { (this->*h)(); })});
    };
    listen(platform::MouseEvent::MOUSE_UP, &FlxSystemButton::onMouseUp);
    listen(platform::MouseEvent::MOUSE_DOWN, &FlxSystemButton::onMouseDown);
    listen(platform::MouseEvent::MOUSE_OUT, &FlxSystemButton::onMouseOut);
    listen(platform::MouseEvent::MOUSE_OVER, &FlxSystemButton::onMouseOver);
}

void FlxSystemButton::changeIcon(std::shared_ptr<platform::BitmapData> icon) {
    if (_icon) removeChild(_icon);
    _icon = std::make_shared<platform::Bitmap>(std::move(icon));
    addChild(_icon);
}

// Only toggle mode writes alpha here, 0.3 for on and 1 for off; the flag is stored in both modes.
bool FlxSystemButton::set_toggled(bool value) {
    if (toggleMode) alpha = value ? 0.3 : 1;
    return toggled = value;
}

void FlxSystemButton::destroy() {
    for (const Listener& l : _listeners) removeEventListener(l.type, l.id);
    _listeners.clear();
    _icon = nullptr;
    upHandler = nullptr;
}

void FlxSystemButton::onMouseDown() {
    _mouseDown = true;
}

void FlxSystemButton::onMouseUp() {
    if (!enabled || !_mouseDown) return;
    // The new state is in place before the handler runs, so a handler reading toggled sees the
    // value after the click.
    set_toggled(!toggled);
    _mouseDown = false;
    if (upHandler) upHandler();
}

void FlxSystemButton::onMouseOver() {
    // The step is relative: from 1 a hover gives 0.8 and leaving gives 1 again.
    if (enabled) alpha = std::clamp(alpha - 0.2, 0.0, 1.0);
}

void FlxSystemButton::onMouseOut() {
    if (enabled) alpha = std::clamp(alpha + 0.2, 0.0, 1.0);
}

}  // namespace flixel::system::ui
