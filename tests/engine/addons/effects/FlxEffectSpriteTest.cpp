/*
 * Draws sprites wrapped in FlxEffectSprite on a headless scene and checks the pixels that reach
 * the screen. The sprite passes its target's frame through its active effects and shows the
 * result, moved by their offsets. Two tests use a wave effect, once active and once switched off;
 * the third uses a small effect that returns a bitmap of its own and records the calls it gets.
 * Sprites and effects are made inside start(), and frames have to run before the screen is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/addons/effects/chainable/FlxEffectSprite.h"
#include "engine/addons/effects/chainable/FlxWaveEffect.h"
#include "platform/display/BitmapData.h"
#include "tests/engine/addons/effects/HeadlessScene.h"

using namespace flixel;
using flixel::addons::effects::chainable::FlxEffectSprite;
using flixel::addons::effects::chainable::FlxWaveEffect;
using flixel::addons::effects::chainable::FlxWaveMode;
using flixel::addons::effects::chainable::IFlxEffect;

namespace {

using EffectSpriteRender = HeadlessScene;

constexpr uint32_t kRed = 0xFFFF0000u;

// Hands back a bitmap of its own making, and remembers what it was given.
class SwapEffect : public IFlxEffect {
public:
    std::shared_ptr<platform::BitmapData> given, made;
    int givenWidth = 0;
    int updates = 0;
    // Unequal values, so that x and y taken the wrong way round would show on screen.
    SwapEffect() { offset = math::FlxPoint::get(1, 2); }
    void destroy() override { destroyed = true; }
    void update(double) override { updates++; }
    std::shared_ptr<platform::BitmapData> apply(const std::shared_ptr<platform::BitmapData>& b) override {
        given = b;
        // Copied at once, so the later check doesn't depend on what becomes of the bitmap.
        givenWidth = b->width();
        // The size and colour differ from the 20 x 20 red target, so the screen tells which bitmap
        // was drawn.
        made = std::make_shared<platform::BitmapData>(30, 30, true, 0xFF0000FFu);
        return made;
    }
    bool destroyed = false;
};

FlxSpritePtr redTarget() {
    auto t = std::make_shared<FlxSprite>();
    t->makeGraphic(20, 20, util::FlxColor(kRed), true);
    return t;
}

}  // namespace

// Rows of the target's frame shifted along the wave, the strength margin taken back by the offset.
TEST_F(EffectSpriteRender, WaveShiftsEachRowOnScreen) {
    std::shared_ptr<FlxWaveEffect> wave;
    std::shared_ptr<FlxEffectSprite> sprite;
    start([&](FlxState& s) {
        wave = std::make_shared<FlxWaveEffect>(FlxWaveMode::ALL, 4, 0.5, 0, 5);
        sprite = std::make_shared<FlxEffectSprite>(
            redTarget(), std::vector<addons::effects::chainable::IFlxEffectPtr>{wave});
        sprite->setPosition(40, 40);
        s.add(sprite);
    });
    frame(2);
    EXPECT_EQ(sprite->get_effectOffset()->get_x(), -4);
    // The 20 pixels of a row plus a margin of 4, the strength, on both sides.
    EXPECT_EQ(sprite->get_pixels()->width(), 28);
    int shifted = 0;
    for (int p = 0; p < 20; ++p) {
        // A wave value of 0.3 gives 40 + floor(5.2) - 4 = 41, and 0 leaves the row at 40. The
        // margin goes in before the floor and comes off after it, as the sprite's offset does.
        const int left = 40 + static_cast<int>(std::floor(4 * wave->calculateOffset(p) + 4)) - 4;
        // Both ends of the row are red and the pixels just outside are not, which pins its
        // position and its length of 20.
        EXPECT_EQ(pixel(left, 40 + p), kRed) << p;
        EXPECT_EQ(pixel(left + 19, 40 + p), kRed) << p;
        EXPECT_NE(pixel(left - 1, 40 + p), kRed) << p;
        EXPECT_NE(pixel(left + 20, 40 + p), kRed) << p;
        if (left != 40) shifted++;
    }
    // Keeps a flat wave, whose rows would all stay at 40, from passing.
    EXPECT_GT(shifted, 10);
}

TEST_F(EffectSpriteRender, InactiveEffectIsSkippedAndAddsNoOffset) {
    std::shared_ptr<FlxWaveEffect> wave;
    std::shared_ptr<FlxEffectSprite> sprite;
    start([&](FlxState& s) {
        wave = std::make_shared<FlxWaveEffect>(FlxWaveMode::ALL, 4);
        wave->active = false;
        sprite = std::make_shared<FlxEffectSprite>(
            redTarget(), std::vector<addons::effects::chainable::IFlxEffectPtr>{wave});
        sprite->setPosition(40, 40);
        s.add(sprite);
    });
    frame(3);
    // Three frames add no time to an inactive effect, and without a margin the width stays 20
    // instead of 28.
    EXPECT_EQ(wave->get_time(), 0);
    EXPECT_EQ(sprite->get_effectOffset()->get_x(), 0);
    EXPECT_EQ(sprite->get_pixels()->width(), 20);
    for (int p : {0, 7, 19}) {
        EXPECT_EQ(pixel(40, 40 + p), kRed);
        EXPECT_NE(pixel(39, 40 + p), kRed);
        EXPECT_NE(pixel(60, 40 + p), kRed);
    }
}

// The sprite hands its pixels to the effect and shows what comes back, offset by the effect's
// offset; a target without frame pixels leaves that image as it is.
TEST_F(EffectSpriteRender, ChainTakesTheEffectsBitmapsAndOffsets) {
    std::shared_ptr<SwapEffect> swap;
    std::shared_ptr<FlxEffectSprite> sprite;
    FlxSpritePtr target;
    start([&](FlxState& s) {
        target = redTarget();  // made after the game's first switch, which empties the bitmap cache
        swap = std::make_shared<SwapEffect>();
        sprite = std::make_shared<FlxEffectSprite>(
            target, std::vector<addons::effects::chainable::IFlxEffectPtr>{swap});
        sprite->setPosition(50, 50);
        s.add(sprite);
    });
    frame();
    ASSERT_TRUE(swap->made);
    // Compares pointers: the sprite shows the very bitmap the effect returned, not a copy.
    EXPECT_EQ(sprite->get_pixels(), swap->made);
    EXPECT_EQ(swap->givenWidth, 20);
    EXPECT_GT(swap->updates, 0);
    auto pos = sprite->getScreenPosition();
    EXPECT_EQ(pos->get_x(), 51);
    EXPECT_EQ(pos->get_y(), 52);
    // Returns the point to its pool, so pos must not be used after this.
    pos->put();
    EXPECT_EQ(pixel(51, 52), 0xFF0000FFu);
    // From (51, 52), 30 pixels each way end at (80, 81).
    EXPECT_EQ(pixel(80, 81), 0xFF0000FFu);
    EXPECT_NE(pixel(81, 82), 0xFF0000FFu);
    EXPECT_NE(pixel(50, 51), 0xFF0000FFu);

    // Cleared as well, so that the flag doesn't ask the target to rebuild the frame pixels removed
    // next.
    target->dirty = false;
    target->framePixels = nullptr;
    auto shown = sprite->get_pixels();
    frame();
    EXPECT_EQ(sprite->get_pixels(), shown);

    // Destroying the sprite destroys its effects and empties the list; the test's own pointer
    // keeps swap alive for the check.
    sprite->destroy();
    EXPECT_TRUE(swap->destroyed);
    EXPECT_TRUE(sprite->effects.empty());
}
