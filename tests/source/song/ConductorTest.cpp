/*
 * Checks the song clock: tempo and step lengths, the map of tempo changes built from a chart, and
 * the safe zone worked out from the saved frame count. Conductor's values and the save record are
 * global, so the fixture resets or swaps them before each test and puts them back afterwards. Most
 * map tests build a song with chart(), mark tempo changes with setChange(), run mapBPMChanges()
 * and read bpmChangeMap. Trace output is collected in lines_, because refused tempos and finished
 * maps are reported there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/Trace.h"
#include "song/Conductor.h"
#include "tests/support/TestSupport.h"

using platform::Dynamic;

namespace {

class ConductorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Conductor::reset();
        // The real save record is set aside and replaced by an empty one, so a test sees only the
        // settings it writes itself.
        savedData_ = flixel::FlxG::save->data;
        flixel::FlxG::save->data = Dynamic::record();
        platform::setTraceSink([this](const std::string& line) { lines_.push_back(line); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it must be removed before the fixture is
        // destroyed, or a later trace would write to a dead lines_.
        platform::setTraceSink({});
        flixel::FlxG::save->data = savedData_;
        Conductor::reset();
    }

    // A chart at `base` bpm with `count` sections of 16 steps.
    static Dynamic chart(double base, int count) {
        Dynamic song = Dynamic::record();
        song.set("bpm", base);
        Dynamic notes = Dynamic::array();
        for (int i = 0; i < count; ++i) {
            Dynamic section = Dynamic::record();
            section.set("lengthInSteps", 16);
            section.set("changeBPM", false);
            notes.push(section);
        }
        song.set("notes", notes);
        return song;
    }
    // The song is const, yet its section is edited in place: a Dynamic record acts as a shared
    // handle, so the later mapBPMChanges(song) sees the change. A null bpm sets the flag alone,
    // which is how a change without a tempo is built.
    static void setChange(const Dynamic& song, size_t index, Dynamic bpm) {
        const Dynamic& section = song.get("notes").at(index);
        section.set("changeBPM", true);
        if (!bpm.isNull()) section.set("bpm", bpm);
    }

    Dynamic savedData_;
    std::vector<std::string> lines_;
};

TEST_F(ConductorTest, StartValues) {
    EXPECT_EQ(Conductor::bpm, 100);
    // A beat lasts 60000 / bpm ms, here 60000 / 100 = 600, and a step is a quarter of that. The
    // safe zone is 10 frames at 60 per second, 166.67 ms cut down to 166.
    EXPECT_EQ(Conductor::crochet, 600);
    EXPECT_EQ(Conductor::stepCrochet, 150);
    EXPECT_EQ(Conductor::songPosition, 0);
    EXPECT_EQ(Conductor::safeFrames, 10);
    EXPECT_EQ(Conductor::safeZoneOffset, 166);
    EXPECT_EQ(Conductor::timeScale, 1);
    EXPECT_TRUE(Conductor::bpmChangeMap.empty());
}

TEST_F(ConductorTest, ChangeBpmSetsBeatAndStepLengths) {
    Conductor::changeBPM(130);
    EXPECT_EQ(Conductor::bpm, 130);
    EXPECT_DOUBLE_EQ(Conductor::crochet, 461.53846153846155);
    EXPECT_DOUBLE_EQ(Conductor::stepCrochet, 115.38461538461539);
}

TEST_F(ConductorTest, UnusableTempoKeepsTheTempoInForce) {
    Conductor::changeBPM(120);
    for (double bad :
         {0.0, -60.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        // Emptied on each pass so that the size check below proves exactly one line per refused
        // tempo.
        lines_.clear();
        Conductor::changeBPM(bad);
        EXPECT_EQ(Conductor::bpm, 120);
        EXPECT_EQ(Conductor::crochet, 500);
        EXPECT_EQ(Conductor::stepCrochet, 125);
        ASSERT_EQ(lines_.size(), 1u);
        EXPECT_NE(lines_[0].find("keeping 120"), std::string::npos) << lines_[0];
    }
}

TEST_F(ConductorTest, MapHoldsChangesOnly) {
    // 150 bpm, sections of 16 steps (100 ms each); section 2 switches to 75.
    Dynamic song = chart(150, 4);
    setChange(song, 2, 75);
    Conductor::mapBPMChanges(song);
    ASSERT_EQ(Conductor::bpmChangeMap.size(), 1u);
    // Sections 0 and 1 come before the change: 2 * 16 = 32 steps, and 32 * 100 ms = 3200 ms.
    EXPECT_EQ(Conductor::bpmChangeMap[0].stepTime, 32);
    EXPECT_DOUBLE_EQ(Conductor::bpmChangeMap[0].songTime, 3200);
    EXPECT_EQ(Conductor::bpmChangeMap[0].bpm, 75);
    EXPECT_EQ(Conductor::bpm, 100) << "mapping does not set the clock's tempo";
    ASSERT_FALSE(lines_.empty());
    EXPECT_NE(lines_.back().find("new BPM map BUDDY [{ stepTime : 32, songTime : 3200, bpm : 75 }]"),
              std::string::npos)
        << lines_.back();

    // A change to the base tempo adds nothing; a later change is timed at the tempo in force.
    setChange(song, 0, 150);
    // Section 3 returns to the base tempo, but 75 is in force by then, so this counts as a change.
    // Section 2 runs at 200 ms a step, which puts it at 3200 + 3200 = 6400 ms.
    setChange(song, 3, 150);
    Conductor::mapBPMChanges(song);
    ASSERT_EQ(Conductor::bpmChangeMap.size(), 2u);
    EXPECT_EQ(Conductor::bpmChangeMap[1].stepTime, 48);
    EXPECT_DOUBLE_EQ(Conductor::bpmChangeMap[1].songTime, 3200 + 16 * 200);
}

TEST_F(ConductorTest, MapEdgeCases) {
    Dynamic first = chart(150, 2);
    // A first section that differs from the song's own bpm is a real change, recorded at step 0
    // and time 0.
    setChange(first, 0, 120);
    Conductor::mapBPMChanges(first);
    ASSERT_EQ(Conductor::bpmChangeMap.size(), 1u);
    EXPECT_EQ(Conductor::bpmChangeMap[0].stepTime, 0);
    EXPECT_EQ(Conductor::bpmChangeMap[0].songTime, 0);

    // No sections: the old map is replaced by an empty one.
    Conductor::mapBPMChanges(chart(150, 0));
    EXPECT_TRUE(Conductor::bpmChangeMap.empty());

    // A change flag without a tempo keeps the tempo in force, so later times stay finite.
    Dynamic missing = chart(150, 3);
    setChange(missing, 1, nullptr);
    setChange(missing, 2, 75);
    lines_.clear();
    Conductor::mapBPMChanges(missing);
    ASSERT_EQ(Conductor::bpmChangeMap.size(), 1u);
    // Both earlier sections are timed at 150 bpm: 32 steps * 100 ms. Taking the absent tempo as
    // zero would have made the step length infinite.
    EXPECT_DOUBLE_EQ(Conductor::bpmChangeMap[0].songTime, 3200);
    EXPECT_EQ(lines_.size(), 2u);

    // A section without its length adds neither steps nor time.
    Dynamic noLength = chart(150, 2);
    noLength.get("notes").at(0).asRecord().remove("lengthInSteps");
    // The change sits in the second section but lands at step 0, because the section before it has
    // no length to count.
    setChange(noLength, 1, 75);
    Conductor::mapBPMChanges(noLength);
    ASSERT_EQ(Conductor::bpmChangeMap.size(), 1u);
    EXPECT_EQ(Conductor::bpmChangeMap[0].stepTime, 0);
    EXPECT_EQ(Conductor::bpmChangeMap[0].songTime, 0);
}

// The fuzzed chart whose lengths overflowed a 32-bit sum, with a change after them; a negative
// length adds nothing.
TEST_F(ConductorTest, HostileSectionLengthsNeitherWrapNorCount) {
    Dynamic song = Dynamic::parseJson(testsupport::testData("chart-steps-sum-overflow.json")).get("song");
    ASSERT_TRUE(song.isRecord());
    // Fixes the step at 100 ms, so that the expected time below is simply the number of steps
    // times 100.
    song.set("bpm", 150);
    Dynamic change = Dynamic::record();
    change.set("lengthInSteps", 16);
    change.set("changeBPM", true);
    change.set("bpm", 75);
    song.get("notes").push(change);
    Conductor::mapBPMChanges(song);
    ASSERT_EQ(Conductor::bpmChangeMap.size(), 1u);
    EXPECT_EQ(Conductor::bpmChangeMap[0].stepTime, INT32_MAX) << "the step count saturates";
    // The time covers 2147483648 steps, one more than the saturated stepTime can hold, so it must
    // not be derived from that clamped count.
    EXPECT_DOUBLE_EQ(Conductor::bpmChangeMap[0].songTime, 2147483648.0 * 100);

    Dynamic negative = chart(150, 3);
    negative.get("notes").at(0).set("lengthInSteps", -64);
    // A length too large for an int counts as 0 instead of saturating. With -64 also ignored, the
    // change in section 2 stays at step 0.
    negative.get("notes").at(1).set("lengthInSteps", 1e300);
    setChange(negative, 2, 75);
    Conductor::mapBPMChanges(negative);
    ASSERT_EQ(Conductor::bpmChangeMap.size(), 1u);
    EXPECT_EQ(Conductor::bpmChangeMap[0].stepTime, 0);
    EXPECT_EQ(Conductor::bpmChangeMap[0].songTime, 0);
}

TEST_F(ConductorTest, RecalculateTimingsFromSavedFrames) {
    struct Case {
        Dynamic frames;
        int32_t safeFrames;
        double zone;
        double scale;
    };
    // A boolean reads as 0 or 1, what is not a number as 0 (NaN as the default 10), and then the
    // options' range 1..20 holds; no setting at all gives 0, 0 and 0.
    const double inf = std::numeric_limits<double>::infinity();
    // The zone is the whole part of frames / 60 * 1000, and the scale is that zone divided by 166.
    // For 12 frames this gives 200 ms and 200 / 166; for 5 it gives 83.33, cut to 83. The text
    // "10" is not parsed: it reads as 0 and is then raised to 1.
    const Case cases[] = {
        {5, 5, 83, 83.0 / 166},
        {10, 10, 166, 1},
        {12, 12, 200, 200.0 / 166},
        {20, 20, 333, 333.0 / 166},
        {10.9, 10, 166, 1},
        {true, 1, 16, 16.0 / 166},
        {false, 1, 16, 16.0 / 166},
        {"10", 1, 16, 16.0 / 166},
        {std::nan(""), 10, 166, 1},
        {Dynamic(), 0, 0, 0},
        {INT32_MIN, 1, 16, 16.0 / 166},
        {0, 1, 16, 16.0 / 166},
        {21, 20, 333, 333.0 / 166},
        {1e300, 20, 333, 333.0 / 166},
        {-inf, 1, 16, 16.0 / 166},
        {inf, 20, 333, 333.0 / 166},
    };
    for (const Case& c : cases) {
        flixel::FlxG::save->data.set("frames", c.frames);
        Conductor::recalculateTimings();
        EXPECT_EQ(Conductor::safeFrames, c.safeFrames) << c.frames.toString();
        EXPECT_EQ(Conductor::safeZoneOffset, c.zone) << c.frames.toString();
        EXPECT_DOUBLE_EQ(Conductor::timeScale, c.scale) << c.frames.toString();
    }
    // The null row above kept the key with an empty value; here the key itself is gone, and both
    // must give zeros. The assertion makes sure there was a key to remove.
    ASSERT_TRUE(flixel::FlxG::save->data.asRecord().remove("frames"));
    Conductor::recalculateTimings();
    EXPECT_EQ(Conductor::safeFrames, 0) << "absent";
    EXPECT_EQ(Conductor::safeZoneOffset, 0);
    EXPECT_EQ(Conductor::timeScale, 0);
}

}  // namespace
