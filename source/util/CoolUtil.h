#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Small shared helpers: text lists read into lines, difficulty names, runs of integers.
class CoolUtil {
public:
    static std::vector<std::string> difficultyArray;

    // The lines of a text asset: the whole text trimmed, split at line feeds, each line trimmed.
    // An id that names no text asset is logged and gives no lines.
    static std::vector<std::string> coolTextFile(const std::string& path);
    static std::vector<std::string> coolStringFile(const std::string& text);
    // "Easy", "Normal" or "Hard"; nothing outside 0..2.
    static std::optional<std::string> difficultyFromInt(int32_t difficulty);
    // min, min + 1, ... up to max - 1.
    static std::vector<int32_t> numberArray(int32_t max, std::optional<int32_t> min = std::nullopt);
};
