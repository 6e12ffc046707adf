#pragma once

#include <memory>

namespace flixel {
class FlxCamera;
}

// The camera set-up of the screens with a HUD: a transparent HUD camera above the cameras there
// are, and, for the screens with a world of their own, a new game camera in place of all of them
// that sprites draw on by default.
namespace screenCameras {

std::shared_ptr<flixel::FlxCamera> addHud();

struct GameAndHud {
    std::shared_ptr<flixel::FlxCamera> game;
    std::shared_ptr<flixel::FlxCamera> hud;
};
GameAndHud resetToGameAndHud();

}  // namespace screenCameras
