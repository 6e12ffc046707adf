#include <gtest/gtest.h>

#include <string>

#include "tests/source/scripting/ModchartFixture.h"

namespace {

class PrintedTextTest : public ModchartFixture {};

// What a script prints reaches the log as the log shows all text from content: the characters that
// end, move or reorder a line in a log viewer come out as escapes.
TEST_F(PrintedTextTest, SeparatorsAndDirectionControlsArePrintedAsEscapes) {
    song(
        "print('A\\226\\128\\168B\\226\\128\\169C')\n"
        "print('abc\\226\\128\\174def\\226\\129\\166x\\226\\128\\170\\226\\129\\169')\n"
        "print('x\\194\\133y\\194\\155z', '\\27[2J')\n");
    EXPECT_TRUE(logged("Modchart print: A\\u2028B\\u2029C"));
    EXPECT_TRUE(logged("Modchart print: abc\\u202Edef\\u2066x\\u202A\\u2069"));
    EXPECT_TRUE(logged("Modchart print: x\\xC2\\x85y\\xC2\\x9Bz\\t\\x1B[2J"));
    for (const auto& line : log)
        for (const char* raw : {"\xe2\x80\xa8", "\xe2\x80\xa9", "\xe2\x80\xae", "\xe2\x81\xa6", "\x1b"})
            EXPECT_EQ(line.find(raw), std::string::npos) << line;
}

}  // namespace
