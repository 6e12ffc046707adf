#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/addons/effects/chainable/FlxWaveEffect.h"
#include "platform/display/BitmapData.h"

using flixel::addons::effects::chainable::FlxWaveDirection;
using flixel::addons::effects::chainable::FlxWaveEffect;
using flixel::addons::effects::chainable::FlxWaveMode;
using platform::BitmapData;

namespace {

// Lines of `across` pixels, `lines` of them, each marked by one opaque pixel at its start, so the
// shift of every line can be read back from the output.
std::shared_ptr<BitmapData> markedLines(int lines, int across, bool horizontal) {
    auto b = std::make_shared<BitmapData>(horizontal ? across : lines, horizontal ? lines : across, true, 0);
    for (int p = 0; p < lines; ++p) {
        if (horizontal)
            b->setPixel32(0, p, 0xFFFF0000u);
        else
            b->setPixel32(p, 0, 0xFFFF0000u);
    }
    return b;
}

// Where line p's mark landed in the output, or -1.
int markOf(const BitmapData& out, int p, bool horizontal) {
    const int extent = horizontal ? out.width() : out.height();
    for (int i = 0; i < extent; ++i) {
        const uint32_t c = horizontal ? out.getPixel32(i, p) : out.getPixel32(p, i);
        if (c == 0xFFFF0000u) return i;
    }
    return -1;
}

}  // namespace

TEST(FlxWaveEffect, StrengthZeroGivesACopyAtTheInputSizeAndTakesTheInput) {
    FlxWaveEffect wave(FlxWaveMode::ALL, 0);
    auto in = markedLines(6, 3, true);
    in->setPixel32(2, 4, 0xFF00FF00u);
    auto out = wave.apply(in);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->width(), 3);
    EXPECT_EQ(out->height(), 6);
    EXPECT_EQ(out->getPixel32(2, 4), 0xFF00FF00u);
    EXPECT_EQ(wave.offset->get_x(), 0);
    EXPECT_EQ(wave.offset->get_y(), 0);
    EXPECT_TRUE(in->disposed());
    EXPECT_NE(out, wave.get_workPixels());  // the caller owns a clone, not the work bitmap
}

// The wave is the engine's fast sine with its exact constants, not the true sine.
TEST(FlxWaveEffect, UnitWaveUsesTheFastSinePolynomial) {
    FlxWaveEffect wave(FlxWaveMode::ALL, 10, 0.5, 3, 1);
    const struct {
        double p, expected;
    } cases[] = {{0, 0},
                 {1.0, 0.842167727216209},
                 {4.0, -0.7575590817958627},
                 {10.3, -0.7684454790554268},
                 {-7.5, -0.9383706093861311}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(wave.calculateOffset(c.p), c.expected) << c.p;
    EXPECT_NE(wave.calculateOffset(1.0), std::sin(1.0));
}

TEST(FlxWaveEffect, TimeAdvancesBySpeedAndInterlaceShiftsOddLines) {
    FlxWaveEffect plain(FlxWaveMode::ALL, 10, 0.5, 1, 5);
    FlxWaveEffect laced(FlxWaveMode::ALL, 10, 0.5, 1, 5, FlxWaveDirection::HORIZONTAL, 0.5);
    plain.update(M_PI);
    EXPECT_DOUBLE_EQ(plain.get_time(), M_PI);
    // Half a turn on odd lines only.
    EXPECT_DOUBLE_EQ(laced.calculateOffset(3), plain.calculateOffset(3));
    EXPECT_NE(laced.calculateOffset(2), plain.calculateOffset(2));
    for (double v : {0.0, 1.0}) {
        FlxWaveEffect none(FlxWaveMode::ALL, 10, 0.5, 1, 5, FlxWaveDirection::HORIZONTAL, v);
        EXPECT_DOUBLE_EQ(none.calculateOffset(3),
                         FlxWaveEffect(FlxWaveMode::ALL, 10, 0.5, 1, 5).calculateOffset(3));
    }
    EXPECT_EQ(laced.set_interlaceOffset(-2), 0);
    EXPECT_EQ(laced.set_interlaceOffset(7), 1);
}

// Every line is shifted by s(p) * wave(p) + strength in a bitmap grown by twice the strength; the
// band strength s depends on the mode, and calm parts sit at `strength` exactly.
TEST(FlxWaveEffect, ModesShapeTheBandsOfAHundredLines) {
    const int strength = 6;
    for (auto direction : {FlxWaveDirection::HORIZONTAL, FlxWaveDirection::VERTICAL}) {
        const bool horizontal = direction == FlxWaveDirection::HORIZONTAL;
        for (auto mode : {FlxWaveMode::ALL, FlxWaveMode::START, FlxWaveMode::END}) {
            FlxWaveEffect wave(mode, strength, 0.5, 3, 5, direction);
            wave.update(0.4);
            auto out = wave.apply(markedLines(100, 3, horizontal));
            ASSERT_EQ(horizontal ? out->width() : out->height(), 3 + 2 * strength);
            ASSERT_EQ(horizontal ? out->height() : out->width(), 100);
            EXPECT_EQ(wave.offset->get_x(), horizontal ? -strength : 0);
            EXPECT_EQ(wave.offset->get_y(), horizontal ? 0 : -strength);
            int waving = 0;
            for (int p = 0; p < 100; ++p) {
                double s = strength;
                if (mode == FlxWaveMode::START) s = p <= 50 ? (1 - p / 50.0) * strength : 0;
                if (mode == FlxWaveMode::END) s = p >= 50 ? (1 - (1 - p / 100.0) / 0.5) * strength : 0;
                const int expected = static_cast<int>(std::floor(s * wave.calculateOffset(p) + strength));
                EXPECT_EQ(markOf(*out, p, horizontal), expected)
                    << "mode " << static_cast<int>(mode) << " line " << p << " horizontal " << horizontal;
                if (expected != strength) waving++;
            }
            if (mode == FlxWaveMode::ALL) EXPECT_GT(waving, 60);
            if (mode != FlxWaveMode::ALL) EXPECT_GT(waving, 25);
        }
    }
}

TEST(FlxWaveEffect, WorkBitmapIsReusedUntilALargerInputArrives) {
    FlxWaveEffect wave(FlxWaveMode::ALL, 4);
    wave.apply(markedLines(10, 5, true));
    auto work = wave.get_workPixels();
    wave.apply(markedLines(10, 5, true));
    EXPECT_EQ(wave.get_workPixels(), work);
    wave.apply(markedLines(8, 2, true));  // smaller: still reused, so the output keeps its size
    EXPECT_EQ(wave.get_workPixels(), work);
    wave.apply(markedLines(20, 5, true));
    EXPECT_NE(wave.get_workPixels(), work);
    EXPECT_TRUE(work->disposed());
    wave.destroy();
    EXPECT_EQ(wave.get_workPixels(), nullptr);
    EXPECT_EQ(wave.offset, nullptr);
}

// A wavelength of 0 and a START centre of 0 have no defined wave: every line stays calm.
TEST(FlxWaveEffect, UndefinedWavesDrawCalmWithoutNaN) {
    FlxWaveEffect noLength(FlxWaveMode::ALL, 5, 0.5, 3, 0);
    FlxWaveEffect noCentre(FlxWaveMode::START, 5, 0);
    noLength.update(0.3);
    noCentre.update(0.3);
    for (double p : {0.0, 1.0, 7.0}) EXPECT_FALSE(std::isnan(noLength.calculateOffset(p)));
    for (FlxWaveEffect* wave : {&noLength, &noCentre}) {
        auto out = wave->apply(markedLines(20, 3, true));
        for (int p = 0; p < 20; ++p) EXPECT_EQ(markOf(*out, p, true), 5) << p;
    }
}
