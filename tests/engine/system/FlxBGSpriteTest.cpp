// A sub-state's background in tile mode, read back from a real GL render.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSubState.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "tests/support/HeadlessGame.h"

using namespace flixel;

namespace {

class BGSprite : public ::testing::Test, protected HeadlessGame {
protected:
    void TearDown() override { close(); }
};

// The background covers the whole view of the default cameras, also when one is zoomed away
// from its start zoom; a camera that is not a default one (the sub-state's own here) is not
// covered in tile mode.
TEST_F(BGSprite, CoversTheDefaultCamerasWholeView) {
    struct Case {
        double zoom;
    };
    for (const Case c : {Case{1}, Case{1.5}, Case{0.75}}) {
        SCOPED_TRACE(c.zoom);
        launch([&](FlxState& state) {
            FlxG::camera->bgColor = 0xFF000080u;
            FlxG::camera->set_zoom(c.zoom);
            auto hud = std::make_shared<FlxCamera>(0, 0, 80, 60);
            hud->bgColor = 0xFF800000u;
            FlxG::cameras->add(hud, false);
            auto sub = std::make_shared<FlxSubState>(0xFF00FF00u);
            sub->set_camera(hud);
            state.openSubState(sub);
        });
        step(2);
        ASSERT_TRUE(FlxG::renderTile);
        const std::vector<uint32_t> px = headless->render();
        for (auto [x, y] : {std::pair{100, 1}, {158, 118}, {81, 61}, {1, 118}, {158, 1}})
            EXPECT_EQ(headless->pixel(px, x, y) & 0xFFFFFFu, 0x00FF00u) << x << "," << y;
        // The HUD camera lies on top with its own background.
        EXPECT_EQ(headless->pixel(px, 10, 10) & 0xFFFFFFu, 0x800000u);
        close();
    }
}

TEST_F(BGSprite, ATransparentBackgroundShowsTheStateBelow) {
    launch([](FlxState& state) {
        FlxG::camera->bgColor = 0xFF000080u;
        state.openSubState(std::make_shared<FlxSubState>(0x80FFFFFFu));
    });
    step(2);
    const std::vector<uint32_t> px = headless->render();
    const uint32_t c = headless->pixel(px, 50, 50);
    EXPECT_NEAR(static_cast<int>((c >> 16) & 0xFF), 128, 3);
    EXPECT_NEAR(static_cast<int>(c & 0xFF), 0x80 + 0x80 / 2 - 1, 3);
}

}  // namespace
