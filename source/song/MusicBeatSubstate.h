#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/FlxSubState.h"

class Controls;

// The base of the game's substates over a song: step and beat from the song clock, and beatHit
// on every fourth step. A tempo change exactly at the song position is taken one frame later
// than in the state.
class MusicBeatSubstate : public flixel::FlxSubState {
public:
    int32_t curStep = 0;
    int32_t curBeat = 0;

    MusicBeatSubstate();

    std::shared_ptr<Controls> get_controls() const;

    void update(double elapsed) override;
    virtual void beatHit();
    void stepHit();
    void updateCurStep();
};
