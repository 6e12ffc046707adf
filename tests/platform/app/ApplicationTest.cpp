/*
 * Drives the application layer without a visible window and compares what listeners record. Most
 * cases build a HeadlessStage, queue input through NativeEvents or change the window, then call
 * frame, which advances the manual clock by its argument, delivers the queue and raises the frame
 * event. The clock, the trace sink and the URL opener are static state shared by the whole
 * process, so a test that sets one puts it back before it ends. Listeners write into local lists,
 * and the order of entries there is part of what is checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/Trace.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"
#include "platform/app/NativeEvents.h"
#include "platform/display/Sprite.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TextEvent.h"

using namespace platform;

namespace {

// The manual clock holds the value it was given until advanceClock adds to it: 1000 + 16 = 1016.
// Going back to the real clock matters because later tests in the same process share this clock.
TEST(Lib, ManualClockMovesOnlyWhenAdvanced) {
    Lib::setManualClock(1000);
    EXPECT_EQ(Lib::getTimer(), 1000);
    Lib::advanceClock(16);
    EXPECT_EQ(Lib::getTimer(), 1016);
    Lib::useRealClock();
    EXPECT_FALSE(Lib::manualClock());
    // Real time cannot be predicted here, so just its sign is checked.
    EXPECT_GE(Lib::getTimer(), 0);
}

TEST(Lib, GetUrlRefusesSchemesOtherThanHttp) {
    std::vector<std::string> lines;
    setTraceSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_FALSE(Lib::getURL("file:///etc/passwd"));
    EXPECT_FALSE(Lib::getURL("javascript:alert(1)"));
    // An accepted scheme is not enough: the line feed inside this address gets it refused as well.
    EXPECT_FALSE(Lib::getURL("https://example.com/\n--help"));
    // The sink refers to the local list, so it is taken off before the list goes out of scope.
    setTraceSink(nullptr);
    // One line per refusal: two schemes and one malformed address make 3.
    EXPECT_EQ(lines.size(), 3u);
}

// The opener takes the place of a real browser and notes address and window name. The ftp address
// is turned down before reaching it, so one entry remains, with the space in "a b" passed on
// unchanged.
TEST(Lib, UrlOpenerSeesOnlyCheckedAddresses) {
    std::vector<std::string> opened;
    Lib::setUrlOpener([&](const std::string& url, const std::string& window) {
        opened.push_back(url + " " + window);
        return true;
    });
    // Swallows the line that the refused address logs.
    setTraceSink([](const std::string&) {});
    EXPECT_TRUE(Lib::getURL("https://example.com/a b", "_blank"));
    EXPECT_FALSE(Lib::getURL("ftp://example.com"));
    setTraceSink(nullptr);
    // The opener writes into the local list and must not outlive it.
    Lib::setUrlOpener(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/a b _blank"});
}

TEST(Application, UncaughtErrorsBecomeExitCodeMinusOne) {
    // The return type is spelled out because a lambda that just throws would otherwise be deduced
    // to return void.
    EXPECT_EQ(Application::runGuarded([]() -> int32_t { throw Error("boom"); }), -1);
    EXPECT_EQ(Application::runGuarded([] { return 3; }), 3);
}

// Building a HeadlessStage is enough to make its root clip the one Lib::current() returns; no
// frame has to run first.
TEST(Application, RootClipIsTheStagesFirstChild) {
    HeadlessStage headless(32, 32);
    auto root = Lib::current();
    EXPECT_EQ(headless.stage().getChildAt(0), root);
    EXPECT_EQ(root->get_stage(), &headless.stage());
}

// The sprite is never added to the stage, yet it hears ENTER_FRAME: the event goes to listeners
// off the display list too. The times 10 and 20 show that the clock starts at 0 and moves before
// the event is raised.
TEST(Application, FrameRaisesEnterFrameOnTheManualClock) {
    HeadlessStage headless(32, 32);
    std::vector<int32_t> times;
    auto offList = std::make_shared<Sprite>();
    offList->addEventListener(Event::ENTER_FRAME, [&](Event&) { times.push_back(Lib::getTimer()); });
    headless.frame(10);
    headless.frame(10);
    EXPECT_EQ(times, (std::vector<int32_t>{10, 20}));
}

// All input is queued first and delivered by a single frame, so the log also fixes the order of
// events across keyboard and mouse.
TEST(Application, KeyAndMouseEventsArriveOnTheStage) {
    HeadlessStage headless(64, 64);
    std::vector<std::string> log;
    Stage& stage = headless.stage();
    stage.addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        log.push_back("down " + std::to_string(k.keyCode) + (k.repeat ? " repeat" : "") +
                      (k.shiftKey ? " shift" : ""));
    });
    stage.addEventListener(KeyboardEvent::KEY_UP, [&](Event& e) {
        log.push_back("up " + std::to_string(static_cast<KeyboardEvent&>(e).keyCode));
    });
    for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK,
                             MouseEvent::RIGHT_MOUSE_DOWN, MouseEvent::MOUSE_WHEEL}) {
        stage.addEventListener(type, [&log](Event& e) {
            auto& m = static_cast<MouseEvent&>(e);
            // The wheel amount is added when it is not zero, which leaves button entries with the
            // position alone.
            log.push_back(e.type + " " + std::to_string(static_cast<int>(m.stageX)) + "," +
                          std::to_string(static_cast<int>(m.stageY)) +
                          (m.delta ? " " + std::to_string(m.delta) : ""));
        });
    }
    // SDL's keycode and scancode of the A key; buttons 1 (left) and 3 (right).
    NativeEvents::pushKey(true, 'a', 4, NativeEvents::SHIFT);
    NativeEvents::pushKey(true, 'a', 4, NativeEvents::SHIFT, true);
    NativeEvents::pushKey(false, 'a', 4);
    NativeEvents::pushMouseButton(true, 1, 10, 20);
    NativeEvents::pushMouseButton(false, 1, 10, 20);
    NativeEvents::pushMouseButton(true, 3, 10, 20);
    // No position is passed for the wheel; the expected "10,20" is where the last button event
    // left the pointer.
    NativeEvents::pushMouseWheel(-2);
    headless.frame(16);
    // The key arrives as 65 although 'a' is 97 in ASCII. Releasing the left button gives mouseUp
    // and then click, and the right button raises its own type with no mouseDown.
    EXPECT_EQ(log, (std::vector<std::string>{"down 65 shift", "down 65 repeat shift", "up 65",
                                             "mouseDown 10,20", "mouseUp 10,20", "click 10,20",
                                             "rightMouseDown 10,20", "mouseWheel 10,20 -2"}));
    EXPECT_DOUBLE_EQ(stage.stageMouseX(), 10);
}

TEST(Application, TypedTextArrivesAsTextInput) {
    HeadlessStage headless(32, 32);
    std::string typed;
    headless.stage().addEventListener(TextEvent::TEXT_INPUT,
                                      [&](Event& e) { typed += static_cast<TextEvent&>(e).text; });
    // The two bytes C3 A9 are one UTF-8 character and must arrive together. Both pushes are
    // delivered in the same frame, in order.
    NativeEvents::pushText("h\xC3\xA9");
    NativeEvents::pushText("!");
    headless.frame(0);
    EXPECT_EQ(typed, "h\xC3\xA9!");
}

TEST(Application, WindowResizeResizesTheStage) {
    HeadlessStage headless(64, 48);
    int resizes = 0;
    headless.stage().addEventListener(Event::RESIZE, [&](Event&) { ++resizes; });
    // The stage is asked for its size after a frame has run, since that is where the window's
    // change is delivered. One resize must raise RESIZE once, and render must return the new 80 x
    // 60 = 4800 pixels.
    headless.window().resize(80, 60);
    headless.frame(0);
    EXPECT_EQ(headless.stage().get_stageWidth(), 80);
    EXPECT_EQ(headless.stage().get_stageHeight(), 60);
    EXPECT_EQ(resizes, 1);
    auto px = headless.render();
    EXPECT_EQ(px.size(), 80u * 60u);
}

TEST(Application, FocusRaisesActivateAndDeactivate) {
    HeadlessStage headless(32, 32);
    std::vector<std::string> log;
    headless.stage().addEventListener(Event::ACTIVATE, [&](Event& e) { log.push_back(e.type); });
    headless.stage().addEventListener(Event::DEACTIVATE, [&](Event& e) { log.push_back(e.type); });
    // Losing and regaining focus within one frame is not merged away: both events arrive, in the
    // order they happened.
    NativeEvents::pushFocus(false);
    NativeEvents::pushFocus(true);
    headless.frame(0);
    EXPECT_EQ(log, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST(Application, NativeEventsAreOfferedToPlatformHooks) {
    HeadlessStage headless(32, 32);
    int seen = 0;
    headless.application().onNativeEvent.add([&](const void* e) {
        if (e != nullptr) ++seen;
    });
    NativeEvents::pushMouseWheel(1);
    NativeEvents::pushMouseWheel(1);
    headless.frame(0);
    // A lower bound, because other native events may pass through the hook in the same frame.
    EXPECT_GE(seen, 2);
}

TEST(Application, QuitEndsExecWithCodeZero) {
    HeadlessStage headless(32, 32);
    // Queued before exec starts, so that the loop finds it and returns instead of running on.
    NativeEvents::pushQuit();
    EXPECT_EQ(headless.application().exec(), 0);
}

// The stage's display state and the window's fullscreen flag must agree right after each change,
// with no frame in between.
TEST(Application, DisplayStateFollowsTheWindow) {
    HeadlessStage headless(32, 32);
    Stage& stage = headless.stage();
    EXPECT_EQ(stage.get_displayState(), StageDisplayState::NORMAL);
    stage.set_displayState(StageDisplayState::FULL_SCREEN);
    EXPECT_TRUE(headless.window().get_fullscreen());
    EXPECT_EQ(stage.get_displayState(), StageDisplayState::FULL_SCREEN);
    stage.set_displayState(StageDisplayState::NORMAL);
    EXPECT_FALSE(headless.window().get_fullscreen());
}

}  // namespace
