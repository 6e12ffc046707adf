// The replay and its key-press analysis by name.

#include "scoring/ScoringProperties.h"

#include "engine/reflect/Registry.h"
#include "scoring/Analysis.h"
#include "scoring/Replay.h"

namespace {

using platform::Dynamic;

// [time, lane, sustain length], or null when the press hit no note.
Dynamic nearestRecord(const Ana& a) {
    // The empty Dynamic returned here is the null that nearestOf turns back into an empty
    // nearestNote, so reading the property and writing the result back changes nothing for a press
    // without a note.
    if (!a.nearestNote) return {};
    const auto& n = *a.nearestNote;
    return Dynamic::array({n[0], n[1], n[2]});
}

// The reverse of nearestRecord, used by both the nearestNote setter and the Ana constructor.
// Anything but an array, null included, gives no note. Elements are taken by position, with 0 as
// the fallback passed for each.
std::optional<std::array<double, 3>> nearestOf(const Dynamic& v) {
    if (!v.isArray()) return std::nullopt;
    return std::array<double, 3>{v.at(0).floatOr(0), v.at(1).floatOr(0), v.at(2).floatOr(0)};
}

}  // namespace

// The declarations sit in one lambda that is called on the spot, which keeps the reflect alias
// local to it.
void registerScoringByName() {
    // Runs once, from registerGameByName.
    [] {
        namespace reflect = flixel::reflect;

        // The limits go through getters and have no setter, while path, replay and version are
        // bound to the members themselves.
        reflect::define<Replay>("Replay")
            .staticReadOnly("MAX_FILE_BYTES", [] { return Replay::MAX_FILE_BYTES; })
            .staticReadOnly("MAX_PRESSES", [] { return Replay::MAX_PRESSES; })
            .staticReadOnly("MAX_NOTE_ENTRIES", [] { return Replay::MAX_NOTE_ENTRIES; })
            .staticReadOnly("NOTE_ENTRY_MEMORY", [] { return Replay::NOTE_ENTRY_MEMORY; })
            .staticReadOnly("PRESS_MEMORY", [] { return Replay::PRESS_MEMORY; })
            .staticReadOnly("MAX_DETAIL_BYTES", [] { return Replay::MAX_DETAIL_BYTES; })
            .staticMethod("readDetails", [](const std::string& path) { return Replay::readDetails(path); })
            .staticMethod("folder", &Replay::folder)
            .staticMethod("timestampNow", &Replay::timestampNow)
            .field("path", &Replay::path)
            .field("replay", &Replay::replay)
            .staticField("version", &Replay::version)
            .method("LoadFromJSON", &Replay::LoadFromJSON)
            .staticMethod("LoadReplay", &Replay::LoadReplay)
            .staticMethod("fileNameFor", &Replay::fileNameFor)
            .constructorOf<std::string, int32_t>();

        // nearestNote is an optional array in C++ and a Dynamic by name, so it needs a converting
        // getter and setter where the other members bind directly. Assigning null to it clears the
        // note.
        reflect::define<Ana>("Ana")
            .field("hitTime", &Ana::hitTime)
            .property(
                "nearestNote", [](const Ana& a) { return nearestRecord(a); },
                [](Ana& a, const Dynamic& v) { a.nearestNote = nearestOf(v); })
            .field("hit", &Ana::hit)
            .field("hitJudge", &Ana::hitJudge)
            .field("key", &Ana::key)
            .method("toDynamic", &Ana::toDynamic)
            .constructor(
                [](double hitTime, const Dynamic& nearest, bool hit, const std::string& judge, int32_t key) {
                    // The four defaults line up with the last four parameters. A null nearest is
                    // not an array, so nearestOf makes it an empty nearestNote, just as the setter
                    // does.
                    return std::make_shared<Ana>(hitTime, nearestOf(nearest), hit, judge, key);
                },
                reflect::defaults(nullptr, false, "", 0));

        // The presses read as their records; they are added through the song's input, not by name.
        reflect::define<Analysis>("Analysis")
            .readOnly("anaArray", [](const Analysis& a) { return a.toDynamic().get("anaArray"); })
            .method("toDynamic", &Analysis::toDynamic)
            .constructorOf<>();
    }();
}
