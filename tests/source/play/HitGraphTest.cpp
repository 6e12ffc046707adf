#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/text/TextField.h"
#include "play/HitGraph.h"
#include "play/OFLSprite.h"
#include "play/PlayState.h"
#include "scoring/Replay.h"
#include "song/Conductor.h"
#include "tests/support/TestSupport.h"

using platform::Dynamic;

namespace {

class HitGraphTest : public ::testing::Test {
protected:
    void SetUp() override { PlayState::resetStatics(); }
    void TearDown() override { PlayState::resetStatics(); }

    static void useReplay(const char* json) {
        SongSession::current().rep = std::make_shared<Replay>("test.marroReplay", Conductor::safeFrames);
        SongSession::current().rep->replay = Dynamic::parseJson(json);
    }
    static uint32_t rgb(const platform::BitmapData& b, int x, int y) { return b.getPixel32(x, y) & 0xFFFFFF; }
    static uint32_t alphaAt(const platform::BitmapData& b, int x, int y) { return b.getPixel32(x, y) >> 24; }
    // The graph drawn into a clear bitmap, as the results screen's sprite shows it.
    static std::shared_ptr<platform::BitmapData> shown(const HitGraph& g) {
        auto b = std::make_shared<platform::BitmapData>(495, 240, true, 0);
        b->draw(g);
        return b;
    }
    // Which of red, green and blue is strong (above 0x80) at a pixel, as a 0xRRGGBB mask.
    static uint32_t strong(const platform::BitmapData& b, int x, int y) {
        const uint32_t c = rgb(b, x, y);
        uint32_t mask = 0;
        for (int shift : {16, 8, 0})
            if (((c >> shift) & 0xFF) > 0x80) mask |= 0xFFu << shift;
        return mask;
    }
};

TEST_F(HitGraphTest, BandsLabelsAndASickPointInPlace) {
    useReplay(R"({"sf": 10})");
    HitGraph g(780, 45, 495, 240, SongSession::current());
    EXPECT_DOUBLE_EQ(g.maxValue, 261);
    EXPECT_DOUBLE_EQ(g.minValue, -261);
    ASSERT_EQ(g.numChildren(), 3);
    auto early = std::dynamic_pointer_cast<platform::TextField>(g.getChildAt(0));
    auto late = std::dynamic_pointer_cast<platform::TextField>(g.getChildAt(1));
    ASSERT_TRUE(early && late);
    EXPECT_EQ(early->get_text(), "Early (-166ms)");
    EXPECT_EQ(late->get_text(), "Late (166ms)");
    EXPECT_DOUBLE_EQ(late->y, 220);
    EXPECT_EQ(g.getChildAt(2), g._axis);

    g.addToHistory(0, "sick", 0);
    g.addToHistory(200, "", 0);  // no judgement: white, high above the middle
    g.alpha = 0;                 // as the results screen hands it over
    g.update();
    ASSERT_TRUE(g.bitmap && g.bitmap->bitmapData);
    EXPECT_EQ(g.bitmap->bitmapData->getPixel32(200, 110), 0xFFFFFFFFu)
        << "the snapshot keeps the kit's white fill";
    const auto shot = shown(g);
    const auto& b = *shot;

    // Band tops at 98.3 (+45 ms, green) and 139.7 (-45 ms, green), 77.6 (+90 ms, red).
    EXPECT_EQ(strong(b, 200, 98), 0x00FF00u) << std::hex << rgb(b, 200, 98);
    EXPECT_EQ(strong(b, 200, 140), 0x00FF00u) << std::hex << rgb(b, 200, 140);
    EXPECT_EQ(strong(b, 200, 78), 0xFF0000u) << std::hex << rgb(b, 200, 78);
    EXPECT_EQ(alphaAt(b, 200, 110), 0u) << "between bands nothing is drawn";
    // The sick point: 4 x 4 at (0, 119), cyan inside its outline.
    EXPECT_EQ(rgb(b, 2, 121), 0x00FFFFu) << std::hex << rgb(b, 2, 121);
    // 200 ms lies at 240 - 461 / 522 * 240 - 1 = 27.0: white.
    EXPECT_EQ(rgb(b, 2, 29), 0xFFFFFFu) << std::hex << rgb(b, 2, 29);
}

// A huge replay keeps an even sample of its points: never more than the bound, the first point and
// then one in every so many.
TEST_F(HitGraphTest, AHugeReplayKeepsABoundedEvenSample) {
    useReplay(R"({"sf": 10})");
    HitGraph g(780, 45, 495, 240, SongSession::current());
    const size_t n = 100000;
    for (size_t i = 0; i < n; ++i) g.addToHistory(0, "sick", static_cast<double>(i));
    EXPECT_EQ(g.added(), n);
    ASSERT_LE(g.history.size(), HitGraph::POINTS_MAX);
    ASSERT_GT(g.history.size(), HitGraph::POINTS_MAX / 2) << "thinned no more than needed";
    const auto time = [&](size_t i) { return g.history[i].at(2).asFloat(); };
    EXPECT_EQ(time(0), 0);
    const double stride = time(1) - time(0);
    EXPECT_GT(stride, 1);
    for (size_t i = 1; i < g.history.size(); ++i) ASSERT_EQ(time(i) - time(i - 1), stride) << i;
    EXPECT_GT(time(g.history.size() - 1) + stride, static_cast<double>(n - 1)) << "up to the last stretch";
}

TEST_F(HitGraphTest, WithoutSafeFramesEveryBandSharesTheMiddleRow) {
    useReplay(R"({"songNotes": []})");
    HitGraph g(0, 0, 495, 240, SongSession::current());
    EXPECT_DOUBLE_EQ(g.maxValue, 95);
    EXPECT_EQ(std::dynamic_pointer_cast<platform::TextField>(g.getChildAt(0))->get_text(), "Early (-0ms)");
    g.update();
    const auto shot = shown(g);
    const auto& b = *shot;
    EXPECT_NE(alphaAt(b, 200, 119), 0u);
    EXPECT_EQ(alphaAt(b, 200, 99), 0u);
    SongSession::current().rep = nullptr;
    HitGraph none(0, 0, 100, 100, SongSession::current());  // no replay at all
    EXPECT_DOUBLE_EQ(none.maxValue, 95);
}

// A replay file whose safe frames overflowed the span: the graph keeps to the options' range.
TEST_F(HitGraphTest, AFuzzedReplaysSafeFramesKeepToTheOptionsRange) {
    SongSession::current().rep = std::make_shared<Replay>("test.marroReplay", Conductor::safeFrames);
    SongSession::current().rep->replay =
        Dynamic::parseJson(testsupport::testData("replay-sf-hitgraph-overflow.marroReplay"));
    HitGraph g(0, 0, 495, 240, SongSession::current());
    EXPECT_DOUBLE_EQ(g.maxValue, 333 + 95);
    EXPECT_DOUBLE_EQ(g.minValue, -333 - 95);
    EXPECT_EQ(std::dynamic_pointer_cast<platform::TextField>(g.getChildAt(0))->get_text(), "Early (-333ms)");
    useReplay(R"({"sf": -2147483648})");
    EXPECT_DOUBLE_EQ(HitGraph(0, 0, 495, 240, SongSession::current()).maxValue, 16 + 95);
}

TEST_F(HitGraphTest, InputMarksOnlyWithTheSettingAndNotForUntimedPresses) {
    useReplay(R"({"sf": 10, "ana": {"anaArray": [
        {"hitTime": 0, "hit": false, "key": 0},
        {"hitTime": -1, "hit": true, "key": 2}]}})");
    HitGraph g(0, 0, 495, 240, SongSession::current());
    g.showInput = true;
    g.update();
    const auto shot = shown(g);
    const auto& b = *shot;
    // key 0 -> row at 119, left edge at X0 = 11; 0xC2B280 inside a 2 x 2 outline.
    EXPECT_NE(alphaAt(b, 11, 119), 0u);
    EXPECT_EQ(alphaAt(b, 11, 96), 0u) << "the untimed press draws nothing";
}

TEST_F(HitGraphTest, DisplaySpriteDrawsThreeTimesAndOwnsItsBitmap) {
    useReplay(R"({"sf": 10})");
    auto source = std::make_shared<platform::Sprite>();
    source->graphics.beginFill(0xFF0000, 0.5);
    source->graphics.drawRect(0, 0, 10, 10);
    source->graphics.endFill();
    source->alpha = 0;  // drawn as if opaque

    OFLSprite a(0, 0, 20, 20, source);
    OFLSprite b(0, 0, 20, 20, source);
    ASSERT_NE(a.get_pixels(), b.get_pixels()) << "a graphic of its own";
    const uint32_t once = a.get_pixels()->getPixel32(5, 5) >> 24;
    EXPECT_GT(once, 100u);
    EXPECT_LT(once, 160u);
    a.update(0.016);
    a.update(0.016);
    const uint32_t thrice = a.get_pixels()->getPixel32(5, 5) >> 24;
    EXPECT_GT(thrice, once) << "never cleared";
    a.update(0.016);
    EXPECT_EQ(a.get_pixels()->getPixel32(5, 5) >> 24, thrice) << "no drawing after the second update";
    EXPECT_EQ(a.frameCount(), 2);
    a.updateDisplay();
    EXPECT_GT(a.get_pixels()->getPixel32(5, 5) >> 24, thrice);
    EXPECT_EQ(a.get_pixels()->getPixel32(15, 15) >> 24, 0u);
    EXPECT_EQ(b.get_pixels()->getPixel32(5, 5) >> 24, once) << "the other sprite saw only its own drawing";
}

}  // namespace

namespace {

// The song clock (below scoring, so it cannot read the judgement table) keeps its own 166 ms
// default; the graph scales the table's windows by the clock's zone, so the two must agree.
TEST(HitGraphWindows, TheClocksDefaultZoneIsTheTablesLastWindow) {
    Conductor::reset();
    EXPECT_EQ(Conductor::safeZoneOffset, kSafeZoneMs);
    EXPECT_EQ(Conductor::timeScale, 1);
}

}  // namespace
