/*
 * Builds single notes and checks their strum time, skin, place, hold length, flip, hit window and
 * animations. The song and switches live in the shared session; PlayState::noteLook() turns them
 * into Note::look, and notes constructed afterwards are drawn by that look. A test that changes
 * the session therefore refreshes the look before it makes its notes. The timing tests place the
 * song by writing Conductor::songPosition and call update(0) by hand, so no frame loop runs. The
 * small helpers turn a note's animations into strings that can be compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SongFixture.h"
#include "content/Paths.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/assets/Assets.h"
#include "play/Note.h"
#include "play/PlayState.h"
#include "song/Conductor.h"

namespace {

using NoteTest = SongFixture;

// Gives the empty string when no animation is playing, which is how a note outside the four lanes
// shows up in the checks.
std::string anim(const Note& n) {
    const auto& cur = n.animation->get_curAnim();
    return cur ? cur->name : std::string();
}

TEST_F(NoteTest, StrumTimesRoundHalfUpAndNeverGoNegative) {
    struct Case {
        double time;
        bool editor;
        double expected;
    };
    // The editor flag is what keeps the fraction: 1234.4 stays as it is with the flag and becomes
    // 1234 without it. The negative time is checked without the flag only.
    for (const Case& c : {Case{-5, false, 0}, Case{1234.5, false, 1235}, Case{1234.4, false, 1234},
                          Case{1234.4, true, 1234.4}}) {
        Note n(c.time, 0, nullptr, false, c.editor);
        EXPECT_DOUBLE_EQ(n.strumTime, c.expected) << c.time;
    }
}

TEST_F(NoteTest, SkinFollowsTheChartStyleThenTheWeek) {
    struct Case {
        const char* style;  // null: the chart names none
        int32_t week;
        bool pixel;
    };
    // A style named by the chart beats the week: "normal" in week 6 is not pixel and "pixel" in
    // week 1 is. An unknown style such as "weird" counts as named, so it gives the normal skin
    // even in week 6. The week decides only when the chart names nothing.
    for (const Case& c : {Case{nullptr, 6, true}, Case{"normal", 6, false}, Case{"pixel", 1, true},
                          Case{"weird", 6, false}, Case{nullptr, 1, false}}) {
        // A new record for each case, so that a style set by the case before does not linger when
        // this one names none.
        SongSession::current().SONG = platform::Dynamic::record();
        if (c.style) SongSession::current().SONG.set("noteStyle", std::string(c.style));
        SongSession::current().storyWeek = c.week;
        Note::look = PlayState::noteLook();  // as the song screen does before making its notes
        auto head = std::make_shared<Note>(0, 1);
        // No piece follows this one, so it shows the end of the hold and not its body.
        Note piece(0, 1, head, true);
        // Pixel heads are 17-pixel frames scaled by 6; pixel pieces 7 pixels wide.
        EXPECT_EQ(head->frameWidth == 17, c.pixel) << (c.style ? c.style : "none") << " " << c.week;
        EXPECT_DOUBLE_EQ(head->get_width(), c.pixel ? 102 : 112);
        EXPECT_EQ(piece.frameWidth == 7 && piece.frameHeight == 6, c.pixel);
        EXPECT_EQ(anim(*head), "blueScroll");
        EXPECT_EQ(anim(piece), "blueholdend");
        EXPECT_EQ(head->antialiasing, !c.pixel);
        // The song screen decodes these ahead of making its notes: they must be what notes load.
        const std::vector<std::string> pictures = noteSkinPictures(Note::look);
        for (const Note* n : {head.get(), &piece}) {
            ASSERT_TRUE(n->graphic);
            EXPECT_NE(std::find(pictures.begin(), pictures.end(), n->graphic->key), pictures.end())
                << n->graphic->key;
        }
    }
}

TEST_F(NoteTest, LanesLie112PixelsApartAndOtherLanesGetNoAnimation) {
    for (int32_t lane = 0; lane < 4; ++lane) {
        Note n(0, lane);
        // Lane 3 stands at 50 + 336 = 386.
        EXPECT_DOUBLE_EQ(n.x, 50 + 112.0 * lane);
        EXPECT_EQ(anim(n), Note::kScroll[lane]);
        EXPECT_DOUBLE_EQ(n.y, -2000);
    }
    // A lane past the last one is accepted: the note stays at the base x of 50 and plays nothing.
    Note odd(0, 4);
    EXPECT_DOUBLE_EQ(odd.x, 50);
    EXPECT_EQ(anim(odd), "");
}

TEST_F(NoteTest, HoldChainsStretchTheirBodiesByTheSongSwitchesSpeed) {
    // At 100 beats a minute a beat lasts 600 ms, and a step is a quarter of it.
    Conductor::changeBPM(100);  // 150 ms steps
    SongSession::current().SONG = platform::Dynamic::record();
    // The chart's 3, the saved 7 and the switch's 2 all differ, so a body stretched by the wrong
    // one has a scale that fails the checks below.
    SongSession::current().SONG.set("speed", 3.0);
    setSaved("scrollSpeed", 7);  // the saved value is not what a song plays with
    SongSession::current().switches.scrollSpeed = 2;
    Note::look = PlayState::noteLook();
    auto head = std::make_shared<Note>(0, 2);
    // Each piece takes the note before it as its third argument. A new piece turns the piece
    // before it from a hold's end into a stretched body, so the chain has to be made in order.
    auto p1 = std::make_shared<Note>(150, 2, head, true);
    auto p2 = std::make_shared<Note>(300, 2, p1, true);
    auto p3 = std::make_shared<Note>(450, 2, p2, true);
    // The last piece has no follower and is not stretched, so its scale is the base the bodies are
    // measured against.
    const double plain = p3->scale->get_y();
    EXPECT_EQ(anim(*p1), "greenhold");
    EXPECT_EQ(anim(*p2), "greenhold");
    EXPECT_EQ(anim(*p3), "greenholdend");
    // With 150 ms steps a body grows by 2.25 for each unit of speed, so speed 2 gives 4.5.
    EXPECT_DOUBLE_EQ(p1->scale->get_y(), plain * 4.5);
    EXPECT_DOUBLE_EQ(p2->scale->get_y(), plain * 4.5);
    for (auto* n : {p1.get(), p2.get(), p3.get()}) EXPECT_DOUBLE_EQ(n->alpha, 0.6);
    EXPECT_EQ(head->prevNote, head.get()) << "a note without a previous one links to itself";
    EXPECT_EQ(p1->prevNote, head.get());

    // A switch of exactly 1 stands for the chart's speed.
    SongSession::current().switches.scrollSpeed = 1;
    // The changed switch reaches new notes only through a refreshed look.
    Note::look = PlayState::noteLook();
    auto q1 = std::make_shared<Note>(150, 0, head, true);
    // Made only to give q1 a follower; without it q1 would still be an unstretched end. The
    // chart's speed then gives 2.25 * 3 = 6.75.
    auto q2 = std::make_shared<Note>(300, 0, q1, true);
    EXPECT_DOUBLE_EQ(q1->scale->get_y(), plain * 2.25 * 3);
}

TEST_F(NoteTest, DownscrollFlipsPiecesByTheSongSwitchNotTheSavedSetting) {
    // The saved setting and the switch disagree here, so the unflipped piece below shows which of
    // the two was read.
    setSaved("downscroll", true);
    SongSession::current().switches.useDownscroll = false;
    Note::look = PlayState::noteLook();
    auto head = std::make_shared<Note>(0, 0);
    EXPECT_FALSE(Note(0, 0, head, true).flipY) << "a replay plays with its own direction";
    SongSession::current().switches.useDownscroll = true;
    Note::look = PlayState::noteLook();
    EXPECT_TRUE(Note(0, 0, head, true).flipY);
    EXPECT_FALSE(Note(0, 0).flipY) << "heads are never flipped";
}

TEST_F(NoteTest, HitWindowsAndTheTooLateRule) {
    struct Case {
        int32_t frames;
        bool sustain;
        double early;  // strum time minus song position
        bool canBeHit;
        bool tooLate;
    };
    // Ten frames at 60 a second make a window of 166 ms at scale 1; both edges are open, so at
    // exactly 166 ms late a note is neither hittable nor too late. Five frames make 83 ms at scale
    // 0.5. The too-late limit is window times scale, 83 * 0.5 = 41.5 ms, so a note 41.6 ms late is
    // too late and still hittable. A hold piece opens later, under 83 ms ahead with ten frames,
    // and can still be hit 248.9 ms after its time.
    const Case cases[] = {
        {10, false, 166, false, false},  {10, false, 165.9, true, false},  {10, false, -165.9, true, false},
        {10, false, -166, false, false}, {10, false, -166.1, false, true}, {10, true, 83, false, false},
        {10, true, 82.9, true, false},   {10, true, -248.9, true, true},   {5, false, -41.6, true, true},
        {5, false, -41.4, true, false},  {5, false, -82.9, true, true},
    };
    for (const Case& c : cases) {
        setSaved("frames", c.frames);
        // The saved frame count takes effect through this call, so it has to come before the
        // update that judges the note.
        Conductor::recalculateTimings();
        auto head = std::make_shared<Note>(10000, 0);
        Note n(10000, 0, c.sustain ? head : nullptr, c.sustain);
        // The window applies to the player's notes; an opponent's note is simply reached at its
        // time, as the next test shows.
        n.mustPress = true;
        // A positive value puts the song before the note: 165.9 gives position 9834.1.
        Conductor::songPosition = 10000 - c.early;
        n.update(0);
        EXPECT_EQ(n.canBeHit, c.canBeHit) << c.frames << " " << c.early << " " << c.sustain;
        EXPECT_EQ(n.tooLate, c.tooLate) << c.frames << " " << c.early << " " << c.sustain;
    }
}

TEST_F(NoteTest, LateNotesFadeOpponentNotesAreReachedHitNotesStayInTime) {
    Note late(1000, 0);
    late.mustPress = true;
    Conductor::songPosition = 1500;
    late.update(0);
    EXPECT_TRUE(late.tooLate);
    EXPECT_DOUBLE_EQ(late.alpha, 0.3);
    // Moving the song back before the note must not revive it, since the flag is set once and
    // kept.
    Conductor::songPosition = 0;
    late.update(0);
    EXPECT_TRUE(late.tooLate) << "never cleared";

    Note faint(1000, 0);
    faint.mustPress = true;
    // The fade is an upper limit of 0.3: a note already fainter keeps its own alpha and is not
    // brightened.
    faint.set_alpha(0.2);
    Conductor::songPosition = 1500;
    faint.update(0);
    EXPECT_DOUBLE_EQ(faint.alpha, 0.2);

    Note hit(1000, 0);
    hit.mustPress = true;
    // The song still stands at 1500, where the unhit notes above became too late, so only this
    // flag makes the difference.
    hit.wasGoodHit = true;
    hit.update(0);
    EXPECT_FALSE(hit.tooLate);

    // mustPress is left false, which makes this the opponent's note. It counts as hit once the
    // song reaches its time, 1000 and not 999.9, and never becomes hittable for the player.
    Note theirs(1000, 0);
    Conductor::songPosition = 999.9;
    theirs.update(0);
    EXPECT_FALSE(theirs.wasGoodHit);
    Conductor::songPosition = 1000;
    theirs.update(0);
    EXPECT_TRUE(theirs.wasGoodHit);
    EXPECT_FALSE(theirs.canBeHit);
}

// Each animation of a note as a value: its name, frames, rate and looping.
std::vector<std::string> lanes(const Note& n) {
    std::vector<std::string> out;
    for (const auto& name : n.animation->getNameList()) {
        const auto a = n.animation->getByName(name);
        std::string d = name + ":";
        // A name without an animation stays in the list with no frames and a rate of -1, so a lost
        // animation shows up as a difference.
        if (a)
            for (int32_t f : *a->frames) d += " " + std::to_string(f);
        out.push_back(d + (a && a->looped ? " loop" : "") + " @" + std::to_string(a ? a->frameRate : -1));
    }
    return out;
}

// The notes of a chart share their skin's lane animations but each has all of them by name, the
// same as every other note of the skin, inside a batch or not; changing one note's leaves the
// others' alone.
TEST_F(NoteTest, EveryNoteHasItsSkinsLaneAnimationsByName) {
    for (const char* style : {"normal", "pixel"}) {
        SCOPED_TRACE(style);
        const bool pixel = std::string(style) == "pixel";
        SongSession::current().SONG = platform::Dynamic::record();
        SongSession::current().SONG.set("noteStyle", std::string(style));
        Note::look = PlayState::noteLook();
        std::vector<NotePtr> made;
        // Adds three notes for each lane: a head, a piece and a last piece. The index modulo 3
        // thus tells the kind, and 12 notes make up one chain.
        auto chain = [&] {
            for (int32_t lane = 0; lane < 4; ++lane) {
                made.push_back(std::make_shared<Note>(lane * 100.0, lane));
                made.push_back(std::make_shared<Note>(lane * 100.0 + 50, lane, made.back(), true));
                made.push_back(std::make_shared<Note>(lane * 100.0 + 75, lane, made.back(), true));
            }
        };
        chain();
        {
            // The batch lasts until the end of this block, so notes 12 to 23 are made inside it
            // and notes 0 to 11 outside.
            const Note::Batch batch;
            chain();
        }
        const Note& head = *made[0];
        const Note& piece = *made[1];
        // The normal skin gives each note all 12 animations. The pixel skin splits them: four
        // scrolls for heads, and four holds with four hold ends for pieces.
        EXPECT_EQ(head.animation->getNameList().size(), pixel ? 4u : 12u);
        EXPECT_EQ(piece.animation->getNameList().size(), pixel ? 8u : 12u);
        for (const auto& name : piece.animation->getNameList()) {
            ASSERT_TRUE(piece.animation->getByName(name)) << name;
            EXPECT_FALSE(piece.animation->getByName(name)->frames->empty()) << name;
        }
        for (size_t i = 0; i < made.size(); ++i) {
            const Note& n = *made[i];
            const int32_t lane = n.noteData;
            EXPECT_EQ(lanes(n), lanes(n.isSustainNote ? piece : head)) << i;
            EXPECT_EQ(n.frames, (n.isSustainNote ? piece : head).frames) << i;
            // A piece followed by another shows the hold body, the last one the hold's end.
            const bool last = i % 3 == 2 || !n.isSustainNote;
            EXPECT_EQ(anim(n), n.isSustainNote ? (last ? Note::kHoldEnd[lane] : Note::kHold[lane])
                                               : Note::kScroll[lane])
                << i;
        }
        // Note 4 is a piece and note 6 a head, neither of them edited below. Their lists are
        // copied as strings before the edits, so they can't change along with the notes.
        const auto pieceBefore = lanes(*made[4]);
        const auto headBefore = lanes(*made[6]);
        // The edits cover adding frames to, removing and replacing an animation, each of which
        // could leak into the shared ones.
        made[1]->animation->append(Note::kHold[0], {0});
        made[1]->animation->remove(Note::kHoldEnd[0]);
        made[3]->animation->add(Note::kScroll[1], std::vector<int32_t>{0}, 5);
        made[3]->animation->append(Note::kScroll[2], {0});
        EXPECT_NE(lanes(*made[1]), pieceBefore);
        EXPECT_NE(lanes(*made[3]), headBefore);
        // Notes 4 and 10 come from the first chain and 16 from the batch, so an edit must not
        // spread into either; the heads below are spread the same way.
        for (size_t i : {4, 10, 16}) EXPECT_EQ(lanes(*made[i]), pieceBefore) << i;
        for (size_t i : {6, 12, 21}) EXPECT_EQ(lanes(*made[i]), headBefore) << i;
    }
}

// The note atlas put in the place of another with as many frames in another order: the notes made
// after it show its own frames, not those the first atlas's lane animations pointed at.
TEST_F(NoteTest, AnAtlasReplacedByOneOfAsManyFramesInAnotherOrderShowsItsOwnFrames) {
    SongSession::current().SONG = platform::Dynamic::record();
    Note::look = PlayState::noteLook();
    const auto frameName = [](const Note& n) {
        return n.frame && n.frame->name ? *n.frame->name : std::string("(none)");
    };
    const auto makeChain = [] {
        std::vector<NotePtr> made;
        for (int32_t lane = 0; lane < 4; ++lane) {
            made.push_back(std::make_shared<Note>(lane * 100.0, lane));
            made.push_back(std::make_shared<Note>(lane * 100.0 + 50, lane, made.back(), true));
            made.push_back(std::make_shared<Note>(lane * 100.0 + 75, lane, made.back(), true));
        }
        return made;
    };
    std::vector<std::string> shown;
    size_t frames = 0;
    {
        // The first notes are released at the end of this block, before the atlas is replaced;
        // only the frame names and the count outlive them.
        const auto first = makeChain();
        for (const NotePtr& n : first) shown.push_back(frameName(*n));
        frames = first[0]->frames->frames.size();
    }
    // Notes 6 to 8 are lane 2's head, body and end. Fixed names here keep the later comparison
    // from passing on two equally wrong lists.
    EXPECT_EQ(shown[6], "green instance 10000");
    EXPECT_EQ(shown[7], "green hold piece instance 10000");
    EXPECT_EQ(shown[8], "green hold end instance 10000");

    // The shipped description with its frames in the reverse order, read for the same picture.
    const std::string image = Paths::image("NOTE_assets");
    const std::optional<std::string> text =
        platform::Assets::getText(Paths::file("images/NOTE_assets.xml", platform::AssetType::TEXT));
    ASSERT_TRUE(text);
    std::vector<std::string> lines, subTextures;
    for (size_t at = 0; at < text->size();) {
        // Without a closing line break find returns npos, which min cuts to the text's size; the
        // next start then lies past the end and the loop stops.
        const size_t end = std::min(text->find('\n', at), text->size());
        lines.push_back(text->substr(at, end - at));
        at = end + 1;
    }
    std::string reversed;
    for (const std::string& line : lines)
        if (line.find("<SubTexture") != std::string::npos) subTextures.push_back(line);
    // Only the frame lines change places. The lines around them keep theirs, so the result is
    // still a well-formed description.
    std::reverse(subTextures.begin(), subTextures.end());
    size_t next = 0;
    for (const std::string& line : lines)
        reversed += (line.find("<SubTexture") != std::string::npos ? subTextures[next++] : line) + "\n";
    // The cached picture has to go first, since Flixel hands back the frames it already holds for
    // a picture instead of reading a new description.
    flixel::FlxG::bitmap->removeByKey(image);
    const auto replaced = flixel::graphics::frames::FlxAtlasFrames::fromSparrow(image, reversed);
    ASSERT_TRUE(replaced);
    // Equal counts are the point: a frame index kept from the first atlas would still be in range
    // and would quietly show another picture.
    ASSERT_EQ(replaced->frames.size(), frames) << "as many frames";
    ASSERT_NE(replaced->frames.front()->name, std::optional<std::string>("purple instance 10000"));

    const auto second = makeChain();
    for (size_t i = 0; i < second.size(); ++i) {
        EXPECT_EQ(second[i]->frames, replaced) << i;
        EXPECT_EQ(frameName(*second[i]), shown[i]) << i;
        // Compares pointers, because a frame left over from the first atlas could carry the right
        // name too.
        EXPECT_NE(std::find(replaced->frames.begin(), replaced->frames.end(), second[i]->frame),
                  replaced->frames.end())
            << i << ": a frame of the atlas in use";
    }
}

}  // namespace
