/*
 * Rewrites arbitrary bytes as text a log can show. Both public functions run the same loop, which
 * classifies the bytes at one position, builds their output as a small piece and appends that
 * piece whole or stops. A backslash passes through unchanged, so text escaped by printable comes
 * out the same when traceLine sends the full message through printableLines.
 */
#include "platform/Printable.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

// The length of the valid UTF-8 sequence at `at` (0 when the bytes there are not one), C1
// controls (U+0080..U+009F) counted as not valid: they are escaped byte by byte.
std::size_t utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    // Narrowed below for leads whose full range would admit overlong forms (E0 80 80), surrogates
    // (ED A0 80) or values past U+10FFFF (F4 90 80 80).
    unsigned low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        if (lead == 0xC2) low = 0xA0;  // U+0080..U+009F are the C1 controls
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid, and this must precede the reads
    // of the following bytes.
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

// Line and paragraph separators, bidirectional overrides and isolates: E2 80 A8..AE, E2 81 A6..A9.
bool movesTheView(std::string_view text, std::size_t at) {
    // Reads three bytes without a bounds check, so call it only where utf8Length has returned 3.
    const auto b1 = static_cast<unsigned char>(text[at + 1]), b2 = static_cast<unsigned char>(text[at + 2]);
    return static_cast<unsigned char>(text[at]) == 0xE2 &&
           ((b1 == 0x80 && b2 >= 0xA8 && b2 <= 0xAE) || (b1 == 0x81 && b2 >= 0xA6 && b2 <= 0xA9));
}

std::string escape(std::string_view text, std::size_t maxBytes, std::size_t whole, bool keepLines) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The extra room is for the closing note; taking the smaller size keeps a SIZE_MAX limit from
    // being reserved.
    out.reserve(std::min(text.size(), maxBytes) + 32);
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        char piece[8];
        std::size_t size = 0;
        std::size_t taken = 1;
        if ((c >= 0x20 && c < 0x7F) || (keepLines && (c == '\n' || c == '\t'))) {
            piece[size++] = static_cast<char>(c);
        } else if (c == '\n' || c == '\r' || c == '\t') {
            piece[size++] = '\\';
            piece[size++] = c == '\n' ? 'n' : c == '\r' ? 'r' : 't';
        } else if (const std::size_t length = c >= 0x80 ? utf8Length(text, i) : 0; length > 0) {
            // When utf8Length gives 0, the last branch escapes one byte and scanning resumes at
            // the next, so C2 85 becomes "\xC2\x85".
            taken = length;
            if (length == 3 && movesTheView(text, i)) {
                // Joins the payload bits of the three bytes: E2 80 AE gives 0x2000 | 0 | 0x2E,
                // which is 0x202E.
                const uint32_t cp = ((c & 0x0Fu) << 12) |
                                    ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                                    (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
                piece[size++] = '\\';
                piece[size++] = 'u';
                for (int shift = 12; shift >= 0; shift -= 4) piece[size++] = kHex[(cp >> shift) & 15];
            } else {
                for (std::size_t k = 0; k < length; ++k) piece[size++] = text[i + k];
            }
        } else {
            piece[size++] = '\\';
            piece[size++] = 'x';
            piece[size++] = kHex[c >> 4];
            piece[size++] = kHex[c & 15];
        }
        // The limit applies to escaped output, and a piece that would pass it is left out
        // entirely, so no escape or UTF-8 sequence is split. Here i still points at the first byte
        // not written.
        if (out.size() + size > maxBytes) break;
        out.append(piece, size);
        i += taken;
    }
    // Counts source bytes, not escaped ones: a 256-byte cut shown in full with whole at 1000
    // reports 744 more. The note comes on top of maxBytes.
    const std::size_t length = std::max(whole, text.size());
    if (i < length) out += " ... (" + std::to_string(length - i) + " more bytes)";
    return out;
}

}  // namespace

std::string printable(std::string_view text, std::size_t maxBytes, std::size_t whole) {
    return escape(text, maxBytes, whole, false);
}

std::string printableLines(std::string_view text) {
    // With no limit and a whole of 0, the loop reaches the end of the text and no closing note is
    // added.
    return escape(text, SIZE_MAX, 0, true);
}

}  // namespace platform
