/*
 * Converts between doubles, 32-bit integers and text under one set of rules. Rounding goes through
 * toInt32, so its range rules hold for floorInt and ceilInt too. The two parsers scan a prefix by
 * hand and ignore what follows it; parseInt reports a missing number as an empty optional,
 * parseFloat as NaN.
 */
#include "platform/Number.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace platform {

int32_t toInt32(double v) {
    if (std::isnan(v) || std::isinf(v)) return std::numeric_limits<int32_t>::min();
    double t = std::trunc(v);
    // Tested after truncation, so 2147483647.9 still converts directly to 2147483647.
    if (t >= -2147483648.0 && t <= 2147483647.0) return static_cast<int32_t>(t);
    // Keep the low 32 bits of the 64-bit truncation.
    if (t >= 9.2233720368547758e18 || t < -9.2233720368547758e18) return std::numeric_limits<int32_t>::min();
    // The cast is defined only within the 64-bit range, which the check above ensures. Going
    // through unsigned then drops the high half: 4294967301.0 gives 5 and 2147483648.0 gives
    // INT32_MIN.
    int64_t wide = static_cast<int64_t>(t);
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(wide)));
}

int32_t floorInt(double v) {
    return toInt32(std::floor(v));
}
int32_t ceilInt(double v) {
    return toInt32(std::ceil(v));
}

std::string formatInt(int64_t v) {
    return std::to_string(v);
}

std::string formatFloat(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // Fifteen significant digits hide rounding noise, so 0.1 + 0.2 prints as "0.3"; the text may
    // therefore read back as a slightly different double.
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

std::optional<int32_t> parseInt(std::string_view text) {
    size_t i = 0;
    // Checked before white space and sign are skipped, so "-0x10" takes the decimal path and stops
    // at the x with 0.
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        i = 2;
        uint32_t value = 0;
        bool any = false;
        while (i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i]))) {
            char c = text[i];
            int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10);
            // Unsigned arithmetic wraps, keeping the low 32 bits: "0xFFFFFFFF" ends as -1.
            value = value * 16u + static_cast<uint32_t>(d);
            any = true;
            ++i;
        }
        if (!any) return std::nullopt;
        return static_cast<int32_t>(value);
    }
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    uint32_t value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        value = value * 10u + static_cast<uint32_t>(text[i] - '0');
        ++i;
    }
    // Negating while unsigned lets "-2147483648" reach INT32_MIN without signed overflow.
    return static_cast<int32_t>(negative ? 0u - value : value);
}

double parseFloat(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Counts digits on both sides of the point, so ".5" and "5." are numbers but "." is not.
    size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    }
    if (digits == 0) return std::numeric_limits<double>::quiet_NaN();
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // Looks ahead with j and moves i only once an exponent digit is found, so "2e+" reads as
        // 2.
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
            i = j;
        }
    }
    // strtod needs a terminated string, and the copy confines it to the scanned characters: "0x10"
    // yields 0, not 16.
    std::string number(text.substr(start, i - start));
    return std::strtod(number.c_str(), nullptr);
}

}  // namespace platform
