/*
 * Takes a save slot through its life: bind it to a named store, change its data, flush, then close
 * or erase. Slots bound to the same name and path work on one record, and an unbound slot answers
 * its calls with false.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/util/FlxSave.h"
#include "platform/net/SharedObject.h"

using flixel::util::FlxSave;

namespace {
// The process id keeps test processes running at the same time from sharing a save file. Within
// one process each base must differ.
std::string unique(const char* base) {
    return std::string(base) + std::to_string(::getpid());
}
}  // namespace

TEST(FlxSave, BadNameLeavesTheSlotUnbound) {
    FlxSave save;
    EXPECT_FALSE(save.bind("has space"));
    EXPECT_TRUE(save.data.isNull());
    EXPECT_FALSE(save.name.has_value());
    EXPECT_FALSE(save.path.has_value());
    bool called = false;
    // With no store bound, flush returns false and the callback is not run at all, not even with
    // false.
    EXPECT_FALSE(save.flush(0, [&](bool) { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_FALSE(save.erase());
    EXPECT_FALSE(save.close());
}

TEST(FlxSave, TwoBindsShareTheRecordAndFlushReports) {
    const std::string name = unique("shared");
    FlxSave first, second;
    ASSERT_TRUE(first.bind(name, std::string("slots")));
    first.data.set("score", 10);
    ASSERT_TRUE(second.bind(name, std::string("slots")));
    // No flush has been called yet, so the 10 arrives through the shared record.
    EXPECT_EQ(second.data["score"].asInt(), 10);

    int calls = 0;
    bool result = false;
    EXPECT_TRUE(first.flush(100000, [&](bool ok) {
        calls++;
        result = ok;
    }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(result);
    EXPECT_TRUE(first.flush());  // the earlier callback is not kept
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(first.isBound());
}

TEST(FlxSave, CloseReleasesWhateverTheOutcome) {
    FlxSave save;
    EXPECT_FALSE(save.close());
    ASSERT_TRUE(save.bind(unique("close")));
    EXPECT_TRUE(save.flush());
    EXPECT_TRUE(save.isBound());
    EXPECT_TRUE(save.close());
    EXPECT_FALSE(save.isBound());
    EXPECT_TRUE(save.data.isNull());
    EXPECT_FALSE(save.name.has_value());
    EXPECT_FALSE(save.flush());
}

TEST(FlxSave, EraseDeletesAndDetachesTheRecord) {
    const std::string name = unique("erase");
    FlxSave save;
    ASSERT_TRUE(save.bind(name));
    save.data.set("a", 1);
    ASSERT_TRUE(save.flush());
    // A direct handle on the store still gives the file path after the slot has let go of it.
    auto store = platform::SharedObject::getLocal(name);
    ASSERT_TRUE(std::filesystem::exists(store->get_filePath()));
    EXPECT_TRUE(save.erase());
    EXPECT_FALSE(std::filesystem::exists(store->get_filePath()));
    save.data.set("b", 2);  // the slot's own record, not the store's
    EXPECT_FALSE(store->data.has("b"));
    FlxSave again;
    ASSERT_TRUE(again.bind(name));
    EXPECT_EQ(again.data.asRecord().size(), 0u);
}
