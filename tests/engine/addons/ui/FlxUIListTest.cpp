// The widget list: which widgets the window shows, the counts and buttons, batched layouts.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/FlxUIList.h"
#include "tests/engine/addons/ui/UiButtonFixture.h"

using namespace flixel;
using flixel::addons::ui::FlxUIButton;
using flixel::addons::ui::FlxUIList;

namespace {

// Builds n separate widgets whose blue value rises by 0x30, so five of them end at 0xF0 and still
// fit in one byte. The last argument asks for a unique graphic per widget.
std::vector<std::shared_ptr<FlxSprite>> widgets(int n, int w = 30, int h = 20) {
    std::vector<std::shared_ptr<FlxSprite>> out;
    for (int i = 0; i < n; ++i) {
        auto s = std::make_shared<FlxSprite>();
        s->makeGraphic(w, h, util::FlxColor(0xFF000000u | static_cast<uint32_t>(0x30 * (i + 1))), true);
        out.push_back(s);
    }
    return out;
}

}  // namespace

class UiList : public UiButtonTest {
protected:
    void SetUp() override {
        UiButtonTest::SetUp();
        startUi([](RecordingScreen&) {});
    }
    // Shown widgets by index, and where each shown one stands relative to the list.
    struct Window {
        std::vector<int> shown;
        std::vector<double> offsets;
        bool operator==(const Window&) const = default;
    };
    // Reads the layout back from the widgets themselves rather than from the list's own counts, so
    // the two can be checked against each other. Offsets are taken along the stacking axis only.
    static Window window(FlxUIList& list, const std::vector<std::shared_ptr<FlxSprite>>& items) {
        Window w;
        for (size_t i = 0; i < items.size(); ++i) {
            if (!items[i]->visible) continue;
            w.shown.push_back(static_cast<int>(i));
            w.offsets.push_back(list.get_stacking() == FlxUIList::STACK_VERTICAL ? items[i]->y - list.y
                                                                                 : items[i]->x - list.x);
        }
        return w;
    }
    // The cast is unchecked, so the pointer must be non-null and hold a FlxUIButton.
    static std::string labelOf(const addons::ui::interfaces::IFlxUIButtonPtr& b) {
        return static_cast<FlxUIButton&>(*b).label->text;
    }
};

TEST_F(UiList, WindowCountsAndButtons) {
    const auto items = widgets(5);
    FlxUIList list(10, 10, items, 0, 50, std::nullopt, FlxUIList::STACK_VERTICAL, 5);
    auto prev = std::dynamic_pointer_cast<FlxSprite>(list.prevButton);
    auto next = std::dynamic_pointer_cast<FlxSprite>(list.nextButton);
    // With index 1, widgets 1 and 2 take 20 + 5 + 20 = 45 pixels and a third would end at 70. One
    // widget is left before and 5 - 1 - 2 = 2 after. Index 7 is kept as given rather than clamped,
    // which leaves the window empty.
    struct Step {
        int scroll;
        Window window;
        int previous, following;
        bool prevShown, nextShown;
    };
    // Five 20-pixel widgets in 50 pixels with a gap of 5: two at a time.
    for (const Step& s :
         {Step{0, {{0, 1}, {0, 25}}, 0, 3, false, true}, Step{1, {{1, 2}, {0, 25}}, 1, 2, true, true},
          Step{3, {{3, 4}, {0, 25}}, 3, 0, true, false}, Step{7, {{}, {}}, 7, 4, true, true}}) {
        list.set_scrollIndex(s.scroll);
        EXPECT_EQ(window(list, items), s.window) << s.scroll;
        EXPECT_EQ(list.amountPrevious, s.previous) << s.scroll;
        EXPECT_EQ(list.amountNext, s.following) << s.scroll;
        // A button is a member of the list only while there is something to scroll to on its side.
        EXPECT_EQ(list.hasThis(prev), s.prevShown) << s.scroll;
        EXPECT_EQ(list.hasThis(next), s.nextShown) << s.scroll;
    }
    list.set_scrollIndex(0);
    EXPECT_EQ(labelOf(list.nextButton), "3 more...");
    // The next button stands below the list's height.
    EXPECT_EQ(next->y, list.y + 50 + 2);
    // A click moves the index by the amount passed and lays the list out again, which also renews
    // the counts in both labels.
    list.onClick(1);
    EXPECT_EQ(list.get_scrollIndex(), 1);
    EXPECT_EQ(labelOf(list.prevButton), "1 more...");
    EXPECT_EQ(labelOf(list.nextButton), "2 more...");
    list.destroy();
}

TEST_F(UiList, UnboundedAndEmptyLists) {
    const auto items = widgets(3);
    // A height of 0 sets no limit, so all three widgets are shown and nothing is left for the next
    // button.
    FlxUIList open(0, 0, items, 0, 0);
    EXPECT_EQ(window(open, items), (Window{{0, 1, 2}, {0, 20, 40}}));
    EXPECT_EQ(open.amountNext, 0);
    // Here the width is the limit: 30 + 4 + 30 = 64 fits in 70, while a third widget would end at
    // 98.
    FlxUIList row(0, 0, items, 70, 0, std::nullopt, FlxUIList::STACK_HORIZONTAL, 4);
    EXPECT_EQ(window(row, items), (Window{{0, 1}, {0, 34}}));
    FlxUIList none;
    // An empty list reports -1 rather than 0, and the next button must stay out in that case too.
    EXPECT_EQ(none.amountNext, -1);
    EXPECT_FALSE(none.hasThis(std::dynamic_pointer_cast<FlxSprite>(none.nextButton)));
}

TEST_F(UiList, MoreStringTemplates) {
    FlxUIList list;
    struct Case {
        const char* templ;
        std::string text;
    };
    // Each <X> in the template is replaced, and a template without one is used word for word.
    for (const Case& c : {Case{"<X> more...", "4 more..."}, Case{"more", "more"}, Case{"<X>/<X>", "4/4"}}) {
        list.set_moreString(c.templ);
        EXPECT_EQ(list.getMoreString(4), c.text);
    }
}

TEST_F(UiList, LayoutsWaitForTheBatchAndSurviveHiding) {
    const auto items = widgets(4);
    FlxUIList list(0, 0, items, 0, 50);
    // While this flag is set, a setter stores its value without a layout. The spacing of 10
    // therefore shows only after setSize, where 3 x 20 + 2 x 10 = 80 fits in 100 and a fourth
    // widget would end at 110.
    list._skipRefresh = true;
    list.set_spacing(10);
    EXPECT_EQ(window(list, items), (Window{{0, 1}, {0, 20}})) << "nothing moves while skipped";
    list._skipRefresh = false;
    list.setSize(0, 100);
    EXPECT_EQ(window(list, items), (Window{{0, 1, 2}, {0, 30, 60}}));
    // Showing the list again must not simply show its members, or widget 3 would appear outside
    // the window.
    list.set_visible(false);
    list.set_visible(true);
    EXPECT_FALSE(items[3]->visible) << "outside the window stays hidden";
}

TEST_F(UiList, DestroyTakesBothButtons) {
    auto list = std::make_shared<FlxUIList>(0, 0, widgets(1), 0, 50);
    auto prev = std::dynamic_pointer_cast<FlxUIButton>(list->prevButton);
    auto next = std::dynamic_pointer_cast<FlxUIButton>(list->nextButton);
    // One 20-pixel widget fits in 50, so neither button is a member. Destroying only the members
    // would miss both, which is why the pointers are held here to look at afterwards.
    ASSERT_FALSE(list->hasThis(prev));
    list->destroy();
    EXPECT_FALSE(prev->label) << "the button not shown is destroyed too";
    EXPECT_FALSE(next->label);
    EXPECT_FALSE(list->prevButton);
    // A second destroy must cope with buttons that are already gone.
    list->destroy();
    EXPECT_FALSE(list->prevButton);
    EXPECT_FALSE(list->nextButton);
    EXPECT_FALSE(prev->label) << "released once, still released";
}
