#pragma once

#include <memory>

#include "engine/core/FlxState.h"
#include "engine/core/FlxSprite.h"

namespace flixel::addons::text {
class FlxTypeText;
}

// The sprite effects of the engine demo on a grid backdrop: a line typed out with clicks and a
// cursor (Space skips, Enter types it again), a disc trailing fading copies of itself, a banner
// waving through a wave effect and a card slanting back and forth. Escape goes back to the camera
// demo.
class EffectsDemoState : public flixel::FlxState {
public:
    void create() override;
    void update(double elapsed) override;
    const std::shared_ptr<flixel::addons::text::FlxTypeText>& get_typer() const { return _typer; }

private:
    void typeLine();

    double _time = 0;
    std::shared_ptr<flixel::addons::text::FlxTypeText> _typer;
    flixel::FlxSpritePtr _runner;
    std::shared_ptr<flixel::FlxSprite> _skewed;
};
