#pragma once

namespace flixel::system::frontEnds {

// The pause switch of the whole frame loop: while paused the game neither updates nor draws,
// except for single frames asked for one at a time.
class VCRFrontEnd {
public:
    bool paused = false;
    bool stepRequested = false;

    void pause();
    void resume();
};

}  // namespace flixel::system::frontEnds
