/*
 * Draws a single-choice list out of one panel, a row of buttons per item and a header, and keeps
 * the chosen id, the chosen label and the header text in step. A header click runs onDropdown and
 * then showList; a row click runs onClickItem, which selects, closes the list, calls the callback
 * and then sends the event. The layout rests on shownCount, which gives the panel height and the
 * window of rows starting at _scroll. Whatever changes the items, the scroll or the drop direction
 * has to run updateButtonPositions again, and showItems when the list is open.
 */
#include "engine/addons/ui/FlxUIDropDownMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/addons/ui/FlxUI.h"
#include "engine/core/FlxG.h"
#include "engine/input/mouse/FlxMouse.h"
#include "platform/Number.h"

namespace flixel::addons::ui {

FlxUIDropDownMenu::FlxUIDropDownMenu(double x_, double y_,
                                     const std::optional<std::vector<StrNameLabel>>& dataList,
                                     std::function<void(const std::string&)> callback_,
                                     FlxUIDropDownHeaderPtr header_,
                                     std::shared_ptr<FlxUI9SliceSprite> dropPanel_,
                                     const std::optional<std::vector<FlxUIButtonPtr>>& buttonList)
    : FlxUIGroup(x_, y_),
      header(std::move(header_)),
      dropPanel(std::move(dropPanel_)),
      callback(std::move(callback_)) {
    // The header has to exist before anything else is built, since unitWidth and unitHeight take
    // the row size from its background.
    if (!header) header = std::make_shared<FlxUIDropDownHeader>();
    if (!dropPanel)
        dropPanel = std::make_shared<FlxUI9SliceSprite>(0, 0, std::string("flixel/flixel-ui/img/box.png"),
                                                        platform::Rectangle(0, 0, unitWidth(), unitHeight()),
                                                        std::vector<int32_t>{1, 1, 14, 14});
    // A given dataList wins, even an empty one; buttonList is looked at only when there is no
    // dataList.
    if (dataList) {
        for (size_t i = 0; i < dataList->size(); ++i)
            list.push_back(
                makeListButton(static_cast<int32_t>(i), (*dataList)[i].label, (*dataList)[i].name));
        // An empty list leaves nothing selected.
        if (!dataList->empty()) selectSomething(dataList->front().name, dataList->front().label);
    } else if (buttonList) {
        // Ready-made buttons are resized and shifted, but their onUp callbacks stay as the caller
        // set them.
        for (const auto& b : *buttonList) {
            // Null entries are dropped, so a button's index in list can be lower than its index in
            // buttonList.
            if (!b) continue;
            list.push_back(b);
            b->resize(unitWidth(), unitHeight());
            b->set_x(1);
        }
    }
    // Runs after the list is filled, because the panel height and the drop direction depend on the
    // number of items.
    updateButtonPositions();

    dropPanel->resize(unitWidth(), getPanelHeight());
    dropPanel->visible = false;
    // The panel goes into the group before the rows, so they are drawn over it.
    add(dropPanel);
    for (const auto& b : list) {
        add(b);
        b->set_visible(false);
    }
    // The callback holds a raw this, which is why destroy() clears it before anything else.
    header->button->onUp->callback = [this] { onDropdown(); };
    add(header);
}

double FlxUIDropDownMenu::unitWidth() const {
    return header && header->background ? header->background->get_width() : 120;
}

double FlxUIDropDownMenu::unitHeight() const {
    return header && header->background ? header->background->get_height() : 20;
}

std::string FlxUIDropDownMenu::labelOf(const FlxUIButton& button) {
    return button.label ? button.label->text : std::string();
}

// With useIndexId, {"Easy", "Hard"} gives the ids "0" and "1"; without it each string is both id
// and label.
std::vector<StrNameLabel> FlxUIDropDownMenu::makeStrIdLabelArray(const std::vector<std::string>& strings,
                                                                 bool useIndexId) {
    std::vector<StrNameLabel> out(strings.size());
    for (size_t i = 0; i < strings.size(); ++i)
        out[i] =
            StrNameLabel(useIndexId ? platform::formatInt(static_cast<int64_t>(i)) : strings[i], strings[i]);
    return out;
}

// The click callback keeps the row's index by value. It stays right because setData appends and
// removes rows at the end of the list only, so a surviving row keeps its place.
FlxUIButtonPtr FlxUIDropDownMenu::makeListButton(int32_t index, const std::string& label,
                                                 const std::string& name_) {
    auto b = std::make_shared<FlxUIButton>(0, 0, label);
    // The row sends no event of its own; onClickItem sends the menu's CLICK_EVENT instead.
    b->broadcastToFlxUI = false;
    b->onUp->callback = [this, index] { onClickItem(index); };
    b->name = name_;
    const int32_t w = platform::toInt32(unitWidth()), h = platform::toInt32(unitHeight());
    FlxUIButton::Slice9List slices(3, std::vector<int32_t>{1, 1, 3, 3});
    b->loadGraphicSlice9(
        std::vector<std::string>{"flixel/flixel-ui/img/invis.png", "flixel/flixel-ui/img/hilight.png",
                                 "flixel/flixel-ui/img/hilight.png"},
        w, h, slices, 0);
    if (b->labelOffsets.size() > 2) b->labelOffsets[2]->set_y(b->labelOffsets[2]->get_y() - 1);
    b->up_color = util::FlxColor(0xFF000000u);
    b->over_color = util::FlxColor(0xFFFFFFFFu);
    b->down_color = util::FlxColor(0xFFFFFFFFu);
    // With a 120 by 20 header the row is 118 by 19 and sits at x 1, which leaves a pixel of the
    // panel showing on both sides.
    b->resize(unitWidth() - 2, unitHeight() - 1);
    if (b->label) b->label->set_alignment(std::string("left"));
    b->autoCenterLabel();
    b->set_x(1);
    for (const auto& offset_ : b->labelOffsets) offset_->set_x(offset_->get_x() + 2);
    return b;
}

// With a 720 high area, y at 600 and rows of 20, five rows fit below and thirty above, so up to
// thirty are shown. The result does not exceed list.size(), and the subtractions list.size() -
// shownCount() elsewhere rely on that to stay above zero.
size_t FlxUIDropDownMenu::shownCount() const {
    // The rows that fit between the header and the game area's edge on the roomier side; at least one.
    const double h = unitHeight();
    // Written as a negation so that a NaN height is caught as well as zero, before the divisions
    // below.
    if (!(h > 0)) return std::min<size_t>(list.size(), 1);
    const double area = FlxG::height > 0 ? static_cast<double>(FlxG::height) : 720.0;
    const double below = std::floor((area - (y + h)) / h), above = std::floor(y / h);
    // The lower bound covers a widget with no room on either side, where both counts may be zero
    // or negative; the upper one keeps the cast to size_t in range.
    const double rows = std::clamp(std::max(below, above), 1.0, 1e6);
    return std::min(list.size(), static_cast<size_t>(rows));
}

// With ten items and four shown, the highest first row is 6, so a request for 9 ends at 6.
void FlxUIDropDownMenu::set_scroll(size_t first) {
    const size_t last_ = list.size() - shownCount();
    _scroll = std::min(first, last_);
    updateButtonPositions();
    // Which rows are visible depends on _scroll, so an open list has to be refreshed; a closed one
    // stays hidden.
    if (isOpen()) showItems(true);
}

double FlxUIDropDownMenu::getPanelHeight() const {
    return unitHeight() * static_cast<double>(shownCount());
}

// The sum is the bottom edge of a list opened downwards: y 600, ten rows of 20 and the header give
// 820, past a height of 720.
bool FlxUIDropDownMenu::exceedsHeight() const {
    return y + getPanelHeight() + unitHeight() > FlxG::height;
}

bool FlxUIDropDownMenu::dropsUp() const {
    return _dropDirection == FlxUIDropDownMenuDropDirection::Up ||
           (_dropDirection == FlxUIDropDownMenuDropDirection::Automatic && exceedsHeight());
}

// Row _scroll lands at the panel's top and the others are placed relative to it. With top 120,
// rows of 20 and _scroll 3, row 5 is at 160 and row 0 at 60, outside the panel, where showItems
// keeps it hidden.
void FlxUIDropDownMenu::updateButtonPositions() {
    const double h = unitHeight();
    double top = header->background->y;
    if (dropsUp())
        top -= getPanelHeight();
    else
        top += h;
    dropPanel->set_y(top);
    // Both numbers become double before the subtraction, since an unsigned k - _scroll would wrap
    // for rows above the window.
    for (size_t k = 0; k < list.size(); ++k)
        list[k]->set_y(top + (static_cast<double>(k) - static_cast<double>(_scroll)) * h);
}

void FlxUIDropDownMenu::showItems(bool open) {
    for (size_t k = 0; k < list.size(); ++k) {
        const bool shown = open && isShown(k);
        list[k]->set_visible(shown);
        // A row outside the window is made inactive as well as invisible, so it takes no clicks.
        list[k]->set_active(shown);
    }
}

// The order matters: the panel is sized first, then the scroll is settled, and only then are rows
// shown by it. The focus call uses shared_from_this, so the menu has to be owned by a shared_ptr
// and this can't run in the constructor.
void FlxUIDropDownMenu::showList(bool open) {
    // How many rows fit depends on where the widget stands now.
    if (open && list.size() > shownCount() && dropPanel->get_height() != getPanelHeight()) {
        _scroll = std::min(_scroll, list.size() - shownCount());
        dropPanel->resize(unitWidth(), getPanelHeight());
        updateButtonPositions();
    }
    if (open && _selectedId) {
        // The chosen item is in view when the list opens.
        for (size_t k = 0; k < list.size(); ++k) {
            if (list[k]->name != *_selectedId) continue;
            if (!isShown(k)) {
                // The chosen item becomes the top row unless it is too near the end: with ten
                // items and four shown, item 8 gives a scroll of 6 and appears third.
                _scroll = std::min(k, list.size() - shownCount());
                updateButtonPositions();
            }
            break;
        }
    }
    showItems(open);
    dropPanel->visible = open;
    FlxUI::forceFocus(open, std::dynamic_pointer_cast<FlxUIDropDownMenu>(shared_from_this()));
}

void FlxUIDropDownMenu::onDropdown() {
    showList(!dropPanel->visible);
}

void FlxUIDropDownMenu::onClickItem(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return;
    // Hold the button: the callback may replace the items.
    FlxUIButtonPtr item = list[static_cast<size_t>(index)];
    // A copy, not a reference: setData renames reused buttons in place, so the callback could
    // change the id before the event is sent.
    const std::string id = item->name;
    selectSomething(id, labelOf(*item));
    // The list is closed before the callback runs, so a callback that opens it again has the last
    // word.
    showList(false);
    if (callback) callback(id);
    if (broadcastToFlxUI) FlxUI::event(CLICK_EVENT, this, platform::Dynamic(id), _params);
}

// The header takes the label first, so a label that matches no row still appears there. Calling
// both setters covers a row that kept its id but got a new label: the id setter returns early and
// the label setter finds the row.
void FlxUIDropDownMenu::selectSomething(const std::string& name_, const std::string& label) {
    header->text->set_text(label);
    set_selectedId(name_);
    set_selectedLabel(label);
}

// A null or unknown id leaves the selection alone, and the argument is returned either way, so the
// result doesn't tell whether a row matched. With duplicate ids the first row wins.
std::optional<std::string> FlxUIDropDownMenu::set_selectedId(const std::optional<std::string>& id) {
    if (id == _selectedId) return id;
    for (const auto& b : list) {
        if (id && b->name == *id) {
            _selectedId = id;
            _selectedLabel = labelOf(*b);
            header->text->set_text(*_selectedLabel);
            break;
        }
    }
    return id;
}

// Mirrors set_selectedId by label; when two rows share a label, the first one's id is taken.
std::optional<std::string> FlxUIDropDownMenu::set_selectedLabel(const std::optional<std::string>& label) {
    if (label == _selectedLabel) return label;
    for (const auto& b : list) {
        if (label && b->label && b->label->text == *label) {
            _selectedId = b->name;
            _selectedLabel = label;
            header->text->set_text(*label);
            break;
        }
    }
    return label;
}

// Without a value the items stay and just the scroll and layout are refreshed. Otherwise existing
// buttons are renamed, missing ones are added and surplus ones removed, then the first item is
// selected.
void FlxUIDropDownMenu::setData(const std::optional<std::vector<StrNameLabel>>& dataList) {
    if (dataList) {
        for (size_t i = 0; i < dataList->size(); ++i) {
            const StrNameLabel& item = (*dataList)[i];
            if (i < list.size()) {
                if (list[i]->label) list[i]->label->set_text(item.label);
                list[i]->name = item.name;
            } else {
                auto b = makeListButton(static_cast<int32_t>(i), item.label, item.name);
                list.push_back(b);
                add(b);
                b->set_visible(false);
            }
        }
        while (list.size() > dataList->size()) {
            _scroll = 0;
            // This pointer keeps the button alive after the list and the group have let go of it,
            // until destroy() has run.
            FlxUIButtonPtr b = list.back();
            list.pop_back();
            b->set_visible(false);
            b->set_active(false);
            remove(b, true);
            b->destroy();
        }
        if (!dataList->empty()) selectSomething(dataList->front().name, dataList->front().label);
    }
    // The number of shown rows may have changed with the items, so the scroll is clamped before
    // positions are computed from it.
    _scroll = std::min(_scroll, list.size() - shownCount());
    dropPanel->resize(unitWidth(), getPanelHeight());
    updateButtonPositions();
}

FlxUIButtonPtr FlxUIDropDownMenu::getBtnByIndex(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)];
}

// Returns the first row with this id, or null when there is none; the callers below check for
// that.
FlxUIButtonPtr FlxUIDropDownMenu::getBtnById(const std::string& id) const {
    for (const auto& b : list)
        if (b->name == id) return b;
    return nullptr;
}

void FlxUIDropDownMenu::changeLabelByIndex(int32_t index, const std::string& label) {
    if (auto b = getBtnByIndex(index); b && b->label) b->label->set_text(label);
}

void FlxUIDropDownMenu::changeLabelById(const std::string& id, const std::string& label) {
    if (auto b = getBtnById(id); b && b->label) b->label->set_text(label);
}

FlxUIDropDownMenuDropDirection FlxUIDropDownMenu::set_dropDirection(FlxUIDropDownMenuDropDirection d) {
    _dropDirection = d;
    updateButtonPositions();
    return d;
}

bool FlxUIDropDownMenu::set_skipButtonUpdate(bool b) {
    _skipButtonUpdate = b;
    if (header && header->button) header->button->set_skipButtonUpdate(b);
    return b;
}

// The states of the panel and rows are saved before the group's setter runs and put back after it,
// so a closed list stays closed when the widget is shown again.
bool FlxUIDropDownMenu::set_visible(bool value) {
    // Showing or hiding the widget never opens or closes its list.
    const bool panel = dropPanel && dropPanel->visible;
    std::vector<bool> shown;
    shown.reserve(list.size());
    for (const auto& b : list) shown.push_back(b->visible);
    FlxUIGroup::set_visible(value);
    if (dropPanel) dropPanel->visible = panel;
    for (size_t i = 0; i < list.size(); ++i) list[i]->visible = shown[i];
    return value;
}

void FlxUIDropDownMenu::update(double elapsed) {
    // The wheel scrolls a list longer than what it shows.
    if (dropPanel && dropPanel->visible && FlxG::mouse && FlxG::mouse->wheel != 0 &&
        list.size() > shownCount()) {
        // Signed arithmetic lets a scroll of 0 with wheel 1 give -1, which is then clamped to 0
        // instead of wrapping.
        const int64_t next = static_cast<int64_t>(_scroll) - FlxG::mouse->wheel;
        set_scroll(next < 0 ? 0 : static_cast<size_t>(next));
    }
    FlxUIGroup::update(elapsed);
    // Checked after the children's update, so a row click is handled first. A callback in there
    // may have closed or destroyed the menu, hence the fresh test of dropPanel.
    if (dropPanel && dropPanel->visible && FlxG::mouse && FlxG::mouse->get_justPressed() &&
        !FlxG::mouse->overlaps(shared_from_this()))
        showList(false);
}

void FlxUIDropDownMenu::destroy() {
    if (header && header->button && header->button->onUp) header->button->onUp->callback = nullptr;
    for (const auto& b : list)
        if (b->onUp) b->onUp->callback = nullptr;
    FlxUIGroup::destroy();
    if (dropPanel) dropPanel->destroy();
    // A null panel makes isOpen() false and turns the list handling in update() off.
    dropPanel = nullptr;
    for (const auto& b : list) b->destroy();
    list.clear();
    if (header) header->destroy();
    callback = nullptr;
}

}  // namespace flixel::addons::ui
