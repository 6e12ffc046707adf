#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/Dynamic.h"

// Moves every note of a chart record by a span of sections, steps and milliseconds and rebuilds
// its section list around the moved notes. Everything is measured at the chart's one "bpm" in
// sections of 16 steps; the old sections' lengths and tempo changes do not count.
//
// The new list is made of sections of 16 steps from `makeSection` (length, mustHitSection,
// altAnim): first one per whole section the span moves forward, then one per old section with
// that section's flags (a flag it lacks takes the maker's default: false, true). Each old
// section's flags are then copied as they are (a missing one as null) to the section it moves to,
// and each note goes, with its new time (never before 0), to the section that holds that time.
// A note whose time lies past the end of the list grows the list with plain 16-step sections.
class NoteShift {
public:
    using SectionMaker = std::function<platform::Dynamic(
        int32_t lengthInSteps, std::optional<bool> mustHitSection, std::optional<bool> altAnim)>;

    // How far the notes moved and how many whole sections that is (toward zero).
    struct Span {
        double shift = 0;
        int32_t sections = 0;
    };

    // The most sections the rebuilt list may have; a shift that needs more is refused.
    static constexpr int32_t kMaxSections = 65536;

    // Shifts the chart in place and writes one log line with the span. Refused (logged, chart
    // untouched, no value) when the chart has no positive finite "bpm" or a note would land past
    // kMaxSections.
    static std::optional<Span> shiftNotes(const platform::Dynamic& song, int32_t sections, int32_t steps,
                                          int32_t ms, const SectionMaker& makeSection);

    // The span alone, at `bpm` (positive and finite).
    static Span span(double bpm, int32_t sections, int32_t steps, int32_t ms);
};
