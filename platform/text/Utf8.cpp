/*
 * Converts between UTF-8 bytes and code points. Both directions append to the caller's output
 * without clearing it, and both put U+FFFD in place of what is not a valid code point, so bad
 * input never stops a conversion.
 */
#include "platform/text/Utf8.h"

namespace platform::text {

void decodeUtf8(std::string_view s, std::vector<uint32_t>& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        uint32_t c = p[i];
        size_t extra = 0;
        // Smallest value that needs this sequence length; anything below it is an overlong form.
        // C0 80 decodes to 0, under 0x80, and is rejected.
        uint32_t min = 0;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0) {
            extra = 1, c &= 0x1F, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, c &= 0x0F, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, c &= 0x07, min = 0x10000;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The last continuation byte must lie inside the text, checked before any is read.
        bool ok = i + extra < n;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        for (size_t k = 1; ok && k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                c = (c << 6) | (p[i + k] & 0x3F);
        }
        if (!ok || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Skips only the lead byte, so the bytes after it are examined afresh: a text ending
            // in E2 82 gives two U+FFFD.
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
}

void encodeUtf8(const uint32_t* cps, size_t count, std::string& out) {
    for (size_t i = 0; i < count; ++i) {
        uint32_t c = cps[i];
        // Replaced before the length is chosen, so the four-byte branch sees at most 0x10FFFF.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
}

}  // namespace platform::text
