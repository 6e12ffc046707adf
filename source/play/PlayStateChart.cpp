/*
 * Turns the loaded chart into the notes of the song. generateSong sets the tempo, creates the
 * vocals, reads the song's offset marker and then walks the sections, making one head note per
 * entry plus the pieces of its hold. Tempo and offset must be known before the walk, because note
 * times and hold lengths are worked out from them. The finished list is sorted by time, and
 * generatedMusic is set last to let the frame code use it.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "content/Paths.h"
#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "platform/Number.h"
#include "platform/Trace.h"
#include "platform/assets/ContentPaths.h"
#include "play/PlayState.h"
#include "play/PlayStateChangeables.h"
#include "song/Conductor.h"
#include "util/RecordField.h"

namespace fs = std::filesystem;
using flixel::FlxG;
using platform::Dynamic;

namespace {

double number(const Dynamic& entry, size_t i) {
    return entry.at(i).floatOr(0);
}

}  // namespace

// Gives -1, 0 or 1 by time alone, so notes struck together compare as equal.
int32_t PlayState::sortByShit(const Note& a, const Note& b) {
    if (a.strumTime < b.strumTime) return -1;
    if (a.strumTime > b.strumTime) return 1;
    return 0;
}

// The offset is carried by the file's name, not its contents: "12.5.offset" means 12.5. The first
// marker with a usable number wins, in whatever order the folder is listed.
void PlayState::readOffsetMarker(const std::string& folder) {
    // Songs without a marker play with no offset, whatever the song before had.
    double found = 0;
    bool haveMarker = false;

    if (!platform::ContentPaths::isPlainName(folder)) {
        TRACE("Song folder name refused for the offset marker: " + folder);
        songOffset = 0;
        return;
    }
    const fs::path root = platform::ContentPaths::root();
    if (root.empty()) {
        songOffset = 0;
        return;
    }
    const fs::path directory = root / "data" / folder;
    const std::string dirText = directory.string() + "/";

    std::error_code ec;
    bool anyFile = false;
    fs::directory_iterator it(directory, ec);
    if (ec) {
        TRACE("Offset folder cannot be listed: " + dirText + " (" + ec.message() + ")");
        songOffset = 0;
        return;
    }
    // The error-code form of increment is used because a plain ++ throws when the listing fails.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::error_code typeError;
        if (it->is_directory(typeError)) continue;
        anyFile = true;
        const std::string name = it->path().filename().string();
        const std::string path = dirText + name;
        // The length test comes first: for a name shorter than 7 characters, size() - 7 would wrap
        // around to a huge position.
        if (name.size() < 7 || name.compare(name.size() - 7, 7, ".offset") != 0) continue;
        const double value = platform::parseFloat(std::string_view(name).substr(0, name.find(".off")));
        if (std::isnan(value) || std::isinf(value)) {
            TRACE("Offset file is not a number, ignored: " + path);
            continue;
        }
        TRACE("Found offset file: " + path);
        found = value;
        haveMarker = true;
        break;
    }
    if (ec) TRACE("Offset folder listing failed: " + dirText + " (" + ec.message() + ")");

    songOffset = haveMarker ? found : 0;
    // A new marker is written only into a folder that already holds some file. Its content stays
    // empty, as the name says it all.
    if (!haveMarker && anyFile) {
        TRACE("Offset file not found. Creating one @: " + dirText);
        const fs::path marker = directory / (platform::formatFloat(songOffset) + ".offset");
        std::ofstream out(marker, std::ios::binary | std::ios::trunc);
        if (!out) TRACE("Offset file cannot be written: " + marker.string());
    }
}

void PlayState::generateSong(const std::string&) {
    // Comes before the notes, since the step length read for the hold pieces depends on the tempo.
    Conductor::changeBPM(SONG.get("bpm").floatOr(0));
    curSong = SONG.get("song").stringOr("");

    vocals = std::make_shared<flixel::system::FlxSound>();
    if (RecordField::truthy(SONG.get("needsVoices")))
        vocals->loadEmbedded(Paths::voices(curSong), false, false);
    else
        // A fresh sound counts as free, and the front end would hand it out for the next sound
        // effect: the song's (silent) vocals must stay the song's.
        vocals->set_exists(true);
    TRACE("loaded vocals");
    if (FlxG::sound && FlxG::sound->list) FlxG::sound->list->add(vocals);

    notes = std::make_shared<NoteGroup>();
    add(notes);

    readOffsetMarker(Paths::songFolder(curSong));

    const double savedOffset = RecordField::toFloat(RecordField::saved("offset"));
    const Dynamic& sections = SONG.get("notes");
    const size_t sectionCount = sections.isArray() ? sections.size() : 0;
    for (size_t s = 0; s < sectionCount; ++s) {
        const Dynamic& section = sections.at(s);
        const Dynamic& entries = section.get("sectionNotes");
        const size_t entryCount = entries.isArray() ? entries.size() : 0;
        const bool mustHit = RecordField::truthy(section.get("mustHitSection"));
        for (size_t e = 0; e < entryCount; ++e) {
            const Dynamic& entry = entries.at(e);
            double daStrumTime = number(entry, 0) + savedOffset + songOffset;
            // With an entry at 100, a saved offset of -150 and a song offset of 20 the sum is -30,
            // which becomes 0.
            if (daStrumTime < 0) daStrumTime = 0;
            const double chartLane = number(entry, 1);
            // Lane 6 gives column 2. Lanes above 3 belong to the other side, so in a player's
            // section lane 6 is the opponent's note.
            const int32_t daNoteData = RecordField::floatToInt(std::fmod(chartLane, 4.0));
            const bool gottaHitNote = chartLane > 3 ? !mustHit : mustHit;

            // The link follows chart order, as sorting happens at the end. Notes dropped below are
            // not in the list and so are not linked to.
            const NotePtr oldNote = unspawnNotes.empty() ? nullptr : unspawnNotes.back();
            auto swagNote = std::make_shared<Note>(daStrumTime, daNoteData, oldNote);
            if (!gottaHitNote && PlayStateChangeables::Optimize) {
                swagNote->destroy();
                // Also skips the hold pieces of the dropped note.
                continue;
            }
            swagNote->sustainLength = number(entry, 2);
            swagNote->scrollFactor->set(0, 0);
            unspawnNotes.push_back(swagNote);
            songNotes.push_back(swagNote);

            const double step = Conductor::stepCrochet;
            // A hold of 500 with a step of 120 gives floor(4.17) = 4 pieces, at 120, 240, 360 and
            // 480 after the head. The test for a positive step avoids dividing by zero.
            const int32_t pieces =
                step > 0 ? RecordField::floatToInt(std::floor(swagNote->sustainLength / step)) : 0;
            for (int32_t i = 0; i < pieces; ++i) {
                // The first piece follows the head note, and each later one follows the piece
                // before it.
                const NotePtr previous = unspawnNotes.back();
                auto sustainNote =
                    std::make_shared<Note>(daStrumTime + step * i + step, daNoteData, previous, true);
                sustainNote->scrollFactor->set(0, 0);
                unspawnNotes.push_back(sustainNote);
                songNotes.push_back(sustainNote);
                sustainNote->mustPress = gottaHitNote;
                if (sustainNote->mustPress) sustainNote->set_x(sustainNote->x + FlxG::width / 2.0);
            }

            swagNote->mustPress = gottaHitNote;
            // The player's notes move half a screen to the right of the opponent's.
            if (swagNote->mustPress) swagNote->set_x(swagNote->x + FlxG::width / 2.0);
        }
    }

    // A stable sort keeps notes with equal times in chart order. songNotes is left unsorted.
    std::stable_sort(unspawnNotes.begin(), unspawnNotes.end(),
                     [](const NotePtr& a, const NotePtr& b) { return sortByShit(*a, *b) < 0; });
    generatedMusic = true;
}
