#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace flixel::util {

// String operations that count code points instead of bytes (strings hold UTF-8). A byte that does
// not start a valid sequence counts as one code point of its own.
class FlxUnicodeUtil {
public:
    static int32_t uLength(std::string_view s);
    static bool uEquals(const std::string* a, const std::string* b) {
        if (!a || !b) return a == b;
        return *a == *b;
    }
    static bool uEquals(std::string_view a, std::string_view b) { return a == b; }
    // Negative positions and lengths count from the end.
    static std::string uSub(std::string_view s, int32_t pos, int32_t len);
    static std::optional<int32_t> uCharCodeAt(std::string_view s, int32_t index);
};

}  // namespace flixel::util
