/*
 * Checks the wife3 points curve at two time scales, the error function approximation, and how the
 * entries of a song split into notes and holds. The numeric tests pass literal values to static
 * functions and keep no state between calls. The counting test builds a small chart record and
 * reuses it, replacing its "notes" list for the empty case.
 */
#include <cmath>

#include "scoring/EtternaFunctions.h"
#include "tests/source/scoring/ScoringFixture.h"

using platform::Dynamic;

namespace {

class EtternaFunctionsTest : public ScoringTest {};

TEST_F(EtternaFunctionsTest, CurveAtFullAndHalfTimeScale) {
    struct Case {
        double deviation, scale, points;
    };
    // The zero crossing moves with the scale to the power 0.75: 65 at scale 1, and 65 * 0.5946 =
    // 38.649 at scale 0.5.
    const double zeroHalf = 65 * std::pow(0.5, 0.75);
    const Case cases[] = {
        {0, 1, 1},          {5, 1, 1},         {10, 1, 0.99939}, {20, 1, 0.99494},
        {30, 1, 0.97078},   {45, 1, 0.78724},  {50, 1, 0.64996}, {65, 1, 0},
        {90, 1, -1.19565},  {122.5, 1, -2.75}, {180, 1, -5.5},   {181, 1, -5.5},
        {-50, 1, 1},        {-200, 1, 1},      {2.5, 0.5, 1},    {2.6, 0.5, 0.99984},
        {zeroHalf, 0.5, 0}, {90, 0.5, -5.5},   {91, 0.5, -5.5},  {(zeroHalf + 90) / 2, 0.5, -2.75},
    };
    // Rounding to five decimals lets the table hold short literals compared exactly, and turns the
    // tiny residue at the crossing into 0.
    for (const auto& c : cases)
        EXPECT_EQ(std::round(EtternaFunctions::wife3(c.deviation, c.scale) * 1e5) / 1e5, c.points)
            << c.deviation << " at " << c.scale;
    EXPECT_NEAR(zeroHalf, 38.649, 5e-4);
    EXPECT_EQ(EtternaFunctions::wife3(std::nan(""), 1), -5.5);
    EXPECT_NEAR(EtternaFunctions::wife3(65, 1), 1e-9, 1e-15);
}

TEST_F(EtternaFunctionsTest, ErrorFunction) {
    EXPECT_NEAR(EtternaFunctions::erf(0), 1e-9, 1e-15);
    EXPECT_NEAR(EtternaFunctions::erf(1), 0.8427007, 5e-8);
    EXPECT_EQ(EtternaFunctions::erf(-0.5), -EtternaFunctions::erf(0.5));
}

TEST_F(EtternaFunctionsTest, NoteCountsSplitTheEntries) {
    auto entry = [](Dynamic lane) { return Dynamic::array({1000, lane, 0}); };
    Dynamic section = Dynamic::record();
    // Lanes 1, 4 and 2.9 are the three holds; the other five entries count as notes.
    section.set("sectionNotes", Dynamic::array({entry(0), entry(1), entry(4), entry(0), Dynamic::array({500}),
                                                entry(1e300), entry(2.9), Dynamic::array()}));
    Dynamic song = Dynamic::record();
    song.set("notes", Dynamic::array({section, Dynamic::record()}));

    // Lanes 0, 0, a single element, a lane far past 32 bits (read as 0) and an empty entry are notes.
    EXPECT_EQ(EtternaFunctions::getNotes(song), 5);
    EXPECT_EQ(EtternaFunctions::getHolds(song), 3);
    // Five notes at 350 each; the holds add nothing.
    EXPECT_EQ(EtternaFunctions::getMapMaxScore(song), 1750);
    EXPECT_TRUE(traced("[1000,4,0]"));

    song.set("notes", Dynamic::array());
    EXPECT_EQ(EtternaFunctions::getNotes(song), 0);
    EXPECT_EQ(EtternaFunctions::getHolds(Dynamic()), 0);
}

}  // namespace
