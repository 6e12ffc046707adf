#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/ByName.h"
#include "engine/core/FlxG.h"
#include "engine/reflect/Registry.h"
#include "engine/util/FlxSave.h"
#include "platform/Dynamic.h"
#include "platform/display/Sprite.h"
#include "play/PlayState.h"
#include "play/PlayStateChangeables.h"
#include "scoring/Highscore.h"
#include "song/Conductor.h"
#include "support/ByNameSweep.h"
#include "video/GlobalVideo.h"
#include "video/MP4Handler.h"
#include "video/WebmPlayer.h"

// The game's own registered classes through the same sweep as the engine's (tests/engine/reflect):
// made by name, written and called with hostile values, and again once destroyed. The song's
// statics live in the installed song session; each case starts from fresh statics and an empty
// save record and puts both back.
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
        ByNameSweep::SetUp();
    }
    void TearDown() override {
        ByNameSweep::TearDown();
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
            for (const char* l : {"", "//---------------dance-double - ----------------", "#NOTES:",
                                  "     dance-double:", "     :", "     Hard:", "     9:",
                                  "     0.1,0.2,0.3,0.4,0.5:", "10000000", "01000000", ",", "00100000", ";"})
                lines.push(Dynamic(l));
            return {Value(lines)};
        }
        if (cls == "DocumentClass") return {Value(ObjectRef(std::make_shared<platform::Sprite>()))};
        return {};
    }

    static void resetGameStatics() {
        PlayState::resetStatics();
        PlayStateChangeables::reset();
        Conductor::reset();
        Highscore::reset();
        GlobalVideo::reset();
        MP4Handler::resetStatics();
        webm::WebmPlayer::SKIP_STEP_LIMIT = 0;
    }

private:
    platform::Dynamic savedData_;
};

TEST_P(GameByNameSweep, NothingCrashesAndOnlyTheRegistrysErrorGetsOut) {
    sweep(GetParam());
}

// The classes the game adds to the engine's: those listed once the game's entries are declared
// and not before.
std::vector<std::string> gameClasses() {
    std::set<std::string> engine;
    for (const ClassInfo* cls : Registry::classes()) engine.insert(cls->name());
    registerGameByName();
    std::vector<std::string> names;
    for (const ClassInfo* cls : Registry::classes())
        if (!engine.count(cls->name())) names.push_back(cls->name());
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(EveryGameClass, GameByNameSweep, ::testing::ValuesIn(gameClasses()),
                         bynamesweep::testName);

}  // namespace
