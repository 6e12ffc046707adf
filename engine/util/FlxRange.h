#pragma once

#include <optional>
#include <string>

#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"

namespace flixel::util {

// A start and an end of one value type, with an on/off flag for the owner's use. Without an end the
// range is the single value `start`. The values carry no meaning here: a start above the end is
// kept as given.
template <class T>
class FlxRange {
public:
    T start;
    T end;
    bool active = true;

    FlxRange() : start(T()), end(T()) {}
    FlxRange(T start_, std::optional<T> end_ = std::nullopt) : start(start_), end(end_ ? *end_ : start_) {}

    // `active` keeps its value.
    FlxRange& set(T start_, std::optional<T> end_ = std::nullopt) {
        start = start_;
        end = end_ ? *end_ : start_;
        return *this;
    }
    // Compares the values only, not `active`.
    bool equals(const FlxRange& other) const { return start == other.start && end == other.end; }
    std::string toString() const {
        return FlxStringUtil::getDebugString({LabelValuePair::weak("start", platform::Dynamic(start)),
                                              LabelValuePair::weak("end", platform::Dynamic(end))});
    }
};

}  // namespace flixel::util
