/*
 * Checks how the lines of a step chart become a header and measures. SMHeader takes tag values as
 * raw text, SMFile chooses the header lines by the position of the first comment and cuts the rows
 * of dance-double charts into measures, and loadFile does the same from disk. The fixture collects
 * trace output in log, which separates charts that are reported from those passed over silently.
 * Line positions carry meaning in this format, so most measure cases go through the chart helper,
 * which keeps the layout fixed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "chart/SMFile.h"
#include "platform/Error.h"
#include "platform/Trace.h"

using smTools::SMFile;
using smTools::SMHeader;
using Lines = std::vector<std::string>;

namespace {

class SMFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps only the text after the first ": ", so expectations do not depend on the prefix
        // that tracing puts in front.
        platform::setTraceSink(
            [this](const std::string& line) { log.push_back(line.substr(line.find(": ") + 2)); });
    }
    // The sink captures this fixture, so it has to be removed before the fixture is destroyed.
    void TearDown() override { platform::setTraceSink(nullptr); }

    // A file laid out as charts are: header, comment line, "#NOTES:", type, description,
    // difficulty, meter, radar values, then the rows.
    static Lines chart(const Lines& header, const std::string& type, const Lines& rows) {
        Lines out = header;
        // The blank line is needed: the line directly above the comment is left out of the header,
        // and without it the last given tag would be lost.
        for (const char* l : {"", "//---------------dance-double - ----------------", "#NOTES:"})
            out.emplace_back(l);
        out.push_back("     " + type);
        for (const char* l : {"     :", "     Hard:", "     9:", "     0.1,0.2,0.3,0.4,0.5:"})
            out.emplace_back(l);
        out.insert(out.end(), rows.begin(), rows.end());
        return out;
    }

    // Grows for the whole test, so a loop that counts entries has to clear it for each case.
    std::vector<std::string> log;
};

// A second "#" ends the tag name, and a semicolon or second colon ends the value: "#CDTITLE#x:y;"
// gives "y" and "#TITLE:A:B;" gives "A". Without a semicolon a carriage return stays in the value.
TEST_F(SMFileTest, HeaderLinesSetTheElevenTagsRaw) {
    struct Case {
        const char* line;
        const char* field;
        const char* value;
    };
    const Case cases[] = {
        {"#TITLE:My Song;", "TITLE", "My Song"},
        {"#OFFSET:-0.050;", "OFFSET", "-0.050"},
        {"#BPMS:0.000=120.000,32.000=140.000;", "BPMS", "0.000=120.000,32.000=140.000"},
        {"#TITLE:A:B;", "TITLE", "A"},
        {"#MUSIC:song.ogg\r", "MUSIC", "song.ogg\r"},
        {"junk#ARTIST:Someone;", "ARTIST", "Someone"},
        {"#GENRE", "GENRE", ""},
        {"#CDTITLE#x:y;", "CDTITLE", "y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // TITLE and GENRE already hold a value when the case line is read, so the later line must
        // win. "#GENRE" without a colon has to clear the field, not keep "earlier".
        SMHeader h({"#TITLE:earlier;", "#GENRE:earlier;", c.line});
        // CDTITLE is the fall-through, so a case for a tag not named in this chain would be
        // compared with the wrong member.
        const std::string got = std::string(c.field) == "TITLE"    ? h.TITLE
                                : std::string(c.field) == "OFFSET" ? h.OFFSET
                                : std::string(c.field) == "BPMS"   ? h.BPMS
                                : std::string(c.field) == "MUSIC"  ? h.MUSIC
                                : std::string(c.field) == "ARTIST" ? h.ARTIST
                                : std::string(c.field) == "GENRE"  ? h.GENRE
                                                                   : h.CDTITLE;
        EXPECT_EQ(got, c.value);
    }
    // Names that are no tags (also in lower case) and lines without "#" set nothing.
    SMHeader h(
        {"#title:x;", "TITLE:y;", "#SUBTITLE:s;", "#CREDIT:c;", "#BANNER:b;", "#BACKGROUND:g;", "#NOPE:n;"});
    EXPECT_EQ(h.TITLE, "");
    EXPECT_EQ(h.SUBTITLE, "s");
    EXPECT_EQ(h.CREDIT, "c");
    EXPECT_EQ(h.BANNER, "b");
    EXPECT_EQ(h.BACKGROUND, "g");
    // The header keeps all the lines it was given, including the three that set no tag.
    EXPECT_EQ(h._header.size(), 7u);
}

TEST_F(SMFileTest, HeaderEndsBeforeTheLineAboveTheFirstComment) {
    struct Case {
        Lines lines;
        Lines header;
    };
    const Case cases[] = {
        // The tag directly above the comment line is lost.
        {{"#TITLE:T;", "#ARTIST:A;", "//comment", "x"}, {"#TITLE:T;", ""}},
        // A comment on line 1: empty header.
        {{"#TITLE:T;", "// c"}, {""}},
        // Line 0 is never tested.
        {{"// first", "#TITLE:T;", "#ARTIST:A;", "//"}, {"// first", "#TITLE:T;", ""}},
        // No comment at all: the header runs to the last line.
        {{"#TITLE:T;", "#ARTIST:A;"}, {"#TITLE:T;", "#ARTIST:A;", ""}},
        {{}, {""}},
    };
    for (const Case& c : cases) {
        SMFile f(c.lines);
        EXPECT_EQ(f.header->_header, c.header);
        // None of these cases has a dance-double type line, so the measures stay unset, which
        // differs from an empty list.
        EXPECT_FALSE(f.measures.has_value());
    }
    SMFile lost({"#TITLE:T;", "#ARTIST:A;", "//comment"});
    EXPECT_EQ(lost.header->TITLE, "T");
    EXPECT_EQ(lost.header->ARTIST, "");
    EXPECT_TRUE(log.empty()) << "a chart of another type is left silently";
}

// A "," closes a measure and adds an empty last entry to it. A ";" ends the reading and closes a
// measure only if rows are waiting, so ",", ";" makes no extra one, and rows after ";" are
// ignored.
TEST_F(SMFileTest, DanceDoubleChartsAreCutIntoMeasures) {
    struct Case {
        const char* name;
        std::string type;
        Lines rows;
        std::vector<Lines> measures;  // empty with hasMeasures false: not a double chart
        bool hasMeasures;
    };
    const Case cases[] = {
        {"two measures",
         "dance-double:",
         {"0000", "0000", ",", "1000", "0100", ",", ";"},
         {{"0000", "0000", ""}, {"1000", "0100", ""}},
         true},
        {"no rows", "dance-double:", {";", "0000"}, {}, true},
        {"type anywhere on the line", "x dance-double: y", {"1111", ",", ";"}, {{"1111", ""}}, true},
        {"other letter case", "Dance-Double:", {"1111", ",", ";"}, {}, false},
        {"single chart", "dance-single:", {"1111", ",", ";"}, {}, false},
        // Closing ";" right after the rows, as charts end: it closes the last measure.
        {"last measure closed by ;",
         "dance-double:",
         {"1000", ",", "0001", ";", "0000", ","},
         {{"1000", ""}, {"0001", ""}},
         true},
        // Lines that run out: gathering stops at the last line.
        {"no end line", "dance-double:", {"1000", ",", "0001"}, {{"1000", ""}, {"0001", ""}}, true},
        {"nothing after the radar line", "dance-double:", {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        SMFile f(chart({"#TITLE:T;"}, c.type, c.rows));
        EXPECT_EQ(f.header->TITLE, "T") << "the blank line above the comment is the one left out";
        // A double chart without rows has a list of size 0, while any other type has no list at
        // all.
        ASSERT_EQ(f.measures.has_value(), c.hasMeasures);
        if (!c.hasMeasures) {
            EXPECT_TRUE(log.empty());
            continue;
        }
        ASSERT_EQ(f.measures->size(), c.measures.size());
        for (size_t m = 0; m < c.measures.size(); ++m) {
            EXPECT_EQ((*f.measures)[m]._measure, c.measures[m]) << m;
            // Only the raw rows are filled in; the note list of each measure stays empty.
            EXPECT_TRUE((*f.measures)[m].notes.empty());
        }
        // A double chart traces three lines in this order: its type, the radar line unchanged, and
        // the count, which is "0 Measures" when there are no rows.
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(log[0], "this is dance double");
        EXPECT_EQ(log[1], "     0.1,0.2,0.3,0.4,0.5:");
        EXPECT_EQ(log[2], std::to_string(c.measures.size()) + " Measures");
    }
}

TEST_F(SMFileTest, LoadFileSplitsAtLineFeedsOnly) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("sm-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "crlf.sm";
    // CRLF lines: the comment and type tests still match, no line is exactly "," or ";".
    std::ofstream(file, std::ios::binary)
        << "#TITLE:T;\r\n#ARTIST:A;\r\n\r\n//--\r\n#NOTES:\r\n dance-double:\r\n"
           " :\r\n Hard:\r\n 9:\r\n 0.1:\r\n1000\r\n,\r\n0001\r\n;\r\n";
    auto f = SMFile::loadFile(file.string());
    // Fourteen line feeds make fifteen entries, the last one empty.
    ASSERT_EQ(f->_fileData.size(), 15u);
    EXPECT_EQ(f->_fileData[0], "#TITLE:T;\r");
    EXPECT_EQ(f->_fileData.back(), "");
    EXPECT_EQ(f->header->TITLE, "T");
    ASSERT_TRUE(f->measures.has_value());
    ASSERT_EQ(f->measures->size(), 1u) << "every row to the last line in one measure";
    // ",\r" is not equal to ",", so nothing is cut. The first empty entry is the file's last line,
    // and the second is the one added when a measure closes.
    EXPECT_EQ((*f->measures)[0]._measure, (Lines{"1000\r", ",\r", "0001\r", ";\r", "", ""}));

    EXPECT_THROW(SMFile::loadFile((dir / "missing.sm").string()), platform::Error);
    try {
        SMFile::loadFile((dir / "missing.sm").string());
    } catch (const platform::Error& e) {
        EXPECT_NE(std::string(e.what()).find("missing.sm"), std::string::npos) << e.what();
    }
    // Grows the file to one byte over the limit without writing that much text.
    std::filesystem::resize_file(file, SMFile::MAX_FILE_BYTES + 1);
    EXPECT_THROW(SMFile::loadFile(file.string()), platform::Error) << "oversized files are not read";
    std::filesystem::remove_all(dir);
}

}  // namespace
