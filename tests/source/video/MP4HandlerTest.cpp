#include <vlc/vlc.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "VideoFixture.h"
#include "content/ContentTable.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxState.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/assets/ContentPaths.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "support/HeadlessGame.h"
#include "support/Patience.h"
#include "video/LibVlcPlayer.h"
#include "video/VlcBitmap.h"

using flixel::FlxG;

namespace {

struct NextScreen : flixel::FlxState {};
struct OtherScreen : flixel::FlxState {};

// A game on a headless window; the cutscene plays through libvlc in real time while the game's
// frames run on the manual clock.
class MP4HandlerTest : public VideoFixture, public HeadlessGame {
protected:
    void SetUp() override {
        VideoFixture::SetUp();
        launch([](flixel::FlxState&) {}, 320, 180);
        step();
        childrenBefore = FlxG::game->get_numChildren();
        handler = std::make_unique<MP4Handler>();
    }
    void TearDown() override {
        handler = nullptr;
        MP4Handler::resetStatics();
        close();
        VideoFixture::TearDown();
    }
    // Game frames (and 15 ms of real time for libvlc's threads) until `done`.
    template <class F>
    bool runUntil(F done) {
        return testsupport::waitUntil(
            done, [&] { step(); }, std::chrono::milliseconds(15));
    }
    void key(uint32_t code, bool down) {
        platform::KeyboardEvent e(down ? platform::KeyboardEvent::KEY_DOWN : platform::KeyboardEvent::KEY_UP,
                                  true, false, 0, code);
        FlxG::get_stage()->dispatchEvent(e);
    }
    void tap(uint32_t code) {
        key(code, true);
        step();
        key(code, false);
    }
    bool playing() const { return MP4Handler::vlcBitmap && MP4Handler::vlcBitmap->isPlaying; }
    template <class T>
    static bool isState() {
        return std::dynamic_pointer_cast<T>(FlxG::get_state()) != nullptr;
    }
    bool bitmapGone() const {
        return !MP4Handler::vlcBitmap && FlxG::game->get_numChildren() == childrenBefore;
    }

    std::unique_ptr<MP4Handler> handler;
    int32_t childrenBefore = 0;
};

// A folder name with a blank, "#" and "%" is no trouble for a file opened by its path.
TEST_F(MP4HandlerTest, PlaysToTheEndThenSwitchesToTheNextStateAndTakesTheBitmapDown) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("clips #1 100% " + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(clip("clip.mp4"), folder / "a clip.mp4",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_FALSE(FlxG::autoPause);
    handler->playMP4((folder / "a clip.mp4").string(), std::make_shared<NextScreen>());
    EXPECT_TRUE(traced("Setting width to 320"));
    EXPECT_TRUE(traced("Setting height to 180"));
    ASSERT_TRUE(runUntil([&] { return playing(); }));
    const auto bitmap = MP4Handler::vlcBitmap;
    EXPECT_TRUE(traced("video loaded!"));
    EXPECT_TRUE(FlxG::game->contains(bitmap));
    EXPECT_DOUBLE_EQ(bitmap->scaleY, 180.0 / 36) << "the stage's height";
    EXPECT_DOUBLE_EQ(bitmap->scaleX, 320.0 / 64) << "16:9";
    const int32_t started = platform::Lib::getTimer();
    ASSERT_TRUE(runUntil([&] { return isState<NextScreen>(); }));
    EXPECT_GE(platform::Lib::getTimer() - started, 300) << "black for 0.3 s first";
    EXPECT_TRUE(bitmapGone());
    EXPECT_TRUE(bitmap->isDisposed);
    std::filesystem::remove_all(folder);
}

TEST_F(MP4HandlerTest, EnterOrSpaceSkipsAPlayingCutscene) {
    for (const uint32_t skipKey : {13u, 32u}) {
        SCOPED_TRACE(skipKey);
        handler->playMP4(clip("clip.mp4"), std::make_shared<NextScreen>());
        ASSERT_TRUE(runUntil([&] { return playing(); }));
        const auto bitmap = MP4Handler::vlcBitmap;
        tap(skipKey);
        EXPECT_FALSE(bitmap->isPlaying) << "stopped at once";
        for (int i = 0; i < 16 && !isState<NextScreen>(); ++i) step();
        EXPECT_TRUE(isState<NextScreen>()) << "0.3 s of black later";
        EXPECT_TRUE(bitmapGone());
        FlxG::switchState(std::make_shared<OtherScreen>());
        step();
    }
    // After the video a skip key does nothing.
    tap(13);
    step(20);
    EXPECT_TRUE(isState<OtherScreen>());
}

TEST_F(MP4HandlerTest, ASwitchDuringTheBlackTakesTheBitmapDownAndWins) {
    handler->playMP4(clip("clip.mp4"), std::make_shared<NextScreen>());
    ASSERT_TRUE(runUntil([&] { return playing(); }));
    tap(13);
    FlxG::switchState(std::make_shared<OtherScreen>());
    step(25);
    EXPECT_TRUE(isState<OtherScreen>());
    EXPECT_TRUE(bitmapGone());
}

TEST_F(MP4HandlerTest, AFileThatCannotPlaySwitchesAtOnce) {
    for (const char* path : {"videos/no-such-cutscene.mp4", "http://127.0.0.1:9/intro.mp4"}) {
        SCOPED_TRACE(path);
        FlxG::switchState(std::make_shared<OtherScreen>());
        step();
        handler->playMP4(path, std::make_shared<NextScreen>());
        step();
        EXPECT_TRUE(isState<NextScreen>());
        EXPECT_TRUE(bitmapGone());
    }
    EXPECT_TRUE(traced("Video not found: videos/no-such-cutscene.mp4"));
    EXPECT_TRUE(traced("Refused video location"));
}

// The video plays 0.3 louder than the game, muted at 0.1 or less, capped at 100 percent.
TEST_F(MP4HandlerTest, VolumeFollowsTheGameVolume) {
    handler->playMP4(clip("clip.mp4"), std::make_shared<NextScreen>());
    ASSERT_TRUE(runUntil([&] { return playing(); }));
    const struct {
        double game;
        int32_t percent;
    } cases[] = {{0.2, 50}, {0.1, 0}, {0.05, 0}, {0.5, 80}, {0.7, 100}, {1.0, 100}};
    for (const auto& c : cases) {
        FlxG::sound->set_volume(c.game);
        step();
        EXPECT_EQ(MP4Handler::vlcBitmap->libvlc->appliedVolume, c.percent) << c.game;
    }
}

TEST_F(MP4HandlerTest, CheckFileOpensLocalFilesOnly) {
    const struct {
        std::string name;
        bool plays;
    } cases[] = {
        {"assets/videos/intro.mp4", true},
        {"videos/intro.mp4", true},
        {clip("clip.mp4"), true},
        {"file:///" + clip("clip.mp4"), false},
        {"http://example.com/intro.mp4", false},
        {"videos/../../etc/passwd", false},
        {"/no/such/file.mp4", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = MP4Handler::checkFile(c.name);
        EXPECT_EQ(file.has_value(), c.plays);
        if (file) EXPECT_TRUE(std::filesystem::is_regular_file(*file));
    }
}

// The story's cutscenes (every clip the game's table names) are scenes rather than test cards: each
// plays in 640 x 360 pictures of many colours that change as it runs, lasts 8 to 20 seconds, and
// Enter skips it.
class StoryCutscene : public MP4HandlerTest, public ::testing::WithParamInterface<content::Cutscene> {};

TEST_P(StoryCutscene, PlaysMovingPicturesOfItsLengthAndEnterSkipsIt) {
    handler->playMP4("assets/videos/" + std::string(GetParam().clip) + ".mp4",
                     std::make_shared<NextScreen>());
    ASSERT_TRUE(runUntil([&] { return playing() && MP4Handler::vlcBitmap->bitmapData; }));
    const auto b = MP4Handler::vlcBitmap;
    EXPECT_EQ(b->videoWidth, 640);
    EXPECT_EQ(b->videoHeight, 360);
    const auto pictureAt = [&](int32_t time) {
        EXPECT_TRUE(runUntil([&] { return b->getTime() >= time; }));
        const auto* px = b->bitmapData->pixels();
        return std::vector<uint32_t>(px,
                                     px + size_t(b->bitmapData->width()) * size_t(b->bitmapData->height()));
    };
    const auto first = pictureAt(1500), later = pictureAt(2500);
    // Its length, known to libvlc once it plays.
    const double ms = std::max({b->length, b->duration,
                                static_cast<double>(libvlc_media_player_get_length(b->libvlc->mediaPlayer))});
    EXPECT_GE(ms, 8000);
    EXPECT_LE(ms, 20000);
    ASSERT_EQ(first.size(), later.size());
    std::set<uint32_t> colours(first.begin(), first.end());
    EXPECT_GT(colours.size(), 200u) << "a drawn scene, not flat blocks";
    size_t moved = 0;
    for (size_t i = 0; i < first.size(); ++i)
        if (first[i] != later[i]) ++moved;
    EXPECT_GT(moved, first.size() / 50) << "something moves within a second";
    tap(13);
    for (int i = 0; i < 16 && !isState<NextScreen>(); ++i) step();
    EXPECT_TRUE(isState<NextScreen>());
}

INSTANTIATE_TEST_SUITE_P(EveryCutscene, StoryCutscene, ::testing::ValuesIn(content::kCutscenes),
                         [](const auto& info) { return std::string(info.param.clip); });

}  // namespace
