#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Dynamic.h"

namespace platform {

// What one reader of JSON text takes: text longer than maxBytes is refused before it is read,
// text whose values would take more than maxMemory bytes (as the reader counts them: every
// value, string, array, record and field at the size it is kept) is refused where it reaches that
// point, nesting is limited to maxDepth arrays and objects, and one array or object holds at most
// maxItems items or members. Refusals raise platform::Error; those past the start of the text
// give its line and column.
struct JsonLimits {
    std::size_t maxBytes = SIZE_MAX;
    std::size_t maxMemory = SIZE_MAX;
    int maxDepth = Dynamic::MAX_JSON_DEPTH;
    std::size_t maxItems = SIZE_MAX;

    // Memory a reader's values may take for each byte of its size cap. Real charts, replays and
    // descriptions take 5 to 12; a text made of little else than empty objects takes about 30.
    static constexpr std::size_t MEMORY_PER_BYTE = 16;
    // The limits of a reader whose files are at most `cap` bytes.
    static JsonLimits forCap(std::size_t cap, int maxDepth = Dynamic::MAX_JSON_DEPTH) {
        return {cap, cap > SIZE_MAX / MEMORY_PER_BYTE ? SIZE_MAX : cap * MEMORY_PER_BYTE, maxDepth};
    }
    // The largest text a loader reads whole (ContentPaths::MAX_TEXT_BYTES); Dynamic::parseJson
    // reads with forCap(LARGEST_TEXT).
    static constexpr std::size_t LARGEST_TEXT = std::size_t(64) << 20;
};

Dynamic parseJson(std::string_view text, const JsonLimits& limits);
// The same, giving in `spent` what the values took as maxMemory counts them (a reader of several
// texts within one budget charges each what it took).
Dynamic parseJson(std::string_view text, const JsonLimits& limits, std::size_t& spent);

// Dynamic::parseJson with another nesting limit and no memory budget (the save store nests
// deeper: two levels a value; its files are the player's own and capped by their size).
Dynamic parseJson(std::string_view text, int maxDepth);

// The shortest text that reads back as the same double ("1e14", "0.1", "1.7976931348623157e308",
// "-0.0"); for finite values.
std::string shortestNumber(double v);

// Compact JSON; the same text as Dynamic::toJson(), kept for the files that are read back and
// written again.
std::string toExactJson(const Dynamic& value);

}  // namespace platform
