#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flixel::util {

// A compiled regular expression (PCRE2, UTF-8), for the utilities that match fixed patterns.
// Compiled once, matched many times; not thread-safe.
class FlxRegex {
public:
    // Throws platform::Error when the pattern does not compile. A match limit above 0 bounds the
    // backtracking of each match (for patterns that come from outside).
    explicit FlxRegex(std::string_view pattern, bool ignoreCase = false, uint32_t matchLimit = 0);
    ~FlxRegex();
    FlxRegex(const FlxRegex&) = delete;
    FlxRegex& operator=(const FlxRegex&) = delete;

    // The groups of the first match (index 0 is the whole match; an unset group is absent), or
    // nothing when the text does not match.
    std::optional<std::vector<std::optional<std::string>>> match(std::string_view text) const;
    bool test(std::string_view text) const { return match(text).has_value(); }
    // Every match replaced by `with` (taken literally); an empty match removes nothing. Text
    // that is not valid UTF-8 comes back unchanged. Throws platform::Error when a match gives up
    // (the match limit).
    std::string replace(std::string_view text, std::string_view with) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace flixel::util
