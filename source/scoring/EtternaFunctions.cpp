/*
 * Scores one hit by its timing deviation, and separately counts a chart's entries. The curve gives
 * full points near zero, falls along the error function to 0, then runs straight down to the miss
 * weight. The counts share one walk over the sections and one test, isHold, so every visited entry
 * lands in exactly one of them.
 */
#include "scoring/EtternaFunctions.h"

#include <cmath>

#include "platform/Trace.h"
#include "util/RecordField.h"

using platform::Dynamic;

double EtternaFunctions::a1 = 0.254829592;
double EtternaFunctions::a2 = -0.284496736;
double EtternaFunctions::a3 = 1.421413741;
double EtternaFunctions::a4 = -1.453152027;
double EtternaFunctions::a5 = 1.061405429;
double EtternaFunctions::p = 0.3275911;

double EtternaFunctions::erf(double x) {
    // The polynomial holds for x of 0 or more; erf is odd, so the sign is taken off here and put
    // back at the end.
    const double sign = x < 0 ? -1 : 1;
    x = std::fabs(x);
    const double t = 1.0 / (1.0 + p * x);
    const double y = 1.0 - (((((a5 * t + a4) * t) + a3) * t + a2) * t + a1) * t * std::exp(-x * x);
    return sign * y;
}

double EtternaFunctions::wife3(double maxms, double ts) {
    const double maxPoints = 1.0;
    const double missWeight = -5.5;
    const double ridic = 5 * ts;
    const double tsPow = std::pow(ts, 0.75);
    // Where the points reach 0. At ts = 1 the limits are 5, 65 and 180 ms, and dev is 22.7.
    const double zero = 65 * tsPow;
    const double dev = 22.7 * tsPow;
    const double maxBooEnd = 180 * ts;

    if (maxms <= ridic) return maxPoints;
    if (maxms <= zero) return maxPoints * erf((zero - maxms) / dev);
    // Starts at 0, where the curve above ends, and reaches -5.5 at maxBooEnd. At ts = 1 a
    // deviation of 122.5 gives 57.5 * -5.5 / 115 = -2.75.
    if (maxms <= maxBooEnd) return (maxms - zero) * missWeight / (maxBooEnd - zero);
    return missWeight;  // NaN too
}

namespace {

// Each chart entry is read as a list of integers; only its length and its lane matter here.
template <typename Visit>
void forEachEntry(const Dynamic& chart, bool traceSections, Visit visit) {
    const Dynamic& sections = chart.get("notes");
    if (!sections.isArray()) return;
    for (const Dynamic& section : sections.asArray()) {
        if (traceSections) TRACE(section.toString());
        const Dynamic& entries = section.get("sectionNotes");
        // A section without a list of entries is passed over and the walk goes on.
        if (!entries.isArray()) continue;
        for (const Dynamic& entry : entries.asArray()) visit(entry);
    }
}

bool isHold(const Dynamic& entry) {
    // The size is checked before element 1 is read; a malformed entry is therefore not a hold, and
    // getNotes counts it.
    return entry.isArray() && entry.size() >= 2 && RecordField::toInt(entry.at(1)) > 0;
}

}  // namespace

int32_t EtternaFunctions::getNotes(const Dynamic& chart) {
    int32_t notes = 0;
    forEachEntry(chart, false, [&](const Dynamic& entry) {
        if (!isHold(entry)) ++notes;
    });
    return notes;
}

int32_t EtternaFunctions::getHolds(const Dynamic& chart) {
    int32_t holds = 0;
    forEachEntry(chart, true, [&](const Dynamic& entry) {
        TRACE(entry.toString());
        if (isHold(entry)) ++holds;
    });
    return holds;
}

int32_t EtternaFunctions::getMapMaxScore(const Dynamic& chart) {
    // Multiplied as unsigned because signed overflow is undefined in C++; 2 notes give 700.
    return static_cast<int32_t>(static_cast<uint32_t>(getNotes(chart)) * 350u);
}
