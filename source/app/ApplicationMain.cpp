/*
 * Brings the program up, from the command line to a running game. main stores the arguments and
 * calls create, which builds the application, the asset providers and the window on its own stack
 * and then blocks in the event loop. Window settings are layered: built-in defaults, then the
 * configuration record, then the arguments. Library loading drives the loading screen through
 * callbacks, and that screen's completion calls start, which runs the game's own main. Clean-up
 * hangs on the destructors of create's locals, so their order of declaration matters.
 */
#include "app/ApplicationMain.h"

#include <memory>

#include "app/ByName.h"
#include "app/FrameTimes.h"
#include "app/Main.h"
#include "content/ManifestResources.h"
#include "engine/system/FlxPreloader.h"
#include "platform/Number.h"
#include "platform/Trace.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/System.h"
#include "platform/app/Window.h"
#include "platform/assets/Preloader.h"
#include "platform/display/DisplayPreloader.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/events/FullScreenEvent.h"

std::vector<std::string> ApplicationMain::arguments;

namespace {

// Serves as the record's "name" entry and as the default window title, so a change here shows in
// both.
constexpr const char* kTitle = "Quillon Vs Groovix";

// Null and non-numbers both give an empty optional, so a caller can't tell a missing value from
// one of the wrong type.
std::optional<int32_t> intOf(const platform::Dynamic& v) {
    if (v.isNull() || !v.isNumber()) return std::nullopt;
    return v.asInt();
}

// Configuration fields by name: window attributes first, then the rendering context's.
void applyConfig(platform::WindowAttributes& a, const platform::Dynamic& config) {
    // Anything but a record, such as the null that main passes on, leaves the defaults untouched.
    if (!config.isRecord()) return;
    // Fields that aren't in the chain are passed over. The boolean fields and the title hand their
    // present value in as the fallback, while the optional ones are overwritten whatever arrives:
    // a "width" of 1600 replaces 1280, but a "width" holding text empties the optional instead of
    // keeping 1280.
    for (const auto& [name, v] : config.asRecord().entries()) {
        if (name == "allowHighDPI")
            a.allowHighDPI = v.boolOr(a.allowHighDPI);
        else if (name == "alwaysOnTop")
            a.alwaysOnTop = v.boolOr(a.alwaysOnTop);
        else if (name == "borderless")
            a.borderless = v.boolOr(a.borderless);
        else if (name == "frameRate")
            a.frameRate = v.isNumber() ? std::optional<double>(v.asFloat()) : std::nullopt;
        else if (name == "fullscreen")
            a.fullscreen = v.boolOr(a.fullscreen);
        else if (name == "height")
            a.height = intOf(v);
        else if (name == "hidden")
            a.hidden = v.boolOr(a.hidden);
        else if (name == "maximized")
            a.maximized = v.boolOr(a.maximized);
        else if (name == "minimized")
            a.minimized = v.boolOr(a.minimized);
        else if (name == "resizable")
            a.resizable = v.boolOr(a.resizable);
        else if (name == "title")
            a.title = v.stringOr(a.title);
        else if (name == "width")
            a.width = intOf(v);
        else if (name == "x")
            a.x = intOf(v);
        else if (name == "y")
            a.y = intOf(v);
        else if (name == "parameters" && v.isRecord()) {
            // Merged key by key, so parameters already present under other names stay. Values are
            // stored as text whatever their type.
            for (const auto& [key, value] : v.asRecord().entries()) a.parameters[key] = value.toString();
        } else if (name == "antialiasing")
            a.context.antialiasing = intOf(v);
        else if (name == "background")
            a.context.background = intOf(v);
        else if (name == "colorDepth")
            a.context.colorDepth = intOf(v);
        else if (name == "depth")
            a.context.depth = v.boolOr(a.context.depth);
        else if (name == "hardware")
            a.context.hardware = v.boolOr(a.context.hardware);
        else if (name == "stencil")
            a.context.stencil = v.boolOr(a.context.stencil);
        else if (name == "type")
            a.context.type = v.isString() ? std::optional<std::string>(v.asString()) : std::nullopt;
        else if (name == "vsync")
            a.context.vsync = v.boolOr(a.context.vsync);
    }
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& ApplicationMain::applicationRecord() {
    // Built on the first call and shared afterwards, so the returned reference stays valid. A
    // vector of pairs keeps the entries in the order written, which a map would not.
    static const std::vector<std::pair<std::string, std::string>> record = {
        {"build", "39"},
        {"company", "marrodev"},
        {"file", "Vs Quillon"},
        {"name", kTitle},
        {"packageName", "com.marrodev.marroengine"},
        {"version", "0.2.7.1"},
    };
    return record;
}

platform::WindowAttributes ApplicationMain::windowAttributes(const platform::Dynamic& config,
                                                             const std::vector<std::string>& args) {
    platform::WindowAttributes a;
    a.allowHighDPI = false;
    a.alwaysOnTop = false;
    a.borderless = false;
    a.frameRate = std::nullopt;
    a.fullscreen = false;
    a.height = 720;
    a.hidden = false;
    a.maximized = false;
    a.minimized = false;
    a.resizable = true;
    a.title = kTitle;
    a.width = 1280;
    a.context.antialiasing = 0;
    a.context.background = 0;
    a.context.colorDepth = 32;
    a.context.depth = true;
    a.context.hardware = true;
    a.context.stencil = true;
    a.context.type = std::nullopt;
    a.context.vsync = false;
    // Must come after the defaults, which serve as its fallbacks, and before the arguments, which
    // get the last word: with 1280 by default and 1600 in the record, the arguments are applied to
    // a width of 1600.
    applyConfig(a, config);
    platform::System::parseArguments(a, args);
    return a;
}

int32_t ApplicationMain::main(const std::vector<std::string>& args) {
    // Kept before create runs, because create reads this static, not a parameter, when it works
    // out the window attributes. A caller that goes straight to create gets whatever was stored
    // last.
    arguments = args;
    platform::System::setArguments(args);
    return create(nullptr);
}

int32_t ApplicationMain::create(const platform::Dynamic& config) {
    registerGameByName();
    // Declared first so that it is destroyed last: frameTimes below keeps a reference to it and
    // clears its frame hook on the way out.
    platform::Application app;
    const FrameTimes frameTimes(app);
    ManifestResources::init(config);
    ManifestResources::installProviders();
    for (const auto& [key, value] : applicationRecord()) app.meta[key] = value;

    platform::Window* window = app.createWindow(windowAttributes(config, arguments));
    if (window->headless()) TRACE("No display found: drawing offscreen (headless)");
    platform::Stage* stage = window->get_stage();

    // The engine's loading screen shows while the libraries load; the game starts once both
    // are done.
    platform::Preloader preloader;
    // Both preloaders live on this stack frame until exec returns, so library callbacks that
    // arrive while the event loop runs still find them.
    platform::DisplayPreloader screen(std::make_shared<flixel::system::FlxPreloader>());
    wirePreloaders(preloader, screen, *stage);
    // Runs on every way out, an error's too, while the window still exists: the document root
    // leaves the stage, so the game lets go of its listeners before the stage goes (the error
    // exit once left them for the static destructors, which then crashed).
    struct LeaveStage {
        ~LeaveStage() {
            try {
                // The root is emptied from the front until no child is left, as each removal moves
                // the others down by one.
                auto root = platform::Lib::current();
                while (root && root->get_numChildren() > 0) root->removeChildAt(0);
                ManifestResources::uninstallProviders();
            } catch (...) {
                // Nothing may escape on the way out; the error that ended the run is reported.
            }
        }
    } leaveStage;

    // The libraries are queued after the handlers are wired and before load, so progress or
    // completion reported from within load itself already reaches the loading screen.
    for (const auto& library : ManifestResources::preloadLibraries) preloader.addLibrary(library);
    for (const auto& name : ManifestResources::preloadLibraryNames) preloader.addLibraryName(name);
    preloader.load();

    // Blocks until the application ends; its result becomes the exit code. The locals above are
    // then destroyed in reverse order, leaveStage first.
    return app.exec();
}

void ApplicationMain::wirePreloaders(platform::Preloader& libraries, platform::DisplayPreloader& screen,
                                     platform::Stage& stage) {
    // These handlers hold plain references, so the caller must keep the screen and the stage alive
    // for as long as either preloader can still report.
    libraries.onProgress.add([&screen](int32_t loaded, int32_t total) { screen.update(loaded, total); });
    libraries.onComplete.add([&screen] { screen.start(); });
    // The display preloader completes once; start runs from there and nowhere else.
    screen.onComplete.add([&stage] { start(stage); });
}

void ApplicationMain::start(platform::Stage& stage) {
    // Runs before the events below, so that listeners it puts on the stage get to hear them.
    Main::main();
    platform::Event resize("resize", false, false);
    stage.dispatchEvent(resize);
    // A window that is already fullscreen at this point gets the event sent by hand after the
    // resize; otherwise the resize is all that is sent.
    if (stage.get_window() && stage.get_window()->get_fullscreen()) {
        platform::FullScreenEvent full("fullScreen", false, false, true, true);
        stage.dispatchEvent(full);
    }
}
