/*
 * Runs the title screen from its start-up work through the beat-driven intro to the main menu,
 * together with the version check, the outdated notice and the mod folder overlay. The title is
 * built about a second after it opens, so tests wait just over a second before touching its
 * sprites or cards. Intro cards follow the music's beats, or a clock of their own when no music
 * plays, and end at beat 16 or on accept. The version check answers from a worker thread, and its
 * result counts only once the main thread has run its pending work. Much of the state involved is
 * static, so tests set or reset it before each case.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chart/Song.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxGame.h"
#include "engine/text/FlxText.h"
#include "menus/FreeplayState.h"
#include "menus/MainMenuState.h"
#include "menus/OutdatedSubState.h"
#include "menus/StoryMenuState.h"
#include "menus/TitleState.h"
#include "platform/app/Lib.h"
#include "platform/app/MainThread.h"
#include "platform/assets/ContentPaths.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "platform/net/HttpRequest.h"
#include "song/Conductor.h"
#include "support/Patience.h"
#include "tests/platform/net/LoopbackServer.h"
#include "tests/source/menus/MenuFixture.h"
#include "util/CoolUtil.h"
#include "widgets/Alphabet.h"

using flixel::FlxG;

namespace {

// Adds access to the intro's text rows and to a requested but not yet performed state switch.
class TitleTest : public MenuFixture {
protected:
    // Only shows the state and does not wait for the title to be built; a caller that needs the
    // logo, the cards or the prompt has to advance time first.
    std::shared_ptr<TitleState> open() { return show(std::make_shared<TitleState>()); }
    // Lists the card lines in the order they were added. It reads textGroup without a null check,
    // so call it only once the title has been built.
    std::vector<std::string> cards(const std::shared_ptr<TitleState>& t) const {
        std::vector<std::string> out;
        for (const auto& a : t->textGroup->members) out.push_back(a->text);
        return out;
    }
    // Looks at the switch the game has been asked for, before it is carried out. The result is
    // null both when nothing is requested and when the requested state is another screen.
    std::shared_ptr<MainMenuState> menuRequested() const {
        return std::dynamic_pointer_cast<MainMenuState>(FlxG::game->_requestedState);
    }
};

TEST_F(TitleTest, CreateDoesTheStartUpDutiesOnce) {
    auto t = open();
    EXPECT_TRUE(std::filesystem::is_directory(home / "assets" / "replays"));
    ASSERT_TRUE(polymod::Polymod::folder());
    EXPECT_EQ(*polymod::Polymod::folder(), home / "mods" / "introMod");
    EXPECT_TRUE(logged("hello"));
    EXPECT_TRUE(logged(" assets (DEFAULT)"));
    EXPECT_EQ(FlxG::save->name, "groovix");
    EXPECT_EQ(FlxG::save->path, "quietfox42");
    EXPECT_TRUE(FlxG::save->data.get("flashing").boolOr(false)) << "defaults filled";
    EXPECT_TRUE(DiscordClient::running());
    EXPECT_EQ(t->curWacky.size(), 2u) << "a pair from the shipped intro file";
    EXPECT_FALSE(t->logoBl) << "nothing shown in the first second";
    // Just past the first second, after which the logo and the intro exist.
    seconds(1.05);
    ASSERT_TRUE(t->logoBl);
    EXPECT_FALSE(t->skippedIntro);
    EXPECT_TRUE(t->blackScreen->visible);
    EXPECT_EQ(Conductor::bpm, 130);
    EXPECT_EQ(timesRequested("assets/music/menuTheme.ogg"), 1);
    EXPECT_LT(FlxG::sound->music->get_volume(), 0.05) << "fading in over 4 s";
    EXPECT_TRUE(flixel::addons::transition::FlxTransitionableState::defaultTransIn);

    // A second visit: one presence client, the intro skipped as soon as the title is built.
    FlxG::switchState(std::make_shared<TitleState>());
    seconds(0.75);  // the title's out-transition plays first
    auto again = std::dynamic_pointer_cast<TitleState>(FlxG::get_state());
    ASSERT_TRUE(again);
    // Without this the checks below could pass on the first title, whose intro state differs.
    ASSERT_NE(again, t);
    seconds(1.05);
    EXPECT_TRUE(again->skippedIntro);
    // Counted over both visits: the second title must find the presence client already running.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Discord Client initialized"), 1);
    EXPECT_EQ(timesRequested("assets/music/menuTheme.ogg"), 1) << "the music goes on";
}

// A save that has stored open weeks keeps the first week open, whatever the list said.
TEST_F(TitleTest, AStoredWeekListKeepsTheFirstWeekOpen) {
    struct Case {
        bool stored;
        std::vector<bool> before, after;
    };
    // With nothing stored the list is left alone. With a stored list the two-entry case gains a
    // leading true, so {false, true} becomes {true, false, true}, while the five-entry case keeps
    // its length and has entry 0 turned to true.
    const Case cases[] = {
        {false, {false, true}, {false, true}},
        {true, {false, true}, {true, false, true}},
        {true, {false, true, true, true, false}, {true, true, true, true, false}},
    };
    for (const Case& c : cases) {
        // Clears what an earlier case stored, so that each row depends on its own flag alone.
        eraseGameSlot();
        if (c.stored) {
            // The slot lives only in this block and is flushed before open(), so the title reads
            // the stored list from the save and not from this object.
            flixel::util::FlxSave slot;
            ASSERT_TRUE(slot.bind("groovix", std::string("quietfox42")));
            auto list = platform::Dynamic::array();
            list.push(platform::Dynamic(false));
            slot.data.set("weekUnlocked", list);  // the stored value itself is not read
            slot.flush();
        }
        StoryMenuState::weekUnlocked = c.before;
        open();
        EXPECT_EQ(StoryMenuState::weekUnlocked, c.after) << c.stored << " " << c.before.size();
    }
}

TEST_F(TitleTest, IntroCardsFollowTheBeats) {
    // Ten seconds of tone outlast the intro, whose beat 16 comes at about 7.4 s.
    music = longTone(10);
    auto t = open();
    // Replaces the pair picked at opening with known lines. They are read only when their beats
    // come, so setting them here is early enough.
    t->curWacky = {"first line", "second line"};
    std::map<int, std::vector<std::string>> seen;
    std::map<int, bool> present;
    int last = -1;
    // At 17 ms a step this stops after 10.2 s at the latest, so an intro that never ends fails the
    // checks below and does not hang.
    for (int i = 0; i < 600 && !t->skippedIntro; ++i) {
        play(0.017);
        if (t->textGroup && t->curBeat != last) {
            last = t->curBeat;
        }
        if (t->textGroup) {
            // Later steps within a beat overwrite earlier ones, so each entry holds the cards as
            // they stood at the end of that beat.
            seen[t->curBeat] = cards(t);
            present[t->curBeat] = t->ngSpr->visible;
        }
    }
    using V = std::vector<std::string>;
    EXPECT_EQ(seen[1], (V{"Marro Engine", "by"}));
    EXPECT_EQ(seen[3], (V{"Marro Engine", "by", "MarroDeveloper"}));
    // Beat 4 clears the group, as 8 and 12 do, so each set of cards starts from an empty screen.
    EXPECT_EQ(seen[4], V{});
    EXPECT_EQ(seen[5], V{"present"});
    EXPECT_TRUE(present[5]);
    EXPECT_FALSE(present[8]);
    EXPECT_EQ(seen[8], V{});
    EXPECT_EQ(seen[9], V{"first line"});
    EXPECT_EQ(seen[11], (V{"first line", "second line"}));
    EXPECT_EQ(seen[12], V{});
    EXPECT_EQ(seen[15], (V{"QUILLON", "VS", "GVX"}));
    EXPECT_TRUE(t->skippedIntro);
    EXPECT_EQ(t->curBeat, 16);
    // 16 beats of 60000 / 130 ms make about 7385 ms. The tolerance of 40 ms allows for a little
    // over two steps of 17 ms.
    EXPECT_NEAR(Conductor::songPosition, 16 * 60000.0 / 130, 40) << "beat 16 about 7.4 s in";
    EXPECT_EQ(FlxG::camera->_fxFlashDuration, 4);
    // Card rows: centred, 60 px apart from 200, the fixed lower line at 500.
    t->deleteCoolText();
    // The group was emptied first, so the rows start at index 0: the first at 200, the second at
    // 200 + 60 = 260.
    t->createCoolText({"AB", "CD"});
    auto rows = t->textGroup->members;
    EXPECT_DOUBLE_EQ(rows[0]->y, 200);
    EXPECT_DOUBLE_EQ(rows[1]->y, 260);
    EXPECT_NEAR(rows[0]->x, (FlxG::width - rows[0]->get_width()) / 2, 1e-9);
    t->addprsent("x");
    EXPECT_DOUBLE_EQ(t->textGroup->members[2]->y, 500);
    // After the reveal the beat only bumps the logo.
    play(0.5);
    EXPECT_EQ(t->logoBl->animation->get_name(), "bump");
}

// Menu music that cannot play (a corrupt file gives no sound) leaves the intro to its own clock:
// the cards come on their beats and the title is shown after the sixteenth.
TEST_F(TitleTest, TheIntroGoesOnByItsOwnClockWhenTheMusicCannotPlay) {
    silent = {"assets/music/menuTheme.ogg"};
    auto t = open();
    seconds(1.05);
    ASSERT_TRUE(t->logoBl);
    // Covers both forms of silence, no sound object at all and one that is not playing.
    ASSERT_FALSE(FlxG::sound->music && FlxG::sound->music->get_playing());
    seconds(1.6);  // beat 3 at 130 bpm is 1.38 s in, beat 4 1.85 s
    // The title was built about 1 s in, so at 2.65 s the intro's own clock stands near 1.65 s,
    // between beats 3 and 4. All three lines are up and not yet cleared.
    EXPECT_EQ(cards(t), (std::vector<std::string>{"Marro Engine", "by", "MarroDeveloper"}));
    // Brings that clock to about 7.75 s, past beat 16 at 7.38 s.
    seconds(6.1);
    EXPECT_TRUE(t->skippedIntro);
    EXPECT_EQ(t->curBeat, 16);
}

// One key means three things, depending on the stage: before the title exists it does nothing,
// during the intro it ends it, and afterwards it leaves for the main menu. Each press here is
// checked against the stage it falls in.
TEST_F(TitleTest, AcceptWaitsThenEndsTheIntroThenLeaves) {
    auto t = open();
    press(ENTER);
    EXPECT_FALSE(t->skippedIntro) << "nothing before the title exists";
    seconds(1.1);
    press(ENTER);
    EXPECT_TRUE(t->skippedIntro) << "the intro ends at once";
    EXPECT_FALSE(t->transitioning);
    EXPECT_EQ(FlxG::camera->_fxFlashDuration, 4);
    const auto before = cards(t);
    // Three seconds hold more than six beats at 130 bpm, enough for any card still to come to show
    // up.
    play(3);
    EXPECT_EQ(cards(t), before) << "no more cards";

    // Forgets earlier requests, so the confirm sound is counted from the accept that leaves the
    // title.
    requested.clear();
    press(ENTER);
    EXPECT_TRUE(t->transitioning);
    EXPECT_TRUE(MainMenuState::firstStart);
    EXPECT_EQ(t->titleText->animation->get_name(), "press") << "flashing is on by default";
    EXPECT_EQ(timesRequested("assets/sounds/confirmMenu.ogg"), 1);
    press(ENTER);
    EXPECT_EQ(timesRequested("assets/sounds/confirmMenu.ogg"), 1) << "a second accept is ignored";
    // The title stays for about two seconds after the accept: it is still up at 1.8 s, and by 2.1
    // s the version check has run.
    seconds(1.8);
    EXPECT_EQ(FlxG::get_state(), t);
    seconds(0.3);
    EXPECT_TRUE(logged("Version check off: no version-file address set"));
    seconds(0.8);  // through the out-transition
    EXPECT_TRUE(std::dynamic_pointer_cast<MainMenuState>(FlxG::get_state()));
}

// As a player: the title up, Enter, 4.5 s, then Down and Enter on the main menu as it
// fades in. Both keys count: free play opens.
TEST_F(TitleTest, KeysOnTheMainMenuAsItFadesInAreKept) {
    open();
    seconds(1.1);
    // This press only ends the intro; the next one leaves the title.
    press(ENTER);  // the intro ends
    seconds(0.5);
    press(ENTER);
    seconds(4.5);
    auto menu = std::dynamic_pointer_cast<MainMenuState>(FlxG::get_state());
    // The message names the state actually found and whether a substate covers it, since either
    // could swallow the keys that follow.
    ASSERT_TRUE(menu) << "the main menu is up, not " << typeid(*FlxG::get_state()).name()
                      << (FlxG::get_state()->subState ? " with a substate" : "");
    press(DOWN);
    EXPECT_EQ(menu->curSelected, 1) << "Down moves to free play";
    press(ENTER);
    EXPECT_TRUE(menu->selectedSomethin) << "Enter is taken";
    seconds(2);
    EXPECT_TRUE(std::dynamic_pointer_cast<FreeplayState>(FlxG::get_state())) << "free play opens";
}

TEST_F(TitleTest, NoPressedPromptWithFlashingOff) {
    TitleState::initialized = true;  // a later visit: the title comes at once
    auto t = open();
    seconds(1.1);
    // Set after the title is built and before the accept, so the setting has to be read at the
    // moment of the press. The prompt then keeps its "idle" animation although the switch goes
    // ahead.
    FlxG::save->data.set("flashing", false);
    press(ENTER);
    EXPECT_TRUE(t->transitioning);
    EXPECT_EQ(t->titleText->animation->get_name(), "idle");
}

// Each case runs a real request against a local server: a newer version, the same version, an HTTP
// error and no answer at all. Only the first may change needVer; the failures leave a log line and
// still lead to the main menu.
TEST_F(TitleTest, VersionCheckOverLoopback) {
    struct Case {
        std::string answer;
        bool silent;
        std::string logPart;  // empty: no log line at all
        std::string needVer;
    };
    const Case cases[] = {
        {"HTTP/1.0 200 OK\r\n\r\n9.9.9;\n- new notes\n- fixes", false, "outdated lmao! 9.9.9 != 1.5.4",
         "9.9.9"},
        {"HTTP/1.0 200 OK\r\n\r\n1.5.4;\n- nothing", false, "", "IDFK LOL"},
        {"HTTP/1.0 500 Oops\r\n\r\n", false, "error: HTTP status 500", "IDFK LOL"},
        {"", true, "error: timed out waiting for the answer", "IDFK LOL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logPart);
        // Puts needVer back to "IDFK LOL", without which the 9.9.9 taken in the first case would
        // still be there in the second.
        OutdatedSubState::resetStatics();
        // A server that answers has all the time it needs; the silent one is waited for 0.3 s.
        OutdatedSubState::versionCheckTimeoutMs = c.silent ? 300 : testsupport::kPatienceMs;
        LoopbackServer server;
        server.answer = c.answer;
        server.silent = c.silent;
        server.start();
        OutdatedSubState::versionFileUrl = server.url();
        log.clear();
        // Removes the request left by the previous case, so the check after checkVersion() sees
        // only its own.
        FlxG::game->_requestedState = nullptr;
        TitleState::checkVersion();
        EXPECT_TRUE(menuRequested()) << "every outcome opens the main menu";
        // The request runs on a worker: nothing is taken before the main thread runs its work.
        EXPECT_EQ(OutdatedSubState::needVer, "IDFK LOL");
        // The order matters: joining the worker makes sure its result has been handed over, and
        // running the pending work then applies it. The other way round the queue could still be
        // empty.
        platform::HttpRequest::joinWorkers();
        platform::MainThread::runPending();
        // The message after << is evaluated only when the check fails, that is when the log has a
        // line, so front() is never called on an empty log.
        if (c.logPart.empty())
            EXPECT_TRUE(log.empty()) << log.front();
        else
            EXPECT_TRUE(logged(c.logPart));
        EXPECT_EQ(OutdatedSubState::needVer, c.needVer);
        if (c.needVer == "9.9.9") EXPECT_EQ(OutdatedSubState::currChanges, "- new notes\n- fixes");
    }
    // Leaves no requested switch behind for what runs after the loop.
    FlxG::game->_requestedState = nullptr;
}

// With no address set there is nothing to check: one line of information in a run, however often
// the title is left, and no error.
TEST_F(TitleTest, NoVersionFileAddressIsToldOnce) {
    OutdatedSubState::versionFileUrl.clear();
    // Three visits with the request cleared each time: each must ask for the main menu by itself,
    // while the log line is expected once for all three.
    for (int visit = 0; visit < 3; ++visit) {
        FlxG::game->_requestedState = nullptr;
        TitleState::checkVersion();
        EXPECT_TRUE(menuRequested());
    }
    FlxG::game->_requestedState = nullptr;
    EXPECT_EQ(std::count(log.begin(), log.end(), "Version check off: no version-file address set"), 1);
    for (const auto& line : log) EXPECT_EQ(line.find("error"), std::string::npos) << line;
}

TEST_F(TitleTest, TheOutdatedRule) {
    struct Case {
        std::string answer;
        std::string nightly;
        bool leftState;
        bool outdated;
        std::string changes;
    };
    // The running version is 1.5.4. An answer of "1.5" differs from it but does not count as
    // outdated, and blanks or line breaks around the version are ignored. The change notes start
    // at the first dash, so "1.6.0;new-stuff" gives "-stuff"; without a dash the whole answer is
    // used. A nightly build, or a notice already left, is never outdated.
    const Case cases[] = {
        {"1.5.4;-x", "", false, false, ""},
        {"1.5;-x", "", false, false, ""},
        {"  1.5.4\n;-x", "", false, false, ""},
        {"1.6.0;new-stuff", "", false, true, "-stuff"},
        {"2.0;no dash", "", false, true, "2.0;no dash"},
        {"no semicolon at all", "", false, false, ""},
        {"1.6.0;-x", "-nightly", false, false, ""},
        {"1.6.0;-x", "", true, false, ""},
        {std::string("\xff\xfe;-\x01", 5), "", false, true, "-\x01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        OutdatedSubState::resetStatics();
        MainMenuState::nightly = c.nightly;
        // The running version carries the nightly suffix too, so both fields agree as they would
        // in such a build.
        MainMenuState::marroEngineVer = "1.5.4" + c.nightly;
        OutdatedSubState::leftState = c.leftState;
        EXPECT_EQ(OutdatedSubState::takeAnswer(c.answer), c.outdated);
        if (c.outdated) {
            EXPECT_EQ(OutdatedSubState::needVer, OutdatedSubState::parse(c.answer).version) << "kept as read";
            EXPECT_EQ(OutdatedSubState::currChanges, c.changes);
        } else {
            // An answer that is not outdated must not be stored, so the initial text stays.
            EXPECT_EQ(OutdatedSubState::needVer, "IDFK LOL");
        }
    }
}

TEST_F(TitleTest, TheNoticeShowsTheVersionsOpensTheChangelogAndLeaves) {
    std::vector<std::string> opened;
    // Records the addresses and reports success, so no browser opens during the test.
    platform::Lib::setUrlOpener([&](const std::string& url, const std::string&) {
        opened.push_back(url);
        return true;
    });
    PlayerSettings::init();
    auto n = show(std::make_shared<OutdatedSubState>());
    // No check has run, so the notice shows the initial values of the version and the notes.
    EXPECT_NE(n->txt->text.find("You are on 1.5.4\nwhile the most recent version is IDFK LOL."),
              std::string::npos);
    EXPECT_NE(n->txt->text.find("What's new:\n\ndk\n"), std::string::npos);
    EXPECT_DOUBLE_EQ(n->logo->alpha, 0.8);
    EXPECT_NEAR(n->logo->angle, 0, 1e-3);
    press(ENTER);
    EXPECT_TRUE(opened.empty()) << "no changelog address set";
    EXPECT_TRUE(logged("No changelog address set"));
    OutdatedSubState::changelogUrl = "https://example.invalid/changelog/";
    press(ENTER);
    ASSERT_EQ(opened.size(), 1u);
    // The space in "IDFK LOL" is encoded as %20 and the version is appended to the configured
    // address.
    EXPECT_EQ(opened[0], "https://example.invalid/changelog/IDFK%20LOL")
        << "the version stays one path segment";
    EXPECT_EQ(FlxG::get_state(), n);

    // The first swing ends at -10 after two seconds and the next ends at 10 two seconds later; the
    // half degree of tolerance absorbs the extra 20 ms.
    seconds(2.02);
    EXPECT_NEAR(n->logo->angle, -10, 0.5);
    // The mask drops the alpha byte, so only red, green and blue are compared.
    EXPECT_EQ(uint32_t(n->bg->color) & 0xFFFFFF,
              uint32_t(flixel::util::FlxColor::fromString("#4e7093").value()) & 0xFFFFFF);
    seconds(2);
    EXPECT_NEAR(n->logo->angle, 10, 0.5) << "swings from -10 to 10";

    press(ESCAPE);
    EXPECT_TRUE(OutdatedSubState::leftState);
    EXPECT_TRUE(std::dynamic_pointer_cast<MainMenuState>(FlxG::get_state()));
    // 9.9.9 would count as outdated on a fresh start; leaving the notice set leftState, which
    // overrules it.
    EXPECT_FALSE(OutdatedSubState::takeAnswer("9.9.9;-x")) << "never outdated after back";
}

// What a player puts in mods/introMod reaches the title screen and the game's own readers.
TEST_F(TitleTest, TheModFolderServesTheTitleAndTheGameReaders) {
    const auto mod = home / "mods" / "introMod";
    // Creates the folders on the way and writes in binary mode, so the PNG bytes arrive unchanged
    // on every platform.
    auto write = [&](const std::string& rel, const std::string& bytes) {
        std::filesystem::create_directories((mod / rel).parent_path());
        std::ofstream(mod / rel, std::ios::binary) << bytes;
    };
    // The double dash splits a line into its two cards, here "modded" and "intro". The files are
    // written before open() because the title picks its pair while it is created.
    write("data/introText.txt", "modded--intro");
    std::vector<uint32_t> pixels(40 * 20, 0xFF12AB34);
    const auto png = platform::png::encode(40, 20, pixels.data());
    write("images/logo3.png", std::string(png.begin(), png.end()));
    // The two special folders change shipped files without replacing them: _append adds its text
    // at the end, and _merge overlays only the JSON fields it names, here the speed.
    write("_append/data/freeplaySonglist.txt", "Extra Song:bf:1\n");
    write("_merge/data/warmup/warmup.json", R"({"song":{"speed":3.25}})");

    auto t = open();
    EXPECT_EQ(t->curWacky, (std::vector<std::string>{"modded", "intro"})) << "the only pair the mod has";
    seconds(1.05);
    ASSERT_TRUE(t->ngSpr && t->ngSpr->graphic);
    const auto& picture = t->ngSpr->graphic->bitmap;
    EXPECT_EQ(picture->width(), 40);
    EXPECT_EQ(picture->getPixel32(20, 10), 0xFF12AB34u);
    // Sets the beats by hand instead of playing to them: 9 shows the first line of the pair and 11
    // adds the second.
    t->curBeat = 9;
    t->beatHit();
    t->curBeat = 11;
    t->beatHit();
    EXPECT_EQ(cards(t), (std::vector<std::string>{"modded", "intro"}));

    const auto songs = CoolUtil::coolTextFile(Paths::txt("freeplaySonglist"));
    ASSERT_GT(songs.size(), 1u);
    EXPECT_EQ(songs.back(), "Extra Song:bf:1");
    const auto chart = Song::loadFromJson("warmup", "warmup");
    // 3.25 has an exact binary form, so an exact comparison is fine here.
    EXPECT_EQ(chart["speed"].asFloat(), 3.25);
    EXPECT_EQ(chart["song"].asString(), "Warmup") << "the rest of the chart as shipped";
    // Reads the chart from the content root directly, so the number of notes is compared with the
    // shipped file and not with the merged one.
    const auto shipped = platform::ContentPaths::readFile(
        platform::ContentPaths::root() / "data/warmup/warmup.json", platform::ContentPaths::MAX_TEXT_BYTES);
    ASSERT_TRUE(shipped);
    EXPECT_EQ(chart["notes"].size(), platform::Dynamic::parseJson(*shipped)["song"]["notes"].size());
}

TEST_F(TitleTest, ModOverlayResolvesOnlyInsideItsFolder) {
    std::filesystem::create_directories(home / "mods" / "introMod" / "data");
    std::ofstream(home / "mods" / "introMod" / "data" / "introText.txt") << "a--b";
    std::ofstream(home / "mods" / "secret.txt") << "no";
    polymod::Polymod::init({"mods", {"introMod"}});
    EXPECT_EQ(polymod::Polymod::resolve("data/introText.txt"),
              std::filesystem::canonical(home / "mods" / "introMod" / "data" / "introText.txt"));
    // Covers a climb out of the folder at the start and in the middle of a path, an absolute path,
    // an empty one, a directory in place of a file and a name that does not exist.
    for (const char* bad :
         {"../secret.txt", "data/../../secret.txt", "/etc/passwd", "", "data", "missing.txt"})
        EXPECT_FALSE(polymod::Polymod::resolve(bad)) << bad;
    // The link's own path lies inside the mod folder, so a check on the text of the path would
    // accept it; it is refused because its target lies outside.
    std::filesystem::create_symlink(home / "mods" / "secret.txt", home / "mods" / "introMod" / "link.txt");
    EXPECT_FALSE(polymod::Polymod::resolve("link.txt")) << "a link leaving the folder";
    for (const polymod::Polymod::Params& p :
         {polymod::Polymod::Params{"..", {"introMod"}}, polymod::Polymod::Params{"mods", {"../x"}},
          polymod::Polymod::Params{"/abs", {"introMod"}}}) {
        // An earlier init in this test succeeded, so the empty folder() also shows that a refused
        // init drops the previous mod folder.
        polymod::Polymod::init(p);
        EXPECT_FALSE(polymod::Polymod::folder());
    }
}

}  // namespace
