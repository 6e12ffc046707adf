/*
 * Checks the tweens that drive a bare number, a sprite's angle and a sprite's color. Each test
 * makes its tweens through the static functions of FlxTween, which add them to the fixture's
 * manager, and then moves time on with step(). The value held by the tween and the value written
 * to the sprite are checked separately, since they can differ: an angle is wrapped only on the
 * sprite.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/reflect/Registry.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/misc/AngleTween.h"
#include "engine/tweens/misc/ColorTween.h"
#include "engine/tweens/misc/NumTween.h"
#include "engine/tweens/misc/VarTween.h"

using flixel::FlxSprite;
using flixel::tweens::FlxEase;
using flixel::tweens::FlxTween;
using flixel::tweens::TweenOptions;
using flixel::util::FlxColor;

TEST_F(TweenTest, NumberTweenPassesStartValueDuringTheDelay) {
    std::vector<double> seen;
    TweenOptions o;
    o.startDelay = 0.5;
    auto t = FlxTween::num(0, 10, 1, o, [&](double v) { seen.push_back(v); });
    // The updates end at 0.25, 0.5 and 0.75 s. The first two fall within the delay and report 0;
    // the third is 0.25 s past it and reports 10 * 0.25 = 2.5.
    step(0.25, 3);
    EXPECT_EQ(seen, (std::vector<double>{0, 0, 2.5}));
    EXPECT_EQ(t->value, 2.5);

    auto quiet = FlxTween::num(1, 2, 1);
    step(0.5);
    EXPECT_EQ(quiet->value, 1.5);
    // Number tweens are found by nothing.
    EXPECT_FALSE(quiet->isTweenOf(nullptr));
}

TEST_F(TweenTest, AngleTweenWrapsTheSpritesAngleOnly) {
    struct Row {
        double to;
        double spriteEnd;
    };
    // Wrapping keeps the sign, as fmod does, so -450 ends at -90 and not at 270. For 720 the
    // half-way angle is 360, which already wraps to 0.
    for (const Row& r : {Row{450, 90}, Row{-450, -90}, Row{720, 0}}) {
        auto obj = std::make_shared<FlxSprite>();
        auto t = FlxTween::angle(obj, 0, r.to, 1);
        step(0.5);
        EXPECT_DOUBLE_EQ(obj->angle, std::fmod(r.to / 2, 360.0)) << r.to;
        step(0.5);
        EXPECT_EQ(t->angle, r.to);
        EXPECT_EQ(obj->angle, r.spriteEnd) << r.to;
    }
    auto obj = std::make_shared<FlxSprite>();
    auto t = FlxTween::angle(obj, 370, 0, 1);
    EXPECT_EQ(obj->angle, 10);  // set at once, wrapped
    const std::string angle = "angle", x = "x";
    EXPECT_TRUE(t->isTweenOf(obj, &angle));
    EXPECT_FALSE(t->isTweenOf(obj, &x));
    EXPECT_FALSE(FlxTween::angle(nullptr, 0, 1)->isTweenOf(obj));
}

TEST_F(TweenTest, ColorTweenBlendsChannelsAndSetsAlpha) {
    struct Row {
        uint32_t from;
        uint32_t to;
        double at;
        uint32_t color;
        double alpha;
    };
    const std::vector<Row> rows = {
        {0xFF000000u, 0xFFFFFFFFu, 0.5, 0xFF7F7F7Fu, 1},            // 127.5 truncated
        {0xFFFF0000u, 0x00FF0000u, 0.5, 0x7FFF0000u, 127.0 / 255},  // fades out
        {0x00FF0000u, 0x0000FF00u, 1, 0x0000FF00u, 0},              // no alpha bits: invisible
    };
    for (const Row& r : rows) {
        auto s = std::make_shared<FlxSprite>();
        const uint32_t before = s->color.bits();
        auto t = FlxTween::color(s, 1, FlxColor(r.from), FlxColor(r.to));
        EXPECT_EQ(s->color.bits(), before);  // untouched until the first update
        step(r.at);
        EXPECT_EQ(t->color.bits(), r.color);
        EXPECT_EQ(s->color.bits(), r.color);
        EXPECT_DOUBLE_EQ(s->alpha, r.alpha);
    }
}

TEST_F(TweenTest, ColorTweenClampsOvershootingEases) {
    auto s = std::make_shared<FlxSprite>();
    TweenOptions o;
    o.ease = FlxEase::backOut;
    FlxTween::color(s, 1, FlxColor(0xFF000000u), FlxColor(0xFFFFFFFFu), o);
    step(0.75);  // backOut overshoots past 1 here
    // Without the clamp a channel would go above 255 and no longer fit its byte.
    EXPECT_EQ(s->color.bits(), 0xFFFFFFFFu);
    const std::string color = "color";
    auto t = FlxTween::color(s, 1, FlxColor(0xFF000000u), FlxColor(0xFFFFFFFFu));
    EXPECT_TRUE(t->isTweenOf(s, &color));
    EXPECT_FALSE(FlxTween::color(nullptr, 1, 0, 0)->isTweenOf(s));
}

TEST_F(TweenTest, SpritesAreTintedTurnedAndScaledByName) {
    auto s = std::make_shared<flixel::FlxSprite>();
    auto tint = FlxTween::color(s, 1, FlxColor(0xFF000000u), FlxColor(0x00FFFFFFu));
    auto turn = FlxTween::angle(s, 0, 90, 1);
    auto grow = FlxTween::tween(s, flixel::reflect::record({{"scale.x", 3}, {"alpha", 0.5}}), 1);
    step(0.5);
    // The alpha byte is masked off because this tint fades it as well; each color channel is 127.5
    // cut to 127, or 0x7F.
    EXPECT_EQ(s->color.bits() & 0xFFFFFFu, 0x7F7F7Fu);
    EXPECT_DOUBLE_EQ(s->angle, 45);
    EXPECT_DOUBLE_EQ(s->scale->get_x(), 2);
    const std::string color = "color";
    EXPECT_TRUE(tint->isTweenOf(s, &color));
    // Naming one path ends the whole tween that drives it, so the alpha half of grow stops too,
    // while turn keeps running on the same sprite.
    FlxTween::cancelTweensOf(s, {"scale.x"});
    EXPECT_FALSE(grow->active);
    EXPECT_TRUE(turn->active);
}
