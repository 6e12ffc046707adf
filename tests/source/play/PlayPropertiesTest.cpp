#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/Registry.h"
#include "platform/Error.h"
#include "platform/text/TextField.h"
#include "play/HitGraph.h"
#include "play/PlayState.h"
#include "play/WiggleEffect.h"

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
        if (!r.write.isNull()) o.set(r.member, Value(r.write));
        EXPECT_EQ(o.get(r.member).dynamic().toJson(), r.expected);
    }
}

// A write by name runs the setter: the wave effect's settings reach its shader.
TEST_F(PlayPropertiesTest, WaveSettingsByNameReachTheShader) {
    const ObjectRef o = make("WiggleEffect", {});
    o.set("waveSpeed", 2);
    o.set("waveFrequency", 5);
    o.set("effectType", static_cast<int32_t>(WiggleEffectType::HEAT_WAVE_VERTICAL));
    const auto w = o.as<WiggleEffect>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->shader->uSpeed.value, std::vector<double>{2});
    EXPECT_EQ(w->shader->uFrequency.value, std::vector<double>{5});
    EXPECT_EQ(w->shader->effectType.value, std::vector<int32_t>{3});
    o.call("update", {0.5});
    EXPECT_EQ(w->shader->uTime.value, std::vector<double>{0.5});
}

// The labels take text fields only; average is the mean offset of the history.
TEST_F(PlayPropertiesTest, HitGraphLabelsAndAverage) {
    const ObjectRef g = make("HitGraph", {10, 20, 300, 200});
    const auto graph = g.as<HitGraph>();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(g.call("average").toNumber(), 0);
    g.call("addToHistory", {10, "sick", 100});
    g.call("addToHistory", {-30, "good", 200});
    EXPECT_EQ(g.call("average").toNumber(), -10);
    EXPECT_EQ(g.get("history").dynamic().toJson(), R"([[10,"sick",100],[-30,"good",200]])");

    const ObjectRef label = make("openfl.text.TextField", {});
    label.set("text", "-10ms");
    g.set("avgLabel", label);
    EXPECT_EQ(ObjectRef(graph->avgLabel), label);
    EXPECT_EQ(g.get("avgLabel").asObject().get("text").dynamic().asString(), "-10ms");
    g.set("avgLabel", g);
    EXPECT_EQ(graph->avgLabel, nullptr);
    g.set("curLabel", Value("a string"));
    EXPECT_EQ(graph->curLabel, nullptr);

    EXPECT_THROW(g.call("average", {1}), platform::Error);
    try {
        g.call("addToHistory", {1});
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_NE(std::string(e.what()).find("HitGraph.addToHistory"), std::string::npos) << e.what();
    }
    EXPECT_EQ(graph->history.size(), 2u);
    EXPECT_THROW(make("HitGraph", {1, 2}), platform::Error);
}

}  // namespace
