#pragma once

#include <memory>
#include <vector>

#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/text/FlxText.h"

// The first screen until the title screen exists: a picture and lines of text from the
// introductory week's library, found through Paths. ACCEPT opens the camera demo, B the beat demo, M the main menu,
// P plays the introductory song by bot.
class StandInState : public flixel::FlxState {
public:
    void create() override;
    void update(double elapsed) override;
    void playDemoSong();

    std::shared_ptr<flixel::FlxSprite> picture;
    std::vector<std::string> lines;
    std::shared_ptr<flixel::text::FlxText> text;
};
