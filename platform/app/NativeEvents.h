#pragma once

#include <cstdint>

namespace platform {

// Scripted input for tests and tools: queues native (SDL) events that the next frame's event pump
// turns into stage events exactly as it does for real ones. Key and button values are SDL's
// (keycode, scancode, button number), passed as plain integers.
class NativeEvents {
public:
    static constexpr uint32_t SHIFT = 1;
    static constexpr uint32_t CTRL = 2;
    static constexpr uint32_t ALT = 4;

    static void pushKey(bool down, int32_t sdlKeycode, int32_t sdlScancode, uint32_t modifiers = 0,
                        bool repeat = false);
    // UTF-8 text as typed (at most 31 bytes per event).
    static void pushText(const char* utf8);
    static void pushMouseMotion(int32_t x, int32_t y);
    static void pushMouseButton(bool down, int32_t sdlButton, int32_t x, int32_t y);
    static void pushMouseWheel(int32_t dy);
    // A finger on a touch screen: `phase` -1 lifted, 0 moved, 1 put down; x and y are fractions
    // of the window (0 to 1), as SDL gives them.
    static void pushFinger(int32_t phase, int64_t fingerId, float x, float y);
    static void pushFocus(bool gained);
    // The window manager gives the application's GL window a new size: the window has it at once,
    // and the resize event it sends reaches the stage with the next frame's event pump.
    static void resizeWindow(int32_t width, int32_t height);
    static void pushQuit();
};

}  // namespace platform
