/*
 * Rebuilds a chart's section list after its notes move in time. shiftNotes gets the distance from
 * span, works out where the notes would land while the chart is still untouched, and only then
 * fills a new list. Sections come from the caller's makeSection, while the note records are
 * reused. The finished list replaces the old one as the last step.
 */
#include "editor/NoteShift.h"

#include <algorithm>
#include <cmath>

#include "platform/Number.h"
#include "platform/Trace.h"

using platform::Dynamic;

namespace {

// A section flag as the maker takes it: none when the old section lacks it.
std::optional<bool> flagOf(const Dynamic& v) {
    if (v.isNull()) return std::nullopt;
    // A number is true unless it is 0; a value of another kind, such as a text, reads as false.
    return v.isBool() ? v.asBool() : (v.isNumber() && v.asFloat() != 0);
}

}  // namespace

NoteShift::Span NoteShift::span(double bpm, int32_t sections, int32_t steps, int32_t ms) {
    const double beat = 60000 / bpm;
    Span s;
    // At 120 bpm a beat is 500 ms, so 1 section and 2 steps give (4 + 0.5) * 500 = 2250 ms. That
    // is 1.125 sections, cut to 1; the same distance backwards gives -1, not -2.
    s.shift = (static_cast<double>(sections) * 4 + steps * 0.25) * beat + ms;
    s.sections = platform::toInt32(std::trunc(s.shift / beat * 0.25));
    return s;
}

std::optional<NoteShift::Span> NoteShift::shiftNotes(const Dynamic& song, int32_t sections, int32_t steps,
                                                     int32_t ms, const SectionMaker& makeSection) {
    const Dynamic& bpmValue = song.get("bpm");
    const double bpm = bpmValue.isNumber() ? bpmValue.asFloat() : 0;
    // A tempo that is missing or not a number was read as 0 and fails here; the form !(bpm > 0)
    // stops NaN too.
    if (!song.isRecord() || !(bpm > 0) || !std::isfinite(bpm)) {
        TRACE("Shift refused: the chart has no tempo (bpm " + bpmValue.toString() + ")");
        return std::nullopt;
    }
    const double beat = 60000 / bpm;
    const Span sp = span(bpm, sections, steps, ms);
    const Dynamic& old = song.get("notes");
    const size_t count = old.isArray() ? old.size() : 0;
    const size_t front = sp.shift > 0 && sp.sections > 0 ? static_cast<size_t>(sp.sections) : 0;

    // Where the notes land, before anything changes: a shift the list cannot hold is refused whole.
    const auto newTime = [&](const Dynamic& note) { return std::max(0.0, note.at(0).floatOr(0) + sp.shift); };
    const auto sectionOf = [&](double t) { return std::floor(t * 0.25 / beat); };
    // Highest section index needed, starting from the list without growth; 65535 still fits, 65536
    // is refused.
    double last = static_cast<double>(front + count) - 1;
    for (size_t s = 0; s < count; ++s) {
        const Dynamic& notes = old.at(s).get("sectionNotes");
        for (size_t i = 0; i < notes.size(); ++i)
            if (notes.at(i).isArray() && notes.at(i).size() > 0)
                last = std::max(last, sectionOf(newTime(notes.at(i))));
    }
    if (!(last < kMaxSections)) {
        TRACE("Shift refused: the notes would need more than " + std::to_string(kMaxSections) + " sections");
        return std::nullopt;
    }
    TRACE("Shifting notes by " + platform::formatFloat(sp.shift) + " ms, " + std::to_string(sp.sections) +
          " whole sections");

    Dynamic list = Dynamic::array();
    auto& out = list.asArray();
    for (size_t i = 0; i < front; ++i) out.push_back(makeSection(16, std::nullopt, std::nullopt));
    for (size_t s = 0; s < count; ++s) {
        const Dynamic& section = old.at(s);
        out.push_back(makeSection(16, flagOf(section.get("mustHitSection")), flagOf(section.get("altAnim"))));
    }

    for (size_t s = 0; s < count; ++s) {
        const Dynamic& section = old.at(s);
        // Moving backwards can send several old sections to index 0, where the last one's flags
        // win: with -2, sections 0, 1 and 2 land there and section 2 decides.
        const int64_t k = std::max<int64_t>(0, static_cast<int64_t>(s) + sp.sections);
        const Dynamic target = out[static_cast<size_t>(k)];  // out may grow below
        target.set("mustHitSection", section.get("mustHitSection"));
        target.set("altAnim", section.get("altAnim"));
        const Dynamic& notes = section.get("sectionNotes");
        const size_t n = notes.isArray() ? notes.size() : 0;
        for (size_t i = 0; i < n; ++i) {
            const Dynamic& note = notes.at(i);
            if (!note.isArray() || note.size() == 0) {
                // Not a note entry: kept as it is, with its section.
                target.get("sectionNotes").push(note);
                continue;
            }
            const double t = newTime(note);
            const auto j = static_cast<size_t>(sectionOf(t));
            while (out.size() <= j) out.push_back(makeSection(16, std::nullopt, std::nullopt));
            // The record is changed in place, so the note's other fields go along untouched.
            note.asArray()[0] = Dynamic(t);
            out[j].get("sectionNotes").push(note);
        }
    }
    // Set last, because the loops above still read the old list through `old`.
    song.set("notes", list);
    return sp;
}
