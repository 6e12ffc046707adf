#pragma once

// The edition's cutscenes and the stage loop behind Lumen: each a clip of pictures drawn from the
// pack's own sheets (read back from the assets folder, so make_content runs first) with its
// sound, every picture a function of its frame number alone.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/video/Scene.h"

namespace videogen {

struct Clip {
    std::string name;  // the file under videos/, without its extension
    int width = 640, height = 360, fps = 30;
    double seconds = 10;
    std::function<void(Canvas&, int frame)> draw;
    // Interleaved stereo at 44100 Hz, `seconds` long (empty: a silent clip).
    std::function<std::vector<float>()> sound;
};

// The story's cutscenes, named and ordered as the game's table (content::kCutscenes) lists them:
// intro, song2, song3, cre and mirl.
std::vector<Clip> storyCutscenes(const std::filesystem::path& assets);

// The haunted house's front as the song's camera shows it where the video lies over the stage,
// with lantern wisps drifting over its roof; it loops without a seam.
Clip stageLoop(const std::filesystem::path& assets);

}  // namespace videogen
