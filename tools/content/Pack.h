#pragma once

// Writes the whole content pack below an assets folder. Everything is deterministic: a second
// run writes the same bytes.

#include <filesystem>

namespace content_tool {

struct PackParts {
    bool pictures = true;
    bool charts = true;  // charts, offset markers and text lists
    bool audio = true;   // songs, music and sounds (the slow part)
};

void writePack(const std::filesystem::path& assets, const PackParts& parts);

}  // namespace content_tool
