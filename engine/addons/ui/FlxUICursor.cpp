/*
 * Moves a finger picture between widgets by keyboard, gamepad or mouse, and plays the click keys
 * as mouse events on the stage. Widgets sit in sorted lists: listIndex names the current list,
 * _widgets points at it, location is the marked widget or -1 for none, and _updateCursor places
 * the finger from these. Each update looks after the controller, follows a mouse that moved, and
 * lets _checkKeys turn chords into _doInput steps and press, move and release events. While a
 * click key is held the game's mouse can be pinned to the widget; a short countdown after the
 * release hands it back through releaseMouse.
 */
#include "engine/addons/ui/FlxUICursor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/addons/ui/FlxMultiGamepad.h"
#include "engine/addons/ui/FlxMultiGamepadAnalogStick.h"
#include "engine/addons/ui/FlxMultiKey.h"
#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUICheckBox.h"
#include "engine/addons/ui/FlxUIGroup.h"
#include "engine/addons/ui/FlxUIMouse.h"
#include "engine/addons/ui/interfaces/ICursorPointable.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/input/FlxInput.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"

namespace flixel::addons::ui {

using interfaces::IFlxUIWidget;
using interfaces::IFlxUIWidgetPtr;
using Key = input::keyboard::FlxKey;
using PadID = input::gamepad::FlxGamepadInputID;
using StickInput = FlxMultiGamepadAnalogStick::StickInput;

namespace {

// A step's sum, held within the Int range: a step by name may be as large as an Int.
int32_t held(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Gives null for a null widget and for one that is not a sprite. The helpers below then answer
// position 0 and invisible, so such a widget sorts behind the visible ones.
FlxSprite* spriteOf(const IFlxUIWidgetPtr& widget) {
    return dynamic_cast<FlxSprite*>(widget.get());
}

double widgetX(const IFlxUIWidgetPtr& w) {
    const FlxSprite* s = spriteOf(w);
    return s ? s->x : 0;
}
double widgetY(const IFlxUIWidgetPtr& w) {
    const FlxSprite* s = spriteOf(w);
    return s ? s->y : 0;
}
bool widgetVisible(const IFlxUIWidgetPtr& w) {
    const FlxSprite* s = spriteOf(w);
    return s && s->visible;
}

bool isPointable(const IFlxUIWidgetPtr& w) {
    return dynamic_cast<const interfaces::ICursorPointable*>(w.get()) != nullptr;
}

int32_t length(const std::shared_ptr<CursorWidgets>& list) {
    return list ? static_cast<int32_t>(list->size()) : 0;
}

// An index out of range gives null, so a location of -1 needs no test of its own in the callers.
IFlxUIWidgetPtr widgetAt(const std::shared_ptr<CursorWidgets>& list, int32_t index) {
    if (!list || index < 0 || index >= length(list)) return nullptr;
    return (*list)[static_cast<size_t>(index)];
}

graphics::FlxGraphicAsset fingerImage(const graphics::FlxGraphicAsset& image) {
    // Only a missing image gets a default, chosen by game height: 400 takes the big finger, 399
    // the small one.
    if (!std::holds_alternative<std::monostate>(image)) return image;
    return FlxG::height >= 400 ? FlxUICursor::IMG_FINGER_BIG : FlxUICursor::IMG_FINGER_SMALL;
}

// A widget's coordinate in whole pixels, truncated and held within the Int range (NaN gives 0).
int64_t wholePixels(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int64_t>(std::clamp<double>(v, INT32_MIN, INT32_MAX));
}

// The whole-pixel position of item i of the widgets (when given) or the list entries, in 64 bits
// so that the distances between any two stay exact.
bool itemPosition(int32_t i, const CursorWidgets* widgets, const std::vector<CursorListEntryPtr>* entries,
                  int64_t& x, int64_t& y) {
    // The widgets take precedence when both sources are given; itemCount decides in the same
    // order, so index and count belong to the same source.
    if (widgets) {
        if (i < 0 || i >= static_cast<int32_t>(widgets->size())) return false;
        const auto& w = (*widgets)[static_cast<size_t>(i)];
        x = wholePixels(widgetX(w));
        y = wholePixels(widgetY(w));
        return true;
    }
    if (entries) {
        if (i < 0 || i >= static_cast<int32_t>(entries->size())) return false;
        const auto& e = (*entries)[static_cast<size_t>(i)];
        x = e->x;
        y = e->y;
        return true;
    }
    return false;
}

int32_t itemCount(const CursorWidgets* widgets, const std::vector<CursorListEntryPtr>* entries) {
    if (widgets) return static_cast<int32_t>(widgets->size());
    if (entries) return static_cast<int32_t>(entries->size());
    return 0;
}

// The row search of both directions: candidates on the side `sign` of the start row, the nearest
// (or, for a wrap, the farthest) row winning, then the smallest distance in x, then the lowest index.
int32_t searchRows(int32_t sign, bool farthest, int32_t start, const CursorWidgets* widgets,
                   const std::vector<CursorListEntryPtr>* entries, int32_t none) {
    int64_t cx = 0, cy = 0;
    if (!itemPosition(start, widgets, entries, cx, cy)) return none;
    int32_t best = none;
    int64_t bestDy = 0, bestDx = 0;
    const int32_t count = itemCount(widgets, entries);
    for (int32_t i = 0; i < count; ++i) {
        if (i == start) continue;
        int64_t x = 0, y = 0;
        itemPosition(i, widgets, entries, x, y);
        const int64_t d = y - cy;
        // Skips the start row itself and the rows on the wrong side. With the start at y 50 and
        // sign 1, an item at y 30 has d = -20 and is passed over.
        if (d == 0 || (sign < 0) != (d < 0)) continue;
        const int64_t dy = std::abs(d), dx = std::abs(cx - x);
        // From (100, 50) going down, items at (0, 80), (90, 80) and (100, 120) yield the second:
        // row 80 is nearer than 120, and its distance in x is 10 instead of 100. Both comparisons
        // are strict, so a full tie keeps the earlier index.
        const bool better =
            best == none || (farthest ? dy > bestDy : dy < bestDy) || (dy == bestDy && dx < bestDx);
        if (better) {
            best = i;
            bestDy = dy;
            bestDx = dx;
        }
    }
    return best;
}

template <class T, class Compare>
void sortBy(std::vector<T>& items, Compare compare) {
    // The sort is stable, so items that compare equal keep the order they were in. The compare
    // function returns a negative number, 0 or a positive one, as the _sort functions do.
    std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) { return compare(a, b) < 0; });
}

void destroyChords(FlxUICursor::Chords& chords) {
    while (!chords.empty()) {
        if (chords.back()) chords.back()->destroy();
        chords.pop_back();
    }
}

}  // namespace

FlxUICursor::FlxUICursor(Callback callback_, int32_t inputMethod_, int32_t defaultKeys,
                         const graphics::FlxGraphicAsset& image)
    : FlxUISprite(0, 0, fingerImage(image)), inputMethod(inputMethod_) {
    // One empty list exists from the start, so addWidget has somewhere to put widgets. The first
    // call of addWidgetList fills this entry while it is still empty.
    auto first = std::make_shared<CursorListEntry>();
    first->widgets = std::make_shared<CursorWidgets>();
    _lists.push_back(first);
    _widgets = first->widgets;
    anchor = std::make_shared<Anchor>(-2, 0, Anchor::LEFT, Anchor::CENTER, Anchor::RIGHT, Anchor::CENTER);
    setDefaultKeys(defaultKeys);
    this->callback = std::move(callback_);
    // Fixed to the screen until _updateCursor takes over the scroll factor of the marked widget.
    if (scrollFactor) scrollFactor->set(0, 0);

    if (FlxG::mouse) {
        // Pinning the pointer needs the switch that FlxUIMouse has, so a plain mouse is replaced
        // for the whole game, keeping its cursor container. A mouse that already is one is shared.
        _newMouse = std::dynamic_pointer_cast<FlxUIMouse>(FlxG::mouse);
        if (!_newMouse) {
            _newMouse = std::make_shared<FlxUIMouse>(FlxG::mouse->cursorContainer);
            FlxG::set_mouse(_newMouse);
        }
    }
}

void FlxUICursor::destroy() {
    FlxUISprite::destroy();
    if (_newMouse && FlxG::mouse == _newMouse) _newMouse = nullptr;
    _clearKeys();
    if (anchor) anchor->destroy();
    anchor = nullptr;
    // These arrays are the cursor's own, filled by addWidget, so the arrays callers passed in keep
    // their widgets.
    for (const auto& entry : _lists)
        if (entry && entry->widgets) entry->widgets->clear();
    _lists.clear();
    _widgets = nullptr;
    callback = nullptr;
}

bool FlxUICursor::set_visible(bool value) {
    return FlxUISprite::set_visible(value);
}

// ---- widget lists ----

void FlxUICursor::addWidget(const IFlxUIWidgetPtr& widget) {
    if (!_widgets || !widget) return;
    // Tested before the group case because a widget can be both: a check box is a group, yet it is
    // added as one stop and its parts stay out. Other groups are opened up member by member, and
    // anything else is ignored.
    if (isPointable(widget)) {
        _widgets->push_back(widget);
    } else if (auto* group = dynamic_cast<FlxUIGroup*>(widget.get())) {
        // Copied first: a member's addWidget sorts nothing of the group, but keep the walk safe.
        const auto members = group->get_members();
        for (const auto& member : members)
            if (auto w = interfaces::asWidget(member)) addWidget(w);
    }
    // Sorting can shift the indices, so the same location may name another widget after an
    // addition.
    sortBy(*_widgets, _sortXYVisible);
}

void FlxUICursor::addWidgetList(const CursorWidgets& widgets) {
    // A list is recognised by the address of its array, not by its content: the same array is
    // taken once, while an equal copy counts as a new list.
    for (const auto& entry : _lists)
        if (entry->source == &widgets || entry->widgets.get() == &widgets) return;

    // The enclosing box of the widgets serves as the position of the whole list, for sorting lists
    // and for moving between them. Widgets at x 10 (50 wide) and x 80 (20 wide) give x 10 and
    // width 90.
    double minX = std::numeric_limits<double>::infinity(), minY = minX;
    double maxX = -std::numeric_limits<double>::infinity(), maxY = maxX;
    for (const auto& w : widgets) {
        const FlxSprite* s = spriteOf(w);
        if (!s) continue;
        minX = std::min(minX, s->x);
        minY = std::min(minY, s->y);
        maxX = std::max(maxX, s->x + s->get_width());
        maxY = std::max(maxY, s->y + s->get_height());
    }
    // An empty array keeps a box of zero size at the origin rather than infinities.
    auto whole = [](double v) { return std::isfinite(v) ? static_cast<int32_t>(v) : 0; };
    CursorListEntryPtr entry;
    // Fills the empty entry from the constructor instead of adding a second one, because _doInput
    // treats a single list differently from several.
    if (_lists.size() == 1 && _lists[0]->widgets && _lists[0]->widgets->empty()) {
        entry = _lists[0];
    } else {
        entry = std::make_shared<CursorListEntry>();
        _lists.push_back(entry);
    }
    entry->widgets = std::make_shared<CursorWidgets>();
    entry->source = &widgets;
    entry->x = whole(minX);
    entry->y = whole(minY);
    entry->width = std::isfinite(maxX - minX) ? static_cast<int32_t>(maxX - minX) : 0;
    entry->height = std::isfinite(maxY - minY) ? static_cast<int32_t>(maxY - minY) : 0;

    // addWidget writes to _widgets, so that pointer is lent to the new list while it is filled and
    // then put back.
    auto saved = _widgets;
    _widgets = entry->widgets;
    for (const auto& w : widgets) addWidget(w);
    _widgets = saved;

    sortBy(_lists, _sortXYWidgetList);
    for (const auto& e : _lists) sortBy(*e->widgets, _sortXYVisible);
    // The current list is the one at listIndex, as the next placement reads it; a stale array
    // here would make set_location clamp against the emptied first list.
    if (auto current = _widgetsOf(listIndex)) _widgets = current;
}

void FlxUICursor::addWidgetsFromUI(FlxUI& ui) {
    if (ui.cursorLists) {
        for (const auto& list : *ui.cursorLists) addWidgetList(list);
        _widgets = _lists[0]->widgets;
        set_location(0);
        set_listIndex(0);
        return;
    }
    // A copy of the members is walked. Sprites that are neither pointable nor a group are left out
    // before addWidget would sort for nothing.
    const auto members = ui.get_members();
    for (const auto& member : members) {
        auto w = interfaces::asWidget(member);
        if (w && (isPointable(w) || dynamic_cast<FlxUIGroup*>(w.get()))) addWidget(w);
    }
}

// Works on the current list unless another is given, and finds the widget by identity. The
// location stays as it is, so the same index may now name the following widget or none; place the
// cursor again where that matters.
bool FlxUICursor::removeWidget(const IFlxUIWidgetPtr& widget, CursorWidgets* list) {
    if (!list) list = _widgets.get();
    if (!list) return false;
    auto it = std::find(list->begin(), list->end(), widget);
    if (it == list->end()) return false;
    list->erase(it);
    sortBy(*list, _sortXYVisible);
    return true;
}

void FlxUICursor::clearWidgets() {
    if (_widgets) _widgets->clear();
}

// A null list means the current one. Like removeWidget, this leaves the location alone, so the
// finger is not moved to follow its widget.
void FlxUICursor::sortWidgets(SortMethod method, CursorWidgets* list) {
    if (!list) list = _widgets.get();
    if (!list) return;
    if (method == SortMethod::XY)
        sortBy(*list, _sortXYVisible);
    else
        sortBy(*list, _sortIDVisible);
}

IFlxUIWidgetPtr FlxUICursor::getCurrentWidget() const {
    return widgetAt(_widgets, location);
}

// Visible widgets come before hidden ones, then rows by y, then x within a row. A hidden one at
// (0, 0) and visible ones at (50, 10) and (5, 10) end up as (5, 10), (50, 10), hidden. Rows need
// exactly equal y values: 10 and 11 are two rows.
int32_t FlxUICursor::_sortXYVisible(const IFlxUIWidgetPtr& a, const IFlxUIWidgetPtr& b) {
    const bool va = widgetVisible(a), vb = widgetVisible(b);
    if (va && !vb) return -1;
    if (vb && !va) return 1;
    const double ay = widgetY(a), by = widgetY(b), ax = widgetX(a), bx = widgetX(b);
    if (ay < by) return -1;
    if (by < ay) return 1;
    if (ax < bx) return -1;
    if (bx < ax) return 1;
    return 0;
}

// The same split into visible and hidden, but ordered by sprite ID within each part; a widget that
// is no sprite counts as ID 0.
int32_t FlxUICursor::_sortIDVisible(const IFlxUIWidgetPtr& a, const IFlxUIWidgetPtr& b) {
    const bool va = widgetVisible(a), vb = widgetVisible(b);
    if (va && !vb) return -1;
    if (vb && !va) return 1;
    const FlxSprite* sa = spriteOf(a);
    const FlxSprite* sb = spriteOf(b);
    const int32_t ia = sa ? sa->ID : 0, ib = sb ? sb->ID : 0;
    if (ia < ib) return -1;
    if (ib < ia) return 1;
    return 0;
}

// Orders whole lists by the top left corner of their box, top to bottom and then left to right.
// Visibility plays no part here.
int32_t FlxUICursor::_sortXYWidgetList(const CursorListEntryPtr& a, const CursorListEntryPtr& b) {
    if (a->y < b->y) return -1;
    if (b->y < a->y) return 1;
    if (a->x < b->x) return -1;
    if (b->x < a->x) return 1;
    return 0;
}

// ---- movement ----

std::shared_ptr<CursorWidgets> FlxUICursor::_widgetsOf(int32_t list) const {
    if (list < 0 || list >= static_cast<int32_t>(_lists.size())) return nullptr;
    return _lists[static_cast<size_t>(list)]->widgets;
}

int32_t FlxUICursor::set_location(int32_t index) {
    const int32_t n = length(_widgets);
    // Limited only at the upper end: index 12 of 10 widgets becomes 9, and an empty list gives -1.
    // A negative index passes through and hides the finger.
    location = index < n ? index : n - 1;
    _updateCursor();
    return location;
}

int32_t FlxUICursor::set_listIndex(int32_t index) {
    const int32_t count = static_cast<int32_t>(_lists.size());
    const int32_t before = length(_widgets);
    // Index 7 of 3 lists becomes 2. The inner max keeps the upper bound at 0 when there are no
    // lists, since clamp requires its bounds in order.
    listIndex = std::clamp(index, 0, std::max(count - 1, 0));
    location = before == 0 ? -1 : 0;
    _updateCursor();
    _updateCursor();
    return listIndex;
}

// Brings the finger in line with listIndex and location, so code that writes either of them
// directly calls this afterwards. The current list is looked up again each time, which means
// _widgets follows listIndex and not the other way round.
void FlxUICursor::_updateCursor() {
    if (listIndex >= 0 && listIndex < static_cast<int32_t>(_lists.size()))
        _widgets = _lists[static_cast<size_t>(listIndex)]->widgets;
    if (location < 0 || _lists.empty() || !_widgets) {
        set_visible(false);
        return;
    }
    set_active(true);
    set_visible(true);
    auto w = widgetAt(_widgets, location);
    FlxSprite* sprite = spriteOf(w);
    // A location without a sprite leaves the finger where it last stood.
    if (!sprite) return;
    // With the widget's own scroll factor the finger stays beside it when the camera scrolls.
    if (sprite->scrollFactor && scrollFactor)
        scrollFactor->set(sprite->scrollFactor->get_x(), sprite->scrollFactor->get_y());

    FlxObject* target = sprite;
    // The finger points at the box itself, since the group also spans the label.
    if (auto* check = dynamic_cast<FlxUICheckBox*>(sprite); check && check->box) target = check->box.get();
    if (!anchor) return;
    anchor->anchorThing(*this, *target);

    // Moved to the other side when the finger runs off the game area.
    bool flipH = false;
    if (x < 0) {
        _flipAnchor(Anchor::LEFT, *target);
        flipH = true;
    } else if (x + get_width() > FlxG::width) {
        _flipAnchor(Anchor::RIGHT, *target);
        flipH = true;
    }
    bool flipV = false;
    if (y < 0) {
        _flipAnchor(Anchor::TOP, *target);
        flipV = true;
    } else if (y + get_height() > FlxG::height) {
        _flipAnchor(Anchor::BOTTOM, *target);
        flipV = true;
    }
    // The picture is mirrored along with the change of side, and set back to normal when the
    // finger fits.
    set_flipX(flipH);
    set_flipY(flipV);
}

// Acts only if the anchor really sits on the side that ran off: leaving the screen on the left
// with an anchor on the right changes nothing. Each side has its own field for the flipped anchor,
// and the one made last time is handed in again.
void FlxUICursor::_flipAnchor(const std::string& side, FlxObject& target) {
    if (!anchor) return;
    AnchorPtr* field = nullptr;
    if (side == Anchor::LEFT && anchor->x->side == Anchor::LEFT) field = &_leftAnchor;
    if (side == Anchor::RIGHT && anchor->x->side == Anchor::RIGHT) field = &_rightAnchor;
    if (side == Anchor::TOP && anchor->y->side == Anchor::TOP) field = &_topAnchor;
    if (side == Anchor::BOTTOM && anchor->y->side == Anchor::BOTTOM) field = &_bottomAnchor;
    if (!field) return;
    *field = anchor->getFlipped(true, false, *field);
    (*field)->anchorThing(*this, target);
}

// Returns -1 when no row lies in that direction, which _doInput takes as the signal to wrap or to
// stop.
int32_t FlxUICursor::_findNextY(int32_t dy, int32_t start, const CursorWidgets* widgets,
                                const std::vector<CursorListEntryPtr>* entries) const {
    return searchRows(dy, false, start, widgets, entries, -1);
}

// Wraps by looking the opposite way for the farthest row. With rows at y 10, 50 and 90, a step
// down from 90 searches upwards and lands on 10. A single row has nothing to wrap to and returns
// the start.
int32_t FlxUICursor::_wrapY(int32_t dy, int32_t start, const CursorWidgets* widgets,
                            const std::vector<CursorListEntryPtr>* entries) const {
    // Only the sign of the step counts; -2^31 has no negation as an Int.
    const int32_t found = searchRows(dy < 0 ? 1 : dy > 0 ? -1 : 0, true, start, widgets, entries, -1);
    return found == -1 ? start : found;
}

// Meant for steps that leave the range: of 5 items, index 4 plus 1 gives 0, and index 0 minus 1
// gives 4. One length is added or taken off at most, so a larger step can still end outside. A
// step that stays inside returns the old index, and _doInput calls this only after ruling that
// case out.
int32_t FlxUICursor::_wrapX(int32_t dx, int32_t index, int32_t length) {
    const int64_t t = int64_t(index) + dx;
    if (t < 0) return held(t + length);
    if (t >= length) return held(t - length);
    return index;
}

// Makes one step; a vertical part wins over a horizontal one. If the step lands on a hidden widget
// the same step is repeated. The callback hears "cursor_jump" even if the marked widget did not
// change, and gets null for a vertical step that found no row while wrapping is off.
void FlxUICursor::_doInput(int32_t dx, int32_t dy, int32_t depth) {
    // Swallows exactly one input and then clears itself.
    if (ignoreNextInput) {
        ignoreNextInput = false;
        return;
    }
    const int32_t lists = static_cast<int32_t>(_lists.size());
    bool reported = true;
    if (dy != 0) {
        const int32_t n = _findNextY(dy, location, _widgets.get(), nullptr);
        if (n != -1) {
            location = std::min(n, length(_widgets) - 1);
            _updateCursor();
        } else if (!wrap) {
            reported = false;
        } else if (lists == 1) {
            set_location(_wrapY(dy, location, _widgets.get(), nullptr));
        } else {
            // Past the last row of a list the move goes on to the next list in that direction,
            // judged by the lists' boxes, and from the last list round to the far end.
            int32_t m = _findNextY(dy, listIndex, nullptr, &_lists);
            if (m == -1) m = _wrapY(dy, listIndex, nullptr, &_lists);
            set_listIndex(m);
            // set_listIndex starts at the front of the new list, but coming from below the finger
            // should enter at its last widget.
            if (dy == -1) {
                location = length(_widgets) - 1;
                _updateCursor();
            }
        }
    } else {
        // Summed in 64 bits, because a location plus a very large step would overflow an Int.
        const int64_t t = int64_t(location) + dx;
        if (t >= 0 && t < length(_widgets)) {
            location = static_cast<int32_t>(t);
            _updateCursor();
        } else if (!wrap) {
        } else if (lists == 1) {
            // An empty list has nothing to wrap to and keeps nothing marked.
            set_location(length(_widgets) == 0 ? -1 : _wrapX(dx, location, length(_widgets)));
        } else {
            const int64_t u = int64_t(listIndex) + dx;
            // With 3 lists, a step of -1 from list 0 gives 3 - 1 = 2, and a step of 1 from list 2
            // gives 3 - 3 = 0. Whatever still lies outside is clamped by set_listIndex.
            if (u < 0)
                set_listIndex(held(lists + u));
            else if (u < lists)
                set_listIndex(static_cast<int32_t>(u));
            else
                set_listIndex(held(u - lists));
            if (dx == -1) {
                location = length(_widgets) - 1;
                _updateCursor();
            }
        }
    }
    auto w = reported ? widgetAt(_widgets, location) : nullptr;
    // The depth limits the repeats to the length of the list, so a list with nothing but hidden
    // widgets comes to an end.
    if (w && !widgetVisible(w) && depth < length(_widgets)) {
        _doInput(dx, dy, depth + 1);
        return;
    }
    if (callback) callback("cursor_jump", w.get());
}

// Finds the widget by identity and takes the first list that holds it. Returns false with list and
// location unchanged if none does.
bool FlxUICursor::jumpTo(const IFlxUIWidgetPtr& widget) {
    for (size_t i = 0; i < _lists.size(); ++i) {
        const auto& list = *_lists[i]->widgets;
        auto it = std::find(list.begin(), list.end(), widget);
        if (it == list.end()) continue;
        // The list has to be set before the location, because set_listIndex resets the location.
        set_listIndex(static_cast<int32_t>(i));
        location = std::min(static_cast<int32_t>(it - list.begin()), length(_widgets) - 1);
        _updateCursor();
        return true;
    }
    return false;
}

// Looks through all lists for visible widgets under the point, edges included, and prefers the one
// whose centre is nearest. For (30, 10), a widget 100 by 20 at the origin has squared distance
// 400, and a 20 by 20 one at (20, 0) has 0 and wins. Squares are enough for comparing, so no root
// is taken.
bool FlxUICursor::jumpToXY(double px, double py) {
    int32_t bestList = -1, bestIndex = -1;
    double bestDistance = 0;
    for (size_t i = 0; i < _lists.size(); ++i) {
        const auto& list = *_lists[i]->widgets;
        for (size_t j = 0; j < list.size(); ++j) {
            FlxSprite* s = spriteOf(list[j]);
            if (!s || !s->visible) continue;
            const double w = s->get_width(), h = s->get_height();
            if (px < s->x || py < s->y || px > s->x + w || py > s->y + h) continue;
            const double cx = s->x + w * 0.5 - px, cy = s->y + h * 0.5 - py;
            const double distance = cx * cx + cy * cy;
            if (bestList == -1 || distance < bestDistance) {
                bestList = static_cast<int32_t>(i);
                bestIndex = static_cast<int32_t>(j);
                bestDistance = distance;
            }
        }
    }
    if (bestList == -1) return false;
    // List first, then location: set_location limits the index by the length of the list that is
    // current by then.
    set_listIndex(bestList);
    set_location(bestIndex);
    return true;
}

void FlxUICursor::findVisibleLocation(int32_t start, bool forward, bool wrapAround) {
    location = std::min(start, length(_widgets) - 1);
    _updateCursor();
    // Nothing to search from: an empty list, nothing marked, or a start below it.
    if (location < 0) return;
    // Allows going round the end once. With 4 widgets of which only number 1 is visible, a forward
    // search from 2 visits 2, 3, 0 and 1; without wrapping it stops after 3 with -1. The flag also
    // ends the search when nothing is visible.
    bool wrapped = false;
    while (true) {
        const int32_t last_ = length(_widgets) - 1;
        auto w = widgetAt(_widgets, location);
        if (w && widgetVisible(w)) return;
        if (forward) {
            if (location < last_) {
                ++location;
            } else if (wrapAround && !wrapped) {
                wrapped = true;
                location = 0;
            } else {
                location = -1;
                _updateCursor();
                return;
            }
        } else {
            if (location > 0) {
                --location;
            } else if (!wrapAround) {
                set_location(-1);
                return;
            } else if (!wrapped) {
                wrapped = true;
                location = last_;
            } else {
                location = -1;
                _updateCursor();
                return;
            }
        }
        _updateCursor();
    }
}

// ---- bindings ----

void FlxUICursor::_addToKeys(Chords& keys, Chord chord) {
    // The chord belongs to this method from here on: an equal one already in the list makes it
    // destroy the newcomer. Arrows and WASD both bring Enter for clicking, for example, and it is
    // kept once.
    for (const auto& c : keys)
        if (chord->equals(c.get())) {
            chord->destroy();
            return;
        }
    keys.push_back(std::move(chord));
}

void FlxUICursor::_clearKeys() {
    destroyChords(keysUp);
    destroyChords(keysDown);
    destroyChords(keysLeft);
    destroyChords(keysRight);
    destroyChords(keysClick);
}

void FlxUICursor::_newKeys() {
    keysUp = {};
    keysDown = {};
    keysLeft = {};
    keysRight = {};
    keysClick = {};
}

// Rebuilds all five chord lists from the bits of the code, destroying what they held before. The
// code is remembered so that set_gamepad can build the same bindings for another controller.
void FlxUICursor::setDefaultKeys(int32_t code) {
    _defaultCode = code;
    _clearKeys();
    _newKeys();
    auto key = [](int32_t k) { return std::make_shared<FlxMultiKey>(k); };
    if (code & KEYSET_TAB) {
        // Shift is listed as forbidden here; otherwise Shift with Tab would step right as well as
        // left.
        _addToKeys(keysRight,
                   std::make_shared<FlxMultiKey>(Key::TAB, std::nullopt, std::vector<int32_t>{Key::SHIFT}));
        _addToKeys(keysLeft, std::make_shared<FlxMultiKey>(Key::TAB, std::vector<int32_t>{Key::SHIFT}));
        _addToKeys(keysClick, key(Key::ENTER));
    }
    struct KeySet {
        int32_t bit, up, down, left, right;
    };
    const KeySet sets[] = {
        {KEYSET_ARROWS, Key::UP, Key::DOWN, Key::LEFT, Key::RIGHT},
        {KEYSET_WASD, Key::W, Key::S, Key::A, Key::D},
        {KEYSET_NUMPAD, Key::NUMPADEIGHT, Key::NUMPADTWO, Key::NUMPADFOUR, Key::NUMPADSIX},
    };
    // The bits are independent, so several key sets can be active together, each adding its keys
    // to the same lists.
    for (const KeySet& s : sets) {
        if (!(code & s.bit)) continue;
        _addToKeys(keysRight, key(s.right));
        _addToKeys(keysLeft, key(s.left));
        _addToKeys(keysDown, key(s.down));
        _addToKeys(keysUp, key(s.up));
        _addToKeys(keysClick, key(Key::ENTER));
    }

    // A controller dropped after it went away is not taken back through the fallback.
    if (!_gamepad && !_dropping) _gamepad = getGamepad(true);
    // May be null while no controller is known; set_gamepad runs this method again once there is
    // one.
    const auto& pad = _gamepad;
    auto button = [&pad](int32_t id) { return std::make_shared<FlxMultiGamepad>(pad, id); };
    if (code & PADSET_DPAD) {
        _addToKeys(keysLeft, button(PadID::DPAD_LEFT));
        _addToKeys(keysRight, button(PadID::DPAD_RIGHT));
        _addToKeys(keysDown, button(PadID::DPAD_DOWN));
        _addToKeys(keysUp, button(PadID::DPAD_UP));
        _addToKeys(keysClick, button(PadID::A));
    }
    if (code & PADSET_SHOULDERS) {
        _addToKeys(keysLeft, button(PadID::LEFT_SHOULDER));
        _addToKeys(keysRight, button(PadID::RIGHT_SHOULDER));
        _addToKeys(keysClick, button(PadID::A));
    }
    for (const auto& [bit, stick] : {std::pair{PADSET_LEFT_STICK, PadID::LEFT_ANALOG_STICK},
                                     std::pair{PADSET_RIGHT_STICK, PadID::RIGHT_ANALOG_STICK}}) {
        if (!(code & bit)) continue;
        // The stick is copied into a capture of its own, since a structured binding cannot be
        // captured by its plain name in C++17. The second argument tells the two directions of an
        // axis apart, with negative y being up.
        auto dir = [&pad, stick = stick](XY axis, bool positive) {
            return std::make_shared<FlxMultiGamepadAnalogStick>(pad, StickInput{stick, axis, positive});
        };
        _addToKeys(keysLeft, dir(XY::X, false));
        _addToKeys(keysRight, dir(XY::X, true));
        _addToKeys(keysUp, dir(XY::Y, false));
        _addToKeys(keysDown, dir(XY::Y, true));
        _addToKeys(keysClick, button(PadID::A));
    }
}

// The auto-connect preference is asked first. With allowAny the first controller found among the
// active ones serves as a fallback, even if the preference is Never; update passes false and so
// keeps to the preference.
FlxUICursor::GamepadPtr FlxUICursor::getGamepad(bool allowAny) const {
    const auto& manager = FlxG::gamepads;
    if (!manager) return nullptr;
    GamepadPtr found;
    switch (gamepadAutoConnect.kind) {
        case GamepadAutoConnectPreference::Kind::FirstActive:
            found = manager->getFirstActiveGamepad();
            break;
        case GamepadAutoConnectPreference::Kind::LastActive:
            found = manager->lastActive;
            break;
        case GamepadAutoConnectPreference::Kind::GamepadID: {
            const int32_t id = gamepadAutoConnect.id;
            // The id is used as an index into the active controllers, so it is checked against
            // their number.
            if (id >= 0 && id < static_cast<int32_t>(manager->_activeGamepads.size()))
                found = manager->_activeGamepads[static_cast<size_t>(id)];
            break;
        }
        case GamepadAutoConnectPreference::Kind::Never:
            break;
    }
    if (!found && allowAny) {
        const int32_t n =
            std::min(manager->get_numActiveGamepads(), static_cast<int32_t>(manager->_activeGamepads.size()));
        for (int32_t i = 0; i < n && !found; ++i) found = manager->_activeGamepads[static_cast<size_t>(i)];
    }
    return found;
}

const FlxUICursor::GamepadPtr& FlxUICursor::set_gamepad(const GamepadPtr& gamepad) {
    // Stored before the bindings are rebuilt, because setDefaultKeys makes its chords from
    // _gamepad. Given null, it looks for any other controller itself unless _dropping is set.
    _gamepad = gamepad;
    setDefaultKeys(_defaultCode);
    for (Chords* list : {&keysUp, &keysDown, &keysLeft, &keysRight, &keysClick})
        for (const auto& chord : *list)
            if (auto* pad = dynamic_cast<FlxMultiGamepad*>(chord.get())) pad->gamepad = _gamepad;
    return _gamepad;
}

// ---- per frame ----

void FlxUICursor::update(double elapsed) {
    // Counts down once per update and hands the mouse back on reaching 0: a count of 2 releases it
    // in the second update. At 0 nothing is pending.
    if (_releaseFrames > 0 && --_releaseFrames == 0) releaseMouse();
    // A controller that went away is dropped with its chords; the search below finds another.
    if (_gamepad && !_gamepad->connected) {
        _dropping = true;
        set_gamepad(nullptr);
        _dropping = false;
    }
    if (!_gamepad) {
        if (auto g = getGamepad(false)) set_gamepad(g);
    }
    // Only a mouse that moved since the last look draws the finger along, so a resting pointer
    // does not undo steps made by key.
    if (FlxG::mouse && (FlxG::mouse->x != lastMouseX || FlxG::mouse->y != lastMouseY)) {
        const bool wasVisible = visible;
        jumpToXY(FlxG::mouse->x, FlxG::mouse->y);
        // jumpToXY shows the finger when it finds a widget; moving the mouse alone should not
        // reveal a hidden one.
        set_visible(wasVisible);
        lastMouseX = FlxG::mouse->x;
        lastMouseY = FlxG::mouse->y;
    }
    _checkKeys();
    // Added after the keys are checked. A press sets the time to 0 in _checkKeys and the release
    // needs more than 0, so press and release never fall into the same update.
    _clickTime += elapsed;
    FlxUISprite::update(elapsed);
}

void FlxUICursor::_checkKeys() {
    const int32_t lastLocation = location;
    const bool wasVisible = visible;
    auto any = [](const Chords& chords, bool (FlxBaseMultiInput::*test)() const) {
        for (const auto& c : chords)
            if (c && ((*c).*test)()) return true;
        return false;
    };
    if (any(keysUp, &FlxBaseMultiInput::justPressed)) _doInput(0, -1);
    if (any(keysDown, &FlxBaseMultiInput::justPressed)) _doInput(0, 1);
    if (any(keysLeft, &FlxBaseMultiInput::justPressed)) _doInput(-1, 0);
    if (any(keysRight, &FlxBaseMultiInput::justPressed)) _doInput(1, 0);
    // The first step with a hidden finger only brings it back: from location 3 a step right goes
    // to 4 and is then returned to 3. This does not apply if nothing was marked before.
    if (!wasVisible && visible && lastLocation != -1) {
        location = std::min(lastLocation, length(_widgets) - 1);
        _updateCursor();
    }
    if (_clickKeysJustPressed()) {
        if (ignoreNextInput) {
            ignoreNextInput = false;
        } else {
            _clickPressed = true;
            _clickTime = 0;
            _doPress();
        }
    }
    if (_clickKeysPressed()) {
        _clickPressed = true;
        // Repeated in every update while the key is held, so the mouse stays on the widget.
        _doMouseMove();
    } else if (_clickTime > 0 && _clickPressed) {
        // Released before the flag is cleared, because _doRelease reads _clickPressed to decide
        // whether a CLICK is due.
        _doRelease();
        _clickPressed = false;
    }
}

bool FlxUICursor::_clickKeysJustPressed() const {
    for (const auto& c : keysClick)
        if (c && c->justPressed()) return true;
    return false;
}

bool FlxUICursor::_clickKeysPressed() const {
    for (const auto& c : keysClick)
        if (c && c->pressed()) return true;
    return false;
}

// Starts from the marked widget's screen position, scaled for the given camera or the default one,
// and gives null if no sprite is marked. The point comes from a pool, so whoever calls this puts
// it back.
math::FlxPointPtr FlxUICursor::_getWidgetPoint(const std::shared_ptr<FlxCamera>& camera) const {
    const auto& cam = camera ? camera : FlxG::camera;
    FlxSprite* w = spriteOf(getCurrentWidget());
    if (!w) return nullptr;
    auto p = w->getScreenPosition();
    if (cam) {
        p->set_x(p->get_x() * cam->totalScaleX);
        p->set_y(p->get_y() * cam->totalScaleY);
    }
    p->set_x(p->get_x() + w->get_width() * 0.5);
    p->set_y(p->get_y() + w->get_height() * 0.5);
    return p;
}

// Sends a bubbling, not cancelable event to the stage. The modifier keys are copied from the
// keyboard's present state, so listeners can tell a click with Ctrl held from a plain one.
void FlxUICursor::dispatchMouse(const char* type, double localX, double localY) const {
    platform::Stage* stage = FlxG::get_stage();
    if (!stage) return;
    platform::MouseEvent event(type, true, false, localX, localY);
    if (FlxG::keys) {
        using State = input::FlxInputState;
        event.ctrlKey = FlxG::keys->checkStatus(Key::CONTROL, State::PRESSED);
        event.altKey = FlxG::keys->checkStatus(Key::ALT, State::PRESSED);
        event.shiftKey = FlxG::keys->checkStatus(Key::SHIFT, State::PRESSED);
    }
    stage->dispatchEvent(event);
}

void FlxUICursor::_doMouseMove(const math::FlxPointPtr& point) {
    if (!dispatchEvents) return;
    // A point is fetched only if the caller gave none, and only such a point is put back at the
    // end; the caller keeps its own. _doPress and _doRelease follow the same rule.
    math::FlxPointPtr own = point ? nullptr : _getWidgetPoint();
    const math::FlxPointPtr& p = point ? point : own;
    if (!p) return;
    // The pointer's own setter takes the scale mode's scale off.
    if (FlxG::mouse) FlxG::mouse->setGlobalScreenPositionUnsafe(p->get_x(), p->get_y());
    // Keeps the real pointer from taking the position back until releaseMouse sets the flag again.
    if (_newMouse) _newMouse->updateGlobalScreenPosition = false;
    // Cancels a countdown left from an earlier click, which would otherwise hand the mouse back in
    // the middle of this one.
    _releaseFrames = 0;
    dispatchMouse(platform::MouseEvent::MOUSE_MOVE, p->get_x(), p->get_y());
    if (own) own->put();
}

void FlxUICursor::_doPress(const math::FlxPointPtr& point) {
    auto w = getCurrentWidget();
    if (!w) return;
    math::FlxPointPtr own = point ? nullptr : _getWidgetPoint();
    const math::FlxPointPtr& p = point ? point : own;
    if (!p) return;
    const double zoom = FlxG::camera ? FlxG::camera->zoom : 1;
    if (dispatchEvents) {
        // The point is multiplied by the camera's zoom, so 150 at zoom 2 is sent as 300. The
        // result is kept for _doRelease, which needs a place for MOUSE_UP if no widget is marked
        // by then.
        _downX = p->get_x() * zoom;
        _downY = p->get_y() * zoom;
        _downSent = true;
        dispatchMouse(platform::MouseEvent::MOUSE_DOWN, _downX, _downY);
    }
    // Reported even when no mouse events are sent.
    if (callback) callback("cursor_down", w.get());
    if (own) own->put();
}

void FlxUICursor::_doRelease(const math::FlxPointPtr& point) {
    auto w = getCurrentWidget();
    // Even with nothing marked the mouse goes back to the real pointer, or it would stay held.
    if (!w) {
        // The mouse saw the press: it sees the release too, or its button would stay held.
        if (_downSent) dispatchMouse(platform::MouseEvent::MOUSE_UP, _downX, _downY);
        _downSent = false;
        _releaseFrames = kReleaseFrames;
        return;
    }
    // The release goes to the widget marked now, which may differ from the one pressed if the
    // finger moved in between.
    math::FlxPointPtr own = point ? nullptr : _getWidgetPoint();
    const math::FlxPointPtr& p = point ? point : own;
    if (p) {
        const double zoom = FlxG::camera ? FlxG::camera->zoom : 1;
        const double zx = p->get_x() * zoom, zy = p->get_y() * zoom;
        if (dispatchEvents) {
            // MOUSE_UP goes out before CLICK, the order a real mouse button produces.
            dispatchMouse(platform::MouseEvent::MOUSE_UP, zx, zy);
            if (_clickPressed) dispatchMouse(platform::MouseEvent::CLICK, zx, zy);
        } else if (_downSent) {
            dispatchMouse(platform::MouseEvent::MOUSE_UP, zx, zy);  // the press went out before
        }
        _downSent = false;
        if (callback) callback("cursor_click", w.get());
        if (own) own->put();
    }
    // The mouse is not handed back at once but after a few updates, and another held click cancels
    // that.
    _releaseFrames = kReleaseFrames;
}

// Ends the pinning: the flag lets FlxUIMouse follow the real pointer again, and the position is
// set right away from the game's mouse coordinates, cut to whole pixels, so it does not linger on
// the widget.
void FlxUICursor::releaseMouse() {
    if (!_newMouse) return;
    _newMouse->updateGlobalScreenPosition = true;
    if (FlxG::game && FlxG::mouse)
        FlxG::mouse->setGlobalScreenPositionUnsafe(std::trunc(FlxG::game->get_mouseX()),
                                                   std::trunc(FlxG::game->get_mouseY()));
}

}  // namespace flixel::addons::ui
