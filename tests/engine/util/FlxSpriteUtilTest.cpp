/*
 * Draws shapes into blank sprites and reads single pixels back, then checks placement helpers and
 * alpha fades. The fixture fixes the screen size that the placement helpers measure against and
 * destroys the sprites afterwards. Fades run on a tween manager that the test advances by hand, so
 * their timing is exact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/FlxTweenManager.h"
#include "engine/util/FlxSpriteUtil.h"
#include "platform/display/BitmapData.h"

using namespace flixel;
using util::FlxSpriteUtil;
using util::LineStyle;

namespace {

// Screen size is global state, so the constructor saves it before setting 1280 by 720 and the
// destructor puts it back for later tests.
struct SpriteUtilTest : ::testing::Test {
    SpriteUtilTest() : width(FlxG::width), height(FlxG::height) {
        FlxG::width = 1280;
        FlxG::height = 720;
    }
    ~SpriteUtilTest() override {
        for (auto& s : sprites) s->destroy();
        FlxG::width = width;
        FlxG::height = height;
    }
    std::shared_ptr<FlxSprite> sprite(int w, int h, double x = 0, double y = 0) {
        auto s = std::make_shared<FlxSprite>(x, y);
        // The graphic starts fully transparent, so a pixel that no drawing touched reads as 0.
        s->makeGraphic(w, h, util::FlxColor(0u), true);
        sprites.push_back(s);
        return s;
    }
    static uint32_t at(FlxSprite& s, int x, int y) { return s.get_pixels()->getPixel32(x, y); }
    int32_t width, height;
    std::vector<std::shared_ptr<FlxSprite>> sprites;
};

}  // namespace

TEST_F(SpriteUtilTest, CirclesDefaultToTheFrameCentreAndSize) {
    auto s = sprite(100, 60, 300, 200);
    // Coordinates are local to the sprite, so its position of 300, 200 plays no part. The centre
    // is 50, 30 and the radius is half the shorter side, 30; x = 15 is 35 away and stays empty.
    FlxSpriteUtil::drawCircle(*s);
    EXPECT_EQ(at(*s, 50, 30), 0xFFFFFFFFu);
    EXPECT_EQ(at(*s, 50, 2), 0xFFFFFFFFu);  // radius 30
    EXPECT_EQ(at(*s, 50, 57), 0xFFFFFFFFu);
    EXPECT_EQ(at(*s, 15, 30), 0u);  // outside the circle
    EXPECT_TRUE(s->dirty);

    auto t = sprite(100, 60);
    // Only x is taken as given. A y of -1 becomes 30 and a radius of 0.5 becomes 30, so x = 38 is
    // inside at distance 28 and x = 60 is outside at 50.
    FlxSpriteUtil::drawCircle(*t, 10, -1, 0.5, 0xFFFF0000u);  // y from the centre, radius from the frame
    EXPECT_EQ(at(*t, 10, 30), 0xFFFF0000u);
    EXPECT_EQ(at(*t, 38, 30), 0xFFFF0000u);
    EXPECT_EQ(at(*t, 60, 30), 0u);
}

TEST_F(SpriteUtilTest, LineStyleDefaultsAreWrittenBack) {
    auto s = sprite(40, 40);
    LineStyle style;
    FlxSpriteUtil::drawRect(*s, 10, 10, 20, 20, 0, &style);
    EXPECT_EQ(style.thickness, 1);
    EXPECT_EQ(style.pixelHinting, false);
    EXPECT_EQ(style.miterLimit, 3);
    EXPECT_FALSE(style.color);      // black is used, not written back
    EXPECT_EQ(at(*s, 20, 20), 0u);  // no fill
    // A line one pixel thick centred on y = 10 straddles two rows, so the test asks for some alpha
    // and not for full cover.
    const uint32_t edge = at(*s, 20, 10);
    EXPECT_GT(edge >> 24, 0u);
    EXPECT_EQ(edge & 0xFFFFFF, 0u);

    LineStyle thick;
    thick.thickness = 4;
    LineStyle scratch;
    LineStyle* got = FlxSpriteUtil::getDefaultLineStyle(&thick, scratch);
    // A style passed by the caller is completed in place and returned. Values already set, such as
    // the thickness of 4, are kept.
    EXPECT_EQ(got, &thick);
    EXPECT_EQ(thick.thickness, 4);
    EXPECT_EQ(thick.color, 0xFFFFFFFFu);

    auto line = sprite(20, 20);
    // Centred on 10.5, the line covers exactly the row from 10 to 11, so its pixels are fully
    // white.
    FlxSpriteUtil::drawLine(*line, 0, 10.5, 20, 10.5);
    EXPECT_EQ(at(*line, 10, 10), 0xFFFFFFFFu);

    auto tri = sprite(20, 20);
    FlxSpriteUtil::drawTriangle(*tri, 0, 0, 10);
    EXPECT_EQ(at(*tri, 5, 8) >> 24, 0xFFu);
    EXPECT_EQ(at(*tri, 1, 1), 0u);

    auto poly = sprite(20, 20);
    std::vector<math::FlxPointPtr> vertices = {math::FlxPoint::get(0, 0), math::FlxPoint::get(10, 0),
                                               math::FlxPoint::get(10, 10)};
    // Drawing must leave the caller's list of vertices as it found it.
    auto copy = vertices;
    FlxSpriteUtil::drawPolygon(*poly, vertices);
    EXPECT_EQ(vertices, copy);
    FlxSpriteUtil::drawPolygon(*poly, {});  // nothing to draw
}

TEST_F(SpriteUtilTest, BoundWrapAndSpace) {
    auto s = sprite(100, 10, 1250, 0);
    FlxSpriteUtil::bound(*s);
    // The right edge is held at the screen width: 1280 - 100 = 1180. The second call replaces the
    // left limit with 50.
    EXPECT_EQ(s->x, 1180);
    s->x = 20;
    FlxSpriteUtil::bound(*s, 50);
    EXPECT_EQ(s->x, 50);

    struct Row {
        double x, after;
    };
    // The sprite is 64 wide, so at x = -32 its middle reaches the left edge and it jumps to 1280.
    // One pixel less and it stays.
    for (Row r : {Row{-32, 1280}, Row{-31, -31}, Row{1280, 0}, Row{100, 100}}) {
        auto w = sprite(64, 8, r.x, 5);
        FlxSpriteUtil::screenWrap(*w);
        EXPECT_EQ(w->x, r.after) << r.x;
        EXPECT_EQ(w->y, 5);
    }

    std::vector<std::shared_ptr<FlxObject>> row;
    for (int w : {20, 30, 40}) row.push_back(sprite(w, 5, 0, 7));
    // Each object starts where the previous one ends plus a gap of 5: 10, then 10 + 20 + 5 = 35,
    // then 35 + 30 + 5 = 70. Without a vertical gap, y keeps its 7.
    FlxSpriteUtil::space(row, 10, 0, 5.0, std::nullopt, true);
    EXPECT_EQ(row[0]->x, 10);
    EXPECT_EQ(row[1]->x, 35);
    EXPECT_EQ(row[2]->x, 70);
    for (auto& o : row) EXPECT_EQ(o->y, 7);
    FlxSpriteUtil::space({}, 0, 0);  // an empty row does nothing
}

TEST_F(SpriteUtilTest, FadesTweenTheAlphaFromWhereItIs) {
    auto manager = std::make_shared<tweens::FlxTweenManager>();
    // Fades register with the global manager, so the test installs its own and sets it back to
    // null at the end.
    tweens::FlxTween::globalManager = manager;
    auto s = sprite(4, 4);
    s->set_alpha(0.5);
    bool done = false;
    FlxSpriteUtil::fadeIn(s, 1, std::nullopt, [&] { done = true; });
    manager->update(0.5);
    // Half of a fade from 0.5 to 1 gives 0.75.
    EXPECT_DOUBLE_EQ(s->alpha, 0.75);
    manager->update(0.5);
    EXPECT_TRUE(done);
    FlxSpriteUtil::fadeIn(s, 1, true);
    EXPECT_EQ(s->alpha, 0);
    // Ends the running fade-in, which would otherwise compete with the fade-out for the same
    // alpha.
    manager->clear();
    s->set_alpha(1);
    FlxSpriteUtil::fadeOut(s, 2);
    manager->update(1);
    EXPECT_DOUBLE_EQ(s->alpha, 0.5);
    manager->clear();
    tweens::FlxTween::globalManager = nullptr;
}
