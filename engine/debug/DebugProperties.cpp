/*
 * Fills the reflection registry with the debugger's classes: registerDebugProperties runs one
 * chain of builder calls per class, and each call ties a name string to a C++ member, constructor
 * or small adapting lambda. Plain members are bound by pointer. Lambdas step in where a by-name
 * caller cannot supply what the C++ signature wants, such as a reference, a raw pointer, a
 * ClassInfo or an array to be filled. The helpers in the unnamed namespace turn a loosely typed
 * Value into a bitmap, point or rectangle, taking null as "none" and reporting other kinds through
 * detail::wrongKind. Base classes defined here come ahead of the classes that extend them.
 */
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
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
#include "engine/group/FlxGroup.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/reflect/Registry.h"
#include "engine/system/ui/FlxSystemButton.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/text/TextField.h"

namespace flixel::reflect {

namespace {

using namespace system::debug;

// Registers one embedded picture class under the given name, as a BitmapData subclass built from
// two integers. T therefore needs a constructor that accepts two int32_t values; both are 0 when
// the caller leaves them out.
template <class T>
void image(const std::string& name) {
    // The builder's type depends on T, so `template` has to stand before extends and
    // constructorOf. Without it the compiler reads the following `<` as a less-than sign.
    define<T>(name).template extends<platform::BitmapData>().template constructorOf<int32_t, int32_t>(
        defaults(0, 0));
}

// Turns an optional icon argument into a bitmap pointer. There are three outcomes: null gives a
// null pointer, a BitmapData gives a shared pointer to that same bitmap with no pixels copied, and
// anything else goes to wrongKind.
std::shared_ptr<platform::BitmapData> bitmapOrNull(const Value& v) {
    // Null is settled first because it is a valid answer here, meaning no icon. It must not reach
    // the cast below, where a failed match counts as an error.
    if (v.isNull()) return nullptr;
    // The cast yields an empty pointer when the object is of another class, so the test falls
    // through to the error instead of passing an unrelated object off as "no icon".
    if (auto b = v.asObject().as<platform::BitmapData>()) return b;
    // No return follows this call, so the function relies on wrongKind not coming back. The same
    // holds at the end of rectangleOrNone.
    detail::wrongKind("openfl.display.BitmapData", v);
}

// The window's size and flags by name; bounds are given in C++ only.
template <class W>
ClassBuilder<W>& windowConstructor(ClassBuilder<W>& builder) {
    // W is deduced from the builder, so one helper serves Window, Watch and Tracker, and each gets
    // a constructor that makes its own class. There are seven parameters and six defaults, so only
    // the title is required: a call with just "Log" passes no icon, width 0, height 0, resizable
    // true, closable false and alwaysOnTop true.
    return builder.constructor(
        [](const std::string& title, const Value& icon, double width, double height, bool resizable,
           bool closable, bool alwaysOnTop) {
            // The nullopt fills the bounds slot, which lies between resizable and closable in the
            // C++ constructor but is missing from the by-name argument list. The two orders
            // therefore differ from that point on, which matters when a parameter is added to
            // either.
            return std::make_shared<W>(title, bitmapOrNull(icon), width, height, resizable, std::nullopt,
                                       closable, alwaysOnTop);
        },
        defaults(nullptr, 0, 0, true, false, true));
}

// An optional point or rectangle written by name: null clears it, a point or rectangle is copied.
template <class C, class V>
auto optionalSetter(std::optional<V> C::*member) {
    // Captures the member pointer by value, so the returned setter stays usable after
    // optionalSetter has returned. The write goes straight to the member: no method of C runs, so
    // a new minSize on a Window, for example, does not by itself call resize or updateSize.
    return [member](C& self, const Value& v) {
        if (v.isNull()) {
            self.*member = std::nullopt;
        } else if (auto given = v.asObject().as<V>()) {
            // The optional holds its own copy. If a caller sets maxSize from a Point with x 100
            // and later changes that Point to x 200, maxSize still has x 100 until it is assigned
            // again.
            self.*member = *given;
        } else {
            // The message knows two kinds only: Point, and Rectangle for everything else. Using
            // optionalSetter with a third value type would compile but name the wrong class in the
            // error, so extend this choice along with it.
            detail::wrongKind(
                std::is_same_v<V, platform::Point> ? "openfl.geom.Point" : "openfl.geom.Rectangle", v);
        }
    };
}

// Counterpart of optionalSetter for a method argument: it returns the optional instead of storing
// it. Window's updateBounds entry uses it, so null there means calling updateBounds with no
// rectangle.
std::optional<platform::Rectangle> rectangleOrNone(const Value& v) {
    if (v.isNull()) return std::nullopt;
    // Returns a copy of the rectangle, so the callee receives a value of its own and not a link to
    // the caller's object.
    if (auto r = v.asObject().as<platform::Rectangle>()) return *r;
    detail::wrongKind("openfl.geom.Rectangle", v);
}

}  // namespace

// The debugger's windows, tools, completion list, log styles and console: built into the program
// and reachable by name, though the game never opens them.
void registerDebugProperties() {
    // The strings are the lookup keys and do not always follow the C++ scope. This one has an
    // extra `_Window` segment, while GraphicCloseButton and GraphicInteractive sit directly under
    // the debug package. Changing a segment to make them uniform would break lookups that use the
    // present name.
    image<GraphicWindowHandle>("flixel.system.debug._Window.GraphicWindowHandle");
    image<GraphicCloseButton>("flixel.system.debug.GraphicCloseButton");
    image<GraphicInteractive>("flixel.system.debug.GraphicInteractive");
    using namespace system::debug::interaction::tools;
    // The using directive just above stays in force to the end of the function, which is why Tool,
    // Pointer, Mover, Eraser and Transform can be written without their namespace further down.
    // GraphicCursorCross has no underscored segment in its name, unlike the tool pictures that
    // follow it.
    image<GraphicCursorCross>("flixel.system.debug.interaction.tools.GraphicCursorCross");
    image<GraphicMoverTool>("flixel.system.debug.interaction.tools._Mover.GraphicMoverTool");
    image<GraphicEraserTool>("flixel.system.debug.interaction.tools._Eraser.GraphicEraserTool");
    image<GraphicTransformTool>("flixel.system.debug.interaction.tools._Transform.GraphicTransformTool");
    // The five cursor pictures share the `_Transform` segment with the tool's own button picture.
    // Each needs its own call, since the C++ type is a template argument and cannot be picked at
    // run time.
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

    // The builder is kept in a variable because windowConstructor takes it by non-const reference,
    // which a temporary could not bind to. The entries then differ in what they allow: `width`
    // only reads, through get_width, while `_width` is the stored field and can be assigned
    // without resize or updateSize running. The constants are returned by value from lambdas, so
    // they cannot be changed by name.
    auto window = define<Window>("flixel.system.debug.Window");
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
        .method("destroy", &Window::destroy)
        .staticReadOnly("BG_COLOR", [] { return Window::BG_COLOR; })
        .staticReadOnly("HEADER_COLOR", [] { return Window::HEADER_COLOR; })
        .staticReadOnly("HEADER_ALPHA", [] { return Window::HEADER_ALPHA; })
        .staticReadOnly("HEADER_HEIGHT", [] { return Window::HEADER_HEIGHT; })
        .property("minSize", &Window::minSize, optionalSetter(&Window::minSize))
        .property("maxSize", &Window::maxSize, optionalSetter(&Window::maxSize))
        .field("toggleButton", &Window::toggleButton)
        .method("updateBounds",
                [](Window& w, const Value& bounds) { w.updateBounds(rectangleOrNone(bounds)); })
        .method("loadSaveData", &Window::loadSaveData)
        .method("initSaveData", &Window::initSaveData)
        .method("init", &Window::init)
        .method("onMouseDown", &Window::onMouseDown)
        .method("onMouseMove", &Window::onMouseMove)
        .method("onMouseUp", &Window::onMouseUp)
        // The drag and resize state, kept by the mouse handlers.
        .field("_overHeader", &Window::_overHeader)
        .field("_overHandle", &Window::_overHandle)
        .field("_dragging", &Window::_dragging)
        .field("_resizing", &Window::_resizing)
        .field("_width", &Window::_width)
        .field("_height", &Window::_height)
        .property("_bounds", &Window::_bounds, optionalSetter(&Window::_bounds))
        .property("_drag", &Window::_drag, optionalSetter(&Window::_drag))
        // Its own display objects, made by the constructor.
        .readOnly("_background", &Window::_background)
        .readOnly("_header", &Window::_header)
        .readOnly("_shadow", &Window::_shadow)
        .readOnly("_title", &Window::_title)
        .readOnly("_handle", &Window::_handle)
        .readOnly("_icon", &Window::_icon)
        .readOnly("_closeButton", &Window::_closeButton);
    // Watch and Tracker add only a parent link and a constructor of their own. The constructor is
    // needed because windowConstructor builds the type of the builder it is given: Window's entry
    // makes a plain Window, not a Watch.
    auto watch = define<watch::Watch>("flixel.system.debug.watch.Watch");
    windowConstructor(watch.extends<Window>());
    // Tracker hangs below Watch, not directly below Window, so the chain reads Tracker, Watch,
    // Window. It takes the same seven constructor arguments as the other two.
    auto tracker = define<watch::Tracker>("flixel.system.debug.watch.Tracker");
    windowConstructor(tracker.extends<watch::Watch>());
    // TrackerProfile refers to classes through ClassInfo pointers and keeps its lists behind
    // shared pointers. By name, both are presented as strings and lists of strings, so each
    // accessor below converts in one direction and has to keep "no list" apart from "an empty
    // list".
    define<watch::TrackerProfile>("flixel.system.debug.watch.TrackerProfile")
        .constructor(
            [](const std::string& className, const std::optional<std::vector<std::string>>& variables) {
                // A missing list becomes a null pointer, while an empty list becomes a pointer to
                // an empty vector. The variables are copied into a new vector, so the profile does
                // not depend on the argument after the call.
                auto vars = variables ? std::make_shared<std::vector<std::string>>(*variables) : nullptr;
                // The class is looked up once, at construction, and the profile keeps the
                // resulting pointer, not the name.
                return std::make_shared<watch::TrackerProfile>(Registry::findClass(className), vars);
            },
            defaults(nullptr))
        .method("toString", &watch::TrackerProfile::toString)
        // The class and its extensions by their dotted names; the names of the variables as a list.
        .property(
            "objectClass",
            [](const watch::TrackerProfile& t) {
                // A profile without a class reads as an empty Value; the check also keeps name()
                // from being called through a null pointer.
                return t.objectClass ? Value(t.objectClass->name()) : Value();
            },
            [](watch::TrackerProfile& t, const std::optional<std::string>& name) {
                // Null clears the class without a lookup. Any other string, the empty one
                // included, is handed to findClass and its result stored.
                t.objectClass = name ? Registry::findClass(*name) : nullptr;
            })
        .property(
            "variables",
            [](const watch::TrackerProfile& t) {
                // Returns a copy of the names. Adding to the list that was read leaves the profile
                // as it was; the changed list has to be assigned back to take effect.
                return t.variables ? std::optional<std::vector<std::string>>(*t.variables) : std::nullopt;
            },
            [](watch::TrackerProfile& t, const std::optional<std::vector<std::string>>& names) {
                // Installs a new vector and does not edit the old one in place, so any other
                // holder of the former shared pointer keeps seeing the former names.
                t.variables = names ? std::make_shared<std::vector<std::string>>(*names) : nullptr;
            })
        .property(
            "extensions",
            [](const watch::TrackerProfile& t) {
                // Separates an unset list from an empty one: unset reads as an empty Value, while
                // a vector with no entries goes on to produce a list of length 0.
                if (!t.extensions) return Value();
                platform::DynamicArray names;
                // A null entry becomes an empty Dynamic and is not skipped, so positions match the
                // stored vector. For example, entries A, null, B read as a list of three, with B
                // still at index 2.
                for (const auto* c : *t.extensions)
                    names.push_back(c ? platform::Dynamic(c->name()) : platform::Dynamic());
                // The finished array is moved into the Dynamic, which is why `names` must not be
                // used after this line.
                return Value(platform::Dynamic(std::move(names)));
            },
            [](watch::TrackerProfile& t, const std::optional<std::vector<std::string>>& names) {
                // Null drops the whole list and returns early, since the loop below dereferences
                // the optional. An empty list does not stop here and ends up as an empty vector.
                if (!names) {
                    t.extensions = nullptr;
                    return;
                }
                // The new vector is filled before the profile is touched. If a lookup were to
                // throw partway, the profile would still hold its previous extensions. The vector
                // stores raw ClassInfo pointers and so does not own the classes.
                auto classes = std::make_shared<std::vector<const ClassInfo*>>();
                // One entry is pushed for each name, in the order given. Duplicates are kept: two
                // equal names add two entries.
                for (const auto& n : *names) classes->push_back(Registry::findClass(n));
                t.extensions = std::move(classes);
            });

    // Only a constructor without arguments is registered for this class, so by name it can be
    // created but this entry offers no members.
    define<FlxDebugger>("flixel.system.debug.FlxDebugger").constructorOf<>();
    // A class of static helpers, with no constructor defined. createTextField and initTextField
    // carry the same four defaults, so a new field and an existing one start from the same values
    // when the arguments are left out; keep the two sets equal when changing either.
    define<DebuggerUtil>("flixel.system.debug.DebuggerUtil")
        .staticMethod("createTextField", &DebuggerUtil::createTextField, defaults(0, 0, 0xFFFFFFFFu, 12))
        .staticMethod("initTextField", &DebuggerUtil::initTextField, defaults(0, 0, 0xFFFFFFFFu, 12))
        .staticMethod("fixSize", &DebuggerUtil::fixSize);

    // `width` and `height` read the same storage that `_width` and `_height` expose for writing.
    // Assigning 80 to `_width` makes `width` read 80 at once, but neither resize nor updateSize
    // has run. The background, shadow, text field and owner can be read but not replaced by name.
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
        .method("destroy", &TooltipOverlay::destroy)
        .staticReadOnly("BG_COLOR", [] { return TooltipOverlay::BG_COLOR; })
        .staticReadOnly("TEXT_ALPHA", [] { return TooltipOverlay::TEXT_ALPHA; })
        .staticReadOnly("MARGIN_X", [] { return TooltipOverlay::MARGIN_X; })
        .staticReadOnly("MARGIN_Y", [] { return TooltipOverlay::MARGIN_Y; })
        .field("_width", &TooltipOverlay::_width)
        .field("_height", &TooltipOverlay::_height)
        .readOnly("_background", &TooltipOverlay::_background)
        .readOnly("_shadow", &TooltipOverlay::_shadow)
        .readOnly("textField", &TooltipOverlay::textField)
        .readOnly("owner", &TooltipOverlay::owner)
        .property("maxSize", &TooltipOverlay::maxSize, optionalSetter(&TooltipOverlay::maxSize))
        .method("updateSize", &TooltipOverlay::updateSize)
        .method("ensureOnScreen", &TooltipOverlay::ensureOnScreen)
        .method("putOnTop", &TooltipOverlay::putOnTop)
        .method("update", &TooltipOverlay::update);
    // The tooltips and their container are kept by init, add, remove and reset.
    define<Tooltip>("flixel.system.debug.Tooltip")
        .staticMethod("remove",
                      [](const Value& element) {
                          // Tooltip::remove takes a raw pointer. The temporary shared pointer that
                          // supplies it lives until the end of this full expression, so the sprite
                          // is held while remove runs; storing the raw pointer first and calling
                          // afterwards would lose that. An object that is not a Sprite arrives as
                          // a null pointer, the same as a null element, with no wrongKind report.
                          return Tooltip::remove(
                              element.isNull() ? nullptr : element.asObject().as<platform::Sprite>().get());
                      })
        .staticReadOnly("_tooltips", &Tooltip::_tooltips)
        .staticReadOnly("_container", &Tooltip::_container)
        .staticMethod("init", &Tooltip::init)
        .staticMethod("add", &Tooltip::add)
        .staticMethod("reset", &Tooltip::reset);

    // All eight constructor parameters have defaults, so a style can be made with no arguments:
    // empty prefix, color "FFFFFF", size 12, no bold, italic or underline, no error sound, and
    // openConsole false. The five named styles are static fields, so assigning one by name
    // replaces it for the whole class, not for a single log.
    define<log::LogStyle>("flixel.system.debug.log.LogStyle")
        .constructor(
            [](std::optional<std::string> prefix, std::optional<std::string> color, int32_t size, bool bold,
               bool italic, bool underlined, std::optional<std::string> errorSound, bool openConsole) {
                // Prefix, color and error sound are passed on as optionals, which keeps null
                // distinct from an empty string. callbackFunction is not among the arguments and
                // is set through its field once the style exists.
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
        .field("callbackFunction", &log::LogStyle::callbackFunction)
        .staticMethod("resetStyles", &log::LogStyle::resetStyles)
        .staticField("NORMAL", &log::LogStyle::NORMAL)
        .staticField("WARNING", &log::LogStyle::WARNING)
        .staticField("ERROR", &log::LogStyle::ERROR)
        .staticField("NOTICE", &log::LogStyle::NOTICE)
        .staticField("CONSOLE", &log::LogStyle::CONSOLE);

    using interaction::Interaction;
    // Extends Window, so this entry lists just what Interaction offers itself, and it defines no
    // constructor. The pointer flags and `_turn` are open for writing, while activeTool is
    // read-only and has to go through setActiveTool. The two find methods are wrapped because
    // their C++ forms fill a vector passed by reference.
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
        .method("countToolsWithUIButton", &Interaction::countToolsWithUIButton)
        .field("_turn", &Interaction::_turn)
        // The active tool is one of its own tools, chosen through setActiveTool.
        .readOnly("activeTool", [](const Interaction& i) { return i.activeTool; })
        .method("setActiveTool", &Interaction::setActiveTool)
        .method("addTool", &Interaction::addTool)
        .method("getTools", &Interaction::getTools)
        .method("customCursor", &Interaction::customCursor)
        .method("registerCustomCursor", &Interaction::registerCustomCursor)
        .method("updateCustomCursors", &Interaction::updateCustomCursors)
        .method("setToolsCursorVisibility", &Interaction::setToolsCursorVisibility)
        .method("setSystemCursorVisibility", &Interaction::setSystemCursorVisibility)
        .method("saveSystemCursorInfo", &Interaction::saveSystemCursorInfo)
        .method("restoreSystemCursor", &Interaction::restoreSystemCursor)
        .method("drawItemsSelection", &Interaction::drawItemsSelection)
        // The items found are handed back as a list rather than added to a caller's array.
        .method("findItemsWithinState",
                [](Interaction& i, const std::shared_ptr<FlxState>& state,
                   const std::shared_ptr<math::FlxRect>& area) {
                    // A fresh vector for each call, so results of earlier searches never pile up.
                    // The state and the area are dereferenced for the call, so both arguments must
                    // be present.
                    std::vector<FlxBasicPtr> items;
                    i.findItemsWithinState(items, *state, *area);
                    return items;
                })
        .method("findItemsWithinArea",
                [](Interaction& i, const std::shared_ptr<group::FlxGroupBase>& members,
                   const std::shared_ptr<math::FlxRect>& area) {
                    // Same scheme as findItemsWithinState, but the search starts from any group,
                    // taken through its common base FlxGroupBase. Both arguments are again
                    // required.
                    std::vector<FlxBasicPtr> items;
                    i.findItemsWithinArea(items, *members, *area);
                    return items;
                })
        .staticMethod("belongsToDebugger", &Interaction::belongsToDebugger)
        .method("handleDebuggerVisibilityChanged", &Interaction::handleDebuggerVisibilityChanged)
        .method("postDraw", &Interaction::postDraw)
        .method("destroy", &Interaction::destroy)
        .method("toggleVisible", &Interaction::toggleVisible)
        .method("update", &Interaction::update);
    // The base of the four tools below. It has no constructor here, so by name a tool is created
    // through Pointer, Mover, Eraser or Transform. `button` can only be read, whereas `cursor` is
    // a plain field: assigning it directly does not run setCursor.
    define<Tool>("flixel.system.debug.interaction.tools.Tool")
        .field("cursorInUse", &Tool::cursorInUse)
        .method("getName", &Tool::getName)
        .method("isActive", &Tool::isActive)
        .method("setCursorInUse", &Tool::setCursorInUse)
        .method("useDefaultCursor", &Tool::useDefaultCursor)
        .method("onButtonClicked", &Tool::onButtonClicked)
        .readOnly("button", &Tool::button)
        .field("cursor", &Tool::cursor)
        .method("init", &Tool::init)
        .method("update", &Tool::update)
        .method("draw", &Tool::draw)
        .method("activate", &Tool::activate)
        .method("deactivate", &Tool::deactivate)
        .method("setButton", &Tool::setButton)
        .method("setCursor", &Tool::setCursor)
        .method("destroy", &Tool::destroy);
    // stopSelection has a single argument that defaults to true, so a bare call and a call with
    // true are the same. The selection's points, flags and item list are writable fields;
    // assigning them changes the state alone and does not run startSelection or
    // calculateSelectionArea.
    define<Pointer>("flixel.system.debug.interaction.tools.Pointer")
        .extends<Tool>()
        .constructorOf<>()
        .method("cancelSelection", &Pointer::cancelSelection)
        .method("startSelection", &Pointer::startSelection)
        .method("stopSelection", &Pointer::stopSelection, defaults(true))
        .method("calculateSelectionArea", &Pointer::calculateSelectionArea)
        .method("handleItemAddition", &Pointer::handleItemAddition)
        .method("updateConsoleSelection", &Pointer::updateConsoleSelection)
        .field("_selectionStartPoint", &Pointer::_selectionStartPoint)
        .field("_selectionEndPoint", &Pointer::_selectionEndPoint)
        .field("_selectionHappening", &Pointer::_selectionHappening)
        .field("_selectionCancelled", &Pointer::_selectionCancelled)
        .field("_selectionArea", &Pointer::_selectionArea)
        .field("_itemsInSelectionArea", &Pointer::_itemsInSelectionArea);
    // The drag state can be set without the methods that normally go with it: writing `_dragging`
    // does not call startDragging or stopDragging, and leaves `_lastCursorPosition` as it was.
    define<Mover>("flixel.system.debug.interaction.tools.Mover")
        .extends<Tool>()
        .constructorOf<>()
        .method("startDragging", &Mover::startDragging)
        .method("stopDragging", &Mover::stopDragging)
        .method("doDragging", &Mover::doDragging)
        .field("_dragging", &Mover::_dragging)
        .field("_lastCursorPosition", &Mover::_lastCursorPosition);
    // Two of the three methods are wrapped because they take a group by reference, and
    // removeFromMemory also takes the item as a raw pointer. The default of false applies to
    // findAndDelete's `remove` argument, so removal has to be asked for explicitly.
    define<Eraser>("flixel.system.debug.interaction.tools.Eraser")
        .extends<Tool>()
        .constructorOf<>()
        .method("doDeletion", &Eraser::doDeletion)
        .method(
            "findAndDelete",
            [](Eraser& e, const std::shared_ptr<group::FlxGroupBase>& items, bool remove) {
                // The shared pointer is turned into a reference, so a group must be given; there
                // is no null form of this call.
                e.findAndDelete(*items, remove);
            },
            defaults(false))
        .method("removeFromMemory", [](Eraser& e, const std::shared_ptr<FlxBasic>& item,
                                       const std::shared_ptr<group::FlxGroupBase>& group) {
            // The item travels as a plain pointer without ownership, so a null item is passed on
            // as null. The group is dereferenced and must exist.
            e.removeFromMemory(item.get(), *group);
        });
    // Besides the methods, this entry opens the whole state of a running action: start scale,
    // start angle, start point, marker and direction. These values belong together, so writing one
    // by hand leaves the others from the previous startAction in place.
    define<Transform>("flixel.system.debug.interaction.tools.Transform")
        .extends<Tool>()
        .constructorOf<>()
        .staticMethod("getCursorNameByMarker", &Transform::getCursorNameByMarker)
        .staticMethod("formatFloat", &Transform::formatFloat)
        .staticReadOnly("MARKER_ROTATE", [] { return Transform::MARKER_ROTATE; })
        .staticReadOnly("MARKER_SCALE_X", [] { return Transform::MARKER_SCALE_X; })
        .staticReadOnly("MARKER_SCALE_XY", [] { return Transform::MARKER_SCALE_XY; })
        .staticReadOnly("MARKER_SCALE_Y", [] { return Transform::MARKER_SCALE_Y; })
        .staticReadOnly("OUTLINE_PADDING", [] { return Transform::OUTLINE_PADDING; })
        .staticReadOnly("MARKER_SIZE", [] { return Transform::MARKER_SIZE; })
        .staticReadOnly("MARKER_ROTATE_RADIUS", [] { return Transform::MARKER_ROTATE_RADIUS; })
        .staticReadOnly("MARKER_REACH", [] { return Transform::MARKER_REACH; })
        .staticReadOnly("SCALE_STEP", [] { return Transform::SCALE_STEP; })
        .method("updateTargetArea", &Transform::updateTargetArea)
        .method("updateMarkersPosition", &Transform::updateMarkersPosition)
        .method("updateMarkersRotation", &Transform::updateMarkersRotation)
        .method("handleInteractionsWithMarkersUI", &Transform::handleInteractionsWithMarkersUI)
        .method("startAction", &Transform::startAction)
        .method("stopAction", &Transform::stopAction)
        .method("updateAction", &Transform::updateAction)
        .method("updateRotateAction", &Transform::updateRotateAction)
        .method("updateScaleAction", &Transform::updateScaleAction)
        .method("updateScaleActionDirection", &Transform::updateScaleActionDirection)
        .method("showTooltip", &Transform::showTooltip)
        .field("_actionTargetStartScale", &Transform::_actionTargetStartScale)
        .field("_actionTargetStartAngle", &Transform::_actionTargetStartAngle)
        .field("_actionStartPoint", &Transform::_actionStartPoint)
        .field("_actionHappening", &Transform::_actionHappening)
        .field("_actionMarker", &Transform::_actionMarker)
        .field("_actionScaleDirection", &Transform::_actionScaleDirection)
        .field("_tooltip", &Transform::_tooltip)
        // The four corner markers themselves, as a list.
        .readOnly("_markers",
                  [](const Transform& t) {
                      // The list is new on each read but its pointers are shared. Moving a point
                      // taken from it moves the tool's own marker, while replacing or removing an
                      // element of the list changes nothing in the tool.
                      return std::vector<std::shared_ptr<math::FlxPoint>>(t._markers.begin(),
                                                                          t._markers.end());
                  })
        .field("_target", &Transform::_target)
        .field("_targetArea", &Transform::_targetArea)
        .field("_mouseCursor", &Transform::_mouseCursor);

    using namespace system::debug::completion;
    // `filter` goes through its getter and setter, unlike the neighboring fields, which are stored
    // directly. Assigning `items`, `selectedIndex` or the visible indices therefore does not run
    // updateIndices, updateEntries or updateLabels.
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
        .staticMethod("startsWithExt", &CompletionList::startsWithExt)
        .field("completed", &CompletionList::completed)
        .field("selectionChanged", &CompletionList::selectionChanged)
        .field("closed", &CompletionList::closed)
        .field("items", &CompletionList::items)
        .field("originalItems", &CompletionList::originalItems)
        // Its own entries and scroll bar, made by the constructor.
        .readOnly("entries", &CompletionList::entries)
        .readOnly("scrollBar", &CompletionList::scrollBar)
        .method("filterItems", &CompletionList::filterItems)
        .staticMethod("sortItems",
                      [](std::vector<std::string> items, const std::string& filter) {
                          // `items` is a by-value parameter, so sortItems works on the lambda's
                          // own copy. The caller's list keeps its order, and the sorted result has
                          // to be taken from the return value.
                          return CompletionList::sortItems(items, filter);
                      })
        .method("setItems", &CompletionList::setItems)
        .method("updateIndices", &CompletionList::updateIndices)
        .method("bound", &CompletionList::bound)
        .method("updateEntries", &CompletionList::updateEntries)
        .method("updateLabels", &CompletionList::updateLabels)
        .method("updateSelectedItem", &CompletionList::updateSelectedItem);
    // `selected` is written through set_selected rather than as a bare field. The two bitmaps are
    // static, so one pair serves the whole class and replacing either by name is not limited to
    // one entry.
    define<CompletionListEntry>("flixel.system.debug.completion.CompletionListEntry")
        .constructorOf<>()
        .property("selected", &CompletionListEntry::get_selected, &CompletionListEntry::set_selected)
        .method("setItem", &CompletionListEntry::setItem)
        .staticReadOnly("WIDTH", [] { return CompletionListEntry::WIDTH; })
        .staticReadOnly("HEIGHT", [] { return CompletionListEntry::HEIGHT; })
        .staticField("normalBitmapData", &CompletionListEntry::normalBitmapData)
        .staticField("highlightBitmapData", &CompletionListEntry::highlightBitmapData)
        .staticMethod("initBitmapDatas", &CompletionListEntry::initBitmapDatas)
        .readOnly("background", &CompletionListEntry::background)
        .readOnly("label", &CompletionListEntry::label);
    // The constructor takes four integers and has no defaults, so all four must be given. The
    // handle can be read but not swapped for another object.
    define<CompletionListScrollBar>("flixel.system.debug.completion.CompletionListScrollBar")
        .constructorOf<int32_t, int32_t, int32_t, int32_t>()
        .method("updateHandle", &CompletionListScrollBar::updateHandle)
        .readOnly("handle", &CompletionListScrollBar::handle);

    using console::ConsoleUtil;
    // Static helpers only, with no constructor. sortFields follows the pattern of CompletionList's
    // sortItems: the lambda takes its list by value and returns the result, so the list passed in
    // is left alone. `interp` can be read, but not replaced by name.
    define<ConsoleUtil>("flixel.system.debug.console.ConsoleUtil")
        .staticMethod("init", &ConsoleUtil::init)
        .staticMethod("runCommand", &ConsoleUtil::runCommand)
        .staticMethod("registerObject", &ConsoleUtil::registerObject)
        .staticMethod("registerFunction", &ConsoleUtil::registerFunction)
        .staticMethod("getFields", &ConsoleUtil::getFields)
        .staticMethod("sortFields",
                      [](std::vector<std::string> fields) { return ConsoleUtil::sortFields(fields); })
        .staticMethod("log", &ConsoleUtil::log)
        .staticMethod("reset", &ConsoleUtil::reset)
        .staticReadOnly("interp", &ConsoleUtil::interp);
    // Interp can be created by name without arguments, separately from the one ConsoleUtil exposes
    // as `interp`. getGlobals needs an instance, while toArray is static and is called on the
    // class.
    define<console::_ConsoleUtil::Interp>("flixel.system.debug.console._ConsoleUtil.Interp")
        .constructorOf<>()
        .method("getGlobals", &console::_ConsoleUtil::Interp::getGlobals)
        .staticMethod("toArray", &console::_ConsoleUtil::Interp::toArray);
}

}  // namespace flixel::reflect
