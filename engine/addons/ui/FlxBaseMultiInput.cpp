/*
 * Compares two chords from one side, by class, main input and lists, without asking whether a key
 * is held.
 */
#include "engine/addons/ui/FlxBaseMultiInput.h"

#include <algorithm>
#include <typeinfo>

namespace flixel::addons::ui {

namespace {

bool within(const std::vector<int32_t>& mine, const std::vector<int32_t>& theirs) {
    // Order and repeats do not matter, and an empty list is within any other.
    return std::all_of(mine.begin(), mine.end(),
                       [&](int32_t v) { return std::find(theirs.begin(), theirs.end(), v) != theirs.end(); });
}

}  // namespace

bool FlxBaseMultiInput::equals(const FlxBaseMultiInput* other) const {
    if (!other || typeid(*other) != typeid(*this)) return false;
    if (other->input != input) return false;
    // An absent list and an empty one differ, so they never compare equal.
    if (combos.has_value() != other->combos.has_value()) return false;
    if (forbiddens.has_value() != other->forbiddens.has_value()) return false;
    if (combos && !within(*combos, *other->combos)) return false;
    if (forbiddens && !within(*forbiddens, *other->forbiddens)) return false;
    return true;
}

}  // namespace flixel::addons::ui
