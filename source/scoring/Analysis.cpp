/*
 * Turns the recorded key presses into dynamic records for a replay, with Analysis calling
 * Ana::toDynamic() for each press and keeping their order.
 */
#include "scoring/Analysis.h"

#include <utility>

using platform::Dynamic;

Ana::Ana(double hitTime_, std::optional<std::array<double, 3>> nearestNote_, bool hit_, std::string hitJudge_,
         int32_t key_)
    : hitTime(hitTime_), nearestNote(nearestNote_), hit(hit_), hitJudge(std::move(hitJudge_)), key(key_) {}

Dynamic Ana::toDynamic() const {
    Dynamic r = Dynamic::record();
    r.set("hitTime", hitTime);
    if (nearestNote) {
        const auto& n = *nearestNote;
        r.set("nearestNote", Dynamic::array({n[0], n[1], n[2]}));
    } else {
        // A press without a note still gets the field, as an explicit null, so each record has the
        // same five keys.
        r.set("nearestNote", Dynamic());
    }
    r.set("hit", hit);
    r.set("hitJudge", hitJudge);
    r.set("key", key);
    return r;
}

Dynamic Analysis::toDynamic() const {
    platform::DynamicArray items;
    items.reserve(anaArray.size());
    for (const Ana& a : anaArray) items.push_back(a.toDynamic());
    Dynamic r = Dynamic::record();
    r.set("anaArray", Dynamic::array(std::move(items)));
    return r;
}
