/*
 * Builds SDL events by hand and puts them in SDL's queue, so simulated input takes the same path
 * as real input. Nothing happens at the time of the call: the events are handled, in order, when
 * the application next pumps, normally in its next frame. SDL copies each event, so the local one
 * may go.
 */
#include "platform/app/NativeEvents.h"

#include <SDL.h>

#include "platform/app/Application.h"
#include "platform/app/Window.h"

namespace platform {

namespace {
// Gives 0, which is no window's ID, when no GL context is current.
Uint32 windowId() {
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    return w != nullptr ? SDL_GetWindowID(w) : 0;
}
}  // namespace

void NativeEvents::pushKey(bool down, int32_t sdlKeycode, int32_t sdlScancode, uint32_t modifiers,
                           bool repeat) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = windowId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sdlKeycode;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(sdlScancode);
    // Setting the left key of each pair is enough, since the pump tests masks that cover both
    // sides.
    Uint16 mod = 0;
    if (modifiers & SHIFT) mod |= KMOD_LSHIFT;
    if (modifiers & CTRL) mod |= KMOD_LCTRL;
    if (modifiers & ALT) mod |= KMOD_LALT;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

void NativeEvents::pushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = windowId();
    // Text longer than the event's fixed buffer is cut, and the result is always terminated.
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
}

// Takes window coordinates; the pump scales them to stage pixels.
void NativeEvents::pushMouseMotion(int32_t x, int32_t y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId();
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

// A click needs two calls, a press and then a release of the same button.
void NativeEvents::pushMouseButton(bool down, int32_t sdlButton, int32_t x, int32_t y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = windowId();
    e.button.button = static_cast<Uint8>(sdlButton);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// The sign of phase picks the event: above 0 down, below 0 up, 0 a move. x and y are fractions of
// the window, from 0 to 1.
void NativeEvents::pushFinger(int32_t phase, int64_t fingerId, float x, float y) {
    SDL_Event e{};
    e.type = phase > 0 ? SDL_FINGERDOWN : phase < 0 ? SDL_FINGERUP : SDL_FINGERMOTION;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = phase < 0 ? 0.f : 1.f;
    e.tfinger.windowID = windowId();
    SDL_PushEvent(&e);
}

void NativeEvents::pushMouseWheel(int32_t dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = windowId();
    e.wheel.y = dy;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
}

void NativeEvents::pushFocus(bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId();
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

// Does nothing without a current GL window or with a size that is not positive. The resize event
// is pushed as well, so the window's handler gets the new size through the queue.
void NativeEvents::resizeWindow(int32_t width, int32_t height) {
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    if (w == nullptr || width <= 0 || height <= 0) return;
    SDL_SetWindowSize(w, width, height);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(w);
    e.window.event = SDL_WINDOWEVENT_RESIZED;
    e.window.data1 = width;
    e.window.data2 = height;
    SDL_PushEvent(&e);
}

// The pump answers with quit(0), so exec() returns 0 unless a later quit() changes the code.
void NativeEvents::pushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

}  // namespace platform
