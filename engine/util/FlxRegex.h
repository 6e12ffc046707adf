#pragma once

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
    // Throws platform::Error when the pattern does not compile.
    explicit FlxRegex(std::string_view pattern, bool ignoreCase = false);
    ~FlxRegex();
    FlxRegex(const FlxRegex&) = delete;
    FlxRegex& operator=(const FlxRegex&) = delete;

    // The groups of the first match (index 0 is the whole match; an unset group is absent), or
    // nothing when the text does not match.
    std::optional<std::vector<std::optional<std::string>>> match(std::string_view text) const;
    bool test(std::string_view text) const { return match(text).has_value(); }

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace flixel::util
