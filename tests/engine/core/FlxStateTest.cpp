/*
 * Checks how a state opens, runs, draws, closes and destroys a sub-state. Opening and closing only
 * leave a request, which the next tryUpdate carries out, so a scenario makes its requests, steps
 * the screen and then looks at the result. Members and sub-states write to one shared journal, so
 * comparing it checks the order of calls as well as their number. Two further doubles count input
 * resets and record camera fills. The cameras, sizes and render flags in FlxG are global and keep
 * what a test sets, so tests that depend on them set them first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxState.h"
#include "engine/core/FlxSubState.h"
#include "engine/input/IFlxInputManager.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/InputFrontEnd.h"

using flixel::FlxBasic;
using flixel::FlxG;
using flixel::FlxState;
using flixel::FlxSubState;

namespace {
// Outlives each test, so a test clears it right before the steps whose entries it compares.
std::vector<std::string> journal;

struct Member : FlxBasic {
    std::string name;
    explicit Member(std::string n) : name(std::move(n)) {}
    void update(double) override { journal.push_back("update " + name); }
    void draw() override { journal.push_back("draw " + name); }
};

// Does not log its own update or draw; these show through the member added in the constructor. A
// Sub named "pause" therefore leaves "update pause.member" when it runs.
struct Sub : FlxSubState {
    std::string name;
    // Tells a first opening from a reopening: create must run once, however often the sub-state is
    // shown.
    int creates = 0;
    explicit Sub(std::string n, uint32_t color = 0) : FlxSubState(color), name(std::move(n)) {
        add(std::make_shared<Member>(name + ".member"));
    }
    void create() override {
        creates++;
        journal.push_back("create " + name);
    }
    void destroy() override {
        journal.push_back("destroy " + name);
        // The override only adds a journal entry, so the base must still be called to do the real
        // teardown.
        FlxSubState::destroy();
    }
};

struct Screen : FlxState {
    Screen() { add(std::make_shared<Member>("screen.member")); }
};

struct CountingInput : flixel::input::IFlxInputManager {
    int resets = 0;
    void reset() override { resets++; }
    void update() override {}
    void onFocus() override {}
    void onFocusLost() override {}
    void destroy() override {}
};

// Replaces the real fill, so no Graphics target is needed and a test can see which camera was
// asked to paint which colour.
struct FillSpy : flixel::FlxCamera {
    FillSpy() : flixel::FlxCamera(0, 0, 100, 100) {}
    std::vector<uint32_t> fills;
    std::vector<double> alphas;
    void fill(uint32_t color, bool, double alpha, platform::Graphics*) override {
        fills.push_back(color);
        alphas.push_back(alpha);
    }
};
}  // namespace

TEST(FlxState, DefaultPauseStopsUpdatingKeepsDrawingAndDestroysOnClose) {
    journal.clear();
    auto screen = std::make_shared<Screen>();
    auto pause = std::make_shared<Sub>("pause");
    screen->openSubState(pause);
    screen->tryUpdate(0.1);
    // The screen updates once, then the sub-state opens and gets its first update in the same step.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"update screen.member", "create pause", "update pause.member"}));
    journal.clear();
    screen->tryUpdate(0.1);
    // With the default flags the parent is paused under an open sub-state, so screen.member is
    // missing here.
    EXPECT_EQ(journal, (std::vector<std::string>{"update pause.member"}));
    journal.clear();
    screen->draw();
    EXPECT_EQ(journal, (std::vector<std::string>{"draw screen.member", "draw pause.member"}));
    journal.clear();
    pause->close();
    // This step only carries out the close: the journal has no update of screen.member, and the
    // sub-state is destroyed because destroySubStates was left at its default.
    screen->tryUpdate(0.1);
    EXPECT_EQ(screen->subState, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"destroy pause"}));
    screen->persistentDraw = false;
    auto other = std::make_shared<Sub>("other");
    screen->openSubState(other);
    // An elapsed time of 0 is enough to carry out a pending request. The entries this step leaves
    // are cleared before the draw is compared.
    screen->tryUpdate(0);
    journal.clear();
    screen->draw();
    EXPECT_EQ(journal, (std::vector<std::string>{"draw other.member"}));
}

TEST(FlxState, RequestsInOneStep) {
    journal.clear();
    auto screen = std::make_shared<Screen>();
    auto a = std::make_shared<Sub>("a"), b = std::make_shared<Sub>("b");
    screen->openSubState(a);
    // There is room for one pending request: b replaces a before the step, so a is never created.
    screen->openSubState(b);
    screen->tryUpdate(0);
    EXPECT_EQ(screen->subState, b);
    EXPECT_EQ(a->creates, 0);

    // A close after an open in the same step wins.
    auto c = std::make_shared<Sub>("c");
    screen->openSubState(c);
    // b is still open from the step before. The close removes it and also drops the pending c,
    // whose create count stays 0.
    screen->closeSubState();
    screen->tryUpdate(0);
    EXPECT_EQ(screen->subState, nullptr);
    EXPECT_EQ(c->creates, 0);

    // Opening the sub-state that is already open leaves it as it is.
    auto d = std::make_shared<Sub>("d");
    screen->openSubState(d);
    screen->tryUpdate(0);
    journal.clear();
    screen->openSubState(d);
    screen->tryUpdate(0);
    EXPECT_EQ(screen->subState, d);
    EXPECT_TRUE(d->exists);
    EXPECT_EQ(d->creates, 1);
    // One update and nothing else: no "destroy d" and no second "create d", so the repeated
    // request did not close and reopen it.
    EXPECT_EQ(journal, (std::vector<std::string>{"update d.member"}));

    // A close with nothing open is an empty reset.
    auto empty = std::make_shared<Screen>();
    empty->closeSubState();
    empty->tryUpdate(0);
    EXPECT_EQ(empty->subState, nullptr);
}

TEST(FlxState, CallbacksSignalsAndKeptSubStates) {
    auto screen = std::make_shared<Screen>();
    // Closing now leaves the sub-state intact, which is what allows the same object to be opened
    // again in the second round.
    screen->destroySubStates = false;
    auto sub = std::make_shared<Sub>("kept");
    std::vector<std::string> order;
    sub->openCallback = [&] { order.push_back("open"); };
    sub->closeCallback = [&] { order.push_back("close"); };
    screen->get_subStateOpened().add([&](const flixel::FlxSubStatePtr&) { order.push_back("opened"); });
    screen->get_subStateClosed().add([&](const flixel::FlxSubStatePtr&) { order.push_back("closed"); });
    // Each request gets its own tryUpdate. Without the step between them, the close would cancel
    // the open and no callback order could be seen.
    for (int i = 0; i < 2; ++i) {
        screen->openSubState(sub);
        screen->tryUpdate(0);
        sub->close();
        screen->tryUpdate(0);
    }
    // Two openings but one create: the callbacks and signals repeat each round, the setup does
    // not.
    EXPECT_EQ(sub->creates, 1);
    EXPECT_TRUE(sub->exists);
    // The sub-state's own callback comes before the parent's signal, both on opening and on
    // closing.
    EXPECT_EQ(order, (std::vector<std::string>{"open", "opened", "close", "closed", "open", "opened", "close",
                                               "closed"}));
    // Closing does not clear the link to the parent, so the close below still finds the screen and
    // has to be ignored there.
    EXPECT_EQ(sub->get_parentState(), screen);
    sub->close();  // no longer the parent's sub-state: nothing
    screen->tryUpdate(0);
    EXPECT_EQ(screen->subState, nullptr);
}

TEST(FlxState, OpeningResetsInputsUnlessTheParentKeepsUpdating) {
    auto input = std::make_shared<CountingInput>();
    FlxG::inputs->add(input);
    auto screen = std::make_shared<Screen>();
    screen->openSubState(std::make_shared<Sub>("x"));
    screen->tryUpdate(0);
    EXPECT_EQ(input->resets, 1);
    // Set while x is still open, so the screen runs again in the very step that swaps x for y.
    // That opening must leave the reset count at 1.
    screen->persistentUpdate = true;
    screen->openSubState(std::make_shared<Sub>("y"));
    journal.clear();
    screen->tryUpdate(0);
    EXPECT_EQ(input->resets, 1);
    // The parent's update comes first, ahead of any entry from the sub-states.
    EXPECT_EQ(journal.front(), "update screen.member");
}

TEST(FlxState, BlitBackgroundFillsTheSubStatesOwnCameras) {
    FlxG::width = 100;
    FlxG::height = 100;
    auto main = std::make_shared<FillSpy>();
    auto hud = std::make_shared<FillSpy>();
    // Makes main the first camera and hud the second. A fill that ignored the sub-state's own
    // camera would show up in main.
    FlxG::cameras->reset(main);
    FlxG::cameras->add(hud);
    FlxG::renderBlit = true;
    FlxG::renderTile = false;
    auto sub = std::make_shared<Sub>("bg", 0x99000000u);
    sub->set_camera(hud);
    sub->draw();
    EXPECT_TRUE(main->fills.empty());
    // Must stop the test on failure, since the next line reads element 0.
    ASSERT_EQ(hud->fills.size(), 1u);
    EXPECT_EQ(hud->fills[0], 0x99000000u);
    // In tile mode the background is a sprite (FlxBGSpriteTest), not a fill.
    FlxG::renderBlit = false;
    FlxG::renderTile = true;
    // Drops the fill recorded in blit mode, so an empty list proves that tile mode added none.
    hud->fills.clear();
    auto tiled = std::make_shared<Sub>("tiled", 0x99000000u);
    tiled->set_camera(hud);
    tiled->draw();
    EXPECT_TRUE(hud->fills.empty());
    EXPECT_TRUE(main->fills.empty());
}

TEST(FlxState, PlainStatesShareTheCameraColourSubStatesKeepTheirOwn) {
    FlxG::width = 100;
    FlxG::height = 100;
    // Starts from a new default camera, so the opaque black expected below does not depend on
    // colours set by earlier tests.
    FlxG::cameras->reset();
    auto a = std::make_shared<Screen>(), b = std::make_shared<Screen>();
    EXPECT_EQ(a->get_bgColor(), 0xFF000000u);
    // A plain state stores no colour of its own: the setter writes to the camera, so b reads back
    // what a set.
    a->set_bgColor(0xFF112233u);
    EXPECT_EQ(b->get_bgColor(), 0xFF112233u);
    auto sub = std::make_shared<Sub>("s", 0x80FFFFFFu);
    EXPECT_EQ(sub->get_bgColor(), 0x80FFFFFFu);
    // The sub-state's colour stayed with the sub-state, and the camera still has the one set
    // through a.
    EXPECT_EQ(FlxG::camera->bgColor, 0xFF112233u);
}

TEST(FlxState, DestroyTakesTheOpenSubStateWithIt) {
    journal.clear();
    auto screen = std::make_shared<Screen>();
    // This flag spares sub-states when they are closed, not when their parent is destroyed: the
    // open one still goes down with the screen.
    screen->destroySubStates = false;
    auto sub = std::make_shared<Sub>("s");
    screen->openSubState(sub);
    screen->tryUpdate(0);
    screen->destroy();
    EXPECT_EQ(screen->subState, nullptr);
    EXPECT_FALSE(sub->exists);
    EXPECT_EQ(journal.back(), "destroy s");
}
