/*
 * Checks parsing, construction, channel access, arithmetic, text output and harmonies of colours,
 * mostly by comparing packed ARGB values. The expected values fix what happens at the limits:
 * channels clamp, hues wrap around the circle and NaN input still gives a defined colour. Where a
 * hue is read back from 8-bit channels, a tolerance of one degree absorbs the rounding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/util/FlxColor.h"

using flixel::util::FlxColor;

namespace {
uint32_t u(FlxColor c) {
    return c.bits();
}
}  // namespace

TEST(FlxColor, FromString) {
    // An absent value means the text is refused. Digits need a 0x or # prefix and must number six
    // or eight; six give an opaque colour. Names match in any letter case.
    struct Case {
        const char* text;
        std::optional<uint32_t> expected;
    } cases[] = {
        {"0xFF0000", 0xFFFF0000u},     {"#ff0000", 0xFFFF0000u},   {"0x80FF0000", 0x80FF0000u},
        {"  #00FF00 \t", 0xFF00FF00u}, {"0X00ff00", 0xFF00FF00u},  {"#FFF", std::nullopt},
        {"FF0000", std::nullopt},      {"#FF00001", std::nullopt}, {"lime", 0xFF00FF00u},
        {"grey", std::nullopt},        {"transparent", 0u},        {"cYaN", 0xFF00FFFFu},
        {"0xFFFFFFFF", 0xFFFFFFFFu},   {"", std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = FlxColor::fromString(c.text);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
        if (got) EXPECT_EQ(u(*got), *c.expected) << c.text;
    }
}

TEST(FlxColor, Construction) {
    // Channels are clamped, so 300 gives 0xFF and -5 gives 0. A float channel is rounded, 0.5 *
    // 255 = 127.5 becoming 0x80. A NaN channel counts as 0, while a NaN hue makes the whole value
    // 0, alpha included.
    struct Case {
        FlxColor got;
        uint32_t expected;
    } cases[] = {
        {FlxColor::fromRGB(300, -5, 128), 0xFFFF0080u},
        {FlxColor::fromRGBFloat(1, 0.5, 0), 0xFFFF8000u},
        {FlxColor::fromRGBFloat(2, -1, NAN), 0xFFFF0000u},
        {FlxColor::fromHSB(0, 1, 1), 0xFFFF0000u},
        {FlxColor::fromHSB(120, 1, 1), 0xFF00FF00u},
        {FlxColor::fromHSB(240, 1, 1), 0xFF0000FFu},
        {FlxColor::fromHSB(360, 1, 1), 0xFFFF0000u},
        // Negative hues wrap around the circle: -90 is 270, -120 is 240.
        {FlxColor::fromHSB(-90, 1, 1), 0xFF8000FFu},
        {FlxColor::fromHSB(-120, 1, 1), 0xFF0000FFu},
        {FlxColor::fromHSB(NAN, 1, 1), 0u},
        {FlxColor::fromHSL(0, 1, 0.5), 0xFFFF0000u},
        {FlxColor::fromCMYK(0, 1, 1, 0), 0xFFFF0000u},
        {FlxColor::fromCMYK(0, 0, 0, 1, 0), 0x00000000u},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(u(cases[i].got), cases[i].expected) << i;
}

TEST(FlxColor, ChannelsAndModels) {
    FlxColor c(0x80FF0000u);
    EXPECT_EQ(c.get_alpha(), 0x80);
    EXPECT_EQ(c.get_red(), 255);
    // The setter returns the value passed in, while the stored channel is clamped to 255.
    EXPECT_EQ(c.set_green(999), 999);
    EXPECT_EQ(u(c), 0x80FFFF00u);
    c.set_alphaFloat(1);
    EXPECT_EQ(c.get_alpha(), 255);
    // Read as signed, 0xFF000000 is 4278190080 - 4294967296.
    EXPECT_EQ(int32_t(FlxColor(0xFF000000u)), -16777216);

    EXPECT_EQ(FlxColor(0xFF808080u).get_hue(), 0);
    EXPECT_NEAR(FlxColor(0xFF00FF00u).get_hue(), 120, 1e-9);
    EXPECT_NEAR(FlxColor(0xFF0000FFu).get_hue(), 240, 1e-9);
    EXPECT_DOUBLE_EQ(FlxColor(0xFFFF0000u).get_cyan(), 0);
    EXPECT_DOUBLE_EQ(FlxColor(0xFFFF0000u).get_magenta(), 1);
    // Saturation divides by brightness, and for black that is 0 / 0. Setting a hue on black, as
    // below, must still leave the colour and its alpha unchanged.
    EXPECT_TRUE(std::isnan(FlxColor(0xFF000000u).get_saturation()));

    FlxColor red(0xFFFF0000u);
    red.set_hue(120);
    EXPECT_EQ(u(red), 0xFF00FF00u);
    FlxColor black(0x80000000u);
    black.set_hue(200);
    EXPECT_EQ(u(black), 0x80000000u);
}

TEST(FlxColor, LightnessKeepsTheHslSaturation) {
    // Pink is fully saturated in HSL (though only about 25% in HSB): darkening it keeps it pink.
    FlxColor pink = FlxColor::PINK;
    // At HSL saturation 1 and a lightness under 0.5 the lowest channel is 0 and the highest is
    // twice the lightness: about 2 * 0.44 * 255 = 224.
    FlxColor darker = pink.getDarkened(0.5);
    EXPECT_NEAR(darker.get_lightness(), pink.get_lightness() * 0.5, 1.0 / 255);
    EXPECT_EQ(darker.get_red(), 224);
    EXPECT_EQ(darker.get_green(), 0);
    EXPECT_EQ(darker.get_alpha(), 255);
    FlxColor half(0xFF800000u);
    half.set_lightness(0.5);
    EXPECT_EQ(u(half), 0xFFFF0000u);
    // Full darkening gives black but leaves alpha alone.
    EXPECT_EQ(u(FlxColor(0x40FFFFFFu).getDarkened(1)), 0x40000000u);
}

TEST(FlxColor, Arithmetic) {
    EXPECT_EQ(u(FlxColor(0x80FF0000u).getInverted()), 0x8000FFFFu);
    EXPECT_EQ(u(FlxColor(0x80FF0000u).to24Bit()), 0x00FF0000u);
    EXPECT_EQ(u(FlxColor::add(0xFF808080u, 0xFF808080u)), 0xFFFFFFFFu);
    // Channels stop at 0, and the result is opaque although the left colour has alpha 0.
    EXPECT_EQ(u(FlxColor::subtract(0x00101010u, 0xFF202020u)), 0xFF000000u);
    // Channels multiply as fractions of 255: 0x80 * 0x80 / 255 is 64, or 0x40.
    EXPECT_EQ(u(FlxColor::multiply(0xFF808080u, 0xFFFF8000u)), 0xFF804000u);
    // Every channel moves, alpha included, in either direction.
    struct Mix {
        // Results are truncated: halfway from 0 to 255 is 127.5, stored as 0x7F, and 0x80 to 0xFF
        // at 0.75 is 223.25, stored as 0xDF.
        uint32_t from, to;
        double factor;
        uint32_t expected;
    } mixes[] = {
        {0xFF000000u, 0xFFFFFFFFu, 0.5, 0xFF7F7F7Fu},  {0x00000000u, 0x80FFFFFFu, 0.5, 0x407F7F7Fu},
        {0xFF102030u, 0x00102030u, 0.25, 0xBF102030u}, {0x00FF0000u, 0xFF0000FFu, 1, 0xFF0000FFu},
        {0x00FF0000u, 0xFF0000FFu, 0, 0x00FF0000u},    {0x20406080u, 0xA0C0E0FFu, 0.75, 0x80A0C0DFu},
    };
    for (const auto& m : mixes)
        EXPECT_EQ(u(FlxColor::interpolate(m.from, m.to, m.factor)), m.expected)
            << std::hex << m.from << " -> " << m.to << " at " << m.factor;
    // Both ends are included, so three colours use the factors 0, 0.5 and 1.
    auto g = FlxColor::gradient(0xFF000000u, 0xFFFFFFFFu, 3);
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(u(g[0]), 0xFF000000u);
    EXPECT_EQ(u(g[1]), 0xFF7F7F7Fu);
    EXPECT_EQ(u(g[2]), 0xFFFFFFFFu);
    EXPECT_TRUE(FlxColor::gradient(0xFF000000u, 0xFFFFFFFFu, 0).empty());
    // The easing function turns the last factor from 1 into 0.5, so this gradient ends halfway.
    auto eased = FlxColor::gradient(0xFF000000u, 0xFFFFFFFFu, 2, [](double t) { return t * 0.5; });
    EXPECT_EQ(u(eased[1]), 0xFF7F7F7Fu);
    auto fading = FlxColor::gradient(0x00FFFFFFu, 0xFFFFFFFFu, 3);
    EXPECT_EQ(u(fading[1]), 0x7FFFFFFFu);
}

TEST(FlxColor, TextForms) {
    FlxColor c(0x0A0B0C0Du);
    EXPECT_EQ(c.toHexString(), "0x0A0B0C0D");
    // Without alpha and prefix six digits remain, leading zeros included.
    EXPECT_EQ(c.toHexString(false, false), "0B0C0D");
    EXPECT_EQ(c.toWebString(), "#0B0C0D");
    EXPECT_EQ(FlxColor::RED.getColorInfo(),
              "0xFFFF0000\nAlpha: 255 Red: 255 Green: 0 Blue: 0\nHue: 0 Saturation: 1 Brightness: 1 "
              "Lightness: 0.5");
}

TEST(FlxColor, HarmoniesWrapAroundTheCircle) {
    FlxColor c = FlxColor::fromHSB(355, 1, 1);
    // 355 + 180 is 175 on the circle.
    EXPECT_NEAR(c.getComplementHarmony().get_hue(), 175, 1);
    // The threshold is subtracted for warmer, 10 - 30 = -20 or 340, and added for colder, 10 + 30
    // = 40.
    auto analogous = FlxColor::fromHSB(10, 1, 1).getAnalogousHarmony(30);
    EXPECT_NEAR(analogous.warmer.get_hue(), 339, 1);  // the hue read back is truncated
    EXPECT_NEAR(analogous.colder.get_hue(), 39, 1);
    auto split = FlxColor::RED.getSplitComplementHarmony();
    EXPECT_NEAR(split.warmer.get_hue(), 150, 1);
    EXPECT_NEAR(split.colder.get_hue(), 210, 1);
    auto triad = FlxColor::RED.getTriadicHarmony();
    EXPECT_EQ(u(triad.color1), 0xFFFF0000u);
    EXPECT_EQ(u(triad.color2), 0xFF00FF00u);
    EXPECT_EQ(u(triad.color3), 0xFF0000FFu);
    // Any threshold wraps as its remainder on the circle: 2^31 - 1 is 127 past a multiple of 360,
    // and -2^31 is 232 short of one.
    for (auto [huge, same] : {std::pair<int32_t, int32_t>{INT32_MAX, 127}, {INT32_MIN, 232}}) {
        // Adding a hue of 10 directly to 2^31 - 1 would overflow a 32-bit integer, so the extremes
        // show that the wrap avoids this.
        const FlxColor base = FlxColor::fromHSB(10, 1, 1);
        EXPECT_EQ(u(base.getAnalogousHarmony(huge).warmer), u(base.getAnalogousHarmony(same).warmer)) << huge;
        EXPECT_EQ(u(base.getAnalogousHarmony(huge).colder), u(base.getAnalogousHarmony(same).colder)) << huge;
        EXPECT_EQ(u(base.getSplitComplementHarmony(huge).warmer),
                  u(base.getSplitComplementHarmony(same).warmer));
    }
}

TEST(FlxColor, ColorWheel) {
    // One colour for each degree, so the index is the hue and 120 is green.
    auto wheel = FlxColor::getHSBColorWheel();
    ASSERT_EQ(wheel.size(), 360u);
    EXPECT_EQ(u(wheel[0]), 0xFFFF0000u);
    // Alpha 0 leaves the colour channels in place.
    auto clear = FlxColor::getHSBColorWheel(0);
    EXPECT_EQ(u(clear[120]), 0x0000FF00u);
}
