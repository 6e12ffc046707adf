#pragma once

#include <cstdint>
#include <memory>

#include "MusicBeatState.h"
#include "engine/core/FlxSprite.h"

// A beat-aware screen until the game's own screens exist: a square bumps on every beat of a
// 120 bpm click track, and every eight beats (or on Enter) the demo fades to its next screen.
class BeatDemoState : public MusicBeatState {
public:
    // Sets the fade transitions every demo screen takes, then makes screen number `index`.
    static std::shared_ptr<BeatDemoState> make(int32_t index = 0);

    explicit BeatDemoState(int32_t index);

    void create() override;
    void update(double elapsed) override;
    void beatHit() override;

private:
    int32_t _index;
    std::shared_ptr<flixel::FlxSprite> _square;
    int32_t _beats = 0;
    bool _leaving = false;
};
