#pragma once

#include <functional>
#include <memory>
#include <string>

#include "song/MusicBeatState.h"

class MP4Handler;

namespace flixel::text {
class FlxText;
}

// Stands in for a screen this build does not have yet: names it, logs that name once, and BACK
// returns to the main menu. A stand-in may also offer, on ACCEPT, a built screen that the missing
// one would lead to (named in its text), so that screen can be reached meanwhile, after a
// cutscene when one is named.
class PlaceholderState : public MusicBeatState {
public:
    using Screen = std::function<std::shared_ptr<flixel::FlxState>()>;

    explicit PlaceholderState(std::string target, Screen onward = nullptr, std::string onwardName = "",
                              std::string cutscene = "");
    ~PlaceholderState() override;

    void create() override;
    void update(double elapsed) override;

    const std::string target;
    const Screen onward;
    const std::string onwardName;
    // The video played on ACCEPT before the onward screen (a key under "videos/"), or empty.
    const std::string cutscene;
    std::shared_ptr<flixel::text::FlxText> label;

private:
    bool _leaving = false;
    std::unique_ptr<MP4Handler> _video;
};
