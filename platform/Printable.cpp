#include "platform/Printable.h"

#include <algorithm>

namespace platform {

std::string printable(std::string_view text, std::size_t maxBytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(std::min(text.size(), maxBytes) + 3);
    for (const char ch : text) {
        if (out.size() >= maxBytes) {
            out += "...";
            break;
        }
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace platform
