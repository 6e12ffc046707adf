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
    static void pushFocus(bool gained);
    static void pushQuit();
};

}  // namespace platform
