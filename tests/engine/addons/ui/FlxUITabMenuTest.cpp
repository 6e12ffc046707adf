/*
 * Checks how a tab menu builds, orders, lays out and selects its tabs, and how it shows the group
 * whose name matches the chosen tab. Menus are made from plain names through menuOf or from
 * ready-made buttons, then read through their tab list, back panel and draw order. Tabs are sorted
 * by name, so the indexes used here follow the alphabet and not the order of the arguments. Clicks
 * are simulated by calling a tab's callback, and the resulting events are read from the fixture's
 * screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxUI9SliceSprite.h"
#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/FlxUITabMenu.h"
#include "tests/engine/addons/ui/InputFieldFixture.h"

using flixel::FlxSprite;
using flixel::addons::ui::FlxUI9SliceSprite;
using flixel::addons::ui::FlxUIButton;
using flixel::addons::ui::FlxUIGroup;
using flixel::addons::ui::FlxUITabMenu;
using platform::Dynamic;

namespace {

// The label differs from the name ("Note" gets "Note label"), so a test can tell which of the two
// the menu used. Null and nullopt for the first two arguments ask for the default panel and for
// tabs built from the records.
std::shared_ptr<FlxUITabMenu> menuOf(const std::vector<std::string>& names, bool stretch = false,
                                     std::optional<double> spacing = std::nullopt,
                                     flixel::math::FlxPointPtr offset = nullptr) {
    std::vector<FlxUITabMenu::NameLabel> records;
    for (const auto& n : names) records.push_back({n, n + " label"});
    return std::make_shared<FlxUITabMenu>(nullptr, std::nullopt, records, offset, stretch, spacing);
}

// Each name is followed by a space, the last one too, so expected strings end in a space.
std::string order(const FlxUITabMenu& m) {
    std::string s;
    for (const auto& t : m._tabs) s += FlxUITabMenu::nameOf(*t) + " ";
    return s;
}

// The group is matched to a tab by its name. The button inside gives the skipButtonUpdate check
// something to reach within a group.
std::shared_ptr<FlxUIGroup> groupNamed(const std::string& name) {
    auto g = std::make_shared<FlxUIGroup>();
    g->name = name;
    g->add(std::make_shared<FlxUIButton>(0, 0, std::string("in ") + name));
    return g;
}

// Casting to a reference throws std::bad_cast when the tab is not a button, or is reached through
// a failed pointer cast, so a wrong member ends the test instead of counting as untoggled.
bool toggled(const FlxUITabMenu::TabPtr& t) {
    return dynamic_cast<FlxUIButton&>(*t).get_toggled();
}

}  // namespace

TEST_F(InputFieldTest, TabMenuBuildsItsBackAndTabsInNameOrder) {
    auto m = menuOf({"Song", "Section", "Note"});
    auto back = std::dynamic_pointer_cast<FlxUI9SliceSprite>(m->getBack());
    ASSERT_TRUE(back) << "a nine-slice panel by default";
    EXPECT_EQ(back->get_width(), 200);
    EXPECT_EQ(back->get_height(), 200);
    EXPECT_EQ(order(*m), "Note Section Song ");
    ASSERT_EQ(m->get_numTabs(), 3);
    auto& first = dynamic_cast<FlxUIButton&>(*m->_tabs[0]);
    EXPECT_EQ(first.getLabel()->text, "Note label");
    EXPECT_EQ(first.get_width(), 80);
    EXPECT_EQ(first.get_height(), 20);
    EXPECT_EQ(first.getLabel()->borderStyle, flixel::text::FlxTextBorderStyle::OUTLINE);
    EXPECT_EQ(first.up_toggle_color->bits(), 0x00FFFFFFu);
    EXPECT_TRUE(first.has_toggle);
    EXPECT_EQ(back->y, 18) << "the panel overlaps the tabs' bottom 2 px";
    // The tabs are 20 high and the panel starts 2 px up, at 18; with its own 200 that makes 218.
    EXPECT_EQ(m->get_height(), 218);
    m->showTabInt(0);
    EXPECT_EQ(m->get_selected_tab_id(), "Note");

    // Equal names keep the order they were given in.
    auto b1 = std::make_shared<FlxUIButton>(0, 0, std::string("1"));
    auto a = std::make_shared<FlxUIButton>(0, 0, std::string("2"));
    auto b2 = std::make_shared<FlxUIButton>(0, 0, std::string("3"));
    b1->name = b2->name = "b";
    a->name = "a";
    // The two tabs named "b" were given as b1, b2 with "a" between them. The sort moves "a" to the
    // front and must be stable to keep b1 ahead of b2.
    FlxUITabMenu same(nullptr, std::vector<FlxUITabMenu::TabPtr>{b1, a, b2});
    ASSERT_EQ(same._tabs.size(), 3u);
    EXPECT_EQ(same._tabs[0], a);
    EXPECT_EQ(same._tabs[1], b1);
    EXPECT_EQ(same._tabs[2], b2);

    // Neither tabs nor names: an empty tab list.
    FlxUITabMenu bare;
    EXPECT_EQ(bare.get_numTabs(), 0);
    EXPECT_FALSE(bare.getFirstTab());
    // With no tabs the panel is not pushed down, so the height is the panel's 200 and not 218.
    EXPECT_EQ(bare.get_height(), 200);
    // Adding the first group normally selects the first tab; here there is none, so the selection
    // stays at -1.
    bare.addGroup(groupNamed(""));
    EXPECT_EQ(bare.get_selected_tab(), -1);
    m->destroy();
    same.destroy();
    bare.destroy();
}

TEST_F(InputFieldTest, TabMenuLayouts) {
    struct Case {
        const char* name;
        bool stretch;
        std::optional<double> spacing;
        double ox, oy;
        double resizeW, resizeH;  // 0: no resize
        std::vector<double> xs, widths;
        double backY, backW, backH;
    };
    // Plain tabs sit 80 apart, and a spacing of 4 makes that 84. In the stretched case 301 / 3 is
    // 100.33, and whole pixels of 101 + 100 + 100 fill 301 exactly, which puts the tabs at 0, 101
    // and 201. The panel's height there is 400 less the 20 of the tabs, 380.
    const std::vector<Case> cases = {
        {"plain", false, std::nullopt, 0, 0, 0, 0, {0, 80, 160}, {80, 80, 80}, 18, 200, 200},
        {"spacing", false, 4, 0, 0, 0, 0, {0, 84, 168}, {80, 80, 80}, 18, 200, 200},
        {"offset moves the tabs, not the panel",
         false,
         std::nullopt,
         5,
         7,
         0,
         0,
         {5, 85, 165},
         {80, 80, 80},
         18,
         200,
         200},
        {"stretched over 301",
         true,
         std::nullopt,
         0,
         0,
         301,
         400,
         {0, 101, 201},
         {101, 100, 100},
         18,
         301,
         380},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A zero offset is passed as null, so those cases also cover a menu without an offset
        // point.
        auto offset = c.ox || c.oy ? flixel::math::FlxPoint::get(c.ox, c.oy) : nullptr;
        auto m = menuOf({"a", "b", "c"}, c.stretch, c.spacing, offset);
        if (c.resizeW) m->resize(c.resizeW, c.resizeH);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(m->_tabs[i]->x, c.xs[i]) << i;
            EXPECT_NEAR(m->_tabs[i]->get_width(), c.widths[i], 1e-9) << i;
            EXPECT_EQ(m->_tabs[i]->y, c.oy) << i;
        }
        EXPECT_EQ(m->getBack()->y, c.backY);
        EXPECT_EQ(m->getBack()->get_width(), c.backW);
        EXPECT_EQ(m->getBack()->get_height(), c.backH);
        // Just one case resizes, so the sum is written out: the panel's top at 18 plus its height
        // of 380.
        if (c.resizeW) EXPECT_EQ(m->get_height(), 398);
        m->destroy();
    }

    // The widths asked of stretched tabs share the whole width; the button keeps whole pixels.
    struct Tab : FlxUIButton {
        std::vector<double> asked;
        Tab() : FlxUIButton(0, 0, std::string("t")) {}
        // Records the exact width before the base class rounds it. A resize made inside the
        // FlxUIButton constructor does not arrive here, since the derived part does not exist yet.
        void resize(double w, double h) override {
            asked.push_back(w);
            FlxUIButton::resize(w, h);
        }
    };
    std::vector<std::shared_ptr<Tab>> tabs = {std::make_shared<Tab>(), std::make_shared<Tab>(),
                                              std::make_shared<Tab>()};
    // The names are already in sorted order, so tabs[i] is also the menu's tab i.
    tabs[0]->name = "a", tabs[1]->name = "b", tabs[2]->name = "c";
    FlxUITabMenu m(nullptr, std::vector<FlxUITabMenu::TabPtr>(tabs.begin(), tabs.end()), std::nullopt,
                   nullptr, true);
    m.distributeTabs(301);
    // The last request is read because building the menu may have sized the tabs as well. The
    // first tab is asked for one pixel more than the others: 301 / 3 + 1 = 101.33 against 100.33.
    EXPECT_NEAR(tabs[0]->asked.back(), 101.333333, 1e-6);
    EXPECT_NEAR(tabs[1]->asked.back(), 100.333333, 1e-6);
    EXPECT_NEAR(tabs[2]->asked.back(), 100.333333, 1e-6);
    m.destroy();
}

TEST_F(InputFieldTest, TabMenuSelectsGroupsAndReportsClicks) {
    auto m = menuOf({"Song", "Section", "Note"});
    auto note = groupNamed("Note"), song = groupNamed("Song"), other = groupNamed("Other");
    m->addGroup(song);
    // The group added was "Song", yet "Note" is selected, which is why song is hidden until its
    // own tab is chosen.
    EXPECT_EQ(m->get_selected_tab_id(), "Note") << "the first group selects the first tab by name";
    EXPECT_FALSE(song->visible);
    m->addGroup(note);
    m->addGroup(other);
    EXPECT_TRUE(note->visible);
    EXPECT_TRUE(note->active);
    EXPECT_FALSE(other->visible);
    EXPECT_EQ(note->y, m->getBack()->y) << "level with the panel's top";
    m->addGroup(note);
    EXPECT_EQ(m->_tab_groups.size(), 3u) << "a member is not added twice";

    // Back to front: the other tabs, the panel, the selected tab, the groups.
    auto& members = m->group->members;
    ASSERT_EQ(members.size(), 7u);
    EXPECT_FALSE(toggled(std::dynamic_pointer_cast<FlxUITabMenu::Tab>(members[0])));
    EXPECT_FALSE(toggled(std::dynamic_pointer_cast<FlxUITabMenu::Tab>(members[1])));
    EXPECT_EQ(members[2], m->getBack());
    EXPECT_EQ(members[3], m->getTab(std::string("Note")));
    EXPECT_EQ(members[4], song);

    auto songTab = m->getTab(std::string("Song"));
    dynamic_cast<FlxUIButton&>(*songTab).set_params(Dynamic::array({Dynamic(3)}));
    // Runs the tab's release callback directly, with no mouse involved. The tab's params must
    // travel along, so the 3 set above is expected in the event.
    songTab->onUp->callback();
    EXPECT_EQ(m->get_selected_tab(), 2);
    EXPECT_TRUE(song->visible);
    EXPECT_FALSE(note->visible);
    EXPECT_FALSE(other->visible) << "a group without a tab stays hidden";
    EXPECT_TRUE(toggled(songTab));
    EXPECT_FALSE(toggled(m->_tabs[0]));
    ASSERT_FALSE(screen->events.empty());
    EXPECT_EQ(screen->events.back(), "tab_menu_click:Song");
    EXPECT_EQ(screen->params.back().at(0).asInt(), 3);

    // One step outside either end of the valid range 0 to 2. Both clear the selection, hide the
    // shown group and release the toggled tab.
    for (int32_t bad : {-1, 3}) {
        m->showTabInt(bad);
        EXPECT_EQ(m->get_selected_tab(), -1);
        EXPECT_EQ(m->get_selected_tab_id(), "");
        EXPECT_FALSE(song->visible);
        for (const auto& t : m->_tabs) EXPECT_FALSE(toggled(t));
    }
    // The index counts groups in the order they were added (song, note, other), not tabs, so 1
    // gives note.
    EXPECT_EQ(m->getTabGroup(std::string("nothing"), 1), note) << "falls back to the index";
    EXPECT_FALSE(m->getTabGroup(std::string("nothing")));

    screen->events.clear();
    // Switching the broadcast off silences the click event but must not stop the selection from
    // changing.
    m->broadcastToFlxUI = false;
    m->_onTabEvent("Section");
    EXPECT_EQ(m->get_selected_tab_id(), "Section");
    // rfind with position 0 matches at the start alone, so this is a "does not begin with" test.
    for (const auto& e : screen->events) EXPECT_NE(e.rfind("tab_menu_click", 0), 0u) << e;

    m->set_skipButtonUpdate(true);
    EXPECT_TRUE(dynamic_cast<FlxUIButton&>(*m->_tabs[1]).get_skipButtonUpdate());
    EXPECT_TRUE(std::dynamic_pointer_cast<FlxUIButton>(note->group->members[0])->get_skipButtonUpdate());

    // A new panel takes the old one's size, place and drawing position; resizes size it.
    auto panel = std::make_shared<FlxUI9SliceSprite>(0, 0, std::string("flixel/flixel-ui/img/chrome.png"),
                                                     platform::Rectangle(0, 0, 50, 50));
    // The position is taken before the swap, because the old panel can no longer be found
    // afterwards.
    const auto index = std::find(members.begin(), members.end(), m->getBack()) - members.begin();
    m->replaceBack(panel);
    EXPECT_EQ(m->getBack(), panel);
    EXPECT_EQ(members[static_cast<size_t>(index)], panel);
    // The new panel was made 50 by 50; it has to take over the 200 of the one it replaces.
    EXPECT_EQ(panel->get_width(), 200);
    EXPECT_EQ(panel->y, 18);
    m->resize(240, 120);
    EXPECT_EQ(panel->get_width(), 240);
    // The 20 px of tabs come off the requested height: 120 - 20 = 100.
    EXPECT_EQ(panel->get_height(), 100);
    m->destroy();
    // A second destroy must be harmless.
    m->destroy();
}
