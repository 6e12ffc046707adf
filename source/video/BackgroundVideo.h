#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// What the song screen, its pause screen and the modchart's video functions may do with the
// current background video, whichever handler plays it. Flags are also read by name; a name the
// handler does not have reads as false.
class BackgroundVideo {
public:
    virtual ~BackgroundVideo() = default;

    virtual void source(const std::optional<std::string>& path) = 0;
    virtual void updatePlayer() {}
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void restart() = 0;
    virtual void update(double elapsed) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void togglePause() = 0;
    virtual void clearPause() = 0;
    virtual void alpha() = 0;
    virtual void unalpha() = 0;
    virtual void hide() = 0;
    virtual void show() = 0;

    virtual bool flag(const std::string& name) const = 0;
};

// A handler's flags by name, one row per flag: `flag` reads the row of that name, false when
// there is none.
template <class Handler>
using VideoFlag = std::pair<std::string_view, bool Handler::*>;

template <class Handler, size_t N>
bool videoFlag(const Handler& handler, const VideoFlag<Handler> (&flags)[N], std::string_view name) {
    for (const auto& [flagName, member] : flags)
        if (flagName == name) return handler.*member;
    return false;
}
