/*
 * Checks how MarroEngineData::initSave() fills in and corrects the settings in FlxG::save->data,
 * and what it passes on to Main, KeyBinds and Conductor. Each test starts from a fresh record, or
 * from one decoded from a stored file, calls initSave() and reads back both the record and the
 * live values. The save data, the watermark flag, the key binds and the timing window are globals
 * that outlive a test, so the fixture sets them aside or resets them around each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DocumentRootFixture.h"
#include "app/Main.h"
#include "app/MarroEngineData.h"
#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "input/KeyBinds.h"
#include "input/PlayerSettings.h"
#include "options/Options.h"
#include "platform/Trace.h"
#include "platform/app/Lib.h"
#include "platform/display/Sprite.h"
#include "platform/net/SharedObject.h"
#include "song/Conductor.h"
#include "tests/support/TestSupport.h"

using platform::Dynamic;

namespace {

// FlxG::save must already exist when SetUp runs: only the data behind it is swapped, not the slot
// itself.
class InitSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedData_ = flixel::FlxG::save->data;
        flixel::FlxG::save->data = Dynamic::record();
        savedWatermarks_ = Main::watermarks;
        root_ = std::make_unique<DocumentRootFixture>();
        main_ = root_->main;
        // Swallows the trace lines, which these tests do not look at.
        platform::setTraceSink([](const std::string&) {});
        PlayerSettings::init();
    }
    void TearDown() override {
        PlayerSettings::reset();
        platform::setTraceSink({});
        // Lets go of this shared pointer first, so that it does not keep Main alive past the
        // document root that made it.
        main_ = nullptr;
        root_.reset();
        Main::watermarks = savedWatermarks_;
        flixel::FlxG::save->data = savedData_;
        KeyBinds::gamepad = false;
        Conductor::reset();
    }
    // Goes through FlxG::save at each call, so it follows along when a test assigns a new record.
    // The tests also call set() through it to prepare stored values.
    const Dynamic& data() const { return flixel::FlxG::save->data; }

    std::unique_ptr<DocumentRootFixture> root_;
    std::shared_ptr<Main> main_;
    Dynamic savedData_;
    bool savedWatermarks_ = true;
};

TEST_F(InitSaveTest, EmptySlotGetsEveryDefaultInOrder) {
    // A value other than the default, so that the 10 found below must have come from initSave().
    Conductor::safeFrames = 3;
    MarroEngineData::initSave();
    const std::vector<std::string> settings = {
        "newInput",     "downscroll",  "dfjk",        "accuracyDisplay", "offset",
        "songPosition", "fps",         "changedHitX", "changedHitY",     "changedHit",
        "fpsRain",      "fpsCap",      "scrollSpeed", "npsDisplay",      "frames",
        "accuracyMod",  "watermark",   "ghost",       "distractions",    "flashing",
        "resetButton",  "botplay",     "cpuStrums",   "strumline",       "customStrumLine",
        "camzoom",      "scoreScreen", "inputShow",   "optimize"};
    ASSERT_EQ(settings.size(), 29u);
    // Key binds share the slot; the settings are the other keys, written in table order.
    std::vector<std::string> keys;
    // The length is tested first because "fps" has three letters: size() - 4 would wrap round to a
    // huge start position and compare() would throw. "upBind" is compared from index 2 and
    // dropped.
    for (const std::string& k : data().asRecord().keys())
        if (k.size() < 4 || k.compare(k.size() - 4, 4, "Bind") != 0) keys.push_back(k);
    EXPECT_EQ(keys, settings);
    EXPECT_EQ(data().get("fpsCap").asInt(), 120);
    EXPECT_EQ(data().get("changedHitX").asInt(), -1);
    EXPECT_EQ(data().get("frames").asInt(), 10);
    EXPECT_EQ(Conductor::safeFrames, 10) << "the timing window follows the saved frames";
    EXPECT_TRUE(data().has("upBind")) << "key binds were checked and loaded";
    EXPECT_FALSE(KeyBinds::gamepad);
    EXPECT_TRUE(Main::watermarks);
    EXPECT_EQ(main_->getFPSCap(), 120);
    EXPECT_FALSE(main_->fpsVisible) << "the game's own \"fps\" setting is applied";
}

TEST_F(InitSaveTest, SecondCallChangesNothing) {
    MarroEngineData::initSave();
    // Comparing the JSON text covers the whole record at once, not just a few chosen settings.
    const std::string first = data().toJson();
    MarroEngineData::initSave();
    EXPECT_EQ(data().toJson(), first);
}

TEST_F(InitSaveTest, SetValuesStayAndTheCapIsKeptInRange) {
    struct Case {
        Dynamic stored;
        int32_t kept;
    };
    // 50 and 290 are the ends of the accepted range. A value outside it falls back to the default
    // and not to the nearest end: 291 and 300 give 120, not 290, and 49 gives 120, not 50. Text
    // counts as out of range too.
    for (const Case& c : {Case{240, 240}, Case{290, 290}, Case{50, 50}, Case{286, 286}, Case{291, 120},
                          Case{49, 120}, Case{300, 120}, Case{30, 120}, Case{"fast", 120}}) {
        // A new record for each case; otherwise the settings filled in by the previous case would
        // count as stored ones.
        flixel::FlxG::save->data = Dynamic::record();
        data().set("fpsCap", c.stored);
        MarroEngineData::initSave();
        EXPECT_EQ(data().get("fpsCap").asInt(), c.kept) << c.stored.toString();
        EXPECT_EQ(main_->getFPSCap(), c.kept) << c.stored.toString();
    }

    // Values that differ from the defaults must survive, and the watermark and fps settings must
    // also reach Main.
    flixel::FlxG::save->data = Dynamic::record();
    data().set("downscroll", true);
    data().set("changedHit", true);
    data().set("watermark", false);
    data().set("fps", true);
    MarroEngineData::initSave();
    EXPECT_TRUE(data().get("downscroll").asBool());
    EXPECT_FALSE(data().has("changedHitX")) << "with the flag set the position is left unset";
    EXPECT_FALSE(data().has("changedHitY"));
    EXPECT_TRUE(data().get("changedHit").asBool());
    EXPECT_FALSE(Main::watermarks);
    EXPECT_TRUE(main_->fpsVisible);

    // Without the flag, the position is written with it, over what was there.
    flixel::FlxG::save->data = Dynamic::record();
    data().set("changedHitX", 300);
    MarroEngineData::initSave();
    EXPECT_EQ(data().get("changedHitX").asInt(), -1);
    EXPECT_EQ(data().get("changedHitY").asInt(), -1);
    EXPECT_FALSE(data().get("changedHit").asBool());
    // With it, a set coordinate stays and the missing one stays missing.
    flixel::FlxG::save->data = Dynamic::record();
    data().set("changedHit", true);
    data().set("changedHitY", 200);
    MarroEngineData::initSave();
    EXPECT_FALSE(data().has("changedHitX"));
    EXPECT_EQ(data().get("changedHitY").asInt(), 200);
}

// Saves that once broke the settings (the store's own files, read as the store reads them): each
// gives settings a player can play with.
TEST_F(InitSaveTest, FuzzedSavesGiveSaneSettings) {
    for (const char* name : {"save-frames-nan.sol", "save-frames-int-min.sol"}) {
        flixel::FlxG::save->data = platform::SharedObject::decode(testsupport::testData(name));
        MarroEngineData::initSave();
        // The std::string is needed to compare the text, as two char pointers would compare
        // addresses. The first file ends on the default of 10, the second on the lowest value, 1.
        EXPECT_EQ(Conductor::safeFrames, name == std::string("save-frames-nan.sol") ? 10 : 1) << name;
        EXPECT_GE(Conductor::safeZoneOffset, 16) << name;
        EXPECT_LE(Conductor::safeZoneOffset, 333) << name;
        // The options entry steps from there without wrapping.
        Judgement entry("");
        // One step left and two right come to one step up: from 10 by way of 9 and 10 to 11, the
        // upper bound below. From 1 the result is at least 2, whether or not the left step moves.
        entry.left();
        entry.right();
        entry.right();
        EXPECT_GE(Conductor::safeFrames, 2) << name;
        EXPECT_LE(Conductor::safeFrames, 11) << name;
        // The options entry must write its steps to the save as well as to Conductor, or the two
        // would drift apart.
        EXPECT_EQ(data().get("frames").asInt(), Conductor::safeFrames) << name;
    }
    flixel::FlxG::save->data =
        platform::SharedObject::decode(testsupport::testData("save-changedhit-without-xy.sol"));
    MarroEngineData::initSave();
    EXPECT_TRUE(data().get("changedHit").asBool());
    EXPECT_FALSE(data().has("changedHitX")) << "left unset, as the flag says the position was set";
    EXPECT_FALSE(data().has("changedHitY"));
}

}  // namespace
