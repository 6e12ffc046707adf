#pragma once

namespace platform {

// The stage always takes the window's size in pixels; the mode is recorded for the engine.
enum class StageScaleMode { EXACT_FIT = 0, NO_BORDER = 1, NO_SCALE = 2, SHOW_ALL = 3 };

}  // namespace platform
