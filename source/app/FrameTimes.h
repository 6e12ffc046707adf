#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <typeinfo>

namespace platform {
class Application;
}

// The game's own frame times, for anyone who asks (QVG_FRAME_TIMES=<file>, or "-" for the log):
// each frame's time from one swap to the next and the main thread's CPU time in it, with the name
// of the screen shown; when the screen changes and at the end, that screen's longest frame. Off, it
// installs nothing.
class FrameTimes {
public:
    explicit FrameTimes(platform::Application& app);
    ~FrameTimes();
    FrameTimes(const FrameTimes&) = delete;
    FrameTimes& operator=(const FrameTimes&) = delete;

private:
    void frame();
    void write(const std::string& line);
    void endScreen();

    platform::Application& _app;
    std::FILE* _out = nullptr;
    bool _toLog = false, _on = false;
    double _lastMs = -1, _lastCpuMs = 0;
    uint64_t _frame = 0;
    // The screen now (a new one of the same type is another): its type, the name made only when it
    // changes, its longest frame.
    const std::type_info* _type = nullptr;
    const void* _shown = nullptr;
    std::string _screen;
    double _longestMs = 0, _longestCpuMs = 0;
    uint64_t _longestAt = 0, _screenFrames = 0;
};
