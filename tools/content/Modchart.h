#pragma once

#include <filesystem>

namespace content_tool {

// The song whose data folder holds the shipped modchart.
inline constexpr const char* kModchartSong = "Lumen";

// Where the script puts the stage loop (the top-left of its unscaled frame, in the world): over
// the house's middle, which the camera shows whichever singer it is on. The video tool draws the
// loop from the part of the house it covers there.
inline constexpr int kStageLoopX = 405, kStageLoopY = 254;

// Writes its script and the picture the script shows.
void writeModchart(const std::filesystem::path& assets);

}  // namespace content_tool
