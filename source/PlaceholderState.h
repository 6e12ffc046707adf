#pragma once

#include <memory>
#include <string>

#include "MusicBeatState.h"

namespace flixel::text {
class FlxText;
}

// Stands in for a screen this build does not have yet: names it, logs that name once, and BACK
// returns to the main menu.
class PlaceholderState : public MusicBeatState {
public:
    explicit PlaceholderState(std::string target);

    void create() override;
    void update(double elapsed) override;

    const std::string target;
    std::shared_ptr<flixel::text::FlxText> label;

private:
    bool _leaving = false;
};
