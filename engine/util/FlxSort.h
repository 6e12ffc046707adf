#pragma once

#include <cstdint>

namespace flixel::util {

// Comparators for sorting with an order: a result below 0 puts the first item first.
class FlxSort {
public:
    static constexpr int32_t ASCENDING = -1;
    static constexpr int32_t DESCENDING = 1;

    // Equal values and NaN compare as 0.
    static int32_t byValues(int32_t order, double value1, double value2) {
        if (value1 < value2) return order;
        if (value1 > value2) return -order;
        return 0;
    }

    // Objects (or pointers to objects) with a `y`.
    template <class A, class B>
    static int32_t byY(int32_t order, const A& obj1, const B& obj2) {
        return byValues(order, yOf(obj1), yOf(obj2));
    }

private:
    template <class T>
    static double yOf(const T& o) {
        if constexpr (requires { o->y; })
            return o->y;
        else
            return o.y;
    }
};

}  // namespace flixel::util
