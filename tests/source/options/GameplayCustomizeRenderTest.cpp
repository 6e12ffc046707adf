// The layout screen as the GL picture shows it: the rating sprite is seen where the pointer put
// it, although the main camera below is zoomed and scrolled.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/FlxSprite.h"
#include "options/GameplayCustomizeState.h"
#include "platform/app/HeadlessStage.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "tests/source/ScreenCheck.h"
#include "tests/source/menus/MenuFixture.h"
#include "tests/source/options/OwnSlot.h"

using flixel::FlxG;

namespace {

class LayoutRender : public MenuFixture {
protected:
    void SetUp() override {
        headless = std::make_unique<platform::HeadlessStage>(1280, 720);
        headless->stage().addChild(platform::Lib::current());
        MenuFixture::SetUp();
        OwnSlot::erase();
        ASSERT_TRUE(OwnSlot::bind());
    }
    void TearDown() override {
        MenuFixture::TearDown();
        OwnSlot::erase();
        game.stage->addChild(platform::Lib::current());
        headless.reset();
    }
    std::vector<uint32_t> picture() {
        game.game->draw();
        auto pic = headless->render();
        if (const char* dump = std::getenv("QVG_DUMP")) {
            platform::BitmapData b(1280, 720, true, 0);
            for (int y = 0; y < 720; ++y)
                for (int x = 0; x < 1280; ++x) b.setPixel32(x, y, headless->pixel(pic, x, y));
            b.savePng(dump);
        }
        return pic;
    }
    void mouse(double x, double y, const char* type = platform::MouseEvent::MOUSE_MOVE) {
        FlxG::get_stage()->setMousePosition(x, y);
        platform::MouseEvent e(type, true, false);
        FlxG::get_stage()->dispatchEvent(e);
        game.frame(17);
    }
    std::unique_ptr<platform::HeadlessStage> headless;
};

TEST_F(LayoutRender, TheDraggedSpriteIsSeenUnderThePointer) {
    auto s = show(std::make_shared<GameplayCustomizeState>());
    const double w = s->sick->get_width(), h = s->sick->get_height();
    mouse(s->sick->x + w / 2, s->sick->y + h / 2);
    mouse(s->sick->x + w / 2, s->sick->y + h / 2, platform::MouseEvent::MOUSE_DOWN);
    for (int i = 1; i <= 6; ++i) mouse(640 + w / 2 - 40.0 * i, 500 - 30.0 * i);
    mouse(400 + w / 2, 320, platform::MouseEvent::MOUSE_UP);
    const double px = 400 + w / 2, py = 320;
    ASSERT_DOUBLE_EQ(s->sick->x, px - w / 2);
    ASSERT_DOUBLE_EQ(s->sick->y, py - h);

    FlxG::mouse->set_visible(false);
    const auto with = picture();
    s->sick->set_visible(false);
    const auto without = picture();
    // Where hiding the sprite changes the picture: that box is where it is seen.
    int minX = 1280, maxX = -1, minY = 720, maxY = -1;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            if (headless->pixel(with, x, y) == headless->pixel(without, x, y)) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
            maxY = std::max(maxY, y);
        }
    ASSERT_GE(maxX, 0) << "the sprite is on the picture";
    EXPECT_NEAR((minX + maxX) / 2.0, px, 12) << "centred over the pointer";
    // The picture has blank margins, so its box, not its ink, ends at the pointer.
    EXPECT_GE(minX, s->sick->x - 2);
    EXPECT_LE(maxX, s->sick->x + w + 2);
    EXPECT_GE(minY, s->sick->y - 2);
    EXPECT_LE(maxY, py + 2) << "hanging above the pointer";
    EXPECT_GT(maxY, py - h / 2) << "in its lower half";
}

// The sprite is placed where it is dropped, also over the rows the song's HUD takes (the health
// bar and icons along the bottom, or the top when downscrolled): it is seen and stored there. The
// sprite hangs above the pointer, which so leaves it on any move down: the bottom rows are reached
// from a place stored below them, pressed there.
TEST_F(LayoutRender, TheSpriteStaysWhereItIsDropped) {
    for (const bool down : {false, true}) {
        SCOPED_TRACE(down ? "downscrolled" : "upscrolled");
        FlxG::save->data.set("downscroll", down);
        FlxG::save->data.set("changedHit", !down);
        FlxG::save->data.set("changedHitX", 500);
        FlxG::save->data.set("changedHitY", 690);
        auto s = show(std::make_shared<GameplayCustomizeState>());
        const double w = s->sick->get_width(), h = s->sick->get_height();
        const double to = down ? h + 10 : 700;
        double x = s->sick->x + std::floor(w / 2), y = down ? s->sick->y + std::floor(h / 2) : to;
        mouse(x, y);
        mouse(x, y, platform::MouseEvent::MOUSE_DOWN);
        // Small steps up and aside, so the pointer stays on the sprite.
        for (int i = 0; i < 60; ++i) mouse(x -= 1, y += std::floor((to - y) / 8));
        mouse(x, y, platform::MouseEvent::MOUSE_UP);
        ASSERT_TRUE(FlxG::save->data.get("changedHit").boolOr(false)) << "the drop is stored";
        // The pointer is read in whole pixels: the sprite hangs above it, centred, unclamped.
        EXPECT_DOUBLE_EQ(FlxG::save->data.get("changedHitY").floatOr(-1), s->sick->y);
        EXPECT_DOUBLE_EQ(FlxG::save->data.get("changedHitX").floatOr(-1), s->sick->x);
        EXPECT_NEAR(s->sick->y + h, to, 2) << "dropped where the pointer took it";
        EXPECT_NEAR(s->sick->x + w / 2, x, 1);

        FlxG::mouse->set_visible(false);
        const auto with = picture();
        screencheck::savePicture(with, 1280, 720, down ? "layout-drop-down" : "layout-drop");
        s->sick->set_visible(false);
        const auto without = picture();
        int maxY = -1, minY = 720;
        for (int yy = 0; yy < 720; ++yy)
            for (int xx = 0; xx < 1280; ++xx)
                if (headless->pixel(with, xx, yy) != headless->pixel(without, xx, yy))
                    minY = std::min(minY, yy), maxY = std::max(maxY, yy);
        ASSERT_GE(maxY, 0) << "the sprite is on the picture";
        EXPECT_GE(minY, s->sick->y - 2);
        EXPECT_LE(maxY, s->sick->y + h + 2) << "seen where it was dropped";
        EXPECT_GT(maxY, to - h / 2);
        FlxG::save->data.set("changedHit", false);
    }
}

}  // namespace
