#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/DynamicJson.h"
#include "platform/Error.h"
#include "platform/Trace.h"
#include "platform/net/SharedObject.h"
#include "support/TestSupport.h"

using platform::Dynamic;
using platform::DynamicArray;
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

namespace {
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
ino_t inodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}
}  // namespace

TEST(SharedObject, FlushReplacesTheFileAndAFailedOneKeepsTheOld) {
    auto store = SharedObject::getLocal("replaced", std::string("tests"));
    store->data.set("k", 1);
    ASSERT_EQ(store->flush(), platform::SharedObjectFlushStatus::FLUSHED);
    const std::string path = store->get_filePath();
    const std::string temp = path + ".tmp" + std::to_string(::getpid());

    // A new file takes the old one's place: a write in place would keep the inode. The old
    // inode is held open so that the number cannot be reused for the new file.
    {
        std::ifstream holdOld(path);
        const ino_t before = inodeOf(path);
        store->data.set("k", 2);
        store->flush();
        EXPECT_NE(inodeOf(path), before);
        EXPECT_EQ(SharedObject::decode(fileText(path))["k"].asInt(), 2);
    }

    // Writes that fail part-way leave the old file whole and no temporary behind. Root ignores
    // folder permissions, so the failures are made another way.
    struct Case {
        const char* name;
        std::function<void()> breakIt, mendIt;
    };
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    void (*oldHandler)(int) = SIG_DFL;
    const Case cases[] = {
        {"temporary name taken by a folder", [&] { fs::create_directory(temp); }, [&] { fs::remove(temp); }},
        {"disk full (file size limit)",
         [&] {
             oldHandler = std::signal(SIGXFSZ, SIG_IGN);
             struct rlimit small = saved;
             small.rlim_cur = 16;
             ::setrlimit(RLIMIT_FSIZE, &small);
         },
         [&] {
             ::setrlimit(RLIMIT_FSIZE, &saved);
             std::signal(SIGXFSZ, oldHandler);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string old = fileText(path);
        store->data.set("k", std::string(4096, 'x'));
        c.breakIt();
        bool raised = false;
        try {
            store->flush();
        } catch (const platform::Error&) {
            raised = true;
        }
        c.mendIt();
        EXPECT_TRUE(raised);
        EXPECT_EQ(fileText(path), old);
        EXPECT_FALSE(fs::exists(temp) && !fs::is_directory(temp));
    }
    store->clear();
}

// A write on a worker thread: the record as it was when asked for, through the same temporary
// name and rename; a later flush waits for it, a failed one is logged and leaves the old file.
TEST(SharedObject, FlushLaterWritesTheRecordOfThatMomentOnAWorker) {
    auto store = SharedObject::getLocal("later", std::string("tests"));
    store->data.set("k", 1);
    store->flushLater();
    store->data.set("k", 2);  // after the encoding: not in that write
    store->waitForWrite();
    const std::string path = store->get_filePath();
    EXPECT_EQ(SharedObject::decode(fileText(path))["k"].asInt(), 1);
    EXPECT_FALSE(fs::exists(path + ".tmp" + std::to_string(::getpid())));
    store->flushLater();
    store->data.set("k", 3);
    store->flush();  // waits for the write before, then writes its own
    EXPECT_EQ(SharedObject::decode(fileText(path))["k"].asInt(), 3);

    std::vector<std::string> lines;
    platform::setTraceSink([&](const std::string& line) { lines.push_back(line); });
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    fs::create_directory(temp);
    store->data.set("k", 4);
    store->flushLater();
    store->waitForWrite();
    fs::remove(temp);
    platform::setTraceSink({});
    EXPECT_EQ(SharedObject::decode(fileText(path))["k"].asInt(), 3);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Could not write the store"), std::string::npos);
    store->clear();
}

// Asked again while its write runs, flushLater does not wait for the disk: the worker writes the
// newest record after, and a flush after all of them still writes its own.
TEST(SharedObject, FlushLaterInARowEndsWithTheNewestRecord) {
    auto store = SharedObject::getLocal("later-row", std::string("tests"));
    for (int k = 1; k <= 5; ++k) {
        store->data.set("k", k);
        store->flushLater();
    }
    store->waitForWrite();
    const std::string path = store->get_filePath();
    EXPECT_EQ(SharedObject::decode(fileText(path))["k"].asInt(), 5);
    store->data.set("k", 6);
    store->flushLater();
    store->data.set("k", 7);
    store->flush();
    EXPECT_EQ(SharedObject::decode(fileText(path))["k"].asInt(), 7);
    EXPECT_FALSE(fs::exists(path + ".tmp" + std::to_string(::getpid())));
    store->clear();
}

TEST(SharedObject, SurvivesAProcessRestartAndIsWrittenAtExit) {
    const std::string name = "restart" + testsupport::runId();
    EXPECT_EXIT(
        {
            auto store = SharedObject::getLocal(name, std::string("proc"));
            Dynamic values = sample();
            for (const auto& [key, value] : values.asRecord().entries()) store->data.set(key, value);
            store->flush();
            store->data.set("unflushed", "written at exit");
            std::exit(0);  // normal exit: every store is written again
        },
        ::testing::ExitedWithCode(0), "");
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

namespace {
std::string testData(const char* name) {
    std::ifstream in(std::string(std::getenv("QVG_TEST_DATA")) + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

Dynamic nestedRecords(int depth) {
    Dynamic v = Dynamic::record();
    for (int i = 1; i < depth; ++i) {
        Dynamic outer = Dynamic::record();
        outer.set("in", v);
        v = outer;
    }
    return v;
}
}  // namespace

TEST(SharedObject, DecodingRefusesOutOfRangeIntegersDeepAndCyclicValues) {
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {testData("store-uint64-max.json"), "integer out of range"},
        {R"({"data": {"i": 9223372036854775808}})", "integer out of range"},
        {R"({"data": {"i": 2147483648}})", "integer out of range"},
        {R"({"data": {"i": -2147483649}})", "integer out of range"},
        {"{\"data\": " + std::string(20000, '[') + std::string(20000, ']') + "}", "nested deeper"},
        {"{\"data\":" + std::string(600, '[') + std::string(600, ']') + "}", "nested too deeply"},
    };
    for (const Case& c : cases) {
        try {
            SharedObject::decode(c.text);
            ADD_FAILURE() << "accepted " << c.text.substr(0, 60);
        } catch (const platform::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(SharedObject::decode(R"({"data": {"i": 2147483647}})").asInt(), 2147483647);
    // The deepest value that may be written reads back.
    EXPECT_NO_THROW(SharedObject::decode(SharedObject::encode(nestedRecords(Dynamic::MAX_JSON_DEPTH))));
    EXPECT_THROW(SharedObject::encode(nestedRecords(Dynamic::MAX_JSON_DEPTH + 1)), platform::Error);
    Dynamic self = Dynamic::record();
    self.set("me", Dynamic::array({self}));
    try {
        SharedObject::encode(self);
        ADD_FAILURE() << "wrote a cycle";
    } catch (const platform::Error& e) {
        EXPECT_NE(std::string(e.what()).find("contains itself"), std::string::npos) << e.what();
    }
    self.asRecord().clear();
}

TEST(SharedObject, AStoreThatIsNotARegularFileOrTooLargeIsRefusedAndKept) {
    const fs::path folder = fs::path(SharedObject::storeRoot()) / "odd";
    fs::create_directories(folder);
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* why;
    };
    const Case cases[] = {
        {"device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "not a regular file"},
        {"folder", [](const fs::path& f) { fs::create_directory(f); }, "not a regular file"},
        {"pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "not a regular file"},
        {"huge",
         [](const fs::path& f) {
             std::ofstream{f};
             fs::resize_file(f, 33u << 20);
         },
         "larger than"},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.name) + std::to_string(::getpid());
        const fs::path file = folder / (name + ".sol");
        fs::remove_all(file);
        fs::remove_all(file.string() + ".corrupt");
        c.make(file);
        std::vector<std::string> lines;
        platform::setTraceSink([&](const std::string& l) { lines.push_back(l); });
        auto store = SharedObject::getLocal(name, std::string("odd"));
        platform::setTraceSink(nullptr);
        EXPECT_EQ(store->data.asRecord().size(), 0u) << c.name;
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];
        // Kept aside, never written through.
        std::error_code ec;
        EXPECT_TRUE(fs::exists(fs::symlink_status(file.string() + ".corrupt", ec))) << c.name;
        fs::remove_all(file.string() + ".corrupt");
    }
}

TEST(SharedObject, UnreadableValuesTakeTheirDefaultsAndTheRestOfTheSlotIsKept) {
    struct Case {
        const char* name;
        std::string bad;       // the "keys" member's text
        const char* loggedAs;  // the name the log line gives
    };
    const Case cases[] = {
        {"plain number", "3", "keys"},
        {"unknown tag", R"({"q": 1})", "keys"},
        {"integer out of range", R"({"i": 4294967296})", "keys"},
        {"wrong type under a tag", R"({"f": 3})", "keys"},
        {"bad bytes", R"({"b": "zz"})", "keys"},
        {"deep inside", R"({"r": {"left": {"i": 37}, "right": {"x": 1}}})", "keys.right"},
        {"in an array", R"([{"i": 1}, 7, {"i": 3}])", "keys[1]"},
        {"a name that breaks lines", R"({"r": {"a\nforged line": 5}})", "keys.a\\nforged line"},
    };
    const fs::path folder = fs::path(SharedObject::storeRoot()) / "partly";
    fs::create_directories(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "partly" + std::to_string(&c - cases) + "-" + std::to_string(::getpid());
        const fs::path file = folder / (name + ".sol");
        for (const auto& old : {file, fs::path(file.string() + ".corrupt")}) fs::remove(old);
        const std::string text = R"({"format": "qvg-store", "version": 1, "data": {"r": {)"
                                 R"("volume": {"f": "0.5"}, "keys": )" +
                                 c.bad + R"(, "score": {"i": 1200}}}})";
        { std::ofstream(file) << text; }
        std::vector<std::string> lines;
        platform::setTraceSink([&](const std::string& l) { lines.push_back(l); });
        auto store = SharedObject::getLocal(name, std::string("partly"));
        platform::setTraceSink(nullptr);

        EXPECT_EQ(store->data["volume"].asFloat(), 0.5);
        EXPECT_EQ(store->data["score"].asInt(), 1200);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(std::string("could not be read (") + c.loggedAs), std::string::npos)
            << lines[0];
        EXPECT_EQ(lines[0].find('\n'), std::string::npos) << "names from the file cannot break the line";
        std::ifstream kept(file.string() + ".corrupt");
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), text)
            << "the file as it was is kept aside";
        EXPECT_TRUE(fs::exists(file)) << "the slot stays in place";
        if (std::string(c.loggedAs) == "keys")
            EXPECT_FALSE(store->data.has("keys"));
        else if (std::string(c.name) == "deep inside")
            EXPECT_EQ(store->data["keys"]["left"].asInt(), 37) << "a record keeps its readable fields";
        else if (std::string(c.name) == "in an array")
            EXPECT_TRUE(store->data["keys"].at(1).isNull() && store->data["keys"].at(2).asInt() == 3);
        fs::remove(file.string() + ".corrupt");
    }
    SharedObject::forgetAll();
}

TEST(SharedObject, AStoreOfManyFieldsReadsAndWritesInLinearTime) {
    // 200,000 fields: an ordered look-up per field would take minutes each way.
    Dynamic data = Dynamic::record();
    for (int i = 0; i < 200000; ++i) data.set("score" + std::to_string(i), i);
    const Dynamic back = SharedObject::decode(SharedObject::encode(data));
    ASSERT_EQ(back.size(), 200000u);
    EXPECT_EQ(back.asRecord().entries().back().first, "score199999");
    EXPECT_EQ(back["score77777"].asInt(), 77777);
}

// Reading and writing agree on what fits, measured in the text the writer makes. A record that
// would not be read back (grown during a run, or read from a denser file than the writer makes)
// loses its largest members, named in a log line, and the settings and scores beside them are
// written, by flush and by flushLater alike, now and at every later write.
TEST(SharedObject, ARecordThatWouldNotFitKeepsItsSmallMembersAndStaysWritable) {
    const size_t cap = SharedObject::MAX_FILE_BYTES;
    struct Case {
        const char* name;
        std::string value;
        bool later;
        bool fromCompactFile;  // the value is read from a file without the writer's spaces
    };
    const Case cases[] = {
        // Quotes are written escaped: half the cap of them takes the whole of it.
        {"quotes that double past the cap, by flush", std::string(cap / 2 + 1024, '"'), false, false},
        {"quotes that double past the cap, on the worker", std::string(cap / 2 + 1024, '"'), true, false},
        {"a compact file of the cap less one byte", {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SharedObject::forgetAll();
        auto store = SharedObject::getLocal("toolarge", std::string("tests"));
        const std::string path = store->get_filePath();
        fs::create_directories(fs::path(path).parent_path());
        std::vector<std::string> lines;
        platform::setTraceSink([&](const std::string& line) { lines.push_back(line); });
        if (c.fromCompactFile) {
            const std::string head = R"({"format":"qvg-store","version":1,"data":{"r":{"keys":["A","D"],)"
                                     R"("scores":{"r":{"warmup":{"i":123456}}},"autosave":")";
            const std::string tail = "\"}}}";
            { std::ofstream(path) << head << std::string(cap - 1 - head.size() - tail.size(), 'p') << tail; }
            ASSERT_EQ(fs::file_size(path), cap - 1);
            SharedObject::forgetAll();
            store = SharedObject::getLocal("toolarge", std::string("tests"));
            EXPECT_FALSE(store->data.has("autosave"));
            EXPECT_TRUE(fs::exists(path + ".corrupt")) << "the file as it was is kept aside";
            fs::remove(path + ".corrupt");
            store->flush();
        } else {
            store->data = Dynamic::record();
            store->data.set("keys", Dynamic::array({Dynamic("A"), Dynamic("D")}));
            Dynamic scores = Dynamic::record();
            scores.set("warmup", 123456);
            store->data.set("scores", scores);
            store->flush();
            store->data.set("autosave", c.value);
            if (c.later) {
                store->flushLater();
                store->waitForWrite();
            } else {
                store->flush();
            }
        }
        platform::setTraceSink({});
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines[0].find("would not be read back"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("left out of it: autosave ("), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].find("keys"), std::string::npos) << lines[0];
        // A later write goes through whole, and what the file holds is what the next start reads.
        lines.clear();
        platform::setTraceSink([&](const std::string& line) { lines.push_back(line); });
        store->data.set("volume", 0.5);
        store->flush();
        SharedObject::forgetAll();
        auto again = SharedObject::getLocal("toolarge", std::string("tests"));
        platform::setTraceSink({});
        EXPECT_TRUE(lines.empty()) << lines.front();
        EXPECT_EQ(again->data["keys"].at(1).stringOr(""), "D");
        EXPECT_EQ(again->data["scores"]["warmup"].asInt(), 123456);
        EXPECT_EQ(again->data["volume"].asFloat(), 0.5);
        EXPECT_FALSE(again->data.has("autosave"));
        again->clear();
        SharedObject::forgetAll();
    }
}

// The densest texts the writer makes, many of the smallest values one level down, read back
// within the value budget the store reads with: what the writer writes, the reader takes.
TEST(SharedObject, WhatTheWriterMakesIsReadWithinTheValueBudget) {
    struct Shape {
        const char* name;
        Dynamic item;
    };
    const Shape shapes[] = {{"null", Dynamic()},
                            {"false", Dynamic(false)},
                            {"empty text", Dynamic("")},
                            {"integer", Dynamic(0)},
                            {"float", Dynamic(0.0)},
                            {"empty array", Dynamic::array({})},
                            {"empty record", Dynamic::record()}};
    const size_t items = 20000;
    const platform::JsonLimits unlimited{SIZE_MAX, SIZE_MAX, 2 * Dynamic::MAX_JSON_DEPTH + 2};
    auto readsWithin = [&](const Dynamic& record) {
        const std::string text = SharedObject::encode(record);
        platform::JsonLimits limits = unlimited;
        limits.maxMemory = text.size() * SharedObject::MOST_VALUE_BYTES_PER_BYTE;
        try {
            platform::parseJson(text, limits);
        } catch (const platform::Error& e) {
            return ::testing::AssertionFailure() << e.what();
        }
        return ::testing::AssertionSuccess();
    };
    for (const Shape& s : shapes) {
        DynamicArray many;
        for (size_t i = 0; i < items; ++i) many.push_back(s.item.isRecord() ? Dynamic::record() : s.item);
        Dynamic record = Dynamic::record();
        record.set("x", Dynamic(std::move(many)));
        EXPECT_TRUE(readsWithin(record)) << s.name;
    }
    Dynamic fields = Dynamic::record();
    for (size_t i = 0; i < items; ++i) fields.set(std::to_string(i), Dynamic());
    EXPECT_TRUE(readsWithin(fields)) << "many short field names";
}

// A file whose values pass the store's value budget (a list of small records, the most values a
// byte) is read member by member within the budget: the small members beside it are kept, the
// list is left out with a log line, the file as it was is kept aside, and the store stays
// writable. A member placed before or after the list makes no difference.
TEST(SharedObject, AFileOfTooManyValuesKeepsItsSmallMembers) {
    const size_t cap = SharedObject::MAX_FILE_BYTES;
    for (const bool listFirst : {false, true}) {
        SCOPED_TRACE(listFirst ? "the list first" : "the list last");
        auto store = SharedObject::getLocal("manysmall", std::string("tests"));
        const std::string path = store->get_filePath();
        SharedObject::forgetAll();
        fs::create_directories(fs::path(path).parent_path());
        const std::string small = R"("keys":["A","D"],"scores":{"r":{"warmup":{"i":123456}}})";
        std::string list = R"("many":[)";
        list.reserve(cap);
        while (list.size() + small.size() + 100 < cap) list += R"({"i":0},)";
        list += R"({"i":0}])";
        {
            std::ofstream(path) << R"({"format":"qvg-store","version":1,"data":{"r":{)"
                                << (listFirst ? list + "," + small : small + "," + list) << "}}}";
        }
        std::vector<std::string> lines;
        platform::setTraceSink([&](const std::string& line) { lines.push_back(line); });
        store = SharedObject::getLocal("manysmall", std::string("tests"));
        platform::setTraceSink({});
        EXPECT_EQ(store->data["keys"].at(1).stringOr(""), "D");
        EXPECT_EQ(store->data["scores"]["warmup"].asInt(), 123456);
        EXPECT_FALSE(store->data.has("many"));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("more values than the 128 MiB a store may; left out of it: many ("),
                  std::string::npos)
            << lines[0];
        EXPECT_TRUE(fs::exists(path + ".corrupt"));
        fs::remove(path + ".corrupt");
        store->data.set("volume", 0.5);
        store->flush();
        SharedObject::forgetAll();
        auto again = SharedObject::getLocal("manysmall", std::string("tests"));
        EXPECT_EQ(again->data["volume"].asFloat(), 0.5);
        EXPECT_EQ(again->data["keys"].at(0).stringOr(""), "A");
        again->clear();
        SharedObject::forgetAll();
    }
}

namespace {
// A slot file of the game's small members (binds, the scroll setting, a score) and `more`, with
// `before` and `after` around it, read as the game starts: what it holds then, its log lines and
// whether the file as it was is kept aside.
struct SlotRead {
    Dynamic data;
    std::vector<std::string> lines;
    bool keptAside = false;
};
SlotRead readSlot(const std::string& before, const std::string& more, const std::string& after) {
    auto store = SharedObject::getLocal("memberwise", std::string("tests"));
    const std::string path = store->get_filePath();
    SharedObject::forgetAll();
    fs::create_directories(fs::path(path).parent_path());
    fs::remove(path + ".corrupt");
    {
        std::ofstream(path, std::ios::binary)
            << before << R"({"format":"qvg-store","version":1,"data":{"r":{)"
            << R"("keys":["A","D"],"downscroll":true,"scores":{"r":{"warmup":{"i":123456}}})" << more << "}}}"
            << after;
    }
    SlotRead out;
    platform::setTraceSink([&](const std::string& line) { out.lines.push_back(line); });
    store = SharedObject::getLocal("memberwise", std::string("tests"));
    platform::setTraceSink({});
    out.data = store->data;
    out.keptAside = fs::exists(path + ".corrupt");
    fs::remove(path + ".corrupt");
    store->clear();
    SharedObject::forgetAll();
    return out;
}

std::string repeated(const std::string& piece, size_t bytes) {
    std::string out;
    out.reserve(bytes + piece.size());
    while (out.size() < bytes) out += piece;
    return out;
}

// A list of `bytes` of empty lists, the most values a byte.
std::string denseList(size_t bytes) {
    return "[" + repeated("[],", bytes) + "[]]";
}
}  // namespace

// A slot the whole reader refuses for one member (nested past its depth, no JSON, or past the
// value budget) is read member by member: that member is left out, named in one log line, and the
// binds, the scroll setting and the scores are kept; a member that fits what is left of the budget
// is kept, charged what it took (a 4 MiB text, 500 nested lists). A byte-order mark before the
// text or a zero byte after it reads as the whole reader takes them.
TEST(SharedObject, AMemberTheReaderCannotReadIsLeftOutAndTheRestKept) {
    const std::string dense = R"(,"dense":)" + denseList(8u << 20);
    const struct Case {
        const char* name;
        std::string before, more, after;
        std::vector<std::string> kept, left;
    } cases[] = {
        {"a member nested past the reader's depth",
         "",
         R"(,"deep":)" + std::string(1100, '[') + std::string(1100, ']'),
         "",
         {},
         {"deep"}},
        {"a member that is no JSON", "", R"(,"bad":[1 2])", "", {}, {"bad"}},
        {"past the budget, with members that fit what is left",
         "",
         dense + R"(,"text":")" + std::string(4u << 20, 'x') + R"(","nested":)" + std::string(500, '[') +
             std::string(500, ']'),
         "",
         {"text", "nested"},
         {"dense"}},
        {"past the budget after a byte-order mark", "\xEF\xBB\xBF", dense, "", {}, {"dense"}},
        {"past the budget with a zero byte after its end", "", dense, std::string(1, '\0'), {}, {"dense"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SlotRead read = readSlot(c.before, c.more, c.after);
        EXPECT_EQ(read.data["keys"].at(1).stringOr(""), "D");
        EXPECT_TRUE(read.data["downscroll"].isBool() && read.data["downscroll"].asBool());
        EXPECT_EQ(read.data["scores"]["warmup"].intOr(0), 123456);
        for (const std::string& name : c.kept) EXPECT_TRUE(read.data.has(name)) << name;
        ASSERT_EQ(read.lines.size(), 1u);
        for (const std::string& name : c.left) {
            EXPECT_FALSE(read.data.has(name)) << name;
            EXPECT_NE(read.lines[0].find("left out of it: " + name + " ("), std::string::npos)
                << read.lines[0];
        }
        EXPECT_TRUE(read.keptAside);
    }
}

// Two members that each fit the value budget but not together: the smaller is read and the
// larger left out, though it comes first in the file, as the writer drops a record's largest
// members.
TEST(SharedObject, OfTwoMembersThatDoNotFitTogetherTheSmallerIsKept) {
    // What each takes as the reader counts it, measured, so that the case stays one of members
    // that each fit (lists of empty lists of about 4.6 and 3.6 MB).
    auto cost = [](const std::string& text) {
        size_t spent = 0;
        platform::parseJson(text, platform::JsonLimits{}, spent);
        return spent;
    };
    const size_t perByte = cost(denseList(1u << 16)) >> 16;
    const size_t budget = SharedObject::MAX_VALUE_BYTES;
    const std::string larger = denseList(budget / perByte * 9 / 10),
                      smaller = denseList(budget / perByte * 7 / 10);
    ASSERT_LT(cost(larger), budget - (1u << 20));
    ASSERT_GT(cost(larger) + cost(smaller), budget);
    const SlotRead read = readSlot("", R"(,"larger":)" + larger + R"(,"smaller":)" + smaller, "");
    EXPECT_TRUE(read.data.has("smaller"));
    EXPECT_FALSE(read.data.has("larger"));
    EXPECT_EQ(read.data["scores"]["warmup"].intOr(0), 123456);
    ASSERT_EQ(read.lines.size(), 1u);
    EXPECT_NE(read.lines[0].find("left out of it: larger ("), std::string::npos) << read.lines[0];
}

// A pid that no process has now.
static pid_t goneProcess() {
    for (pid_t pid = 4000000; pid > 1000; --pid)
        if (::kill(pid, 0) != 0 && errno == ESRCH) return pid;
    return 0;
}

// Temporary files that killed writes left are removed when the store is next read: only the
// store's own (its file's and those of the files named after it), only those whose writer is gone.
TEST(SharedObject, TemporariesOfStoppedWritesGoWhenTheStoreIsRead) {
    const pid_t gone = goneProcess();
    ASSERT_GT(gone, 0);
    const fs::path folder = fs::path(SharedObject::storeRoot()) / "tmpclean";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string dead = ".tmp" + std::to_string(gone), live = ".tmp" + std::to_string(::getpid());
    struct Case {
        std::string name;
        bool removed;
    };
    const Case cases[] = {
        {"slot.sol" + dead, true},   {"slot.chart-autosave.json" + dead, true},
        {"slot.sol" + live, false},   // a write of this process's own may be under way
        {"other.sol" + dead, false},  // another store's
        {"slot.sol.tmpabc", false},   // not a writer's name
        {"slotx.sol" + dead, false},  // another name that merely starts alike
        {"slot.sol.tmp1", false},     // the first process never goes
    };
    for (const Case& c : cases) std::ofstream(folder / c.name) << "part of a write";
    SharedObject::forgetAll();
    auto store = SharedObject::getLocal("slot", std::string("tmpclean"));
    for (const Case& c : cases) EXPECT_EQ(fs::exists(folder / c.name), !c.removed) << c.name;
    SharedObject::forgetAll();
    fs::remove_all(folder);
}
