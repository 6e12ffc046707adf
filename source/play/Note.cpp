/*
 * Builds a chart's notes and judges their timing against the song clock. The constructor reads the
 * static `look`, so that has to be filled first; it loads the skin, places the note in its lane
 * and, for a hold piece, restyles the piece before it, so a chain must be made in order. Lane
 * animations and, while a Batch lives, the atlas sit in file-level variables shared between notes.
 * Each frame, update sets the flags that NoteField acts on.
 */
#include "play/Note.h"

#include <cmath>

#include "content/Paths.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "song/Conductor.h"
#include "util/RecordField.h"

using flixel::animation::AnimationSet;
using flixel::animation::FlxAnimationController;
using Indices = FlxAnimationController::Indices;

namespace {

// The lane animations of one skin, defined once per frames collection: the notes of a chart share
// the definitions, and each note makes its own animation of one only when it is played or asked
// for by name. Valid while the collection lives with the frame count it had (as the collection's
// own frame lists by prefix are).
struct LaneAnimations {
    // Weak, so this cache does not keep a skin loaded once its other holders let it go.
    std::weak_ptr<flixel::graphics::frames::FlxFramesCollection> frames;
    int32_t numFrames = -1;
    std::shared_ptr<const AnimationSet> set;
};
// One slot per picture: a pixel hold piece loads heads and then ends, and a single slot would be
// overwritten on each load.
LaneAnimations sparrowLanes;
LaneAnimations pixelHeads;
LaneAnimations pixelEnds;

// Gives the note the animations `addAll` adds, taking the skin's shared set when it has one.
template <class AddAll>
void addLaneAnimations(Note& note, LaneAnimations& shared, AddAll addAll) {
    const auto& frames = note.frames;
    if (shared.set && frames && shared.numFrames == frames->get_numFrames() &&
        shared.frames.lock() == frames) {
        note.animation->useAnimations(shared.set);
        return;
    }
    // The definitions must be added before shareAnimations can take them. Without frames nothing
    // is cached, and the next note adds its own.
    addAll(*note.animation);
    shared.frames = frames;
    shared.numFrames = frames ? frames->get_numFrames() : -1;
    shared.set = frames ? note.animation->shareAnimations() : nullptr;
}

// The atlas of the open batches' notes, once the first of them looked it up.
int32_t batchDepth = 0;
std::shared_ptr<flixel::graphics::frames::FlxAtlasFrames> batchAtlas;

std::shared_ptr<flixel::graphics::frames::FlxAtlasFrames> noteAtlas() {
    if (batchDepth == 0) return Paths::getSparrowAtlas("NOTE_assets");
    // A lookup that gave null is not remembered: the next note in the batch asks again.
    if (!batchAtlas) batchAtlas = Paths::getSparrowAtlas("NOTE_assets");
    return batchAtlas;
}

}  // namespace

Note::Batch::Batch() {
    ++batchDepth;
}

Note::Batch::~Batch() {
    // Batches may nest; only the end of the outermost one drops the atlas.
    if (--batchDepth == 0) batchAtlas = nullptr;
}

// Indexed by lane, and the names must match those the constructor adds for both skins.
const char* const Note::kScroll[4] = {"purpleScroll", "blueScroll", "greenScroll", "redScroll"};
const char* const Note::kHold[4] = {"purplehold", "bluehold", "greenhold", "redhold"};
const char* const Note::kHoldEnd[4] = {"purpleholdend", "blueholdend", "greenholdend", "redholdend"};

NoteLook Note::look;

// Has to name the same pictures as the constructor's loads, or the wrong ones are decoded ahead.
std::vector<std::string> noteSkinPictures(const NoteLook& look) {
    if (look.style == "pixel") {
        const Paths::Library week6 = std::string("week6");
        return {Paths::image("weeb/pixelUI/arrows-pixels", week6),
                Paths::image("weeb/pixelUI/arrowEnds", week6)};
    }
    return {Paths::image("NOTE_assets")};
}

std::string Note::noteStyle() {
    return look.style;
}

Note::Note(double time, int32_t lane, const std::shared_ptr<Note>& previous, bool sustainNote, bool inCharter)
    : flixel::FlxSprite(0, 0) {
    prevNote = previous ? previous.get() : this;
    isSustainNote = sustainNote;

    set_x(x + 50);
    // Far above the screen until the scroller places it.
    set_y(y - 2000);

    if (inCharter) {
        strumTime = time;
    } else {
        // Rounds to whole milliseconds, halves upward: 1200.5 becomes 1201. The charter keeps the
        // exact time, even a negative one.
        strumTime = std::floor(time + 0.5);
        if (strumTime < 0) strumTime = 0;
    }
    noteData = lane;

    if (look.style == "pixel") {
        const Paths::Library week6 = std::string("week6");
        loadGraphic(Paths::image("weeb/pixelUI/arrows-pixels", week6), true, 17, 17);
        addLaneAnimations(*this, pixelHeads, [](FlxAnimationController& a) {
            a.add("greenScroll", Indices{6});
            a.add("redScroll", Indices{7});
            a.add("blueScroll", Indices{5});
            a.add("purpleScroll", Indices{4});
        });
        if (isSustainNote) {
            // A new graphic drops the head animations added above.
            loadGraphic(Paths::image("weeb/pixelUI/arrowEnds", week6), true, 7, 6);
            addLaneAnimations(*this, pixelEnds, [](FlxAnimationController& a) {
                a.add("purpleholdend", Indices{4});
                a.add("greenholdend", Indices{6});
                a.add("redholdend", Indices{7});
                a.add("blueholdend", Indices{5});
                a.add("purplehold", Indices{0});
                a.add("greenhold", Indices{2});
                a.add("redhold", Indices{3});
                a.add("bluehold", Indices{1});
            });
        }
        // At zoom 6 a 17 pixel head becomes 102 wide and a 7 pixel piece 42.
        setGraphicSize(static_cast<int32_t>(get_width() * look.pixelZoom));
        updateHitbox();
    } else {
        set_frames(noteAtlas());
        addLaneAnimations(*this, sparrowLanes, [](FlxAnimationController& a) {
            a.addByPrefix("greenScroll", "green instance 1");
            a.addByPrefix("redScroll", "red instance 1");
            a.addByPrefix("blueScroll", "blue instance 1");
            a.addByPrefix("purpleScroll", "purple instance 1");
            // Prefixes are matched to the atlas's frame names, so change a spelling only together
            // with the atlas.
            a.addByPrefix("purpleholdend", "pruple end hold instance 1");
            a.addByPrefix("greenholdend", "green hold end instance 1");
            a.addByPrefix("redholdend", "red hold end instance 1");
            a.addByPrefix("blueholdend", "blue hold end instance 1");
            a.addByPrefix("purplehold", "purple hold piece instance 1");
            a.addByPrefix("greenhold", "green hold piece instance 1");
            a.addByPrefix("redhold", "red hold piece instance 1");
            a.addByPrefix("bluehold", "blue hold piece instance 1");
        });
        setGraphicSize(static_cast<int32_t>(get_width() * 0.7));
        updateHitbox();
        set_antialiasing(true);
    }

    // Guards the name tables against a lane outside 0 to 3. Lane 2 lands at 50 + 2 * 112 = 274.
    if (noteData >= 0 && noteData <= 3) {
        set_x(x + swagWidth * noteData);
        animation->play(kScroll[noteData]);
    }

    if (look.downscroll && isSustainNote) set_flipY(true);

    if (isSustainNote) {
        set_alpha(0.6);
        // Centres the piece: half the old width is added, the cap's animation changes the size,
        // then half the new width is taken off.
        set_x(x + get_width() / 2);
        if (noteData >= 0 && noteData <= 3) animation->play(kHoldEnd[noteData]);
        updateHitbox();
        set_x(x - get_width() / 2);

        // At zoom 6, 30 is half the difference between a 102 wide head and a 42 wide piece.
        if (look.pixelStage) set_x(x + 30);

        // Every piece starts as a cap; when another follows, it turns into a body and is
        // stretched. With a stepCrochet of 150 and speed 2 the factor is 1.5 * 1.5 * 2 = 4.5. It
        // multiplies the present scale, so a second follower would stretch it again.
        if (prevNote->isSustainNote) {
            const int32_t prevLane = prevNote->noteData;
            if (prevLane >= 0 && prevLane <= 3) prevNote->animation->play(kHold[prevLane]);
            prevNote->scale->set_y(prevNote->scale->get_y() *
                                   (Conductor::stepCrochet / 100 * 1.5 * look.speed));
            prevNote->updateHitbox();
        }
    }
}

void Note::update(double elapsed) {
    flixel::FlxSprite::update(elapsed);

    if (mustPress) {
        // Positive while the note is still ahead. With s = 160 a head can be hit between -160 and
        // 160, a piece between -240 and 80.
        const double d = strumTime - Conductor::songPosition;
        const double s = Conductor::safeZoneOffset;
        if (isSustainNote)
            canBeHit = d > -1.5 * s && d < 0.5 * s;
        else
            canBeHit = d > -s && d < s;
        if (d < -s * Conductor::timeScale && !wasGoodHit) tooLate = true;
    } else {
        canBeHit = false;
        // For the opponent, reaching the strum time counts as the hit; NoteField then plays it and
        // drops the note.
        if (Conductor::songPosition >= strumTime) wasGoodHit = true;
    }

    if (tooLate && alpha > 0.3) set_alpha(0.3);
}
