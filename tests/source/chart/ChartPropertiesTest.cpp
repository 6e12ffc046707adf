/*
 * Builds, reads, writes and calls the chart classes by name through the reflection registry, and
 * compares the chart records with the same objects made in plain C++. Objects come from make,
 * which finds the class in Registry and hands it the constructor arguments as a list of Dynamic
 * values. Most results are compared as JSON text, so one column of strings can cover text,
 * numbers, lists and null. Failed conversions and missing arguments are expected to surface as
 * platform::Error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/SMFile.h"
#include "chart/Section.h"
#include "chart/Song.h"
#include "engine/reflect/Registry.h"
#include "platform/Error.h"

using flixel::reflect::ObjectRef;
using flixel::reflect::Registry;
using flixel::reflect::Value;
using platform::Dynamic;

namespace {

class ChartPropertiesTest : public ::testing::Test {
protected:
    // Throws on an unknown class name, so a class that is not registered fails with its name in
    // the message instead of through a null pointer.
    static ObjectRef make(const char* name, const std::vector<Dynamic>& args) {
        const auto* info = Registry::findClass(name);
        if (!info) throw platform::Error(std::string("no class ") + name);
        return info->create(args);
    }
};

// One Dynamic holding a list of three lines, so {kHeader} is a single constructor argument. ARTIST
// is left out, which lets a row below write it.
const Dynamic kHeader = Dynamic::array({"#TITLE:Two Step;", "#BPMS:0.000=120.000;", "#OFFSET:-0.050;"});

// (class, constructor arguments, member, written value, what reads back).
TEST_F(ChartPropertiesTest, MembersReadAndWriteByName) {
    struct Row {
        const char* cls;
        std::vector<Dynamic> args;
        const char* member;
        Dynamic write;
        const char* expected;
    };
    const std::vector<Row> rows = {
        {"smTools.SMHeader", {kHeader}, "TITLE", {}, R"("Two Step")"},
        {"smTools.SMHeader", {kHeader}, "BPMS", {}, R"("0.000=120.000")"},
        {"smTools.SMHeader", {kHeader}, "OFFSET", {}, R"("-0.050")"},
        {"smTools.SMHeader", {kHeader}, "ARTIST", "Someone", R"("Someone")"},
        {"smTools.SMMeasure", {Dynamic::array({"1000", "0000"})}, "_measure", {}, R"(["1000","0000"])"},
        {"smTools.SMNote", {}, "length", 250, "250"},
        {"smTools.SMNote", {}, "data", 3, "3"},
        {"smTools.SMFile", {kHeader}, "_readTime", {}, "0"},
        {"smTools.SMFile", {kHeader}, "measures", {}, "null"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.cls) + "." + r.member);
        const ObjectRef o = make(r.cls, r.args);
        ASSERT_FALSE(o.isNull());
        // A null write marks a read-only row that checks what the constructor set: OFFSET stays
        // the text "-0.050" with its last zero. The ARTIST, length and data rows write first.
        if (!r.write.isNull()) o.set(r.member, Value(r.write));
        EXPECT_EQ(o.get(r.member).dynamic().toJson(), r.expected);
    }
}

// The header line reader runs by name; a file's header is reached through it as an object.
TEST_F(ChartPropertiesTest, OperationsAndTheFilesHeader) {
    // An empty list still counts as the one argument the constructor needs; passing no argument at
    // all throws, as checked below.
    const ObjectRef h = make("smTools.SMHeader", {Dynamic::array()});
    h.call("readHeaderLine", {"#MUSIC:song.ogg;"});
    EXPECT_EQ(h.get("MUSIC").dynamic().asString(), "song.ogg");
    // The class itself is the target here, so splitLines runs without an SMFile object.
    EXPECT_EQ(ObjectRef::ofClass("smTools.SMFile").call("splitLines", {"a\nb"}).dynamic().toJson(),
              R"(["a","b"])");

    const ObjectRef other = make("smTools.SMHeader", {kHeader});
    const ObjectRef f = make("smTools.SMFile", {Dynamic::array({"#TITLE:Here;"})});
    // The file was built with the title "Here" and the other header holds "Two Step", so equality
    // afterwards shows that the written object took the old one's place.
    f.set("header", other);
    EXPECT_EQ(f.get("header").asObject(), other);
    // A value of the wrong kind does not throw for this member; it leaves null. The notes member
    // of Song behaves differently and throws.
    f.set("header", Value("not a header"));
    EXPECT_TRUE(f.get("header").isNull());

    EXPECT_THROW(h.call("readHeaderLine"), platform::Error);
    EXPECT_THROW(make("smTools.SMHeader", {}), platform::Error);
    EXPECT_THROW(ObjectRef::ofClass("smTools.SMFile").call("loadFile", {}), platform::Error);
}

}  // namespace

namespace {

// The chart records as plain classes: Section.new with its default of 16 steps and Song.new with
// the defaults of the other seven fields, in C++ and by name.
TEST_F(ChartPropertiesTest, ChartRecordsWithTheirDefaults) {
    const Section plain;
    EXPECT_TRUE(plain.sectionNotes.empty());
    EXPECT_EQ(plain.lengthInSteps, 16);
    EXPECT_EQ(plain.typeOfSection, 0);
    EXPECT_TRUE(plain.mustHitSection);
    EXPECT_EQ(Section(8).lengthInSteps, 8);
    // Only the first three fields are given, so every later expectation reads a default.
    const Song song("Paper Kite", {Section(4)}, 150);
    EXPECT_EQ(song.song, "Paper Kite");
    ASSERT_EQ(song.notes.size(), 1u);
    EXPECT_EQ(song.notes[0].lengthInSteps, 4);
    EXPECT_EQ(song.bpm, 150);
    EXPECT_TRUE(song.needsVoices);
    EXPECT_EQ(song.speed, 1);
    EXPECT_EQ(song.player1, "bf");
    EXPECT_EQ(song.player2, "dad");
    EXPECT_EQ(song.gfVersion, "");
    EXPECT_EQ(song.noteStyle, "");
    EXPECT_EQ(song.stage, "");

    const ObjectRef section = make("Section", {});
    const ObjectRef eight = make("Section", {8});
    EXPECT_EQ(eight.get("lengthInSteps").dynamic().toJson(), "8");
    // Sections go into the Dynamic list through plainOf. Their order matters: the 8-step section
    // is second and is read back at index 1 below.
    const ObjectRef made = make(
        "Song",
        {"Paper Kite",
         Dynamic::array({flixel::reflect::detail::plainOf(section), flixel::reflect::detail::plainOf(eight)}),
         150});
    // Rows point at section and made, which must stay alive until the loop is done.
    struct Row {
        const ObjectRef* object;
        const char* member;
        const char* expected;
    };
    const Row rows[] = {
        {&section, "sectionNotes", "[]"},   {&section, "lengthInSteps", "16"},
        {&section, "typeOfSection", "0"},   {&section, "mustHitSection", "true"},
        {&made, "song", R"("Paper Kite")"}, {&made, "bpm", "150"},
        {&made, "needsVoices", "true"},     {&made, "speed", "1"},
        {&made, "player1", R"("bf")"},      {&made, "player2", R"("dad")"},
        {&made, "gfVersion", R"("")"},      {&made, "noteStyle", R"("")"},
        {&made, "stage", R"("")"},
    };
    for (const Row& r : rows) EXPECT_EQ(r.object->get(r.member).dynamic().toJson(), r.expected) << r.member;
    // Read by name, the notes are a list object rather than a vector, so the cast result is tested
    // before it is used.
    const auto notes = made.get("notes").asObject().as<flixel::reflect::ListRef>();
    ASSERT_TRUE(notes);
    ASSERT_EQ(notes->length(), 2);
    EXPECT_EQ(notes->get(1).asObject().get("lengthInSteps").dynamic().toJson(), "8");
    // The nested list of whole numbers has to arrive as rows of double, which the typed comparison
    // below confirms.
    section.set("sectionNotes", Value(Dynamic::array({Dynamic::array({1500, 5, 0})})));
    // Written after the section got its note, this one-element list replaces the two sections from
    // construction.
    made.set("notes", Value(Dynamic::array({flixel::reflect::detail::plainOf(section)})));
    ASSERT_EQ(made.as<Song>()->notes.size(), 1u);
    EXPECT_EQ(made.as<Song>()->notes[0].sectionNotes, (std::vector<std::vector<double>>{{1500, 5, 0}}));
    // Conversion is checked per element and per argument: 1 is no Section, and 3 is no list of
    // notes.
    EXPECT_THROW(made.set("notes", Value(Dynamic::array({1}))), platform::Error);
    EXPECT_THROW(make("Song", {"x", 3, 120}), platform::Error);
}

}  // namespace
