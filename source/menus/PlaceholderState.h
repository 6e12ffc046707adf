#pragma once

#include <functional>
#include <memory>
#include <string>

#include "song/MusicBeatState.h"

namespace flixel::text {
class FlxText;
}

// Stands in for a screen this build does not have yet: names it, logs that name once, and BACK
// returns to the main menu. A stand-in may also offer, on ACCEPT, a built screen that the missing
// one would lead to (named in its text), so that screen can be reached meanwhile.
class PlaceholderState : public MusicBeatState {
public:
    using Screen = std::function<std::shared_ptr<flixel::FlxState>()>;

    explicit PlaceholderState(std::string target, Screen onward = nullptr, std::string onwardName = "");

    void create() override;
    void update(double elapsed) override;

    const std::string target;
    const Screen onward;
    const std::string onwardName;
    std::shared_ptr<flixel::text::FlxText> label;

private:
    bool _leaving = false;
};
