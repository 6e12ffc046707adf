#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FlxBasic.h"
#include "engine/core/FlxG.h"
#include "engine/input/IFlxInputManager.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "engine/system/frontEnds/LogFrontEnd.h"
#include "engine/system/frontEnds/PluginFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/frontEnds/VCRFrontEnd.h"
#include "engine/system/replay/CodeValuePair.h"
#include "platform/Trace.h"
#include "platform/ui/Mouse.h"

using namespace flixel::system::frontEnds;

namespace {
struct Manager : flixel::input::IFlxInputManager {
    std::vector<std::string>* log;
    std::string name;
    Manager(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void reset() override { log->push_back("reset " + name); }
    void update() override { log->push_back("update " + name); }
    void onFocus() override { log->push_back("focus " + name); }
    void onFocusLost() override { log->push_back("lost " + name); }
    void destroy() override { log->push_back("destroy " + name); }
};
struct OtherManager : Manager {
    using Manager::Manager;
};

struct Plugin : flixel::FlxBasic {
    int updates = 0, draws = 0;
    void update(double) override { updates++; }
    void draw() override { draws++; }
};
struct OtherPlugin : Plugin {};
}  // namespace

TEST(InputFrontEnd, OneManagerPerClassReplaceAndPasses) {
    std::vector<std::string> log;
    InputFrontEnd inputs;
    auto keys = std::make_shared<Manager>(&log, "keys");
    auto secondKeys = std::make_shared<Manager>(&log, "keys2");
    auto mouse = std::make_shared<OtherManager>(&log, "mouse");
    EXPECT_EQ(inputs.add(keys), keys);
    EXPECT_EQ(inputs.add(secondKeys), secondKeys);  // returned, not listed
    EXPECT_EQ(inputs.add(keys), keys);
    inputs.add(mouse);
    EXPECT_EQ(inputs.list.size(), 2u);
    auto newMouse = std::make_shared<OtherManager>(&log, "mouse2");
    EXPECT_EQ(inputs.replace(std::shared_ptr<OtherManager>(), newMouse), nullptr);
    EXPECT_EQ(inputs.replace(mouse, newMouse), newMouse);
    EXPECT_EQ(inputs.list[1], newMouse);
    inputs.update();
    inputs.onFocusLost();
    inputs.resetOnStateSwitch = false;
    inputs.onStateSwitch();
    inputs.resetOnStateSwitch = true;
    inputs.onStateSwitch();
    EXPECT_EQ(log, (std::vector<std::string>{"update keys", "update mouse2", "lost keys", "lost mouse2",
                                             "reset keys", "reset mouse2"}));
}

TEST(PluginFrontEnd, AddGetRemoveAndPasses) {
    PluginFrontEnd plugins;
    plugins.list.clear();
    auto a = std::make_shared<Plugin>();
    auto again = std::make_shared<Plugin>();
    auto other = std::make_shared<OtherPlugin>();
    plugins.add(a);
    EXPECT_EQ(plugins.add(again), again);
    plugins.add(other);
    EXPECT_EQ(plugins.list.size(), 2u);
    EXPECT_EQ(plugins.get<OtherPlugin>(), other);
    EXPECT_EQ(plugins.get<Plugin>(), a);  // instances of subclasses count
    a->set_active(false);
    other->set_visible(false);
    plugins.update(0.1);
    plugins.draw();
    EXPECT_EQ(a->updates, 0);
    EXPECT_EQ(a->draws, 1);
    EXPECT_EQ(other->updates, 1);
    EXPECT_EQ(other->draws, 0);

    plugins.list.push_back(a);  // listed twice: remove takes the later one
    plugins.remove(a);
    EXPECT_EQ(plugins.list.size(), 2u);
    EXPECT_EQ(plugins.list[0], a);
    struct Unlisted : flixel::FlxBasic {};
    EXPECT_FALSE(plugins.removeType<Unlisted>());
}

TEST(PluginFrontEnd, RemoveTypeOfTheBaseEmptiesTheList) {
    PluginFrontEnd plugins;
    plugins.list.clear();
    plugins.add(std::make_shared<Plugin>());
    plugins.add(std::make_shared<OtherPlugin>());
    EXPECT_TRUE(plugins.removeType<flixel::FlxBasic>());
    EXPECT_TRUE(plugins.list.empty());
    EXPECT_FALSE(plugins.removeType<flixel::FlxBasic>());
    EXPECT_EQ(plugins.get<Plugin>(), nullptr);
}

TEST(SignalFrontEnd, AliasesAreTheSameSignals) {
    SignalFrontEnd signals;
    int calls = 0;
    auto id = signals.get_stateSwitched().add([&] { calls++; });
    signals.preStateSwitch.dispatch();
    signals.preStateSwitch.remove(id);
    signals.get_stateSwitched().dispatch();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(&signals.get_gameStarted(), &signals.postGameStart);
}

TEST(DebugFrontEnds, DefaultsAndTraceRedirection) {
    DebuggerFrontEnd debugger;
    EXPECT_EQ(debugger.precision, 3);
    EXPECT_EQ(debugger.toggleKeys, (std::vector<int32_t>{113, 192, 220}));
    EXPECT_EQ(debugger.addButton(0, nullptr, nullptr), nullptr);
    EXPECT_EQ(debugger.track(platform::Dynamic()), nullptr);
    int changed = 0;
    debugger.visibilityChanged.add([&] { changed++; });
    debugger.set_visible(true);
    EXPECT_TRUE(debugger.get_visible());
    EXPECT_EQ(changed, 0);

    testing::internal::CaptureStdout();
    LogFrontEnd log;
    log.add("nothing");
    log.set_redirectTraces(true);
    TRACE("hidden");
    log.set_redirectTraces(false);
    TRACE("shown");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("hidden"), std::string::npos);
    EXPECT_NE(out.find("shown"), std::string::npos);
    EXPECT_EQ(out.find("nothing"), std::string::npos);
}

TEST(VCRFrontEnd, PauseAndResumeAreIdempotentAndHandTheCursorBack) {
    VCRFrontEnd vcr;
    platform::Mouse::hide();
    vcr.pause();
    EXPECT_TRUE(vcr.paused);
    EXPECT_TRUE(platform::Mouse::isShown());
    platform::Mouse::hide();
    vcr.pause();  // already paused: the cursor is left alone
    EXPECT_FALSE(platform::Mouse::isShown());
    vcr.resume();
    EXPECT_FALSE(vcr.paused);
    flixel::system::replay::CodeValuePair none;
    EXPECT_EQ(none.code, 0);
    EXPECT_EQ(none.value, 0);
}
