/*
 * Presses and steps single option entries without a menu around them, and checks the value stored
 * in the save record, often with its type, against the text the entry shows. Where an entry acts
 * on more than the record, the tests also look at the document root, the Conductor timings, the
 * song session and the log. The entries reach all of this through statics, so SetUp swaps in an
 * empty save record and TearDown undoes what the tests change. Several tests run from tables whose
 * rows give a stored value, the action's expected result and the text shown afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "content/Paths.h"
#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "options/Options.h"
#include "platform/Error.h"
#include "play/PlayState.h"
#include "song/Conductor.h"
#include "song/ScreenMakers.h"
#include "tests/platform/assets/ContentFixture.h"
#include "tests/source/PlaceholderState.h"
#include "tests/source/app/DocumentRootFixture.h"

using flixel::FlxG;
using platform::Dynamic;

namespace {

// A save record of the test's own (never written), with the statics the entries touch restored
// afterwards; log lines are captured by the content fixture.
class OptionsTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // Holding the shared pointer keeps the previous save object alive while the global points
        // at the test's own.
        savedSlot_ = FlxG::save;
        FlxG::save = std::make_shared<flixel::util::FlxSave>();
        FlxG::save->data = Dynamic::record();
        watermarks_ = Main::watermarks;
        savedSongMaker_ = ScreenMakers::song;
        Conductor::reset();
        PlayState::resetStatics();
    }
    void TearDown() override {
        FlxG::save = savedSlot_;
        Main::watermarks = watermarks_;
        Conductor::reset();
        PlayState::resetStatics();
        Paths::currentLevel.reset();
        // The frame-rate test installs functions that return fixed rates; this puts the query of
        // the real window back.
        FPSCapOption::refreshRate = [] { return FPSCapOption::windowRefreshRate(); };
        // The offset test's maker refers to a local variable of that test, so it must not stay
        // installed once the test is over.
        ScreenMakers::song = savedSongMaker_;
        ContentFixture::TearDown();
    }

    // Looks the key up in the current record at each call, so it keeps working when a test
    // replaces the whole record between cases.
    static const Dynamic& get(const char* key) { return FlxG::save->data.get(key); }
    static void set(const char* key, Dynamic v) { FlxG::save->data.set(key, std::move(v)); }
    // Counts the log lines that end in ": " followed by the text, whatever stands before that. The
    // 2 is the length of ": ", and the size check comes first because the unsigned subtraction
    // would wrap around on a shorter line.
    int linesEndingIn(const std::string& text) const {
        int n = 0;
        for (const auto& l : log)
            if (l.size() >= text.size() + 2 &&
                l.compare(l.size() - text.size() - 2, std::string::npos, ": " + text) == 0)
                ++n;
        return n;
    }

    std::shared_ptr<flixel::util::FlxSave> savedSlot_;
    bool watermarks_ = true;
    ScreenMakers::Make savedSongMaker_;
};

using Make = std::function<OptionPtr()>;
// Gives back a function that builds the entry, not the entry itself, so that a table row can be
// written down first and its entry created only after the stored value is in place. The "d" is the
// description the toggle test expects back.
template <class T>
Make make() {
    return [] { return std::make_shared<T>("d"); };
}

TEST_F(OptionsTest, TogglesShowTheStoredStateAndFlipIt) {
    struct Case {
        Make make;
        const char* key;
        Dynamic stored;  // null: the key is absent
        const char* before;
        bool after;
        const char* afterText;
    };
    // The stored values also cover damaged types: true and numbers other than 0 (1, 2.5) read as
    // on, while false, 0, an absent key and a text such as "yes" read as off.
    const Case cases[] = {
        {make<DownscrollOption>(), "downscroll", true, "Downscroll", false, "Upscroll"},
        {make<GhostTapOption>(), "ghost", nullptr, "No Ghost Tapping", true, "Ghost Tapping"},
        {make<ResetButtonOption>(), "resetButton", false, "Reset Button off", true, "Reset Button on"},
        {make<DistractionsAndEffectsOption>(), "distractions", true, "Distractions on", false,
         "Distractions off"},
        {make<CamZoomOption>(), "camzoom", 1, "Camera Zoom on", false, "Camera Zoom off"},
        {make<RainbowFPSOption>(), "fpsRain", false, "FPS Rainbow off", true, "FPS Rainbow on"},
        {make<AccuracyOption>(), "accuracyDisplay", true, "Accuracy on", false, "Accuracy off"},
        {make<NPSDisplayOption>(), "npsDisplay", 0, "NPS Display off", true, "NPS Display on"},
        {make<SongPositionOption>(), "songPosition", false, "Song Position off", true, "Song Position on"},
        {make<CpuStrums>(), "cpuStrums", true, "Light CPU Strums", false, "CPU Strums stay static"},
        {make<FPSOption>(), "fps", false, "FPS Counter off", true, "FPS Counter on"},
        {make<FlashingLightsOption>(), "flashing", "yes", "Flashing Lights off", true, "Flashing Lights on"},
        {make<ScoreScreen>(), "scoreScreen", true, "Show Score Screen", false, "No Score Screen"},
        {make<ShowInput>(), "inputShow", false, "Minimalized Info", true, "Extended Score Info"},
        {make<Optimization>(), "optimize", false, "Optimization OFF", true, "Optimization ON"},
        {make<BotPlay>(), "botplay", 2.5, "BotPlay on", false, "BotPlay off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        FlxG::save->data = Dynamic::record();
        // A null is left out instead of being stored, so the entry meets a missing key.
        if (!c.stored.isNull()) set(c.key, c.stored);
        OptionPtr o = c.make();
        EXPECT_EQ(o->getDisplay(), c.before) << "a new row shows the stored state";
        EXPECT_EQ(o->getDescription(), "d");
        EXPECT_FALSE(o->getAccept());
        EXPECT_TRUE(o->press());
        // A press replaces whatever was stored by a bool: 2.5 for "botplay" becomes false, and the
        // second press makes it true, not 2.5 again.
        ASSERT_TRUE(get(c.key).isBool());
        EXPECT_EQ(get(c.key).asBool(), c.after);
        EXPECT_EQ(o->getDisplay(), c.afterText);
        EXPECT_TRUE(o->press());
        EXPECT_EQ(get(c.key).asBool(), !c.after) << "a second press comes back";
        EXPECT_EQ(o->getDisplay(), c.before);
    }
}

TEST_F(OptionsTest, AccuracyModeStoresIntsAndReadsAnyOtherValueAsComplex) {
    struct Case {
        Dynamic stored;
        const char* before;
        int32_t after;
        const char* afterText;
    };
    // Only the number 0 reads as Accurate. A press turns 1 (or 1.0) into 0 and everything else
    // into 1, so a stored 2 becomes 1 and the text stays at Complex; the text "0" is not taken for
    // the number.
    const Case cases[] = {
        {2, "Accuracy Mode: Complex", 1, "Accuracy Mode: Complex"},
        {1, "Accuracy Mode: Complex", 0, "Accuracy Mode: Accurate"},
        {1.0, "Accuracy Mode: Complex", 0, "Accuracy Mode: Accurate"},
        {0, "Accuracy Mode: Accurate", 1, "Accuracy Mode: Complex"},
        {nullptr, "Accuracy Mode: Complex", 1, "Accuracy Mode: Complex"},
        {"0", "Accuracy Mode: Complex", 1, "Accuracy Mode: Complex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toString());
        FlxG::save->data = Dynamic::record();
        if (!c.stored.isNull()) set("accuracyMod", c.stored);
        AccuracyDOption o("d");
        EXPECT_EQ(o.getDisplay(), c.before);
        EXPECT_TRUE(o.press());
        ASSERT_TRUE(get("accuracyMod").isInt());
        EXPECT_EQ(get("accuracyMod").asInt(), c.after);
        EXPECT_EQ(o.getDisplay(), c.afterText);
    }
}

TEST_F(OptionsTest, WatermarkFollowsTheProgramFlagAndStoresIt) {
    Main::watermarks = false;
    set("watermark", true);  // out of step with the flag
    WatermarkOption o("d");
    EXPECT_EQ(o.getDisplay(), "Watermarks off");
    // The press flips the program's flag and stores the result. Flipping the stored true instead
    // would have left false in the record.
    EXPECT_TRUE(o.press());
    EXPECT_TRUE(Main::watermarks);
    EXPECT_EQ(get("watermark"), Dynamic(true));
    EXPECT_EQ(o.getDisplay(), "Watermarks on");
}

TEST_F(OptionsTest, CounterEntriesActOnTheDocumentRootAtOnce) {
    DocumentRootFixture root;
    set("fps", false);
    FPSOption fps("d");
    fps.press();
    EXPECT_TRUE(root.main->fpsVisible);
    fps.press();
    EXPECT_FALSE(root.main->fpsVisible);

    RainbowFPSOption rainbow("d");
    for (bool on : {true, false}) {
        // Set to another colour before each press, so that finding white afterwards proves that
        // this press set it, both when the rainbow goes on and when it goes off.
        root.main->changeFPSColor(0x123456);
        rainbow.press();
        EXPECT_EQ(get("fpsRain").asBool(), on);
        EXPECT_EQ(root.main->fpsColor, 0xFFFFFFFFu) << "white in both directions";
    }
}

TEST_F(OptionsTest, BotPlayLogsEachPressWithTheNewValue) {
    set("botplay", false);
    BotPlay o("d");
    o.press();
    o.press();
    EXPECT_EQ(linesEndingIn("BotPlay : true"), 1);
    EXPECT_EQ(linesEndingIn("BotPlay : false"), 1);
}

TEST_F(OptionsTest, OperationsAnEntryLacksFailAndCategoriesShareTheirList) {
    DownscrollOption toggle("d");
    // The unary plus turns each lambda into a plain function pointer; three different lambda types
    // could not share one braced list in a range-for.
    for (auto op :
         {+[](Option& o) { o.left(); }, +[](Option& o) { o.right(); }, +[](Option& o) { o.getValue(); }}) {
        try {
            op(toggle);
            ADD_FAILURE() << "no failure";
        } catch (const platform::Error& e) {
            EXPECT_STREQ(e.what(), "stub!");
        }
    }

    auto list = std::make_shared<std::vector<OptionPtr>>();
    OptionCategory cat("Gameplay", list);
    auto a = std::make_shared<GhostTapOption>("a");
    auto b = std::make_shared<CamZoomOption>("b");
    list->push_back(a);
    // The pointers are compared, not the contents: the category hands out the very list it was
    // given, so changes on either side are seen on both.
    EXPECT_EQ(cat.getOptions(), list);
    ASSERT_EQ(cat.getOptions()->size(), 1u) << "an entry added to the array is the category's";
    // The list goes from [a] to [a, b, a], and removing a once leaves [b, a].
    cat.addOption(b);
    cat.addOption(a);
    cat.removeOption(a);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0], b);
    EXPECT_EQ((*list)[1], a) << "only the first occurrence goes";
    // Entries are matched by identity, so a new object of the same type removes nothing, and
    // asking for an absent one does no harm.
    cat.removeOption(std::make_shared<GhostTapOption>("x"));
    EXPECT_EQ(list->size(), 2u);
    EXPECT_EQ(cat.getName(), "Gameplay");
}

TEST_F(OptionsTest, ScrollSpeedClampsWithoutRounding) {
    ScrollSpeedOption o("d");
    EXPECT_TRUE(o.getAccept());
    EXPECT_EQ(o.getDisplay(), "Scroll Speed");
    EXPECT_FALSE(o.press());

    set("scrollSpeed", 1);
    // Already at the low end of 1, so the step down is refused and the stored value is an int.
    o.left();
    ASSERT_TRUE(get("scrollSpeed").isInt());
    EXPECT_EQ(o.getValue(), "Current Scroll Speed: 1");

    // Thirty steps of 0.1 lead from 1 to the upper end of 4. The stored sum drifts, to
    // 2.000000000000001 after ten steps, but the text must stay as short as "1.2", which the
    // length check on the part after the last space ensures.
    for (int i = 1; i <= 30; ++i) {
        o.right();
        const std::string value = o.getValue();
        const std::string number = value.substr(value.rfind(' ') + 1);
        EXPECT_LE(number.size(), 3u) << "step " << i << ": " << value;
        if (i == 10) EXPECT_EQ(get("scrollSpeed").asFloat(), 2.000000000000001) << "never rounded";
        if (i == 2) EXPECT_EQ(value, "Current Scroll Speed: 1.2");
    }
    ASSERT_TRUE(get("scrollSpeed").isInt()) << "the last step is clamped";
    EXPECT_EQ(get("scrollSpeed").asInt(), 4);
    o.right();
    EXPECT_EQ(get("scrollSpeed"), Dynamic(4));

    FlxG::save->data = Dynamic::record();  // absent or damaged values count as 0
    // Counting from 0, a step gives 0.1 or -0.1; both lie below the range, so the int 1 is stored.
    o.right();
    EXPECT_EQ(get("scrollSpeed"), Dynamic(1));
    set("scrollSpeed", "fast");
    o.left();
    EXPECT_EQ(get("scrollSpeed"), Dynamic(1));
}

TEST_F(OptionsTest, SafeFramesListTheWindowsAndStayInRange) {
    struct Case {
        int32_t frames;
        const char* text;
    };
    // The row for 5 frames, worked out: 5/60 s is 83 ms when cut to whole milliseconds, half of
    // the 166 ms that 10 frames give. The 45, 90 and 135 ms of the 10-frame row are halved too, to
    // 22.5, 45 and 67.5, and shown rounded as 23, 45 and 68.
    const Case cases[] = {
        {1, "Safe Frames: 1 - SIK: 4ms GD: 9ms BD: 13ms SHT: 16ms TOTAL: 16ms"},
        {5, "Safe Frames: 5 - SIK: 23ms GD: 45ms BD: 68ms SHT: 83ms TOTAL: 83ms"},
        {10, "Safe Frames: 10 - SIK: 45ms GD: 90ms BD: 135ms SHT: 166ms TOTAL: 166ms"},
        {20, "Safe Frames: 20 - SIK: 90ms GD: 181ms BD: 271ms SHT: 333ms TOTAL: 333ms"},
    };
    Judgement o("d");
    EXPECT_TRUE(o.press());
    EXPECT_EQ(o.getDisplay(), "Safe Frames");
    for (const Case& c : cases) {
        set("frames", c.frames);
        // Brings the timings in line with a value written straight into the record. The entry's
        // own steps do this themselves, as the checks after o.left() from 10 frames show.
        Conductor::recalculateTimings();
        EXPECT_EQ(o.getValue(), c.text);
    }

    // Tries the outward step at both ends of the range, down from 1 and up from 20.
    for (auto [frames, right] : {std::pair{1, false}, std::pair{20, true}}) {
        set("frames", frames);
        Conductor::recalculateTimings();
        right ? o.right() : o.left();
        EXPECT_EQ(Conductor::safeFrames, frames) << "a step past the range is refused";
        EXPECT_EQ(get("frames"), Dynamic(frames));
    }
    set("frames", 10);
    Conductor::recalculateTimings();
    o.left();
    EXPECT_EQ(get("frames"), Dynamic(9));
    EXPECT_EQ(Conductor::safeFrames, 9);
    // 9/60 s is 150 ms, and the scale is that window divided by the 166 ms of 10 frames.
    EXPECT_EQ(Conductor::safeZoneOffset, 150);
    EXPECT_DOUBLE_EQ(Conductor::timeScale, 150.0 / 166);

    // A text reads as 0, so as the range's low end; a number beyond the range as its end, from
    // which a step never wraps.
    set("frames", "ten");
    Conductor::recalculateTimings();
    EXPECT_EQ(Conductor::safeFrames, 1);
    o.left();
    EXPECT_EQ(Conductor::safeFrames, 1);
    set("frames", INT32_MIN);
    Conductor::recalculateTimings();
    o.left();
    EXPECT_EQ(Conductor::safeFrames, 1);
    o.right();
    EXPECT_EQ(Conductor::safeFrames, 2);
    set("frames", INT32_MAX);
    Conductor::recalculateTimings();
    o.right();
    EXPECT_EQ(Conductor::safeFrames, 20);
}

TEST_F(OptionsTest, FrameRateCapStepsWithinTheRangeStartUpKeeps) {
    DocumentRootFixture root;
    struct Case {
        Dynamic stored;  // null: absent
        bool up;
        int32_t rate;
        Dynamic expected;
        const char* text;
    };
    // An ordinary step of 10 is stored as a float (144 up gives 154.0), a value held at the upper
    // end as an int (284 up gives 290, not 294). Stepping down from 50 jumps to the refresh rate,
    // to 60 if the rate is 0, and to 290 if it is higher than that. An absent or text value counts
    // as 0 and ends at 50. The "Hz (Refresh Rate)" ending appears when the cap equals the rate.
    const Case cases[] = {
        {280.0, true, 144, 290.0, "Current FPS Cap: 290"},
        {290, true, 144, 290, "Current FPS Cap: 290"},
        {300, false, 144, 290, "Current FPS Cap: 290"},
        {284, true, 144, 290, "Current FPS Cap: 290"},
        {144, true, 144, 154.0, "Current FPS Cap: 154"},
        {154.0, false, 144, 144.0, "Current FPS Cap: 144Hz (Refresh Rate)"},
        {120, false, 60, 110.0, "Current FPS Cap: 110"},
        {60, false, 60, 50.0, "Current FPS Cap: 50"},
        {50.0, false, 144, 144, "Current FPS Cap: 144Hz (Refresh Rate)"},
        {50.0, false, 0, 60, "Current FPS Cap: 60"},
        {50.0, false, 360, 290, "Current FPS Cap: 290"},
        {nullptr, true, 0, 50, "Current FPS Cap: 50"},
        {"fast", false, 0, 50, "Current FPS Cap: 50"},
    };
    FPSCapOption o("d");
    EXPECT_FALSE(o.press());
    EXPECT_EQ(o.getDisplay(), "FPS Cap");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toString() + (c.up ? " up" : " down") + " at " + std::to_string(c.rate));
        FlxG::save->data = Dynamic::record();
        if (!c.stored.isNull()) set("fpsCap", c.stored);
        // The rate is copied into the function, which stays installed in a static after the loop's
        // case is gone.
        FPSCapOption::refreshRate = [rate = c.rate] { return rate; };
        c.up ? o.right() : o.left();
        // The type is compared by itself, so that a float 290.0 and an int 290 are told apart.
        EXPECT_EQ(get("fpsCap").type(), c.expected.type());
        EXPECT_EQ(get("fpsCap"), c.expected);
        EXPECT_EQ(root.main->getFPSCap(), c.expected.asFloat()) << "applied at once";
        EXPECT_EQ(o.getValue(), c.text);
    }
}

TEST_F(OptionsTest, OffsetTimingLoadsTheFirstWeeksChartOrStays) {
    OffsetMenu o("d");
    EXPECT_EQ(o.getDisplay(), "Time your offset");
    // Values other than 0, so that a reset made before the chart is known to load would show up.
    SongSession::current().storyWeek = 3;
    SongSession::current().storyDifficulty = 2;
    EXPECT_FALSE(o.press()) << "no chart";
    EXPECT_TRUE(logged("Cannot load the offset chart"));
    EXPECT_FALSE(SongSession::current().offsetTesting);
    EXPECT_EQ(SongSession::current().storyWeek, 3) << "nothing changes without a chart";
    EXPECT_EQ(SongSession::current().storyDifficulty, 2);

    // The chart has to exist before the manifest is written and loaded, as the entry finds it
    // through the loaded content.
    put("data/warmup/warmup.json", R"({"song":{"song":"Warmup","notes":[],"bpm":100}})");
    writeManifest("default");
    load("default");
    bool made = false;
    ScreenMakers::song = [&made] {
        made = true;
        return std::make_shared<PlaceholderState>("PlayState");
    };
    log.clear();
    SongSession::current().isStoryMode = true;
    // The result is false on success as well as on failure, so the maker's flag and the session
    // are what tell the two apart.
    EXPECT_FALSE(o.press());
    EXPECT_TRUE(made);
    EXPECT_EQ(SongSession::current().SONG.get("song").stringOr(""), "Warmup");
    EXPECT_FALSE(SongSession::current().isStoryMode);
    EXPECT_EQ(SongSession::current().storyWeek, 0);
    EXPECT_EQ(SongSession::current().storyDifficulty, 0);
    EXPECT_TRUE(SongSession::current().offsetTesting);
    EXPECT_EQ(linesEndingIn("switch"), 1);
    // The logged week is 0 and no longer 3, so the line is written after the session has been
    // reset.
    EXPECT_EQ(linesEndingIn("CUR WEEK0"), 1);
}

}  // namespace
