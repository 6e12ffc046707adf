// Story intros before the count-in, and the edition's scripted step sequences, on chart fixtures
// (those songs ship no charts yet).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SongFixture.h"
#include "content/ContentTable.h"
#include "content/Paths.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSubState.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "play/DialogueBox.h"  // complete type: the screen's dialogueBox
#include "play/PlayState.h"
#include "play/ScriptedPictures.h"
#include "scoring/Highscore.h"

namespace {

int32_t slotOf(const PlayState& s, const std::shared_ptr<flixel::FlxBasic>& b) {
    const auto it = std::find(s.members.begin(), s.members.end(), b);
    return it == s.members.end() ? -1 : static_cast<int32_t>(it - s.members.begin());
}

class PlayStateStoryTest : public SongFixture {
protected:
    // A chart long enough for every scripted step (the beat hook reads the step's section).
    static platform::Dynamic longChart(std::string_view title, const char* stage = nullptr) {
        std::vector<SectionPlan> sections(80, SectionPlan{true, {}});
        sections[70].notes = {{60000, 0, 0}};
        auto c = chart(std::string(title), 120, sections);
        if (stage) c.set("stage", std::string(stage));
        return c;
    }
    // Runs frames until a song screen other than `previous` is on show, its scene built; null
    // when none comes (the way there may load libraries and decode pictures on workers).
    std::shared_ptr<PlayState> nextSong(const std::shared_ptr<PlayState>& previous) {
        std::shared_ptr<PlayState> next;
        testsupport::waitUntil(
            [&] {
                auto now = std::dynamic_pointer_cast<PlayState>(flixel::FlxG::get_state());
                if (now && now != previous) next = now;
                return next != nullptr;
            },
            [&] { frame(); });
        if (next) untilBuilt(next);
        return next;
    }
};

// A run's score is the sum of its songs: each finished song adds its score to what the run had,
// and the week keeps the total.
TEST_F(PlayStateStoryTest, EachFinishedSongAddsItsScoreToTheRun) {
    Highscore::reset();
    SongSession::current().isStoryMode = SongSession::current().quillonthingidk = true;
    SongSession::current().storyWeek = 1;
    SongSession::current().storyDifficulty = 1;
    SongSession::current().storyPlaylist = {"Warmup", "Warmup"};
    SongSession::current().campaignScore = 1200;  // the songs before these
    SongSession::current().SONG = chart("Warmup", 120, {{true, {}}});
    SongSession::current().SONG.set("validScore", true);
    auto first = play();
    first->songScore = 500;
    first->endSong();
    EXPECT_EQ(SongSession::current().campaignScore, 1700);
    const std::shared_ptr<PlayState> second = nextSong(first);
    ASSERT_TRUE(second) << "the next song of the run";
    second->songScore = 300;
    second->endSong();
    EXPECT_EQ(SongSession::current().campaignScore, 2000);
    EXPECT_EQ(Highscore::getWeekScore(1, 1), 2000);
    Highscore::reset();
}

// Every song of a run after the first is read at the run's difficulty, and the run's combo breaks
// are those of the song that just ended: each song starts with none.
TEST_F(PlayStateStoryTest, TheRunsLaterSongsKeepItsDifficultyAndEachSongCountsItsOwnMisses) {
    const struct {
        int32_t difficulty;
        double speed;  // of the shipped song's chart at that difficulty
    } cases[] = {{0, 0.9}, {2, 1.1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.difficulty);
        PlayState::resetStatics();
        SongSession::current().isStoryMode = SongSession::current().quillonthingidk = true;
        SongSession::current().storyWeek = 1;
        SongSession::current().storyDifficulty = c.difficulty;
        SongSession::current().storyPlaylist = {"Warmup", "Warmup", "Warmup"};
        SongSession::current().SONG = chart("Warmup", 120, {{true, {}}});
        auto first = play();
        first->noteMiss(0);
        first->noteMiss(1);
        EXPECT_EQ(SongSession::current().judged.misses, 2);
        first->endSong();
        EXPECT_EQ(SongSession::current().campaignMisses, 2);
        EXPECT_DOUBLE_EQ(SongSession::current().SONG.get("speed").floatOr(-1), c.speed)
            << "the second song's chart";
        auto second = nextSong(first);
        ASSERT_TRUE(second) << "the run's second song";
        EXPECT_EQ(SongSession::current().judged.misses, 0) << "a song starts with no misses";
        second->noteMiss(2);
        second->endSong();
        EXPECT_EQ(SongSession::current().campaignMisses, 1) << "the combo breaks of the song that ended";
        EXPECT_DOUBLE_EQ(SongSession::current().SONG.get("speed").floatOr(-1), c.speed)
            << "the third song's chart";
        auto third = nextSong(second);
        ASSERT_TRUE(third) << "the run's third song";
        EXPECT_EQ(SongSession::current().storyDifficulty, c.difficulty);
        EXPECT_EQ(SongSession::current().judged.misses, 0);
        third->endSong();
        EXPECT_EQ(SongSession::current().campaignMisses, 0);
        flixel::FlxG::switchState(std::make_shared<RecordingState>("between"));
        frame();
    }
}

// A week from the story menu (which sets only the story mode) ends after its first song, until
// the video gallery has started a run: its flag stays set, and the weeks go on from song to song.
TEST_F(PlayStateStoryTest, AStoryMenuWeekGoesOnOnlyAfterTheGalleryStartedARun) {
    for (bool gallery : {false, true}) {
        SCOPED_TRACE(gallery ? "after the gallery" : "before the gallery");
        PlayState::resetStatics();
        SongSession::current().quillonthingidk = gallery;
        SongSession::current().isStoryMode = true;  // as the story menu's week choice leaves it
        SongSession::current().storyWeek = 1;
        SongSession::current().storyDifficulty = 1;
        SongSession::current().storyPlaylist = {"Warmup", "Warmup"};
        SongSession::current().SONG = chart("Warmup", 120, {{true, {}}});
        auto first = play();
        first->endSong();
        // The run goes on to a new song screen, or ends: the results over the song, or free play.
        std::shared_ptr<flixel::FlxBasic> next;
        testsupport::waitUntil(
            [&] {
                if (flixel::FlxG::get_state() != first) next = flixel::FlxG::get_state();
                if (first->subState) next = first->subState;
                return next != nullptr;
            },
            [&] { frame(); });
        ASSERT_TRUE(next);
        EXPECT_EQ(std::dynamic_pointer_cast<PlayState>(next) != nullptr, gallery)
            << "the next screen is the week's second song only after the gallery";
        EXPECT_EQ(SongSession::current().quillonthingidk, gallery) << "no song clears the flag";
    }
}

TEST_F(PlayStateStoryTest, StoryIntrosComeBeforeTheCountIn) {
    enum class Intro { None, LightsOn, School };
    struct Case {
        bool story;
        int32_t week;
        std::string_view title;
        Intro intro;
    };
    const Case cases[] = {
        {true, 5, content::kWeeks[5].songs[2], Intro::LightsOn},
        {false, 5, content::kWeeks[5].songs[2], Intro::None},
        {true, 6, content::kWeeks[6].songs[0], Intro::School},
        {true, 6, content::kWeeks[6].songs[1], Intro::School},
        {true, 1, content::kWeeks[1].songs[0], Intro::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + (c.story ? " (story)" : ""));
        PlayState::resetStatics();
        SongSession::current().isStoryMode = c.story;
        SongSession::current().storyWeek = c.week;
        SongSession::current().SONG = longChart(c.title);
        auto s = play();
        const auto seconds = [&](double t) {
            for (int i = 0; i < static_cast<int>(t * 60 + 0.5); ++i) frame();
        };
        if (c.intro == Intro::None) {
            EXPECT_TRUE(s->startedCountdown);
        } else if (c.intro == Intro::School) {
            EXPECT_FALSE(s->startedCountdown);
            seconds(1.9);
            EXPECT_FALSE(s->inCutscene) << "the cover fades for 2.1 s";
            seconds(0.4);
            EXPECT_TRUE(s->inCutscene) << "then the dialogue box, which starts the count-in";
            EXPECT_NE(std::find(s->members.begin(), s->members.end(), s->dialogueBox), s->members.end());
            EXPECT_FALSE(s->startedCountdown);
        } else {
            EXPECT_FALSE(s->startedCountdown);
            EXPECT_FALSE(s->camHUD->visible);
            seconds(0.2);
            EXPECT_DOUBLE_EQ(flixel::FlxG::camera->zoom, 1.5) << "lights on";
            EXPECT_DOUBLE_EQ(s->camFollow->y, -2050);
            EXPECT_FALSE(s->camHUD->visible);
            seconds(0.8);
            EXPECT_TRUE(s->camHUD->visible) << "zooming out";
            EXPECT_FALSE(s->startedCountdown);
            seconds(2.2);
            EXPECT_FALSE(s->startedCountdown) << "the zoom lasts 2.5 s";
            seconds(0.4);
            EXPECT_TRUE(s->startedCountdown);
            EXPECT_NEAR(flixel::FlxG::camera->zoom, s->defaultCamZoom, 1e-9);
        }
        flixel::FlxG::switchState(std::make_shared<RecordingState>("between"));
        frame();
    }
}

// The first song: swaps keep the character's draw slot and move the statics; the fight step
// takes the girlfriend out and brings the fight girlfriend in; the title must match exactly.
TEST_F(PlayStateStoryTest, FirstEditionSongSwapsAndTheFight) {
    for (const bool exact : {true, false}) {
        SCOPED_TRACE(exact);
        PlayState::resetStatics();
        std::string title(content::kEditionStory[0]);
        if (!exact) title[0] = static_cast<char>(std::tolower(title[0]));
        SongSession::current().SONG = longChart(title, "brillroomfight");
        auto s = play();
        const auto oldDad = SongSession::current().dadSprite;
        const int32_t dadSlot = slotOf(*s, oldDad);
        s->curStep = 127;
        s->stepHit();
        if (!exact) {
            EXPECT_EQ(SongSession::current().dadSprite, oldDad) << "a title in another case has no sequence";
            continue;
        }
        ASSERT_NE(SongSession::current().dadSprite, oldDad);
        EXPECT_EQ(SongSession::current().dadSprite->curCharacter, "brillcop-record");
        EXPECT_DOUBLE_EQ(SongSession::current().dadSprite->x, 100 - 1400);
        EXPECT_DOUBLE_EQ(SongSession::current().dadSprite->y, 100 + 670);
        EXPECT_EQ(slotOf(*s, SongSession::current().dadSprite), dadSlot);
        EXPECT_EQ(SongSession::current().dad, SongSession::current().dadSprite);

        s->scriptedStep(296);
        const auto first = SongSession::current().boyfriendSprite;
        s->scriptedStep(448);
        EXPECT_NE(SongSession::current().boyfriendSprite, first) << "the same key again is a new sprite";
        EXPECT_EQ(SongSession::current().boyfriendSprite->curCharacter, "bfgettingabuse");
        EXPECT_DOUBLE_EQ(SongSession::current().boyfriendSprite->x, 770 + 200);
        EXPECT_DOUBLE_EQ(SongSession::current().boyfriendSprite->y, 450 + 600);

        const auto gf = SongSession::current().gfSprite;
        const double fightX = SongSession::current().fightgf->x, dadX = SongSession::current().dadSprite->x;
        s->scriptedStep(575);
        EXPECT_LT(slotOf(*s, gf), 0);
        EXPECT_EQ(SongSession::current().gfSprite, gf) << "a removed character keeps its static";
        EXPECT_DOUBLE_EQ(SongSession::current().dadSprite->alpha, 0);
        EXPECT_DOUBLE_EQ(SongSession::current().dadSprite->x, dadX + 700);
        EXPECT_DOUBLE_EQ(SongSession::current().fightgf->alpha, 1);
        EXPECT_DOUBLE_EQ(SongSession::current().fightgf->x, fightX - 490);
        EXPECT_EQ(SongSession::current().boyfriendSprite->curCharacter, "bfgettingabuse");

        // The explosion's picture was loaded with the screen: the step that sets it off loads nothing.
        const auto explosion = flixel::FlxG::bitmap->get(Paths::image(scripted::kExplosionImage));
        ASSERT_TRUE(explosion);
        EXPECT_GT(explosion->get_useCount(), 0) << "held by the song screen";
        s->scriptedStep(672);
        EXPECT_TRUE(s->boom);
        EXPECT_DOUBLE_EQ(SongSession::current().boyfriendSprite->alpha, 0);
        s->scriptedStep(675);
        EXPECT_FALSE(s->boom);
    }
}

// The second song: the drain of steps 177 to 191, the switches, the step that rebuilds both
// characters in its own order (the player then takes the opponent's earlier slot), the props.
TEST_F(PlayStateStoryTest, SecondEditionSongDrainsHealthRebuildsAndUsesProps) {
    SongSession::current().SONG = longChart(content::kEditionStory[1], "brillroomfight");
    auto s = play();
    s->health = 2;
    for (int step = 177; step <= 191; ++step) s->scriptedStep(step);
    EXPECT_NEAR(s->health, 2 - 15 * 0.08, 1e-9);

    s->scriptedStep(176);
    ASSERT_TRUE(s->micbf);
    EXPECT_GE(slotOf(*s, s->micbf), 0);
    EXPECT_DOUBLE_EQ(s->micbf->x, -450);
    s->scriptedStep(201);
    EXPECT_LT(slotOf(*s, s->micbf), 0);

    s->scriptedStep(150);
    EXPECT_TRUE(s->miconet);
    s->scriptedStep(155);
    EXPECT_FALSE(s->miconet);

    ASSERT_LT(slotOf(*s, SongSession::current().dadSprite),
              slotOf(*s, SongSession::current().boyfriendSprite));
    const int32_t dadSlot = slotOf(*s, SongSession::current().dadSprite),
                  bfSlot = slotOf(*s, SongSession::current().boyfriendSprite);
    s->health = 2;
    s->scriptedStep(302);
    EXPECT_EQ(SongSession::current().dadSprite->curCharacter, "brillmic");
    EXPECT_EQ(SongSession::current().boyfriendSprite->curCharacter, "bfmichit");
    EXPECT_DOUBLE_EQ(SongSession::current().boyfriendSprite->x, 770 - 490);
    EXPECT_EQ(slotOf(*s, SongSession::current().boyfriendSprite), dadSlot);
    EXPECT_EQ(slotOf(*s, SongSession::current().dadSprite), bfSlot);
    EXPECT_NEAR(s->health, 1, 1e-9);
    EXPECT_TRUE(s->miconet);

    s->scriptedStep(387);
    EXPECT_DOUBLE_EQ(s->defaultCamZoom, 0.91);
    s->scriptedStep(640);
    ASSERT_TRUE(s->mic);
    EXPECT_TRUE(s->micfight);
    EXPECT_GE(slotOf(*s, s->mic), 0);
    s->scriptedStep(650);
    ASSERT_TRUE(s->mimi);
    s->scriptedStep(676);
    EXPECT_FALSE(s->micfight);
    EXPECT_LT(slotOf(*s, s->mic), 0);
    EXPECT_LT(slotOf(*s, s->mimi), 0);
    EXPECT_EQ(SongSession::current().boyfriendSprite->curCharacter, "bfno");
}

// The third song swaps the opponent only, by default offset except its last form.
TEST_F(PlayStateStoryTest, ThirdEditionSongChangesTheOpponent) {
    SongSession::current().SONG = longChart(content::kEditionStory[2], "brillroom");
    auto s = play();
    struct Case {
        int32_t step;
        const char* key;
        double x, y;
    };
    for (const Case c :
         {Case{63, "brill3-2", 100 - 600, 100 + 800}, Case{955, "brill3-1", 100 - 600, 100 + 800},
          Case{1102, "brillgiveup", 100 - 1800, 100 + 700}}) {
        s->scriptedStep(c.step);
        EXPECT_EQ(SongSession::current().dadSprite->curCharacter, c.key) << c.step;
        EXPECT_DOUBLE_EQ(SongSession::current().dadSprite->x, c.x) << c.step;
        EXPECT_DOUBLE_EQ(SongSession::current().dadSprite->y, c.y) << c.step;
    }
    const auto bf = SongSession::current().boyfriendSprite;
    s->scriptedStep(150);
    EXPECT_EQ(SongSession::current().boyfriendSprite, bf) << "another song's step";
}

}  // namespace
