#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

// Appends the code points of UTF-8 text. A byte that does not start a valid sequence (also an
// overlong form, a surrogate or a value past U+10FFFF) gives one U+FFFD, so every text counts
// the same number of characters wherever it is decoded.
void decodeUtf8(std::string_view s, std::vector<uint32_t>& out);
void encodeUtf8(const uint32_t* codePoints, size_t count, std::string& out);

}  // namespace platform::text
