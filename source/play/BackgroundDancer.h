#pragma once

#include <string>

#include "engine/core/FlxSprite.h"

// One of the dancers on the back car of the limousine stage: sways left and right, one move per
// beat.
class BackgroundDancer : public flixel::FlxSprite {
public:
    BackgroundDancer(double x, double y);
    // The dancer's atlas picture, to decode ahead of the stage's build.
    static std::string pictureId();

    // The direction of the last move; the first move after construction goes right.
    bool danceDir = false;

    void dance();
};
