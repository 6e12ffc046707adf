#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlxSprite.h"

// What a note reads of its song when it is made: the skin the chart asks for, whether the stage
// is a pixel-art one and its zoom, the song's scroll speed and its scroll direction (the song's
// switch, not the saved setting: a replay plays with its own). The song screen fills it
// (`PlayState::noteLook()`) before it makes the song's notes and strums.
struct NoteLook {
    std::string style = "normal";
    bool pixelStage = false;
    double pixelZoom = 6;
    double speed = 1;
    bool downscroll = false;
};

// One note of a chart: a head (a tap, or the start of a hold) or one piece of a hold's trail.
// It picks its skin and lane animations when made, and each frame works out from the song clock
// whether it can be hit, whether it is too late, and, for the opponent, whether it was reached.
class Note : public flixel::FlxSprite {
public:
    double strumTime = 0;
    bool mustPress = false;
    int32_t noteData = 0;
    bool canBeHit = false;
    bool tooLate = false;
    bool wasGoodHit = false;
    // During replay playback, the index of the recorded judgement of this note; -1 when none.
    int32_t replayEntry = -1;
    // The note before this one in a hold chain; the note itself when it has none.
    Note* prevNote = nullptr;
    bool modifiedByLua = false;
    double sustainLength = 0;
    bool isSustainNote = false;
    std::string rating = "shit";

    static constexpr double swagWidth = 112;
    static constexpr int32_t PURP_NOTE = 0;
    static constexpr int32_t BLUE_NOTE = 1;
    static constexpr int32_t GREEN_NOTE = 2;
    static constexpr int32_t RED_NOTE = 3;

    // Lane animation names, by lane.
    static const char* const kScroll[4];
    static const char* const kHold[4];
    static const char* const kHoldEnd[4];

    // prevNote: the note before in the chain (the head for a first piece). Notes are kept alive
    // by whoever made the chain (the song keeps every note it made until it ends), so the link
    // is an observer and a chain of thousands of notes is no chain of owners.
    Note(double strumTime, int32_t noteData, const std::shared_ptr<Note>& prevNote = nullptr,
         bool sustainNote = false, bool inCharter = false);

    void update(double elapsed) override;

    // The song the notes are made for.
    static NoteLook look;
    // The skin of that song ("pixel", "normal" or the chart's own).
    static std::string noteStyle();

    // While one is alive, the notes made look their skin's atlas up once, not each: a chart's
    // notes are made in one go, with nothing between them that could change what it finds.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // Kept between frames so the scroller's clipping allocates nothing once warm.
    flixel::math::FlxRectPtr ownClip;
};

// The pictures notes of the given look are drawn from, as their loads name them (the song
// screen decodes them ahead with the scene's other pictures).
std::vector<std::string> noteSkinPictures(const NoteLook& look);

using NotePtr = std::shared_ptr<Note>;
