/*
 * Checks background video: where the picture sits in the stage, which handler the global holder
 * returns, and how the two handlers turn calls and player events into flags. The WebM test runs a
 * real player on a manual clock, advancing time and calling the frame handler itself. The stream
 * handler is instead fed status codes directly. The last tests read each flag by name and compare
 * it with its member.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "VideoFixture.h"
#include "video/GlobalVideo.h"
#include "video/VideoHandler.h"
#include "video/WebmHandler.h"
#include "video/WebmPlayer.h"

namespace {

using BackgroundVideoTest = VideoFixture;

TEST_F(BackgroundVideoTest, TheLetterboxOfTheGameAreaInTheStage) {
    const struct {
        int32_t w, h;
        double x, y, width, height;
    } cases[] = {
        {1280, 720, 0, 0, 1280, 720},
        {1920, 1080, 0, 0, 1920, 1080},
        {1920, 800, 248.88888888888889, 0, 1422, 800},
        {1280, 1000, 0, 140, 1280, 720},
        {1366, 768, 0.33333333333337123, -0.1875, 1365, 768},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_NEAR(*GlobalVideo::calcFor(0, c.w, c.h), c.x, 1e-9);
        EXPECT_NEAR(*GlobalVideo::calcFor(1, c.w, c.h), c.y, 1e-9);
        EXPECT_EQ(*GlobalVideo::calcFor(2, c.w, c.h), c.width);
        EXPECT_EQ(*GlobalVideo::calcFor(3, c.w, c.h), c.height);
    }
    // An index outside 0 to 3 gives an empty optional, so only valid ones may be dereferenced as
    // above.
    EXPECT_FALSE(GlobalVideo::calcFor(4, 1280, 720));
    EXPECT_FALSE(GlobalVideo::calcFor(-1, 1280, 720));
}

TEST_F(BackgroundVideoTest, TheHolderAnswersTheLastWebmHandlerOnceOneIsSet) {
    EXPECT_EQ(GlobalVideo::get(), nullptr);
    auto vid = std::make_shared<VideoHandler>();
    GlobalVideo::setVid(vid);
    EXPECT_EQ(GlobalVideo::get(), vid.get());
    auto h1 = std::make_shared<WebmHandler>(), h2 = std::make_shared<WebmHandler>();
    GlobalVideo::setWebm(h1);
    // Once a WebM handler is set, it wins over a stream handler, even one set later.
    GlobalVideo::setVid(std::make_shared<VideoHandler>());
    EXPECT_EQ(GlobalVideo::get(), h1.get());
    GlobalVideo::setWebm(h2);
    EXPECT_EQ(GlobalVideo::get(), h2.get());
    EXPECT_EQ(GlobalVideo::getWebm(), h2);
}

TEST_F(BackgroundVideoTest, WebmHandlerRecordsThePlayersEventsAsFlags) {
    webm::WebmPlayer::SKIP_STEP_LIMIT = 90;
    // With a manual clock, playback moves only when the test advances the time.
    platform::Lib::setManualClock(1000);
    WebmHandler h;
    h.source("assets/videos/daWeirdVid/dontDelete.webm");
    // An empty or absent path is ignored, so the earlier one must survive both calls.
    h.source("");
    h.source(std::nullopt);
    EXPECT_EQ(h.vidPath, "assets/videos/daWeirdVid/dontDelete.webm");
    h.makePlayer();
    ASSERT_TRUE(h.initialized);
    EXPECT_FALSE(h.webm->visible);
    // Changing the source after the player exists takes effect through updatePlayer(), which must
    // provide a picture before its size can be read.
    h.source("assets/videos/stageLoop.webm");
    h.clearPause();
    h.updatePlayer();
    ASSERT_TRUE(h.webm->bitmapData);
    EXPECT_EQ(h.webm->bitmapData->width(), 640);
    h.show();
    h.restart();
    EXPECT_TRUE(h.played);
    EXPECT_TRUE(h.restarted);

    h.togglePause();
    EXPECT_TRUE(h.paused);
    EXPECT_FALSE(h.webm->playing);
    h.togglePause();
    EXPECT_FALSE(h.paused);
    EXPECT_TRUE(h.webm->playing);
    h.pause();
    // Leaves the player running again, as the frames played further down need.
    h.resume();
    EXPECT_TRUE(h.flag("played"));
    EXPECT_TRUE(h.flag("restarted"));
    EXPECT_FALSE(h.flag("playing")) << "a name it does not have";

    h.alpha();
    EXPECT_DOUBLE_EQ(h.webm->alpha, 0.2);
    h.unalpha();
    EXPECT_DOUBLE_EQ(h.webm->alpha, 1.0);

    h.update(0);
    // The picture is 640 wide, so scale times 640 is its width on the stage, which must equal the
    // letterbox width.
    EXPECT_DOUBLE_EQ(h.webm->scaleX * 640, *GlobalVideo::calc(2));

    // 240 pictures: a display frame catches up by at most 91 of them.
    platform::Lib::advanceClock(9000);
    h.webm->onSpriteEnterFrame();
    EXPECT_FALSE(h.ended);
    // At up to 91 pictures a frame, one call cannot finish 240: the counts go 91, 182, 240. The
    // loop allows three more calls and stops as soon as the end is reported.
    for (int i = 0; i < 3 && !h.ended; ++i) h.webm->onSpriteEnterFrame();
    EXPECT_TRUE(traced("IT ENDED!"));
    EXPECT_TRUE(h.ended);
    EXPECT_TRUE(h.stopped);
    EXPECT_TRUE(h.played);
}

TEST_F(BackgroundVideoTest, AMissingBackgroundVideoLeavesNoVideo) {
    for (const char* path : {"assets/videos/no-such-video.webm", "", "../../etc/passwd"}) {
        SCOPED_TRACE(path);
        WebmHandler h;
        h.source(path);
        EXPECT_NO_THROW(h.makePlayer());
        EXPECT_FALSE(h.initialized);
        // The handler has no usable player here, so these calls must do nothing, and play() must
        // not set its flag.
        h.play();
        h.restart();
        h.stop();
        EXPECT_FALSE(h.played);
    }
    EXPECT_TRUE(traced("Background video not found"));
}

TEST_F(BackgroundVideoTest, StreamHandlerKeepsItsFlags) {
    VideoHandler v;
    v.show();  // nothing to show before init1
    v.init1();
    EXPECT_FALSE(v.video->visible);
    v.source("a.webm");
    v.source("");
    EXPECT_EQ(v.vidPath, "a.webm");
    v.togglePause();
    v.togglePause();
    EXPECT_FALSE(v.paused);
    // Each callback reacts to its own status code only, so these two leave both flags unset.
    v.onPlay("NetStream.Play.Stop");
    v.onEnd("NetStream.Play.Start");
    EXPECT_FALSE(v.played || v.ended);
    v.onPlay("NetStream.Play.Start");
    v.onEnd("NetStream.Play.Complete");
    EXPECT_TRUE(v.flag("played") && v.flag("ended"));
    // While this is set, neither stop() nor onStop() marks the handler as stopped, though
    // restart() still records itself.
    v.ignoreShit = true;
    v.stop();
    v.onStop();
    EXPECT_FALSE(v.stopped);
    v.restart();
    EXPECT_TRUE(v.restarted);
    EXPECT_TRUE(traced("a.webm"));
}

// Each flag reads its own member by its name, and only that one; a name a handler does not have
// reads as false.
template <class Handler>
void eachFlagReadsItsOwnMember(const std::vector<std::pair<std::string, bool Handler::*>>& flags) {
    for (const auto& [name, member] : flags) {
        SCOPED_TRACE(name);
        Handler h;
        // Clearing every listed member first removes the defaults, so the one set next is the only
        // true flag and a name wired to the wrong member shows up.
        for (const auto& [other, m] : flags) h.*m = false;
        h.*member = true;
        for (const auto& [other, m] : flags) EXPECT_EQ(h.flag(other), other == name) << other;
        EXPECT_FALSE(h.flag("playing"));
        EXPECT_FALSE(h.flag(""));
    }
}

TEST_F(BackgroundVideoTest, EachFlagByNameIsItsHandlersMember) {
    // A flag is covered only if its name and member are paired here, so a new one needs its own
    // entry.
    eachFlagReadsItsOwnMember<WebmHandler>({{"initialized", &WebmHandler::initialized},
                                            {"stopped", &WebmHandler::stopped},
                                            {"restarted", &WebmHandler::restarted},
                                            {"played", &WebmHandler::played},
                                            {"ended", &WebmHandler::ended},
                                            {"paused", &WebmHandler::paused}});
    eachFlagReadsItsOwnMember<VideoHandler>({{"isReady", &VideoHandler::isReady},
                                             {"addOverlay", &VideoHandler::addOverlay},
                                             {"ignoreShit", &VideoHandler::ignoreShit},
                                             {"stopped", &VideoHandler::stopped},
                                             {"restarted", &VideoHandler::restarted},
                                             {"played", &VideoHandler::played},
                                             {"ended", &VideoHandler::ended},
                                             {"paused", &VideoHandler::paused}});
}

}  // namespace
