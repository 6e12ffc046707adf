/*
 * Checks how text is split into lists, from a string or from an asset file, and the small helpers
 * for difficulty names and runs of integers.
 */
#include <gtest/gtest.h>

#include "tests/platform/assets/ContentFixture.h"
#include "util/CoolUtil.h"

namespace {

TEST(CoolUtilTest, TextListsAreTrimmedAsAWholeAndPerLine) {
    using V = std::vector<std::string>;
    struct Case {
        const char* text;
        V lines;
    };
    // Trimming the whole text first drops blank lines at the ends, while one in the middle stays
    // as an empty entry. Empty text still gives one empty entry.
    const Case cases[] = {
        {"a\r\nb\r\n\r\n", V{"a", "b"}},
        {"a\n\nb", V{"a", "", "b"}},
        {"  \t one \t\n\ttwo  \n\n", V{"one", "two"}},
        {"single", V{"single"}},
        {"", V{""}},
        {"a\x0b\nb\x0c", V{"a", "b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(CoolUtil::coolStringFile(c.text), c.lines) << c.text;
}

class CoolUtilFileTest : public ContentFixture {};

TEST_F(CoolUtilFileTest, TextFilesAreReadThroughTheLibraries) {
    put("data/list.txt", "first--second\r\nthird--fourth\r\n");
    writeManifest("default");
    load("default");
    EXPECT_EQ(CoolUtil::coolTextFile("assets/data/list.txt"),
              (std::vector<std::string>{"first--second", "third--fourth"}));
    // Unlike empty text, a missing file gives a list with no entries, and its path is logged.
    EXPECT_TRUE(CoolUtil::coolTextFile("assets/data/none.txt").empty());
    EXPECT_TRUE(logged("assets/data/none.txt"));
}

TEST(CoolUtilTest, DifficultiesAndNumberRuns) {
    EXPECT_EQ(CoolUtil::difficultyFromInt(0), "Easy");
    EXPECT_EQ(CoolUtil::difficultyFromInt(1), "Normal");
    EXPECT_EQ(CoolUtil::difficultyFromInt(2), "Hard");
    EXPECT_EQ(CoolUtil::difficultyFromInt(-1), std::nullopt);
    EXPECT_EQ(CoolUtil::difficultyFromInt(3), std::nullopt);
    using V = std::vector<int32_t>;
    EXPECT_EQ(CoolUtil::numberArray(4), (V{0, 1, 2, 3}));
    // The upper bound comes first and is left out; a lower bound at or above it gives an empty
    // run.
    EXPECT_EQ(CoolUtil::numberArray(6, 2), (V{2, 3, 4, 5}));
    EXPECT_EQ(CoolUtil::numberArray(2, 2), V{});
    EXPECT_EQ(CoolUtil::numberArray(1, 5), V{});
}

}  // namespace
