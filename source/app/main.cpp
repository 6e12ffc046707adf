// The process entry: the game starts through its entry point with the command line.
#include <string>
#include <vector>

#include "app/ApplicationMain.h"
#include "platform/app/Application.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return platform::Application::runGuarded([&] { return ApplicationMain::main(arguments); });
}
