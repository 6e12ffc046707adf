// Blit render mode: the game on a window without GL, every camera painting its own buffer, read
// back through the software stage, and compared with the same scene drawn by the tile path.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/core/VirtualTableReads.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/text/FlxText.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "tests/support/HeadlessGame.h"

using namespace flixel;

namespace {

uint32_t channelDiff(uint32_t a, uint32_t b) {
    uint32_t most = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        most = std::max(most, static_cast<uint32_t>(d));
    }
    return most;
}

// A 16 x 16 picture whose left half is red and right half blue, so flips and turns show.
std::shared_ptr<FlxSprite> halves(FlxState& state, double x, double y) {
    auto s = std::make_shared<FlxSprite>(x, y);
    s->makeGraphic(16, 16, util::FlxColor(0xFF0000FFu), true);
    s->get_pixels()->fillRect(platform::Rectangle(0, 0, 8, 16), 0xFFFF0000u);
    s->dirty = true;
    state.add(s);
    return s;
}

class CameraBlit : public ::testing::Test, protected HeadlessGame {
protected:
    void TearDown() override { close(); }

    std::vector<uint32_t> picture(std::function<void(FlxState&)> build, const std::string& renderType,
                                  int frames, int width = 160, int height = 120) {
        launch(std::move(build), width, height, renderType);
        step(frames);
        std::vector<uint32_t> px = headless->render();
        close();
        return px;
    }
};

// Sprites moving, turning, scaled and tinted, a text, a flash and a fade, on two cameras of which
// one is zoomed: both paths give the same picture but for a few edge pixels.
TEST_F(CameraBlit, BothRenderModesShowTheSameScene) {
    bool blitSeen = false, tileSeen = false;
    auto build = [&](FlxState& state) {
        (FlxG::renderBlit ? blitSeen : tileSeen) = true;
        FlxG::camera->bgColor = 0xFF203040u;
        auto zoomed = std::make_shared<FlxCamera>(80, 60, 80, 60, 2);
        zoomed->bgColor = 0xFF402010u;
        FlxG::cameras->add(zoomed, true);

        auto still = halves(state, 10, 10);  // simple path in blit mode
        still->flipX = true;
        auto mover = halves(state, 20, 40);
        mover->velocity->set(50, 0);  // a whole pixel per 20 ms step
        auto tinted = halves(state, 100, 20);
        tinted->set_color(util::FlxColor(0xFF80FF80u));
        auto turning = halves(state, 60, 70);
        turning->angularVelocity = 90;
        turning->scale->set(1.5, 1.5);
        turning->pixelPerfectRender = false;
        auto translucent = halves(state, 40, 15);
        translucent->set_alpha(0.5);
        translucent->scale->set(2, 1);
        translucent->pixelPerfectRender = false;

        auto text = std::make_shared<text::FlxText>(4, 96, 0, "Blit 42", 8);
        state.add(text);

        FlxG::camera->flash(0xFFFFFFFFu, 0.3);
        zoomed->fade(0xFF000000u, 1.0);
    };
    const std::vector<uint32_t> tile = picture(build, "", 10);
    const std::vector<uint32_t> blit = picture(build, "software", 10);
    ASSERT_TRUE(tileSeen);
    ASSERT_TRUE(blitSeen);
    ASSERT_EQ(tile.size(), blit.size());
    size_t off = 0;
    double sum = 0;
    for (size_t i = 0; i < tile.size(); ++i) {
        const uint32_t d = channelDiff(tile[i], blit[i]);
        sum += d;
        if (d > 40) ++off;
    }
    EXPECT_LT(off, tile.size() / 50) << off << " pixels differ";
    EXPECT_LT(sum / tile.size(), 3.0);
    // The scene is not empty: the flash has faded to a third and the sprites show through it.
    EXPECT_NE(blit[15 * 160 + 15], blit[5 * 160 + 150]);
}

struct ReadBackCase {
    const char* name;
    std::function<void(FlxState&)> build;
    int x, y;
    uint32_t expected;
};

// What the blit path paints, pixel by pixel, on a 160 x 120 game.
TEST_F(CameraBlit, BlitPathsPaintTheBuffer) {
    const uint32_t red = 0xFFFF0000u, blue = 0xFF0000FFu, black = 0xFF000000u;
    const std::vector<ReadBackCase> cases = {
        {"simple copy", [](FlxState& s) { halves(s, 10, 10); }, 12, 12, red},
        {"simple copy, right half", [](FlxState& s) { halves(s, 10, 10); }, 20, 12, blue},
        {"simple copy is placed on whole pixels", [](FlxState& s) { halves(s, 10.7, 10.2); }, 10, 10, red},
        {"flipped in framePixels", [](FlxState& s) { halves(s, 10, 10)->flipX = true; }, 12, 12, blue},
        {"tinted in framePixels",
         [](FlxState& s) { halves(s, 10, 10)->set_color(util::FlxColor(0xFF808080u)); }, 12, 12, 0xFF800000u},
        {"complex: scaled about the centre", [](FlxState& s) { halves(s, 40, 40)->scale->set(2, 2); }, 33, 40,
         red},
        {"complex: turned a half turn", [](FlxState& s) { halves(s, 40, 40)->set_angle(180); }, 42, 44, blue},
        {"complex: additive blend",
         [](FlxState& s) {
             FlxG::camera->bgColor = 0xFF004000u;
             halves(s, 40, 40)->blend = platform::BlendMode::ADD;
         },
         42, 44, 0xFFFF4000u},
        {"outside the sprite the background stays", [](FlxState& s) { halves(s, 10, 10); }, 30, 30, black},
        {"zoomed in: the view's centre keeps its place",
         [](FlxState&) {
             FlxG::camera->set_zoom(2);
             FlxG::camera->bgColor = 0xFF000000u;
         },
         80, 60, black},
        {"zoomed in: a sprite at the centre covers twice its size",
         [](FlxState& s) {
             FlxG::camera->set_zoom(2);
             halves(s, 80, 60);
         },
         80 + 30, 60 + 4, blue},
        {"zoomed out below the start zoom: the blit matrix",
         [](FlxState& s) {
             FlxG::camera->set_zoom(0.5);
             halves(s, 0, 0);
         },
         40 + 2, 30 + 2, red},
        {"zoomed out: the right half lands four pixels further",
         [](FlxState& s) {
             FlxG::camera->set_zoom(0.5);
             halves(s, 0, 0);
         },
         40 + 6, 30 + 2, blue},
        {"a flash paints the buffer", [](FlxState&) { FlxG::camera->flash(0xFF00FF00u, 100.0); }, 5, 5,
         0xFF00FF00u},
        {"a fade to its end covers it",
         [](FlxState& s) {
             halves(s, 10, 10);
             FlxG::camera->fade(0xFF0000FFu, 0.01);
         },
         12, 12, blue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint32_t> px = picture(c.build, "software", 2);
        EXPECT_LE(channelDiff(px.at(static_cast<size_t>(c.y) * 160 + c.x), c.expected), 8u)
            << std::hex << px.at(static_cast<size_t>(c.y) * 160 + c.x);
    }
}

// The camera itself in blit mode, without a window.
class CameraBlitUnit : public ::testing::Test {
protected:
    void SetUp() override {
        FlxG::renderBlit = true;
        FlxG::renderTile = false;
        FlxG::renderMethod = FlxRenderMethod::BLITTING;
        FlxG::width = 640;
        FlxG::height = 480;
    }
};

TEST_F(CameraBlitUnit, OwnsABufferThatFollowsItsSize) {
    FlxCamera camera(0, 0, 640, 480, 1);
    ASSERT_TRUE(camera.buffer);
    ASSERT_TRUE(camera.screen);
    EXPECT_FALSE(camera.canvas);
    EXPECT_EQ(camera.buffer->width(), 640);
    EXPECT_EQ(camera.screen->get_pixels(), camera.buffer);
    camera.setSize(800, 600);
    EXPECT_EQ(camera.buffer->width(), 640);  // until the next frame
    camera.checkResize();
    EXPECT_EQ(camera.buffer->width(), 800);
    EXPECT_EQ(camera.buffer->height(), 600);
    EXPECT_EQ(camera._fill->width(), 800);
    EXPECT_EQ(camera.screen->get_pixels(), camera.buffer);
    EXPECT_EQ(camera._flashBitmap->bitmapData, camera.buffer);
    camera.destroy();
    EXPECT_FALSE(camera.buffer);
    EXPECT_FALSE(camera.screen);
}

TEST_F(CameraBlitUnit, CoordinateHelpersApplyTheView) {
    struct Case {
        double zoom;
        double px, py;  // transformPoint of (100, 50)
        double rw;      // transformRect's width of a 10-wide rectangle
        double vx;      // transformVector of (10, 0)
    };
    // Zoomed in the view's corner is (160, 120); zoomed out to 0.5 it is (-320, -240) and the
    // blit matrix scales by the zoom.
    const Case cases[] = {{1, 100, 50, 10, 10}, {2, 100 - 160, 50 - 120, 10, 10}, {0.5, 210, 145, 5, 5}};
    for (const auto& c : cases) {
        FlxCamera camera(0, 0, 640, 480, 1);
        camera.set_zoom(c.zoom);
        auto p = camera.transformPoint(math::FlxPoint::get(100, 50));
        EXPECT_DOUBLE_EQ(p->get_x(), c.px) << c.zoom;
        EXPECT_DOUBLE_EQ(p->get_y(), c.py) << c.zoom;
        auto r = camera.transformRect(math::FlxRect::get(0, 0, 10, 10));
        EXPECT_DOUBLE_EQ(r->width, c.rw) << c.zoom;
        auto v = camera.transformVector(math::FlxPoint::get(10, 0));
        EXPECT_DOUBLE_EQ(v->get_x(), c.vx) << c.zoom;
        camera.destroy();
    }
}

// A tinted, turned, scaled sprite is drawn from its graphic's frame without a copy of its own,
// and the picture is the one its tinted copy gives, pixel for pixel: with and without smoothing,
// with a blend mode, colour offsets that make clear pixels show, and through the blit matrix.
TEST_F(CameraBlitUnit, ATintedTurnedSpriteDrawnFromItsGraphicMatchesItsTintedCopy) {
    // Two 16 x 16 frames side by side, every pixel different, alpha from clear to opaque.
    auto sheet = std::make_shared<platform::BitmapData>(32, 16, true, 0);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 32; ++x)
            sheet->setPixel32(x, y,
                              (static_cast<uint32_t>((x * 29 + y * 47) % 256) << 24) |
                                  (static_cast<uint32_t>(x * 8) << 16) |
                                  (static_cast<uint32_t>(y * 16) << 8) | 0x40u);
    struct Case {
        const char* name;
        double angle, scale;
        bool smooth;
        std::optional<platform::BlendMode> blend;
        double zoom;
        bool offsets;
    };
    const Case cases[] = {
        {"turned and enlarged", 30, 1.3, false, std::nullopt, 1, false},
        {"smoothed and shrunk", -75, 0.6, true, std::nullopt, 1, false},
        {"additive", 200, 1, false, platform::BlendMode::ADD, 1, false},
        {"offsets show the clear pixels", 10, 1.7, true, std::nullopt, 1, true},
        {"through the blit matrix", 45, 2, true, std::nullopt, 0.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto camera = std::make_shared<FlxCamera>(0, 0, 64, 48, 1);
        camera->set_zoom(c.zoom);
        auto sprite = std::make_shared<FlxSprite>(20, 14);
        sprite->loadGraphic(sheet, true, 16, 16);
        sprite->animation->set_frameIndex(1);
        sprite->set_cameras(std::make_shared<FlxCameraList>(1, camera));
        sprite->set_angle(c.angle);
        sprite->scale->set(c.scale, c.scale);
        sprite->antialiasing = c.smooth;
        sprite->blend = c.blend;
        if (c.offsets)
            sprite->setColorTransform(0.5, 1, 0.8, 0.9, 20, -10, 0, 40);
        else {
            sprite->set_color(util::FlxColor(0xFF80C040u));
            sprite->set_alpha(0.7);
        }
        auto drawn = [&] {
            camera->fill(0xFF203040u, false);
            sprite->draw();
            return camera->buffer->clone();
        };
        sprite->dirty = true;
        const auto straight = drawn();
        // (Where the sprite's own draw steps are not read in line, the copy is made and drawn.)
        if (virtualTableReads::active()) EXPECT_FALSE(sprite->framePixels) << "no copy of the frame";
        sprite->updateFramePixels();
        ASSERT_TRUE(sprite->framePixels);
        const auto copied = drawn();
        int painted = 0, different = 0;
        for (int32_t y = 0; y < 48; ++y)
            for (int32_t x = 0; x < 64; ++x) {
                painted += straight->getPixel32(x, y) != 0xFF203040u;
                different += straight->getPixel32(x, y) != copied->getPixel32(x, y);
            }
        EXPECT_GT(painted, 50);
        EXPECT_EQ(different, 0);
        camera->destroy();
    }
}

TEST_F(CameraBlitUnit, FillsBlendOrReplace) {
    FlxCamera camera(0, 0, 4, 4, 1);
    camera.fill(0xFF102030u, false);
    EXPECT_EQ(camera.buffer->getPixel32(1, 1), 0xFF102030u);
    camera.fill(0x80FFFFFFu, true);
    const uint32_t blended = camera.buffer->getPixel32(1, 1);
    EXPECT_NEAR(static_cast<int>((blended >> 16) & 0xFF), (0x10 + 0xFF) / 2, 2);
    camera.fill(0x00000000u, false);
    EXPECT_EQ(camera.buffer->getPixel32(1, 1), 0u);
    camera.destroy();
}

}  // namespace
