#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "SongFixture.h"
#include "characters/Character.h"
#include "chart/Song.h"
#include "content/ContentTable.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSubState.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/reflect/Registry.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxBar.h"
#include "engine/util/FlxTimer.h"
#include "menus/MainMenuState.h"
#include "menus/StoryMenuState.h"
#include "options/OptionsMenu.h"
#include "play/Note.h"
#include "play/PlayState.h"
#include "play/SongStage.h"
#include "scoring/Highscore.h"
#include "song/Conductor.h"

namespace {

using PlayStateSceneTest = SongFixture;

int32_t indexOf(const PlayState& s, const std::shared_ptr<flixel::FlxBasic>& b) {
    const auto it = std::find(s.members.begin(), s.members.end(), b);
    return it == s.members.end() ? -1 : static_cast<int32_t>(it - s.members.begin());
}

// The HUD stands where it should, up and downscrolled, the bar follows health, the HUD pieces
// are on the HUD camera and BOTPLAY on the game camera; the stage is drawn behind the characters.
TEST_F(PlayStateSceneTest, HudAndStageOfAShippedSong) {
    struct Case {
        bool downscroll;
        double healthY, scoreY, labelY, watermarkY, strumY;
    };
    for (const Case c : {Case{false, 648, 698, 548, 698, 50}, Case{true, 71, 121, 171, 693, 720 - 165}}) {
        PlayState::resetStatics();
        SongSession::current().SONG = Song::loadFromJson("paper-kite", "Paper Kite");
        setSaved("downscroll", c.downscroll);
        setSaved("botplay", true);
        auto s = play();
        EXPECT_EQ(SongSession::current().curStage, "stage");
        EXPECT_DOUBLE_EQ(s->defaultCamZoom, 0.9);
        EXPECT_DOUBLE_EQ(s->hud().healthBarBG->y, c.healthY);
        EXPECT_DOUBLE_EQ(s->hud().scoreTxt->y, c.scoreY);
        EXPECT_DOUBLE_EQ(s->hud().botPlayState->y, c.labelY);
        EXPECT_DOUBLE_EQ(s->hud().marroEngineWatermark->y, c.watermarkY);
        EXPECT_DOUBLE_EQ(s->noteField().strumLine->y, c.strumY);
        EXPECT_TRUE(s->hud().marroEngineWatermark->text.starts_with("Paper Kite - Normal"));

        s->health = 1;
        s->hud().healthBar->update(0);
        EXPECT_NEAR(s->hud().healthBar->get_percent(), 50, 1e-9);
        s->health = 0.4;
        s->hud().healthBar->update(0);
        EXPECT_NEAR(s->hud().healthBar->get_percent(), 20, 1e-9);

        ASSERT_TRUE(s->hud().healthBar->get_cameras());
        EXPECT_EQ(s->hud().healthBar->get_cameras()->front(), s->camHUD);
        EXPECT_EQ(s->hud().iconP1->get_cameras()->front(), s->camHUD);
        EXPECT_EQ(s->hud().botPlayState->get_cameras()->front(), s->camGame)
            << "BOTPLAY is drawn by the game camera";
        EXPECT_GE(indexOf(*s, s->hud().botPlayState), 0);
        EXPECT_LT(indexOf(*s, s->hud().replayTxt), 0) << "no replay: no REPLAY label";
        EXPECT_EQ(flixel::FlxG::camera, s->camGame);
        EXPECT_EQ(s->camHUD->bgColor >> 24, 0u) << "the HUD camera is transparent";

        // Stage layers come first, then the girlfriend, the opponent and the player.
        const int32_t gfAt = indexOf(*s, SongSession::current().gfSprite),
                      dadAt = indexOf(*s, SongSession::current().dadSprite),
                      bfAt = indexOf(*s, SongSession::current().boyfriendSprite);
        ASSERT_GE(gfAt, 3);
        EXPECT_LT(gfAt, dadAt);
        EXPECT_LT(dadAt, bfAt);
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_TRUE(std::dynamic_pointer_cast<flixel::FlxSprite>(s->members[i]));
        EXPECT_DOUBLE_EQ(SongSession::current().boyfriendSprite->x, 770);
        EXPECT_DOUBLE_EQ(SongSession::current().gfSprite->x, 400);
        flixel::FlxG::switchState(std::make_shared<RecordingState>("between"));
        frame();
    }
}

// "optimize" builds no stage and adds no characters; the stage key of the song before is kept.
TEST_F(PlayStateSceneTest, OptimizedSceneKeepsTheStageKeyAndDrawsNoCharacters) {
    setSaved("optimize", true);
    SongSession::current().curStage = "limo";
    SongSession::current().SONG = Song::loadFromJson("warmup", "Warmup");
    auto s = play();
    EXPECT_EQ(SongSession::current().curStage, "limo");
    EXPECT_LT(indexOf(*s, SongSession::current().boyfriendSprite), 0);
    EXPECT_LT(indexOf(*s, SongSession::current().gfSprite), 0);
    EXPECT_GE(indexOf(*s, s->hud().healthBar), 0);
    EXPECT_DOUBLE_EQ(SongSession::current().boyfriendSprite->x, 770 + 260) << "placed by the kept stage key";
}

// Charts that name no plain song folder are refused and the game goes back to the main menu.
TEST_F(PlayStateSceneTest, ChartsWithoutAPlainSongNameGoBackToTheMainMenu) {
    for (const char* title : std::initializer_list<const char*>{"", "../secret", "a/b", nullptr}) {
        PlayState::resetStatics();
        SongSession::current().SONG = chart("x", 120, {{true, {}}});
        if (title)
            SongSession::current().SONG.set("song", std::string(title));
        else
            SongSession::current().SONG = platform::Dynamic::record();
        log.clear();
        flixel::FlxG::switchState(std::make_shared<PlayState>());
        frame();
        frame();
        EXPECT_TRUE(std::dynamic_pointer_cast<MainMenuState>(flixel::FlxG::get_state()))
            << (title ? title : "null");
        EXPECT_TRUE(logged("Chart refused"));
    }
}

// A missing edition folder leaves nothing cached and the scene goes on.
TEST_F(PlayStateSceneTest, AMissingCacheFolderSkipsTheCaching) {
    SongSession::current().SONG = chart("No Folder", 120, {{true, {}}});
    auto s = play();
    log.clear();
    s->stage().cacheFolder("no-such-folder");
    EXPECT_TRUE(logged("caching images..."));
    EXPECT_TRUE(logged("nothing cached"));
    EXPECT_FALSE(logged("cached "));
    EXPECT_TRUE(SongStage::cachedPictures("stage").empty()) << "a stage without a folder caches nothing";
}

// Keys of a chart with no stage or girlfriend follow the week; unknown girlfriends are "gf".
TEST_F(PlayStateSceneTest, StageAndGirlfriendKeysFollowTheWeek) {
    auto song = platform::Dynamic::record();
    song.set("song", std::string("Anything"));
    EXPECT_EQ(SongSession::stageKeyFor(song, 2), "halloween");
    EXPECT_EQ(SongSession::stageKeyFor(song, 4), "limo");
    EXPECT_EQ(SongSession::stageKeyFor(song, 0), "stage");
    EXPECT_EQ(SongSession::girlfriendKeyFor(song, 6), "gf-pixel");
    EXPECT_EQ(SongSession::girlfriendKeyFor(song, 1), "gf");
    song.set("gfVersion", std::string("gf-nobody"));
    EXPECT_EQ(SongSession::girlfriendKeyFor(song, 4), "gf");
    song.set("stage", std::string(""));
    EXPECT_EQ(SongSession::stageKeyFor(song, 4), "") << "a named stage, even empty, builds as the default";
    // The editor's lists come from the content table: each girlfriend version builds as itself and
    // the stage table has a row for every stage listed, and no other.
    for (const auto key : content::kGirlfriendVersions) {
        song.set("gfVersion", std::string(key));
        EXPECT_EQ(SongSession::girlfriendKeyFor(song, 1), key);
    }
    auto stages = SongStage::keys();
    std::vector<std::string_view> listed(content::kStageKeys.begin(), content::kStageKeys.end());
    std::sort(stages.begin(), stages.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(stages, listed);
}

// Constructing the screen stops the music and turns the pause on focus loss off; helpers and
// statics reachable by name.
TEST_F(PlayStateSceneTest, ConstructionAndHelpers) {
    flixel::FlxG::autoPause = true;
    flixel::FlxG::sound->playMusic(Paths::inst("Warmup"));
    ASSERT_TRUE(flixel::FlxG::sound->music->get_playing());
    auto s = std::make_shared<PlayState>();
    EXPECT_FALSE(flixel::FlxG::autoPause);
    EXPECT_FALSE(flixel::FlxG::sound->music->get_playing());
    flixel::FlxG::autoPause = true;

    EXPECT_TRUE(PlayState::NearlyEquals(1.04, 1.06));
    EXPECT_FALSE(PlayState::NearlyEquals(1.04, 1.06, 0.05));
    EXPECT_EQ(flixel::reflect::ObjectRef::ofClass("GameDimensions").get("width").dynamic().asFloat(), 1280);
    EXPECT_EQ(flixel::reflect::ObjectRef::ofClass("PlayState").get("storyDifficulty").dynamic().asFloat(), 1);
    flixel::reflect::ObjectRef::ofClass("PlayState").set("highestCombo", platform::Dynamic(7));
    EXPECT_EQ(SongSession::current().highestCombo, 7);
}

// The story road: the last song of a run with nothing after it goes to the main menu and opens the
// week after it; a next chart that is missing also goes there, the finished song's score already
// saved.
TEST_F(PlayStateSceneTest, StoryRoadEndsInTheMainMenu) {
    for (bool nextMissing : {false, true}) {
        PlayState::resetStatics();
        SongSession::current().isStoryMode = SongSession::current().quillonthingidk = true;
        SongSession::current().storyPlaylist =
            nextMissing ? std::vector<std::string>{"Warmup", "Nowhere"} : std::vector<std::string>{"Warmup"};
        SongSession::current().SONG = chart("Warmup", 120, {{true, {}}});
        StoryMenuState::weekUnlocked = {true, false, false};
        auto s = play();
        s->songScore = 500;
        log.clear();
        s->endSong();
        frame();
        EXPECT_TRUE(std::dynamic_pointer_cast<MainMenuState>(flixel::FlxG::get_state())) << nextMissing;
        EXPECT_EQ(SongSession::current().campaignScore, 500);
        if (nextMissing) EXPECT_TRUE(logged("Next story chart missing"));
        if (nextMissing) continue;
        EXPECT_EQ(StoryMenuState::weekUnlocked, (std::vector<bool>{true, true, false}));
        const platform::Dynamic& stored = flixel::FlxG::save->data.get("weekUnlocked");
        ASSERT_EQ(stored.size(), 3u);
        EXPECT_TRUE(stored.at(1).boolOr(false));
        EXPECT_FALSE(stored.at(2).boolOr(true));
    }
}

// An offset-timing play ends on a new options screen with the measured offset stored.
TEST_F(PlayStateSceneTest, OffsetTimingEndsOnTheOptions) {
    SongSession::current().offsetTesting = true;
    SongSession::current().SONG = chart("Warmup", 120, {{true, {}}});
    auto s = play();
    s->offsetTest = 12.5;
    s->endSong();
    frame();
    EXPECT_TRUE(std::dynamic_pointer_cast<OptionsMenu>(flixel::FlxG::get_state()));
    EXPECT_FALSE(SongSession::current().offsetTesting);
    EXPECT_EQ(flixel::FlxG::save->data.get("offset"), platform::Dynamic(12.5));
}

// Pausing freezes the music, the vocals and the countdown; resuming puts the vocals back on the
// instrumental and starts the timer again.
TEST_F(PlayStateSceneTest, PauseAndResumeKeyedToPaused) {
    SongSession::current().SONG = Song::loadFromJson("warmup", "Warmup");
    setSaved("botplay", true);
    auto s = play();
    // During the countdown: only the timer stops.
    s->paused = true;
    s->openSubState(std::make_shared<flixel::FlxSubState>());
    frame();
    EXPECT_FALSE(s->startTimer->active);
    s->closeSubState();
    frame();
    EXPECT_TRUE(s->startTimer->active);
    EXPECT_FALSE(s->paused);

    for (int i = 0; i < 400 && !s->songStarted; ++i) frame();
    for (int i = 0; i < 120; ++i) frame();
    ASSERT_TRUE(s->songStarted);
    auto music = flixel::FlxG::sound->music;
    s->paused = true;
    s->openSubState(std::make_shared<flixel::FlxSubState>());
    frame();
    EXPECT_FALSE(music->get_playing());
    EXPECT_FALSE(s->vocals->get_playing());
    s->vocals->set_time(music->get_time() + 300);  // drifted while away
    s->closeSubState();
    EXPECT_TRUE(music->get_playing());
    EXPECT_NEAR(s->vocals->get_time(), music->get_time(), 1);
    EXPECT_DOUBLE_EQ(Conductor::songPosition, music->get_time());
}

}  // namespace

// Every week stage finds its pictures and sounds in the pack: no asset is reported missing and
// the props the beat events move have their frames and animations.
// Every stage of the table, with singers of its songs, draws from the pack: no asset reported
// missing, no layer or character left as the placeholder. The edition's stages cache their
// folders as a song started from the game's folder does.
TEST_F(PlayStateSceneTest, EveryStageFindsItsArtInThePack) {
    setSaved("distractions", true);
    loadLibraries({"week2", "week3", "week4", "week5", "week6"});
    if (HasFatalFailure()) return;
    auto frames = [](const std::shared_ptr<flixel::FlxSprite>& s) {
        return s && s->frames && s->frameWidth > 1;
    };
    // Each stage with its week's singers and girlfriend.
    struct Case {
        const char* stage;
        const char* player;
        const char* opponent;
        const char* girlfriend;
    };
    namespace role = content::role;
    const Case cases[] = {
        {"stage", "bf", "dad", "gf"},
        {"mirlroom", "bfdark", "mirl", "gf"},
        {"brillroom", "bf", "brillwonder", "gfspeaker"},
        {"brillroomfight", "bf", "brillmic", "gf-table"},
        {"halloween", "bf", role::kSwayOpponent.data(), "gf"},
        {"quenby", "bf", "lomar", "gf"},
        {"limo", "bf-car", role::kWeek4CarForm.data(), "gf-car"},
        {"mall", "bf-christmas", role::kWeek5Pair.data(), "gf-christmas"},
        {"mallEvil", "bf-christmas", role::kUnlistedWinterForm.data(), "gf-christmas"},
        {"school", "bf-pixel", "kivvet", "gf-pixel"},
        {"schoolEvil", "bf-pixel", role::kPackerOpponent.data(), "gf-pixel"},
    };
    for (const Case& c : cases) {
        const char* stage = c.stage;
        SCOPED_TRACE(stage);
        PlayState::resetStatics();
        SongSession::current().SONG = Song::loadFromJson("paper-kite", "Paper Kite");
        SongSession::current().SONG.set("stage", std::string(stage));
        SongSession::current().SONG.set("player1", std::string(c.player));
        SongSession::current().SONG.set("player2", std::string(c.opponent));
        SongSession::current().SONG.set("gfVersion", std::string(c.girlfriend));
        log.clear();
        const auto oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(std::filesystem::path(std::getenv("QVG_ASSETS")) / "..");
        auto s = play();
        std::filesystem::current_path(oldCwd);
        for (const auto& line : log) {
            EXPECT_EQ(line.find("issing"), std::string::npos) << line;
            EXPECT_EQ(line.find("placeholder"), std::string::npos) << line;
            EXPECT_EQ(line.find("Cannot list"), std::string::npos) << line;
        }
        // A sprite drawn without a picture shows the engine's default one.
        for (const auto& m : s->members)
            if (auto sprite = std::dynamic_pointer_cast<flixel::FlxSprite>(m))
                EXPECT_FALSE(sprite->graphic && sprite->graphic->key.find(
                                                    flixel::FlxSprite::DEFAULT_GRAPHIC) != std::string::npos)
                    << "drawn as the placeholder";
        const std::string cur = SongSession::current().curStage;
        if (cur == "mirlroom") {
            for (const auto& prop : {s->stage().room, s->stage().fireshit, s->stage().blackshit})
                EXPECT_TRUE(frames(prop));
            EXPECT_TRUE(s->stage().fireshit->animation->getByName("idle"));
        } else if (cur == "brillroom" || cur == "brillroomfight") {
            EXPECT_TRUE(frames(SongSession::current().fightgf));
            EXPECT_TRUE(logged("cached Brill BG"));
        }
        if (cur == "brillroomfight") {
            ASSERT_TRUE(frames(s->stage().micone));
            EXPECT_TRUE(s->stage().micone->animation->getByName("idle"));
        }
        if (cur == "wispen") {
            EXPECT_TRUE(frames(s->stage().halloweenBG));
        } else if (cur == "quenby") {
            EXPECT_TRUE(frames(s->stage().quenbyTrain));
            ASSERT_TRUE(s->stage().quenbyCityLights);
            EXPECT_EQ(s->stage().quenbyCityLights->length, 5);
            ASSERT_TRUE(s->stage().trainSound);
            EXPECT_GT(s->stage().trainSound->get_length(), 4700);
        } else if (cur == "limo") {
            EXPECT_TRUE(frames(s->stage().limo));
            EXPECT_TRUE(frames(s->stage().fastCar));
            ASSERT_TRUE(s->stage().grpLimoDancers);
            EXPECT_EQ(s->stage().grpLimoDancers->length, 5);
        } else if (cur == "mall") {
            for (const auto& prop : {s->stage().upperBoppers, s->stage().bottomBoppers, s->stage().santa})
                EXPECT_TRUE(frames(prop));
        } else if (cur == "school") {
            EXPECT_TRUE(frames(s->stage().bgGirls));
        }
        for (const Character* who :
             {static_cast<Character*>(SongSession::current().boyfriendSprite.get()),
              SongSession::current().dadSprite.get(), SongSession::current().gfSprite.get()}) {
            ASSERT_TRUE(who);
            EXPECT_TRUE(who->frames && who->animation->get_curAnim()) << who->curCharacter;
        }
        flixel::FlxG::switchState(std::make_shared<RecordingState>("between"));
        frame();
    }
}

// Every shipped chart builds its scene from the pack: the stage its chart names, the three
// characters it names, and no asset reported missing. One case per song.
class ShippedSongSceneBuild : public SongFixture, public ::testing::WithParamInterface<size_t> {};

TEST_P(ShippedSongSceneBuild, BuildsItsSceneFromThePack) {
    loadLibraries({"week2", "week3", "week4", "week5"});
    const auto& shipped = content::kShippedSongs[GetParam()];
    const std::string title(shipped.title);
    SCOPED_TRACE(title);
    PlayState::resetStatics();
    SongSession::current().isStoryMode = true;
    SongSession::current().storyWeek = shipped.week;
    Paths::setCurrentLevel("week" + std::to_string(shipped.week));  // as the loading screen does
    SongSession::current().SONG =
        Song::loadFromJson(Highscore::formatSong(content::scoreKey(title), 2), title);
    log.clear();
    auto s = play();
    for (const auto& line : log) EXPECT_EQ(line.find("issing"), std::string::npos) << line;
    const std::string stage(shipped.stage);
    EXPECT_EQ(SongSession::current().curStage, stage == "halloween" ? "wispen" : stage);
    EXPECT_EQ(SongSession::current().boyfriendSprite->curCharacter, shipped.player1);
    EXPECT_EQ(SongSession::current().dadSprite->curCharacter, shipped.player2);
    EXPECT_EQ(SongSession::current().gfSprite->curCharacter, shipped.gfVersion);
    EXPECT_EQ(Note::noteStyle(), shipped.week == 6 ? "pixel" : "normal");
    EXPECT_FALSE(s->noteField().unspawnNotes.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryShippedSong, ShippedSongSceneBuild,
                         ::testing::Range<size_t>(0, content::kShippedSongs.size()));
