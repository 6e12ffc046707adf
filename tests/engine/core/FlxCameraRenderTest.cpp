// Cameras drawing a real scene: sprites through the batches into the GL renderer of a headless
// window, read back as pixels.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"
#include "platform/display/BitmapData.h"

using namespace flixel;

namespace {

class SceneState : public FlxState {
public:
    explicit SceneState(std::function<void(FlxState&)> build) : build(std::move(build)) {}
    void create() override {
        FlxState::create();
        if (build) build(*this);
    }
    std::function<void(FlxState&)> build;
};

// A 64 x 64 game in a 64 x 64 window (scale 1), black camera background.
class CameraRender : public ::testing::Test {
protected:
    std::unique_ptr<platform::HeadlessStage> headless;
    std::shared_ptr<FlxGame> game;

    void start(std::function<void(FlxState&)> build) {
        headless = std::make_unique<platform::HeadlessStage>(64, 64);
        game = std::make_shared<FlxGame>(
            64, 64, [build] { return std::make_shared<SceneState>(build); }, 1.0, 60, 60, true);
        platform::Lib::current()->addChild(game);
    }
    void TearDown() override {
        if (game) platform::Lib::current()->removeChild(game);
    }
    std::vector<uint32_t> run(int frames) {
        for (int i = 0; i < frames; ++i) headless->frame(17);
        return headless->render();
    }
    uint32_t at(const std::vector<uint32_t>& px, int x, int y) const { return headless->pixel(px, x, y); }

    static std::shared_ptr<FlxSprite> box(FlxState& state, double x, double y, int w, int h, uint32_t argb) {
        auto s = std::make_shared<FlxSprite>(x, y);
        s->makeGraphic(w, h, util::FlxColor(argb));
        state.add(s);
        return s;
    }
};

::testing::AssertionResult near(uint32_t actual, uint32_t expected, int tolerance = 3) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF),
                  e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure()
                   << std::hex << "pixel 0x" << actual << ", expected 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(CameraRender, ZoomAndScrollPlaceTheWorld) {
    start([](FlxState& s) {
        box(s, 32, 32, 8, 8, 0xFFFF0000u);
        FlxG::camera->set_zoom(2);
        FlxG::camera->scroll->set(16, 16);
    });
    auto px = run(2);
    // Local (16, 16) is the view's top-left at zoom 2: the 8 x 8 box covers window pixels 0..15.
    EXPECT_TRUE(near(at(px, 1, 1), 0xFFFF0000u));
    EXPECT_TRUE(near(at(px, 14, 14), 0xFFFF0000u));
    EXPECT_TRUE(near(at(px, 17, 17), 0xFF000000u));
    EXPECT_TRUE(near(at(px, 40, 40), 0xFF000000u));
    EXPECT_EQ(graphics::tile::FlxDrawBaseItem::drawCalls, 1);
}

TEST_F(CameraRender, FlashAndFadeCoverTheView) {
    start([](FlxState& s) { box(s, 0, 0, 64, 64, 0xFF00FF00u); });
    auto px = run(1);
    EXPECT_TRUE(near(at(px, 30, 30), 0xFF00FF00u));
    FlxG::camera->flash(0xFFFFFFFFu, 100);
    px = run(1);
    EXPECT_TRUE(near(at(px, 30, 30), 0xFFFFFFFFu));
    FlxG::camera->stopFX();
    FlxG::camera->fade(0xFF0000FFu, 0.25);
    px = run(4);
    // Partly faded: blue rising over green.
    const uint32_t mid = at(px, 30, 30);
    EXPECT_GT(mid & 0xFF, 0x10u);
    EXPECT_GT((mid >> 8) & 0xFF, 0x10u);
    px = run(20);
    EXPECT_TRUE(near(at(px, 30, 30), 0xFF0000FFu));
    EXPECT_TRUE(FlxG::camera->_fxFadeCompleted);
}

TEST_F(CameraRender, ColourTransformedSprites) {
    start([](FlxState& s) {
        auto tinted = box(s, 0, 0, 32, 64, 0xFFFFFFFFu);
        tinted->set_color(util::FlxColor(0xFF0000));
        auto faded = box(s, 32, 0, 32, 64, 0xFFFFFFFFu);
        faded->set_alpha(0.5);
        faded->setColorTransform(1, 1, 1, 0.5, 0, 0, 255, 0);  // blue offset on half-transparent white
    });
    auto px = run(1);
    EXPECT_TRUE(near(at(px, 10, 10), 0xFFFF0000u));
    EXPECT_TRUE(near(at(px, 50, 10), 0xFF808080u, 4));
    EXPECT_EQ(graphics::tile::FlxDrawBaseItem::drawCalls, 2);
}

TEST_F(CameraRender, RotatedSprite) {
    start([](FlxState& s) {
        auto bar = box(s, 16, 28, 32, 8, 0xFFFFFF00u);  // centred horizontal bar
        bar->set_angle(90);
    });
    auto px = run(1);
    // Turned about its centre (32, 32): now a vertical bar from y 16 to 48, x 28 to 36.
    EXPECT_TRUE(near(at(px, 32, 18), 0xFFFFFF00u));
    EXPECT_TRUE(near(at(px, 32, 45), 0xFFFFFF00u));
    EXPECT_TRUE(near(at(px, 20, 32), 0xFF000000u));
    EXPECT_TRUE(near(at(px, 44, 32), 0xFF000000u));
}

TEST_F(CameraRender, CamerasClipToTheirViewAndStackInOrder) {
    start([](FlxState& s) {
        auto world = box(s, -100, -100, 300, 300, 0xFF00FF00u);
        auto hudCamera = std::make_shared<FlxCamera>(16, 16, 32, 16);
        hudCamera->bgColor = 0x00000000u;
        FlxG::cameras->add(hudCamera, false);
        auto hud = box(s, 0, 0, 8, 8, 0xFFFF00FFu);
        hud->set_cameras(std::make_shared<FlxCameraList>(FlxCameraList{hudCamera}));
        // The main camera is made smaller so that its clip is visible.
        FlxG::camera->setSize(32, 32);
        FlxG::camera->setPosition(8, 8);
        (void)world;
    });
    auto px = run(1);
    EXPECT_TRUE(near(at(px, 12, 12), 0xFF00FF00u));
    EXPECT_FALSE(near(at(px, 4, 4), 0xFF00FF00u));    // left of and above the main camera
    EXPECT_FALSE(near(at(px, 45, 45), 0xFF00FF00u));  // beyond its 32 x 32 view
    // The HUD camera is transparent but for its sprite, drawn above the main camera.
    EXPECT_TRUE(near(at(px, 18, 18), 0xFFFF00FFu));
    EXPECT_TRUE(near(at(px, 30, 20), 0xFF00FF00u));
    EXPECT_EQ(graphics::tile::FlxDrawBaseItem::drawCalls, 2);
}

TEST_F(CameraRender, ScaledOffsetFlippedAtlasFrame) {
    start([](FlxState& s) {
        // The frame is the right half of a 16 x 8 atlas, in quarters: red, green over blue, yellow.
        auto atlas = std::make_shared<platform::BitmapData>(16, 8, true, 0xFF808080u);
        atlas->fillRect(platform::Rectangle(8, 0, 4, 4), 0xFFFF0000u);
        atlas->fillRect(platform::Rectangle(12, 0, 4, 4), 0xFF00FF00u);
        atlas->fillRect(platform::Rectangle(8, 4, 4, 4), 0xFF0000FFu);
        atlas->fillRect(platform::Rectangle(12, 4, 4, 4), 0xFFFFFF00u);
        auto sprite = std::make_shared<FlxSprite>(20, 20);
        sprite->set_frames(
            graphics::frames::FlxAtlasFrames::fromSpriteSheetPacker(atlas, std::string("q = 8 0 8 8")));
        sprite->offset->set(3, 4);
        sprite->scale->set(2, 3);
        sprite->set_flipX(true);
        s.add(sprite);
    });
    auto px = run(1);
    // Origin (4, 4): mirrored, screen x = 29 - 2 x (13..29); screen y = 3 y + 8 (8..32).
    EXPECT_TRUE(near(at(px, 17, 10), 0xFF00FF00u));
    EXPECT_TRUE(near(at(px, 25, 10), 0xFFFF0000u));
    EXPECT_TRUE(near(at(px, 17, 30), 0xFFFFFF00u));
    EXPECT_TRUE(near(at(px, 25, 30), 0xFF0000FFu));
    for (auto [x, y] : {std::pair{11, 20}, {31, 20}, {20, 6}, {20, 34}})
        EXPECT_TRUE(near(at(px, x, y), 0xFF000000u)) << x << ", " << y;
}
