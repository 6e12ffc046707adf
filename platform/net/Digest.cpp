/*
 * Hashes text with mbedTLS and returns the sum as lower-case hexadecimal; both digests share one
 * helper and keep no state.
 */
#include "platform/net/Digest.h"

#include <mbedtls/md5.h>
#include <mbedtls/sha1.h>

namespace platform {

namespace {

std::string hex(const unsigned char* bytes, size_t count) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        // High half first and with leading zeros kept, so each byte gives two characters: 0x0A
        // becomes "0a".
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 15]);
    }
    return out;
}

}  // namespace

std::string Digest::md5Hex(std::string_view text) {
    unsigned char sum[16];
    mbedtls_md5_ret(reinterpret_cast<const unsigned char*>(text.data()), text.size(), sum);
    return hex(sum, sizeof sum);
}

std::string Digest::sha1Hex(std::string_view text) {
    unsigned char sum[20];
    mbedtls_sha1_ret(reinterpret_cast<const unsigned char*>(text.data()), text.size(), sum);
    return hex(sum, sizeof sum);
}

}  // namespace platform
