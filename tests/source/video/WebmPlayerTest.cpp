#include <algorithm>
#include <cstring>

#include "VideoFixture.h"
#include "platform/Error.h"
#include "platform/media/SoundEvent.h"
#include "video/WebmPlayer.h"

using webm::WebmPlayer;

namespace {

// A byte source over memory, so tests can hand the decoder cut or altered files.
class MemoryIo : public webm::WebmIo {
public:
    explicit MemoryIo(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) { create(); }
    size_t read(uint8_t* buffer, size_t count) override {
        const size_t n = std::min(count, bytes_.size() - std::min(pos_, bytes_.size()));
        if (n) std::memcpy(buffer, bytes_.data() + pos_, n);
        pos_ += n;
        return n;
    }
    int32_t seek(double position, int32_t whence) override {
        const auto p = static_cast<int64_t>(position);
        const int64_t base = whence == 0 ? 0 : whence == 2 ? int64_t(bytes_.size()) : int64_t(pos_);
        pos_ = size_t(std::clamp<int64_t>(base + p, 0, int64_t(bytes_.size())));
        return 0;
    }
    double tell() override { return double(pos_); }

private:
    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
};

class WebmPlayerTest : public VideoFixture {
protected:
    std::shared_ptr<WebmPlayer> bind(const std::string& name, bool sound = false) {
        auto player = std::make_shared<WebmPlayer>();
        player->fuck(std::make_shared<webm::WebmIoFile>(clip(name)), sound);
        for (const char* type : {"play", "stop", "complete", "restart"}) {
            player->addEventListener(type, [this, type](platform::Event&) { events.push_back(type); });
        }
        return player;
    }
    // Moves the clock to `ms` and runs one display frame of the player.
    static void frameAt(WebmPlayer& p, int32_t ms) {
        platform::Lib::advanceClock(ms - platform::Lib::getTimer());
        p.onSpriteEnterFrame();
    }
    std::vector<std::string> events;
};

// Each picture encodes its number; a frame is due at i * 1000 / 30 ms (whole milliseconds).
TEST_F(WebmPlayerTest, ShowsTheFrameDueAtEachTimeInBothCodecs) {
    webm::WebmPlayer::SKIP_STEP_LIMIT = 90;
    for (const char* name : {"clip-vp8.webm", "clip-vp9.webm", "clip-vp8-vorbis.webm"}) {
        SCOPED_TRACE(name);
        platform::Lib::setManualClock(1000);
        auto p = bind(name);
        ASSERT_TRUE(p->bitmapData);
        EXPECT_EQ(p->bitmapData->width(), 64);
        EXPECT_EQ(p->bitmapData->height(), 36);
        EXPECT_NEAR(p->frameRate, 30, 0.01);
        EXPECT_NEAR(p->duration, 2, 0.01);
        p->play();
        const struct {
            int32_t ms;
            int frame;
        } cases[] = {{10, 1}, {400, 12}, {500, 15}, {1010, 31}, {1510, 46}, {1960, 59}};
        for (const auto& c : cases) {
            frameAt(*p, 1000 + c.ms);
            EXPECT_EQ(shown(p->bitmapData.get()), c.frame) << "at " << c.ms << " ms";
        }
        EXPECT_TRUE(coloursInPlace(p->bitmapData.get()));
    }
}

TEST_F(WebmPlayerTest, WithoutASkipLimitEachDisplayFrameDrawsTheNextPicture) {
    platform::Lib::setManualClock(1000);
    auto p = bind("clip-vp8.webm");
    p->play();
    // Far behind the clock: one picture a display frame, each drawn.
    for (int i = 0; i < 5; ++i) {
        frameAt(*p, 1000 + 1500 + i * 16);
        EXPECT_EQ(shown(p->bitmapData.get()), i);
    }
}

// Display frames while the clock stands decode nothing more: a picture is decoded once the clock
// has passed the last one, not on every display frame.
TEST_F(WebmPlayerTest, DisplayFramesWhileTheClockStandsDoNotRunAheadOfIt) {
    webm::WebmPlayer::SKIP_STEP_LIMIT = 90;
    platform::Lib::setManualClock(1000);
    auto p = bind("clip-vp8.webm");
    p->play();
    for (int i = 0; i < 5; ++i) frameAt(*p, 1500);
    EXPECT_EQ(shown(p->bitmapData.get()), 15);
    frameAt(*p, 1540);
    EXPECT_GT(shown(p->bitmapData.get()), 15) << "the clock moved on";
}

TEST_F(WebmPlayerTest, AtTheEndItSendsCompleteThenStopAndLeavesTheFrameLoop) {
    webm::WebmPlayer::SKIP_STEP_LIMIT = 90;
    platform::Lib::setManualClock(1000);
    auto p = bind("clip-vp8.webm");
    p->play();
    EXPECT_TRUE(p->hasEventListener("enterFrame"));
    frameAt(*p, 1000 + 2500);
    EXPECT_EQ(events, (std::vector<std::string>{"play", "complete", "stop"}));
    EXPECT_FALSE(p->playing);
    EXPECT_FALSE(p->hasEventListener("enterFrame"));
    EXPECT_FALSE(p->bitmapData);

    // A restart draws again, into new pictures of the stream's size.
    events.clear();
    p->restart();
    EXPECT_EQ(events, (std::vector<std::string>{"restart", "play"}));
    ASSERT_TRUE(p->bitmapData);
    frameAt(*p, 1000 + 2500 + 500);
    EXPECT_EQ(shown(p->bitmapData.get()), 15);
}

TEST_F(WebmPlayerTest, APauseOfFiveSecondsDoesNotCountAsPlaybackTime) {
    webm::WebmPlayer::SKIP_STEP_LIMIT = 90;
    platform::Lib::setManualClock(1000);
    auto p = bind("clip-vp8.webm");
    p->play();
    frameAt(*p, 1400);
    EXPECT_NEAR(p->getElapsedTime(), 0.4, 1e-9);
    p->changePlaying(false);
    frameAt(*p, 6400);  // nothing moves while paused
    EXPECT_EQ(shown(p->bitmapData.get()), 12);
    p->changePlaying(true);
    EXPECT_NEAR(p->getElapsedTime(), 0.4, 1e-9);
    frameAt(*p, 6500);
    EXPECT_EQ(shown(p->bitmapData.get()), 15);
    EXPECT_EQ(events, (std::vector<std::string>{"play", "restart", "restart", "play"}));

    // Two pauses in a row keep zeros, so the next resume counts from 0.
    p->changePlaying(false);
    p->changePlaying(false);
    p->changePlaying(true);
    EXPECT_EQ(p->renderedCount, 0);
    EXPECT_EQ(p->lastDecodedVideoFrame, 0);
}

TEST_F(WebmPlayerTest, SoundBlocksAreSilenceFirstThenTheQueue) {
    const struct {
        uint32_t queued;
        uint32_t zeros;
        uint32_t left;
    } cases[] = {{0, 32768, 0}, {10000, 22768, 0}, {32768, 0, 0}, {40000, 0, 7232}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queued);
        WebmPlayer p;
        std::vector<uint8_t> q(c.queued);
        for (size_t i = 0; i < q.size(); ++i) q[i] = uint8_t(1 + i % 251);
        p.outputSound = platform::ByteArray(q);
        platform::SoundEvent e;
        p.generateSound(e);
        ASSERT_TRUE(e.data);
        const auto& out = e.data->bytes();
        ASSERT_EQ(out.size(), 32768u);
        EXPECT_TRUE(std::all_of(out.begin(), out.begin() + c.zeros, [](uint8_t b) { return b == 0; }));
        EXPECT_TRUE(std::equal(out.begin() + c.zeros, out.end(), q.begin()));
        EXPECT_EQ(p.outputSound.length(), c.left);
        if (c.left) EXPECT_EQ(p.outputSound.bytes().front(), q[32768]);
    }
}

TEST_F(WebmPlayerTest, VorbisSoundIsQueuedAsStereoFloatAt44100) {
    webm::WebmPlayer::SKIP_STEP_LIMIT = 90;
    platform::Lib::setManualClock(1000);
    auto p = bind("clip-vp8-vorbis.webm", true);
    p->play();
    frameAt(*p, 2000);
    const auto& q = p->outputSound.bytes();
    ASSERT_EQ(q.size() % 8, 0u);
    const size_t frames = q.size() / 8;
    // About a second of sound has come with a second of pictures (blocks of the tone are
    // interleaved with the pictures).
    EXPECT_GT(frames, 44100u * 7 / 10);
    EXPECT_LT(frames, 44100u * 13 / 10);
    std::vector<float> s(q.size() / 4);
    std::memcpy(s.data(), q.data(), q.size());
    const float peak = *std::max_element(s.begin(), s.end());
    EXPECT_GT(peak, 0.1f);
    EXPECT_LT(peak, 0.3f);
    p->stop();
}

TEST_F(WebmPlayerTest, BadStreamsGiveNoVideoAndALogLine) {
    const std::vector<uint8_t> good = bytesOf(clip("clip-vp8.webm"));
    ASSERT_GT(good.size(), 1000u);
    std::vector<uint8_t> otherCodec = good;
    const auto at = std::search(otherCodec.begin(), otherCodec.end(), "V_VP8", "V_VP8" + 5);
    ASSERT_NE(at, otherCodec.end());
    std::memcpy(&*at, "V_AV1", 5);
    std::vector<uint8_t> garbage(4096);
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = uint8_t(i * 7919 >> 3);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* log;
    } cases[] = {
        {"empty", {}, "WebM: no playable stream"},
        {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 40), "WebM: no playable stream"},
        {"garbage", garbage, "WebM"},
        {"another codec", otherCodec, "V_AV1, not VP8 or VP9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        WebmPlayer p;
        p.fuck(std::make_shared<MemoryIo>(c.bytes), false);
        EXPECT_FALSE(p.webmDecoder);
        EXPECT_FALSE(p.bitmapData);
        EXPECT_TRUE(traced(c.log));
        p.play();
        EXPECT_FALSE(p.playing);
    }
    EXPECT_THROW(webm::WebmIoFile(clip("no-such-clip.webm")), platform::Error);

    lines.clear();
    platform::BitmapData::setMaxTextureSize(32);
    WebmPlayer big;
    big.fuck(std::make_shared<MemoryIo>(good), false);
    EXPECT_FALSE(big.webmDecoder);
    EXPECT_TRUE(traced("texture limit 32"));
}

// A file cut in the middle plays what it holds and ends there.
TEST_F(WebmPlayerTest, ATruncatedStreamEndsWhereTheBytesEnd) {
    webm::WebmPlayer::SKIP_STEP_LIMIT = 90;
    std::vector<uint8_t> bytes = bytesOf(clip("clip-vp8.webm"));
    bytes.resize(bytes.size() / 2);
    platform::Lib::setManualClock(1000);
    WebmPlayer p;
    p.fuck(std::make_shared<MemoryIo>(bytes), false);
    ASSERT_TRUE(p.webmDecoder);
    std::vector<std::string> seen;
    p.addEventListener("complete", [&](platform::Event&) { seen.push_back("complete"); });
    p.play();
    frameAt(p, 1310);
    EXPECT_EQ(shown(p.bitmapData.get()), 10);
    frameAt(p, 3500);
    EXPECT_EQ(seen, std::vector<std::string>{"complete"});
    EXPECT_FALSE(p.playing);

    // Rewound after stopping inside a frame: the frame buffer starts over too.
    p.restart();
    frameAt(p, 4000);
    EXPECT_EQ(shown(p.bitmapData.get()), 15);
}

}  // namespace
