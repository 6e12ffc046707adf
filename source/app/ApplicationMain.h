#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Dynamic.h"
#include "platform/app/WindowAttributes.h"

namespace platform {
class DisplayPreloader;
class Preloader;
class Stage;
}  // namespace platform

// The entry point: registers the asset libraries, writes the application record and the window
// attributes (a configuration record and the command line may override them), creates the window,
// preloads every library and, once they are loaded, hands over to the document root.
class ApplicationMain {
public:
    // The command line, without the program name.
    static int32_t main(const std::vector<std::string>& arguments);
    // Runs the program with an optional configuration record; returns the exit code.
    static int32_t create(const platform::Dynamic& config);
    // Called once, when preloading has finished and the loading screen is done.
    static void start(platform::Stage& stage);
    // Start-up's order: library progress and completion reach the loading screen, and the
    // screen's completion starts the game on the stage.
    static void wirePreloaders(platform::Preloader& libraries, platform::DisplayPreloader& screen,
                               platform::Stage& stage);

    // The six entries of the application record, in order.
    static const std::vector<std::pair<std::string, std::string>>& applicationRecord();
    // The window attributes with the configuration record's fields and then the command line
    // applied over the defaults.
    static platform::WindowAttributes windowAttributes(const platform::Dynamic& config,
                                                       const std::vector<std::string>& arguments);

    static std::vector<std::string> arguments;
};
