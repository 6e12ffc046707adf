/*
 * Checks that an XML layout document becomes the right widgets on a running headless screen, and
 * that an error in it names the document. The fixture writes the documents into a test content
 * root, launches an empty game and switches to a screen whose id picks the main document. While
 * the layout builds, it asks that screen for the tags "block" and "panel" and reports its events
 * there. The tests then read the layout tree and the recorded events, so documents must be written
 * before the switch and checks must follow the steps that carry it out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiContentFixture.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUIRegion.h"
#include "engine/addons/ui/FlxUIState.h"
#include "engine/core/FlxG.h"
#include "tests/support/HeadlessGame.h"

using flixel::FlxG;
using flixel::FlxSprite;
using flixel::addons::ui::FlxUI;
using flixel::addons::ui::FlxUIRegion;
using flixel::addons::ui::FlxUIState;
using flixel::addons::ui::Xml;
using flixel::addons::ui::interfaces::asSprite;
using flixel::addons::ui::interfaces::IFlxUIWidget;
using flixel::addons::ui::interfaces::IFlxUIWidgetPtr;
using platform::Dynamic;

namespace {

// The screen builds its widgets through the request road: "block" is a region of the element's
// size, "panel" a nested layout of the element.
struct FixtureScreen : FlxUIState {
    // Senders are kept as bare pointers, for comparing identity in count(); the list does not keep
    // a widget alive.
    std::vector<std::pair<std::string, IFlxUIWidget*>> events;
    FixtureScreen() { _xml_id = "fixture"; }
    void getEvent(const std::string& name, IFlxUIWidget* sender, const Dynamic&, const Dynamic&) override {
        events.emplace_back(name, sender);
    }
    // A request name is "ui_get:" followed by the element's tag. The sender is the layout that
    // asks, and sizes and colours are resolved through it, so a width of 50% is worked out by the
    // layout that holds the element. A sender that is no FlxUI, or an unknown tag, gets nullptr.
    IFlxUIWidgetPtr getWidgetRequest(const std::string& name, IFlxUIWidget* sender,
                                     const WidgetRequest& request) override {
        auto* ui = dynamic_cast<FlxUI*>(sender);
        if (!ui) return nullptr;
        if (name == "ui_get:block") {
            auto block = std::make_shared<FlxUIRegion>(0, 0, ui->_loadWidth(request.data),
                                                       ui->_loadHeight(request.data));
            block->set_color(ui->_loadColor(request.data));
            return block;
        }
        if (name == "ui_get:panel") return ui->createUI(request.data);
        return nullptr;
    }
    int count(const std::string& name, IFlxUIWidget* sender) const {
        int n = 0;
        for (const auto& [e, s] : events) n += (e == name && s == sender) ? 1 : 0;
        return n;
    }
};

// Elements build on others, so one edit can move several expected boxes: moving "corner" shifts
// "centered", "beside" and p2_a and alters the width of "stretched". The width of "big" goes
// through four stages: 200 from "wide", 120 from its own attribute, 60 from the change element,
// and 40 in the mode "compact".
const char* const kFixture = R"(<?xml version="1.0" encoding="utf-8"?>
<data>
  <screen_override width="600"/>
  <point_size x="2" y="2"/>
  <include name="fixture_lib"/>
  <definition name="wide" width="200" height="30"/>
  <definition name="include:sneaky" width="1"/>
  <default name="block" color="0x00ff00"/>
  <variable name="lang" value="de"/>
  <variable name="level" value="3"/>
  <group name="bg"/>
  <group name="fg"/>
  <mode name="menu" is_default="true"><hide name="de_only"/></mode>
  <mode name="edit"><show name="de_only" active="false"/><position name="r1" x="5"/></mode>
  <mode name="compact"><hide name="g1,g2,bg"/><change name="big" width="40"/></mode>

  <block name="corner" width="100" height="50"><anchor x="right" x-flush="right" y="bottom" y-flush="bottom"/></block>
  <block name="half" width="50%" height="10pt"/>
  <block name="lib" use_def="tile" x="7"/>
  <block name="big" use_def="wide" width="120" color="white"/>
  <block name="centered" width="40" height="40" center_on="corner"/>
  <block name="beside" width="20" height="20" x="corner.x-20" y="corner.y"/>
  <block name="stretched" width="stretch:half.right,corner.left" height="5" y="100"/>
  <block name="clamped" width="200" height="10" y="200"><exact_size width="90" height="45"/></block>
  <block name="maxed" width="300"><max_size width="250"/></block>
  <load_if variable="lang=de"><block name="de_only" width="10" height="10" x="1"/></load_if>
  <load_if variable="lang=fr"><block name="fr_only"/></load_if>
  <load_if aspect_ratio="1.78" tolerance="0.01"><block name="wide_screen" width="10" height="10"/></load_if>
  <block name="needs_level"><load_if variable="level&gt;=5" type="int"/></block>
  <block name="g1" group="fg" width="10" height="10" x="10"/>
  <block name="g2" group="fg" width="10" height="10" x="20" send_to="back"/>
  <block name="bgb" group="bg" width="10" height="10"/>
  <block name="r1" width="50" y="150"/><block name="r2" width="50" y="150"/><block name="r3" width="50" y="150"/>
  <align axis="horizontal"><bounds left="0" right="300"/><objects value="r1,r2,r3"/></align>
  <block name="backmost" width="5" height="5" send_to="back"/>
  <block name="t1" tags="menu,Main"/><block name="t2" tags="menu"/>
  <change name="big" width="60"/>
  <position name="lib" x="3"/>
  <failure target="half" property="width" compare="&gt;" value="40%"/>
  <inject name="fixture_rows"/>
  <panel name="p1">
    <block name="p1_a" width="30" height="30" x="5"/>
    <panel name="p2"><block name="p2_a" width="8" height="8" center_on="corner"/></panel>
  </panel>
</data>
)";

class LayoutDocumentTest : public UiContentFixture, public HeadlessGame {
protected:
    // The base SetUp comes first because put() writes into the content root it prepares. The
    // transition defaults are static and outlive a test, so they are reset here and again in
    // TearDown.
    void SetUp() override {
        UiContentFixture::SetUp();
        flixel::addons::transition::FlxTransitionableState::resetDefaults();
        put("xml/fixture.xml", kFixture);
        put("xml/fixture_lib.xml", R"(<data><definition name="tile" width="30" height="20"/></data>)");
        put("xml/fixture_rows.xml", R"(<data><block name="row_a" width="10" height="10" y="250"/>
            <block name="row_b" width="10" height="10" x="20" y="250"/>
            <block name="row_c" width="10" height="10" x="40" y="250"/></data>)");
    }
    // The game closes while the content root still stands; the base takes its part down last.
    void TearDown() override {
        close();
        flixel::addons::transition::FlxTransitionableState::resetDefaults();
        UiContentFixture::TearDown();
    }
    // An empty state starts the game first, so the fixture screen arrives through an ordinary
    // state switch. The two steps after switchState give the game the frames in which the screen
    // is created and its layout built.
    std::shared_ptr<FixtureScreen> show() {
        launch([](flixel::FlxState&) {}, 640, 360, "software");
        step();
        auto screen = std::make_shared<FixtureScreen>();
        FlxG::switchState(screen);
        step(2);
        return screen;
    }
};

TEST_F(LayoutDocumentTest, FixtureDocumentBuildsPlacesAndReports) {
    auto screen = show();
    FlxUI& ui = *screen->_ui;
    auto s = [&](const std::string& name) { return asSprite(ui.getAsset(name)); };
    struct Box {
        const char* name;
        double x, y, w, h;
    };
    // The game is 640 x 360, but the document overrides the width to 600. So "corner" sits at 600
    // - 100 = 500 and 360 - 50 = 310, "half" is 50% of 600 wide and 10pt x 2 = 20 high,
    // "stretched" spans 300 to 500, and "lib" ends at 7 + 3 = 10 because the position element adds
    // to its place. The three aligned blocks leave 300 - 150 = 150, two gaps of 75, which puts r2
    // at 50 + 75 = 125 and r3 at 250.
    const Box boxes[] = {
        {"screen", 0, 0, 600, 360},   {"corner", 500, 310, 100, 50}, {"half", 0, 0, 300, 20},
        {"lib", 10, 0, 30, 20},       {"big", 0, 0, 60, 30},         {"centered", 530, 315, 40, 40},
        {"beside", 480, 310, 20, 20}, {"stretched", 0, 100, 200, 5}, {"clamped", 0, 200, 90, 45},
        {"maxed", 0, 0, 250, 10},     {"de_only", 1, 0, 10, 10},     {"wide_screen", 0, 0, 10, 10},
        {"g1", 10, 0, 10, 10},        {"g2", 20, 0, 10, 10},         {"r1", 0, 150, 50, 10},
        {"r2", 125, 150, 50, 10},     {"r3", 250, 150, 50, 10},      {"row_a", 0, 250, 10, 10},
        {"row_b", 20, 250, 10, 10},   {"row_c", 40, 250, 10, 10},    {"t1", 0, 0, 10, 10},
    };
    // "wide_screen" must exist: 640 / 360 is 1.778, within 0.01 of 1.78, while the overridden 600
    // / 360 = 1.667 would fail. "de_only" is checked for its place although the default mode hides
    // it.
    for (const Box& b : boxes) {
        std::shared_ptr<FlxSprite> sp = s(b.name);
        ASSERT_TRUE(sp) << b.name;
        EXPECT_EQ(sp->x, b.x) << b.name;
        EXPECT_EQ(sp->y, b.y) << b.name;
        EXPECT_EQ(sp->get_width(), b.w) << b.name;
        EXPECT_EQ(sp->get_height(), b.h) << b.name;
    }
    EXPECT_EQ(ui.screenWidth(), 600);
    auto rgb = [&](const char* name) { return static_cast<uint32_t>(s(name)->color) & 0xFFFFFFu; };
    EXPECT_EQ(rgb("lib"), 0x00FF00u) << "the element default";
    EXPECT_EQ(rgb("big"), 0xFFFFFFu);
    // The variable lang is "de", so the "fr" block is left out, and level is 3, which fails the
    // test for 5 or more. That second condition sits inside the block's own element and still
    // keeps it out.
    EXPECT_FALSE(ui.getAsset("fr_only") || ui.getAsset("needs_level"));
    EXPECT_FALSE(ui.getDefinition("include:sneaky")) << "a reserved prefix is ignored";
    EXPECT_TRUE(ui.failed);
    // "half" is 300 wide and the limit is 40% of 600 = 240, so the condition holds and the excess
    // is 300 - 240 = 60.
    EXPECT_EQ(ui.failed_by, 60);

    // Draw order after send_to, and the groups.
    EXPECT_EQ(ui.group->members.front(), s("backmost"));
    auto fg = ui.getGroup("fg");
    ASSERT_EQ(fg->group->members.size(), 2u);
    // g2 comes after g1 in the document but is sent to the back of its group, so it stands first.
    EXPECT_EQ(fg->group->members[0], s("g2"));
    // Tags are split at the comma: t1 counts for both tags, t2 for "menu" only.
    EXPECT_EQ(ui.getAssetsWithTag("menu")->size(), 2u);
    EXPECT_EQ(ui.getAssetsWithTag("Main")->size(), 1u);

    // Nested layouts, two deep, looking things up in their parents.
    auto p1 = std::dynamic_pointer_cast<FlxUI>(ui.getAsset("p1"));
    ASSERT_TRUE(p1);
    auto p2 = std::dynamic_pointer_cast<FlxUI>(p1->getAsset("p2"));
    ASSERT_TRUE(p2);
    EXPECT_FALSE(ui.getAsset("p1_a")) << "a nested layout's widgets are its own";
    EXPECT_EQ(asSprite(p1->getAsset("p1_a"))->x, 5);
    auto p2a = asSprite(p2->getAsset("p2_a"));
    // Centred on "corner", which lies two layouts up: 500 + (100 - 8) / 2 = 546 and 310 + (50 - 8)
    // / 2 = 331.
    EXPECT_EQ(p2a->x, 546);
    EXPECT_EQ(p2a->y, 331);
    EXPECT_EQ(p2->getVariable("lang"), "de");
    EXPECT_TRUE(p2->getDefinition("wide"));
    EXPECT_EQ(p2->getGroup("fg"), fg);
    EXPECT_EQ(p2->screenWidth(), 600);

    // Events: one "finish_load" per layout; the nested ones had finished, so the second pass sent
    // them no "post_load".
    EXPECT_EQ(screen->count("finish_load", &ui), 1);
    EXPECT_EQ(screen->count("finish_load", p1.get()), 1);
    EXPECT_EQ(screen->count("finish_load", p2.get()), 1);
    for (const auto& [name, sender] : screen->events) EXPECT_NE(name, "post_load");
    // A "post_load" handed to the root reaches each layout once, without cycles.
    screen->events.clear();
    ui.getEvent("post_load", &ui, Dynamic());
    // The list was just emptied, so the three events are those of the root, p1 and p2.
    EXPECT_EQ(screen->events.size(), 3u);

    // Modes.
    EXPECT_EQ(ui.get_currMode(), "menu");
    // The document marks "menu" as its default mode, so its hide list is in force before the first
    // setMode call.
    EXPECT_FALSE(s("de_only")->visible);
    ui.setMode("edit");
    EXPECT_TRUE(s("de_only")->visible);
    EXPECT_FALSE(s("de_only")->active);
    EXPECT_EQ(s("r1")->x, 5);
    ui.setMode("compact");
    // One hide list names two widgets and a group, so the group itself turns invisible too.
    EXPECT_FALSE(s("g1")->visible || s("g2")->visible || ui.getGroup("bg")->visible);
    EXPECT_EQ(s("big")->get_width(), 40);
}

// The error comes up while the screen is switched in, so switchState and the steps both stand
// inside the try; reaching FAIL means that no error came out. The message ends with the screen's
// _xml_id, not with a file path.
TEST_F(LayoutDocumentTest, BadColourNamesTheDocument) {
    // Takes the place of the document SetUp wrote, so it must come before the switch.
    put("xml/fixture.xml", R"(<data><block name="b" color="nope"/></data>)");
    launch([](flixel::FlxState&) {}, 64, 36, "software");
    step();
    auto screen = std::make_shared<FixtureScreen>();
    try {
        FlxG::switchState(screen);
        step(2);
        FAIL() << "the colour error passes through";
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "U.parseHex() unable to parse hex String nope (layout document \"fixture\")");
    }
}

}  // namespace
