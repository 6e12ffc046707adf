/*
 * Checks what a judged note does to the song: score, health, combo, accuracy, the pop-ups on the
 * screen and the entries kept for a replay. Most tests build a screen with notes in one lane, set
 * Conductor::songPosition to the moment of the hit and call goodNoteHit or noteMiss directly;
 * frames run where fades, replays or the hits per second need them. A hit note leaves the group,
 * so members[0] is then the next one. The session and the screen's statics outlive a screen, so
 * loops that build several reset them first. The last tests look up replay entries without a
 * screen.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "SongFixture.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxRandom.h"
#include "engine/text/FlxText.h"
#include "platform/Number.h"
#include "play/PlayState.h"
#include "scoring/EtternaFunctions.h"
#include "scoring/Replay.h"
#include "song/Conductor.h"

namespace {

class PlayStateJudgeTest : public SongFixture {
protected:
    // The recording character is in place before a screen is built, so the screen uses it and the
    // tests can read which animations it was asked to play.
    void SetUp() override {
        SongFixture::SetUp();
        SongSession::current().isStoryMode = true;
        setSaved("accuracyMod", 0);
        bf = std::make_shared<RecordingCharacter>();
        SongSession::current().boyfriend = bf;
    }
    // A song screen with one player head per entry time in lane `lane`.
    std::shared_ptr<PlayState> song(std::vector<double> times, int lane = 0) {
        // The lane is the same for each entry and the hold length is 0. live() gets the first
        // time, so the list must not be empty.
        std::vector<std::array<double, 3>> entries;
        for (double t : times) entries.push_back({t, double(lane), 0});
        SongSession::current().SONG = chart("No Folder", 120, {{true, entries}});
        return live(times.front());
    }
    bool onScreen(const std::shared_ptr<PlayState>& s, const std::shared_ptr<flixel::FlxBasic>& b) const {
        return s->members.end() != std::find(s->members.begin(), s->members.end(), b);
    }
    // Digits are known by their picture's key, which contains "/num". The cast gives null for
    // empty slots and for objects that are not sprites, and a sprite may have no graphic.
    int digitsShown(const std::shared_ptr<PlayState>& s) const {
        int n = 0;
        for (const auto& m : s->members)
            if (auto spr = std::dynamic_pointer_cast<flixel::FlxSprite>(m))
                if (spr->graphic && spr->graphic->key.find("/num") != std::string::npos) ++n;
        return n;
    }
    std::shared_ptr<RecordingCharacter> bf;
};

TEST_F(PlayStateJudgeTest, EachJudgementChangesScoreHealthComboAndCounters) {
    struct Case {
        double late;  // song clock minus note time
        const char* rating;
        int32_t score;
        double health;
        int32_t combo;  // after the hit, from a chain of 3
        double points;
        bool ss;
    };
    // The worst judgement breaks the chain and still counts its own hit, so 3 becomes 1 rather
    // than 0. It also takes a whole point, where the three above give one or part of one.
    const Case cases[] = {
        {10, "sick", 350, 0.1, 4, 1, true},
        {-60, "good", 200, 0.04, 4, 0.75, false},
        {100, "bad", 0, -0.06, 4, 0.5, false},
        {150, "shit", -300, -0.2, 1, -1, false},
    };
    for (const Case& c : cases) {
        // The character and story mode belong to the state being reset, so they are set again
        // before the next screen is built.
        PlayState::resetStatics();
        SongSession::current().boyfriend = bf;
        SongSession::current().isStoryMode = true;
        auto s = song({1000});
        s->combo = 3;
        // Set by hand so that a judgement other than "sick" is seen to clear it.
        s->ss = true;
        Conductor::songPosition = 1000 + c.late;
        // Held here so that the note can still be read after the hit has removed and destroyed it.
        auto note = s->noteField().notes->members[0];
        s->goodNoteHit(note);
        EXPECT_EQ(note->rating, c.rating);
        EXPECT_EQ(s->songScore, c.score) << c.rating;
        EXPECT_EQ(s->songScoreDef, c.score) << c.rating;
        EXPECT_NEAR(s->health, 1 + c.health, 1e-12) << c.rating;
        EXPECT_EQ(s->combo, c.combo) << c.rating;
        EXPECT_DOUBLE_EQ(s->totalNotesHit, c.points) << c.rating;
        EXPECT_EQ(s->ss, c.ss) << c.rating;
        EXPECT_EQ(SongSession::current().judged.sicks + SongSession::current().judged.goods +
                      SongSession::current().judged.bads + SongSession::current().judged.shits,
                  1);
        EXPECT_EQ(SongSession::current().judged.misses, std::string(c.rating) == "shit" ? 1 : 0);
        EXPECT_EQ(s->totalPlayed, 1);
        EXPECT_EQ(s->noteField().notes->length, 0);
        EXPECT_EQ(note->scale, nullptr) << "a hit note is destroyed";
        EXPECT_EQ(bf->played.back(), "singLEFT!");
        EXPECT_EQ(PlayState::playerStrums->members[0]->animation->get_curAnim()->name, "confirm");
        // The third number is the lane, the fourth the offset, positive when late, and the fifth
        // the clock at the hit.
        EXPECT_EQ(SongSession::current().saveNotes.back(),
                  (std::array<double, 5>{1000, 0, 0, c.late, Conductor::songPosition}));
        EXPECT_EQ(SongSession::current().saveJudge.back(), c.rating);
        EXPECT_EQ(s->currentTimingShown->text, platform::formatFloat(c.late) + "ms");
    }
}

TEST_F(PlayStateJudgeTest, HealthGainsStopAtTwoOnlyWhenAlreadyThere) {
    auto s = song({1000, 2000});
    // The limit is tested before the gain and not after: 1.95 is under 2, so the full 0.1 is added
    // and gives 2.05. At exactly 2 the next gain is left out.
    s->health = 1.95;
    Conductor::songPosition = 1000;
    s->goodNoteHit(s->noteField().notes->members[0]);
    EXPECT_NEAR(s->health, 2.05, 1e-12);
    s->health = 2;
    Conductor::songPosition = 2000;
    s->goodNoteHit(s->noteField().notes->members[0]);
    EXPECT_DOUBLE_EQ(s->health, 2);
}

TEST_F(PlayStateJudgeTest, AReplacedTimingTextIsTakenOffAndDestroyed) {
    auto s = song({1000, 1500, 60000});  // the last note keeps the song going
    Conductor::songPosition = 1000 - 12.5;
    s->goodNoteHit(s->noteField().notes->members[0]);
    // Keeping a reference has an effect here: a text that someone else still holds is destroyed
    // when replaced, while an unheld one is used again, as the next test shows.
    auto first = s->currentTimingShown;
    EXPECT_EQ(first->text, "-12.5ms");
    EXPECT_EQ(first->color.bits(), 0xFF00FFFFu);
    EXPECT_TRUE(onScreen(s, first));
    EXPECT_EQ(digitsShown(s), 3) << "the first hit shows 0, 0, 0";
    Conductor::songPosition = 1500;
    s->goodNoteHit(s->noteField().notes->members[0]);
    EXPECT_NE(s->currentTimingShown, first);
    EXPECT_FALSE(onScreen(s, first));
    EXPECT_EQ(first->textField, nullptr) << "destroyed";
    EXPECT_EQ(s->currentTimingShown->text, "0ms");

    // The fades end: ratings, digits and (after 20 updates) the timing text leave the screen.
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(digitsShown(s), 0);
    EXPECT_EQ(s->currentTimingShown, nullptr);
}

TEST_F(PlayStateJudgeTest, ATimingTextShownAfterAnEarlierOneLooksAsANewOne) {
    // What the screen shows of the timing text of a "sick" hit 12.5 ms early.
    struct Shown {
        std::string text;
        uint32_t color;
        double alpha, x, y, vx, vy, ax, ay, width, height, offsetX, offsetY, originX, originY;
        bool onScreen, onHud;
        std::vector<uint32_t> pixels;
        bool operator==(const Shown&) const = default;
    };
    auto hitAndLook = [this](const std::shared_ptr<PlayState>& s, double time) {
        // With the same seed, whatever random numbers the hit draws are the same on both screens,
        // so the motion can be compared exactly.
        flixel::FlxG::random->set_initialSeed(7);
        Conductor::songPosition = time - 12.5;
        // The clock has jumped close to a note that was far ahead, so the note must be brought
        // into the group before members[0] can be it.
        spawnAhead(s);
        EXPECT_EQ(s->noteField().notes->members[0]->strumTime, time);
        s->goodNoteHit(s->noteField().notes->members[0]);
        const auto& t = s->currentTimingShown;
        const auto& cams = t->get_cameras();
        const auto& bmp = *t->graphic->bitmap;
        return Shown{
            t->text,
            t->color.bits(),
            t->alpha,
            t->x,
            t->y,
            t->velocity->get_x(),
            t->velocity->get_y(),
            t->acceleration->get_x(),
            t->acceleration->get_y(),
            t->get_width(),
            t->get_height(),
            t->offset->get_x(),
            t->offset->get_y(),
            t->origin->get_x(),
            t->origin->get_y(),
            onScreen(s, t),
            cams && cams->size() == 1 && cams->front() == s->camHUD,
            std::vector<uint32_t>(bmp.pixels(), bmp.pixels() + size_t(bmp.width()) * size_t(bmp.height()))};
    };

    // Each screen with characters of its own (the one before destroyed its own on leaving).
    auto screen = [this](std::vector<double> times) {
        PlayState::resetStatics();
        SongSession::current().isStoryMode = true;
        bf = std::make_shared<RecordingCharacter>();
        SongSession::current().boyfriend = bf;
        return song(std::move(times));
    };
    // The note at 120000 is not hit; it keeps the song from ending after the one at 60000.
    auto fresh = screen({60000, 120000});
    const Shown first = hitAndLook(fresh, 60000);
    EXPECT_EQ(first.text, "-12.5ms");
    EXPECT_EQ(first.color, 0xFF00FFFFu);
    EXPECT_TRUE(first.onScreen && first.onHud);

    // Screens that showed one first, faded by its rating's fade: a late red one of another width,
    // and an early one as wide, whose pixels are drawn over.
    for (const double earlierLate : {100.0, -13.5}) {
        // Same as the fresh screen but for a first note at 1000, whose text is the one to be
        // reused.
        auto s = screen({1000, 60000, 120000});
        Conductor::songPosition = 1000 + earlierLate;
        s->goodNoteHit(s->noteField().notes->members[0]);
        // A bare address, not a shared_ptr: holding the text here would keep it from being reused.
        const void* earlier = s->currentTimingShown.get();
        for (int i = 0; i < 120; ++i) frame();
        ASSERT_LT(s->currentTimingShown->alpha, 1);
        const Shown second = hitAndLook(s, 60000);
        EXPECT_EQ(s->currentTimingShown.get(), earlier) << "the earlier text, which nothing else held";
        EXPECT_TRUE(second == first)
            << "the same text, colour, place, motion, size and pixels as a new one, after " << earlierLate;
    }
}

TEST_F(PlayStateJudgeTest, BotPlayHidesTimingAndRatingButShowsTheDigits) {
    setSaved("botplay", true);
    SongSession::current().switches.botPlay = true;
    auto s = song({1000});
    const size_t before = s->members.size();
    Conductor::songPosition = 1100;  // late, yet the saved bot play judges "sick"
    s->goodNoteHit(s->noteField().notes->members[0]);
    EXPECT_EQ(SongSession::current().judged.sicks, 1);
    EXPECT_EQ(s->currentTimingShown->text, "0ms");
    EXPECT_FALSE(onScreen(s, s->currentTimingShown));
    EXPECT_EQ(digitsShown(s), 3);
    EXPECT_EQ(s->members.size() - before, 3u) << "only the digits were added";
}

TEST_F(PlayStateJudgeTest, PopUpsAreReusedOnceWarm) {
    std::vector<double> times;
    for (int i = 0; i < 300; ++i) times.push_back(1000 + 200.0 * i);
    auto s = song(times);
    // Held here so a freed sprite's address can't come back as a "new" one.
    std::set<std::shared_ptr<flixel::FlxSprite>> seen;
    size_t warmSeen = 0, warmMembers = 0, mostMembers = 0;
    for (int i = 0; i < 240; ++i) {
        Conductor::songPosition = times[size_t(i)];
        spawnAhead(s);
        ASSERT_GT(s->noteField().notes->length, 0);
        s->goodNoteHit(s->noteField().notes->members[0]);
        for (const auto& m : s->members)
            if (auto spr = std::dynamic_pointer_cast<flixel::FlxSprite>(m))
                for (const char* pic : {"/num", "/sick", "/good", "/bad", "/shit"})
                    if (spr->graphic && spr->graphic->key.find(pic) != std::string::npos) seen.insert(spr);
        mostMembers = std::max(mostMembers, s->members.size());
        // Five frames a hit run the fades on in between, so sprites of earlier hits can come free
        // for later ones.
        for (int f = 0; f < 5; ++f) frame();
        // At index 39 forty hits are done, which is taken as warm; the 200 left must not add to
        // either number.
        if (i == 39) {
            warmSeen = seen.size();
            warmMembers = mostMembers;
        }
    }
    // Makes sure the loop really hit its notes; unhit ones would make no pop-ups and pass the
    // checks below.
    EXPECT_GE(SongSession::current().judged.sicks, 200);
    EXPECT_EQ(seen.size(), warmSeen) << "200 hits after warm-up made no new rating or digit sprite";
    EXPECT_EQ(mostMembers, warmMembers) << "the screen holds no more pop-ups than when warm";
}

TEST_F(PlayStateJudgeTest, ChangedHitPlacesTheRatingWhereThePlayerPutIt) {
    setSaved("changedHit", true);
    setSaved("changedHitX", 300);
    setSaved("changedHitY", 200);
    auto s = song({1000});
    Conductor::songPosition = 1000;
    s->goodNoteHit(s->noteField().notes->members[0]);
    bool found = false;
    for (const auto& m : s->members)
        if (auto spr = std::dynamic_pointer_cast<flixel::FlxSprite>(m))
            if (spr->graphic && spr->graphic->key.find("sick") != std::string::npos) {
                found = true;
                EXPECT_DOUBLE_EQ(spr->x, 300);
            }
    EXPECT_TRUE(found);
    EXPECT_DOUBLE_EQ(s->currentTimingShown->y, 300) << "placed 100 below the rating";
}

TEST_F(PlayStateJudgeTest, TheComplexModelScoresByCurveAndMissesTakeAPoint) {
    setSaved("accuracyMod", 1);
    auto s = song({1000, 2000});
    Conductor::songPosition = 1000;
    s->goodNoteHit(s->noteField().notes->members[0]);
    // A hit with no offset scores the curve's value at 0. The miss then takes 1 from the total and
    // still adds to totalPlayed, so it counts against the player in both numbers.
    EXPECT_DOUBLE_EQ(s->totalNotesHit, EtternaFunctions::wife3(0, Conductor::timeScale));
    s->noteMiss(2, nullptr);
    EXPECT_DOUBLE_EQ(s->totalNotesHit, EtternaFunctions::wife3(0, Conductor::timeScale) - 1);
    EXPECT_EQ(s->totalPlayed, 2);
    EXPECT_EQ(bf->played.back(), "singUPmiss!");
    EXPECT_EQ(SongSession::current().saveNotes.back(),
              (std::array<double, 5>{1000, 0, 2, 166, Conductor::songPosition}))
        << "a miss with no note: the clock";
}

// The saved "accuracyMod" decides at each hit and miss: one saved during the song counts from the
// next judgement on.
TEST_F(PlayStateJudgeTest, TheSavedAccuracyModelDecidesAtEachJudgement) {
    struct Case {
        int model;
        bool hit;     // else a miss with no note
        double late;  // song clock minus note time
        double points;
    };
    // A hit 60 ms early goes into the curve as plus 60, the note's time minus the clock, the
    // opposite sign of late.
    const double curve = EtternaFunctions::wife3(60, Conductor::timeScale);
    ASSERT_NE(curve, 0.75) << "the two models differ for this hit";
    // The model goes 0, 1, 1, 0, 0 on one screen. The three hits use up the three notes; a miss
    // takes no note, costs 1 under model 1 and nothing under model 0.
    const Case cases[] = {
        {0, true, -60, 0.75}, {1, true, -60, curve}, {1, false, 0, -1},
        {0, false, 0, 0},     {0, true, -60, 0.75},
    };
    auto s = song({1000, 2000, 3000});
    double time = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.model) + (c.hit ? " hit" : " miss"));
        setSaved("accuracyMod", c.model);
        const double before = s->totalNotesHit;
        if (c.hit) {
            Conductor::songPosition = time + c.late;
            s->goodNoteHit(s->noteField().notes->members[0]);
            // A hit removed its note, so the next hit is timed against the one 1000 ms later.
            time += 1000;
        } else {
            s->noteMiss(2, nullptr);
        }
        EXPECT_NEAR(s->totalNotesHit - before, c.points, 1e-12);
    }
}

// Through the keys: the complex model grades an early hit along its curve, while a late hit earns
// the full point.
TEST_F(PlayStateJudgeTest, TheComplexModelGradesEarlyHitsAndGivesLateOnesTheFullPoint) {
    setSaved("accuracyMod", 1);
    struct Case {
        double late;  // song clock minus note time
        double accuracy;
    };
    // With one note played, accuracy is that hit's points as a percentage: 30 ms early gives
    // 97.078, 30 ms late 100. The figures have three decimals, hence the tolerance of 0.001.
    const Case cases[] = {{-30, 97.078}, {-45, 78.724}, {-20, 99.494}, {0, 100}, {30, 100}, {45, 100}};
    for (const Case& c : cases) {
        PlayState::resetStatics();
        SongSession::current().boyfriend = bf;
        SongSession::current().isStoryMode = true;
        auto s = song({1000});
        Conductor::songPosition = 1000 + c.late;
        // The clock was set by hand, so the screen is ticked before the key goes down and the
        // press meets it at the new time.
        tick(s);
        key(37, true);
        key(37, false);
        ASSERT_EQ(s->noteField().notes->length, 0) << c.late << " ms: the press hit the note";
        EXPECT_EQ(s->totalPlayed, 1);
        EXPECT_NEAR(s->accuracy, c.accuracy, 1e-3) << c.late << " ms";
    }
}

// Notes per second: the heads hit within the last second, and the most the song has seen.
TEST_F(PlayStateJudgeTest, HitsPerSecondCountTheLastSecondAndKeepTheMost) {
    SongSession::current().SONG =
        chart("No Folder", 120, {{true, {{1000, 0, 0}, {1000, 1, 0}, {1000, 2, 0}}}});
    // Milliseconds since the epoch on the system clock, the scale notesHitArray is stamped in. The
    // song clock would not do: it counts from the song and the tests move it by hand.
    const auto wallMs = [] {
        return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count());
    };
    auto s = live(1000);
    tick(s);
    const double before = wallMs();
    for (uint32_t code : {37u, 40u, 38u}) {
        key(code, true);
        key(code, false);
    }
    ASSERT_EQ(s->noteField().notes->length, 0);
    ASSERT_EQ(s->notesHitArray.size(), 3u) << "one per head hit";
    const double after = wallMs();
    for (double& hit : s->notesHitArray) {
        EXPECT_GE(hit, before);
        EXPECT_LE(hit, after) << "stamped with the wall clock";
        // An hour ahead: the second they count in cannot run out, however slow the machine.
        hit += 3600e3;
    }
    // A hit a second and a half ago has left the window.
    s->notesHitArray.push_back(wallMs() - 1500);
    // The update counts the entries and drops the old one: 4 go in, the one from 1500 ms ago is
    // removed, and 3 are left.
    frame();
    EXPECT_EQ(s->nps, 3);
    EXPECT_EQ(s->maxNPS, 3);
    EXPECT_EQ(s->notesHitArray.size(), 3u);
    s->notesHitArray.clear();
    frame();
    EXPECT_EQ(s->nps, 0);
    EXPECT_EQ(s->maxNPS, 3) << "the most stays";
}

TEST_F(PlayStateJudgeTest, ASadGirlfriendAndAStunnedPlayer) {
    auto gf = std::make_shared<RecordingCharacter>();
    gf->offsets = {"sad"};
    SongSession::current().gf = gf;
    auto s = song({1000});
    // Breaking a chain of 6 makes her play "sad". The second miss, while stunned, adds nothing, so
    // the count stays at 1.
    s->combo = 6;
    s->noteMiss(0, nullptr);
    EXPECT_EQ(gf->played, (std::vector<std::string>{"sad"}));
    bf->stunned = true;
    s->noteMiss(0, nullptr);
    EXPECT_EQ(SongSession::current().judged.misses, 1) << "a stunned player misses nothing";
}

TEST_F(PlayStateJudgeTest, ReplayPlaybackUsesTheRecordedJudgements) {
    SongSession::current().loadRep = true;
    SongSession::current().rep = std::make_shared<Replay>("test", Conductor::safeFrames);
    auto notes = platform::Dynamic::array();
    // The entries give the note's time first, the lane as the third number and the recorded offset
    // as the fourth. The judgements are a separate list matched by position, so "good" belongs to
    // the note at 1000 and "miss" to the one at 2000.
    for (const auto& e : {std::array<double, 4>{1000, 0, 0, -20}, std::array<double, 4>{2000, 0, 0, 0}}) {
        auto entry = platform::Dynamic::array();
        for (double v : e) entry.push(v);
        notes.push(entry);
    }
    SongSession::current().rep->replay.set("songNotes", notes);
    auto judged = platform::Dynamic::array();
    judged.push(std::string("good"));
    judged.push(std::string("miss"));
    SongSession::current().rep->replay.set("songJudgements", judged);
    auto s = song({1000, 2000});
    EXPECT_TRUE(SongSession::current().switches.botPlay) << "a replay plays by bot";
    // The clock is exactly on the note, so a fresh judgement would show 0ms; the -20ms shown is
    // the recorded offset.
    Conductor::songPosition = 1000;
    s->goodNoteHit(s->noteField().notes->members[0]);
    EXPECT_EQ(SongSession::current().judged.goods, 1);
    EXPECT_EQ(s->currentTimingShown->text, "-20ms");
    EXPECT_TRUE(SongSession::current().saveNotes.empty()) << "nothing recorded while playing back";
    Conductor::songPosition = 2000;
    auto second = s->noteField().notes->members[0];
    s->goodNoteHit(second);
    EXPECT_EQ(s->noteField().notes->length, 1) << "a recorded miss leaves the note to pass";
    EXPECT_EQ(s->songScore, 200);
}

// An entry of the older four-number form has no moment of its own: its hit was made at the note's
// time plus the recorded offset, so a late hit is played back late, not early.
TEST_F(PlayStateJudgeTest, AnOldEntryIsPlayedBackAtItsNoteTimePlusItsOffset) {
    SongSession::current().loadRep = true;
    SongSession::current().rep = std::make_shared<Replay>("test", Conductor::safeFrames);
    SongSession::current().rep->replay.set("songNotes", platform::Dynamic::parseJson("[[1000, 0, 0, 80]]"));
    SongSession::current().rep->replay.set("songJudgements", platform::Dynamic::parseJson(R"(["good"])"));
    auto s = song({1000});
    // The frame moves the clock on by about 17 ms: from 1040 it stays under 1000 + 80, and from
    // 1070 it passes it. The two ASSERTs on the clock check this, since the counts would mean
    // nothing otherwise.
    Conductor::songPosition = 1040;
    frame();
    ASSERT_LT(Conductor::songPosition, 1080);
    EXPECT_EQ(SongSession::current().judged.goods, 0) << "not before 1080 ms";
    Conductor::songPosition = 1070;
    frame();
    ASSERT_GE(Conductor::songPosition, 1080);
    EXPECT_EQ(SongSession::current().judged.goods, 1) << "at 1080 ms";
}

// Entries recorded at the same time (within a hundredth of a millisecond) are found in file
// order, whichever of them sorts first by its exact time, on either side of the time asked.
TEST_F(PlayStateJudgeTest, TheEntryFoundAtATimeIsTheFirstInFileOrderAmongEqualTimes) {
    struct Case {
        const char* notes;
        double at;
        int32_t index;
    };
    // Times less than 0.01 ms apart count as equal. In the first case 999.996 sorts before
    // 1000.004, but the latter is earlier in the file, so index 1 wins; in the last, 1000.004 is
    // 0.016 from 1000.02 and nothing is found.
    const Case cases[] = {
        {"[[500, 0, 0, 0], [1000.004, 0, 1, 0], [999.996, 0, 2, 0]]", 1000, 1},
        {"[[500, 0, 0, 0], [999.996, 0, 1, 0], [1000.004, 0, 2, 0]]", 1000, 1},
        {"[[500, 0, 0, 0], [1000.004, 0, 1, 0], [999.996, 0, 2, 0]]", 1000.003, 1},
        {"[[999.996, 0, 0, 0]]", 1000, 0},
        {"[[1000.004, 0, 0, 0]]", 1000, 0},
        {"[[999.98, 0, 0, 0], [1000.02, 0, 1, 0]]", 1000, -1},
        {"[[500, 0, 0, 0], [1000.004, 0, 1, 0]]", 1000.02, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.notes) + " at " + std::to_string(c.at));
        SongSession::current().rep = std::make_shared<Replay>("test", Conductor::safeFrames);
        SongSession::current().rep->replay.set("songNotes", platform::Dynamic::parseJson(c.notes));
        EXPECT_EQ(SongSession::current().findByTimeIndex(c.at), c.index);
        const platform::Dynamic* found = SongSession::current().findByTime(c.at);
        EXPECT_EQ(found != nullptr, c.index >= 0);
        if (found) {
            // In these lists the third number repeats the entry's own index, which shows that the
            // pointer leads to the same entry as the index.
            EXPECT_EQ(found->at(2).floatOr(-1), c.index);
        }
    }
}

// The look-up follows the replay's list of entries: a list put in the place of another of the
// same length, or a new replay after a freed one, is looked up as it is, not as the one before.
TEST_F(PlayStateJudgeTest, TheEntriesLookedUpAreTheReplaysListAsItIsNow) {
    SongSession::current().rep = std::make_shared<Replay>("test", Conductor::safeFrames);
    SongSession::current().rep->replay.set("songNotes", platform::Dynamic::parseJson("[[1000, 0, 0, 0]]"));
    EXPECT_EQ(SongSession::current().findByTimeIndex(1000), 0);
    // The new list has one entry like the old, so a look-up kept from before cannot be recognised
    // as outdated by its length.
    SongSession::current().rep->replay.set("songNotes", platform::Dynamic::parseJson("[[2000, 0, 0, 0]]"));
    EXPECT_EQ(SongSession::current().findByTimeIndex(1000), -1);
    EXPECT_EQ(SongSession::current().findByTimeIndex(2000), 0);
    ASSERT_TRUE(SongSession::current().findByTime(2000));
    EXPECT_EQ(SongSession::current().findByTime(2000)->at(0).floatOr(-1), 2000);

    // Two runs of one chart, one after the other: each replay's own entries.
    for (const char* notes : {"[[3000, 0, 0, 0]]", "[[4000, 0, 1, 0]]", "[[4000, 0, 2, 0]]"}) {
        SCOPED_TRACE(notes);
        // The old replay is freed before the new one is made, so the new one may get the same
        // address; comparing addresses would not be enough to tell them apart.
        SongSession::current().rep.reset();
        SongSession::current().rep = std::make_shared<Replay>("test", Conductor::safeFrames);
        SongSession::current().rep->replay.set("songNotes", platform::Dynamic::parseJson(notes));
        // The lists for 4000 differ in the lane alone, 1 and 2, so the lane shows whose entry was
        // found.
        const platform::Dynamic expected = platform::Dynamic::parseJson(notes).at(0);
        const platform::Dynamic* found = SongSession::current().findByTime(expected.at(0).asFloat());
        ASSERT_TRUE(found);
        EXPECT_EQ(found->at(2).floatOr(-1), expected.at(2).asFloat());
        EXPECT_EQ(SongSession::current().findByTimeIndex(2000), -1);
    }
    // A list that grows as a play is recorded.
    SongSession::current().rep->replay.get("songNotes").push(platform::Dynamic::parseJson("[5000, 0, 3, 0]"));
    // The list was changed in place after being searched, so its growth has to be noticed too; the
    // new entry is the second, index 1.
    EXPECT_EQ(SongSession::current().findByTimeIndex(5000), 1);
}

}  // namespace
