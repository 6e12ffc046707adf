/*
 * Implements a draggable, resizable panel. The constructor builds the parts, restores saved
 * visibility, then sizes and places the window; init waits for a stage before attaching pointer
 * listeners. Mouse moves record whether the pointer is over the header or the grip, a press turns
 * that into dragging or resizing, later moves apply it through bound or resize, and a release ends
 * it. _drag holds the offset shared by both gestures, with a different meaning in each.
 */
#include "engine/debug/Window.h"

#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/debug/DebuggerImages.h"
#include "engine/debug/DebuggerUtil.h"
#include "engine/math/FlxMath.h"
#include "engine/system/ui/FlxSystemButton.h"
#include "engine/util/FlxSave.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/text/TextField.h"

namespace flixel::system::debug {

int32_t Window::WINDOW_AMOUNT = 0;

namespace {

const char* const SETTINGS_KEY = "windowSettings";

std::shared_ptr<platform::Bitmap> filled(int32_t w, int32_t h, uint32_t color) {
    return std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(w, h, true, color));
}

// Raised to the lower limit first, then lowered to the upper one: when the limits cross, the
// upper limit wins.
double clampUpperWins(double value, double lower, double upper) {
    if (value < lower) value = lower;
    if (value > upper) value = upper;
    return value;
}

// Drops the sign and the fraction: -120.7 becomes 120.
int32_t wholeAbs(double v) {
    return static_cast<int32_t>(std::fabs(v));
}

// The save slot's record, or null while the slot is unbound.
const platform::Dynamic* saveRecord() {
    if (!FlxG::save || !FlxG::save->data.isRecord()) return nullptr;
    return &FlxG::save->data;
}

}  // namespace

Window::Window(const std::string& title, std::shared_ptr<platform::BitmapData> icon, double width,
               double height, bool resizable, std::optional<platform::Rectangle> bounds, bool closable,
               bool alwaysOnTop) {
    minSize = platform::Point(50, 30);
    _width = wholeAbs(width);
    _height = wholeAbs(height);
    // Also sets maxSize, which updateSize reads further down.
    updateBounds(bounds);
    _drag = platform::Point(0, 0);
    _alwaysOnTop = alwaysOnTop;
    _resizable = resizable;
    _closable = closable;

    _shadow = filled(1, 2, 0xFF000000);
    _background = filled(1, 1, BG_COLOR);
    _header = filled(1, HEADER_HEIGHT, HEADER_COLOR);
    _background->y = HEADER_HEIGHT;

    _title = DebuggerUtil::createTextField(2, -1);
    _title->alpha = HEADER_ALPHA;
    _title->set_text(title);

    addChild(_shadow);
    addChild(_background);
    addChild(_header);
    addChild(_title);

    if (icon) {
        _icon = std::make_shared<platform::Bitmap>(std::move(icon));
        _icon->x = 5;
        _icon->y = 2;
        _icon->alpha = HEADER_ALPHA;
        // Moves the title clear of the icon: one 11 pixels wide puts it at 5 + 11 + 2 = 18.
        _title->x = _icon->x + _icon->get_width() + 2;
        addChild(_icon);
    }
    if (resizable) {
        _handle = std::make_shared<platform::Bitmap>(std::make_shared<GraphicWindowHandle>());
        addChild(_handle);
    }
    if (closable) {
        _closeButton = std::make_shared<ui::FlxSystemButton>(std::make_shared<GraphicCloseButton>(),
                                                             [this] { close(); });
        _closeButton->alpha = HEADER_ALPHA;
        addChild(_closeButton);
    } else {
        // The id is taken before loading, because loadSaveData looks up the entry at _id, and the
        // counter moves on afterwards. Closable windows neither take an id nor use the save slot.
        _id = WINDOW_AMOUNT;
        loadSaveData();
        WINDOW_AMOUNT++;
    }

    // A window given no size at all skips the layout. With only one side given, the other is
    // raised to its minimum: 200 x 0 becomes 200 x 30, bounds permitting.
    if (_width != 0 || _height != 0) updateSize();
    // Comes after sizing, since the furthest allowed position depends on the final width and
    // height.
    bound();

    _enterFrameId =
        addEventListener(platform::Event::ENTER_FRAME, guarded([this](platform::Event&) { init(); }));
}

Window::~Window() {
    removeListeners();
}

void Window::init() {
    platform::Stage* stage = get_stage();
    if (!stage) return;
    // Ends the per-frame check, so the pointer listeners are attached only once.
    removeEventListener(platform::Event::ENTER_FRAME, _enterFrameId);
    _enterFrameId = 0;
    // Move and release are heard on the stage, so a gesture continues and ends properly when the
    // pointer is outside the window. The press is heard on the window itself.
    _moveId = stage->addEventListener(platform::MouseEvent::MOUSE_MOVE,
                                      guarded([this](platform::Event&) { onMouseMove(); }));
    _upId = stage->addEventListener(platform::MouseEvent::MOUSE_UP,
                                    guarded([this](platform::Event&) { onMouseUp(); }));
    _downId = addEventListener(platform::MouseEvent::MOUSE_DOWN,
                               guarded([this](platform::Event&) { onMouseDown(); }));
}

void Window::removeListeners() {
    if (platform::Stage* stage = FlxG::get_stage()) {
        if (_moveId) stage->removeEventListener(platform::MouseEvent::MOUSE_MOVE, _moveId);
        if (_upId) stage->removeEventListener(platform::MouseEvent::MOUSE_UP, _upId);
    }
    if (_downId) removeEventListener(platform::MouseEvent::MOUSE_DOWN, _downId);
    // Cleared ids make a second call, such as the destructor's after destroy, skip the removals.
    _moveId = _upId = _downId = 0;
}

void Window::destroy() {
    minSize.reset();
    maxSize.reset();
    _bounds.reset();
    // The loop goes over pointers to the members, so reset empties the members themselves and not
    // copies.
    for (auto* part : {&_shadow, &_background, &_header, &_handle}) {
        if (*part && (*part)->get_parent() == this) removeChild(*part);
        part->reset();
    }
    if (_title && _title->get_parent() == this) removeChild(_title);
    _title.reset();
    _drag.reset();
    if (_closeButton) _closeButton->destroy();
    _closeButton.reset();
    removeListeners();
}

void Window::toggleVisible() {
    setVisible(!visible);
}

void Window::setVisible(bool value) {
    visible = value;
    if (!_closable) {
        if (const platform::Dynamic* data = saveRecord()) {
            platform::Dynamic settings = data->get(SETTINGS_KEY);
            // A missing or differently typed entry is replaced by an empty list before it is
            // indexed.
            if (!settings.isArray()) {
                settings = platform::Dynamic::array();
                data->set(SETTINGS_KEY, settings);
            }
            auto& list = settings.asArray();
            if (_id >= 0) {
                // Grows the list just enough: id 12 with 10 entries makes it 13 long.
                if (static_cast<size_t>(_id) >= list.size()) list.resize(static_cast<size_t>(_id) + 1);
                list[static_cast<size_t>(_id)] = value;
            }
            FlxG::save->flush();
        }
    }
    // The button's state is the reverse of the window's: toggled while the window is hidden.
    if (toggleButton) toggleButton->set_toggled(!value);
    if (value && _alwaysOnTop) putOnTop();
}

void Window::putOnTop() {
    if (platform::DisplayObjectContainer* parent = get_parent()) {
        parent->setChildIndex(this, parent->get_numChildren() - 1);
    }
}

void Window::reposition(double newX, double newY) {
    x = newX;
    y = newY;
    bound();
}

void Window::resize(double width, double height) {
    _width = wholeAbs(width);
    _height = wholeAbs(height);
    updateSize();
}

// Fits the size between minSize and maxSize, then lays the parts out again. If bounds are narrower
// than the minimum, they win: a width of 20 with limits 50 and 40 is raised to 50, then lowered to
// 40.
void Window::updateSize() {
    const platform::Point lower = minSize.value_or(platform::Point(0, 0));
    const platform::Point upper =
        maxSize.value_or(platform::Point(math::FlxMath::MAX_VALUE_FLOAT, math::FlxMath::MAX_VALUE_FLOAT));
    _width = static_cast<int32_t>(clampUpperWins(_width, lower.x, upper.x));
    _height = static_cast<int32_t>(clampUpperWins(_height, lower.y, upper.y));
    if (!_header) return;  // torn down

    _header->scaleX = _width;
    _background->scaleX = _width;
    // The body starts below the header: at a height of 100 it gets 100 - 15 = 85.
    _background->scaleY = _height - _header->get_height();
    _shadow->scaleX = _width;
    _shadow->y = _height;
    _title->set_width(_width - 4);
    if (_resizable && _handle) {
        // Keeps the grip flush with the lower-right corner: 10 pixels wide in a window of 200, it
        // sits at x = 190.
        _handle->x = _width - _handle->get_width();
        _handle->y = _height - _handle->get_height();
    }
    if (_closeButton) {
        _closeButton->x = _width - _closeButton->get_width() - 3;
        _closeButton->y = 3;
    }
}

// Changes the limits only; size and position stay as they are until updateSize and bound run.
void Window::updateBounds(std::optional<platform::Rectangle> bounds) {
    _bounds = bounds;
    if (bounds)
        maxSize = platform::Point(bounds->width, bounds->height);
    else
        maxSize = platform::Point(math::FlxMath::MAX_VALUE_FLOAT, math::FlxMath::MAX_VALUE_FLOAT);
}

void Window::bound() {
    if (!_bounds) return;
    // The window's own width is taken off the right edge: bounds from 0 to 800 and a width of 200
    // allow x from 0 to 600.
    x = clampUpperWins(x, _bounds->left(), _bounds->right() - _width);
    y = clampUpperWins(y, _bounds->top(), _bounds->bottom() - _height);
}

void Window::loadSaveData() {
    const platform::Dynamic* data = saveRecord();
    if (!data) return;
    if (data->get(SETTINGS_KEY).isNull()) initSaveData();
    // Assigned directly, since setVisible would write the value back to the slot and restack the
    // window.
    visible = data->get(SETTINGS_KEY).at(static_cast<size_t>(std::max(_id, 0))).boolOr(false);
}

void Window::initSaveData() {
    const platform::Dynamic* data = saveRecord();
    if (!data) return;
    // Windows with ids 0 to 9 therefore start out visible when nothing has been saved.
    data->set(SETTINGS_KEY, platform::Dynamic::array(platform::DynamicArray(10, platform::Dynamic(true))));
    FlxG::save->flush();
}

void Window::onMouseMove() {
    // A window taken out of its parent without destroy ignores the stage's pointer: there is no
    // parent to read or to move within.
    platform::DisplayObjectContainer* parent = get_parent();
    if (!parent || !parent->visible || !_drag) {
        _overHeader = _overHandle = false;
        return;
    }
    // Negative coordinates count as 0 because resize drops the sign: pulling the grip to -200 with
    // an offset of 5 would give -195, and so a width of 195.
    const double px = std::max(0.0, get_mouseX());
    const double py = std::max(0.0, get_mouseY());
    // An active gesture is handled before the hover test, so a fast pointer that leaves the header
    // does not drop the window.
    if (_dragging) {
        _overHeader = true;
        // _drag is the grabbed point inside the window: with the pointer at 300 in the parent and
        // a grab at 40, x becomes 260.
        x = parent->get_mouseX() - _drag->x;
        y = parent->get_mouseY() - _drag->y;
        bound();
        return;
    }
    if (_resizing) {
        _overHandle = true;
        resize(px + _drag->x, py + _drag->y);
        return;
    }
    if (px >= 0 && px <= _width && py >= 0 && py <= _height) {
        _overHeader = _header && px <= _header->get_width() && py <= _header->get_height();
        if (_resizable && _handle)
            _overHandle = px >= _width - _handle->get_width() && py >= _height - _handle->get_height();
    } else {
        _overHeader = _overHandle = false;
    }
}

void Window::onMouseDown() {
    if (!get_parent() || !_drag) return;
    // Relies on the hover flags from the last mouse move. The header is tested first, so it wins
    // where it overlaps the grip.
    if (_overHeader) {
        if (_alwaysOnTop) putOnTop();
        _dragging = true;
        _drag = platform::Point(get_mouseX(), get_mouseY());
    } else if (_overHandle) {
        if (_alwaysOnTop) putOnTop();
        _resizing = true;
        // Here _drag is the distance from the pointer to the lower-right corner, so the size
        // doesn't jump: a press at 195 in a width of 200 stores 5, and moving to 245 gives 250.
        _drag = platform::Point(_width - get_mouseX(), _height - get_mouseY());
    }
}

void Window::onMouseUp() {
    _dragging = false;
    _resizing = false;
}

}  // namespace flixel::system::debug
