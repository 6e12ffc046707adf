#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/app/Signal.h"
#include "platform/app/WindowAttributes.h"

namespace platform {

class Window;

// The process's application: SDL, its one window and the frame loop. Each frame the loop pumps
// window and input events into events on the stage, raises "enterFrame" on every listener, then
// renders the stage and swaps. Stage::frameRate paces it. When QVG_HEADLESS_SECONDS is set, exec()
// returns 0 after that many seconds.
class Application {
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    // The application that exists, or nullptr.
    static Application* get_current();

    std::map<std::string, std::string> meta;

    // Creates the window, its GL context and its stage. With no display (SDL_VIDEODRIVER=offscreen)
    // the context is an offscreen one and the window is headless. Raises platform::Error on failure.
    Window* createWindow(const WindowAttributes& attributes);
    Window* get_window() const { return window_.get(); }

    // Runs frames until quit() or the window closes; returns the exit code.
    int32_t exec();
    // Ends exec() after the current frame.
    void quit(int32_t exitCode = 0);
    bool quitting() const { return quitting_; }
    // One frame without pacing: events, "enterFrame", render, swap. False once quit.
    bool frame();

    // Every native (SDL_Event) event the pump reads, before it is turned into stage events: the
    // hook for platform code with devices of its own (game controllers ...).
    Signal<const void*> onNativeEvent;
    // Called at the end of every frame, after its swap (the game's frame-time log); empty: nothing.
    std::function<void()> onFrameEnd;
    // Tells apart applications made one after another, which may reuse the same address.
    uint64_t serial() const { return serial_; }

    // Runs body; an exception escaping it shows a message box captioned "Error" with its message
    // (skipped when headless), is logged, and gives -1.
    static int32_t runGuarded(const std::function<int32_t()>& body);

private:
    void pumpEvents();

    uint64_t serial_ = 0;

    std::unique_ptr<Window> window_;
    bool quitting_ = false;
    int32_t exitCode_ = 0;
};

}  // namespace platform
