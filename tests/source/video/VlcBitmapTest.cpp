#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "VideoFixture.h"
#include "platform/app/HeadlessStage.h"
#include "platform/display/Stage.h"
#include "support/Patience.h"
#include "video/LibVlcPlayer.h"
#include "video/VlcBitmap.h"

using vlc::VlcBitmap;

namespace {

// A bitmap on a headless stage; libvlc decodes on its own threads in real time while the stage's
// frames run on the manual clock.
class VlcBitmapTest : public VideoFixture {
protected:
    void SetUp() override {
        VideoFixture::SetUp();
        stage = std::make_unique<platform::HeadlessStage>(160, 120);
        bitmap = std::make_shared<VlcBitmap>();
        bitmap->onVideoReady = [this] { ++ready; };
        bitmap->onComplete = [this] { ++completed; };
        bitmap->onError = [this] { ++errors; };
        bitmap->onProgress = [this] { ++progress; };
        stage->stage().addChild(bitmap);
    }
    void TearDown() override {
        stage->stage().removeChild(bitmap);
        bitmap = nullptr;
        stage = nullptr;
        VideoFixture::TearDown();
    }
    // Frames of 20 ms (and 15 ms of real time for libvlc's threads) until `done`.
    template <class F>
    bool runUntil(F done) {
        return testsupport::waitUntil(
            done, [&] { stage->frame(20); }, std::chrono::milliseconds(15));
    }

    std::unique_ptr<platform::HeadlessStage> stage;
    std::shared_ptr<VlcBitmap> bitmap;
    int ready = 0, completed = 0, errors = 0, progress = 0;
};

TEST_F(VlcBitmapTest, PlaysTheClipFrameByFrameInTrueColoursToItsEnd) {
    ASSERT_TRUE(bitmap->libvlc) << "the player is made on the stage";
    ASSERT_TRUE(bitmap->libvlc->instance) << "libvlc and its plugins must be installed";
    bitmap->play(clip("clip.mp4"));
    std::set<int> seen;
    int last = -1, regressions = 0, offTime = 0, uploads = 0;
    uint64_t version = 0;
    ASSERT_TRUE(runUntil([&] {
        if (bitmap->bitmapData && bitmap->bitmapData->version() != version) {
            version = bitmap->bitmapData->version();
            const int n = shown(bitmap->bitmapData.get());
            if (n >= 0 && coloursInPlace(bitmap->bitmapData.get())) {
                ++uploads;
                if (n < last) ++regressions;
                // The picture on show is the one due at libvlc's clock, which it reports every
                // few hundred milliseconds: never behind it, and not ahead by more than a report.
                const int due = n * 1000 / 30, t = bitmap->getTime();
                if (due < t - 40 || due > t + 600) ++offTime;
                seen.insert(n);
                last = n;
            }
        }
        return completed > 0;
    }));
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(bitmap->videoWidth, 64);
    EXPECT_EQ(bitmap->videoHeight, 36);
    EXPECT_EQ(bitmap->bitmapData->width(), 64);
    ASSERT_GE(seen.size(), 15u) << "pictures go by";
    EXPECT_GE(*seen.rbegin(), 50);
    EXPECT_EQ(regressions, 0);
    // A loaded machine may stall the frame loop now and then; the pictures still keep to the clock.
    EXPECT_LE(offTime * 10, uploads) << offTime << " of " << uploads << " off the clock";
    EXPECT_GT(progress, 0);
    EXPECT_EQ(errors, 0);
    EXPECT_FALSE(bitmap->isPlaying);
    EXPECT_NEAR(bitmap->duration, 2000, 100);
}

// The copy runs at most once per 29 ms of the clock and stays inside the buffer libvlc
// negotiated, also when that is smaller than the picture (ASan watches the reads).
TEST_F(VlcBitmapTest, UploadsAtMostEvery29MsAndOnlyFromInsideTheBuffer) {
    ASSERT_TRUE(bitmap->libvlc);
    bitmap->isPlaying = true;
    bitmap->videoWidth = 64;
    bitmap->videoHeight = 36;
    bitmap->frameSize = 64 * 36 * 4;
    bitmap->bitmapData = std::make_shared<platform::BitmapData>(64, 36, true, 0);
    auto& block = bitmap->libvlc->frame;
    block.width = 32;
    block.height = 20;
    block.pitch = 32 * 4;
    std::vector<uint32_t> picture(32 * 20);
    videogen::drawFrame(picture.data(), 32, 20, 32, 0xA5);
    block.buffer0.assign(reinterpret_cast<uint8_t*>(picture.data()),
                         reinterpret_cast<uint8_t*>(picture.data() + picture.size()));
    block.flip = false;  // buffer0 was handed out last

    platform::Lib::setManualClock(1000);
    uint64_t v = bitmap->bitmapData->version();
    const struct {
        int32_t advance;
        bool uploads;
    } steps[] = {{0, true}, {28, false}, {1, true}, {29, true}, {10, false}};
    for (const auto& s : steps) {
        platform::Lib::advanceClock(s.advance);
        bitmap->render();
        EXPECT_EQ(bitmap->bitmapData->version() != v, s.uploads) << "after " << s.advance << " ms";
        v = bitmap->bitmapData->version();
    }
    const platform::BitmapData& b = *bitmap->bitmapData;
    EXPECT_EQ(videogen::readFrame(b.pixels(), 32, 20, 64), 0xA5);
    EXPECT_EQ(b.pixels()[0] >> 24, 0xFFu) << "opaque";
    EXPECT_EQ(b.pixels()[35 * 64 + 63], 0u) << "outside the negotiated picture nothing is written";

    // Not playing: nothing is copied.
    bitmap->isPlaying = false;
    platform::Lib::advanceClock(100);
    bitmap->render();
    EXPECT_EQ(bitmap->bitmapData->version(), v);

    // Pictures that can no longer be written end the video through onError, not the program.
    bitmap->isPlaying = true;
    bitmap->bitmapData->dispose();
    platform::Lib::advanceClock(100);
    EXPECT_NO_THROW(bitmap->render());
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(traced("error: "));
    EXPECT_FALSE(bitmap->isPlaying);
}

TEST_F(VlcBitmapTest, LocationsWithASchemeMissingFilesAndPlaylistsEndInOnError) {
    // A local file that is a playlist pointing at the network is not followed.
    const std::string playlist =
        (std::filesystem::temp_directory_path() / ("list-" + std::to_string(getpid()) + ".mp4")).string();
    std::ofstream(playlist) << "#EXTM3U\nhttp://127.0.0.1:9/clip.mp4\n";
    for (const std::string where :
         {std::string("http://127.0.0.1:9/clip.mp4"), std::string("file:///tmp/clip.mp4"),
          std::string("/no/such/clip.mp4"), playlist}) {
        SCOPED_TRACE(where);
        errors = 0;
        auto b = std::make_shared<VlcBitmap>();
        b->onError = [this] { ++errors; };
        stage->stage().addChild(b);
        b->play(where);
        EXPECT_TRUE(runUntil([&] { return errors > 0; }));
        EXPECT_FALSE(b->initComplete);
        stage->stage().removeChild(b);
    }
    EXPECT_TRUE(traced("Refused video location"));
    std::filesystem::remove(playlist);
}

// A picture larger than the texture limit is refused through onError: no bitmap data is made and
// the video does not play.
TEST_F(VlcBitmapTest, APictureOverTheTextureLimitIsRefused) {
    platform::BitmapData::setMaxTextureSize(32);  // the clip is 64 x 36
    bitmap->play(clip("clip.mp4"));
    ASSERT_TRUE(runUntil([&] { return errors > 0 || ready > 0; }));
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(bitmap->bitmapData);
    EXPECT_FALSE(bitmap->isPlaying);
    EXPECT_TRUE(traced("Video size 64x36 cannot be shown (texture limit 32)"));
}

TEST_F(VlcBitmapTest, AfterDisposeNothingIsReported) {
    bitmap->play(clip("clip.mp4"));
    ASSERT_TRUE(runUntil([&] { return ready > 0; }));
    bitmap->dispose();
    EXPECT_TRUE(bitmap->isDisposed);
    EXPECT_FALSE(bitmap->libvlc->mediaPlayer) << "the native player is released";
    const int before = progress;
    bitmap->onProgress = [this] { ++progress; };
    for (int i = 0; i < 5; ++i) stage->frame(20);
    EXPECT_EQ(progress, before);
}

// A second video on the same bitmap: the first player is stopped and released before the new
// one writes into the buffers.
TEST_F(VlcBitmapTest, ASecondPlayReplacesTheFirstPlayer) {
    bitmap->play(clip("clip.mp4"));
    ASSERT_TRUE(runUntil([&] { return shown(bitmap->bitmapData.get()) >= 10; }));
    bitmap->play(clip("clip.mp4"));
    EXPECT_TRUE(runUntil([&] {
        const int n = shown(bitmap->bitmapData.get());
        return n >= 0 && n < 10;
    }));
}

TEST_F(VlcBitmapTest, SizeSettersScaleThePictureOnceItExists) {
    bitmap->set_width(320);
    bitmap->set_height(180);
    EXPECT_EQ(bitmap->scaleX, 0) << "no picture yet";
    EXPECT_EQ(bitmap->get_width(), 320);
    bitmap->play(clip("clip.mp4"));
    ASSERT_TRUE(runUntil([&] { return ready > 0; }));
    EXPECT_DOUBLE_EQ(bitmap->scaleX, 5.0);
    EXPECT_DOUBLE_EQ(bitmap->scaleY, 5.0);
    EXPECT_EQ(bitmap->get_height(), 180);
}

TEST_F(VlcBitmapTest, TheMediaGetsTheSevenOptionsAndTheRepeatCount) {
    EXPECT_EQ(vlc::LibVlcPlayer::kMediaOptions.size(), 7u);
    EXPECT_STREQ(vlc::LibVlcPlayer::kMediaOptions[0], ":hwdec=vaapi");
    EXPECT_STREQ(vlc::LibVlcPlayer::kMediaOptions[5], "--avcodec-hw=dxva2");
    EXPECT_EQ(vlc::LibVlcPlayer::repeatOption(-1), "input-repeat=-1");
    EXPECT_EQ(vlc::LibVlcPlayer::repeatOption(0), "input-repeat=0");
}

}  // namespace
