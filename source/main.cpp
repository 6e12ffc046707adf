// Until the game's start-up exists, this opens the window and runs the engine with the camera
// demo screen: animated atlas sprites through a game camera and a HUD camera.
#include <memory>

#include "demo/CameraDemoState.h"
#include "engine/core/FlxGame.h"
#include "platform/Trace.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Window.h"
#include "platform/display/Stage.h"

namespace {

int run() {
    platform::Application app;
    platform::WindowAttributes attributes;
    attributes.title = "Quillon Vs Groovix";
    platform::Window* window = app.createWindow(attributes);
    if (window->headless()) TRACE("No display found: drawing offscreen (headless)");

    auto game = std::make_shared<flixel::FlxGame>(
        1280, 720, [] { return std::make_shared<CameraDemoState>(); }, 1.0, 120, 120, true);
    platform::Lib::current()->addChild(game);
    const int result = app.exec();
    // The game leaves the stage while the window still exists, so it lets go of its listeners.
    platform::Lib::current()->removeChild(game);
    return result;
}

}  // namespace

int main(int, char**) {
    return platform::Application::runGuarded(run);
}
