/*
 * Registers the debugger's classes for use by name: embedded images, windows, tooltips, log
 * styles, interaction tools, the completion list and the console helpers. Three small helpers
 * carry the repeated work: one defines an image class, one turns a loose value into a bitmap or
 * null, and one gives a window class its constructor. Base classes are defined ahead of their
 * subclasses, so Window comes before Watch, Watch before Tracker, and Tool before the tools.
 * Values that arrive by name are converted inside the lambdas, before the C++ constructor or
 * function runs.
 */
#include "engine/core/FlxObject.h"
#include "engine/debug/DebuggerImages.h"
#include "engine/debug/DebuggerUtil.h"
#include "engine/debug/FlxDebugger.h"
#include "engine/debug/Tooltip.h"
#include "engine/debug/TooltipOverlay.h"
#include "engine/debug/Window.h"
#include "engine/debug/completion/CompletionList.h"
#include "engine/debug/completion/CompletionListEntry.h"
#include "engine/debug/completion/CompletionListScrollBar.h"
#include "engine/debug/console/ConsoleUtil.h"
#include "engine/debug/interaction/Interaction.h"
#include "engine/debug/interaction/tools/Eraser.h"
#include "engine/debug/interaction/tools/Mover.h"
#include "engine/debug/interaction/tools/Pointer.h"
#include "engine/debug/interaction/tools/ToolImages.h"
#include "engine/debug/interaction/tools/Transform.h"
#include "engine/debug/log/LogStyle.h"
#include "engine/debug/watch/Tracker.h"
#include "engine/debug/watch/TrackerProfile.h"
#include "engine/debug/watch/Watch.h"
#include "engine/reflect/Registry.h"
#include "platform/display/BitmapData.h"

namespace flixel::reflect {

namespace {

using namespace system::debug;

// Defines T as a bitmap subclass under the given name, made from two integers that both fall back
// to 0. T must derive from platform::BitmapData and have a constructor taking two integers.
template <class T>
void image(const std::string& name) {
    // The template keywords are needed because the builder's type depends on T; without them the
    // compiler would read the angle bracket after extends as a less-than sign.
    define<T>(name).template extends<platform::BitmapData>().template constructorOf<int32_t, int32_t>(
        defaults(0, 0));
}

// Used for a window's icon, which may be left out: null is a valid answer here. Unlike
// graphicAsset, it takes no strings and no FlxGraphic.
std::shared_ptr<platform::BitmapData> bitmapOrNull(const Value& v) {
    if (v.isNull()) return nullptr;
    if (auto b = v.asObject().as<platform::BitmapData>()) return b;
    // No return follows, so wrongKind must not come back. An object of another class ends here and
    // is not quietly treated as a missing icon.
    detail::wrongKind("openfl.display.BitmapData", v);
}

// The window's size and flags by name; bounds are given in C++ only.
template <class W>
ClassBuilder<W>& windowConstructor(ClassBuilder<W>& builder) {
    // Shared by Window, Watch and Tracker, whose constructors take the same arguments in the same
    // order. It returns the builder it was given, so a caller can go on adding entries. There are
    // six defaults for seven parameters, which leaves the title required.
    return builder.constructor(
        [](const std::string& title, const Value& icon, double width, double height, bool resizable,
           bool closable, bool alwaysOnTop) {
            // The std::nullopt sits in the place of the bounds, between resizable and closable,
            // and keeps the later arguments in their positions. A window made from a title alone
            // has no icon, size 0 by 0, is resizable, not closable, and always on top.
            return std::make_shared<W>(title, bitmapOrNull(icon), width, height, resizable, std::nullopt,
                                       closable, alwaysOnTop);
        },
        defaults(nullptr, 0, 0, true, false, true));
}

}  // namespace

// The debugger's windows, tools, completion list, log styles and console: built into the program
// and reachable by name, though the game never opens them.
void registerDebugProperties() {
    // Each string is the name by which the class is found and is separate from the C++ type, so
    // renaming the type leaves lookups working, while changing the string breaks them.
    image<GraphicWindowHandle>("flixel.system.debug._Window.GraphicWindowHandle");
    image<GraphicCloseButton>("flixel.system.debug.GraphicCloseButton");
    image<GraphicInteractive>("flixel.system.debug.GraphicInteractive");
    using namespace system::debug::interaction::tools;
    // The image types from here on are found through the using directive just above, so these
    // lines cannot be moved over it without qualifying the names.
    image<GraphicCursorCross>("flixel.system.debug.interaction.tools.GraphicCursorCross");
    image<GraphicMoverTool>("flixel.system.debug.interaction.tools._Mover.GraphicMoverTool");
    image<GraphicEraserTool>("flixel.system.debug.interaction.tools._Eraser.GraphicEraserTool");
    image<GraphicTransformTool>("flixel.system.debug.interaction.tools._Transform.GraphicTransformTool");
    image<GraphicTransformCursorDefault>(
        "flixel.system.debug.interaction.tools._Transform.GraphicTransformCursorDefault");
    image<GraphicTransformCursorRotate>(
        "flixel.system.debug.interaction.tools._Transform.GraphicTransformCursorRotate");
    image<GraphicTransformCursorScaleX>(
        "flixel.system.debug.interaction.tools._Transform.GraphicTransformCursorScaleX");
    image<GraphicTransformCursorScaleY>(
        "flixel.system.debug.interaction.tools._Transform.GraphicTransformCursorScaleY");
    image<GraphicTransformCursorScaleXY>(
        "flixel.system.debug.interaction.tools._Transform.GraphicTransformCursorScaleXY");

    // The builder is kept in a local because windowConstructor takes a non-const reference, which
    // a temporary cannot bind to.
    auto window = define<Window>("flixel.system.debug.Window");
    // WINDOW_AMOUNT is registered by address, so a read by name gives its present value. Width and
    // height have no setter here; a size change by name goes through resize.
    windowConstructor(window)
        .staticField("WINDOW_AMOUNT", &Window::WINDOW_AMOUNT)
        .readOnly("id", &Window::id)
        .readOnly("width", &Window::get_width)
        .readOnly("height", &Window::get_height)
        .field("visible", &Window::visible)
        .method("toggleVisible", &Window::toggleVisible)
        .method("setVisible", &Window::setVisible)
        .method("reposition", &Window::reposition)
        .method("resize", &Window::resize)
        .method("updateSize", &Window::updateSize)
        .method("bound", &Window::bound)
        .method("putOnTop", &Window::putOnTop)
        .method("update", &Window::update)
        .method("close", &Window::close)
        .method("destroy", &Window::destroy);
    auto watch = define<watch::Watch>("flixel.system.debug.watch.Watch");
    // extends comes first, and its result goes straight into the helper. The window methods are
    // inherited from Window's definition, so Watch adds no more than its constructor.
    windowConstructor(watch.extends<Window>());
    auto tracker = define<watch::Tracker>("flixel.system.debug.watch.Tracker");
    windowConstructor(tracker.extends<watch::Watch>());
    define<watch::TrackerProfile>("flixel.system.debug.watch.TrackerProfile")
        .constructor(
            [](const std::string& className, const std::optional<std::vector<std::string>>& variables) {
                // The list is copied into a vector of the profile's own, so later changes to the
                // caller's list do not reach it. A missing list becomes a null pointer, while an
                // empty list becomes an empty vector, and the profile can tell the two apart.
                auto vars = variables ? std::make_shared<std::vector<std::string>>(*variables) : nullptr;
                // The class is passed by name and looked up when the profile is made, not during
                // registration, so it may be one that is registered later than this.
                return std::make_shared<watch::TrackerProfile>(Registry::findClass(className), vars);
            },
            defaults(nullptr))
        .method("toString", &watch::TrackerProfile::toString);

    define<FlxDebugger>("flixel.system.debug.FlxDebugger").constructorOf<>();
    // Defined with no constructor or entries, so the name can be looked up but offers nothing to
    // call.
    define<DebuggerUtil>("flixel.system.debug.DebuggerUtil");

    // Width and height are read from _width and _height by lambdas and have no setter, so resize
    // is the way to change them by name. x, y and visible are plain fields: assigning them runs no
    // method, unlike setVisible.
    define<TooltipOverlay>("flixel.system.debug.TooltipOverlay")
        .readOnly("width", [](const TooltipOverlay& t) { return t._width; })
        .readOnly("height", [](const TooltipOverlay& t) { return t._height; })
        .field("visible", &TooltipOverlay::visible)
        .field("x", &TooltipOverlay::x)
        .field("y", &TooltipOverlay::y)
        .method("setText", &TooltipOverlay::setText)
        .method("setVisible", &TooltipOverlay::setVisible)
        .method("toggleVisible", &TooltipOverlay::toggleVisible)
        .method("reposition", &TooltipOverlay::reposition)
        .method("resize", &TooltipOverlay::resize)
        .method("destroy", &TooltipOverlay::destroy);
    define<Tooltip>("flixel.system.debug.Tooltip").staticMethod("remove", [](const Value& element) {
        // A null element is passed on as a null pointer, and so is an object that is not a Sprite,
        // with no error raised. The raw pointer comes from a temporary that lives until the whole
        // expression ends, so it stays valid during the call, and this lambda keeps no hold on the
        // sprite afterwards.
        return Tooltip::remove(element.isNull() ? nullptr : element.asObject().as<platform::Sprite>().get());
    });

    define<log::LogStyle>("flixel.system.debug.log.LogStyle")
        .constructor(
            [](std::optional<std::string> prefix, std::optional<std::string> color, int32_t size, bool bold,
               bool italic, bool underlined, std::optional<std::string> errorSound, bool openConsole) {
                // There is a default for each of the eight parameters, so a style can be made with
                // no arguments. For the optional strings, leaving one out and passing null differ:
                // a prefix left out is an empty string and a colour left out is FFFFFF, but an
                // explicit null arrives as no value. errorSound defaults to null, so it starts
                // with no value.
                return std::make_shared<log::LogStyle>(prefix, color, size, bold, italic, underlined,
                                                       errorSound, openConsole);
            },
            defaults("", "FFFFFF", 12, false, false, false, nullptr, false))
        .field("prefix", &log::LogStyle::prefix)
        .field("color", &log::LogStyle::color)
        .field("size", &log::LogStyle::size)
        .field("bold", &log::LogStyle::bold)
        .field("italic", &log::LogStyle::italic)
        .field("underlined", &log::LogStyle::underlined)
        .field("errorSound", &log::LogStyle::errorSound)
        .field("openConsole", &log::LogStyle::openConsole)
        .staticField("NORMAL", &log::LogStyle::NORMAL)
        .staticField("WARNING", &log::LogStyle::WARNING)
        .staticField("ERROR", &log::LogStyle::ERROR)
        .staticField("NOTICE", &log::LogStyle::NOTICE)
        .staticField("CONSOLE", &log::LogStyle::CONSOLE);

    using interaction::Interaction;
    // Takes the window entries from Window but, unlike Watch and Tracker, registers no constructor
    // of its own. The three pointer flags are plain fields, so they can be set by name as well as
    // read.
    define<Interaction>("flixel.system.debug.interaction.Interaction")
        .extends<Window>()
        .field("pointerJustPressed", &Interaction::pointerJustPressed)
        .field("pointerJustReleased", &Interaction::pointerJustReleased)
        .field("pointerPressed", &Interaction::pointerPressed)
        .field("shouldDrawItemsSelection", &Interaction::shouldDrawItemsSelection)
        .object("flixelPointer", [](const Interaction& i) { return i.flixelPointer; })
        .object("selectedItems", [](const Interaction& i) { return i.selectedItems; })
        .method("clearSelection", &Interaction::clearSelection)
        .method("isActive", &Interaction::isActive)
        .method("isInUse", &Interaction::isInUse)
        .method("keyPressed", &Interaction::keyPressed)
        .method("keyJustPressed", &Interaction::keyJustPressed)
        .method("countToolsWithUIButton", &Interaction::countToolsWithUIButton);
    // Holds the entries shared by the tools below and has no constructor; the four concrete tools
    // each add one without arguments. It must stay ahead of them, as they extend it.
    define<Tool>("flixel.system.debug.interaction.tools.Tool")
        .field("cursorInUse", &Tool::cursorInUse)
        .method("getName", &Tool::getName)
        .method("isActive", &Tool::isActive)
        .method("setCursorInUse", &Tool::setCursorInUse)
        .method("useDefaultCursor", &Tool::useDefaultCursor)
        .method("onButtonClicked", &Tool::onButtonClicked);
    define<Pointer>("flixel.system.debug.interaction.tools.Pointer")
        .extends<Tool>()
        .constructorOf<>()
        .method("cancelSelection", &Pointer::cancelSelection);
    define<Mover>("flixel.system.debug.interaction.tools.Mover").extends<Tool>().constructorOf<>();
    define<Eraser>("flixel.system.debug.interaction.tools.Eraser").extends<Tool>().constructorOf<>();
    // The two static methods belong to the class, so they can be called by name without making a
    // tool first.
    define<Transform>("flixel.system.debug.interaction.tools.Transform")
        .extends<Tool>()
        .constructorOf<>()
        .staticMethod("getCursorNameByMarker", &Transform::getCursorNameByMarker)
        .staticMethod("formatFloat", &Transform::formatFloat);

    using namespace system::debug::completion;
    // The integer has no default and must be given. filter is written through set_filter, so its
    // work also runs on a write by name, whereas the index fields are stored as they are, with no
    // check against the list.
    define<CompletionList>("flixel.system.debug.completion.CompletionList")
        .constructorOf<int32_t>()
        .property("filter", &CompletionList::get_filter, &CompletionList::set_filter)
        .field("selectedIndex", &CompletionList::selectedIndex)
        .field("lowerVisibleIndex", &CompletionList::lowerVisibleIndex)
        .field("upperVisibleIndex", &CompletionList::upperVisibleIndex)
        .field("actualHeight", &CompletionList::actualHeight)
        .field("visible", &CompletionList::visible)
        .method("show", &CompletionList::show)
        .method("setY", &CompletionList::setY)
        .method("close", &CompletionList::close)
        .staticMethod("startsWithExt", &CompletionList::startsWithExt);
    define<CompletionListEntry>("flixel.system.debug.completion.CompletionListEntry")
        .constructorOf<>()
        .property("selected", &CompletionListEntry::get_selected, &CompletionListEntry::set_selected)
        .method("setItem", &CompletionListEntry::setItem);
    // Four integers with no defaults: a call by name with fewer has nothing to fill the gap.
    define<CompletionListScrollBar>("flixel.system.debug.completion.CompletionListScrollBar")
        .constructorOf<int32_t, int32_t, int32_t, int32_t>()
        .method("updateHandle", &CompletionListScrollBar::updateHandle);

    using console::ConsoleUtil;
    // Everything here is static, so no object is made. sortFields goes through a lambda that takes
    // the list by value: the function works on that copy, and the caller's own list keeps its
    // order.
    define<ConsoleUtil>("flixel.system.debug.console.ConsoleUtil")
        .staticMethod("init", &ConsoleUtil::init)
        .staticMethod("runCommand", &ConsoleUtil::runCommand)
        .staticMethod("registerObject", &ConsoleUtil::registerObject)
        .staticMethod("registerFunction", &ConsoleUtil::registerFunction)
        .staticMethod("getFields", &ConsoleUtil::getFields)
        .staticMethod("sortFields",
                      [](std::vector<std::string> fields) { return ConsoleUtil::sortFields(fields); })
        .staticMethod("log", &ConsoleUtil::log);
    // The underscore in the name mirrors the nested namespace of the C++ type, as _Window and
    // _Mover do in the image names above.
    define<console::_ConsoleUtil::Interp>("flixel.system.debug.console._ConsoleUtil.Interp")
        .constructorOf<>()
        .method("getGlobals", &console::_ConsoleUtil::Interp::getGlobals);
}

}  // namespace flixel::reflect
