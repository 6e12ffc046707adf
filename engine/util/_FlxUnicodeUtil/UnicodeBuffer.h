/*
 * Builds UTF-8 text one code point at a time. Each addChar returns a new buffer, so a caller must
 * keep the result, and the buffer it started from stays as it was.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace flixel::util::_FlxUnicodeUtil {

// Text that grows by whole code points (held as UTF-8).
class UnicodeBuffer {
public:
    UnicodeBuffer() = default;
    explicit UnicodeBuffer(std::string_view text) : _text(text) {}
    static UnicodeBuffer _new(const std::optional<std::string>& text = std::nullopt) {
        // No text and empty text give the same empty buffer.
        return UnicodeBuffer(text ? std::string_view(*text) : std::string_view());
    }

    // Surrogate code points and values beyond U+10FFFF become U+FFFD.
    UnicodeBuffer addChar(int32_t codePoint) const {
        // The cast turns a negative code point into a value far above 0x10FFFF, so the next check
        // replaces it too.
        uint32_t c = static_cast<uint32_t>(codePoint);
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
        std::string out = _text;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // U+20AC, for example, splits into 2, 0x02 and 0x2C and becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        return UnicodeBuffer(out);
    }

    const std::string& toString() const { return _text; }

private:
    std::string _text;
};

}  // namespace flixel::util::_FlxUnicodeUtil
