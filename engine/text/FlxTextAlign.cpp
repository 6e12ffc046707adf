/*
 * Maps alignment names to the display kit's codes and back through one table, scanned in order; a
 * miss falls back to left, so neither direction can fail.
 */
#include "engine/text/FlxTextAlign.h"

namespace flixel::text {

namespace {
struct Pair {
    const char* name;
    platform::TextFormatAlign code;
};
// One table for both directions; everything else is "left".
constexpr Pair kAligns[] = {{FlxTextAlign::CENTER, platform::TextFormatAlign::CENTER},
                            {FlxTextAlign::JUSTIFY, platform::TextFormatAlign::JUSTIFY},
                            {FlxTextAlign::RIGHT, platform::TextFormatAlign::RIGHT}};
}  // namespace

// The match is exact and case-sensitive: "center" gives CENTER, while "Center" runs through the
// table and gives LEFT.
platform::TextFormatAlign FlxTextAlign::toOpenFL(const std::optional<std::string>& align) {
    if (align)
        for (const Pair& p : kAligns)
            if (*align == p.name) return p.code;
    return platform::TextFormatAlign::LEFT;
}

std::string FlxTextAlign::fromOpenFL(std::optional<platform::TextFormatAlign> align) {
    if (align)
        for (const Pair& p : kAligns)
            if (*align == p.code) return p.name;
    return LEFT;
}

}  // namespace flixel::text
