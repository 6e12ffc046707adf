/*
 * Checks the elements that hold or arrange others: regions, nested layouts and cursor lists.
 * Regions go straight through their loader, while the other two need a whole layout, because they
 * depend on names that the layout resolves. Such layouts are destroyed at the end of their test.
 * The plain shared fixture is enough, as no pictures are used.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUIRegion.h"
#include "tests/engine/addons/ui/LoaderFixture.h"

using flixel::addons::ui::FlxUI;
using flixel::addons::ui::FlxUIRegion;
using flixel::addons::ui::interfaces::IFlxUIWidgetPtr;

using ContainerElementsTest = LoaderFixture;

TEST_F(ContainerElementsTest, RegionsTakeTheirSizeWithinBounds) {
    struct Case {
        const char* element;
        double w, h;
        bool visible;
    };
    // A missing size is 10, and the bounds are applied to it afterwards: width 20 with a maximum
    // of 5 gives 5, and 2 by 3 with a minimum of 8 by 9 gives 8 by 9. The percentages resolve
    // against 1280 by 720, so 50% is 640 and 10% is 72.
    for (const Case& c :
         {Case{"<region/>", 10, 10, true},
          {R"(<region visible="false" width="30" height="5"/>)", 30, 5, false},
          {R"(<region width="20"><max_size width="5"/></region>)", 5, 10, true},
          {R"(<region width="2" height="3"><min_size width="8" height="9"/></region>)", 8, 9, true},
          {R"(<region width="50%" height="10%"/>)", 640, 72, true}}) {
        SCOPED_TRACE(c.element);
        auto region = ui->_loadRegion(el(c.element));
        ASSERT_TRUE(region);
        EXPECT_DOUBLE_EQ(region->get_width(), c.w);
        EXPECT_DOUBLE_EQ(region->get_height(), c.h);
        EXPECT_EQ(region->get_visible(), c.visible);
    }
}

TEST_F(ContainerElementsTest, NestedLayoutsLoadTheirChildrenAndLookUpward) {
    auto root = layout(R"(<data>
        <definition name="small" width="7" height="3"/>
        <layout name="Panel" x="10" y="20">
          <region name="inner" use_def="small"/>
          <region name="below" width="4" height="4" y="inner.bottom"/>
        </layout>
        <region name="outer" width="1" height="1"/>
      </data>)");
    // Names are stored in lower case, so "Panel" is found as "panel".
    auto panel = std::dynamic_pointer_cast<FlxUI>(root->getAsset("panel"));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->name, "panel");
    EXPECT_DOUBLE_EQ(panel->get_x(), 10);
    EXPECT_DOUBLE_EQ(panel->get_y(), 20);
    auto inner = std::dynamic_pointer_cast<FlxUIRegion>(panel->getAsset("inner", false));
    ASSERT_TRUE(inner);
    EXPECT_DOUBLE_EQ(inner->get_width(), 7);  // the parent's definition
    // Passing false keeps the lookup inside one layout, and a parent does not search its nested
    // layouts. Without it, the panel goes on to its parent, so "outer" below yields the very same
    // widget.
    EXPECT_FALSE(root->getAsset("inner", false));
    EXPECT_EQ(panel->getAsset("outer"), root->getAsset("outer"));
    EXPECT_EQ(panel->_superIndexUI, root.get());
    // "ui" is the other name of the same element.
    auto other = layout(R"(<data><ui name="x"><region name="r"/></ui></data>)");
    auto nested = std::dynamic_pointer_cast<FlxUI>(other->getAsset("x"));
    ASSERT_TRUE(nested);
    EXPECT_TRUE(nested->getAsset("r", false));
    root->destroy();
    other->destroy();
}

TEST_F(ContainerElementsTest, CursorListsCollectWidgetsInTheSecondPass) {
    // The first cursor element stands before the regions it names, so its list can be filled only
    // after the widgets exist.
    auto root = layout(R"(<data>
        <cursor><list ids="a,b,missing,c"/><list ids="nothing"/></cursor>
        <region name="a"/><region name="b"/><region name="c"/>
        <cursor><list ids="c,a"/></cursor>
        <cursor/>
      </data>)");
    ASSERT_TRUE(root->cursorLists);
    const auto& lists = *root->cursorLists;
    // Two lists come from the first cursor, one from the second and none from the empty one. The
    // unknown id "missing" is skipped, a list whose ids all fail is kept but empty, and the
    // widgets follow the order of the ids, as "c,a" shows.
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0],
              (std::vector<IFlxUIWidgetPtr>{root->getAsset("a"), root->getAsset("b"), root->getAsset("c")}));
    EXPECT_TRUE(lists[1].empty());
    EXPECT_EQ(lists[2], (std::vector<IFlxUIWidgetPtr>{root->getAsset("c"), root->getAsset("a")}));
    // No list child: the lists stay absent.
    auto bare = layout(R"(<data><cursor/><region name="a"/></data>)");
    EXPECT_FALSE(bare->cursorLists);
    root->destroy();
    bare->destroy();
}
