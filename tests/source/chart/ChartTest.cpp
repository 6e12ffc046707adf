#include <gtest/gtest.h>

#include "chart/Chart.h"
#include "chart/Song.h"

using platform::Dynamic;

namespace {

// The typed chart reads what the song plays: switches, sections with their side, alternate
// animations and tempo changes, the notes as written and what is derived from them.
TEST(Chart, TypesTheRecordAndDerivesTheEndAndTheHoldPieces) {
    const Chart chart = Chart::fromRecord(Song::parseJSONshit(R"({"song":{
        "song":"Paper Kite","bpm":120,"speed":2.5,"needsVoices":1,
        "notes":[
          {"mustHitSection":true,"lengthInSteps":16,"sectionNotes":[[500,1,250],[0,5,0]]},
          {"altAnim":true,"changeBPM":true,"bpm":60,"lengthInSteps":4,"sectionNotes":[[2500,-1,"x"]]},
          {"changeBPM":true,"bpm":0,"sectionNotes":"none"}
        ]}})"));
    EXPECT_EQ(chart.song, "Paper Kite");
    EXPECT_DOUBLE_EQ(chart.speed, 2.5);
    EXPECT_TRUE(chart.needsVoices);
    EXPECT_TRUE(chart.validScore) << "set by the loader";
    ASSERT_EQ(chart.sections.size(), 3u);
    EXPECT_TRUE(chart.sections[0].mustHit);
    EXPECT_FALSE(chart.sections[1].mustHit);
    EXPECT_TRUE(chart.sections[1].altAnim);
    EXPECT_DOUBLE_EQ(chart.sections[2].lengthInSteps, Song::kDefaultSectionSteps);
    EXPECT_TRUE(chart.sections[2].notes.empty());
    ASSERT_EQ(chart.noteCount, 3u);
    const ChartNote& odd = chart.sections[1].notes[0];
    EXPECT_DOUBLE_EQ(odd.lane, -1);
    EXPECT_DOUBLE_EQ(odd.sustain, 0) << "a value that is no number reads as 0";

    // A usable change only: 120 bpm from 0, 60 bpm from the second section (2000 ms in).
    ASSERT_EQ(chart.tempoChanges.size(), 2u);
    EXPECT_DOUBLE_EQ(chart.tempoChanges[1].time, 2000);
    EXPECT_DOUBLE_EQ(chart.tempoChanges[1].bpm, 60);
    EXPECT_EQ(chart.tempoChanges[1].section, 1u);

    // 2000 + 1000 + 16 steps at 60 bpm (4000), then a section of grace at 60 bpm.
    EXPECT_DOUBLE_EQ(chart.endTime, 2000 + 1000 + 4000 + 4000);
    // The loader's typed chart is the same.
    EXPECT_DOUBLE_EQ(chart.endTime, Song::parse(R"({"song":{"bpm":120,"notes":[
        {"lengthInSteps":16},{"changeBPM":true,"bpm":60,"lengthInSteps":4},{"changeBPM":true,"bpm":0}]}})")
                                        .chart.endTime);
    // Pieces at the starting tempo's step (125 ms): a 250 ms hold makes 2.
    EXPECT_DOUBLE_EQ(chart.startStep(), 125);
    EXPECT_EQ(chart.sections[0].notes[0].holdPieces, 2);
    EXPECT_EQ(chart.holdPieceCount, 2u);

    // Nothing there: an empty chart, never a failure.
    const Chart none = Chart::fromRecord(Dynamic());
    EXPECT_TRUE(none.sections.empty());
    EXPECT_DOUBLE_EQ(none.startStep(), 0);
    EXPECT_EQ(none.holdPieceCount, 0u);
}

}  // namespace
