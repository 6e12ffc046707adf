#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/Trace.h"
#include "platform/net/SharedObject.h"

using platform::Dynamic;
using platform::SharedObject;
namespace fs = std::filesystem;

namespace {
// One value of every kind, nested.
Dynamic sample() {
    Dynamic inner = Dynamic::record();
    inner.set("deep", Dynamic::array({Dynamic(1), Dynamic("two"), Dynamic(3.0)}));
    Dynamic map = Dynamic::record();
    map.set("key with spaces", "v");
    map.set("", 7);
    Dynamic d = Dynamic::record();
    d.set("null", nullptr);
    d.set("yes", true);
    d.set("no", false);
    d.set("int", -2147483647 - 1);
    d.set("float", 0.1);
    d.set("whole", 2.0);
    d.set("nan", std::numeric_limits<double>::quiet_NaN());
    d.set("inf", std::numeric_limits<double>::infinity());
    d.set("ninf", -std::numeric_limits<double>::infinity());
    d.set("tiny", 5e-324);
    d.set("text", "caf\xc3\xa9 \"quoted\"\n");
    d.set("bytes", std::string("\xff\x00\x01", 3));
    d.set("list", Dynamic::array({Dynamic(), Dynamic(false), inner}));
    d.set("map", map);
    return d;
}

void expectSample(const Dynamic& d) {
    ASSERT_TRUE(d.isRecord());
    EXPECT_TRUE(d.has("null") && d["null"].isNull());
    EXPECT_TRUE(d["yes"].isBool() && d["yes"].asBool());
    EXPECT_TRUE(d["no"].isBool() && !d["no"].asBool());
    EXPECT_TRUE(d["int"].isInt());
    EXPECT_EQ(d["int"].asInt(), -2147483647 - 1);
    EXPECT_TRUE(d["float"].isFloat());
    EXPECT_EQ(d["float"].asFloat(), 0.1);
    EXPECT_TRUE(d["whole"].isFloat());  // a whole float stays a float
    EXPECT_TRUE(std::isnan(d["nan"].asFloat()));
    EXPECT_EQ(d["inf"].asFloat(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(d["ninf"].asFloat(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(d["tiny"].asFloat(), 5e-324);
    EXPECT_EQ(d["text"].asString(), "caf\xc3\xa9 \"quoted\"\n");
    EXPECT_EQ(d["bytes"].asString(), std::string("\xff\x00\x01", 3));
    ASSERT_TRUE(d["list"].isArray());
    EXPECT_TRUE(d["list"].at(0).isNull());
    EXPECT_TRUE(d["list"].at(2)["deep"].at(2).isFloat());
    EXPECT_EQ(d["list"].at(2)["deep"].at(1).asString(), "two");
    EXPECT_EQ(d["map"]["key with spaces"].asString(), "v");
    EXPECT_EQ(d["map"][""].asInt(), 7);
    EXPECT_EQ(d.asRecord().keys().front(), "null");  // field order kept
}
}  // namespace

TEST(SharedObject, EncodingKeepsEveryKind) {
    expectSample(SharedObject::decode(SharedObject::encode(sample())));
}

TEST(SharedObject, RefusesBadNamesAndEscapes) {
    for (const char* name : {"", "a b", "a~", "a%", "a&", "a\\b", "a;", "a:", "a\"", "a'", "a,", "a<", "a>",
                             "a?", "a#", "../up", "a/../../b", "./x", "a//b"}) {
        try {
            SharedObject::getLocal(name);
            ADD_FAILURE() << "accepted " << name;
        } catch (const platform::Error& e) {
            EXPECT_STREQ(e.what(), "Error #2134: Cannot create SharedObject.") << name;
        }
    }
    EXPECT_THROW(SharedObject::getLocal("ok", std::string("../../etc")), platform::Error);
    auto store = SharedObject::getLocal("nested/name", std::string("/some/path"));
    EXPECT_EQ(store->get_filePath().rfind(SharedObject::storeRoot(), 0), 0u);
}

TEST(SharedObject, LivesUnderCompanyAndFileInTheDataFolder) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    ASSERT_NE(xdg, nullptr);
    EXPECT_EQ(SharedObject::storeRoot(), (fs::path(xdg) / "marrodev" / "Vs Quillon").string());
    SharedObject::applicationRecord().company = "other/co";
    EXPECT_EQ(SharedObject::storeRoot(), (fs::path(xdg) / "other_co" / "Vs Quillon").string());
}

TEST(SharedObject, OneStorePerPairAndFlushWritesAtomically) {
    auto a = SharedObject::getLocal("atomic", std::string("tests"));
    auto b = SharedObject::getLocal("atomic", std::string("tests"));
    EXPECT_EQ(a, b);
    a->data.set("k", 1);
    EXPECT_EQ(a->flush(), platform::SharedObjectFlushStatus::FLUSHED);
    EXPECT_TRUE(fs::exists(a->get_filePath()));
    EXPECT_FALSE(fs::exists(a->get_filePath() + ".tmp" + std::to_string(::getpid())));
    a->clear();
    EXPECT_FALSE(fs::exists(a->get_filePath()));
    EXPECT_TRUE(a->data.isRecord());
    EXPECT_EQ(a->data.asRecord().size(), 0u);
}

TEST(SharedObject, SurvivesAProcessRestartAndIsWrittenAtExit) {
    const std::string name = "restart" + std::to_string(::getpid());
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SharedObject::getLocal(name, std::string("proc"));
        Dynamic values = sample();
        for (const auto& [key, value] : values.asRecord().entries()) store->data.set(key, value);
        store->flush();
        store->data.set("unflushed", "written at exit");
        std::exit(0);  // normal exit: every store is written again
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    auto store = SharedObject::getLocal(name, std::string("proc"));
    expectSample(store->data);
    EXPECT_EQ(store->data["unflushed"].asString(), "written at exit");
}

TEST(SharedObject, CorruptFileGivesAnEmptyRecordAndIsKeptAside) {
    for (const char* content : {"{\"format\":\"qvg-store\",\"version\":1,\"data\":{\"r\":{\"a\":{\"i\":",
                                "garbage", "{\"format\":\"qvg-store\",\"version\":1,\"data\":[1]}"}) {
        const std::string name = "corrupt" + std::to_string(std::hash<std::string>()(content) % 100000);
        const fs::path file = fs::path(SharedObject::storeRoot()) / "bad" / (name + ".sol");
        fs::create_directories(file.parent_path());
        fs::remove(file.string() + ".corrupt");
        { std::ofstream(file) << content; }
        std::vector<std::string> lines;
        platform::setTraceSink([&](const std::string& l) { lines.push_back(l); });
        auto store = SharedObject::getLocal(name, std::string("bad"));
        platform::setTraceSink(nullptr);
        EXPECT_TRUE(store->data.isRecord());
        EXPECT_EQ(store->data.asRecord().size(), 0u);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("could not be read"), std::string::npos);
        std::ifstream kept(file.string() + ".corrupt");
        std::string keptText((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
        EXPECT_EQ(keptText, content);
        EXPECT_FALSE(fs::exists(file));
    }
}
