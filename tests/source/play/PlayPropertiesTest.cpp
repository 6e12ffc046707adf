/*
 * Reaches the play classes by name through the reflection registry and checks that the C++ side
 * sees the same values. Objects are made from a class name and an argument list, statics are
 * reached through ObjectRef::ofClass, and most results are compared as JSON or text. The session,
 * its switches and the save are shared by the whole program, so the fixture resets the song's
 * statics around each test, and a test that swaps one of the others puts it back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/reflect/Registry.h"
#include "engine/util/FlxSave.h"
#include "platform/Error.h"
#include "platform/text/TextField.h"
#include "play/HitGraph.h"
#include "play/PlayState.h"
#include "play/PlayStateChangeables.h"
#include "play/SongSession.h"
#include "play/WiggleEffect.h"
#include "song/Conductor.h"

using flixel::reflect::ObjectRef;
using flixel::reflect::Registry;
using flixel::reflect::Value;
using platform::Dynamic;

namespace {

class PlayPropertiesTest : public ::testing::Test {
protected:
    // The entries exist from the program's start-up (the shared test main registers the game).
    void SetUp() override { PlayState::resetStatics(); }
    void TearDown() override { PlayState::resetStatics(); }

    // Throws for an unknown class, so a wrong name fails the test with a message instead of a null
    // dereference. Creating the object can throw as well, as HitGraph does with two arguments in
    // place of four.
    static ObjectRef make(const char* cls, const std::vector<Dynamic>& args) {
        const auto* info = Registry::findClass(cls);
        if (!info) throw platform::Error(std::string("no class ") + cls);
        return info->create(args);
    }
};

// (class, member, written value, what reads back); each object made by name.
TEST_F(PlayPropertiesTest, MembersReadAndWriteByName) {
    struct Row {
        const char* cls;
        std::vector<Dynamic> args;
        const char* member;
        Dynamic write;  // null: read only
        const char* expected;
    };
    const std::vector<Row> rows = {
        {"HitGraph", {0, 0, 300, 200}, "minLabel", {}, "null"},
        {"HitGraph", {0, 0, 300, 200}, "avgLabel", {}, "null"},
        {"HitGraph", {0, 0, 300, 200}, "showInput", true, "true"},
        {"HitGraph", {0, 0, 300, 200}, "minValue", -166, "-166"},
        {"HitGraph", {0, 0, 300, 200}, "history", {}, "[]"},
        {"WiggleEffect", {}, "waveSpeed", 2, "2"},
        {"WiggleEffect", {}, "waveAmplitude", 0.25, "0.25"},
        {"WiggleEffect", {}, "effectType", 3, "3"},
        {"openfl.text.TextField", {}, "text", "avg", R"("avg")"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.cls) + "." + r.member);
        const ObjectRef o = make(r.cls, r.args);
        ASSERT_FALSE(o.isNull());
        // A row without a value to write checks what the member holds right after construction.
        if (!r.write.isNull()) o.set(r.member, Value(r.write));
        EXPECT_EQ(o.get(r.member).dynamic().toJson(), r.expected);
    }
}

// A write by name runs the setter: the wave effect's settings reach its shader.
TEST_F(PlayPropertiesTest, WaveSettingsByNameReachTheShader) {
    const ObjectRef o = make("WiggleEffect", {});
    o.set("waveSpeed", 2);
    o.set("waveFrequency", 5);
    // The effect is written as its number, 3, and the shader receives that same number.
    o.set("effectType", static_cast<int32_t>(WiggleEffectType::HEAT_WAVE_VERTICAL));
    const auto w = o.as<WiggleEffect>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->shader->uSpeed.value, std::vector<double>{2});
    EXPECT_EQ(w->shader->uFrequency.value, std::vector<double>{5});
    EXPECT_EQ(w->shader->effectType.value, std::vector<int32_t>{3});
    // Time builds up from zero, so one update of half a second leaves 0.5.
    o.call("update", {0.5});
    EXPECT_EQ(w->shader->uTime.value, std::vector<double>{0.5});
}

// The labels take text fields only; average is the mean offset of the history.
TEST_F(PlayPropertiesTest, HitGraphLabelsAndAverage) {
    const ObjectRef g = make("HitGraph", {10, 20, 300, 200});
    const auto graph = g.as<HitGraph>();
    ASSERT_NE(graph, nullptr);
    // An empty history averages to 0 and is not divided by its size.
    EXPECT_EQ(g.call("average").toNumber(), 0);
    g.call("addToHistory", {10, "sick", 100});
    g.call("addToHistory", {-30, "good", 200});
    // (10 - 30) / 2 = -10; early and late offsets cancel out, as the sign is kept.
    EXPECT_EQ(g.call("average").toNumber(), -10);
    EXPECT_EQ(g.get("history").dynamic().toJson(), R"([[10,"sick",100],[-30,"good",200]])");

    const ObjectRef label = make("openfl.text.TextField", {});
    label.set("text", "-10ms");
    g.set("avgLabel", label);
    // The field holds the very object written, not a copy of its text.
    EXPECT_EQ(ObjectRef(graph->avgLabel), label);
    EXPECT_EQ(g.get("avgLabel").asObject().get("text").dynamic().asString(), "-10ms");
    // An object of another class clears the label: the earlier text field is not kept and nothing
    // is thrown. A plain string has the same result below.
    g.set("avgLabel", g);
    EXPECT_EQ(graph->avgLabel, nullptr);
    g.set("curLabel", Value("a string"));
    EXPECT_EQ(graph->curLabel, nullptr);

    EXPECT_THROW(g.call("average", {1}), platform::Error);
    // Caught by hand because the message matters too: it has to name the class and the method that
    // was called wrongly.
    try {
        g.call("addToHistory", {1});
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_NE(std::string(e.what()).find("HitGraph.addToHistory"), std::string::npos) << e.what();
    }
    // The refused call must not leave a half-filled entry behind the two good ones.
    EXPECT_EQ(graph->history.size(), 2u);
    EXPECT_THROW(make("HitGraph", {1, 2}), platform::Error);
}

}  // namespace

namespace {

// The five switches as statics read and write the installed session's (what the song screen
// uses), in C++ and by name; a session installed later is the one they reach.
TEST_F(PlayPropertiesTest, SongSwitchesAreTheSessionsInCAndByName) {
    const ObjectRef statics = ObjectRef::ofClass("PlayStateChangeables");
    // Refers to the session installed now, so it shows whether writes through the statics arrive
    // there.
    SongSwitches& in = SongSession::current().switches;
    PlayStateChangeables::useDownscroll = true;
    PlayStateChangeables::botPlay = true;
    PlayStateChangeables::Optimize = true;
    PlayStateChangeables::safeFrames = 12;
    PlayStateChangeables::scrollSpeed = 2.5;
    EXPECT_TRUE(in.useDownscroll && in.botPlay && in.Optimize);
    EXPECT_EQ(in.safeFrames, 12);
    EXPECT_EQ(in.scrollSpeed, 2.5);
    struct Row {
        const char* name;
        Dynamic write;
        const char* read;
    };
    // Each value differs from the one written above in C++, so a write by name that did nothing
    // would be noticed.
    const Row rows[] = {{"useDownscroll", false, "false"},
                        {"botPlay", false, "false"},
                        {"Optimize", false, "false"},
                        {"safeFrames", 7, "7"},
                        {"scrollSpeed", 1, "1"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        statics.set(r.name, Value(r.write));
        EXPECT_EQ(statics.get(r.name).dynamic().toJson(), r.read);
    }
    EXPECT_FALSE(PlayStateChangeables::useDownscroll || PlayStateChangeables::botPlay || in.Optimize);
    EXPECT_EQ(static_cast<int32_t>(PlayStateChangeables::safeFrames), 7);
    EXPECT_EQ(in.scrollSpeed, 1);

    // Kept so that it can be installed again: the other session is a local that ends with this
    // test, while the fixture's reset still runs after it.
    SongSession& was = SongSession::current();
    SongSession other;
    other.switches.safeFrames = 3;
    SongSession::install(other);
    EXPECT_EQ(static_cast<int32_t>(PlayStateChangeables::safeFrames), 3);
    EXPECT_EQ(statics.get("safeFrames").dynamic().toJson(), "3");
    SongSession::install(was);
}

// The ratings by name are read against the song being played and the saved settings as they are
// at the call.
TEST_F(PlayPropertiesTest, RatingsByNameReadTheSongAndTheSaveAtTheCall) {
    // The program's save is set aside for an empty one, so that the settings start out unset, and
    // is put back at the end.
    const auto kept = flixel::FlxG::save;
    flixel::FlxG::save = std::make_shared<flixel::util::FlxSave>();
    flixel::FlxG::save->data = Dynamic::record();
    Conductor::reset();  // 10 safe frames, the windows at scale 1
    const ObjectRef ratings = ObjectRef::ofClass("Ratings");
    // The miss count isn't an argument of the call; the line takes it from the session, as Combo
    // Breaks:2 shows.
    SongSession::current().judged.misses = 2;
    // Calls again each time it is used, so each check sees the settings as they stand at that
    // moment.
    const auto line = [&] {
        return ratings.call("CalculateRanking", {12400, 12300, 4, 9, 97.5349}).dynamic().asString();
    };
    // With neither display setting saved, only the score remains.
    EXPECT_EQ(line(), "Score:12400");
    flixel::FlxG::save->data.set("npsDisplay", true);
    flixel::FlxG::save->data.set("accuracyDisplay", true);
    // The accuracy is cut to two decimals, 97.5349 to 97.53.
    EXPECT_EQ(line(), "NPS: 4 (Max 9) | Score:12400 | Combo Breaks:2 | Accuracy:97.53 % | (SDCB) S+.");
    // Bot play leaves out score, breaks and accuracy, so only the notes-per-second part is left,
    // and nothing once that is off too.
    PlayStateChangeables::botPlay = true;
    EXPECT_EQ(line(), "NPS: 4 (Max 9)");
    flixel::FlxG::save->data.set("npsDisplay", false);
    EXPECT_EQ(line(), "");

    // checkRating takes the scale itself while CalculateRating takes the window: 83 ms is half of
    // 166, so both judge 50 ms at scale 0.5 and agree.
    EXPECT_EQ(ratings.call("checkRating", {50, 0.5}).dynamic().asString(), "bad");
    EXPECT_EQ(ratings.call("CalculateRating", {150}).dynamic().asString(), "shit");
    EXPECT_EQ(ratings.call("CalculateRating", {50, 83}).dynamic().asString(), "bad");
    // The saved setting is separate from the switch set above: with only the switch on, 150 ms was
    // still judged by its timing, and the saved one turns it into "sick".
    flixel::FlxG::save->data.set("botplay", true);
    EXPECT_EQ(ratings.call("CalculateRating", {150}).dynamic().asString(), "sick");
    EXPECT_EQ(ratings.call("GenerateLetterRank", {42}).dynamic().asString(), "BotPlay");
    flixel::FlxG::save = kept;
}

}  // namespace
