#include <gtest/gtest.h>

#include <string>

#include "chart/Song.h"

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

}  // namespace
