#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace platform {

struct RenderContextAttributes {
    // Integer attributes a bad command-line value leaves unset (nullopt) fall back to the defaults.
    std::optional<int32_t> antialiasing = 0;
    // RGB the stage clears to; nullopt leaves the stage's colour.
    std::optional<int32_t> background = 0;
    std::optional<int32_t> colorDepth = 32;
    bool depth = true;
    bool hardware = true;
    bool stencil = true;
    std::optional<std::string> type;
    std::optional<std::string> version;
    bool vsync = false;
};

// What a window is created with; start-up fills it (and applies command-line overrides).
struct WindowAttributes {
    bool allowHighDPI = false;
    bool alwaysOnTop = false;
    bool borderless = false;
    std::optional<double> frameRate;
    bool fullscreen = false;
    std::optional<int32_t> height = 720;
    bool hidden = false;
    bool maximized = false;
    bool minimized = false;
    std::map<std::string, std::string> parameters;
    bool resizable = true;
    std::string title;
    std::optional<int32_t> width = 1280;
    std::optional<int32_t> x;
    std::optional<int32_t> y;
    RenderContextAttributes context;
};

}  // namespace platform
