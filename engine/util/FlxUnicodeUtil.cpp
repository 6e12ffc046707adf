/*
 * Walks UTF-8 text one code point at a time. The public functions share decode, which reports how
 * many bytes to step over, so they agree on where each code point starts. Finding a position
 * therefore means walking from the first byte.
 */
#include "engine/util/FlxUnicodeUtil.h"

namespace flixel::util {

namespace {

// Decodes the code point at byte offset i; returns its byte length (at least 1).
size_t decode(std::string_view s, size_t i, int32_t& codePoint) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    size_t len = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    // A stray continuation byte or a sequence cut off by the end of the string steps one byte, so
    // a walk always moves on.
    if (len == 0 || i + len > s.size()) {
        codePoint = lead;
        return 1;
    }
    // Keeps the lead byte's payload bits; each continuation byte adds six. For C3 A9: 0x03 shifted
    // by 6, plus 0x29, gives 0xE9.
    int32_t c = len == 1 ? lead : len == 2 ? (lead & 0x1F) : len == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            codePoint = lead;
            return 1;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    codePoint = c;
    return len;
}

}  // namespace

int32_t FlxUnicodeUtil::uLength(std::string_view s) {
    int32_t n = 0;
    int32_t c;
    for (size_t i = 0; i < s.size(); i += decode(s, i, c)) ++n;
    return n;
}

std::string FlxUnicodeUtil::uSub(std::string_view s, int32_t pos, int32_t len) {
    int32_t length = uLength(s);
    if (pos < 0) pos += length;
    if (pos < 0) pos = 0;
    // With 5 code points, a len of -2 becomes 3, counted from pos.
    if (len < 0) len += length;
    if (len <= 0 || pos >= length) return std::string();
    size_t i = 0, start = 0;
    int32_t index = 0, taken = 0, c;
    while (i < s.size()) {
        if (index == pos) start = i;
        size_t step = decode(s, i, c);
        if (index >= pos) ++taken;
        i += step;
        ++index;
        if (taken == len) break;
    }
    // Cuts whole bytes, so malformed ones are copied unchanged.
    return std::string(s.substr(start, i - start));
}

std::optional<int32_t> FlxUnicodeUtil::uCharCodeAt(std::string_view s, int32_t index) {
    if (index < 0) return std::nullopt;
    int32_t n = 0, c;
    for (size_t i = 0; i < s.size(); ++n) {
        size_t step = decode(s, i, c);
        if (n == index) return c;
        i += step;
    }
    return std::nullopt;
}

}  // namespace flixel::util
