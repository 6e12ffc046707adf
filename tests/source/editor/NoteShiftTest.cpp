// Shifting a chart's notes at 120 BPM (a beat is 500 ms, a section of 16 steps 2000 ms): the span,
// where the notes land, the rebuilt sections and their flags, and the shifts that are refused.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/NoteShift.h"
#include "platform/Dynamic.h"
#include "platform/Trace.h"

using platform::Dynamic;

namespace {

// The editor's new section: 16 steps unless told, the chart's tempo, not the player's, altAnim on.
NoteShift::SectionMaker makerFor(const Dynamic& song) {
    // The song is captured by value, so the returned maker keeps its own handle and doesn't depend
    // on the reference passed in. The tempo is read when a section is made.
    return [song](int32_t length, std::optional<bool> mustHit, std::optional<bool> altAnim) {
        Dynamic s = Dynamic::record();
        s.set("lengthInSteps", length);
        s.set("bpm", song.get("bpm"));
        s.set("changeBPM", false);
        // An empty optional takes the default here, false, and true for altAnim below. Tests with
        // missing flags rely on telling these defaults from a copied null.
        s.set("mustHitSection", mustHit.value_or(false));
        s.set("sectionNotes", Dynamic::array());
        s.set("typeOfSection", 0);
        s.set("altAnim", altAnim.value_or(true));
        return s;
    };
}

struct OldSection {
    // Left empty, the key is not written at all, which is a different case from a stored false.
    std::optional<bool> mustHit;
    std::optional<bool> altAnim;
    std::vector<double> times;  // one note per time, lane 1, no sustain
    int32_t length = 16;
};

Dynamic chart(const std::vector<OldSection>& sections, Dynamic bpm = 120) {
    Dynamic notes = Dynamic::array();
    for (const auto& o : sections) {
        Dynamic s = Dynamic::record();
        s.set("lengthInSteps", o.length);
        if (o.mustHit) s.set("mustHitSection", *o.mustHit);
        if (o.altAnim) s.set("altAnim", *o.altAnim);
        // This tempo and the flag after it differ on purpose from what a rebuilt section should
        // hold, so a section that was merely carried over would be noticed.
        s.set("bpm", 90);
        s.set("changeBPM", true);
        Dynamic list = Dynamic::array();
        for (double t : o.times) list.push(Dynamic::array({t, 1, 0}));
        s.set("sectionNotes", list);
        notes.push(s);
    }
    Dynamic song = Dynamic::record();
    song.set("bpm", std::move(bpm));
    song.set("notes", notes);
    return song;
}

// Each section's note times, in order.
std::vector<std::vector<double>> placement(const Dynamic& song) {
    // An empty section still yields an empty list, so comparing the result checks the number of
    // sections as well as the notes in them.
    std::vector<std::vector<double>> out;
    const Dynamic& notes = song.get("notes");
    for (size_t s = 0; s < notes.size(); ++s) {
        out.emplace_back();
        const Dynamic& list = notes.at(s).get("sectionNotes");
        for (size_t i = 0; i < list.size(); ++i) out.back().push_back(list.at(i).at(0).asFloat());
    }
    return out;
}

std::vector<Dynamic> flags(const Dynamic& song, const std::string& name) {
    std::vector<Dynamic> out;
    const Dynamic& notes = song.get("notes");
    // A missing key reads as null, and that null goes into the result, so the number of entries
    // matches the number of sections.
    for (size_t s = 0; s < notes.size(); ++s) out.push_back(notes.at(s).get(name));
    return out;
}

class NoteShiftTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink holds a pointer to this fixture, so TearDown has to remove it; a later trace
        // would otherwise write into a destroyed log.
        platform::setTraceSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override { platform::setTraceSink(nullptr); }

    std::optional<NoteShift::Span> shift(const Dynamic& song, int32_t sections, int32_t steps, int32_t ms) {
        return NoteShift::shiftNotes(song, sections, steps, ms, makerFor(song));
    }
    bool logged(const std::string& part) const {
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> log;
};

}  // namespace

TEST_F(NoteShiftTest, SpansAndWhereTheNotesLand) {
    struct Case {
        const char* name;
        std::vector<OldSection> old;
        int32_t sections, steps, ms;
        double shift;
        // Whole sections in the shift, cut toward zero: 1875 ms gives 0 and -100 ms gives 0 rather
        // than -1.
        int32_t whole;
        std::vector<std::vector<double>> expected;
    };
    // A step is 125 ms, so two steps move 1900 to 2150, into section 1. Going back 100 ms, 50
    // would become -50 and is held at 0 while 400 becomes 300. One section, 8 steps and 1000 ms
    // make 2000 + 1000 + 1000 = 4000, or two whole sections.
    const std::vector<Case> cases = {
        {"one section forward adds an empty section at the front",
         {{true, false, {300}}, {false, false, {2500}}},
         1,
         0,
         0,
         2000,
         1,
         {{}, {2300}, {4500}}},
        {"two steps cross into the next section",
         {{true, false, {1900}}, {false, false, {}}},
         0,
         2,
         0,
         250,
         0,
         {{}, {2150}}},
        {"a backward shift stops at the song's start",
         {{true, false, {50, 400}}},
         0,
         0,
         -100,
         -100,
         0,
         {{0, 300}}},
        {"notes before the start gather at 0 in section 0",
         {{true, false, {100}}, {false, false, {2100, 3900}}},
         -1,
         0,
         0,
         -2000,
         -1,
         {{0, 100, 1900}, {}}},
        {"no shift keeps every time",
         {{true, false, {0, 1999.5}}, {false, false, {2000}}},
         0,
         0,
         0,
         0,
         0,
         {{0, 1999.5}, {2000}}},
        {"a span short of a section adds none", {{true, false, {10}}}, 0, 15, 0, 1875, 0, {{1885}}},
        {"steps and milliseconds add up to whole sections",
         {{true, false, {10}}},
         1,
         8,
         1000,
         4000,
         2,
         {{}, {}, {4010}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Dynamic song = chart(c.old);
        const auto span = shift(song, c.sections, c.steps, c.ms);
        // A refused shift returns an empty optional, so this has to stop the test before the span
        // is read.
        ASSERT_TRUE(span);
        EXPECT_DOUBLE_EQ(span->shift, c.shift);
        EXPECT_EQ(span->sections, c.whole);
        EXPECT_EQ(placement(song), c.expected);
    }
}

TEST_F(NoteShiftTest, RebuiltSectionsAreSixteenStepsAtTheChartTempo) {
    // One section is longer and one shorter than 16 steps, so neither length can survive the
    // rebuild unnoticed.
    const Dynamic song = chart({{true, false, {100}, 32}, {false, true, {}, 4}});
    // Taken before the shift, because the sections are rebuilt by it; the array pointer compared
    // later shows whether the same entry was moved or a new one made.
    const Dynamic note = song.get("notes").at(0).get("sectionNotes").at(0);
    ASSERT_TRUE(shift(song, 0, 0, 0));
    const Dynamic& notes = song.get("notes");
    ASSERT_EQ(notes.size(), 2u);
    for (size_t s = 0; s < notes.size(); ++s) {
        EXPECT_EQ(notes.at(s).get("lengthInSteps").asInt(), 16);
        EXPECT_EQ(notes.at(s).get("bpm").asFloat(), 120);
        EXPECT_EQ(notes.at(s).get("changeBPM"), Dynamic(false));
        EXPECT_EQ(notes.at(s).get("typeOfSection").asInt(), 0);
    }
    // The note entry itself moved (a selected note shows its new time); lane and sustain stay.
    const Dynamic& moved = notes.at(0).get("sectionNotes").at(0);
    EXPECT_EQ(moved.arrayPtr(), note.arrayPtr());
    EXPECT_EQ(moved.at(1).asInt(), 1);
    EXPECT_EQ(moved.at(2).asInt(), 0);
    EXPECT_TRUE(logged("Shifting notes by 0 ms, 0 whole sections"));
}

TEST_F(NoteShiftTest, SectionFlagsFollowTheirSections) {
    struct Case {
        const char* name;
        std::vector<OldSection> old;
        int32_t sections;
        std::vector<Dynamic> mustHit, altAnim;
    };
    const Dynamic null;
    // In the first case old sections 0 and 1 both land on 0, where the later one leaves false, and
    // old 2 lands on 1. Nothing lands on section 2, which keeps true. In the second case the
    // missing altAnim is copied to section 0 as null, while section 1 was built by the maker,
    // which turned it into true.
    const std::vector<Case> cases = {
        {"one section back: old 0 and 1 both write section 0, the last one wins",
         {{true, false, {}}, {false, false, {}}, {true, false, {}}},
         -1,
         {false, true, true},
         {false, false, false}},
        {"one section back: the last section keeps the flags it was built with",
         {{true, false, {}}, {true, std::nullopt, {}}},
         -1,
         {true, true},
         {null, true}},
        {"no shift copies a missing flag as missing",
         {{true, false, {}}, {std::nullopt, std::nullopt, {}}},
         0,
         {true, null},
         {false, null}},
        {"one section forward: the added section has the defaults",
         {{true, false, {}}},
         1,
         {false, true},
         {true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Dynamic song = chart(c.old);
        ASSERT_TRUE(shift(song, c.sections, 0, 0));
        EXPECT_EQ(flags(song, "mustHitSection"), c.mustHit);
        EXPECT_EQ(flags(song, "altAnim"), c.altAnim);
    }
}

TEST_F(NoteShiftTest, ANoteBeyondTheLastSectionGrowsTheList) {
    // Two steps forward take the last section's late note into a section that did not exist; an
    // old section longer than 16 steps holds notes past its rebuilt end.
    for (const auto& old : {std::vector<OldSection>{{true, false, {}}, {false, false, {3900}}},
                            std::vector<OldSection>{{true, false, {100, 7000}, 64}}}) {
        const Dynamic song = chart(old);
        ASSERT_TRUE(shift(song, 0, 2, 0));
        const auto placed = placement(song);
        // Two steps add 250 ms. The first chart's note goes from 3900 to 4150, index 2, so three
        // sections are needed; the second's goes from 7000 to 7250, index 3, so four.
        const double lateTime = old.back().times.back() + 250;
        ASSERT_EQ(placed.size(), static_cast<size_t>(lateTime / 2000) + 1);
        EXPECT_EQ(placed.back(), std::vector<double>{lateTime});
        // The old sections had altAnim false, so true here shows that the last section was made
        // with the maker's defaults and not copied from a neighbour.
        EXPECT_EQ(flags(song, "altAnim").back(), Dynamic(true));
    }
}

TEST_F(NoteShiftTest, RefusedShiftsLeaveTheChartAlone) {
    struct Case {
        const char* name;
        Dynamic bpm;
        double noteTime;
        const char* message;
    };
    // Text is refused even when it spells a usable number. At 2000 ms a section, a note at 1e12 ms
    // would need about 500 million sections, far above the limit.
    const std::vector<Case> cases = {
        {"tempo 0", 0, 100, "no tempo"},
        {"negative tempo", -120, 100, "no tempo"},
        {"no tempo", Dynamic(), 100, "no tempo"},
        {"tempo as text", "120", 100, "no tempo"},
        {"a note far past any section", 120, 1e12, "more than 65536 sections"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first four cases expect the same message, so a line left from an earlier one would
        // satisfy the check without this.
        log.clear();
        const Dynamic song = chart({{true, false, {c.noteTime}, 4}}, c.bpm);
        // Serialised before the call, so a refusal that came after part of the chart had been
        // rewritten would show as a difference.
        const std::string before = song.toJson();
        EXPECT_FALSE(shift(song, 1, 0, 0));
        EXPECT_EQ(song.toJson(), before);
        EXPECT_TRUE(logged(c.message));
    }
}
