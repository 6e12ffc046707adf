#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/DebuggerStage.h"
#include "engine/debug/completion/CompletionList.h"
#include "engine/debug/completion/CompletionListEntry.h"
#include "engine/debug/completion/CompletionListScrollBar.h"
#include "platform/Error.h"
#include "platform/display/Bitmap.h"
#include "platform/text/TextField.h"

using flixel::system::debug::completion::CompletionList;
using Items = std::vector<std::string>;

namespace {

class CompletionListTest : public DebuggerStage {
protected:
    void keyDown(uint32_t code) { key(platform::KeyboardEvent::KEY_DOWN, code); }
    static Items labels(const CompletionList& list) {
        Items out;
        for (const auto& e : list.entries) out.push_back(e->label->get_text());
        return out;
    }
};

TEST_F(CompletionListTest, FiltersWithoutCaseAndRanksWithCase) {
    struct Case {
        const char* filter;
        Items candidates;
        Items want;
    };
    const Case cases[] = {
        {"", {"_parent", "Spawn", "pause"}, {"_parent", "Spawn", "pause"}},
        {"pa", {"_parent", "Spawn", "pause"}, {"pause", "_parent", "Spawn"}},
        // Filtering ignores case, ranking does not: "pause" is kept, at rank 0.
        {"P", {"pause", "Pointer", "Up"}, {"Pointer", "Up", "pause"}},
        // Equal ranks: shorter first; equal lengths keep the candidates' order.
        {"x", {"xyzw", "xab", "xcd", "x"}, {"x", "xab", "xcd", "xyzw"}},
        {"zz", {"alpha", "beta"}, {}},
    };
    for (const Case& c : cases) {
        CompletionList list(5);
        list.show(0, c.candidates);
        list.set_filter(std::string(c.filter));
        EXPECT_EQ(*list.items, c.want) << "filter " << c.filter;
    }
    EXPECT_EQ(CompletionList::startsWithExt("__init", "in"), 1);
    EXPECT_EQ(CompletionList::startsWithExt("init", "in"), 2);
    EXPECT_EQ(CompletionList::startsWithExt("begin", "in"), 0);
}

TEST_F(CompletionListTest, RowsAndScrollBarShowTheVisiblePart) {
    CompletionList list(5);
    EXPECT_EQ(list.actualHeight, 100);
    list.setY(300);
    EXPECT_EQ(list.y, 200);
    list.show(12, {"a", "b", "c"});
    EXPECT_TRUE(list.visible);
    EXPECT_EQ(list.x, 12);
    EXPECT_EQ(labels(list), (Items{"a", "b", "c", "", ""}));
    EXPECT_EQ(list.scrollBar->handle->scaleY, 100);  // three of five rows: the whole bar
    EXPECT_EQ(list.scrollBar->x, 150);
    EXPECT_TRUE(list.entries[0]->get_selected());

    Items many;
    for (int i = 0; i < 20; ++i) many.push_back("item" + std::to_string(i));
    list.close();
    list.show(0, many);
    EXPECT_DOUBLE_EQ(list.scrollBar->handle->scaleY, 25);  // 5 of 20
    for (int i = 0; i < 7; ++i) keyDown(40);
    EXPECT_EQ(list.selectedIndex, 7);
    EXPECT_EQ(list.lowerVisibleIndex, 3);
    EXPECT_EQ(labels(list).front(), "item3");
    EXPECT_DOUBLE_EQ(list.scrollBar->handle->y, 15);
    EXPECT_TRUE(list.entries[4]->get_selected());

    // A long name is cut at the row's edge.
    list.entries[0]->setItem(std::string(80, 'W'));
    EXPECT_EQ(list.entries[0]->label->get_width(), 150);
}

TEST_F(CompletionListTest, KeysMoveAcceptAndClose) {
    CompletionList list(2);
    std::vector<std::optional<std::string>> changed;
    std::optional<std::string> accepted;
    int closedCount = 0;
    list.selectionChanged = [&](const CompletionList::Item& item) { changed.push_back(item); };
    list.completed = [&](const CompletionList::Item& item) { accepted = item; };
    list.closed = [&] { ++closedCount; };
    list.show(0, {"one", "two", "three"});
    keyDown(38);  // Up on the first item stays there
    EXPECT_EQ(list.selectedIndex, 0);
    keyDown(40);
    keyDown(40);
    keyDown(40);  // Down on the last stays there
    EXPECT_EQ(list.selectedIndex, 2);
    EXPECT_EQ(list.lowerVisibleIndex, 1);
    EXPECT_EQ(list.upperVisibleIndex, 2);
    EXPECT_EQ(changed.back(), "three");
    keyDown(13);
    EXPECT_EQ(accepted, "three");
    EXPECT_FALSE(list.visible);
    EXPECT_EQ(closedCount, 1);
    EXPECT_EQ(list.get_filter(), std::nullopt);
    keyDown(40);  // ignored while hidden
    EXPECT_EQ(list.selectedIndex, 0);

    list.show(0, {"one"});
    keyDown(27);
    EXPECT_FALSE(list.visible);
    EXPECT_EQ(closedCount, 2);

    // Setting the filter to its value does nothing, not even a redraw.
    list.show(0, {"one", "two"});
    const size_t before = changed.size();
    list.set_filter(std::string());
    EXPECT_EQ(changed.size(), before);

    // Enter without a callback only closes.
    list.completed = nullptr;
    keyDown(13);
    EXPECT_FALSE(list.visible);
}

TEST_F(CompletionListTest, FilterMatchingNothingClosesOnceAndStaysHidden) {
    CompletionList list(3);
    std::vector<std::optional<std::string>> changed;
    int closedCount = 0;
    list.selectionChanged = [&](const CompletionList::Item& item) { changed.push_back(item); };
    list.closed = [&] { ++closedCount; };
    list.show(0, {"alpha", "beta"});
    changed.clear();
    list.set_filter(std::string("zz"));
    EXPECT_FALSE(list.visible);
    EXPECT_EQ(closedCount, 1);
    // The close lists every candidate again for a moment, then the empty result is stored.
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0], "alpha");
    EXPECT_EQ(changed[1], std::nullopt);
    EXPECT_EQ(list.get_filter(), "zz");
    EXPECT_TRUE(list.items->empty());
}

TEST_F(CompletionListTest, EmptyCandidatesCloseWithoutEnd) {
    // With no candidates every filter lists nothing; closing must not filter again, or the list
    // closes, filters and closes without end.
    CompletionList list(3);
    int closedCount = 0;
    list.closed = [&] { ++closedCount; };
    list.show(0, {});
    EXPECT_FALSE(list.visible);
    EXPECT_EQ(closedCount, 1);
    list.set_filter(std::string("a"));
    EXPECT_EQ(closedCount, 2);
    EXPECT_EQ(list.get_filter(), "a");
    EXPECT_EQ(list.bound(4), -1);
}

}  // namespace

TEST_F(CompletionListTest, CapacityAndStepsStayWithinWhatAListHolds) {
    // Each row is a sprite of its own: a capacity no screen shows is refused, not made.
    for (int32_t capacity : {-1, INT32_MIN, 4097, INT32_MAX})
        EXPECT_THROW(CompletionList{capacity}, platform::Error) << capacity;
    CompletionList empty(0);
    EXPECT_TRUE(empty.entries.empty());

    // A step of any size lands on the first or the last candidate.
    CompletionList list(3);
    list.show(0, {"a", "b", "c", "d", "e"});
    list.updateIndices(INT32_MAX);
    EXPECT_EQ(list.selectedIndex, 4);
    list.updateIndices(INT32_MIN);
    EXPECT_EQ(list.selectedIndex, 0);
    EXPECT_EQ(list.lowerVisibleIndex, 0);
}
