#pragma once

#include <filesystem>

namespace content_tool {

// The song whose data folder holds the shipped modchart.
inline constexpr const char* kModchartSong = "Lumen";

// Writes its script and the picture the script shows.
void writeModchart(const std::filesystem::path& assets);

}  // namespace content_tool
