/*
 * Measures frames from the application's end-of-frame hook and writes one line for each, to a file
 * or the log. The constructor reads the environment variable and sets the hook only when there is
 * somewhere to write. frame keeps running figures for the screen shown, and endScreen writes them
 * out when the screen changes or the object is destroyed.
 */
#include "app/FrameTimes.h"

#include <cxxabi.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "engine/core/FlxG.h"
#include "engine/core/FlxState.h"
#include "engine/core/FlxSubState.h"
#include "platform/Trace.h"
#include "platform/app/Application.h"

namespace {

// Counts the calling thread alone, so it must be read on the thread whose work is measured.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string nameOf(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

FrameTimes::FrameTimes(platform::Application& app) : _app(app) {
    const char* where = std::getenv("QVG_FRAME_TIMES");
    // An unset and an empty variable both mean off.
    if (!where || !*where) return;
    _toLog = std::string(where) == "-";
    if (!_toLog && !(_out = std::fopen(where, "w"))) {
        TRACE(std::string("QVG_FRAME_TIMES: cannot write ") + where + "; no frame times");
        return;
    }
    _on = true;
    write("# frame, ms since the last frame's swap, main-thread CPU ms, screen");
    // Captures this, which is why the class can't be copied and the destructor clears the hook.
    _app.onFrameEnd = [this] { frame(); };
}

FrameTimes::~FrameTimes() {
    if (!_on) return;
    _app.onFrameEnd = nullptr;
    endScreen();
    if (_out) std::fclose(_out);
}

void FrameTimes::write(const std::string& line) {
    if (_toLog) {
        TRACE("frame times: " + line);
    } else {
        std::fputs(line.c_str(), _out);
        std::fputc('\n', _out);
    }
}

void FrameTimes::endScreen() {
    // No frame has been seen yet, so there is nothing to sum up.
    if (!_type) return;
    char line[160];
    std::snprintf(line, sizeof line,
                  "longest %.2f ms (CPU %.2f ms) at frame %llu of %llu frames: ", _longestMs, _longestCpuMs,
                  static_cast<unsigned long long>(_longestAt),
                  static_cast<unsigned long long>(_screenFrames));
    write(line + _screen);
    if (_out) std::fflush(_out);
}

void FrameTimes::frame() {
    const double now = nowMs(), cpu = cpuMs();
    // The start value -1 marks that no earlier frame exists. Frame ends at 1000.0 and 1016.7 ms
    // give 0 for the first frame and 16.7 for the second.
    const bool first = _lastMs < 0;
    const double ms = first ? 0 : now - _lastMs, cpuSpent = first ? 0 : cpu - _lastCpuMs;
    _lastMs = now;
    _lastCpuMs = cpu;
    ++_frame;
    // The screen the frame showed, a substate's after its parent's.
    const flixel::FlxState* state = flixel::FlxG::get_state().get();
    const flixel::FlxState* shown = state && state->subState ? state->subState.get() : state;
    // Having no state counts as a screen of its own, with the type of void, so _type is set from
    // the first frame on.
    const std::type_info& type = shown ? typeid(*shown) : typeid(void);
    // The pointer is compared but not followed later, since the old screen may be gone by now;
    // endScreen uses the stored name.
    if (&type != _type || shown != _shown) {
        endScreen();
        _type = &type;
        _shown = shown;
        _screen = shown ? nameOf(typeid(*state)) : std::string("(none)");
        if (shown != state) _screen += " / " + nameOf(type);
        _longestMs = _longestCpuMs = 0;
        _screenFrames = 0;
    }
    ++_screenFrames;
    if (ms > _longestMs) {
        _longestMs = ms;
        _longestCpuMs = cpuSpent;
        _longestAt = _frame;
    }
    char line[96];
    std::snprintf(line, sizeof line, "%llu %.3f %.3f ", static_cast<unsigned long long>(_frame), ms,
                  cpuSpent);
    write(line + _screen);
}
