/*
 * Creates an SDL window with either a GL context or a CPU-painted surface, gives it a stage and
 * keeps the stage's size in step with the window. Construction settles the mode: afterwards a null
 * glContext_ marks a software window, and the drawing calls branch on it. A software frame goes
 * through present and then swap, a GL frame needs no present. Size changes, whether requested here
 * or reported by SDL, meet in syncSize, which resizes the stage and raises onResize.
 */
#include "platform/app/Window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <link.h>
#ifdef QVG_HAVE_X11
#include <X11/Xlib.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/Error.h"
#include "platform/Trace.h"
#include "platform/app/Application.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/gl/GlHeaders.h"

namespace platform {

namespace {
SDL_Window* sdl(void* w) {
    return static_cast<SDL_Window*>(w);
}

// Keeps the GL driver libraries loaded until the process ends. SDL unloads them on quit, which
// gains nothing at exit and leaves the driver's own allocations unattributable in leak reports.
int pinDriverLibrary(struct dl_phdr_info* info, size_t, void*) {
    const char* name = info->dlpi_name;
    // The main program is reported with an empty name. Returning 0 tells dl_iterate_phdr to go on
    // to the next library.
    if (name == nullptr || name[0] == '\0') return 0;
    static const char* const kDrivers[] = {"_dri.so",     "libgallium", "libLLVM",
                                           "libEGL_mesa", "libglapi",   "libGLX_mesa"};
    for (const char* d : kDrivers) {
        if (std::strstr(name, d) != nullptr) {
            // RTLD_NOLOAD makes this touch only a library that is already loaded, and
            // RTLD_NODELETE then keeps it mapped whatever is closed later, so the returned handle
            // need not be kept.
            dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            break;
        }
    }
    return 0;
}

bool isGlType(const std::string& type) {
    return type == "opengl" || type == "opengles" || type == "webgl";
}

// SDL reports no driver until its video part is initialised, and that counts as not offscreen, so
// the answer is meaningful only after initialisation.
bool offscreenDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}
}  // namespace

// An attribute that is set but empty counts as not set and falls through to the environment; an
// empty environment value likewise falls through to "opengl".
std::string Window::requestedContextType(const WindowAttributes& attributes) {
    if (attributes.context.type && !attributes.context.type->empty()) return *attributes.context.type;
    const char* env = std::getenv("QVG_RENDER");
    return env != nullptr && env[0] != '\0' ? std::string(env) : std::string("opengl");
}

Window::Window(Application& app, const WindowAttributes& attributes)
    : application(app), attributes_(attributes) {
    headless_ = offscreenDriver();
    const bool software = !isGlType(requestedContextType(attributes));
    // SDL reads the GL attributes when it creates the window and context, so they have to be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // A depth of 32, or an unset one, asks for 8 alpha bits; 24 or 16 asks for none.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.context.colorDepth.value_or(32) >= 32 ? 8 : 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.context.depth ? 24 : 0);
    // Clipping by scrollRect needs the stencil buffer.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    if (attributes.context.antialiasing.value_or(0) > 0) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, *attributes.context.antialiasing);
    }

    Uint32 flags = software ? 0 : SDL_WINDOW_OPENGL;
    if (attributes.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (attributes.borderless) flags |= SDL_WINDOW_BORDERLESS;
    if (attributes.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (attributes.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    if (attributes.minimized) flags |= SDL_WINDOW_MINIMIZED;
    if (attributes.alwaysOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (attributes.allowHighDPI) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    // Headless windows skip the real mode switch, yet fullscreen_ below still records the request,
    // so get_fullscreen answers the same either way.
    if (attributes.fullscreen && !headless_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int x = attributes.x.value_or(SDL_WINDOWPOS_CENTERED);
    int y = attributes.y.value_or(SDL_WINDOWPOS_CENTERED);
    // Unset, zero and negative sizes all take the default: a width of -5 becomes 1280.
    int w = attributes.width.value_or(0) > 0 ? *attributes.width : 1280;
    int h = attributes.height.value_or(0) > 0 ? *attributes.height : 720;

    sdlWindow_ = SDL_CreateWindow(attributes.title.c_str(), x, y, w, h, flags);
    if (sdlWindow_ == nullptr) throw Error(std::string("Could not create the window: ") + SDL_GetError());
    fullscreen_ = attributes.fullscreen;
    if (software) {
        // No texture limit but the bitmaps' own.
        renderContextType_ = "software";
        BitmapData::setMaxTextureSize(BitmapData::kMaxSide);
        // The software stage is measured in window units, while the GL path below uses the
        // drawable, which can have more pixels on a high-DPI display.
        int sw = w, sh = h;
        SDL_GetWindowSize(sdl(sdlWindow_), &sw, &sh);
        stage_ = std::make_shared<Stage>(sw, sh, this);
        // The mask drops the top byte, so 0xFF102030 becomes 0x102030 and -1 becomes white,
        // 0xFFFFFF.
        if (attributes.context.background)
            stage_->color = static_cast<uint32_t>(*attributes.context.background) & 0xFFFFFF;
        if (attributes.frameRate) stage_->set_frameRate(*attributes.frameRate);
        // Leaves glContext_ null, which is how the other methods recognise a software window.
        return;
    }
    glContext_ = SDL_GL_CreateContext(sdl(sdlWindow_));
    if (glContext_ == nullptr) {
        // The message is copied before the window is destroyed, since later SDL calls may
        // overwrite it. The window is destroyed by hand because the destructor does not run when a
        // constructor throws.
        std::string message = SDL_GetError();
        SDL_DestroyWindow(sdl(sdlWindow_));
        sdlWindow_ = nullptr;
        throw Error("Could not create the OpenGL context: " + message);
    }
    SDL_GL_MakeCurrent(sdl(sdlWindow_), glContext_);
    // The limit is a property of the driver, so the query needs the context to be current.
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    BitmapData::setMaxTextureSize(maxTexture);
    // Has to follow context creation, because the driver libraries are loaded by then and only
    // loaded ones are pinned.
    dl_iterate_phdr(pinDriverLibrary, nullptr);
    SDL_GL_SetSwapInterval(attributes.context.vsync ? 1 : 0);

    int dw = w, dh = h;
    SDL_GL_GetDrawableSize(sdl(sdlWindow_), &dw, &dh);
    stage_ = std::make_shared<Stage>(dw, dh, this);
    if (attributes.context.background)
        stage_->color = static_cast<uint32_t>(*attributes.context.background) & 0xFFFFFF;
    if (attributes.frameRate) stage_->set_frameRate(*attributes.frameRate);
}

// The window lets go of its stage first, while the context still exists, then deletes the context
// before the window it belongs to.
Window::~Window() {
    stage_.reset();
    if (glContext_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
    if (sdlWindow_ != nullptr) SDL_DestroyWindow(sdl(sdlWindow_));
}

int32_t Window::get_x() const {
    int x = 0, y = 0;
    SDL_GetWindowPosition(sdl(sdlWindow_), &x, &y);
    return x;
}

int32_t Window::get_y() const {
    int x = 0, y = 0;
    SDL_GetWindowPosition(sdl(sdlWindow_), &x, &y);
    return y;
}

// Window units as SDL counts them, which may differ from the stage's width in pixels.
int32_t Window::get_width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl(sdlWindow_), &w, &h);
    return w;
}

int32_t Window::get_height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl(sdlWindow_), &w, &h);
    return h;
}

void Window::move(int32_t x, int32_t y) {
    SDL_SetWindowPosition(sdl(sdlWindow_), x, y);
}

// Syncs the stage at once instead of waiting for SDL's event; when that event arrives, the sizes
// already agree and onResize is not raised again.
void Window::resize(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return;
    SDL_SetWindowSize(sdl(sdlWindow_), width, height);
    syncSize();
}

bool Window::set_fullscreen(bool value) {
    if (value == fullscreen_) return value;
    // Recorded before syncSize, so an onResize callback that asks get_fullscreen sees the new
    // state.
    fullscreen_ = value;
    if (!headless_) SDL_SetWindowFullscreen(sdl(sdlWindow_), value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    syncSize();
    return value;
}

void Window::set_title(const std::string& title) {
    // get_title reads this copy, so it has to change together with the native title.
    attributes_.title = title;
    SDL_SetWindowTitle(sdl(sdlWindow_), title.c_str());
}

// Stays all zeros when SDL cannot tell the display or its mode.
DisplayMode Window::get_displayMode() const {
    DisplayMode mode;
    SDL_DisplayMode m;
    int index = SDL_GetWindowDisplayIndex(sdl(sdlWindow_));
    if (index >= 0 && SDL_GetCurrentDisplayMode(index, &m) == 0) {
        mode.width = m.w;
        mode.height = m.h;
        mode.refreshRate = m.refresh_rate;
    }
    return mode;
}

// The native box blocks the caller until the user dismisses it, which would hang an unattended
// headless run; there the text goes to the trace.
void Window::alert(const std::string& message, const std::string& title) {
    if (headless_) {
        TRACE(title + ": " + message);
        return;
    }
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), sdl(sdlWindow_));
}

void Window::focus() {
    SDL_RaiseWindow(sdl(sdlWindow_));
}

// Callbacks run before quit is requested and have no return value with which to cancel it.
void Window::close() {
    onClose.dispatch();
    application.quit(0);
}

void Window::makeCurrent() {
    if (glContext_ != nullptr) SDL_GL_MakeCurrent(sdl(sdlWindow_), glContext_);
}

// A software window shows what present last copied to its surface; without a context and headless
// there is nothing to show.
void Window::swap() {
    if (glContext_ != nullptr) {
        SDL_GL_SwapWindow(sdl(sdlWindow_));
    } else if (!headless_) {
        SDL_UpdateWindowSurface(sdl(sdlWindow_));
    }
}

void Window::present(const uint32_t* pixels, int32_t width, int32_t height) {
    if (headless_ || glContext_ != nullptr) return;
    // Fetched anew for each frame because SDL invalidates the window surface when the window is
    // resized.
    SDL_Surface* surface = SDL_GetWindowSurface(sdl(sdlWindow_));
    if (surface == nullptr) return;
    // Picture and surface can differ in size for a moment during a resize, so only the shared
    // top-left part is copied. A 1280x720 picture on an 800x600 surface copies 800x600, while the
    // source still advances 1280 * 4 = 5120 bytes per row.
    const int32_t w = std::min(width, surface->w), h = std::min(height, surface->h);
    if (w <= 0 || h <= 0) return;
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, pixels, width * 4, surface->format->format,
                      surface->pixels, surface->pitch);
}

namespace {

// The size the window really has (a software window has no GL drawable). Under X without a window manager a
// fullscreen request changes nothing on the server, yet SDL takes the display's size as the window's and
// keeps it after fullscreen ends; the X server's answer is the truth there (X has no high-DPI scaling, so it
// is the drawable's size too).
void realDrawableSize(SDL_Window* window, bool gl, int& w, int& h) {
    if (gl)
        SDL_GL_GetDrawableSize(window, &w, &h);
    else
        SDL_GetWindowSize(window, &w, &h);
#ifdef QVG_HAVE_X11
    SDL_SysWMinfo info;
    // SDL checks this version before filling the struct, so it must be set before the query. On
    // other window systems, or if the query fails, the size from SDL stands.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    XWindowAttributes a;
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a) != 0 && a.width > 0 &&
        a.height > 0) {
        w = a.width;
        h = a.height;
    }
#endif
}

}  // namespace

void Window::syncSize() {
    int w = 0, h = 0;
    realDrawableSize(sdl(sdlWindow_), glContext_ != nullptr, w, h);
    // A window without a usable area leaves the stage at its last size.
    if (w <= 0 || h <= 0) return;
    // SDL can send both SIZE_CHANGED and RESIZED for one change; the comparison lets the second
    // pass without another onResize. The stage is resized first, so callbacks find it at the new
    // size.
    if (w != stage_->get_stageWidth() || h != stage_->get_stageHeight()) {
        stage_->resize(w, h);
        onResize.dispatch(w, h);
    }
}

void Window::handleEvent(const void* e) {
    // The cast is unchecked: the pointer must be to an SDL_Event. The window id is not compared
    // here, so the caller has to pick the right window.
    const SDL_Event& event = *static_cast<const SDL_Event*>(e);
    if (event.type != SDL_WINDOWEVENT) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            syncSize();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: {
            // Signal callbacks run before the stage's listeners, for focus gained and lost alike.
            onFocusIn.dispatch();
            Event activate(Event::ACTIVATE);
            stage_->dispatchEvent(activate);
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            onFocusOut.dispatch();
            Event deactivate(Event::DEACTIVATE);
            stage_->dispatchEvent(deactivate);
            break;
        }
        case SDL_WINDOWEVENT_LEAVE: {
            Event leave(Event::MOUSE_LEAVE);
            stage_->dispatchEvent(leave);
            break;
        }
        case SDL_WINDOWEVENT_CLOSE:
            close();
            break;
        default:
            break;
    }
}

}  // namespace platform
