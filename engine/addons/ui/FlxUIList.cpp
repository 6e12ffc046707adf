/*
 * Shows a window onto a row or column of widgets, with a previous and a next button that step
 * through it. Nearly every change ends in refreshList, which takes the buttons out of the members,
 * places the widgets that fit from scrollIndex on, hides the others and puts back the buttons that
 * are needed. _skipRefresh holds the layout back while several values change together. The buttons
 * reach the list through the shared cell _self, which is emptied when the list goes away.
 */
#include "engine/addons/ui/FlxUIList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/addons/ui/FlxUIAssets.h"
#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/FlxUISpriteButton.h"
#include "engine/addons/ui/UText.h"
#include "engine/core/DestroyedObjects.h"

namespace flixel::addons::ui {

namespace {

std::shared_ptr<FlxSprite> spriteOf(const interfaces::IFlxUIButtonPtr& button) {
    return std::dynamic_pointer_cast<FlxSprite>(button);
}

}  // namespace

FlxUIList::FlxUIList(double x_, double y_,
                     const std::optional<std::vector<std::shared_ptr<FlxSprite>>>& widgets, double width,
                     double height, const std::optional<std::string>& moreString_, int32_t stacking_,
                     double spacing_, math::FlxPointPtr prevOffset, math::FlxPointPtr nextOffset,
                     interfaces::IFlxUIButtonPtr prev, interfaces::IFlxUIButtonPtr next)
    : FlxUIGroup(x_, y_), _self(std::make_shared<FlxUIList*>(this)) {
    scrollIndex = 0;
    // The setters and add below would each lay out a list that has no buttons or offsets yet. The
    // flag stays on until all parts are there, and setSize then makes the first layout.
    _skipRefresh = true;
    set_stacking(stacking_);
    set_spacing(spacing_);
    if (widgets)
        for (const auto& w : *widgets) add(w);
    prevButton = std::move(prev);
    nextButton = std::move(next);
    prevButtonOffset = std::move(prevOffset);
    nextButtonOffset = std::move(nextOffset);
    moreString = moreString_.value_or(DEFAULT_MORE_STRING);

    if (!prevButton)
        prevButton = makeDefaultButton(-1);
    else
        hook(prevButton, -1);
    if (!nextButton)
        nextButton = makeDefaultButton(1);
    else
        hook(nextButton, 1);
    // Both offsets must exist, because refreshList positions the buttons only when it has the two
    // of them.
    if (!prevButtonOffset) prevButtonOffset = math::FlxPoint::get(0, 0);
    if (!nextButtonOffset) nextButtonOffset = math::FlxPoint::get(0, 0);

    _skipRefresh = false;
    setSize(width, height);
}

FlxUIList::~FlxUIList() {
    // Covers a list that is released without a call to destroy.
    if (_self) *_self = nullptr;
}

// The click holds only a weak pointer to the cell, so a button that outlives the list neither
// keeps the cell alive nor calls into a list that is gone. Any callback the button already had for
// its release is replaced.
void FlxUIList::hook(const interfaces::IFlxUIButtonPtr& button, int32_t step) {
    std::weak_ptr<FlxUIList*> self = _self;
    auto click = [self, step] {
        if (auto p = self.lock(); p && *p) (*p)->onClick(step);
    };
    if (auto* b = dynamic_cast<FlxUIButton*>(button.get()))
        b->onUp->callback = click;
    else if (auto* s = dynamic_cast<FlxUISpriteButton*>(button.get()))
        s->onUp->callback = click;
}

// Arrow image and label position follow the stacking at this moment, so stacking has to be set
// before. A later change of stacking moves the button but does not make it anew.
std::shared_ptr<FlxUIButton> FlxUIList::makeDefaultButton(int32_t step) {
    auto button = std::make_shared<FlxUIButton>(0, 0, std::string(" "));
    hook(button, step);
    const bool horizontal = stacking == STACK_HORIZONTAL;
    const bool back = step < 0;
    button->loadGraphicsUpOverDown(
        horizontal ? (back ? FlxUIAssets::IMG_BUTTON_ARROW_LEFT : FlxUIAssets::IMG_BUTTON_ARROW_RIGHT)
                   : (back ? FlxUIAssets::IMG_BUTTON_ARROW_UP : FlxUIAssets::IMG_BUTTON_ARROW_DOWN));
    const auto& label = button->label;
    if (!label) return button;
    label->set_fieldWidth(100);
    label->set_width(100);
    label->set_text(getMoreString(0));
    const double bw = button->get_width(), bh = button->get_height();
    // In a row the label sits 2 pixels below the arrow. The back label ends where its button ends:
    // a button 20 wide with a label 100 wide gives an offset of -80. The other label starts at the
    // button's left edge.
    if (horizontal) {
        if (back)
            button->setAllLabelOffsets(bw - label->get_width(), bh + 2);
        else
            button->setAllLabelOffsets(0, bh + 2);
        label->set_alignment(std::string(back ? "right" : "left"));
    } else {
        button->setAllLabelOffsets(0, 0);
        // In a column the label stands 2 pixels to the right of the arrow. The back label lines up
        // with the arrow's lower edge, the other with its upper edge.
        if (back)
            button->setCenterLabelOffset(bw + 2, bh - label->get_height());
        else
            button->setCenterLabelOffset(bw + 2, 0);
        label->set_alignment(std::string("left"));
    }
    return button;
}

FlxUIList::Ptr FlxUIList::add(Ptr sprite) {
    FlxUIGroup::add(sprite);
    refreshList();
    return sprite;
}

// Adds without a new layout. refreshList puts its buttons back this way, as add would call
// refreshList again from within itself.
FlxUIList::Ptr FlxUIList::safeAdd(Ptr sprite) {
    return FlxUIGroup::add(std::move(sprite));
}

void FlxUIList::onClick(int32_t step) {
    // A step by name may be as large as an Int: the index stops at the Int range.
    set_scrollIndex(
        static_cast<int32_t>(std::clamp<int64_t>(int64_t(scrollIndex) + step, INT32_MIN, INT32_MAX)));
    refreshList();
}

// Every "<X>" in the text is replaced, so "<X> more" with 3 reads "3 more".
std::string FlxUIList::getMoreString(int32_t n) const {
    return strings::replaceAll(moreString, "<X>", std::to_string(n));
}

void FlxUIList::setSize(double width, double height) {
    // Both sides change with a single layout at the end. If a caller already holds the layout
    // back, as the constructor may, its flag is left on and not cleared here.
    const bool batching = !_skipRefresh;
    if (batching) _skipRefresh = true;
    set_width(width);
    set_height(height);
    if (batching) _skipRefresh = false;
    refreshList();
}

int32_t FlxUIList::set_scrollIndex(int32_t value) {
    scrollIndex = value;
    refreshList();
    return value;
}

int32_t FlxUIList::set_stacking(int32_t value) {
    stacking = value;
    refreshList();
    return value;
}

double FlxUIList::set_spacing(double value) {
    spacing = value;
    refreshList();
    return value;
}

const std::string& FlxUIList::set_moreString(const std::string& value) {
    moreString = value;
    refreshList();
    return moreString;
}

double FlxUIList::set_width(double value) {
    // This is the extent of the window, not of the members. A value of 0 or less lifts the limit,
    // and every widget from scrollIndex on is shown.
    _listWidth = value;
    refreshList();
    return value;
}

double FlxUIList::set_height(double value) {
    _listHeight = value;
    refreshList();
    return value;
}

bool FlxUIList::set_visible(bool value) {
    FlxUIGroup::set_visible(value);
    // Widgets outside the window stay hidden.
    refreshList();
    return value;
}

void FlxUIList::refreshList() {
    // A member written by name once the list is destroyed lays out nothing: its group is gone.
    if (_skipRefresh || wasDestroyed(*this)) return;
    // Switched off before any button leaves or joins, so that these calls don't measure the group
    // and set its size from its members.
    autoBounds = false;
    const auto prev = spriteOf(prevButton);
    const auto next = spriteOf(nextButton);
    // The buttons are members while shown. They leave first so that the loop below neither places
    // nor counts them, and they are spliced out so that no empty slot stays behind.
    if (prev && hasThis(prev)) remove(prev, true);
    if (next && hasThis(next)) remove(next, true);

    // The offsets are gone once the list is destroyed (buttons written by name after that).
    if (prev && next && prevButtonOffset && nextButtonOffset) {
        double px, py, nx, ny;
        if (stacking == STACK_HORIZONTAL) {
            // The buttons lie outside the window with a gap of 2 pixels. In a row 200 wide,
            // without offsets, a previous button 30 wide goes to -32 and the next button to 202.
            px = prevButtonOffset->get_x() - prev->get_width() - 2;
            py = prevButtonOffset->get_y();
            nx = _listWidth + nextButtonOffset->get_x() + 2;
            ny = nextButtonOffset->get_y();
        } else {
            px = prevButtonOffset->get_x();
            py = prevButtonOffset->get_y() - prev->get_height() - 2;
            nx = nextButtonOffset->get_x();
            ny = _listHeight + nextButtonOffset->get_y() + 2;
        }
        // These positions are relative to the list: a sprite group adds its own position when a
        // sprite joins, which happens further down. The widgets are already members, so they get x
        // + dx and y + dy instead.
        prev->set_x(std::trunc(px));
        prev->set_y(std::trunc(py));
        next->set_x(std::trunc(nx));
        next->set_y(std::trunc(ny));
    }

    const auto& widgets = get_members();
    double dx = 0, dy = 0;
    int32_t last_ = 0;
    for (size_t i = 0; i < widgets.size(); ++i) {
        const auto& widget = widgets[i];
        if (!widget) continue;
        bool show = false;
        if (static_cast<int32_t>(i) >= scrollIndex) {
            // The spacing behind a widget doesn't count towards the fit. In a column 100 high with
            // spacing 5, widgets 40 high start at 0 and 45; a third would start at 90, reach 130
            // and is hidden. A hidden widget takes no room, so dy stays where it was.
            if (stacking == STACK_VERTICAL)
                show = widget->get_height() + dy <= _listHeight || _listHeight <= 0;
            else
                show = widget->get_width() + dx <= _listWidth || _listWidth <= 0;
        }
        if (show) {
            last_ = static_cast<int32_t>(i);
            widget->set_active(true);
            widget->set_visible(true);
            widget->set_x(x + dx);
            widget->set_y(y + dy);
            if (stacking == STACK_VERTICAL)
                dy += widget->get_height() + spacing;
            else
                dx += widget->get_width() + spacing;
        } else {
            // Widgets outside the window are parked and made inactive, so the group no longer
            // updates them.
            widget->set_x(0);
            widget->set_y(0);
            widget->set_active(false);
            widget->set_visible(false);
        }
    }
    amountPrevious = scrollIndex;
    // Counts the slots behind the last widget shown: with 10 slots and the last one at index 4, 5
    // remain. A list without members gives -1, which shows no next button.
    amountNext = static_cast<int32_t>(widgets.size()) - last_ - 1;

    auto showButton = [&](const std::shared_ptr<FlxSprite>& button, int32_t count) {
        if (!button) return;
        safeAdd(button);
        if (auto* labelled = dynamic_cast<FlxUIButton*>(button.get()); labelled && labelled->label)
            labelled->label->set_text(getMoreString(count));
    };
    // The buttons join only after the loop, because widgets refers to the live member list and
    // would change under it.
    if (scrollIndex > 0) showButton(prev, amountPrevious);
    if (amountNext > 0) showButton(next, amountNext);
}

void FlxUIList::destroy() {
    // A button that is not shown at this moment is no member, so the group would not destroy it.
    for (const auto& button : {spriteOf(prevButton), spriteOf(nextButton)})
        if (button && !hasThis(button)) button->destroy();
    prevButton = nullptr;
    nextButton = nullptr;
    for (auto* offset_ : {&prevButtonOffset, &nextButtonOffset}) {
        // The point goes back to the shared pool and may be handed out again, so the list must
        // drop its pointer at once.
        if (*offset_) (*offset_)->put();
        *offset_ = nullptr;
    }
    FlxUIGroup::destroy();
    // From here on a click on a button that is still held elsewhere does nothing.
    if (_self) *_self = nullptr;
}

}  // namespace flixel::addons::ui
