#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/SMHeader.h"
#include "chart/SMMeasure.h"

namespace smTools {

// A StepMania ".sm" chart file: its lines, the header tags, and, when the first chart is a
// "dance-double:" chart, that chart's measures as raw rows. Rows are not decoded.
class SMFile {
public:
    // Larger files are refused before they are read.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t(16) << 20;

    std::vector<std::string> _fileData;
    double _readTime = 0;
    std::shared_ptr<SMHeader> header;
    // Unset unless the first chart is a "dance-double:" chart.
    std::optional<std::vector<SMMeasure>> measures;

    // The file's text split at every "\n" (a "\r" before it stays on its line). Raises
    // platform::Error naming the path when the file cannot be read or is too large.
    static std::shared_ptr<SMFile> loadFile(const std::string& path);

    explicit SMFile(std::vector<std::string> data);

    // Splits at every "\n" only; "" gives one empty piece.
    static std::vector<std::string> splitLines(const std::string& text);
};

// Declares the four classes by name ("smTools.SMFile" ...), once, from registerGameByName.
void registerByName();

}  // namespace smTools
