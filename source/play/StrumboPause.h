#pragma once

#include <functional>
#include <memory>

#include "song/MusicBeatState.h"

// The rare joke screen a pause may open instead of the pause menu: a still background, a dancer
// and two buttons. Replay plays the loaded chart again, cancel goes to the main menu.
class StrumboPause : public MusicBeatState {
public:
    std::shared_ptr<flixel::FlxSprite> replayButton;
    std::shared_ptr<flixel::FlxSprite> cancelButton;
    bool replaySelect = false;

    StrumboPause();

    void update(double elapsed) override;
    void create() override;
    void changeThing();

private:
    bool _leaving = false;
};
