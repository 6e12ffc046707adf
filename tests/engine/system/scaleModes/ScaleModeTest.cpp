#include <gtest/gtest.h>

#include <memory>

#include "engine/core/FlxG.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/system/scaleModes/RatioScaleMode.h"

using namespace flixel;
using namespace flixel::system::scaleModes;

namespace {

struct ScaleModeTest : ::testing::Test {
    ScaleModeTest() {
        FlxG::initialWidth = 1280;
        FlxG::initialHeight = 720;
        FlxG::initialZoom = 1;
        FlxG::width = 1;  // every measure resets the logical size
        FlxG::height = 1;
    }
};

}  // namespace

TEST_F(ScaleModeTest, RatioModeLetterboxesOrFillsTheWindow) {
    struct Case {
        bool fill;
        int w, h;
        double gw, gh, sx, sy, ox, oy;
    } cases[] = {
        {false, 1920, 1080, 1920, 1080, 1.5, 1.5, 0, 0},
        {false, 800, 600, 800, 450, 0.625, 0.625, 0, 75},
        {false, 2560, 1080, 1920, 1080, 1.5, 1.5, 320, 0},
        {false, 1366, 768, 1365, 768, 1365.0 / 1280, 768.0 / 720, 1, 0},
        {true, 800, 600, 1066, 600, 1066.0 / 1280, 600.0 / 720, -133, 0},
    };
    for (const auto& c : cases) {
        RatioScaleMode mode(c.fill);
        mode.onMeasure(c.w, c.h);
        EXPECT_EQ(FlxG::width, 1280);
        EXPECT_EQ(FlxG::height, 720);
        EXPECT_EQ(mode.gameSize->get_x(), c.gw) << c.w << "x" << c.h;
        EXPECT_EQ(mode.gameSize->get_y(), c.gh) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(mode.scale->get_x(), c.sx);
        EXPECT_DOUBLE_EQ(mode.scale->get_y(), c.sy);
        EXPECT_EQ(mode.offset->get_x(), c.ox) << c.w << "x" << c.h;
        EXPECT_EQ(mode.offset->get_y(), c.oy) << c.w << "x" << c.h;
    }
}

TEST_F(ScaleModeTest, BaseModeStretchesAndAlignmentMovesAtOnce) {
    BaseScaleMode base;
    base.onMeasure(800, 600);
    EXPECT_EQ(base.gameSize->get_x(), 800);
    EXPECT_EQ(base.gameSize->get_y(), 600);
    EXPECT_DOUBLE_EQ(base.scale->get_y(), 600.0 / 720);
    EXPECT_EQ(base.offset->get_x(), 0);

    RatioScaleMode ratio;
    ratio.onMeasure(2560, 1080);
    ratio.set_horizontalAlign(util::FlxHorizontalAlign::LEFT);
    EXPECT_EQ(ratio.offset->get_x(), 0);
    ratio.set_horizontalAlign(util::FlxHorizontalAlign::RIGHT);
    EXPECT_EQ(ratio.offset->get_x(), 640);
    ratio.onMeasure(800, 600);
    ratio.set_verticalAlign(util::FlxVerticalAlign::BOTTOM);
    EXPECT_EQ(ratio.offset->get_y(), 150);
}
