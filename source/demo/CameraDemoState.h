#pragma once

#include <memory>
#include <vector>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "platform/display/FPS.h"

// The screen shown until the game's own screens exist: a few hundred animated atlas sprites
// bouncing through a zooming, shaking game camera, and a HUD camera above it. The arrow keys move
// the player sprite; the mouse drags the HUD badge; T opens the transition demo.
class CameraDemoState : public flixel::FlxState {
public:
    void create() override;
    void update(double elapsed) override;
    void destroy() override;

private:
    std::shared_ptr<flixel::FlxCamera> _hud;
    std::shared_ptr<flixel::FlxSprite> _player;
    std::shared_ptr<flixel::FlxSprite> _badge;
    std::vector<std::shared_ptr<flixel::FlxSprite>> _walkers;
    std::shared_ptr<platform::FPS> _fps;
    double _time = 0;
    double _nextShake = 2;
    bool _dragging = false;
    double _dragX = 0;
    double _dragY = 0;
};
