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

// Every log message goes through the same escaping with its own line breaks kept, and each line
// after the first is marked as a continuation: a text that reached a message raw still brings no
// terminal control or reordering character into the log, and starts no line of it.
TEST(Printable, EveryLogLineKeepsItsBreaksAndLosesItsControls) {
    EXPECT_EQ(platform::printableLines("a\nb\tc\x1b[31m\xe2\x80\xa8\xe2\x81\xa6\xc3\xa9\r"),
              "a\nb\tc\\x1B[31m\\u2028\\u2066\xc3\xa9\\r");
    std::vector<std::string> lines;
    platform::setTraceSink([&](const std::string& line) { lines.push_back(line); });
    TRACE("failed!\nSong: \x1b[2Jx\xe2\x80\xae");
    // A text put in raw that would pass for a line of its own.
    const std::string forged = "source/play/NoteField.cpp:1: FORGED";
    TRACE("Offset folder cannot be listed: data/X\n" + forged + "\n\n" + forged + "\r\n" + forged + "/");
    platform::setTraceSink(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(": failed!\n  | Song: \\x1B[2Jx\\u202E"), std::string::npos) << lines[0];
    std::vector<std::string> shown;
    for (std::size_t from = 0, end = 0; end != std::string::npos; from = end + 1)
        shown.push_back(lines[1].substr(from, (end = lines[1].find('\n', from)) - from));
    ASSERT_EQ(shown.size(), 5u) << lines[1];
    EXPECT_EQ(shown[0].rfind("tests/platform/PrintableTest.cpp:", 0), 0u) << shown[0];
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].rfind(platform::kTraceContinuation, 0), 0u) << shown[i];
    EXPECT_EQ(shown[4], platform::kTraceContinuation + forged + "/");
}

}  // namespace
