#include "scoring/Analysis.h"

#include <utility>

using platform::Dynamic;

Ana::Ana(double hitTime, std::optional<std::array<double, 3>> nearestNote, bool hit, std::string hitJudge,
         int32_t key)
    : hitTime(hitTime), nearestNote(nearestNote), hit(hit), hitJudge(std::move(hitJudge)), key(key) {}

Dynamic Ana::toDynamic() const {
    Dynamic r = Dynamic::record();
    r.set("hitTime", hitTime);
    if (nearestNote) {
        const auto& n = *nearestNote;
        r.set("nearestNote", Dynamic::array({n[0], n[1], n[2]}));
    } else {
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
