#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Printable.h"
#include "platform/Trace.h"

namespace {

// Text from content as the log shows it: printable ASCII and valid UTF-8 as they are, everything
// that could break, recolour or reorder a line as an escape.
TEST(Printable, ContentTextIsEscapedOnce) {
    const struct Case {
        const char* name;
        std::string text, shown;
    } cases[] = {
        {"plain", "Paper Kite (Hard) 100%", "Paper Kite (Hard) 100%"},
        {"line breaks", "a\nb\rc\td", "a\\nb\\rc\\td"},
        {"terminal controls", "\x1b[2J\x1b]0;TITLE\x07", "\\x1B[2J\\x1B]0;TITLE\\x07"},
        {"nul and del", std::string("a\0b\x7f", 4), "a\\x00b\\x7F"},
        {"invalid UTF-8", "\xff\xfe\xc0\xaf\xed\xa0\x80", "\\xFF\\xFE\\xC0\\xAF\\xED\\xA0\\x80"},
        {"C1 controls", "x\xc2\x85y\xc2\x9bz", "x\\xC2\\x85y\\xC2\\x9Bz"},
        {"valid UTF-8", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
        {"line and paragraph separators",
         "A\xe2\x80\xa8"
         "B\xe2\x80\xa9"
         "C",
         "A\\u2028B\\u2029C"},
        {"bidirectional overrides", "\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad\xe2\x80\xae",
         "\\u202A\\u202B\\u202C\\u202D\\u202E"},
        {"bidirectional isolates", "\xe2\x81\xa6x\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9",
         "\\u2066x\\u2067\\u2068\\u2069"},
        {"their neighbours", "\xe2\x80\xa7\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa",
         "\xe2\x80\xa7\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa"},
        {"a separator cut short", "a\xe2\x80", "a\\xE2\\x80"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::printable(c.text), c.shown) << c.name;
    EXPECT_EQ(platform::printable(std::string(300, 'a'), 10), "aaaaaaaaaa ... (290 more bytes)");
    EXPECT_EQ(platform::printable("ab\xe2\x80\xae", 5), "ab ... (3 more bytes)") << "no escape is cut in two";
}

// Every log line goes through the same escaping with its own line breaks kept: a text that reached
// a message raw still brings no terminal control or reordering character into the log.
TEST(Printable, EveryLogLineKeepsItsBreaksAndLosesItsControls) {
    EXPECT_EQ(platform::printableLines("a\nb\tc\x1b[31m\xe2\x80\xa8\xe2\x81\xa6\xc3\xa9\r"),
              "a\nb\tc\\x1B[31m\\u2028\\u2066\xc3\xa9\\r");
    std::vector<std::string> lines;
    platform::setTraceSink([&](const std::string& line) { lines.push_back(line); });
    TRACE("failed!\nSong: \x1b[2Jx\xe2\x80\xae");
    platform::setTraceSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(": failed!\nSong: \\x1B[2Jx\\u202E"), std::string::npos) << lines[0];
}

}  // namespace
