/*
 * Feeds layout markup with dropdown and tab menu elements to the loader and checks the widgets
 * that come out. Each test hands one document to layout(), fetches the menus by name from the
 * returned FlxUI and reads their state directly. The documents mix complete elements with sparse
 * or partly unresolvable ones, so defaults and skipped entries are covered beside the plain case.
 * The root is destroyed only after the last check, because the menus belong to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUI9SliceSprite.h"
#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/FlxUIDropDownHeader.h"
#include "engine/addons/ui/FlxUIDropDownMenu.h"
#include "engine/addons/ui/FlxUIRegion.h"
#include "engine/addons/ui/FlxUISprite.h"
#include "engine/addons/ui/FlxUITabMenu.h"
#include "engine/addons/ui/FlxUIText.h"
#include "tests/engine/addons/ui/LoaderFixture.h"

using flixel::addons::ui::FlxUI;
using flixel::addons::ui::FlxUIButton;
using flixel::addons::ui::FlxUIDropDownMenu;
using flixel::addons::ui::FlxUITabMenu;

class MenuElementsTest : public LoaderFixture {
protected:
    // The base fixture is set up before the pictures are added. Each one is put under the same
    // path it is shipped at, so the menus' default graphics can be found by their usual ids.
    void SetUp() override {
        LoaderFixture::SetUp();
        for (const char* pic : {"button.png", "button_toggle.png", "box.png", "dropdown_mark.png", "tab.png",
                                "tab_back.png", "chrome_flat.png", "chrome.png"})
            putShipped(std::string("flixel/flixel-ui/img/") + pic,
                       std::string("flixel/flixel-ui/img/") + pic);
    }
    // Gives null both when the lookup yields nothing and when the asset has another type than T,
    // so callers assert the result before they rely on it.
    template <class T>
    std::shared_ptr<T> first(const std::shared_ptr<FlxUI>& root, const std::string& name) {
        return std::dynamic_pointer_cast<T>(root->getAsset(name));
    }
};

TEST_F(MenuElementsTest, DropDownsListDataItemsOrDefinedButtons) {
    auto root = layout(R"(<data>
        <definition name="item" label="Item" width="100"/>
        <definition name="head" text="ignored" width="90"/>
        <definition name="back" width="120" height="20" color="0xff222222"/>
        <dropdown name="menu" label="Pick"><data name="A" label="First"/><data name="b" label="Second"/>
          <asset def="item" name="never"/></dropdown>
        <dropdown name="assets"><asset def="item" name="One"/><asset def="missing" name="two"/></dropdown>
        <dropdown name="labelled" label="Pick" label_def="head" back_def="back" panel_def="nothing"/>
        <dropdown name="empty"/>
      </data>)");
    auto menu = first<FlxUIDropDownMenu>(root, "menu");
    ASSERT_TRUE(menu);
    // The element also holds an asset child, yet only the two data children are listed: once there
    // are data items, asset children are not used.
    ASSERT_EQ(menu->list.size(), 2u);
    // Names are lower-cased on load ("A" becomes "a") while labels keep their case. With nothing
    // chosen yet, the first item is the selected one.
    EXPECT_EQ(menu->list[0]->name, "a");
    EXPECT_EQ(menu->list[0]->label->text, "First");
    EXPECT_EQ(menu->list[1]->name, "b");
    EXPECT_EQ(menu->get_selectedId(), "a");
    // A label without its own text definition leaves the header's default text.
    EXPECT_NE(menu->header->text->text, "Pick");

    auto assets = first<FlxUIDropDownMenu>(root, "assets");
    // Only "One" resolves to a definition. The entry that points to "missing" is logged and left
    // out, and the rest of the list still loads.
    ASSERT_EQ(assets->list.size(), 1u);
    EXPECT_EQ(assets->list[0]->name, "one");
    EXPECT_TRUE(logged("asset def \"missing\" names no definition, skipped"));

    auto labelled = first<FlxUIDropDownMenu>(root, "labelled");
    // The label attribute replaces the text "ignored" that comes with the label definition.
    EXPECT_EQ(labelled->header->text->text, "Pick");
    EXPECT_DOUBLE_EQ(labelled->header->background->get_width(), 120);
    EXPECT_TRUE(logged("panel_def \"nothing\" names no definition, skipped"));
    ASSERT_TRUE(labelled->dropPanel);  // the menu's own panel

    // Without children the menu is still built, just with an empty list.
    EXPECT_TRUE(first<FlxUIDropDownMenu>(root, "empty")->list.empty());
    root->destroy();
}

TEST_F(MenuElementsTest, TabMenusBuildTabsBackAndContentLayouts) {
    auto root = layout(R"(<data>
        <definition name="tabdef" width="60" height="18"><text color="0xffff0000"/></definition>
        <tab_menu name="plain" width="300" height="200">
          <tab name="one" label="One"/><tab id="Two" label="Two" height="30"/><tab label="no name"/>
          <group name="one"><region name="inside" width="5" height="5"/></group>
          <group name="stray"/>
        </tab_menu>
        <tab_menu name="defined" back_type="REGION" stretch_tabs="false" spacing="" tab_x="4" tab_y="2">
          <tab name="a" label="A" use_def="tabdef"/><tab name="b" label="B"/>
          <stacking toggled="BACK" untoggled="front"/>
        </tab_menu>
        <tab_menu name="none" back_type="sprite" width="40" height="10"/>
      </data>)");
    auto plain = first<FlxUITabMenu>(root, "plain");
    ASSERT_TRUE(plain);
    // Three tabs are written but the third has neither name nor id, so it is dropped. For the
    // second, the id stands in for the name and is lower-cased to "two".
    ASSERT_EQ(plain->_tabs.size(), 2u);
    auto one = std::dynamic_pointer_cast<FlxUIButton>(plain->_tabs[0]);
    auto two = std::dynamic_pointer_cast<FlxUIButton>(plain->_tabs[1]);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->name, "one");
    EXPECT_EQ(two->name, "two");
    // The first tab is the others' definition; no text child: white labels with a bare outline.
    EXPECT_EQ(one->label->color.bits() & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(one->label->borderStyle, flixel::text::FlxTextBorderStyle::OUTLINE);
    EXPECT_TRUE(plain->_stretch_tabs);  // the definition has no width
    // No back_type is given here, which selects the nine-slice back with the flat chrome picture.
    EXPECT_TRUE(std::dynamic_pointer_cast<flixel::addons::ui::FlxUI9SliceSprite>(plain->_back));
    EXPECT_EQ(std::dynamic_pointer_cast<flixel::addons::ui::FlxUI9SliceSprite>(plain->_back)->_asset_id,
              "flixel/flixel-ui/img/chrome_flat.png");
    // A group gets its content layout even when no tab carries its name, as "stray" shows.
    ASSERT_EQ(plain->_tab_groups.size(), 2u);
    auto content = std::dynamic_pointer_cast<FlxUI>(plain->_tab_groups[0]);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->name, "one");
    EXPECT_TRUE(content->getAsset("inside", false));
    // The content's parent index is the outer layout, not the tab menu that holds it.
    EXPECT_EQ(content->_superIndexUI, root.get());
    EXPECT_GT(content->get_y() - plain->get_y(), one->get_height() / 2);  // below the tabs
    EXPECT_EQ(plain->_tab_groups[1]->name, "stray");
    // The first tab starts out selected, and its group is the one shown.
    EXPECT_EQ(plain->_selected_tab_id, "one");
    EXPECT_TRUE(content->get_visible());

    auto defined = first<FlxUITabMenu>(root, "defined");
    ASSERT_TRUE(defined);
    // The back type is matched without regard to case.
    EXPECT_TRUE(std::dynamic_pointer_cast<flixel::addons::ui::FlxUIRegion>(defined->_back));
    EXPECT_FALSE(defined->_stretch_tabs);  // the definition has a width
    EXPECT_FALSE(defined->_tab_spacing);
    // The toggled word comes first and the untoggled one second, both lower-cased.
    EXPECT_EQ(defined->_tab_stacking, (std::vector<std::string>{"back", "front"}));
    EXPECT_DOUBLE_EQ(defined->_tab_offset->get_x(), 4);
    // This tab names no definition, yet has the width 60 and the red text colour of "tabdef",
    // which it gets by way of the first tab.
    auto b = std::dynamic_pointer_cast<FlxUIButton>(defined->_tabs[1]);
    EXPECT_DOUBLE_EQ(b->get_width(), 60);
    EXPECT_EQ(b->up_color->bits(), 0xFFFF0000u);

    auto none = first<FlxUITabMenu>(root, "none");
    ASSERT_TRUE(none);
    // A tab menu without tabs is valid: it still has its back, and nothing to stretch.
    EXPECT_TRUE(none->_tabs.empty());
    EXPECT_FALSE(none->_stretch_tabs);
    EXPECT_TRUE(std::dynamic_pointer_cast<flixel::addons::ui::FlxUISprite>(none->_back));
    root->destroy();
}
