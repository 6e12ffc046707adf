/*
 * Keeps the tempo, the song position and the hit window as static state shared by the whole
 * program. mapBPMChanges walks a chart once and leaves its tempo changes in song order, for step
 * counters to search by songPosition. That does not touch the tempo in force: bpm, crochet and
 * stepCrochet move only through changeBPM and reset. recalculateTimings and useSafeFrames write
 * the same three window fields, so the later call wins.
 */
#include "song/Conductor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/Number.h"
#include "platform/Trace.h"
#include "util/RecordField.h"

namespace {

constexpr double kDefaultSafeZone = 166;

// Guards both divisions by a tempo below: 0 would give an infinite step length, and NaN would
// spread into each time summed after it.
bool usableTempo(double value) {
    return std::isfinite(value) && value > 0;
}

// Frames count at 60 a second and the result is floored to whole milliseconds: 10 frames are
// 166.67, so 166, which makes the default timeScale exactly 1.
double safeZoneFor(int32_t frames) {
    return std::floor(static_cast<double>(frames) / 60.0 * 1000.0);
}

std::string mapText(const std::vector<BPMChangeEvent>& map) {
    platform::DynamicArray items;
    items.reserve(map.size());
    for (const BPMChangeEvent& e : map) {
        platform::Dynamic entry = platform::Dynamic::record();
        entry.set("stepTime", e.stepTime);
        entry.set("songTime", e.songTime);
        entry.set("bpm", e.bpm);
        items.push_back(entry);
    }
    return platform::Dynamic::array(std::move(items)).toString();
}

}  // namespace

double Conductor::bpm = 100;
double Conductor::crochet = 60.0 / 100 * 1000;
double Conductor::stepCrochet = 60.0 / 100 * 1000 / 4;
double Conductor::songPosition = 0;
double Conductor::lastSongPos = 0;
double Conductor::offset = 0;
int32_t Conductor::safeFrames = 10;
double Conductor::safeZoneOffset = safeZoneFor(10);
double Conductor::timeScale = safeZoneFor(10) / kDefaultSafeZone;
std::vector<BPMChangeEvent> Conductor::bpmChangeMap;

void Conductor::changeBPM(double newBpm) {
    if (!usableTempo(newBpm)) {
        TRACE("Ignoring tempo " + platform::formatFloat(newBpm) + ", keeping " + platform::formatFloat(bpm));
        return;
    }
    bpm = newBpm;
    // At 150 BPM a beat is 60 / 150 * 1000 = 400 ms and a step 100 ms.
    crochet = 60 / newBpm * 1000;
    stepCrochet = crochet * 0.25;
}

void Conductor::mapBPMChanges(const platform::Dynamic& song) {
    bpmChangeMap.clear();

    // A missing song tempo reads as 0; steps still add up then, but time stays at 0 until a
    // section brings a usable tempo.
    double curBPM = song.get("bpm").floatOr(0);
    // 64 bits: a hostile chart's lengths must not wrap the sum.
    int64_t totalSteps = 0;
    double totalPos = 0;
    const platform::Dynamic& notes = song.get("notes");
    const size_t count = notes.isArray() ? notes.size() : 0;
    for (size_t i = 0; i < count; ++i) {
        const platform::Dynamic& section = notes.at(i);
        const double sectionBpm = section.get("bpm").floatOr(0);
        if (section.get("changeBPM").boolOr(false) && sectionBpm != curBPM) {
            if (usableTempo(sectionBpm)) {
                curBPM = sectionBpm;
                // Pushed before this section's own length is added, so the change lands on the
                // section's start. After one 16-step section at 100 BPM (150 ms a step), a change
                // to 200 BPM is stored as step 16, 2400 ms.
                bpmChangeMap.push_back(
                    {static_cast<int32_t>(std::min<int64_t>(totalSteps, INT32_MAX)), totalPos, curBPM});
            } else {
                TRACE("Section " + std::to_string(i) + " has tempo " + platform::formatFloat(sectionBpm) +
                      ", keeping " + platform::formatFloat(curBPM));
            }
        }
        // A negative, NaN or out-of-range length adds nothing.
        const int32_t steps = std::max(0, RecordField::toInt(section.get("lengthInSteps")));
        totalSteps += steps;
        // A chart whose own tempo is unusable adds no time rather than infinite time.
        if (usableTempo(curBPM)) totalPos += 60 / curBPM * 1000 * 0.25 * steps;
    }
    TRACE("new BPM map BUDDY " + mapText(bpmChangeMap));
}

int32_t Conductor::safeFramesOf(const platform::Dynamic& value) {
    // NaN (a damaged number) keeps the default; a boolean reads as 0 or 1, anything else as 0.
    double frames = 0;
    if (value.isInt())
        frames = value.asInt();
    else if (value.isFloat())
        frames = std::isnan(value.asFloat()) ? kDefaultSafeFrames : std::trunc(value.asFloat());
    else if (value.isBool())
        frames = value.asBool() ? 1 : 0;
    // Clamped while still a double, so that the cast stays in range even for an infinity. False or
    // text ends as 1 frame (16 ms), unlike a missing setting, which recalculateTimings turns into
    // 0.
    return static_cast<int32_t>(std::clamp<double>(frames, kMinSafeFrames, kMaxSafeFrames));
}

void Conductor::recalculateTimings() {
    // The conditional yields a temporary, and binding it to this reference keeps it alive to the
    // end of the function.
    const platform::Dynamic& frames =
        flixel::FlxG::save ? flixel::FlxG::save->data.get("frames") : platform::Dynamic();
    if (frames.isNull()) {
        // No setting at all reads as 0 frames: an empty window (the defaults fill it at start-up).
        safeFrames = 0;
        safeZoneOffset = 0;
        timeScale = 0;
        return;
    }
    useSafeFrames(safeFramesOf(frames));
}

void Conductor::useSafeFrames(int32_t frames) {
    frames = std::clamp(frames, kMinSafeFrames, kMaxSafeFrames);
    safeFrames = frames;
    safeZoneOffset = safeZoneFor(frames);
    timeScale = safeZoneOffset / kDefaultSafeZone;
}

void Conductor::reset() {
    bpm = 100;
    // The beat and step lengths of 100 BPM; they have to change together with the bpm above.
    crochet = 600;
    stepCrochet = 150;
    songPosition = 0;
    lastSongPos = 0;
    offset = 0;
    safeFrames = 10;
    safeZoneOffset = safeZoneFor(10);
    timeScale = safeZoneOffset / kDefaultSafeZone;
    bpmChangeMap.clear();
}
