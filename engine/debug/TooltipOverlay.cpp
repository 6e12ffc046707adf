/*
 * Builds a tooltip from a stretched background, a shadow and a text field, and ties its visibility
 * to its owner's pointer events. Entering the owner places the box beside the pointer and shows
 * it, which restacks it and pushes it back inside the stage. New text or a new fixed size goes
 * through updateSize. After destroy the text and sizing methods return early, as their parts are
 * gone.
 */
#include "engine/debug/TooltipOverlay.h"

#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/debug/DebuggerUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/text/TextField.h"

namespace flixel::system::debug {

namespace {
std::shared_ptr<platform::Bitmap> filled(int32_t w, int32_t h, uint32_t color) {
    return std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(w, h, true, color));
}
}  // namespace

TooltipOverlay::TooltipOverlay(std::shared_ptr<platform::Sprite> target, const std::string& text,
                               double width, double height) {
    owner = std::move(target);
    maxSize = platform::Point(width, height);
    // One pixel wide and two high: stretched in x only, it becomes a two-pixel line under the box.
    _shadow = filled(1, 2, 0xFF000000);
    _background = filled(1, 1, BG_COLOR);
    textField = DebuggerUtil::createTextField(2, 1);
    textField->alpha = TEXT_ALPHA;
    textField->set_text(text);
    textField->set_wordWrap(true);
    addChild(_shadow);
    addChild(_background);
    addChild(textField);
    updateSize();
    setVisible(false);
    if (owner) {
        // The handler holds a raw this, so it checks a weak reference to _alive, which expires
        // with the box, before touching any member.
        std::weak_ptr<bool> alive = _alive;
        auto handler = [this, alive](platform::Event& e) {
            if (alive.expired()) return;
            if (auto* mouse = dynamic_cast<platform::MouseEvent*>(&e)) handleMouseEvents(*mouse);
        };
        _overId = owner->addEventListener(platform::MouseEvent::MOUSE_OVER, handler);
        _outId = owner->addEventListener(platform::MouseEvent::MOUSE_OUT, handler);
    }
}

TooltipOverlay::~TooltipOverlay() {
    stopListening();
}

void TooltipOverlay::setText(const std::string& text) {
    if (!textField) return;
    textField->set_text(text);
    updateSize();
    ensureOnScreen();
}

void TooltipOverlay::setVisible(bool value) {
    visible = value;
    if (visible) {
        putOnTop();
        ensureOnScreen();
    }
}

void TooltipOverlay::reposition(double newX, double newY) {
    x = newX;
    y = newY;
    ensureOnScreen();
}

void TooltipOverlay::resize(double width, double height) {
    maxSize =
        platform::Point(static_cast<int32_t>(std::fabs(width)), static_cast<int32_t>(std::fabs(height)));
    updateSize();
}

void TooltipOverlay::updateSize() {
    if (!textField || !maxSize) return;
    // A limit of 0 means "measure the text". The 8 pixels are added either way: a fixed width of
    // 100 gives a box 108 wide.
    const double w = maxSize->x > 0 ? maxSize->x : textField->get_textWidth();
    const double h = maxSize->y > 0 ? maxSize->y : textField->get_textHeight();
    _width = static_cast<int32_t>(w) + 8;
    _height = static_cast<int32_t>(h) + 8;
    // The bitmap is one pixel square, so its scale equals its size in pixels.
    _background->scaleX = _width;
    _background->scaleY = _height;
    _shadow->scaleX = _width;
    _shadow->y = _height;
    textField->set_width(_width);
}

void TooltipOverlay::ensureOnScreen() {
    platform::Stage* stage = FlxG::get_stage();
    if (!stage) return;
    const double W = stage->get_stageWidth();
    const double H = stage->get_stageHeight();
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    const double w = get_width();
    const double h = get_height();
    // Moves the box back by its overhang: on a stage 800 wide, x = 750 and w = 100 give dx = -50
    // and x = 700.
    const double dx = x + w >= W ? W - (x + w) : 0;
    const double dy = y + h >= H ? H - (y + h) : 0;
    x += dx;
    y += dy;
}

void TooltipOverlay::putOnTop() {
    if (platform::DisplayObjectContainer* parent = get_parent())
        parent->setChildIndex(this, parent->get_numChildren() - 1);
}

void TooltipOverlay::handleMouseEvents(const platform::MouseEvent& event) {
    if (event.type == platform::MouseEvent::MOUSE_OVER && !visible) {
        // The position is set before setVisible, which corrects it against the stage edges. An
        // over event on a visible box is ignored, so the box does not follow the pointer.
        x = event.stageX + MARGIN_X;
        y = event.stageY + MARGIN_Y;
        setVisible(true);
    } else if (event.type == platform::MouseEvent::MOUSE_OUT) {
        setVisible(false);
    }
}

void TooltipOverlay::stopListening() {
    if (!owner) return;
    if (_overId) owner->removeEventListener(platform::MouseEvent::MOUSE_OVER, _overId);
    if (_outId) owner->removeEventListener(platform::MouseEvent::MOUSE_OUT, _outId);
    _overId = _outId = 0;
}

void TooltipOverlay::destroy() {
    for (auto* part : {&_shadow, &_background}) {
        if (*part && (*part)->get_parent() == this) removeChild(*part);
        part->reset();
    }
    if (textField && textField->get_parent() == this) removeChild(textField);
    textField.reset();
    maxSize.reset();
    // Must run before owner is released, since stopListening needs it to reach the two listeners.
    stopListening();
    owner.reset();
}

}  // namespace flixel::system::debug
