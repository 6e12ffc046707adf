/*
 * Reads text lists into trimmed lines and supplies difficulty names and integer runs. coolTextFile
 * only fetches the asset; the splitting is done by coolStringFile.
 */
#include "util/CoolUtil.h"

#include <string_view>

#include "platform/Trace.h"
#include "platform/assets/Assets.h"

std::vector<std::string> CoolUtil::difficultyArray = {"Easy", "Normal", "Hard"};

namespace {

// White space: characters 9 to 13 and the blank.
bool isSpace(char c) {
    // The range takes in the carriage return (13), so lines ending in CR LF come out without it.
    return c == ' ' || (c >= 9 && c <= 13);
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::vector<std::string> CoolUtil::coolTextFile(const std::string& path) {
    auto text = platform::Assets::getText(path);
    if (!text) {
        TRACE("No text asset: " + path);
        return {};
    }
    return coolStringFile(*text);
}

std::vector<std::string> CoolUtil::coolStringFile(const std::string& text) {
    std::vector<std::string> lines;
    std::string_view rest = trim(text);
    while (true) {
        const auto lf = rest.find('\n');
        // Without a line feed lf is npos and substr takes all that is left. Blank lines inside the
        // text are kept, and an empty text gives one empty line, not none.
        lines.emplace_back(trim(rest.substr(0, lf)));
        if (lf == std::string_view::npos) break;
        rest.remove_prefix(lf + 1);
    }
    return lines;
}

std::optional<std::string> CoolUtil::difficultyFromInt(int32_t difficulty) {
    // The cast turns a negative number into a huge one, so a single comparison rejects both ends.
    if (static_cast<uint32_t>(difficulty) >= difficultyArray.size()) return std::nullopt;
    return difficultyArray[static_cast<size_t>(difficulty)];
}

std::vector<int32_t> CoolUtil::numberArray(int32_t max, std::optional<int32_t> min) {
    std::vector<int32_t> out;
    for (int32_t i = min.value_or(0); i < max; ++i) out.push_back(i);
    return out;
}
