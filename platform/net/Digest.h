#pragma once

#include <string>
#include <string_view>

namespace platform {

// Message digests as lower-case hexadecimal text.
class Digest {
public:
    static std::string md5Hex(std::string_view text);   // 32 characters
    static std::string sha1Hex(std::string_view text);  // 40 characters
};

}  // namespace platform
