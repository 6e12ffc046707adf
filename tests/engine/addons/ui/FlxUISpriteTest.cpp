/*
 * Checks a sprite that remembers the key of its source picture and makes scaled copies from it
 * when resized. Loading sets that key, and resize uses it to find or build a copy whose key ends
 * in the new size. The ratio is applied to the requested size first, and the anchor then decides
 * how far the sprite shifts. With no usable source, a resize leaves the sprite as it was.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/addons/ui/FlxUISprite.h"
#include "engine/addons/ui/U.h"
#include "engine/core/FlxBasic.h"
#include "tests/engine/addons/ui/WidgetFixture.h"

using flixel::addons::ui::FlxUISprite;
using flixel::addons::ui::U;
using flixel::math::FlxPoint;

namespace {

const char* kKnob = "assets/gfx/knob.png";

class FlxUISpriteTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // A 20 x 10 picture has a ratio of 2, and its sides differ, so swapped axes would show up
        // in the checks.
        putImage("gfx/knob.png", 20, 10, 0xFF00FF00u);
    }
    std::shared_ptr<FlxUISprite> knob() {
        auto s = std::make_shared<FlxUISprite>(0, 0);
        s->loadGraphic(std::string(kKnob));
        return s;
    }
};

}  // namespace

TEST_F(FlxUISpriteTest, LoadingRemembersTheSourceAndScaledCopiesDoNot) {
    auto s = std::make_shared<FlxUISprite>(5, 6, std::string(kKnob));
    EXPECT_EQ(s->_originalKey, kKnob) << "the constructor's graphic goes through the sprite's own load";
    EXPECT_EQ(s->get_width(), 20);

    // The scaled copy has to be made before the sprite can load it by its key.
    ASSERT_EQ(U::loadScaledImage(kKnob, 40, 20), std::string(kKnob) + "_40x20");
    s->loadFromScaledGraphic(std::string(kKnob) + "_40x20");
    EXPECT_EQ(s->get_width(), 40);
    EXPECT_EQ(s->_originalKey, kKnob);

    auto fsx = U::fsx(std::string(kKnob));
    EXPECT_EQ(fsx->x, 0);
    EXPECT_EQ(fsx->_originalKey, kKnob);

    // The plain sprite maker: an engine sprite at the origin showing the graphic at its own size.
    auto fs = U::fs(std::string(kKnob));
    ASSERT_TRUE(fs && fs->graphic);
    EXPECT_FALSE(std::dynamic_pointer_cast<FlxUISprite>(fs)) << "not a UI sprite";
    EXPECT_EQ(fs->x, 0);
    EXPECT_EQ(fs->y, 0);
    EXPECT_EQ(fs->graphic->key, kKnob);
    EXPECT_EQ(fs->get_width(), 20);
    EXPECT_EQ(fs->get_height(), 10);
    EXPECT_EQ(fs->graphic->bitmap->getPixel32(0, 0), 0xFF00FF00u);
}

TEST_F(FlxUISpriteTest, ResizeAlwaysScalesFromTheSource) {
    auto s = std::make_shared<FlxUISprite>();
    s->loadGraphicAtScale(std::string(kKnob), 40, 20);
    EXPECT_EQ(s->graphic->key, std::string(kKnob) + "_40x20");
    EXPECT_EQ(s->_originalKey, kKnob);
    // Starting from the 40 x 20 copy would build on an already scaled picture and put two size
    // endings in the key.
    s->resize(30, 30);
    EXPECT_EQ(s->graphic->key, std::string(kKnob) + "_30x30") << "scaled from the source, not the copy";
    EXPECT_EQ(s->get_height(), 30);
    s->resize(20, 10);
    EXPECT_EQ(s->graphic->key, kKnob) << "the source size shows the source itself";
}

// Axis Y fits the height to the width, any other axis the width to the height, both by dividing by
// the ratio.
TEST_F(FlxUISpriteTest, ResizeHoldsTheRatio) {
    struct Case {
        double ratio;
        int32_t axis;
        double w, h;
        double wantW, wantH;
    };
    // With ratio 2, axis Y turns 100 x 100 into 100 x 50, and X turns it into 50 x 100. An unknown
    // axis acts like X: 30 x 30 gives 15 x 30. 100.00001 / 50 is 2.0000002, close enough to skip
    // the fitting. A ratio of 0 or less switches it off.
    const Case cases[] = {
        {2, FlxUISprite::RESIZE_RATIO_Y, 100, 100, 100, 50},
        {2, FlxUISprite::RESIZE_RATIO_X, 100, 100, 50, 100},
        {2, FlxUISprite::RESIZE_RATIO_UNKNOWN, 30, 30, 15, 30},
        {2, FlxUISprite::RESIZE_RATIO_Y, 100.00001, 50, 100, 50},  // within 0.0001: as asked
        {0, FlxUISprite::RESIZE_RATIO_Y, 40, 30, 40, 30},
        {-1, FlxUISprite::RESIZE_RATIO_X, 40, 30, 40, 30},
    };
    for (const Case& c : cases) {
        auto s = knob();
        s->set_resize_ratio(c.ratio);
        s->resize_ratio_axis = c.axis;
        s->resize(c.w, c.h);
        EXPECT_EQ(s->get_width(), c.wantW) << c.ratio << " axis " << c.axis;
        EXPECT_EQ(s->get_height(), c.wantH) << c.ratio << " axis " << c.axis;
    }
}

TEST_F(FlxUISpriteTest, ResizeKeepsTheAnchorInPlace) {
    struct Case {
        double px, py;
        double wantX, wantY;
    };
    // The knob grows from 20 x 10 to 30 x 16 at (100, 50).
    const Case cases[] = {{0, 0, 100, 50}, {1, 1, 90, 44}, {0.5, 0.5, 95, 47}};
    for (const Case& c : cases) {
        auto s = knob();
        s->set_x(100);
        s->set_y(50);
        auto anchor = FlxPoint::get(c.px, c.py);
        s->set_resize_point(anchor);
        anchor->set(9, 9);  // the sprite keeps a copy
        s->resize(30, 16);
        EXPECT_EQ(s->x, c.wantX) << c.px;
        EXPECT_EQ(s->y, c.wantY) << c.py;
    }
    auto s = knob();
    s->set_resize_point(FlxPoint::get(1, 1));
    // Passing null is ignored, so an anchor once set stays at (1, 1).
    s->set_resize_point(nullptr);
    ASSERT_NE(s->resize_point, nullptr) << "null does not clear an anchor";
    EXPECT_EQ(s->resize_point->get_x(), 1);
}

TEST_F(FlxUISpriteTest, WithoutAPictureResizeChangesNothing) {
    auto bare = std::make_shared<FlxUISprite>(7, 8);
    const double w = bare->get_width(), h = bare->get_height();
    // An anchor is set so that a resize which does nothing is also shown not to move the sprite.
    bare->set_resize_point(FlxPoint::get(1, 1));
    bare->resize(300, 200);
    EXPECT_EQ(bare->get_width(), w);
    EXPECT_EQ(bare->get_height(), h);
    EXPECT_EQ(bare->x, 7);

    auto missing = std::make_shared<FlxUISprite>();
    missing->loadGraphic(std::string("assets/gfx/none.png"));
    EXPECT_EQ(missing->_originalKey, "") << "nothing was loaded, so there is no source";
    missing->resize(300, 200);
    // The width of the bare sprite serves as the expected value, since both were left at the
    // default size.
    EXPECT_EQ(missing->get_width(), w);

    // A source that went missing after loading: no scaled copy, the size stays.
    auto s = knob();
    // The key is overwritten by hand while the loaded picture stays in place, so only the new
    // scaling can fail.
    s->_originalKey = "assets/gfx/gone.png";
    s->resize(80, 80);
    EXPECT_EQ(s->get_width(), 20);
}

TEST_F(FlxUISpriteTest, DestroyDropsTheOwnerAndRecycleMarks) {
    auto owner = std::make_shared<flixel::FlxBasic>();
    auto s = knob();
    // The owner stays alive until the end of the test, so the expired pointer below proves that
    // destroy cleared it.
    s->ptr_owner = owner;
    s->recycle();
    EXPECT_TRUE(s->recycled);
    s->destroy();
    EXPECT_TRUE(s->ptr_owner.expired());
}
