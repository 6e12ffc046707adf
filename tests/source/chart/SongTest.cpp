#include <gtest/gtest.h>

#include <string>

#include "chart/Song.h"
#include "tests/support/TestSupport.h"

using platform::Dynamic;

namespace {

Dynamic parseFile(const std::string& text) {
    return Song::parseJSONshit(Song::trimChartText(text));
}

TEST(SongText, TrimsToTheLastBraceAndSetsValidScore) {
    const Dynamic song =
        parseFile(" \t\r\n{\"song\":{\"song\":\"Paper Kite\",\"validScore\":false}}\n;stray x\n");
    EXPECT_EQ(song.get("song").asString(), "Paper Kite");
    EXPECT_TRUE(song.get("validScore").asBool());

    // Absent members stay absent; mistyped ones come back as they are for the readers to judge.
    const Dynamic bare = parseFile(R"({"song":{"bpm":"fast","notes":7},"other":1})");
    EXPECT_FALSE(bare.has("needsVoices"));
    EXPECT_FALSE(bare.has("stage"));
    EXPECT_EQ(bare.get("bpm").asString(), "fast");
    EXPECT_TRUE(bare.get("validScore").asBool());
}

TEST(SongText, BadChartsRaiseTheChartError) {
    const char* cases[] = {
        "",
        "   \n\t",
        "no brace at all",
        "{\"song\":",
        "[1,2]}",
        "{\"notsong\":{}}",
        "{\"song\":5}",
        "{\"song\":null}",
        "{\"song\":{}} trailing }",
    };
    for (const char* text : cases) EXPECT_THROW(parseFile(text), ChartError) << text;

    const std::string deep =
        "{\"song\":{\"notes\":" + std::string(20000, '[') + std::string(20000, ']') + "}}";
    try {
        parseFile(deep);
        FAIL() << "a chart nested 20000 deep parsed";
    } catch (const ChartError& e) {
        EXPECT_NE(std::string(e.what()).find("deeper"), std::string::npos) << e.what();
    }
}

// A chart of `sections` sections of 16 steps at `bpm`, the first holding `entries`.
std::string chartText(double bpm, const std::string& entries, int sections = 1,
                      const std::string& extra = "") {
    std::string notes = "{\"lengthInSteps\":16,\"sectionNotes\":[" + entries + "]" + extra + "}";
    for (int i = 1; i < sections; ++i) notes += ",{\"lengthInSteps\":16,\"sectionNotes\":[]}";
    return "{\"song\":{\"song\":\"x\",\"bpm\":" + std::to_string(bpm) + ",\"notes\":[" + notes + "]}}";
}

std::string manyNotes(size_t count, double hold) {
    std::string out;
    for (size_t i = 0; i < count; ++i)
        out += (i ? ",[" : "[") + std::to_string(i) + ",0," + std::to_string(hold) + "]";
    return out;
}

TEST(SongLimits, ChartsBeyondTheLimitsAreRefusedNamingTheFile) {
    struct Case {
        std::string text;
        const char* why;  // part of the message; null: the chart loads
    };
    const Case cases[] = {
        {chartText(5000, "[0,0,0]"), nullptr},
        {chartText(5000.5, "[0,0,0]"), "tempo 5000.5 bpm is above 5000"},
        {chartText(1e6, "[0,0,30000]"), "tempo 1000000 bpm is above 5000"},
        {chartText(120, "", 1, ",\"changeBPM\":true,\"bpm\":90000"), "section 0: tempo 90000"},
        // Too slow for a song that ends; zero stands for no tempo.
        {R"({"song":{"bpm":0.01,"notes":[{"sectionNotes":[[0,0,0]]}]}})", nullptr},
        {R"({"song":{"bpm":0,"notes":[{"sectionNotes":[[0,0,0]]}]}})", nullptr},
        {R"({"song":{"bpm":0.0099,"notes":[]}})", "tempo 0.0099 bpm is below 0.01"},
        {R"({"song":{"bpm":1e-305,"notes":[]}})", "bpm is below 0.01"},
        {R"({"song":{"bpm":120,"notes":[{"changeBPM":true,"bpm":1e-300,"lengthInSteps":0}]}})",
         "section 0: tempo"},
        // A change that is not made is not checked.
        {chartText(120, "", 1, ",\"bpm\":90000"), nullptr},
        {R"({"song":{"notes":[{"lengthInSteps":0}]}})", nullptr},
        {R"({"song":{"notes":[{"lengthInSteps":-1}]}})", "section 0: length of -1 steps"},
        {R"({"song":{"notes":[{"lengthInSteps":-16}]}})", "section 0: length of -16 steps"},
        {R"({"song":{"notes":[{"lengthInSteps":65536},{"lengthInSteps":65537}]}})",
         "section 1: length of 65537"},
        {chartText(120, manyNotes(Song::kMaxNotes, 0)), nullptr},
        {chartText(120, manyNotes(Song::kMaxNotes + 1, 0)), "100001 notes, more than 100000"},
        // 120 bpm: 125 ms steps; 1000 sections of 2 s give each hold the room of 4096 pieces.
        {chartText(120, manyNotes(24, 1e9), 1000), nullptr},
        {chartText(120, manyNotes(25, 1e9), 1000), "its holds make 102400 hold pieces, more than 100000"},
        // 24 x 4096 and one of 1696 pieces (212,000 ms) is the budget exactly; a step more is past it.
        {chartText(120, manyNotes(24, 1e9) + ",[0,0,212000]", 1000), nullptr},
        {chartText(120, manyNotes(24, 1e9) + ",[0,0,212125]", 1000), "its holds make 100001 hold pieces"},
        // Refused unparsed.
        {R"({"song":{}})" + std::string((16 << 20) - 10, ' '), "16777217 bytes of text, more than 16777216"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 120));
        if (!c.why) {
            EXPECT_NO_THROW(Song::parseJSONshit(c.text, "data/x/x.json"));
            continue;
        }
        try {
            Song::parseJSONshit(c.text, "data/x/x.json");
            ADD_FAILURE() << "loaded";
        } catch (const ChartError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("Chart data/x/x.json refused: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.why), std::string::npos) << message;
        }
    }
}

TEST(SongLimits, HoldsEndWithTheChart) {
    // Sections at their tempo (16 steps when they give no length), or the latest note; then one
    // section of 16 steps at the last tempo (2000 ms at 120 bpm).
    const auto endOf = [](const std::string& text) { return Song::parse(text).chart.endTime; };
    EXPECT_DOUBLE_EQ(endOf(chartText(120, "[500,0,0]", 3)), 6000 + 2000);
    EXPECT_DOUBLE_EQ(endOf(R"({"song":{"bpm":120,"notes":[{},{}]}})"), 4000 + 2000);
    EXPECT_DOUBLE_EQ(
        endOf(
            R"({"song":{"bpm":120,"notes":[{"lengthInSteps":16},{"changeBPM":true,"bpm":60,"lengthInSteps":4}]}})"),
        3000 + 4000);
    EXPECT_DOUBLE_EQ(endOf(chartText(120, "[9000,0,0]")), 9000 + 2000);

    struct Case {
        double time, hold, step, end;
        int32_t pieces;
    };
    for (const Case& c : {Case{0, 250, 125, 2000, 2}, Case{0, 124, 125, 2000, 0}, Case{0, 125, 125, 2000, 1},
                          Case{0, 1e9, 125, 2000, 16}, Case{1900, 500, 125, 2000, 0},
                          Case{0, -500, 125, 2000, 0}, Case{0, 1e9, 0.015, 30000, Song::kMaxPiecesPerHold},
                          Case{3000, 500, 125, 2000, 0}, Case{0, 500, 0, 2000, 0}})
        EXPECT_EQ(Song::holdPieces(c.time, c.hold, c.step, c.end), c.pieces)
            << c.time << " " << c.hold << " " << c.step << " " << c.end;
}

// Files that once broke the chart reader or the song screen: each loads bounded or is refused.
TEST(SongLimits, FuzzedChartsLoadOrAreRefused) {
    for (const char* name : {"chart-hold-1e9-oom.json", "chart-negative-lanes.json"}) {
        const std::string text = testsupport::testData(name);
        ASSERT_FALSE(text.empty()) << name;
        EXPECT_NO_THROW(Song::parseJSONshit(Song::trimChartText(text), name)) << name;
    }
    struct Refused {
        const char* name;
        const char* why;
    };
    // Tempos so small that the chart's end is infinite, or NaN with a section of no length.
    for (const Refused& c :
         {Refused{"chart-steps-sum-overflow.json", "section 0: length of 2147483647 steps"},
          Refused{"endtime-inf-bpm-1e-305.json", "tempo 1e-305 bpm is below 0.01"},
          Refused{"endtime-nan-bpm-1e-305-length-0.json", "tempo 1e-305 bpm is below"}}) {
        try {
            Song::parseJSONshit(testsupport::testData(c.name), c.name);
            ADD_FAILURE() << c.name << " loaded";
        } catch (const ChartError& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
    }
}

}  // namespace
