/*
 * Checks how a group measures its members and how it treats the empty slots that removal leaves
 * behind. A recording subclass captures the sizes that calcBounds passes to the setters, while the
 * rectangle argument receives the position and the full extent. These two results can differ,
 * since plain sprites count towards the recorded size by position alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/addons/ui/FlxUIGroup.h"
#include "engine/addons/ui/FlxUIRegion.h"
#include "engine/math/FlxRect.h"

using flixel::FlxSprite;
using flixel::addons::ui::FlxUIGroup;
using flixel::addons::ui::FlxUIRegion;
using flixel::math::FlxRect;

namespace {

std::shared_ptr<FlxSprite> plain(double x, double y, int w, int h) {
    auto s = std::make_shared<FlxSprite>(x, y);
    s->makeGraphic(w, h);
    return s;
}

// A group that keeps what calcBounds hands its size setters, as the radio group and list do.
struct MeasuredGroup : FlxUIGroup {
    std::vector<double> widths, heights;
    // The base setter is not called, so the measured value is recorded without resizing anything.
    double set_width(double v) override {
        widths.push_back(v);
        return v;
    }
    double set_height(double v) override {
        heights.push_back(v);
        return v;
    }
};

}  // namespace

// A sprite counts as a point and a widget as a box. In "both" the sprite at (0, 0) sets the origin
// and the widget reaches 10 + 30 = 40 by 20 + 5 = 25. With sprites only, the size is the spread of
// their corners: 25 - 5 = 20 by 16 - 6 = 10.
TEST(FlxUIGroupBounds, WidgetsCountBySizeSpritesByPosition) {
    struct Member {
        bool widget;
        double x, y, w, h;
    };
    struct Case {
        const char* what;
        std::vector<Member> members;
        double wantW, wantH, wantX, wantY;
    };
    const Case cases[] = {
        {"a sprite", {{false, 10, 20, 50, 50}}, 0, 0, 10, 20},
        {"a widget", {{true, 10, 20, 50, 50}}, 50, 50, 10, 20},
        {"both", {{false, 0, 0, 8, 8}, {true, 10, 20, 30, 5}}, 40, 25, 0, 0},
        {"sprites only", {{false, 5, 6, 9, 9}, {false, 25, 16, 9, 9}}, 20, 10, 5, 6},
    };
    for (const Case& c : cases) {
        MeasuredGroup g;
        // Keeps add from measuring, so the single recorded width below must come from the explicit
        // calcBounds call.
        g.autoBounds = false;
        for (const Member& m : c.members)
            g.add(m.widget ? std::shared_ptr<FlxSprite>(std::make_shared<FlxUIRegion>(m.x, m.y, m.w, m.h))
                           : plain(m.x, m.y, static_cast<int>(m.w), static_cast<int>(m.h)));
        ASSERT_TRUE(g.widths.empty()) << c.what << ": without autoBounds nothing is measured";
        // The -1 values match no expected result, so a field left unwritten would fail the test.
        auto rect = FlxRect::get(-1, -1, -1, -1);
        g.calcBounds(rect);
        ASSERT_EQ(g.widths.size(), 1u) << c.what;
        EXPECT_EQ(g.widths.back(), c.wantW) << c.what;
        EXPECT_EQ(g.heights.back(), c.wantH) << c.what;
        EXPECT_EQ(rect->x, c.wantX) << c.what;
        EXPECT_EQ(rect->y, c.wantY) << c.what;
        // The rectangle's size is what the group's getters report: all members by size.
        EXPECT_EQ(rect->width, g.get_width()) << c.what;
    }
}

TEST(FlxUIGroupBounds, EachAddAndRemoveMeasuresOnce) {
    MeasuredGroup g;
    auto s = plain(0, 0, 4, 4);
    g.add(s);
    EXPECT_EQ(g.widths.size(), 1u);
    // The count is cumulative: one measurement from add, one more from remove.
    g.remove(s);
    EXPECT_EQ(g.widths.size(), 2u);
}

// A group whose slots are all empty measures as an empty one.
TEST(FlxUIGroupBounds, OnlyEmptySlotsMeasureAsEmpty) {
    MeasuredGroup g;
    auto s = plain(10, 20, 4, 4);
    g.add(s);
    g.remove(s);  // leaves an empty slot
    ASSERT_EQ(g.group->members.size(), 1u);
    // The setters receive 0, but the rectangle keeps the caller's values, so a caller cannot rely
    // on it being reset.
    auto rect = FlxRect::get(1, 2, 3, 4);
    g.calcBounds(rect);
    EXPECT_EQ(g.widths.back(), 0);
    EXPECT_EQ(g.heights.back(), 0);
    EXPECT_EQ(rect->x, 1);
    EXPECT_EQ(rect->width, 3);
}

// Removal nulls the slot instead of shortening the list, so a search for null succeeds only after
// a is removed.
TEST(FlxUIGroupBounds, NullIsFoundExactlyInAnEmptySlot) {
    FlxUIGroup g;
    EXPECT_FALSE(g.hasThis(nullptr));
    auto a = plain(0, 0, 2, 2), b = plain(0, 0, 2, 2);
    g.add(a);
    g.add(b);
    EXPECT_FALSE(g.hasThis(nullptr));
    EXPECT_TRUE(g.hasThis(b));
    g.remove(a);
    EXPECT_TRUE(g.hasThis(nullptr));
    EXPECT_FALSE(g.hasThis(a));
    g.setScrollFactor(0.5, 0.25);  // passes the empty slot by
    EXPECT_EQ(b->scrollFactor->get_x(), 0.5);
    EXPECT_EQ(b->scrollFactor->get_y(), 0.25);
    EXPECT_EQ(g.scrollFactor->get_x(), 1) << "the group's own stays";
}
