/*
 * Runs a pop-up of candidate names, in which a fixed set of row sprites acts as a window onto a
 * filtered, ranked list. Text flows from show() through set_filter(), filterItems() and setItems()
 * to the row labels. Keys reach onKeyDown() from a stage listener and move selectedIndex and the
 * window's two bounds, from which labels, highlight and scroll bar are redrawn. setItems() and
 * close() can call one another: an empty result closes the list, and closing drops the filter,
 * which lists the candidates again.
 */
#include "engine/debug/completion/CompletionList.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "engine/core/FlxG.h"
#include "engine/debug/completion/CompletionListEntry.h"
#include "engine/debug/completion/CompletionListScrollBar.h"
#include "platform/Error.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"

namespace flixel::system::debug::completion {

namespace {
// More rows than any screen shows; a capacity past it (or below 0) is refused, since each row is
// a sprite of its own.
constexpr int32_t MOST_ROWS = 4096;

// An index moved by a step given by name, held within the Int range.
int32_t moved(int32_t index, int32_t step) {
    // The sum is taken in 64 bits, so INT32_MAX moved by 1 stays at INT32_MAX instead of
    // overflowing.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t(index) + step, INT32_MIN, INT32_MAX));
}

std::string lower(std::string s) {
    // tolower is undefined for negative values, so a char above 127 has to pass through unsigned
    // char first.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

CompletionList::CompletionList(int32_t capacity) {
    if (capacity < 0 || capacity > MOST_ROWS)
        throw platform::Error("CompletionList: a capacity of " + std::to_string(capacity) +
                              " rows; a list holds 0 to " + std::to_string(MOST_ROWS));
    visible = false;
    upperVisibleIndex = capacity - 1;
    actualHeight = capacity * CompletionListEntry::HEIGHT;
    createPopupEntries(capacity);
    createScrollBar();
    updateSelectedItem();
    if (platform::Stage* stage = FlxG::get_stage()) {
        // The listener captures a raw this; the weak pointer expires with the list's _alive
        // member, so an event delivered after destruction returns before touching the list.
        std::weak_ptr<bool> alive = _alive;
        _keyListener =
            stage->addEventListener(platform::KeyboardEvent::KEY_DOWN, [this, alive](platform::Event& e) {
                if (alive.expired()) return;
                if (auto* key = dynamic_cast<platform::KeyboardEvent*>(&e)) onKeyDown(*key);
            });
    }
}

CompletionList::~CompletionList() {
    if (platform::Stage* stage = FlxG::get_stage())
        if (_keyListener) stage->removeEventListener(platform::KeyboardEvent::KEY_DOWN, _keyListener);
}

void CompletionList::createPopupEntries(int32_t amount) {
    // Called by name too: the rows stay within what a list may hold.
    const int32_t room = MOST_ROWS - static_cast<int32_t>(entries.size());
    for (int32_t i = 0; i < std::min(amount, room); ++i) {
        auto entry = std::make_shared<CompletionListEntry>();
        entries.push_back(entry);
        addChild(entry);
        entry->y = CompletionListEntry::HEIGHT * i;
    }
}

void CompletionList::createScrollBar() {
    scrollBar = std::make_shared<CompletionListScrollBar>(CompletionListEntry::WIDTH, 0, 5, actualHeight);
    addChild(scrollBar);
}

void CompletionList::show(double newX, std::vector<std::string> candidates) {
    // Set before the filter runs: with no candidates set_filter() ends in close(), which must have
    // the last word on visibility.
    visible = true;
    x = newX;
    originalItems = std::move(candidates);
    set_filter(std::string());
    updateEntries();
}

void CompletionList::setY(double newY) {
    y = newY - actualHeight;
}

void CompletionList::close() {
    visible = false;
    // With no candidates a new filter would list nothing and close again without end: the filter
    // is only forgotten then.
    if (originalItems && !originalItems->empty())
        set_filter(std::nullopt);
    else
        _filter.reset();
    // Told last, when the list is already hidden and its filter dropped.
    if (closed) closed();
}

std::optional<std::string> CompletionList::set_filter(std::optional<std::string> value) {
    if (value == _filter) return value;
    setItems(filterItems(value));
    // Stored only after setItems(), so a callback fired from there does not see the new filter
    // yet.
    _filter = value;
    return value;
}

std::vector<std::string> CompletionList::filterItems(const std::optional<std::string>& filter) const {
    // A missing filter acts as an empty one, which find() meets at position 0 of any item, so all
    // candidates pass. Only the matching ignores case; the ranking below gets the filter as typed.
    const std::string f = lower(filter.value_or(""));
    std::vector<std::string> result;
    if (originalItems)
        for (const std::string& item : *originalItems)
            if (lower(item).find(f) != std::string::npos) result.push_back(item);
    sortItems(result, filter.value_or(""));
    return result;
}

std::vector<std::string>& CompletionList::sortItems(std::vector<std::string>& list,
                                                    const std::string& filter) {
    if (filter.empty()) return list;
    // Only the sign of the result counts. With the filter "al", "alpha" ranks 2, "_alt" 1 and
    // "total" 0, so comparing "alpha" with "_alt" gives -2 and puts "alpha" first. Equal ranks
    // fall back to length, and equal lengths keep the candidates' order because the sort is
    // stable.
    auto compare = [&filter](const std::string& a, const std::string& b) -> int64_t {
        const int32_t ra = startsWithExt(a, filter);
        const int32_t rb = startsWithExt(b, filter);
        if (rb > ra) return rb;
        if (rb < ra) return -ra;
        return static_cast<int64_t>(a.size()) - static_cast<int64_t>(b.size());
    };
    std::stable_sort(list.begin(), list.end(),
                     [&](const std::string& a, const std::string& b) { return compare(a, b) < 0; });
    return list;
}

int32_t CompletionList::startsWithExt(const std::string& s, const std::string& start) {
    if (s.rfind(start, 0) == 0) return 2;
    const size_t firstKept = s.find_first_not_of('_');
    const std::string trimmed = firstKept == std::string::npos ? std::string() : s.substr(firstKept);
    return trimmed.rfind(start, 0) == 0 ? 1 : 0;
}

void CompletionList::setItems(const std::optional<std::vector<std::string>>& list) {
    if (!list) return;
    // close() may drop the filter and come back into this method with all the candidates, so it
    // has to run before the list and indices are stored; otherwise that inner call would overwrite
    // them.
    if (list->empty()) close();
    items = list;
    selectedIndex = 0;
    lowerVisibleIndex = 0;
    upperVisibleIndex = static_cast<int32_t>(entries.size()) - 1;
    updateLabels();
    updateSelectedItem();
    scrollBar->updateHandle(lowerVisibleIndex, itemCount(), static_cast<int32_t>(entries.size()));
}

// On an empty list the upper limit is -1 and wins, which itemAt() turns into no item.
int32_t CompletionList::bound(int32_t value) const {
    value = std::max(value, 0);
    return std::min(value, itemCount() - 1);
}

void CompletionList::updateIndices(int32_t modifier) {
    selectedIndex = bound(moved(selectedIndex, modifier));
    if (lowerVisibleIndex <= selectedIndex && selectedIndex <= upperVisibleIndex) return;
    lowerVisibleIndex = bound(moved(lowerVisibleIndex, modifier));
    upperVisibleIndex = bound(moved(upperVisibleIndex, modifier));
    if (upperVisibleIndex - lowerVisibleIndex != itemCount()) {
        // A window cut short at one end is stretched back to the number of rows. With 5 rows, 12
        // items and window 0 to 4, a step of 10 selects item 10 and gives 10 to 11; the upper
        // bound is the last item, so the lower becomes 12 - 5 = 7.
        if (lowerVisibleIndex == 0)
            upperVisibleIndex = static_cast<int32_t>(entries.size()) - 1;
        else if (upperVisibleIndex == itemCount() - 1)
            lowerVisibleIndex = itemCount() - static_cast<int32_t>(entries.size());
    }
}

void CompletionList::updateEntries() {
    updateLabels();
    updateSelectedItem();
    scrollBar->updateHandle(lowerVisibleIndex, itemCount(), static_cast<int32_t>(entries.size()));
}

CompletionList::Item CompletionList::itemAt(int32_t index) const {
    if (!items || index < 0 || index >= itemCount()) return std::nullopt;
    return (*items)[static_cast<size_t>(index)];
}

void CompletionList::updateLabels() {
    for (size_t r = 0; r < entries.size(); ++r)
        entries[r]->setItem(itemAt(lowerVisibleIndex + static_cast<int32_t>(r)).value_or(""));
}

void CompletionList::updateSelectedItem() {
    for (const auto& entry : entries) entry->set_selected(false);
    const int32_t row = selectedIndex - lowerVisibleIndex;
    if (row >= 0 && row < static_cast<int32_t>(entries.size()))
        entries[static_cast<size_t>(row)]->set_selected(true);
    // Fires on each redraw, even if the selection has not moved, and passes no item when the list
    // is empty.
    if (selectionChanged) selectionChanged(itemAt(selectedIndex));
}

void CompletionList::onKeyDown(const platform::KeyboardEvent& event) {
    // The stage listener stays registered while the list is hidden, so keys arrive then too.
    if (!visible) return;
    switch (event.keyCode) {
        case 13:
            // Reported before close(), which can refill the list and put the selection back to 0.
            if (completed) completed(itemAt(selectedIndex));
            close();
            break;
        case 27:
            close();
            break;
        case 38:
            updateIndices(-1);
            updateEntries();
            break;
        case 40:
            updateIndices(1);
            updateEntries();
            break;
        default:
            updateEntries();
            break;
    }
}

}  // namespace flixel::system::debug::completion
