#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/SMFile.h"
#include "engine/reflect/Registry.h"
#include "platform/Error.h"

using flixel::reflect::ObjectRef;
using flixel::reflect::Registry;
using flixel::reflect::Value;
using platform::Dynamic;

namespace {

class ChartPropertiesTest : public ::testing::Test {
protected:
    static ObjectRef make(const char* name, const std::vector<Dynamic>& args) {
        const auto* info = Registry::findClass(name);
        if (!info) throw platform::Error(std::string("no class ") + name);
        return info->create(args);
    }
};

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
        if (!r.write.isNull()) o.set(r.member, Value(r.write));
        EXPECT_EQ(o.get(r.member).dynamic().toJson(), r.expected);
    }
}

// The header line reader runs by name; a file's header is reached through it as an object.
TEST_F(ChartPropertiesTest, OperationsAndTheFilesHeader) {
    const ObjectRef h = make("smTools.SMHeader", {Dynamic::array()});
    h.call("readHeaderLine", {"#MUSIC:song.ogg;"});
    EXPECT_EQ(h.get("MUSIC").dynamic().asString(), "song.ogg");
    EXPECT_EQ(ObjectRef::ofClass("smTools.SMFile").call("splitLines", {"a\nb"}).dynamic().toJson(),
              R"(["a","b"])");

    const ObjectRef other = make("smTools.SMHeader", {kHeader});
    const ObjectRef f = make("smTools.SMFile", {Dynamic::array({"#TITLE:Here;"})});
    f.set("header", other);
    EXPECT_EQ(f.get("header").asObject(), other);
    f.set("header", Value("not a header"));
    EXPECT_TRUE(f.get("header").isNull());

    EXPECT_THROW(h.call("readHeaderLine"), platform::Error);
    EXPECT_THROW(make("smTools.SMHeader", {}), platform::Error);
    EXPECT_THROW(ObjectRef::ofClass("smTools.SMFile").call("loadFile", {}), platform::Error);
}

}  // namespace
