/*
 * Drives a UI screen through creation, resizing, substates, events and destruction, and checks the
 * layout, cursor, tooltips and texts it holds. Layout documents come from a map in memory and
 * trace output is gathered in a list, so a test can plant a document and then look for the message
 * it caused. The tests hand a recording screen to show(), which starts the game on first use and
 * runs one frame; two of them also call a screen on the stack directly. The provider, trace sink
 * and static translation service outlive a single test, so set-up and tear-down must stay paired.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUIState.h"
#include "engine/addons/ui/FlxUISubState.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSubState.h"
#include "engine/core/GameFixture.h"
#include "engine/system/FlxAssets.h"
#include "platform/Error.h"
#include "platform/Trace.h"

using flixel::FlxG;
using flixel::addons::transition::FlxTransitionableState;
using flixel::addons::ui::FlxUI;
using flixel::addons::ui::FlxUICursor;
using flixel::addons::ui::FlxUIState;
using flixel::addons::ui::FlxUISubState;
using flixel::addons::ui::interfaces::IFlxUIWidget;
using platform::Dynamic;

namespace {

// The two lists run in parallel: senders[i] sent names[i]. The pointers do not own anything, so
// they are good for comparing while the sender lives.
struct Events {
    std::vector<std::string> names;
    std::vector<IFlxUIWidget*> senders;
};

struct Screen : FlxUIState {
    Events events;
    int cursorsMade = 0;
    void getEvent(const std::string& name, IFlxUIWidget* sender, const Dynamic&, const Dynamic&) override {
        events.names.push_back(name);
        events.senders.push_back(sender);
    }
    // Counts the call and still returns the base class's cursor, so a test gets a working cursor
    // and can also tell whether one was asked for.
    std::shared_ptr<FlxUICursor> createCursor() override {
        ++cursorsMade;
        return FlxUIState::createCursor();
    }
};

struct SubScreen : FlxUISubState {};

struct Tongue : flixel::addons::ui::interfaces::IFireTongue {
    // The prefix tells a translated text from the fallback's "fb:" and from the bare flag.
    std::string get(const std::string& flag, const std::string&, bool) override { return "tr:" + flag; }
    std::string getFont(const std::string& name) override { return name; }
    int32_t getFontSize(const std::string&, int32_t size) override { return size; }
    std::string get_locale() const override { return "xx"; }
};

class FlxUIStateTest : public ::testing::Test {
protected:
    // The callbacks capture this and look in files_ at the moment of the call, so a test may add a
    // document after set-up and still have it found.
    void SetUp() override {
        FlxTransitionableState::resetDefaults();
        flixel::system::FlxAssets::Provider provider;
        provider.exists = [this](const std::string& id) { return files_.count(id) != 0; };
        provider.getText = [this](const std::string& id) -> std::optional<std::string> {
            auto it = files_.find(id);
            if (it == files_.end()) return std::nullopt;
            return it->second;
        };
        flixel::system::FlxAssets::setProvider(provider);
        platform::setTraceSink([this](const std::string& line) { lines_.push_back(line); });
    }
    // The sink and the provider hold a pointer to this fixture and must be gone before its members
    // are. static_tongue would otherwise carry over into the next test.
    void TearDown() override {
        platform::setTraceSink({});
        flixel::system::FlxAssets::clearProvider();
        FlxUIState::static_tongue = nullptr;
        FlxTransitionableState::resetDefaults();
    }

    // Makes the screen current and runs its create.
    template <class S>
    std::shared_ptr<S> show(std::shared_ptr<S> screen) {
        if (!fixture_.game) fixture_.start();
        // Callers read _ui as soon as show returns, so a frame has to follow the switch to get
        // create done.
        FlxG::switchState(screen);
        fixture_.frame(17);
        return screen;
    }

    bool logged(const std::string& text) const {
        for (const auto& l : lines_)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    // Declared first and so destroyed last, after files_ and lines_; by then TearDown has unhooked
    // the callbacks that use those two.
    GameFixture fixture_;
    std::map<std::string, std::string> files_;
    std::vector<std::string> lines_;
};

TEST_F(FlxUIStateTest, CreateBuildsAnEmptyLayoutThatReportsFinishLoad) {
    auto screen = show(std::make_shared<Screen>());
    ASSERT_TRUE(screen->_ui);
    // A non-negative index means the layout was added as a member of the screen.
    EXPECT_GE(screen->indexOf(screen->_ui), 0);
    ASSERT_EQ(screen->events.names, std::vector<std::string>{"finish_load"});
    EXPECT_EQ(screen->events.senders[0], screen->_ui.get());
    EXPECT_TRUE(screen->_ui->_asset_index) << "loaded with no document";
    ASSERT_TRUE(screen->tooltips);
    EXPECT_EQ(screen->tooltips->state, screen.get());
    EXPECT_EQ(screen->cursorsMade, 0);
}

TEST_F(FlxUIStateTest, MissingDocumentIsLoggedAndMalformedOneNamesItsFile) {
    auto missing = std::make_shared<Screen>();
    missing->_xml_id = "nowhere";
    show(missing);
    // A missing document is no error: the screen still gets a layout object, but one without an
    // index, and finish_load is not sent.
    EXPECT_FALSE(missing->_ui->_asset_index) << "the layout stays unloaded";
    EXPECT_TRUE(logged("No layout document \"nowhere\""));
    EXPECT_TRUE(missing->events.names.empty());

    // The screen's id is expanded into a path: "menu" is looked up as "assets/xml/menu.xml".
    files_["assets/xml/menu.xml"] = "<data><text name=\"t\"/></data>";
    auto found = std::make_shared<Screen>();
    found->_xml_id = "menu";
    show(found);
    EXPECT_TRUE(found->_ui->_data);
    EXPECT_EQ(found->events.names, std::vector<std::string>{"finish_load"});

    files_["assets/xml/broken.xml"] = "<data><text></data>";
    Screen broken;
    broken._xml_id = "broken";
    try {
        // Called directly and not through show, so that the exception arrives here and not inside
        // the game's frame.
        broken.create();
        FAIL() << "a malformed document passes out of create";
    } catch (const platform::Error& e) {
        EXPECT_NE(std::string(e.what()).find("assets/xml/broken.xml"), std::string::npos) << e.what();
    }
    broken.destroy();
}

// The sources are added from weakest to strongest: with nothing set the flag comes back unchanged,
// a fallback replaces it, and a translation service then wins although the fallback is still set.
TEST_F(FlxUIStateTest, TextAndVariables) {
    Screen screen;
    EXPECT_EQ(screen.getText("btn_ok"), "btn_ok");
    screen.getTextFallback = [](const std::string& flag, const std::string&, bool) { return "fb:" + flag; };
    EXPECT_EQ(screen.getText("btn_ok"), "fb:btn_ok");
    screen._tongue = std::make_shared<Tongue>();
    EXPECT_EQ(screen.getText("btn_ok"), "tr:btn_ok") << "only the translation service is asked";

    auto shown = std::make_shared<Screen>();
    // There is no layout yet, so the value waits in _ui_vars. Creation hands it to the layout and
    // drops the map, after which setUIVariable reaches the layout directly.
    shown->setUIVariable("before", "1");
    show(shown);
    EXPECT_FALSE(shown->_ui_vars);
    EXPECT_EQ(shown->_ui->getVariable("before"), "1");
    shown->setUIVariable("after", "2");
    EXPECT_EQ(shown->_ui->getVariable("after"), "2");
    EXPECT_FALSE(shown->_ui_vars);
    screen.destroy();
}

TEST_F(FlxUIStateTest, ResizeRebuildsOnceAfterTheCountdown) {
    auto screen = show(std::make_shared<Screen>());
    // Holding the old layout keeps it alive, so the new one cannot land on the same address and
    // pass for the old one in the comparison.
    auto first = screen->_ui;
    screen->onResize(640, 360);
    EXPECT_FALSE(screen->_reload) << "off unless asked for";
    screen->reload_ui_on_resize = true;
    screen->onResize(640, 360);
    // Two resizes before an update leave the countdown at 1 instead of adding up, so a burst of
    // resizes costs one rebuild.
    screen->onResize(800, 450);
    EXPECT_EQ(screen->_reload_countdown, 1);
    screen->update(0.016);
    EXPECT_NE(screen->_ui, first);
    EXPECT_FALSE(screen->_reload);
    auto second = screen->_ui;
    screen->update(0.016);
    EXPECT_EQ(screen->_ui, second) << "one rebuild only";

    auto sub = std::make_shared<SubScreen>();
    screen->openSubState(sub);
    fixture_.frame(17);
    EXPECT_TRUE(sub->reload_ui_on_resize) << "taken from the UI state below";
    auto subFirst = sub->_ui;
    sub->onResize(640, 360);
    // The updates are made by hand with no frame in between, which keeps the count exact: four
    // leave the layout in place, the fifth replaces it.
    for (int i = 0; i < 4; ++i) sub->update(0.016);
    EXPECT_EQ(sub->_ui, subFirst);
    sub->update(0.016);
    EXPECT_NE(sub->_ui, subFirst) << "the substate rebuilds in the fifth update";
}

TEST_F(FlxUIStateTest, CursorHiddenWhileASubstateIsOpen) {
    auto screen = std::make_shared<Screen>();
    screen->_makeCursor = true;
    show(screen);
    ASSERT_TRUE(screen->cursor);
    EXPECT_EQ(screen->cursorsMade, 1);
    EXPECT_GT(screen->indexOf(screen->cursor), screen->indexOf(screen->_ui)) << "drawn above the layout";
    EXPECT_FALSE(screen->cursor->visible) << "an empty layout leaves nothing to mark";
    // The empty layout hid the cursor, so it is shown by hand; otherwise the checks below could
    // not tell a cursor hidden by the substate from one that was never visible.
    screen->cursor->set_visible(true);

    screen->openSubState(std::make_shared<flixel::FlxSubState>());
    EXPECT_TRUE(screen->cursor->visible) << "left alone unless asked";
    screen->closeSubState();

    screen->hideCursorOnSubstate = true;
    // No frame runs between these calls, so the cursor must be hidden by opening and shown again
    // by closing, not by a later update.
    screen->openSubState(std::make_shared<flixel::FlxSubState>());
    EXPECT_FALSE(screen->cursor->visible);
    screen->closeSubState();
    EXPECT_TRUE(screen->cursor->visible);

    // A cursor that was already hidden is not marked in _cursorHidden, so closing the substate
    // does not bring it up by mistake.
    screen->cursor->set_visible(false);
    screen->openSubState(std::make_shared<flixel::FlxSubState>());
    EXPECT_FALSE(screen->_cursorHidden);
    screen->closeSubState();
    EXPECT_FALSE(screen->cursor->visible);
}

TEST_F(FlxUIStateTest, EventsReachOnlyTheInnermostUiScreen) {
    auto screen = show(std::make_shared<Screen>());
    // Drops the finish_load left from creation, so the counts below start at zero.
    screen->events.names.clear();
    FlxUI::event("click_button", nullptr, Dynamic());
    EXPECT_EQ(screen->events.names, std::vector<std::string>{"click_button"});
    EXPECT_TRUE(screen->_ui->get_isRoot());

    // A plain substate on top: the event goes nowhere, not to the state below.
    screen->openSubState(std::make_shared<flixel::FlxSubState>());
    fixture_.frame(17);
    FlxUI::event("click_button", nullptr, Dynamic());
    EXPECT_EQ(screen->events.names.size(), 1u);
    screen->closeSubState();
    fixture_.frame(17);

    // A UI substate on top takes focus requests; the state's layout is left alone.
    auto sub = std::make_shared<SubScreen>();
    screen->openSubState(sub);
    fixture_.frame(17);
    auto widget = std::make_shared<flixel::addons::ui::FlxUIGroup>();
    FlxUI::forceFocus(true, widget);
    EXPECT_EQ(sub->_ui->get_focus(), widget);
    EXPECT_EQ(screen->_ui->get_focus(), nullptr);
    FlxUI::forceFocus(false, widget);
    EXPECT_EQ(sub->_ui->get_focus(), nullptr);
    FlxUI::event("click_button", nullptr, Dynamic());
    EXPECT_EQ(screen->events.names.size(), 1u) << "a UI substate drops events";
}

TEST_F(FlxUIStateTest, DestroyDropsLayoutThenTooltips) {
    auto screen = show(std::make_shared<Screen>());
    // This second reference keeps the tooltips object alive after the screen lets go of it, so its
    // cleared fields can still be read.
    auto tooltips = screen->tooltips;
    screen->destroy();
    EXPECT_TRUE(screen->destroyed);
    EXPECT_EQ(screen->_ui, nullptr);
    EXPECT_EQ(screen->tooltips, nullptr);
    EXPECT_EQ(tooltips->lastPosition, nullptr);
    EXPECT_EQ(tooltips->state, nullptr);
    screen->forceFocus(true, nullptr);  // no layout: nothing happens
    screen->cleanup();
}

TEST_F(FlxUIStateTest, StaticTongueIsTakenByEveryScreen) {
    // Has to be set before show, because the screen picks up the static service while it is being
    // created and passes it on to its layout.
    FlxUIState::static_tongue = std::make_shared<Tongue>();
    auto screen = show(std::make_shared<Screen>());
    EXPECT_EQ(screen->_tongue, FlxUIState::static_tongue);
    EXPECT_EQ(screen->_ui->get_tongue(), FlxUIState::static_tongue);
    EXPECT_EQ(FlxUI::__getTongue(), FlxUIState::static_tongue);
}

}  // namespace
