#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/app/Signal.h"
#include "platform/app/WindowAttributes.h"

namespace platform {

class Application;
class Stage;

struct DisplayMode {
    int32_t width = 0;
    int32_t height = 0;
    int32_t refreshRate = 0;
};

// An SDL window with its stage, drawn through an OpenGL context, or (render context type
// "software") through a surface the CPU rasteriser paints, for machines where no GL driver
// works. Created by Application::createWindow.
class Window {
public:
    Window(Application& application, const WindowAttributes& attributes);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    Application& application;

    Stage* get_stage() const { return stage_.get(); }
    std::shared_ptr<Stage> stage() const { return stage_; }
    const WindowAttributes& attributes() const { return attributes_; }

    int32_t get_x() const;
    int32_t get_y() const;
    int32_t get_width() const;
    int32_t get_height() const;
    void move(int32_t x, int32_t y);
    void resize(int32_t width, int32_t height);
    bool get_fullscreen() const { return fullscreen_; }
    bool set_fullscreen(bool value);
    std::string get_title() const { return attributes_.title; }
    void set_title(const std::string& title);
    // The display the window is on (its refresh rate is 0 when unknown).
    DisplayMode get_displayMode() const;
    // A native message box (a log line only when headless).
    void alert(const std::string& message = "", const std::string& title = "");
    void focus();
    void close();
    bool headless() const { return headless_; }
    // "opengl", or "software" when the window has no GL context: chosen by the attributes' render
    // context type (any other name than "opengl", "opengles" or "webgl" asks for the software
    // surface), else by $QVG_RENDER in the same way; the default is "opengl".
    const std::string& renderContextType() const { return renderContextType_; }
    bool software() const { return glContext_ == nullptr; }
    // The render context type the attributes (or $QVG_RENDER when they name none) ask for.
    static std::string requestedContextType(const WindowAttributes& attributes);

    Signal<> onFocusIn;
    Signal<> onFocusOut;
    Signal<> onClose;
    Signal<int32_t, int32_t> onResize;

    // Makes the GL context current; swaps the drawn frame to the screen.
    void makeCurrent();
    void swap();
    // Software windows: shows the stage's picture (straight ARGB, stage-sized) on the window's
    // surface at the next swap. Nothing when headless.
    void present(const uint32_t* pixels, int32_t width, int32_t height);
    // Called by the event pump with the SDL event (as void*) that belongs to this window.
    void handleEvent(const void* sdlEvent);

private:
    void syncSize();

    WindowAttributes attributes_;
    void* sdlWindow_ = nullptr;
    void* glContext_ = nullptr;
    bool headless_ = false;
    bool fullscreen_ = false;
    std::string renderContextType_ = "opengl";
    std::shared_ptr<Stage> stage_;
};

}  // namespace platform
