/*
 * Creates the game and HUD cameras and registers them with the engine's camera list when there is
 * one. The caller gets the cameras back either way.
 */
#include "song/ScreenCameras.h"

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"

namespace screenCameras {

namespace {

std::shared_ptr<flixel::FlxCamera> transparentCamera() {
    auto camera = std::make_shared<flixel::FlxCamera>();
    // Clears the top byte, the alpha, and keeps the colour, so the HUD does not paint over the
    // cameras beneath.
    camera->bgColor = camera->bgColor & 0x00FFFFFFu;
    return camera;
}

}  // namespace

std::shared_ptr<flixel::FlxCamera> addHud() {
    auto hud = transparentCamera();
    if (flixel::FlxG::cameras) flixel::FlxG::cameras->add(hud);
    return hud;
}

GameAndHud resetToGameAndHud() {
    GameAndHud cameras{std::make_shared<flixel::FlxCamera>(), transparentCamera()};
    if (flixel::FlxG::cameras) {
        // The reset replaces the whole list, so the HUD can only be added after it.
        flixel::FlxG::cameras->reset(cameras.game);
        flixel::FlxG::cameras->add(cameras.hud);
    }
    flixel::FlxCamera::set_defaultCameras(std::make_shared<flixel::FlxCameraList>(1, cameras.game));
    return cameras;
}

}  // namespace screenCameras
