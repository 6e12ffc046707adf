/*
 * Checks that the scoring classes can be used by name through the reflection registry: built from
 * a list of arguments, read and written member by member, and called. A test finds a class with
 * cls(), creates an object from Dynamic values and compares what comes back as JSON text, so
 * strings, numbers, arrays and null share one form of expectation. The last test takes the failing
 * side, where bad arguments must surface as platform::Error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/Registry.h"
#include "platform/Error.h"
#include "scoring/Analysis.h"
#include "scoring/Replay.h"

using flixel::reflect::ObjectRef;
using flixel::reflect::Registry;
using flixel::reflect::Value;
using platform::Dynamic;

namespace {

class ScoringPropertiesTest : public ::testing::Test {
protected:
    // The entries exist from the program's start-up (the shared test main registers the game).
    static const flixel::reflect::ClassInfo& cls(const char* name) {
        const auto* info = Registry::findClass(name);
        // Throwing names the missing class in the test's failure; dereferencing the null pointer
        // would be undefined behaviour.
        if (!info) throw platform::Error(std::string("no class ") + name);
        return *info;
    }
};

// (class, constructor arguments, member, written value, what reads back).
TEST_F(ScoringPropertiesTest, MembersReadAndWriteByName) {
    struct Row {
        const char* cls;
        std::vector<Dynamic> args;
        const char* member;
        Dynamic write;  // null: read only
        const char* expected;
    };
    const std::vector<Row> rows = {
        {"Replay", {"a.marroReplay", 10}, "path", {}, R"("a.marroReplay")"},
        {"Replay", {"a.marroReplay", 10}, "replay.songName", {}, R"("No Song Found")"},
        {"Replay", {"a.marroReplay", 10}, "replay.songDiff", 2, "2"},
        {"Ana", {5, Dynamic::array({100, 1, 0}), true, "sick", 1}, "nearestNote", {}, "[100,1,0]"},
        {"Ana", {5}, "nearestNote", {}, "null"},
        {"Ana", {5}, "nearestNote", Dynamic::array({7, 2, 30}), "[7,2,30]"},
        {"Ana", {5}, "hitJudge", "good", R"("good")"},
        {"Ana", {5, {}, true, "bad", 3}, "key", {}, "3"},
        {"Analysis", {}, "anaArray", {}, "[]"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.cls) + "." + r.member);
        const ObjectRef o = cls(r.cls).create(r.args);
        // A null object ends the whole test here, so the later rows do not run.
        ASSERT_FALSE(o.isNull());
        const auto path = flixel::reflect::splitPath(r.member);
        ObjectRef owner = o;
        // Walks every part but the last: "replay.songName" makes the object under "replay" the
        // owner and leaves "songName" to read or write, while "path" keeps the created object.
        for (size_t i = 0; i + 1 < path.size(); ++i) owner = owner.get(path[i]).asObject();
        if (!r.write.isNull()) owner.set(path.back(), Value(r.write));
        EXPECT_EQ(owner.get(path.back()).dynamic().toJson(), r.expected);
    }
}

// The analysis lists its presses as the replay file holds them; the record's own operation says
// the same.
TEST_F(ScoringPropertiesTest, AnalysisAndPressesAsRecords) {
    auto a = std::make_shared<Analysis>();
    a->anaArray.emplace_back(12, std::array<double, 3>{10, 3, 0}, true, "sick", 3);
    const ObjectRef o(a);
    EXPECT_EQ(o.get("anaArray").dynamic().toJson(), a->toDynamic().get("anaArray").toJson());
    EXPECT_EQ(o.call("toDynamic").dynamic().toJson(), a->toDynamic().toJson());
    // The same values as the press added above, so both ways of building it must give the same
    // record.
    const ObjectRef press = cls("Ana").create({12, Dynamic::array({10, 3, 0}), true, "sick", 3});
    EXPECT_EQ(press.call("toDynamic").dynamic().toJson(), a->anaArray[0].toDynamic().toJson());
}

TEST_F(ScoringPropertiesTest, WrongCallsRaiseClearErrors) {
    EXPECT_THROW(cls("Replay").create({}), platform::Error);
    EXPECT_THROW(cls("Ana").create({"soon"}), platform::Error);
    const ObjectRef r = cls("Replay").create({"a.marroReplay", 10});
    try {
        r.call("LoadFromJSON", {1});
        // Without this, a call that raised nothing would skip the catch block and go unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_NE(std::string(e.what()).find("Replay.LoadFromJSON"), std::string::npos) << e.what();
    }
    // The failed call must leave the replay's default name in place.
    EXPECT_EQ(r.get("replay").dynamic().get("songName").asString(), "No Song Found");
}

}  // namespace
