#include "util/HelperFunctions.h"

#include <cmath>

double HelperFunctions::truncateFloat(double number, int32_t precision) {
    const double f = std::pow(10.0, precision);
    const double floored = std::floor(number * f + 0.5);
    // The rounded value is held in 32 bits; outside that range (or for NaN) it has no meaning.
    if (!(floored >= -2147483648.0 && floored <= 2147483647.0)) return number;
    return static_cast<int32_t>(floored) / f;
}

int32_t HelperFunctions::GCD(int32_t m, int32_t n) {
    // Iterative, with the remainder taking the dividend's sign; x % -1 is 0 (and avoids the
    // INT32_MIN % -1 overflow).
    while (n != 0) {
        const int32_t r = n == -1 ? 0 : m % n;
        m = n;
        n = r;
    }
    return m < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(m)) : m;
}
