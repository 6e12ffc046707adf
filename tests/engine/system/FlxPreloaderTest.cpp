/*
 * Runs preloader screens on a hand-driven clock and checks the progress they receive, when they
 * unload and how DisplayPreloader waits for them. Adding a screen to Lib::current() starts it, and
 * frame(ms) then moves time forward. On its own a screen ends once its minimum time has passed.
 * Under DisplayPreloader, completion needs both the end of the screen and start(), in either
 * order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/system/FlxPreloader.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayPreloader.h"
#include "platform/display/Sprite.h"
#include "platform/events/Event.h"
#include "platform/events/ProgressEvent.h"
#include "platform/text/TextField.h"

using flixel::system::FlxBasePreloader;
using flixel::system::FlxPreloader;

namespace {

// Records what the base hands its subclass.
class Recorder : public FlxBasePreloader {
public:
    using FlxBasePreloader::FlxBasePreloader;
    // One entry is added per update call, so the size also tells how many updates ran.
    std::vector<double> updates;
    int creates = 0, destroys = 0;
    void create() override { ++creates; }
    void update(double p) override { updates.push_back(p); }
    void destroy() override { ++destroys; }
};

// A 1280 x 720 headless window on a manual clock.
struct PreloaderTest : ::testing::Test {
    PreloaderTest() {
        platform::Lib::setManualClock(0);
        headless = std::make_unique<platform::HeadlessStage>(1280, 720);
    }
    // Lib::current() outlives the fixture, so it is taken off the stage before the stage is freed.
    ~PreloaderTest() override {
        headless->stage().removeChild(platform::Lib::current());
        headless = nullptr;
        platform::Lib::useRealClock();
    }
    // The listener is attached before addChild because adding the screen already starts it.
    template <class P>
    std::shared_ptr<P> show(std::shared_ptr<P> p) {
        p->addEventListener(flixel::system::DefaultPreloader::UNLOAD,
                            [this](platform::Event&) { ++unloads; });
        platform::Lib::current()->addChild(p);
        return p;
    }
    void frame(int ms) { headless->frame(ms); }
    std::unique_ptr<platform::HeadlessStage> headless;
    int unloads = 0;
};

}  // namespace

TEST_F(PreloaderTest, WithoutAMinimumTimeTheFirstFrameFinishes) {
    auto p = show(std::make_shared<Recorder>());
    EXPECT_EQ(p->creates, 1);
    // The screen counts as loaded as soon as it has been added, with no progress event sent. With
    // no minimum time to wait for, one frame delivers progress 1, unloads and destroys.
    EXPECT_TRUE(p->_loaded);
    frame(16);
    EXPECT_EQ(p->updates, std::vector<double>{1});
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(p->destroys, 1);
    frame(16);
    EXPECT_EQ(p->updates.size(), 1u);  // never after destroy
}

TEST_F(PreloaderTest, AMinimumTimeLimitsTheProgressAndCompleteIsCancelled) {
    auto p = show(std::make_shared<Recorder>(2.0));
    platform::ProgressEvent progress(platform::ProgressEvent::PROGRESS, false, false, 10, 100);
    p->dispatchEvent(progress);
    // The third argument makes the event cancelable; without it, a call to preventDefault would
    // leave no mark to check.
    platform::Event complete(platform::Event::COMPLETE, false, true);
    p->dispatchEvent(complete);
    EXPECT_TRUE(complete.isDefaultPrevented());
    EXPECT_EQ(unloads, 0);
    // 1000 ms of the 2 s minimum give 0.5. The earlier event's 10 of 100 bytes does not pull the
    // value down to 0.1.
    frame(1000);
    ASSERT_EQ(p->updates.size(), 1u);
    EXPECT_DOUBLE_EQ(p->updates[0], 0.5);
    EXPECT_EQ(unloads, 0);
    frame(1000);
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(p->destroys, 1);
}

TEST_F(PreloaderTest, TheEngineScreenLaysOutAtHalfTheStageAndFadesOut) {
    auto p = std::make_shared<FlxPreloader>();
    // The minimum time is set before the screen is shown. No frame runs in this test: progress is
    // passed straight to update().
    p->minDisplayTime = 10;
    show(p);
    // The layout works in half-size units: 1280 / 2 = 640 and 720 / 2 = 360. The bar's top is 11
    // above the bottom edge and the text's is 22 above it.
    EXPECT_EQ(p->_width, 640);
    EXPECT_EQ(p->_height, 360);
    EXPECT_EQ(p->_bmpBar->x, 4);
    EXPECT_EQ(p->_bmpBar->y, 349);
    EXPECT_EQ(p->_text->y, 338);
    p->update(0);
    EXPECT_EQ(p->_bmpBar->scaleX, 0);
    EXPECT_EQ(p->_logo->alpha, 0);
    p->update(0.5);
    EXPECT_EQ(p->_logo->alpha, 1);
    EXPECT_NEAR(p->_logoGlow->alpha, 0.111, 1e-3);
    p->update(0.75);
    EXPECT_EQ(p->_logo->alpha, 1);  // unchanged between 0.7 and 0.8
    p->update(1);
    // Full scale is 640 less the margin of 4 on both sides.
    EXPECT_EQ(p->_bmpBar->scaleX, 632);
    EXPECT_NEAR(p->_buffer->alpha, 0, 1e-12);
    const std::string text = p->_text->get_text();
    // Comparing just the last five characters leaves the wording before the percentage free.
    EXPECT_EQ(text.substr(text.size() - 5), " 100%");
    p->destroy();
    EXPECT_EQ(p->_buffer, nullptr);
    EXPECT_EQ(p->get_numChildren(), 0);
}

TEST_F(PreloaderTest, TheDisplayPreloaderWaitsForLoadingAndForTheScreen) {
    struct Road {
        double minDisplayTime;
        bool framesBeforeLoading;  // the screen's time runs out before the libraries are in
    };
    // The cases are loading done first, screen done first, and a screen that holds the game back
    // for 2 s.
    for (const Road road : {Road{0, false}, Road{0, true}, Road{2, false}}) {
        SCOPED_TRACE("min " + std::to_string(road.minDisplayTime) +
                     (road.framesBeforeLoading ? " early" : ""));
        // The cases share one fixture, so the clock returns to 0 for each of them.
        platform::Lib::setManualClock(0);
        auto screen = std::make_shared<Recorder>(road.minDisplayTime);
        platform::DisplayPreloader display(screen);
        int completes = 0;
        display.onComplete.add([&] {
            ++completes;
            EXPECT_FALSE(platform::Lib::current()->contains(screen.get()));  // gone before the game starts
        });
        EXPECT_TRUE(platform::Lib::current()->contains(screen.get()));
        EXPECT_EQ(screen->creates, 1);
        display.update(1, 3);
        if (road.framesBeforeLoading) {
            frame(16);
            EXPECT_EQ(screen->destroys, 1);
            EXPECT_EQ(completes, 0);  // done showing, but the libraries are not in yet
        }
        display.start();
        // The repeated start() must not bring a second completion.
        display.start();
        if (!road.framesBeforeLoading) {
            EXPECT_EQ(completes, 0);  // the screen cancelled "complete": it finishes on its own time
            frame(1000);
            // After one second the screen without a minimum has finished, while the 2 s one is
            // halfway and needs the next frame. In the early case no frame is needed, since
            // start() itself completes.
            EXPECT_EQ(completes, road.minDisplayTime > 0 ? 0 : 1);
            frame(1000);
        }
        EXPECT_EQ(completes, 1);
        EXPECT_TRUE(display.get_complete());
        frame(16);
        EXPECT_EQ(completes, 1);
    }

    // A screen that does not speak the protocol ends with the loading.
    auto plain = std::make_shared<platform::Sprite>();
    platform::DisplayPreloader display(plain);
    int completes = 0;
    display.onComplete.add([&] { ++completes; });
    // No frame is run: start() alone removes the sprite and completes.
    display.start();
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(platform::Lib::current()->contains(plain.get()));
}
