// The edition's story on the song screen: the bonus song's steps, the script's object hooks and
// the background video, the cutscenes between and after the story's songs, and the school week's
// dialogue box.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SongFixture.h"
#include "characters/Character.h"
#include "characters/CharacterLook.h"
#include "content/ContentTable.h"
#include "content/Paths.h"
#include "engine/addons/text/FlxTypeText.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/util/FlxSave.h"
#include "menus/MainMenuState.h"
#include "platform/app/Lib.h"
#include "play/DialogueBox.h"
#include "play/PlayState.h"
#include "video/GlobalVideo.h"
#include "video/MP4Handler.h"
#include "video/VlcBitmap.h"
#include "video/WebmHandler.h"
#include "video/WebmPlayer.h"

namespace {

// Gives the index in the screen's draw list, or -1 when the object is not there. Removed objects
// leave null slots behind, so a null argument would match the first empty slot instead of giving
// -1.
int32_t slotOf(const PlayState& s, const std::shared_ptr<flixel::FlxBasic>& b) {
    const auto it = std::find(s.members.begin(), s.members.end(), b);
    return it == s.members.end() ? -1 : static_cast<int32_t>(it - s.members.begin());
}

class PlayStateEditionTest : public SongFixture {
protected:
    // The video player, the handler and the skip limit are statics that outlive a song screen: a
    // background video leaves SKIP_STEP_LIMIT at 90, for one. They are put back before the base
    // fixture takes the rest down, so the next test starts without a video.
    void TearDown() override {
        MP4Handler::resetStatics();
        GlobalVideo::reset();
        PlayState::webmHandler = nullptr;
        webm::WebmPlayer::SKIP_STEP_LIMIT = 0;
        SongFixture::TearDown();
    }
    // At 120 BPM a step lasts 125 ms and a section of 16 steps 2000 ms, so 130 sections give 2080
    // steps, enough for the bonus song's last tested step, 1904. The single note, at 120000 ms,
    // lies far from the start, so it does not come due in a song's first seconds.
    static platform::Dynamic longChart(std::string_view title, const char* stage = nullptr) {
        std::vector<SectionPlan> sections(130, SectionPlan{true, {}});
        sections[125].notes = {{120000, 0, 0}};
        auto c = chart(std::string(title), 120, sections);
        if (stage) c.set("stage", std::string(stage));
        return c;
    }
    // Runs one step's events directly, without moving the song clock. Steps between two calls are
    // jumped over, so a test must name each step whose effect it needs.
    static void step(PlayState& s, int32_t n) {
        s.curStep = n;
        s.stepHit();
    }
};

// Fourteen attacks of 0.5, the dark player from 704 to 1904, and the attack steps take both
// characters out before either comes back.
TEST_F(PlayStateEditionTest, TheBonusSongsStepsDarkenAttackAndBreak) {
    SongSession::current().SONG = longChart(content::kBonusSong, "mirlroom");
    auto s = play();
    // A new song starts at health 1, and the fourteen attacks below take 7 in total; 100 keeps the
    // player far from zero through them.
    s->health = 100;
    step(*s, 638);
    EXPECT_FALSE(SongSession::current().dadSprite->visible);
    EXPECT_FALSE(SongSession::current().boyfriendSprite->visible);
    step(*s, 704);
    EXPECT_TRUE(CharacterLook::firemode);
    EXPECT_EQ(SongSession::current().boyfriendSprite->curCharacter, "bfdark");
    EXPECT_DOUBLE_EQ(SongSession::current().boyfriendSprite->x, 770);
    EXPECT_DOUBLE_EQ(SongSession::current().boyfriendSprite->y, 1050);
    EXPECT_EQ(SongSession::current().dadSprite->curCharacter, "mirelsoul");
    EXPECT_DOUBLE_EQ(SongSession::current().dadSprite->x, 100 - 600);
    EXPECT_DOUBLE_EQ(SongSession::current().dadSprite->y, 100 + 600);
    if (s->stage().fireshit) EXPECT_TRUE(s->stage().fireshit->visible);

    // The slots are read before the attack because the characters are swapped for others there.
    // With the player in slot 7 and the rival in 5, both slots are emptied first, then the player
    // fills 5 and the rival 7; hence the min and max below, which hold whichever came first.
    const int32_t bfSlot = slotOf(*s, SongSession::current().boyfriendSprite),
                  dadSlot = slotOf(*s, SongSession::current().dadSprite);
    ASSERT_GE(bfSlot, 0);
    ASSERT_GE(dadSlot, 0);
    step(*s, 1115);
    EXPECT_EQ(SongSession::current().dadSprite->curCharacter, "vessaattack");
    EXPECT_EQ(slotOf(*s, SongSession::current().boyfriendSprite), std::min(bfSlot, dadSlot))
        << "the player takes the first emptied slot";
    EXPECT_EQ(slotOf(*s, SongSession::current().dadSprite), std::max(bfSlot, dadSlot));

    // These thirteen steps and 1115 make the fourteen attacks: 14 times 0.5 is the 7.0 taken from
    // 100.
    const std::vector<int32_t> rest = {1159, 1175, 1252, 1261, 1269, 1316, 1332,
                                       1351, 1361, 1376, 1413, 1441, 1463};
    for (int32_t n : rest) step(*s, n);
    EXPECT_NEAR(s->health, 100 - 7.0, 1e-9) << "fourteen attacks of 0.5";
    EXPECT_TRUE(CharacterLook::firemode);
    step(*s, 1904);
    EXPECT_FALSE(CharacterLook::firemode);
    EXPECT_EQ(SongSession::current().dadSprite->curCharacter, "mireldying");
    EXPECT_DOUBLE_EQ(SongSession::current().dadSprite->y, 100 + 300);
}

// An added object fills the first empty slot; a removed one leaves its slot empty. A background
// video goes behind the three characters and is taken off once when it ends.
TEST_F(PlayStateEditionTest, ObjectHooksAndTheBackgroundVideoKeepTheDrawOrder) {
    SongSession::current().SONG = longChart("Hooks");
    auto s = play();
    auto a = std::make_shared<flixel::FlxSprite>(), b = std::make_shared<flixel::FlxSprite>();
    s->addObject(a);
    const int32_t at = slotOf(*s, a);
    const size_t count = s->members.size();
    s->addObject(a);
    s->addObject(nullptr);
    EXPECT_EQ(s->members.size(), count);
    s->removeObject(a);
    EXPECT_EQ(s->members.size(), count) << "no splice";
    s->addObject(b);
    EXPECT_EQ(slotOf(*s, b), at);

    // Refused although the path resolves to a file in the videos folder: going through ".." is
    // enough.
    s->backgroundVideo("assets/videos/../videos/stageLoop.webm");
    s->backgroundVideo("assets/data/freeplaySonglist.txt");
    EXPECT_FALSE(s->useVideo) << "only files under assets/videos/ play";
    EXPECT_TRUE(logged("Background video refused"));

    const int32_t gfSlot = slotOf(*s, SongSession::current().gfSprite);
    s->backgroundVideo("assets/videos/stageLoop.webm");
    ASSERT_TRUE(s->useVideo);
    ASSERT_TRUE(s->videoSprite);
    EXPECT_EQ(webm::WebmPlayer::SKIP_STEP_LIMIT, 90);
    EXPECT_EQ(PlayState::webmHandler->webm->name, "WEBM SHIT");
    EXPECT_TRUE(PlayState::webmHandler->paused) << "waits for the song";
    const int32_t v = slotOf(*s, s->videoSprite);
    EXPECT_LE(v, gfSlot);
    for (const auto& c : {std::shared_ptr<flixel::FlxBasic>(SongSession::current().gfSprite),
                          std::shared_ptr<flixel::FlxBasic>(SongSession::current().boyfriendSprite),
                          std::shared_ptr<flixel::FlxBasic>(SongSession::current().dadSprite)})
        EXPECT_GT(slotOf(*s, c), v);
    EXPECT_DOUBLE_EQ(s->videoSprite->x, -470);

    PlayState::webmHandler->ended = true;
    frame();
    EXPECT_TRUE(s->removedVideo);
    EXPECT_EQ(slotOf(*s, s->videoSprite), -1);
    // Put back by hand with the handler still ended: removedVideo is already true, so the next
    // frame must leave the sprite alone.
    s->addObject(s->videoSprite);
    frame();
    EXPECT_GE(slotOf(*s, s->videoSprite), 0) << "taken off once only";
}

TEST_F(PlayStateEditionTest, TheGameOverScreenAndItsExitTakeTheBackgroundVideoOff) {
    SongSession::current().SONG = longChart("Over");
    auto s = play();
    s->backgroundVideo("assets/videos/stageLoop.webm");
    ASSERT_TRUE(s->useVideo);
    // The video starts paused, so it is resumed first; otherwise playing would be false before the
    // game over and its stop would prove nothing.
    PlayState::webmHandler->resume();
    frame();
    ASSERT_TRUE(PlayState::webmHandler->webm->playing);
    s->gameOver();
    EXPECT_FALSE(PlayState::webmHandler->webm->playing) << "no frame of it is decoded behind the menus";
    EXPECT_TRUE(PlayState::webmHandler->stopped);
    EXPECT_TRUE(s->removedVideo);
    EXPECT_EQ(slotOf(*s, s->videoSprite), -1);
    frame();
    EXPECT_FALSE(PlayState::webmHandler->webm->playing);
}

// The story's first two songs lead on through "song2" and "song3", its last and the bonus song end
// with "cre" and "mirl" and then the main menu.
TEST_F(PlayStateEditionTest, TheStoryRoadPlaysItsFourCutscenes) {
    struct Case {
        std::vector<std::string> playlist;
        const char* video;
        bool toMenu;
    };
    const std::string a(content::kEditionStory[0]), b(content::kEditionStory[1]),
        c(content::kEditionStory[2]), bonus(content::kBonusSong);
    // Each playlist starts with the song being ended. While another follows it, the cutscene leads
    // to a new song screen; a list of one leads to the main menu.
    const Case cases[] = {
        {{a, b, c}, "song2", false},
        {{b, c}, "song3", false},
        {{c}, "cre", true},
        {{bonus}, "mirl", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.video);
        PlayState::resetStatics();
        SongSession::current().isStoryMode = SongSession::current().quillonthingidk = true;
        SongSession::current().storyDifficulty = 2;
        SongSession::current().storyPlaylist = k.playlist;
        SongSession::current().SONG = longChart(k.playlist.front());
        auto s = play();
        log.clear();
        s->endSong();
        EXPECT_TRUE(logged(std::string("assets/videos/") + k.video + ".mp4"));
        EXPECT_TRUE(s->inCutscene);
        EXPECT_TRUE(s->paused);
        // Ended at once (as a skip would), the video hands over to the next screen.
        if (MP4Handler::vlcBitmap && MP4Handler::vlcBitmap->onComplete) MP4Handler::vlcBitmap->onComplete();
        // The ended song is a PlayState too and stays current until the switch, so the next song
        // counts as arrived when the state is a different object.
        const auto arrived = [&] {
            const auto now = flixel::FlxG::get_state();
            return k.toMenu ? std::dynamic_pointer_cast<MainMenuState>(now) != nullptr
                            : std::dynamic_pointer_cast<PlayState>(now) && now != s;
        };
        EXPECT_TRUE(testsupport::waitUntil(arrived, [&] { frame(); }))
            << (k.toMenu ? "the main menu" : "the next song");
        if (std::string(k.video) == "mirl") EXPECT_TRUE(flixel::FlxG::save->data.get("mirl").boolOr(false));
        // Leaves this round's screen before the next round resets the statics.
        flixel::FlxG::switchState(std::make_shared<RecordingState>("between"));
        frame();
    }
}

// The first school song in story mode: the cover fades for 2.1 s, the box opens, each confirm
// goes to the next line, and after the last the box fades and the count-in starts 1.2 s later.
TEST_F(PlayStateEditionTest, TheSchoolDialogueRunsBeforeTheCountIn) {
    SongSession::current().isStoryMode = true;
    SongSession::current().storyWeek = 6;
    Paths::setCurrentLevel("week6");
    SongSession::current().SONG = longChart(content::kWeeks[6].songs[0], "school");
    auto s = play();
    // Counts at 60 frames a second, rounding to the nearest frame: 2.3 s gives 138 frames even if
    // the product falls just below it.
    const auto seconds = [&](double t) {
        for (int i = 0; i < static_cast<int>(t * 60 + 0.5); ++i) frame();
    };
    auto box = s->dialogueBox;
    ASSERT_TRUE(box);
    EXPECT_EQ(slotOf(*s, box), -1);
    seconds(2.3);
    EXPECT_TRUE(s->inCutscene);
    EXPECT_GE(slotOf(*s, box), 0) << "the box comes after the cover";
    seconds(0.5);
    ASSERT_TRUE(box->dialogueStarted) << "opened after its opening frames";
    EXPECT_EQ(box->curCharacter, "dad");
    EXPECT_TRUE(box->portraitLeft->visible);
    EXPECT_FALSE(box->portraitRight->visible);
    const size_t lines = box->dialogueList.size();
    ASSERT_GE(lines, 2u);
    seconds(0.5);
    EXPECT_FALSE(box->swagDialogue->text.empty()) << "typing";
    // Each confirm drops the front line, so lines - 1 presses leave one. The release gets a frame
    // of its own, so that the next key-down is a new press.
    for (size_t i = 1; i < lines; ++i) {
        key(13, true);
        frame();
        key(13, false);
        frame();
    }
    EXPECT_EQ(box->dialogueList.size(), 1u);
    key(13, true);
    frame();
    key(13, false);
    frame();
    EXPECT_TRUE(box->isEnding);
    EXPECT_FALSE(s->startedCountdown);
    // The wait is 1.2 s: after 1.0 s the count-in must not have started, and 0.4 s more brings it
    // past the mark.
    seconds(1.0);
    EXPECT_FALSE(s->startedCountdown);
    seconds(0.4);
    EXPECT_TRUE(s->startedCountdown);
    EXPECT_FALSE(box->alive);
}

// Lines are ":speaker:text"; further colons belong to the text, and a line without the leading
// colon gives a partial speaker and text without reading past its end.
TEST_F(PlayStateEditionTest, DialogueLinesSplitIntoSpeakerAndText) {
    SongSession::current().SONG = longChart("Elsewhere");
    struct Case {
        const char* line;
        const char* speaker;
        const char* text;
    };
    // The text begins at the speaker's length plus two, for the two colons around the name. In
    // "bf:hello" the speaker is the part after the first colon, "hello", so the text starts at
    // index 7 and is just "o"; in the shorter lines that start lies at or past the end and the
    // text is empty.
    const Case cases[] = {
        {":bf:Look: a colon", "bf", "Look: a colon"},
        {":dad:  spaced  ", "dad", "spaced"},
        {"bf:hello", "hello", "o"},
        {"x", "", ""},
        {"", "", ""},
        {"::", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        DialogueBox box(SongSession::current(), false, {c.line});
        // Works in place: the speaker goes to curCharacter and the front entry keeps just the
        // text.
        box.cleanDialog();
        EXPECT_EQ(box.curCharacter, c.speaker);
        EXPECT_EQ(box.dialogueList.front(), c.text);
    }
}

}  // namespace
