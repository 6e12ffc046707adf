// Compiles a PCRE2 pattern once and runs it over many texts, giving back either the groups of the
// first match or a copy of the text with its matches replaced. The constructor fills Impl, match
// and replace read it and take new match data per call, and the destructor frees it. The code unit
// width has to be defined before pcre2.h is included, because that header picks the 8-bit
// functions by it.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "engine/util/FlxRegex.h"

#include <pcre2.h>

#include "platform/Error.h"

namespace flixel::util {

struct FlxRegex::Impl {
    pcre2_code* code = nullptr;
    // Stays null without a match limit; PCRE2 then applies its default limits.
    pcre2_match_context* context = nullptr;
};

FlxRegex::FlxRegex(std::string_view pattern, bool ignoreCase, uint32_t matchLimit)
    : _impl(std::make_unique<Impl>()) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    uint32_t options = PCRE2_UTF | (ignoreCase ? PCRE2_CASELESS : 0);
    _impl->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error,
                                &offset, nullptr);
    // A throw from here skips the destructor, but no PCRE2 object exists yet and _impl releases
    // itself.
    if (!_impl->code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof message);
        throw platform::Error("Invalid regular expression: " + std::string(reinterpret_cast<char*>(message)));
    }
    if (matchLimit > 0) {
        _impl->context = pcre2_match_context_create(nullptr);
        pcre2_set_match_limit(_impl->context, matchLimit);
        pcre2_set_depth_limit(_impl->context, matchLimit);
    }
}

FlxRegex::~FlxRegex() {
    if (_impl && _impl->context) pcre2_match_context_free(_impl->context);
    if (_impl && _impl->code) pcre2_code_free(_impl->code);
}

std::optional<std::vector<std::optional<std::string>>> FlxRegex::match(std::string_view text) const {
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(_impl->code, nullptr);
    // Invalid UTF-8 is matched as bytes would not be; treat it as no match instead of an error.
    int rc = pcre2_match(_impl->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, data,
                         _impl->context);
    // Every failure counts as no match here, reaching the match limit included, whereas replace
    // throws for that.
    if (rc < 0) {
        pcre2_match_data_free(data);
        return std::nullopt;
    }
    uint32_t groups = pcre2_get_ovector_count(data);
    PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data);
    std::vector<std::optional<std::string>> out;
    for (uint32_t i = 0; i < groups; ++i) {
        // rc is the highest group that matched plus one, while groups counts all in the pattern.
        // With (a)|(b), the text "a" gives rc 2 of 3, so group 2 is absent by the first test; "b"
        // gives rc 3 with group 1 unset.
        if (i >= static_cast<uint32_t>(rc) || ov[2 * i] == PCRE2_UNSET)
            out.emplace_back(std::nullopt);
        else
            out.emplace_back(std::string(text.substr(ov[2 * i], ov[2 * i + 1] - ov[2 * i])));
    }
    pcre2_match_data_free(data);
    return out;
}

std::string FlxRegex::replace(std::string_view text, std::string_view with) const {
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(_impl->code, nullptr);
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    const size_t n = text.size();
    std::string out;
    size_t copied = 0;  // text before this is in out
    size_t start = 0;
    // Start may equal n, so that an empty match at the very end is found too: x* replaced by "-"
    // turns "ab" into "-a-b-".
    while (start <= n) {
        const int rc = pcre2_match(_impl->code, subject, n, start, 0, data, _impl->context);
        if (rc == PCRE2_ERROR_NOMATCH) break;
        if (rc < 0) {
            pcre2_match_data_free(data);
            // The codes are negative and run downwards from ERR1 to ERR21, hence the
            // reversed-looking range.
            if (rc <= PCRE2_ERROR_UTF8_ERR1 && rc >= PCRE2_ERROR_UTF8_ERR21) return std::string(text);
            PCRE2_UCHAR message[256];
            pcre2_get_error_message(rc, message, sizeof message);
            throw platform::Error("Regular expression failed: " +
                                  std::string(reinterpret_cast<char*>(message)));
        }
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data);
        out.append(text.substr(copied, ov[0] - copied));
        out.append(with);
        copied = ov[1];
        if (ov[1] > ov[0]) {
            start = ov[1];
            continue;
        }
        // An empty match: keep the next character and look again after it.
        if (ov[1] >= n) break;
        // Steps over a whole character, as PCRE2 rejects a start inside one: for the bytes C3 A9,
        // next goes from 0 to 1 and, A9 being a continuation byte, on to 2.
        size_t next = ov[1] + 1;
        while (next < n && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
        out.append(text.substr(ov[1], next - ov[1]));
        copied = next;
        start = next;
    }
    pcre2_match_data_free(data);
    if (copied < n) out.append(text.substr(copied));
    return out;
}

}  // namespace flixel::util
