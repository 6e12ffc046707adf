#define PCRE2_CODE_UNIT_WIDTH 8
#include "engine/util/FlxRegex.h"

#include <pcre2.h>

#include "platform/Error.h"

namespace flixel::util {

struct FlxRegex::Impl {
    pcre2_code* code = nullptr;
};

FlxRegex::FlxRegex(std::string_view pattern, bool ignoreCase) : _impl(std::make_unique<Impl>()) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    uint32_t options = PCRE2_UTF | (ignoreCase ? PCRE2_CASELESS : 0);
    _impl->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error,
                                &offset, nullptr);
    if (!_impl->code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof message);
        throw platform::Error("Invalid regular expression: " + std::string(reinterpret_cast<char*>(message)));
    }
}

FlxRegex::~FlxRegex() {
    if (_impl && _impl->code) pcre2_code_free(_impl->code);
}

std::optional<std::vector<std::optional<std::string>>> FlxRegex::match(std::string_view text) const {
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(_impl->code, nullptr);
    // Invalid UTF-8 is matched as bytes would not be; treat it as no match instead of an error.
    int rc =
        pcre2_match(_impl->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, data, nullptr);
    if (rc < 0) {
        pcre2_match_data_free(data);
        return std::nullopt;
    }
    uint32_t groups = pcre2_get_ovector_count(data);
    PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data);
    std::vector<std::optional<std::string>> out;
    for (uint32_t i = 0; i < groups; ++i) {
        if (i >= static_cast<uint32_t>(rc) || ov[2 * i] == PCRE2_UNSET)
            out.emplace_back(std::nullopt);
        else
            out.emplace_back(std::string(text.substr(ov[2 * i], ov[2 * i + 1] - ov[2 * i])));
    }
    pcre2_match_data_free(data);
    return out;
}

}  // namespace flixel::util
