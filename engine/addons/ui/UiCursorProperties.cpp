/*
 * Describes the UI cursor, its mouse and its input chords to the reflection registry, so that they
 * can be made, read and driven by string name. The chord classes are defined base first, from
 * FlxBaseMultiInput down to the analog stick, because each one extends the one it builds on. C++
 * types with no direct form by name are converted at the edge: widgets travel as sprites, and the
 * stick direction and the controller choice as records. The cursor's location, list index and
 * gamepad are written through setters, while most of its other state is exposed as plain fields.
 */
#include "engine/addons/ui/FlxBaseMultiInput.h"
#include "engine/addons/ui/FlxMultiGamepad.h"
#include "engine/addons/ui/FlxMultiGamepadAnalogStick.h"
#include "engine/addons/ui/FlxMultiKey.h"
#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUICursor.h"
#include "engine/addons/ui/FlxUIMouse.h"
#include "engine/core/FlxCamera.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/reflect/Registry.h"
#include "platform/display/Sprite.h"

namespace flixel::reflect {

namespace {

// An absent direction becomes null, so a caller can tell it from a real one. Otherwise the axis
// enum is written as its integer value, because a record holds plain values.
platform::Dynamic stickRecord(const std::optional<addons::ui::FlxMultiGamepadAnalogStick::StickInput>& s) {
    if (!s) return platform::Dynamic();
    return record({{"id", s->id}, {"axis", static_cast<int32_t>(s->axis)}, {"positive", s->positive}});
}

using addons::ui::CursorWidgets;
using addons::ui::interfaces::IFlxUIWidgetPtr;
using SpriteList = std::vector<std::shared_ptr<FlxSprite>>;

// The cursor's widgets are UI widgets of any class; by name they go as the sprites they are.
SpriteList spritesOf(const CursorWidgets* widgets) {
    // The list comes as a pointer because the cursor may have no current one; the caller then gets
    // an empty list. Otherwise each widget gives one entry in the same order, so an index into the
    // result is also an index into the cursor's list.
    SpriteList out;
    if (!widgets) return out;
    out.reserve(widgets->size());
    for (const auto& w : *widgets) out.push_back(addons::ui::interfaces::asSprite(w));
    return out;
}
// The way back from sprites, and not an exact inverse: a sprite that is no UI widget is dropped,
// and the ones after it move up. From [A, plain, B] the result is [A, B], so B's index goes from 2
// to 1.
CursorWidgets widgetsOf(const SpriteList& sprites) {
    CursorWidgets out;
    // This is an upper bound, as entries may be dropped below.
    out.reserve(sprites.size());
    for (const auto& s : sprites)
        if (auto w = addons::ui::interfaces::asWidget(s)) out.push_back(w);
    return out;
}

// The controller choice as a record {kind (0 never, 1 first active, 2 last active, 3 by id), id}.
platform::Dynamic preferenceRecord(const addons::ui::GamepadAutoConnectPreference& p) {
    return record({{"kind", static_cast<int32_t>(p.kind)}, {"id", p.id}});
}
// Builds the whole preference before anything is stored, so when it throws, the cursor keeps its
// old setting. {kind: 3, id: 2} selects controller 2 by id, while a record whose two values are
// not numbers gives kind 1 with id 0.
addons::ui::GamepadAutoConnectPreference preferenceOf(const platform::Dynamic& d) {
    using P = addons::ui::GamepadAutoConnectPreference;
    // Null is rejected here as well; kind 0 is the way to ask for no connection.
    if (!d.isRecord()) throw platform::Error("gamepadAutoConnect: expected a record {kind, id}");
    // A kind that is not a number counts as 1, the first active controller.
    const int32_t kind = d.asRecord().get("kind").isNumber() ? d.asRecord().get("kind").asInt() : 1;
    // The range has to be tested before the cast below, since a cast from an integer would also
    // accept values such as 4 that name no Kind. The bounds must follow the enum if it grows.
    if (kind < 0 || kind > 3)
        throw platform::Error("gamepadAutoConnect: kind " + std::to_string(kind) + " is not 0 to 3");
    const platform::Dynamic& id = d.asRecord().get("id");
    // An id that is not a number becomes 0 and raises no error, even for kind 3, which selects by
    // id.
    return P{static_cast<P::Kind>(kind), id.isNumber() ? id.asInt() : 0};
}

}  // namespace

// The UI cursor's input chords and its mouse.
void registerUiCursorProperties() {
    using namespace flixel::addons::ui;
    using Inputs = FlxBaseMultiInput::Inputs;
    using GamepadPtr = std::shared_ptr<input::gamepad::FlxGamepad>;

    // The fields and checks registered here serve the key, gamepad and stick chords, which add
    // little beyond a constructor. No constructor is given for the base itself. "equals" unwraps
    // the shared pointer, so a null argument arrives as a null pointer.
    define<FlxBaseMultiInput>("flixel.addons.ui.FlxBaseMultiInput")
        .field("input", &FlxBaseMultiInput::input)
        .field("combos", &FlxBaseMultiInput::combos)
        .field("forbiddens", &FlxBaseMultiInput::forbiddens)
        .method("checkJustPressed", &FlxBaseMultiInput::checkJustPressed)
        .method("checkJustReleased", &FlxBaseMultiInput::checkJustReleased)
        .method("checkPressed", &FlxBaseMultiInput::checkPressed)
        .method("checkCombos", &FlxBaseMultiInput::checkCombos)
        .method("checkForbiddens", &FlxBaseMultiInput::checkForbiddens)
        .method("justPressed", &FlxBaseMultiInput::justPressed)
        .method("pressed", &FlxBaseMultiInput::pressed)
        .method("justReleased", &FlxBaseMultiInput::justReleased)
        .method("passCombosAndForbiddens", &FlxBaseMultiInput::passCombosAndForbiddens, defaults(true, false))
        .method("equals", [](const FlxBaseMultiInput& a,
                             const std::shared_ptr<FlxBaseMultiInput>& b) { return a.equals(b.get()); })
        .method("destroy", &FlxBaseMultiInput::destroy);

    // The two defaults cover the last two arguments, combos and forbiddens, so the input number
    // must be given.
    define<FlxMultiKey>("flixel.addons.ui.FlxMultiKey")
        .extends<FlxBaseMultiInput>()
        .constructorOf<int32_t, Inputs, Inputs>(defaults(nullptr, nullptr));

    // The gamepad comes first here, ahead of the input number; both are required, and the two
    // lists may be left out.
    define<FlxMultiGamepad>("flixel.addons.ui.FlxMultiGamepad")
        .extends<FlxBaseMultiInput>()
        .constructorOf<GamepadPtr, int32_t, Inputs, Inputs>(defaults(nullptr, nullptr))
        .field("gamepad", &FlxMultiGamepad::gamepad);

    define<FlxMultiGamepadAnalogStick>("flixel.addons.ui.FlxMultiGamepadAnalogStick")
        .extends<FlxMultiGamepad>()
        .constructor(
            [](const GamepadPtr& pad, const std::string& name, const Inputs& combos,
               const Inputs& forbiddens) {
                // By name a stick direction is given by its name ("left_analog_stick_x_plus"...).
                auto s = FlxMultiGamepadAnalogStick::getStickInput(name);
                // An unknown name does not make the constructor fail: the stick is then built with
                // id -1, the x axis and the positive side. This differs from writing "sInput",
                // where an unknown name leaves no direction at all.
                return std::make_shared<FlxMultiGamepadAnalogStick>(
                    pad, s.value_or(FlxMultiGamepadAnalogStick::StickInput{-1, XY::X, true}), combos,
                    forbiddens);
            },
            defaults(nullptr, nullptr))
        // The stick direction reads as a record {id, axis (0 x, 1 y), positive} and is written
        // by its name, as the constructor takes it (null or an unknown name clears it).
        .property(
            "sInput", [](const FlxMultiGamepadAnalogStick& s) { return stickRecord(s.sInput); },
            [](FlxMultiGamepadAnalogStick& s, const std::optional<std::string>& name) {
                s.sInput = name ? FlxMultiGamepadAnalogStick::getStickInput(*name) : std::nullopt;
            })
        .staticMethod("getStickInput", [](const std::string& name) {
            // This gives the same record form as reading "sInput", so a caller can look a name up
            // without making a stick; an unknown name gives null.
            return stickRecord(FlxMultiGamepadAnalogStick::getStickInput(name));
        });

    // The constructor has no defaults, so the sprite argument must be passed.
    define<FlxUIMouse>("flixel.addons.ui.FlxUIMouse")
        .extends<input::mouse::FlxMouse>()
        .constructorOf<std::shared_ptr<platform::Sprite>>()
        .field("updateGlobalScreenPosition", &FlxUIMouse::updateGlobalScreenPosition);

    // By name the cursor is made without a callback (engine callbacks are not handed out by
    // name) and with the default finger; its lists and moves are reachable.
    define<FlxUICursor>("flixel.addons.ui.FlxUICursor")
        .extends<FlxUISprite>()
        .constructor(
            [](int32_t inputMethod, int32_t defaultKeys) {
                // The leading nullptr fills the callback position, so by name the first argument
                // is the input method. Called with none, this passes input method 1 and
                // KEYSET_TAB.
                return std::make_shared<FlxUICursor>(nullptr, inputMethod, defaultKeys);
            },
            defaults(1, FlxUICursor::KEYSET_TAB))
        .staticReadOnly("KEYSET_TAB", [] { return FlxUICursor::KEYSET_TAB; })
        .staticReadOnly("KEYSET_WASD", [] { return FlxUICursor::KEYSET_WASD; })
        .staticReadOnly("KEYSET_ARROWS", [] { return FlxUICursor::KEYSET_ARROWS; })
        .staticReadOnly("KEYSET_NUMPAD", [] { return FlxUICursor::KEYSET_NUMPAD; })
        .staticReadOnly("PADSET_DPAD", [] { return FlxUICursor::PADSET_DPAD; })
        .staticReadOnly("PADSET_LEFT_STICK", [] { return FlxUICursor::PADSET_LEFT_STICK; })
        .staticReadOnly("PADSET_RIGHT_STICK", [] { return FlxUICursor::PADSET_RIGHT_STICK; })
        .staticReadOnly("PADSET_SHOULDERS", [] { return FlxUICursor::PADSET_SHOULDERS; })
        .field("wrap", &FlxUICursor::wrap)
        .property("location", &FlxUICursor::location, &FlxUICursor::set_location)
        .property("listIndex", &FlxUICursor::listIndex, &FlxUICursor::set_listIndex)
        .field("ignoreNextInput", &FlxUICursor::ignoreNextInput)
        .field("dispatchEvents", &FlxUICursor::dispatchEvents)
        .field("inputMethod", &FlxUICursor::inputMethod)
        .readOnly("lastMouseX", &FlxUICursor::lastMouseX)
        .readOnly("lastMouseY", &FlxUICursor::lastMouseY)
        .property("gamepad", &FlxUICursor::_gamepad, &FlxUICursor::set_gamepad)
        .method("set_location", &FlxUICursor::set_location)
        .method("set_listIndex", &FlxUICursor::set_listIndex)
        .method("setDefaultKeys", &FlxUICursor::setDefaultKeys)
        .method("addWidget", &FlxUICursor::addWidget)
        .method("addWidgetsFromUI", &FlxUICursor::addWidgetsFromUI)
        .method("removeWidget",
                [](FlxUICursor& c, const interfaces::IFlxUIWidgetPtr& w) { return c.removeWidget(w); })
        .method("clearWidgets", &FlxUICursor::clearWidgets)
        .method("sortWidgets",
                [](FlxUICursor& c, int32_t method) {
                    // Only 1 selects the order by ID. Every other number, such as 0 or 7, sorts by
                    // position and raises no error, unlike the kind in preferenceOf.
                    c.sortWidgets(method == 1 ? SortMethod::ID : SortMethod::XY);
                })
        .method("getCurrentWidget", &FlxUICursor::getCurrentWidget)
        .method("jumpTo", &FlxUICursor::jumpTo)
        .method("jumpToXY", &FlxUICursor::jumpToXY)
        .method("findVisibleLocation", &FlxUICursor::findVisibleLocation, defaults(true, true))
        .method("getGamepad", &FlxUICursor::getGamepad, defaults(true))
        .method("destroy", &FlxUICursor::destroy)
        .staticReadOnly("IMG_FINGER_BIG", [] { return FlxUICursor::IMG_FINGER_BIG; })
        .staticReadOnly("IMG_FINGER_SMALL", [] { return FlxUICursor::IMG_FINGER_SMALL; })
        .field("callback", &FlxUICursor::callback)
        .property(
            "gamepadAutoConnect", [](const FlxUICursor& c) { return preferenceRecord(c.gamepadAutoConnect); },
            [](FlxUICursor& c, const platform::Dynamic& v) { c.gamepadAutoConnect = preferenceOf(v); })
        // Written through set_gamepad, which also rebinds the pad chords.
        .readOnly("_gamepad", &FlxUICursor::_gamepad)
        .field("keysUp", &FlxUICursor::keysUp)
        .field("keysDown", &FlxUICursor::keysDown)
        .field("keysLeft", &FlxUICursor::keysLeft)
        .field("keysRight", &FlxUICursor::keysRight)
        .field("keysClick", &FlxUICursor::keysClick)
        .field("anchor", &FlxUICursor::anchor)
        .field("_rightAnchor", &FlxUICursor::_rightAnchor)
        .field("_topAnchor", &FlxUICursor::_topAnchor)
        .field("_leftAnchor", &FlxUICursor::_leftAnchor)
        .field("_bottomAnchor", &FlxUICursor::_bottomAnchor)
        // The widgets of the current list, as sprites (a copy).
        .readOnly("_widgets", [](const FlxUICursor& c) { return spritesOf(c._widgets.get()); })
        // The mouse the cursor put in place of the engine's; it puts the engine's back itself.
        .readOnly("_newMouse", &FlxUICursor::_newMouse)
        .field("_clickPressed", &FlxUICursor::_clickPressed)
        .field("_defaultCode", &FlxUICursor::_defaultCode)
        .field("_clickTime", &FlxUICursor::_clickTime)
        .method("addWidgetList",
                [](FlxUICursor& c, const SpriteList& widgets) { c.addWidgetList(widgetsOf(widgets)); })
        .method("_doInput", &FlxUICursor::_doInput, defaults(0))
        // Over the given widgets, or over the cursor's own lists when null.
        .method(
            "_findNextY",
            [](const FlxUICursor& c, int32_t dy, int32_t start, const std::optional<SpriteList>& widgets) {
                // Just one of the last two pointers is set in either call: here the cursor's own
                // lists, below the converted list. Callers by name need not know about this
                // pairing, because a null or omitted list selects the first form.
                if (!widgets) return c._findNextY(dy, start, nullptr, &c._lists);
                // The converted list needs a name because its address is passed on, and it lives
                // only until this lambda returns. Since widgetsOf drops sprites that are no
                // widgets, start counts in the shortened list: for [plain, A, B], start 1 means B
                // and not A.
                const CursorWidgets w = widgetsOf(*widgets);
                return c._findNextY(dy, start, &w, nullptr);
            },
            defaults(nullptr))
        .method(
            "_wrapY",
            [](const FlxUICursor& c, int32_t dy, int32_t start, const std::optional<SpriteList>& widgets) {
                // The same choice as in "_findNextY": without a list, the wrap is worked out over
                // the cursor's own lists.
                if (!widgets) return c._wrapY(dy, start, nullptr, &c._lists);
                const CursorWidgets w = widgetsOf(*widgets);
                // The returned value, like start, refers to the list after widgetsOf has dropped
                // what is no widget.
                return c._wrapY(dy, start, &w, nullptr);
            },
            defaults(nullptr))
        .staticMethod("_wrapX", &FlxUICursor::_wrapX)
        .method("_updateCursor", &FlxUICursor::_updateCursor)
        .method("_flipAnchor", &FlxUICursor::_flipAnchor)
        .staticMethod("_sortXYVisible",
                      [](const std::shared_ptr<FlxSprite>& a, const std::shared_ptr<FlxSprite>& b) {
                          // The comparison is written for widgets, so both sprites are converted
                          // first. The result goes back unchanged, so the order of a and b matters
                          // and must not be swapped here.
                          return FlxUICursor::_sortXYVisible(interfaces::asWidget(a),
                                                             interfaces::asWidget(b));
                      })
        .staticMethod("_sortIDVisible",
                      [](const std::shared_ptr<FlxSprite>& a, const std::shared_ptr<FlxSprite>& b) {
                          // The same conversion for the comparison by ID. Both comparisons are
                          // static, so they can be called without a cursor.
                          return FlxUICursor::_sortIDVisible(interfaces::asWidget(a),
                                                             interfaces::asWidget(b));
                      })
        .method("_checkKeys", &FlxUICursor::_checkKeys)
        .method("_clickKeysJustPressed", &FlxUICursor::_clickKeysJustPressed)
        .method("_clickKeysPressed", &FlxUICursor::_clickKeysPressed)
        .method("_getWidgetPoint", &FlxUICursor::_getWidgetPoint, defaults(nullptr))
        .method("_doMouseMove", &FlxUICursor::_doMouseMove, defaults(nullptr))
        .method("_doPress", &FlxUICursor::_doPress, defaults(nullptr))
        .method("_doRelease", &FlxUICursor::_doRelease, defaults(nullptr));
}

}  // namespace flixel::reflect
