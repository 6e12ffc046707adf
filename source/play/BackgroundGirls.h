#pragma once

#include <string>

#include "engine/core/FlxSprite.h"

// The row of fans behind the school stage: sways left and right, one move per beat, and can be
// switched to the frames of a frightened crowd.
class BackgroundGirls : public flixel::FlxSprite {
public:
    BackgroundGirls(double x, double y);
    // The crowd's atlas picture, to decode ahead of the stage's build.
    static std::string pictureId();

    // The direction of the last move; the first move after construction goes right.
    bool danceDir = false;

    void dance();
    // The same two moves on the frightened frames; the dance goes on from where it was, one move
    // further.
    void getScared();

private:
    void addMoves(const char* prefix);
};
