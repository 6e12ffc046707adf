/*
 * Reads a chart record into typed sections and notes, then derives its tempo list, end time and
 * hold counts. This takes two passes, because a note's hold pieces depend on the end time, which
 * is known only once all sections have been read.
 */
#include "chart/Chart.h"

#include <algorithm>
#include <cmath>

#include "chart/Song.h"
#include "util/RecordField.h"

using platform::Dynamic;

namespace {

bool usableTempo(double bpm) {
    return std::isfinite(bpm) && bpm > 0;
}

}  // namespace

// At 100 bpm a step is 150 ms.
double Chart::startStep() const {
    // As the song clock computes its step (a beat of 60 / bpm s, a quarter of it), to the last bit.
    return usableTempo(bpm) ? 60 / bpm * 1000 * 0.25 : 0;
}

Chart Chart::fromRecord(const Dynamic& song) {
    Chart chart;
    chart.song = song.get("song").stringOr("");
    chart.bpm = song.get("bpm").floatOr(0);
    chart.speed = song.get("speed").floatOr(1);
    chart.needsVoices = RecordField::truthy(song.get("needsVoices"));
    chart.validScore = RecordField::truthy(song.get("validScore"));

    const Dynamic& sections = song.get("notes");
    const size_t count = sections.isArray() ? sections.size() : 0;
    chart.sections.reserve(count);
    // Added even when the starting tempo is unusable, so the list is never empty. A change in
    // section 0 adds a second entry at time 0.
    chart.tempoChanges.push_back({0, 0, chart.bpm});
    double bpm = chart.bpm, sectionsEnd = 0, latest = 0;
    for (size_t i = 0; i < count; ++i) {
        const Dynamic& record = sections.at(i);
        ChartSection section;
        section.mustHit = RecordField::truthy(record.get("mustHitSection"));
        section.altAnim = RecordField::truthy(record.get("altAnim"));
        section.changeBpm = record.get("changeBPM").boolOr(false);
        section.bpm = record.get("bpm").floatOr(0);
        const Dynamic& length = record.get("lengthInSteps");
        section.lengthInSteps = length.isNumber() ? length.asFloat() : Song::kDefaultSectionSteps;
        // Applied before the section's length is added, so the section already runs at its new
        // tempo.
        if (section.changeBpm && usableTempo(section.bpm)) {
            bpm = section.bpm;
            chart.tempoChanges.push_back({i, sectionsEnd, bpm});
        }
        // 15000 / bpm is one step in ms: 16 steps at 120 bpm add 2000. Negative lengths add
        // nothing.
        if (usableTempo(bpm)) sectionsEnd += 15000 / bpm * std::max(0.0, section.lengthInSteps);

        const Dynamic& entries = record.get("sectionNotes");
        const size_t n = entries.isArray() ? entries.size() : 0;
        section.notes.reserve(n);
        for (size_t e = 0; e < n; ++e) {
            const Dynamic& entry = entries.at(e);
            ChartNote note{entry.at(0).floatOr(0), entry.at(1).floatOr(0), entry.at(2).floatOr(0)};
            // An infinite time would make the end infinite; the note itself is still kept.
            if (std::isfinite(note.time)) latest = std::max(latest, note.time);
            section.notes.push_back(note);
        }
        chart.noteCount += n;
        chart.sections.push_back(std::move(section));
    }
    // A last hold may run a section past the last note, where a chart has no section for it.
    const double grace = 15000 / (usableTempo(bpm) ? bpm : 100) * Song::kDefaultSectionSteps;
    // With no usable tempo the grace assumes 100 bpm, 2400 ms.
    chart.endTime = std::max(sectionsEnd, latest) + grace;

    const double step = chart.startStep();
    for (ChartSection& section : chart.sections)
        for (ChartNote& note : section.notes) {
            note.holdPieces = Song::holdPieces(note.time, note.sustain, step, chart.endTime);
            chart.holdPieceCount += static_cast<size_t>(note.holdPieces);
        }
    return chart;
}
