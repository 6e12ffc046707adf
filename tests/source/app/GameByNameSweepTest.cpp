#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "app/ByName.h"
#include "content/ManifestResources.h"
#include "content/Paths.h"
#include "engine/core/FlxG.h"
#include "engine/reflect/Registry.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/util/FlxSave.h"
#include "platform/Dynamic.h"
#include "platform/app/MainThread.h"
#include "platform/assets/Assets.h"
#include "platform/display/Sprite.h"
#include "play/PlayState.h"
#include "play/SongSession.h"
#include "scoring/Highscore.h"
#include "song/Conductor.h"
#include "support/ByNameSweep.h"
#include "support/Patience.h"
#include "tests/source/AssetLibraries.h"
#include "video/GlobalVideo.h"
#include "video/MP4Handler.h"
#include "video/WebmPlayer.h"

// The game's own registered classes through the same sweep as the engine's (tests/engine/reflect):
// made by name, written and called with hostile values, and again once destroyed. Each case runs on
// the shipped content, from fresh game statics and an empty save record, with a small song in the
// installed session for the song screen it makes; it puts all of that back.
namespace {

using flixel::reflect::ClassInfo;
using flixel::reflect::ObjectRef;
using flixel::reflect::Registry;
using flixel::reflect::Value;
using platform::Dynamic;

class GameByNameSweep : public bynamesweep::ByNameSweep {
protected:
    void SetUp() override {
        resetGameStatics();
        savedData_ = flixel::FlxG::save->data;
        flixel::FlxG::save->data = platform::Dynamic::record();
        // The shipped content, so that characters, icons and notes are made of their pictures.
        platform::Assets::reset();
        loadLibraries({"default", "shared", "songs"});
        ManifestResources::installProviders();
        Paths::setCurrentLevel("week0");
        ByNameSweep::SetUp();
    }
    void TearDown() override {
        ByNameSweep::TearDown();
        ManifestResources::uninstallProviders();
        platform::Assets::reset();
        platform::MainThread::clear();
        flixel::FlxG::bitmap->reset();
        flixel::FlxG::save->data = savedData_;
        resetGameStatics();
    }

    // The classes whose constructor takes none of the sweep's simple arguments.
    std::vector<Value> madeWith(const std::string& cls) override {
        const Dynamic header = Dynamic::array({"#TITLE:Sweep;", "#BPMS:0.000=120.000;", "#OFFSET:0;"});
        if (cls == "Replay") return {Value("sweep.marroReplay"), Value(10)};
        if (cls == "smTools.SMHeader") return {Value(header)};
        if (cls == "smTools.SMMeasure") return {Value(Dynamic::array({"1000", "0100", "0010", "0001"}))};
        if (cls == "smTools.SMFile") {
            Dynamic lines = header;
            for (const char* l : {"", "//---------------dance-double - ----------------",
                                  "#NOTES:", "     dance-double:", "     :", "     Hard:", "     9:",
                                  "     0.1,0.2,0.3,0.4,0.5:", "10000000", "01000000", ",", "00100000", ";"})
                lines.push(Dynamic(l));
            return {Value(lines)};
        }
        if (cls == "DocumentClass") return {Value(ObjectRef(std::make_shared<platform::Sprite>()))};
        return {};
    }

    // A song in the session, so that a song screen made by name builds its notes and characters.
    void beforeMaking() override {
        PlayState::resetStatics();
        SongSession::current().SONG = smallSong();
    }

    static void loadLibraries(std::initializer_list<const char*> names) {
        testsupport::loadAssetLibraries(names);
    }

    // Two sections of four notes, the player's and the opponent's, one of them held.
    static Dynamic smallSong() {
        Dynamic sections = Dynamic::array();
        for (const bool mustHit : {true, false}) {
            Dynamic notes = Dynamic::array();
            for (int lane = 0; lane < 4; ++lane)
                notes.push(Dynamic::array(
                    {Dynamic(500.0 * (lane + 1)), Dynamic(lane), Dynamic(lane == 2 ? 300 : 0)}));
            Dynamic section = Dynamic::record();
            section.set("sectionNotes", notes);
            section.set("mustHitSection", mustHit);
            section.set("lengthInSteps", 16);
            sections.push(section);
        }
        Dynamic song = Dynamic::record();
        song.set("song", "Sweep");
        song.set("bpm", 120);
        song.set("speed", 1);
        song.set("needsVoices", false);
        song.set("notes", sections);
        return song;
    }

    static void resetGameStatics() {
        PlayState::resetStatics();
        Conductor::reset();
        Highscore::reset();
        GlobalVideo::reset();
        MP4Handler::resetStatics();
        webm::WebmPlayer::SKIP_STEP_LIMIT = 0;
    }

private:
    platform::Dynamic savedData_;
};

// A song screen running on the small song, the current screen of the game.
class GameByNameSweepInSong : public GameByNameSweep {
protected:
    void SetUp() override {
        GameByNameSweep::SetUp();
        startSong();
    }
    // The song screen, started again when a write or call before ended it.
    std::shared_ptr<PlayState> runningSong() {
        if (!std::dynamic_pointer_cast<PlayState>(flixel::FlxG::get_state())) startSong();
        return std::dynamic_pointer_cast<PlayState>(flixel::FlxG::get_state());
    }
    void startSong() {
        PlayState::resetStatics();
        SongSession::current().SONG = smallSong();
        auto song = std::make_shared<PlayState>();
        flixel::FlxG::switchState(song);
        step(3);
        // The scene is built once its pictures are decoded: any number of frames on a busy machine.
        EXPECT_TRUE(testsupport::waitUntil(
            [&] { return song->generatedMusic || flixel::FlxG::get_state() != song; }, [&] { step(1); }))
            << "the song's scene was never built";
    }
};

TEST_P(GameByNameSweep, NothingCrashesAndOnlyTheRegistrysErrorGetsOut) {
    sweep(GetParam());
}

TEST_P(GameByNameSweep, InOtherOrdersNothingCrashesOrHangs) {
    sweepInOtherOrders(GetParam());
}

// The classes the game adds to the engine's: those listed once the game's entries are declared
// and not before (found once: the list is asked for by each of the sweeps above).
std::vector<std::string> gameClasses() {
    static const std::vector<std::string> names = [] {
        std::set<std::string> engine;
        for (const ClassInfo* cls : Registry::classes()) engine.insert(cls->name());
        registerGameByName();
        std::vector<std::string> found;
        for (const ClassInfo* cls : Registry::classes())
            if (!engine.count(cls->name())) found.push_back(cls->name());
        std::sort(found.begin(), found.end());
        return found;
    }();
    return names;
}

INSTANTIATE_TEST_SUITE_P(EveryGameClass, GameByNameSweep, ::testing::ValuesIn(gameClasses()),
                         bynamesweep::testName);

// The song screen's statics (the session's chart, story, counters, characters, strum lines) written
// with hostile values while a song runs, two frames after each write, so the song uses them. A
// value that ends the song (the clock past its end, no health) starts it again for the next.
TEST_F(GameByNameSweepInSong, SongScreenStaticsWrittenWhileASongRuns) {
    const ClassInfo* cls = Registry::findClass("PlayState");
    ASSERT_NE(cls, nullptr);
    ObjectRef statics = ObjectRef::ofClass(cls);
    for (const auto& p : cls->statics()) {
        if (!p.set) continue;
        for (const Value& v : bynamesweep::hostileValues()) {
            ASSERT_NE(runningSong(), nullptr);
            const std::string what = "PlayState." + p.name + " = " + bynamesweep::join({v});
            Value before;
            attempt(what, [&] { before = statics.get(p.name); });
            attempt(what, [&] { statics.set(p.name, v); });
            step(2);
            attempt(what + " put back", [&] { statics.set(p.name, before); });
        }
    }
}

// The running song screen's own members written with hostile values, a frame after each write.
TEST_F(GameByNameSweepInSong, SongScreenMembersWrittenWhileASongRuns) {
    const ClassInfo* cls = Registry::findClass("PlayState");
    ASSERT_NE(cls, nullptr);
    for (const auto& p : cls->properties()) {
        if (!p.set) continue;
        for (const Value& v : bynamesweep::hostileValues()) {
            auto song = runningSong();
            ASSERT_NE(song, nullptr);
            ObjectRef screen(song);
            const std::string what = "PlayState." + p.name + " = " + bynamesweep::join({v});
            Value before;
            attempt(what, [&] { before = screen.get(p.name); });
            attempt(what, [&] { screen.set(p.name, v); });
            step(1);
            attempt(what + " put back", [&] { screen.set(p.name, before); });
        }
    }
}

// The running song screen's operations called with no, hostile and too many arguments, a frame
// after each.
TEST_F(GameByNameSweepInSong, SongScreenOperationsCalledWhileASongRuns) {
    const ClassInfo* cls = Registry::findClass("PlayState");
    ASSERT_NE(cls, nullptr);
    std::set<std::string> seen;
    for (const ClassInfo* c = cls; c; c = c->base())
        for (const auto& m : c->methods()) {
            if (!seen.insert(m.name).second || m.name == "destroy") continue;
            auto song = runningSong();
            ASSERT_NE(song, nullptr);
            callOne(flixel::reflect::MethodRef(ObjectRef(song), m.name), m, "PlayState",
                    bynamesweep::hostileValues());
            step(1);
        }
}

// The song's characters and waiting notes, written and called by name as they play.
TEST_F(GameByNameSweepInSong, SongCharactersAndNotesSweptWhileTheyPlay) {
    auto song = runningSong();
    ASSERT_NE(song, nullptr);
    std::vector<ObjectRef> parts;
    for (const auto& c : {SongSession::current().dadSprite, SongSession::current().gfSprite})
        if (c) parts.emplace_back(c);
    if (SongSession::current().boyfriendSprite) parts.emplace_back(SongSession::current().boyfriendSprite);
    for (const auto& n : song->noteField().unspawnNotes)
        if (n) parts.emplace_back(n);
    ASSERT_FALSE(parts.empty());
    for (const ObjectRef& part : parts) {
        const ClassInfo* actual = part.classInfo();
        ASSERT_NE(actual, nullptr);
        writeAll(part, actual, actual->name());
        step(1);
        callAll(part, actual, actual->name(), true);
        step(1);
    }
}

}  // namespace
