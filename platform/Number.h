#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Number conventions shared by every layer.
namespace platform {

// Truncation toward zero; NaN gives INT32_MIN; values beyond the 32-bit range keep the low
// 32 bits of their 64-bit truncation (infinities give INT32_MIN as well).
int32_t toInt32(double v);

// floor / ceil followed by toInt32.
int32_t floorInt(double v);
int32_t ceilInt(double v);

// An Int in decimal.
std::string formatInt(int64_t v);
// A Float as "%.15g" writes it: 2.0 gives "2", NaN "NaN", infinities "Infinity" / "-Infinity".
std::string formatFloat(double v);

// Reads an integer at the start of the text: "0x"/"0X" and hexadecimal digits, or optional
// leading white space, an optional sign and decimal digits; stops at the first other character.
// No value when the text has no leading number.
std::optional<int32_t> parseInt(std::string_view text);

// Reads a decimal float (optional fraction and exponent) at the start of the text, after optional
// white space; stops at the first other character. NaN when there is no number.
double parseFloat(std::string_view text);

}  // namespace platform
