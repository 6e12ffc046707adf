#pragma once

namespace flixel::util {

// A pair of values: a start and an end.
template <class T>
class FlxRange {
public:
    T start;
    T end;

    FlxRange(T start_ = T(), T end_ = T()) : start(start_), end(end_) {}
    FlxRange& set(T start_, T end_) {
        start = start_;
        end = end_;
        return *this;
    }
    bool equals(const FlxRange& other) const { return start == other.start && end == other.end; }
};

}  // namespace flixel::util
