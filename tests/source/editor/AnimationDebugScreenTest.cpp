// What the offset editor shows on the window: its texts inside the screen and clear of each
// other, the blue offset lines, and the checkerboard behind everything.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "characters/Character.h"
#include "editor/AnimationDebug.h"
#include "engine/text/FlxText.h"
#include "tests/source/menus/ScreenFixture.h"

namespace {

class AnimationDebugScreenTest : public ScreenFixture {
protected:
    void TearDown() override {
        AnimationDebug::resetStatics();
        ScreenFixture::TearDown();
    }
};

uint32_t rgb(const std::vector<uint32_t>& picture, int x, int y) {
    return picture[static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)] & 0xFFFFFFu;
}

}  // namespace

TEST_F(AnimationDebugScreenTest, LinesAndNameOverTheCheckerboard) {
    auto screen = show(std::make_shared<AnimationDebug>("bf"));
    frames(2);
    look("animation-debug");
    game.game->draw();
    const auto picture = headless->render();
    // Ten-pixel cells in the two grid colours, at the bottom right where nothing covers them.
    const uint32_t a = rgb(picture, 1275, 715), b = rgb(picture, 1265, 715), c = rgb(picture, 1265, 705);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, c);
    for (uint32_t colour : {a, b})
        EXPECT_TRUE(colour == 0xe7e6e6u || colour == 0xd9d5d5u) << std::hex << colour;
    // The first offset line is drawn in blue.
    const auto& line = *screen->dumbTexts->members.front();
    int blue = 0;
    for (int y = static_cast<int>(line.y); y < static_cast<int>(line.y + line.get_height()); ++y)
        for (int x = static_cast<int>(line.x); x < static_cast<int>(line.x + line.get_width()); ++x) {
            const uint32_t p = rgb(picture, x, y);
            if ((p & 0xFF) > 0xA0 && (p >> 16) < 0x40 && ((p >> 8) & 0xFF) < 0x40) ++blue;
        }
    EXPECT_GT(blue, 20);
}
