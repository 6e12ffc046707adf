#include "chart/SMFile.h"

#include "platform/Error.h"
#include "platform/Number.h"
#include "platform/Trace.h"
#include "platform/assets/ContentPaths.h"

namespace smTools {

std::vector<std::string> SMFile::splitLines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find('\n', start);
        if (at == std::string::npos) break;
        out.emplace_back(text, start, at - start);
        start = at + 1;
    }
    out.emplace_back(text, start);
    return out;
}

std::shared_ptr<SMFile> SMFile::loadFile(const std::string& path) {
    std::string error;
    auto text = platform::ContentPaths::readFile(path, MAX_FILE_BYTES, &error);
    if (!text) throw platform::Error("cannot read " + path + (error.empty() ? "" : ": " + error));
    return std::make_shared<SMFile>(splitLines(*text));
}

SMFile::SMFile(std::vector<std::string> data) : _fileData(std::move(data)) {
    const std::vector<std::string>& lines = _fileData;
    const size_t n = lines.size();
    auto contains = [&](size_t at, const char* part) {
        return at < n && lines[at].find(part) != std::string::npos;
    };
    auto is = [&](size_t at, const char* whole) { return at < n && lines[at] == whole; };

    // The header runs to the line before the first comment line after line 0; a file without
    // one is header to its last line.
    size_t i = 0;
    std::string headerText;
    while (i + 1 < n ? !contains(i + 1, "//") : i < n) {
        headerText += lines[i];
        headerText += '\n';
        ++i;
    }
    header = std::make_shared<SMHeader>(splitLines(headerText));

    if (!contains(i + 3, "dance-double:")) return;
    TRACE("this is dance double");
    TRACE(i + 7 < n ? lines[i + 7] : std::string());

    measures.emplace();
    size_t p = i + 7;
    // Every gathering loop stops at the last line. A ";" line ends the note data also where it
    // follows a measure's rows (as in every chart), closing that measure.
    bool ended = false;
    while (!ended && p + 1 < n && !is(p + 1, ";")) {
        std::string measureText;
        while (p + 1 < n && !is(p + 1, ",")) {
            if (is(p + 1, ";")) {
                ended = true;
                break;
            }
            ++p;
            measureText += lines[p];
            measureText += '\n';
        }
        measures->emplace_back(splitLines(measureText));
        ++p;
    }
    TRACE(platform::formatInt(static_cast<int64_t>(measures->size())) + " Measures");
}

}  // namespace smTools
