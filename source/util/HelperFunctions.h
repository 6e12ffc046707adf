#pragma once

#include <cstdint>

class HelperFunctions {
public:
    HelperFunctions() = delete;

    // Rounds to the given count of decimals, halves up (2.5 -> 3, -2.5 -> -2). NaN, infinities
    // and values whose scaled form leaves the 32-bit range come back unchanged.
    static double truncateFloat(double number, int32_t precision);
    static int32_t GCD(int32_t m, int32_t n);
};
