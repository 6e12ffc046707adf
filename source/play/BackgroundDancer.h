#pragma once

#include "engine/core/FlxSprite.h"

// One of the dancers on the back car of the limousine stage: sways left and right, one move per
// beat.
class BackgroundDancer : public flixel::FlxSprite {
public:
    BackgroundDancer(double x, double y);

    // The direction of the last move; the first move after construction goes right.
    bool danceDir = false;

    void dance();
};
