/*
 * Runs one SDL application from start to exit. exec() decides when a frame is due and calls
 * frame(), which drains the SDL queue through pumpEvents() before sound, posted tasks and
 * listeners run, so they see the input of the same frame. quit() only sets a flag and an exit
 * code; the loop and frame() look at the flag between steps. File-level state holds the current
 * application and the mouse buttons held down, which last from one pump to the next. The
 * application must exist before a window is created, and input reaches a stage only once there is
 * a window.
 */
#include "platform/app/Application.h"

#include <SDL.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <thread>

#include "platform/Error.h"
#include "platform/Number.h"
#include "platform/Trace.h"
#include "platform/app/Lib.h"
#include "platform/app/MainThread.h"
#include "platform/app/Window.h"
#include "platform/display/Stage.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TextEvent.h"
#include "platform/events/TouchEvent.h"
#include "platform/input/KeyMapping.h"
#include "platform/media/AudioMixer.h"

namespace platform {

namespace {

// Set by the constructor once SDL has started and cleared by the destructor; it does not own the
// application.
Application* currentApplication = nullptr;

// Decides whether runGuarded() may show a message box. The offscreen and dummy drivers count as no
// display even when DISPLAY is set; with another driver, or none named, one of the two display
// variables must exist. Only their presence counts, not their content.
bool noDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return true;
    return std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr;
}

// Gives nullptr for a button other than these three, which tells pumpEvents() to drop the event.
const char* buttonEventType(int32_t button, bool down) {
    switch (button) {
        case KeyMapping::BUTTON_LEFT:
            return down ? MouseEvent::MOUSE_DOWN : MouseEvent::MOUSE_UP;
        case KeyMapping::BUTTON_MIDDLE:
            return down ? MouseEvent::MIDDLE_MOUSE_DOWN : MouseEvent::MIDDLE_MOUSE_UP;
        case KeyMapping::BUTTON_RIGHT:
            return down ? MouseEvent::RIGHT_MOUSE_DOWN : MouseEvent::RIGHT_MOUSE_UP;
        default:
            return nullptr;
    }
}

// Must cover the same buttons as buttonEventType(): pumpEvents() passes the result on without a
// null check, relying on the earlier one.
const char* clickEventType(int32_t button) {
    switch (button) {
        case KeyMapping::BUTTON_LEFT:
            return MouseEvent::CLICK;
        case KeyMapping::BUTTON_MIDDLE:
            return MouseEvent::MIDDLE_CLICK;
        case KeyMapping::BUTTON_RIGHT:
            return MouseEvent::RIGHT_CLICK;
        default:
            return nullptr;
    }
}

// Window coordinates to drawable (stage) pixels; they differ on high-DPI screens.
void toStage(Window& window, SDL_Window* sdlWindow, double& x, double& y) {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(sdlWindow, &ww, &wh);
    SDL_GL_GetDrawableSize(sdlWindow, &dw, &dh);
    // A size of zero leaves the point as it is and avoids a division by zero. With an 800x600
    // window and a 1600x1200 drawable, (100, 50) becomes (200, 100).
    if (ww > 0 && wh > 0) {
        x *= static_cast<double>(dw) / ww;
        y *= static_cast<double>(dh) / wh;
    }
}

// One bit for each button now down, at the position of its button number. It outlives a single
// pump because the press and the release usually arrive in different frames.
uint32_t heldButtons = 0;

}  // namespace

// The current application is recorded only after SDL has started: a constructor that throws gets
// no destructor call, so recording it earlier would leave a dangling pointer and block the next
// attempt.
Application::Application() {
    if (currentApplication != nullptr) throw Error("Only one application may exist at a time");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        throw Error(std::string("Could not start SDL: ") + SDL_GetError());
    }
    currentApplication = this;
    // Large blocks come from the heap and stay there once freed. With the allocator's own rule a
    // GL driver that makes and frees a few large blocks every frame (the software rasteriser's
    // scene bins) maps fresh pages, and faults them in, on every frame until some other large
    // block happens to be freed.
    static const bool heapTuned = mallopt(M_MMAP_THRESHOLD, 32 << 20) && mallopt(M_TRIM_THRESHOLD, 64 << 20);
    (void)heapTuned;
    // Counts up before use, so the first application gets 1 and 0 is never the serial of a
    // constructed one.
    static uint64_t made = 0;
    serial_ = ++made;
}

// The window goes first because it needs SDL to release what it holds. Left to the member's own
// destruction it would go after SDL_Quit().
Application::~Application() {
    window_.reset();
    SDL_Quit();
    if (currentApplication == this) currentApplication = nullptr;
}

Application* Application::get_current() {
    return currentApplication;
}

// The window is stored before Lib::current() is called, since that call finds the stage through
// get_window(). If the Window constructor throws, window_ stays empty and creation can be tried
// again.
Window* Application::createWindow(const WindowAttributes& attributes) {
    if (window_) throw Error("The application already has a window");
    window_ = std::make_unique<Window>(*this, attributes);
    // The root clip goes on the stage as soon as there is one.
    Lib::current();
    return window_.get();
}

// Interrupts nothing by itself. When called more than once, the last exit code wins.
void Application::quit(int32_t exitCode) {
    quitting_ = true;
    exitCode_ = exitCode;
}

// A quit read by the pump ends the frame before any listener runs. One raised later, by a task or
// a listener, skips only the drawing: onFrameEnd is still called and the result is false.
bool Application::frame() {
    pumpEvents();
    if (quitting_) return false;
    AudioMixer::update();
    MainThread::runPending();
    EventDispatcher::broadcastEnterFrame();
    if (window_ && !quitting_) {
        window_->get_stage()->render();
        window_->swap();
    }
    if (onFrameEnd) onFrameEnd();
    return !quitting_;
}

int32_t Application::exec() {
    double headlessSeconds = 0;
    // Text that is not a number reads as 0, which means no time limit.
    if (const char* s = std::getenv("QVG_HEADLESS_SECONDS")) headlessSeconds = std::atof(s);
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    auto elapsedMs = [&] {
        return (SDL_GetPerformanceCounter() - start) * 1000.0 / static_cast<double>(frequency);
    };
    if (headlessSeconds > 0) TRACE("Running headless for " + formatFloat(headlessSeconds) + " seconds");

    // The time the next frame is due, in milliseconds since exec() began. Zero makes the first
    // frame run at once.
    double nextFrame = 0;
    while (!quitting_) {
        double now = elapsedMs();
        if (headlessSeconds > 0 && now >= headlessSeconds * 1000.0) {
            quit(0);
            break;
        }
        // Read again on each pass, so a changed frame rate takes effect without a restart. A rate
        // of 0 or less gives an interval of 0, and frames follow one another without a pause.
        double rate = window_ ? window_->get_stage()->get_frameRate() : 60;
        double interval = rate > 0 ? 1000.0 / rate : 0;
        // A frame due within 0.05 ms runs now, as so short a sleep would likely overshoot. After a
        // sleep the loop starts over, which checks the quit flag and the time limit again.
        if (now + 0.05 < nextFrame) {
            // One sleep to the frame's time: the kernel's timers wake within a few tens of
            // microseconds, where whole-millisecond delays and a spin over the last of them kept
            // the main thread busy between frames.
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(nextFrame - now));
            continue;
        }
        // Keep a steady cadence, but never try to catch up a backlog of frames.
        nextFrame = (now - nextFrame > interval) ? now + interval : nextFrame + interval;
        frame();
    }
    return exitCode_;
}

// Empties the whole queue, even after a quit event. The stage is looked up once, before the loop;
// without one, input events are read and dropped.
void Application::pumpEvents() {
    SDL_Event e;
    Stage* stage = window_ ? window_->get_stage() : nullptr;
    while (SDL_PollEvent(&e)) {
        // Listeners get a pointer to the local event, which the next poll overwrites, so they must
        // not keep it.
        if (!onNativeEvent.empty()) onNativeEvent.dispatch(&e);
        switch (e.type) {
            case SDL_QUIT:
                quit(0);
                break;
            case SDL_WINDOWEVENT:
                if (window_) window_->handleEvent(&e);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (stage == nullptr) break;
                const SDL_Keysym& k = e.key.keysym;
                // The KMOD masks used here cover the left and the right key of each pair, so
                // either one sets the flag.
                KeyboardEvent event(e.type == SDL_KEYDOWN ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP,
                                    true, false,
                                    static_cast<uint32_t>(KeyMapping::charCode(k.sym, k.scancode)),
                                    static_cast<uint32_t>(KeyMapping::keyCode(k.sym, k.scancode)),
                                    KeyMapping::keyLocation(k.scancode), (k.mod & KMOD_CTRL) != 0,
                                    (k.mod & KMOD_ALT) != 0, (k.mod & KMOD_SHIFT) != 0);
                event.commandKey = (k.mod & KMOD_GUI) != 0;
                event.repeat = e.key.repeat != 0;
                stage->dispatchEvent(event);
                break;
            }
            case SDL_TEXTINPUT: {
                if (stage == nullptr) break;
                TextEvent event(TextEvent::TEXT_INPUT, true, false, e.text.text);
                stage->dispatchEvent(event);
                break;
            }
            case SDL_MOUSEMOTION: {
                if (stage == nullptr) break;
                double x = e.motion.x, y = e.motion.y;
                toStage(*window_, SDL_GetWindowFromID(e.motion.windowID), x, y);
                // The stage learns the position before the event goes out, so a listener that asks
                // the stage for the mouse sees the new place. The wheel case below also takes its
                // position from the stage.
                stage->setMousePosition(x, y);
                MouseEvent event(MouseEvent::MOUSE_MOVE, true, false, x, y);
                event.stageX = x;
                event.stageY = y;
                event.buttonDown = (e.motion.state & SDL_BUTTON_LMASK) != 0;
                stage->dispatchEvent(event);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (stage == nullptr) break;
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                const int32_t button = KeyMapping::mouseButton(e.button.button);
                const char* type = buttonEventType(button, down);
                // Leaving here for unknown buttons also keeps the shift below to the three known
                // button numbers.
                if (type == nullptr) break;
                double x = e.button.x, y = e.button.y;
                toStage(*window_, SDL_GetWindowFromID(e.button.windowID), x, y);
                stage->setMousePosition(x, y);
                const uint32_t bit = 1u << button;
                // Read before the mask changes; afterwards a release could no longer tell whether
                // its press had been seen.
                const bool wasHeld = (heldButtons & bit) != 0;
                if (down) {
                    heldButtons |= bit;
                } else {
                    heldButtons &= ~bit;
                }
                // Keep receiving motion and the release while a button is held outside the window.
                SDL_CaptureMouse(heldButtons != 0 ? SDL_TRUE : SDL_FALSE);
                MouseEvent event(type, true, false, x, y);
                event.stageX = x;
                event.stageY = y;
                event.buttonDown = down;
                event.clickCount = e.button.clicks;
                stage->dispatchEvent(event);
                // A click follows the release event, and only if the press was seen here: a button
                // pressed elsewhere and let go over the window gives a release without a click.
                if (!down && wasHeld) {
                    MouseEvent click(clickEventType(button), true, false, x, y);
                    click.stageX = x;
                    click.stageY = y;
                    stage->dispatchEvent(click);
                }
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (stage == nullptr) break;
                MouseEvent event(MouseEvent::MOUSE_WHEEL, true, false, stage->stageMouseX(),
                                 stage->stageMouseY());
                event.stageX = stage->stageMouseX();
                event.stageY = stage->stageMouseY();
                event.delta = KeyMapping::wheelDelta(e.wheel.y, e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED);
                stage->dispatchEvent(event);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (stage == nullptr) break;
                const char* type = e.type == SDL_FINGERDOWN ? TouchEvent::TOUCH_BEGIN
                                   : e.type == SDL_FINGERUP ? TouchEvent::TOUCH_END
                                                            : TouchEvent::TOUCH_MOVE;
                TouchEvent event(type, true, false, static_cast<int32_t>(e.tfinger.fingerId), false);
                // SDL gives finger positions as fractions of the window, so they are scaled by the
                // stage size: 0.5 on a stage 800 wide becomes 400.
                event.stageX = e.tfinger.x * stage->get_stageWidth();
                event.stageY = e.tfinger.y * stage->get_stageHeight();
                event.localX = event.stageX;
                event.localY = event.stageY;
                event.pressure = e.tfinger.pressure;
                stage->dispatchEvent(event);
                break;
            }
            default:
                break;
        }
    }
}

int32_t Application::runGuarded(const std::function<int32_t()>& body) {
    // Holds a copy of the text, because the exception object is gone once its handler ends and the
    // message is used after that. By then everything that body had on its stack has been destroyed
    // too.
    std::string message;
    try {
        return body();
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "Unknown error";
    }
    std::cerr << "Error: " << message << std::endl;
    if (!noDisplay()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", message.c_str(), nullptr);
    return -1;
}

}  // namespace platform
