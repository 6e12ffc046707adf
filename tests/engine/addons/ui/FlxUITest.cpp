/*
 * Checks the layout object on its own, without a running game: its named registry, event passing
 * to owner and nested layouts, widget replacement, input delay, text lookup and clean-up. A
 * recording owner stands above the layout and simple counting widgets below it, so what goes up or
 * down can be read afterwards. Tests that use the registry first call load with an empty document,
 * because the indexes do not exist before that. Two smaller suites at the end cover group bounds
 * and the default asset names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUIAssets.h"
#include "engine/addons/ui/FlxUIGroup.h"
#include "engine/addons/ui/interfaces/IFlxUIClickable.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/math/FlxRect.h"

using flixel::FlxG;
using flixel::FlxSprite;
using flixel::addons::ui::FlxUI;
using flixel::addons::ui::FlxUIGroup;
using flixel::addons::ui::Xml;
using flixel::addons::ui::interfaces::IFlxUIWidget;
using platform::Dynamic;

namespace {

struct Getter : flixel::addons::ui::interfaces::IEventGetter {
    struct Event {
        std::string name;
        IFlxUIWidget* sender;
    };
    // The sender is kept as a bare pointer for comparison, so it must not be followed once the
    // widget is gone.
    std::vector<Event> events;
    Dynamic answer;
    void getEvent(const std::string& name, IFlxUIWidget* sender, const Dynamic&, const Dynamic&) override {
        events.push_back({name, sender});
    }
    // Gives the same answer to any request; until a test sets it, that is a null value.
    Dynamic getRequest(const std::string&, IFlxUIWidget*, const Dynamic&, const Dynamic&) override {
        return answer;
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e.name == name ? 1 : 0;
        return n;
    }
};

// A widget of fixed size that counts its updates. The base update is left out, so nothing but the
// code under test moves it.
struct Widget : FlxSprite, IFlxUIWidget {
    int updates = 0;
    Widget(double x, double y, double w, double h) : FlxSprite(x, y) {
        set_width(w);
        set_height(h);
    }
    void update(double) override { ++updates; }
};

// Stores the suppression flag as given, so a test can see which widgets setWidgetSuppression has
// reached.
struct Clickable : Widget, flixel::addons::ui::interfaces::IFlxUIClickable {
    bool skip = false;
    Clickable() : Widget(0, 0, 10, 10) {}
    bool get_skipButtonUpdate() const override { return skip; }
    bool set_skipButtonUpdate(bool v) override { return skip = v; }
};

struct Tongue : flixel::addons::ui::interfaces::IFireTongue {
    std::string get(const std::string& flag, const std::string&, bool) override { return "tr:" + flag; }
    std::string getFont(const std::string& name) override { return name; }
    int32_t getFontSize(const std::string&, int32_t size) override { return size; }
    std::string get_locale() const override { return "xx"; }
};

std::shared_ptr<Widget> widget(double x = 0, double y = 0, double w = 10, double h = 10) {
    return std::make_shared<Widget>(x, y, w, h);
}

// The input delay reads the global frame time, which these tests overwrite; it is saved and put
// back so that other tests do not inherit it.
class FlxUITest : public ::testing::Test {
protected:
    void SetUp() override { savedElapsed_ = FlxG::elapsed; }
    void TearDown() override { FlxG::elapsed = savedElapsed_; }
    double savedElapsed_ = 0;
};

TEST_F(FlxUITest, NewLayoutStartsEmptyAndCopiesItsVariables) {
    FlxUI::Variables vars{{"a", "1"}};
    FlxUI ui(Xml(), nullptr, nullptr, nullptr, "some/file.xml", vars);
    // Changing the map after construction shows whether the layout holds a copy or a reference: a
    // size of 1 below means a copy.
    vars["b"] = "2";
    EXPECT_TRUE(ui.do_safe_input_delay);
    EXPECT_EQ(ui.safe_input_delay_time, 0.01);
    EXPECT_EQ(ui._curr_mode, "");
    EXPECT_EQ(ui._pointX, 1.0);
    EXPECT_EQ(ui._pointY, 1.0);
    EXPECT_FALSE(ui.liveFilePath.has_value());
    ASSERT_TRUE(ui._assetsToCleanUp && ui._scaledAssets);
    EXPECT_TRUE(ui._assetsToCleanUp->empty());
    // The indexes stay null until load makes them. The variable index is the exception, as
    // variables may be set before loading.
    EXPECT_FALSE(ui._asset_index || ui._group_index || ui._tag_index || ui._definition_index ||
                 ui._mode_index);
    ASSERT_TRUE(ui._variable_index);
    EXPECT_EQ(ui._variable_index->size(), 1u) << "the caller's later changes are not seen";
    EXPECT_TRUE(ui.broadcastToFlxUI);
    EXPECT_TRUE(ui.autoBounds);
    EXPECT_EQ(ui.name, "");
}

TEST_F(FlxUITest, LoadWithoutDocumentReportsFinishAndKeepsVariables) {
    Getter owner;
    FlxUI ui(Xml(), &owner);
    // Set before load on purpose: loading builds new indexes but must not throw away the
    // variables.
    ui.setVariable("kept", "yes");
    ui.load(Xml());
    ASSERT_EQ(owner.events.size(), 1u);
    EXPECT_EQ(owner.events[0].name, "finish_load");
    EXPECT_EQ(owner.events[0].sender, &ui);
    EXPECT_TRUE(ui._asset_index && ui._asset_index->empty());
    EXPECT_EQ(ui.getVariable("kept"), "yes");
    EXPECT_EQ(ui.get_length(), 0);
}

TEST_F(FlxUITest, PostLoadIsHandedToNestedLayoutsOnce) {
    Getter owner, firstGetter, secondGetter;
    FlxUI ui(Xml(), &owner);
    ui.load(Xml());
    // Loading has already reported finish_load to the owner and, further down, to the nested
    // getters. The lists are emptied so that what follows is counted alone.
    owner.events.clear();
    auto first = std::make_shared<FlxUI>(Xml(), &firstGetter, &ui);
    auto second = std::make_shared<FlxUI>(Xml(), &secondGetter, &ui);
    first->load(Xml());
    second->load(Xml());
    firstGetter.events.clear();
    secondGetter.events.clear();
    ASSERT_TRUE(ui.addAsset(first, "first"));
    ASSERT_TRUE(ui.addAsset(second, "second"));

    ui.getEvent("post_load", nullptr, Dynamic());
    EXPECT_EQ(owner.count("post_load"), 1);
    EXPECT_EQ(firstGetter.count("post_load"), 1);
    EXPECT_EQ(secondGetter.count("post_load"), 1);

    // An ordinary event goes up to the owner but not down. The nested getters therefore still hold
    // one event, the post_load from before.
    ui.getEvent("click_button", nullptr, Dynamic());
    EXPECT_EQ(owner.count("click_button"), 1);
    EXPECT_EQ(firstGetter.events.size(), 1u);
    EXPECT_EQ(secondGetter.events.size(), 1u);

    // A nested layout wired back to its parent gets the notice once; the loop stops there.
    auto loop = ui.createUI();
    loop->load(Xml());
    ASSERT_TRUE(ui.addAsset(loop, "loop"));
    owner.events.clear();
    ui.getEvent("post_load", nullptr, Dynamic());
    // The owner hears the notice once from the layout itself and once more when the loop hands it
    // back up. A count above 2 would mean that it keeps circling.
    EXPECT_EQ(owner.count("post_load"), 2);
}

TEST_F(FlxUITest, EventsAndRequestsWithoutOwnerGoNowhere) {
    // With no owner an event is dropped and a request yields null; neither may fail.
    FlxUI lone;
    lone.getEvent("finish_load", nullptr, Dynamic());
    EXPECT_TRUE(lone.getRequest("ui_get:x", nullptr, Dynamic()).isNull());

    Getter owner;
    owner.answer = Dynamic("widget");
    FlxUI owned(Xml(), &owner);
    EXPECT_EQ(owned.getRequest("ui_get:x", nullptr, Dynamic()).stringOr(""), "widget");

    // No game, so no innermost screen: the statics drop everything.
    FlxUI::event("click_button", nullptr, Dynamic());
    FlxUI::forceFocus(true, nullptr);
    EXPECT_TRUE(FlxUI::request("x", nullptr, Dynamic()).isNull());
    EXPECT_EQ(FlxUI::__getTongue(), nullptr);
    EXPECT_FALSE(owned.get_isRoot());
}

TEST_F(FlxUITest, RegistryLooksUpParentsAndGroups) {
    FlxUI parent;
    parent.load(Xml());
    auto title = widget();
    ASSERT_TRUE(parent.addAsset(title, "title"));
    // The second widget is refused, not swapped in, so the length stays at 1 and "title" still
    // leads to the first.
    EXPECT_FALSE(parent.addAsset(widget(), "title")) << "a name is registered once";
    EXPECT_EQ(parent.get_length(), 1);

    // A layout made by createUI asks its parent for names it does not know. Passing false keeps
    // the search to its own registry, which is empty here.
    auto nested = parent.createUI();
    nested->load(Xml());
    EXPECT_EQ(nested->getAsset("title"), title);
    EXPECT_EQ(nested->getAsset("title", false), nullptr);
    EXPECT_TRUE(nested->hasAsset("title"));
    EXPECT_FALSE(nested->hasAsset("title", false));

    auto panel = std::make_shared<FlxUIGroup>();
    (*parent._group_index)["panel"] = panel;
    auto inPanel = widget();
    // Naming a group puts the widget inside that group instead of directly in the layout, and
    // getAssetGroup can later find it there.
    ASSERT_TRUE(parent.addAsset(inPanel, "inpanel", "panel"));
    EXPECT_TRUE(panel->hasThis(inPanel));
    EXPECT_EQ(parent.getAssetGroup("inpanel"), panel);
    EXPECT_EQ(parent.getAssetGroup(), nullptr);
    EXPECT_EQ(parent.getAssetGroup("title"), nullptr) << "a direct member is in no named group";

    // "big" is put on both widgets, so its list has two entries. A tag that was never used gives
    // null, not an empty list.
    parent._addTags({"big", "red"}, "title");
    parent._addTags({"big"}, "inpanel");
    auto big = parent.getAssetsWithTag("big");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->size(), 2u);
    EXPECT_FALSE(parent.getAssetsWithTag("none"));
    // The keys come back sorted, although "title" was registered first.
    EXPECT_EQ(parent.getAssetKeys(), (std::vector<std::string>{"inpanel", "title"}));
}

TEST_F(FlxUITest, ReplaceAssetCentresTheNewWidgetInTheOldSlot) {
    FlxUI ui;
    ui.load(Xml());
    // The old box is centred on (100, 20). A 60 by 20 widget with the same centre starts at 100 -
    // 30 = 70 and 20 - 10 = 10.
    auto old = widget(50, 0, 100, 40);
    ASSERT_TRUE(ui.addAsset(old, "box"));
    auto fresh = widget(0, 0, 60, 20);
    // With the default flags nothing is handed back; with the three flags off, as below, the
    // caller receives the widget that was replaced.
    EXPECT_EQ(ui.replaceAsset("box", fresh), nullptr);
    EXPECT_EQ(fresh->x, 70);
    EXPECT_EQ(fresh->y, 10);
    EXPECT_EQ(ui.getAsset("box"), fresh);
    EXPECT_EQ(ui.group->members[0], fresh);

    // The same size as the widget it replaces, so it ends up at x = 70 whether it is centred or
    // simply placed at the old position.
    auto third = widget(0, 0, 60, 20);
    EXPECT_EQ(ui.replaceAsset("box", third, false, false, false), fresh);
    EXPECT_EQ(third->x, 70);
    EXPECT_EQ(ui.replaceAsset("missing", third), nullptr);
}

TEST_F(FlxUITest, ReplaceInGroupKeepsSlots) {
    FlxUI ui;
    ui.load(Xml());
    auto g = std::make_shared<FlxUIGroup>();
    (*ui._group_index)["g"] = g;
    auto a = widget(), b = widget(), c = widget(), d = widget(), hole = widget();
    for (const auto& s : {a, hole, b, c}) g->add(s);
    // Removing leaves an empty slot behind, so the members are a, null, b, c. Replacements must
    // not disturb that gap.
    g->remove(hole);
    ui.replaceInGroup(c, d);
    EXPECT_EQ(g->group->members, (std::vector<std::shared_ptr<FlxSprite>>{a, nullptr, b, d}));
    // The last argument decides what becomes of a slot with no replacement: false leaves it empty,
    // true closes it up and shortens the list from four to three.
    ui.replaceInGroup(b, nullptr, false);
    EXPECT_EQ(g->group->members, (std::vector<std::shared_ptr<FlxSprite>>{a, nullptr, nullptr, d}));
    ui.replaceInGroup(d, nullptr, true);
    EXPECT_EQ(g->group->members, (std::vector<std::shared_ptr<FlxSprite>>{a, nullptr, nullptr}));
}

// Frame times add up until the sum is greater than the delay of 0.01; before that, members are not
// updated. Two frames of 0.008 show that it is the sum that counts, and 0.005 + 0.005 shows that
// reaching the limit exactly is not enough.
TEST_F(FlxUITest, SafeInputDelayCountsFrameTime) {
    struct Case {
        // Parallel lists: updatesAfter[i] is the widget's total number of updates once frame i has
        // run, not the number within that frame.
        std::vector<double> frames;
        std::vector<int> updatesAfter;
    };
    const Case cases[] = {
        {{1.0 / 60}, {1}},                   // the first frame already passes 0.01 s
        {{0.008, 0.008}, {0, 1}},            // 0.008 is skipped, 0.016 updates
        {{0.005, 0.005, 0.001}, {0, 0, 1}},  // exactly 0.01 is not more than the delay
    };
    for (const Case& c : cases) {
        FlxUI ui;
        auto w = widget();
        ui.add(w);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            // The global is set along with the argument, so the two agree whichever one the layout
            // uses.
            FlxG::elapsed = c.frames[i];
            ui.update(c.frames[i]);
            EXPECT_EQ(w->updates, c.updatesAfter[i]) << "frame " << i;
        }
    }
    // Without the delay even a frame of 0.001, far below the limit, must update the widget.
    FlxUI noDelay;
    noDelay.do_safe_input_delay = false;
    auto w = widget();
    noDelay.add(w);
    FlxG::elapsed = 0.001;
    noDelay.update(0.001);
    EXPECT_EQ(w->updates, 1);
}

TEST_F(FlxUITest, TextComesFromTongueThenFallbackThenFlag) {
    FlxUI ui;
    EXPECT_EQ(ui.getText("btn_ok"), "btn_ok");
    ui.getTextFallback = [](const std::string& flag, const std::string& context, bool) {
        return "fb:" + flag + ":" + context;
    };
    EXPECT_EQ(ui.getText("btn_ok", "ui"), "fb:btn_ok:ui");
    ui.set_tongue(std::make_shared<Tongue>());
    // The code is applied after the lookup, which is why the added prefix is in capitals too:
    // "tr:btn_ok" becomes "TR:BTN_OK".
    EXPECT_EQ(ui.getText("btn_ok", "ui", true, "u"), "TR:BTN_OK");

    struct Case {
        const char* code;
        const char* result;
    };
    // Codes are case-sensitive: "u" raises the whole text while "U" leaves this input as it is.
    // "fu" raises the first letter and "fu_" the first letter of each word. The input is already
    // lower case, so the "l" row cannot show any lowering.
    for (const Case& c :
         {Case{"fu_", "Hello Big World"}, Case{"fu", "Hello big world"}, Case{"U", "hello big world"},
          Case{"l", "hello big world"}, Case{"u", "HELLO BIG WORLD"}})
        EXPECT_EQ(FlxUI::formatFromCode("hello big world", c.code), c.result) << c.code;
}

TEST_F(FlxUITest, TongueReachesLayoutsInsideGroups) {
    FlxUI ui;
    auto g = std::make_shared<FlxUIGroup>();
    // Nested two levels down, inside a plain group, so the translation service has to be passed on
    // through the group to arrive.
    auto nested = std::make_shared<FlxUI>();
    g->add(nested);
    ui.add(g);
    auto tongue = std::make_shared<Tongue>();
    ui.set_tongue(tongue);
    EXPECT_EQ(nested->get_tongue(), tongue);
}

TEST_F(FlxUITest, SuppressionReachesClickablesInGroups) {
    FlxUI ui;
    auto top = std::make_shared<Clickable>();
    auto inner = std::make_shared<Clickable>();
    auto g = std::make_shared<FlxUIGroup>();
    g->add(inner);
    ui.add(top);
    ui.add(g);
    // Called once per direct member; the group must pass the setting on to its own members. The
    // second argument names the one widget to leave out, here top.
    for (const auto& m : ui.group->members) ui.setWidgetSuppression(m, top.get(), true);
    EXPECT_FALSE(top->skip);
    EXPECT_TRUE(inner->skip);
    // With null nobody is left out, so the same walk releases what was suppressed before.
    for (const auto& m : ui.group->members) ui.setWidgetSuppression(m, nullptr, false);
    EXPECT_FALSE(inner->skip);
}

TEST_F(FlxUITest, DestroyDropsIndexesAndCleanupDropsLists) {
    Getter owner;
    FlxUI ui(Xml(), &owner);
    ui.load(Xml());
    ui.addToCleanup("key");
    // Adding the same key twice must leave one entry, so that nothing is cleaned up twice.
    ui.addToCleanup("key");
    EXPECT_EQ(ui._assetsToCleanUp->size(), 1u);
    ui.cleanup();
    EXPECT_FALSE(ui._assetsToCleanUp || ui._scaledAssets);
    ui.addToCleanup("later");  // ignored once the list is gone
    auto w = widget();
    // After cleanup the layout still accepts widgets, since the name index remains until destroy.
    ui.addAsset(w, "w");
    ui.destroy();
    EXPECT_FALSE(ui._asset_index || ui._variable_index);
    EXPECT_EQ(ui._ptr, nullptr);
}

TEST(FlxUIGroupTest, BoundsCountWidgetsBySizeAndSpritesByPosition) {
    FlxUIGroup g;
    // Filled with values no empty group would produce, so an untouched rectangle can be told from
    // one that was reset to zero.
    auto rect = std::make_shared<flixel::math::FlxRect>(1, 2, 3, 4);
    g.calcBounds(rect);
    EXPECT_EQ(rect->x, 1) << "an empty group leaves the rectangle alone";

    FlxUIGroup widgets;
    widgets.add(widget(10, 20, 50, 50));
    EXPECT_EQ(widgets.get_width(), 50);

    auto sprite = std::make_shared<FlxSprite>(10, 20);
    FlxUIGroup sprites;
    sprites.add(sprite);
    // The same rectangle is used again; its old 1 and 2 must give way to the sprite's position.
    sprites.calcBounds(rect);
    EXPECT_EQ(rect->x, 10);
    EXPECT_EQ(rect->y, 20);

    sprites.remove(sprite);
    EXPECT_TRUE(sprites.hasThis(nullptr)) << "the removed sprite left an empty slot";
    // A negative position tells flooring from cutting off decimals: -1.2 floors to -2 but would be
    // cut to -1.
    auto m = widget(3.7, -1.2);
    sprites.add(m);
    sprites.floorAll();
    EXPECT_EQ(m->x, 3);
    EXPECT_EQ(m->y, -2);
}

// These strings are used to look up assets, so a changed letter would break loading without any
// compile error; they are compared in full for that reason.
TEST(FlxUIAssetsTest, DefaultsAsTheLibraryNamesThem) {
    using flixel::addons::ui::FlxUIAssets;
    EXPECT_EQ(FlxUIAssets::IMG_BUTTON, "flixel/flixel-ui/img/button.png");
    EXPECT_EQ(FlxUIAssets::IMG_DROPDOWN, "flixel/flixel-ui/img/dropdown_mark.png");
    EXPECT_EQ(FlxUIAssets::IMG_FINGER_BIG, "flixel/flixel-ui/img/finger_big.png");
    EXPECT_EQ(FlxUIAssets::IMG_BUTTON_SIZE, 18);
    EXPECT_EQ(FlxUIAssets::SLICE9_BUTTON, "6,6,11,11");
    EXPECT_EQ(FlxUIAssets::SLICE9_BUTTON_THIN, "2,2,15,15");
    EXPECT_EQ(FlxUIAssets::SLICE9_TAB, FlxUIAssets::SLICE9_BUTTON);
    EXPECT_EQ(FlxUIAssets::XML_DEFAULT_LOADING_SCREEN_ID, "flixel/flixel-ui/xml/default_loading_screen");
}

}  // namespace
