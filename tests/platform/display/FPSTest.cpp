// The frame-rate counter on a headless stage: its figure follows the frames of the last second,
// and it draws where it is put, in its colour, only while visible.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/app/HeadlessStage.h"
#include "platform/display/FPS.h"
#include "platform/text/Font.h"

using namespace platform;

namespace {

struct FPSTest : ::testing::Test {
    void SetUp() override {
        Font::reset();
        const char* root = std::getenv("QVG_ASSETS");
        Font::registerFont("default", std::string(root ? root : "assets") + "/flixel/fonts/default.ttf");
    }
    void TearDown() override { Font::reset(); }

    static int inkIn(HeadlessStage& h, const std::vector<uint32_t>& pic, int x0, int y0, int x1, int y1,
                     uint32_t rgb) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint32_t c = h.pixel(pic, x, y) & 0xFFFFFF;
                // Antialiased edges are darker shades of the colour over the black stage.
                const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
                const int er = (rgb >> 16) & 0xFF, eg = (rgb >> 8) & 0xFF, eb = rgb & 0xFF;
                if (r + g + b > 200 && std::abs(r * (eg + 1) - g * (er + 1)) < 40 * 255 &&
                    std::abs(g * (eb + 1) - b * (eg + 1)) < 40 * 255)
                    ++n;
            }
        return n;
    }
};

TEST_F(FPSTest, CountsTheFramesOfTheLastSecond) {
    FPS fps(10, 3, 0xFFFFFF);
    EXPECT_EQ(fps.get_text(), "FPS: ");
    EXPECT_EQ(fps.get_currentFPS(), 0);
    // 100 frames a second for two seconds: the figure settles at 100 (a mean of two counts).
    int now = 0;
    for (int i = 0; i < 200; ++i) fps.tick(now += 10);
    EXPECT_EQ(fps.get_currentFPS(), 101);
    EXPECT_EQ(fps.get_text(), "FPS: 101");
    // Slower frames: after a second at 20 fps the old frames have left the window (21 frames in
    // it now, 25 a frame ago).
    for (int i = 0; i < 20; ++i) fps.tick(now += 50);
    EXPECT_EQ(fps.get_currentFPS(), 23);
    EXPECT_EQ(fps.get_text(), "FPS: 23");
    // A burst beyond the counter's memory does not overflow it.
    for (int i = 0; i < 5000; ++i) fps.tick(now);
    EXPECT_GT(fps.get_currentFPS(), 1000);
}

TEST_F(FPSTest, DrawsAtItsPlaceInItsColourWhileVisible) {
    HeadlessStage headless(160, 60);
    auto fps = std::make_shared<FPS>(10, 3, 0x00FF00);
    headless.stage().addChild(fps);
    for (int i = 0; i < 30; ++i) headless.frame(16);
    EXPECT_GT(fps->get_currentFPS(), 0);
    auto pic = headless.render();
    const int w = static_cast<int>(fps->get_width()), h = static_cast<int>(fps->get_height());
    EXPECT_GT(inkIn(headless, pic, 10, 3, 10 + w, 3 + h, 0x00FF00), 20);
    // Nothing outside its box.
    EXPECT_EQ(inkIn(headless, pic, 10 + w + 1, 0, 160, 60, 0x00FF00), 0);
    EXPECT_EQ(inkIn(headless, pic, 0, 3 + h + 1, 160, 60, 0x00FF00), 0);
    fps->visible = false;
    pic = headless.render();
    EXPECT_EQ(inkIn(headless, pic, 0, 0, 160, 60, 0x00FF00), 0);
    headless.stage().removeChild(fps);
}

}  // namespace
