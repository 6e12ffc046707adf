/*
 * Describes the keyboard, mouse, touch, swipe and gamepad button and stick classes to the
 * reflection registry, so that scripts can reach their members by dotted name. Three functions
 * share the work: the keyboard, the remaining input classes, and the key codes. Most entries bind
 * a member directly; lambdas step in where a script's value has to be converted first, such as a
 * record into settings or a key code into an event. Internal maps are handed out as tables built
 * anew on each read, so editing a table does not touch the engine. FlxKeyList, which extends the
 * FlxBaseKeyList described here, is registered by registerGamepadProperties.
 */
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/input/FlxBaseKeyList.h"
#include "engine/input/FlxInput.h"
#include "engine/input/FlxKeyManager.h"
#include "engine/input/FlxPointer.h"
#include "engine/input/FlxSwipe.h"
#include "engine/input/gamepad/FlxAnalogToDigitalMode.h"
#include "engine/input/gamepad/FlxGamepadAnalogStick.h"
#include "engine/input/gamepad/FlxGamepadAttachment.h"
#include "engine/input/gamepad/FlxGamepadButton.h"
#include "engine/input/gamepad/FlxGamepadDeadZoneMode.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/mouse/FlxMouseButton.h"
#include "engine/input/mouse/GraphicCursor.h"
#include "engine/input/touch/FlxTouch.h"
#include "engine/input/touch/FlxTouchManager.h"
#include "engine/math/FlxPoint.h"
#include "engine/reflect/Registry.h"
#include "engine/system/replay/CodeValuePair.h"
#include "engine/system/replay/MouseRecord.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/TouchEvent.h"

namespace flixel::reflect {

namespace {

// A map of engine objects by number as a read-only table: each object as a handle under its
// number written out.
template <class Map>
platform::Dynamic handleTable(const Map& map) {
    // Built afresh on each call, so adding or removing entries in the table leaves the engine's
    // map as it was. The handles inside still lead to the live objects, and changes made through
    // them do count.
    platform::Dynamic table = platform::Dynamic::record();
    // A record's names are text, so key 13 is stored as "13". An entry whose object is null keeps
    // its number and holds null, so the table has as many entries as the map.
    for (const auto& [key, object] : map)
        table.set(std::to_string(key), detail::plainOf(object ? Value(ObjectRef(object)) : Value()));
    return table;
}

// The statics of an enumeration: one read-only Int per value.
struct AnalogToDigitalModeEnum {};
// Empty like the struct above. Each enumeration needs a tag type of its own, because define tells
// classes apart by their C++ type.
struct DeadZoneModeEnum {};
// The values registered on this tag are what a script passes as a mapping's attachment.
struct AttachmentEnum {};

// The touch handlers take the touch point and its stage position, as the stage's touch events
// carry them.
platform::TouchEvent touchEvent(const char* type, int32_t touchPointID, double stageX, double stageY) {
    // Lets the handlers below run the same code for a call by name as for a touch on the stage.
    platform::TouchEvent event(type, true, false, touchPointID);
    // The position is filled in after construction. The type, point id and stage position come
    // from the caller, and other event fields keep what the constructor gave them.
    event.stageX = stageX;
    event.stageY = stageY;
    return event;
}

}  // namespace

// The keyboard.
void registerKeyboard() {
    using namespace flixel;

    using input::FlxPointer;
    using input::mouse::FlxMouse;
    using input::touch::FlxTouch;
    using input::touch::FlxTouchManager;
    // The replay's key states: read as a list handle of code-value pairs, written back with one.
    using system::replay::CodeValuePair;
    // The keyboard adds its correction table and the replay calls; updating, key states and the
    // key handlers are inherited from FlxKeyManager, which registerInputProperties describes. Both
    // functions have to run for a script to find the whole keyboard.
    define<input::keyboard::FlxKeyboard>("flixel.input.keyboard.FlxKeyboard")
        // The corrected key codes by "<charCode>_<keyCode>", a read-only table.
        .readOnly("_nativeCorrection",
                  [](const input::keyboard::FlxKeyboard& k) {
                      // The keys are already text here, which is why this builds its own record
                      // and does not use handleTable, made for numeric keys and object values.
                      platform::Dynamic table = platform::Dynamic::record();
                      for (const auto& [key, code] : k._nativeCorrection)
                          table.set(key, platform::Dynamic(code));
                      return table;
                  })
        .extends<input::FlxKeyManager>()
        .method("record", &input::keyboard::FlxKeyboard::record)
        .method("playback", [](input::keyboard::FlxKeyboard& k, const reflect::Value& v) {
            // Playback by name accepts the registry's list type and no other container, so the
            // value is first tested for being such a list.
            const auto list = v.asObject().as<ListRef>();
            // wrongKind must not return, since the loop below dereferences list without another
            // check.
            if (!list) detail::wrongKind("flixel.reflect.List", v);
            // Collects copies of the pairs, so the recording held by the script is independent of
            // what playback does with its vector.
            std::vector<CodeValuePair> states;
            // Elements that are not a CodeValuePair are passed over without an error: a list of
            // three with one null gives two states, in the order of the list.
            for (int32_t i = 0; i < list->length(); ++i)
                if (const auto pair = list->get(i).asObject().as<CodeValuePair>()) states.push_back(*pair);
            k.playback(states);
        });
}

// Keys, mouse buttons, swipes, touches and the gamepad's buttons and sticks by name (the fields of
// the pointer, mouse and touch are declared with the other engine classes).
void registerInputProperties() {
    using input::FlxInput;
    // The base of the mouse and gamepad buttons below. The four states are offered twice, as
    // properties such as pressed and as methods such as get_pressed, and both run the same
    // function. The fields current, last and releasePending are open to direct writes, which store
    // a value without running press, release or update.
    define<FlxInput>("flixel.input.FlxInput")
        .constructorOf<int32_t>()
        .field("ID", &FlxInput::ID)
        .field("current", &FlxInput::current)
        .field("last", &FlxInput::last)
        .field("releasePending", &FlxInput::releasePending)
        .readOnly("justReleased", &FlxInput::get_justReleased)
        .readOnly("released", &FlxInput::get_released)
        .readOnly("pressed", &FlxInput::get_pressed)
        .readOnly("justPressed", &FlxInput::get_justPressed)
        .method("press", &FlxInput::press)
        .method("release", &FlxInput::release)
        .method("releaseWhenSeen", &FlxInput::releaseWhenSeen)
        .method("update", &FlxInput::update)
        .method("reset", &FlxInput::reset)
        .method("hasState", &FlxInput::hasState)
        .method("get_justReleased", &FlxInput::get_justReleased)
        .method("get_released", &FlxInput::get_released)
        .method("get_pressed", &FlxInput::get_pressed)
        .method("get_justPressed", &FlxInput::get_justPressed);
    // Registered on the C++ type itself, so it needs no tag struct like the gamepad enumerations.
    // These are the values that calls taking a state expect, such as hasState here or checkStatus
    // on the key manager.
    define<input::FlxInputState>("flixel.input.FlxInputState")
        .staticReadOnly("JUST_RELEASED", [] { return input::FlxInputState::JUST_RELEASED; })
        .staticReadOnly("RELEASED", [] { return input::FlxInputState::RELEASED; })
        .staticReadOnly("PRESSED", [] { return input::FlxInputState::PRESSED; })
        .staticReadOnly("JUST_PRESSED", [] { return input::FlxInputState::JUST_PRESSED; });

    using input::mouse::FlxMouseButton;
    // Inherits the states from FlxInput and names its own update, so that a call by name runs the
    // button's version. The press position and tick are kept on the button, which is where a later
    // release can find the start of a swipe.
    define<FlxMouseButton>("flixel.input.mouse.FlxMouseButton")
        .extends<FlxInput>()
        .constructorOf<int32_t>()
        .field("justPressedPosition", &FlxMouseButton::justPressedPosition)
        .field("justPressedTimeInTicks", &FlxMouseButton::justPressedTimeInTicks)
        .staticReadOnly("LEFT", [] { return FlxMouseButton::LEFT; })
        .staticReadOnly("MIDDLE", [] { return FlxMouseButton::MIDDLE; })
        .staticReadOnly("RIGHT", [] { return FlxMouseButton::RIGHT; })
        .staticMethod("getByID", &FlxMouseButton::getByID)
        .method("onDown", &FlxMouseButton::onDown)
        .method("onUp", &FlxMouseButton::onUp)
        .method("update", &FlxMouseButton::update)
        .method("destroy", &FlxMouseButton::destroy);

    using input::FlxSwipe;
    using math::FlxPointPtr;
    // The constructor takes four arguments and no end time: a swipe made by name is stamped with
    // the game's ticks at that moment. Distance, angle and duration have no storage of their own,
    // so they follow the fields: with a start tick of 1000, writing 1250 to _endTimeInTicks makes
    // duration read 0.25.
    define<FlxSwipe>("flixel.input.FlxSwipe")
        .constructorOf<int32_t, FlxPointPtr, FlxPointPtr, int32_t>()
        .field("ID", &FlxSwipe::ID)
        .field("startPosition", &FlxSwipe::startPosition)
        .field("endPosition", &FlxSwipe::endPosition)
        .field("_startTimeInTicks", &FlxSwipe::_startTimeInTicks)
        .field("_endTimeInTicks", &FlxSwipe::_endTimeInTicks)
        .readOnly("distance", &FlxSwipe::get_distance)
        .readOnly("angle", &FlxSwipe::get_angle)
        .readOnly("duration", &FlxSwipe::get_duration)
        .method("get_distance", &FlxSwipe::get_distance)
        .method("get_angle", &FlxSwipe::get_angle)
        .method("get_duration", &FlxSwipe::get_duration)
        .method("toString", &FlxSwipe::toString);

    using input::FlxPointer;
    // The shared base of the mouse and touches, which find the position members here through
    // extends. Default values fill the last parameters, so getScreenPosition can be called with no
    // arguments at all, while overlaps still needs the ones before its last.
    define<FlxPointer>("flixel.input.FlxPointer")
        .field("_globalScreenX", &FlxPointer::_globalScreenX)
        .field("_globalScreenY", &FlxPointer::_globalScreenY)
        .staticReadOnly("_cachedPoint", &FlxPointer::_cachedPoint)
        .method("getScreenPosition", &FlxPointer::getScreenPosition, defaults(nullptr, nullptr))
        .method("getWorldPosition", &FlxPointer::getWorldPosition, defaults(nullptr, nullptr))
        .method("getPositionInCameraView", &FlxPointer::getPositionInCameraView, defaults(nullptr, nullptr))
        .method("getPosition", &FlxPointer::getPosition, defaults(nullptr))
        .method("overlaps", &FlxPointer::overlaps, defaults(nullptr))
        .method("setGlobalScreenPositionUnsafe", &FlxPointer::setGlobalScreenPositionUnsafe)
        .method("updatePositions", &FlxPointer::updatePositions)
        .method("toString", &FlxPointer::toString)
        .field("x", &FlxPointer::x)
        .field("y", &FlxPointer::y)
        .field("screenX", &FlxPointer::screenX)
        .field("screenY", &FlxPointer::screenY);

    using input::mouse::FlxMouse;
    // Reading visible and useSystemCursor goes through getters and writing through setters, which
    // are also registered as methods, so both spellings have the same effect. Fields starting with
    // an underscore are stored as written, with no setter in between.
    define<FlxMouse>("flixel.input.mouse.FlxMouse")
        // The display kit's cursor bitmap, a handle; changed through load and unload.
        .readOnly("_cursor", &FlxMouse::_cursor)
        .readOnly("justPressedTimeInTicks", &FlxMouse::get_justPressedTimeInTicks)
        .readOnly("justPressedTimeInTicksMiddle", &FlxMouse::get_justPressedTimeInTicksMiddle)
        .readOnly("justPressedTimeInTicksRight", &FlxMouse::get_justPressedTimeInTicksRight)
        .method("update", &FlxMouse::update)
        .method("reset", &FlxMouse::reset)
        .method("onFocus", &FlxMouse::onFocus)
        .method("onFocusLost", &FlxMouse::onFocusLost)
        .method("destroy", &FlxMouse::destroy)
        // A cursor by name is the default one or an asset id.
        .method(
            "load",
            [](FlxMouse& m, const Value& graphic, double scale, int32_t xOffset, int32_t yOffset) {
                // Null is tested first, as it covers both an explicit null and a call without
                // arguments: load() arrives here as null, 1, 0, 0 and ends in the overload that
                // takes no graphic.
                if (graphic.isNull()) {
                    m.load(scale, xOffset, yOffset);
                } else if (graphic.dynamic().isString()) {
                    // The text is passed on as it is; turning it into a cursor is left to this
                    // overload. For example, a name with scale 2 and no offsets arrives as that
                    // name, 2, 0, 0.
                    m.load(graphic.dynamic().asString(), scale, xOffset, yOffset);
                } else if (auto bmd = graphic.asObject().as<platform::BitmapData>()) {
                    // The cast gives null for any other object, which then falls through to the
                    // error below.
                    m.load(bmd, scale, xOffset, yOffset);
                } else {
                    // Numbers, records and objects of other classes end here, with a message
                    // naming the two kinds that are accepted besides null.
                    detail::wrongKind("String or openfl.display.BitmapData", graphic);
                }
            },
            defaults(nullptr, 1, 0, 0))
        .method("unload", &FlxMouse::unload)
        .method("set_visible", &FlxMouse::set_visible)
        .method("set_useSystemCursor", &FlxMouse::set_useSystemCursor)
        .method("showCursor", &FlxMouse::showCursor)
        .method("hideCursor", &FlxMouse::hideCursor)
        .method("showSystemCursor", &FlxMouse::showSystemCursor)
        .method("hideSystemCursor", &FlxMouse::hideSystemCursor)
        .method("onMouseWheel", &FlxMouse::onMouseWheel)
        .method("onMouseLeave", &FlxMouse::onMouseLeave)
        .method("onGameStart", &FlxMouse::onGameStart)
        .extends<FlxPointer>()
        .field("enabled", &FlxMouse::enabled)
        .field("wheel", &FlxMouse::wheel)
        .property("visible", &FlxMouse::get_visible, &FlxMouse::set_visible)
        .property("useSystemCursor", &FlxMouse::get_useSystemCursor, &FlxMouse::set_useSystemCursor)
        .readOnly("pressed", &FlxMouse::get_pressed)
        .readOnly("justPressed", &FlxMouse::get_justPressed)
        .readOnly("justReleased", &FlxMouse::get_justReleased)
        .readOnly("pressedRight", &FlxMouse::get_pressedRight)
        .readOnly("justPressedRight", &FlxMouse::get_justPressedRight)
        .readOnly("justReleasedRight", &FlxMouse::get_justReleasedRight)
        .readOnly("pressedMiddle", &FlxMouse::get_pressedMiddle)
        .readOnly("justPressedMiddle", &FlxMouse::get_justPressedMiddle)
        .readOnly("justReleasedMiddle", &FlxMouse::get_justReleasedMiddle)
        .readOnly("justMoved", &FlxMouse::get_justMoved)
        // The container and the buttons are the mouse's own: the cursor bitmap lives in the
        // container and the stage's button events reach these buttons, so they are not replaced.
        .readOnly("cursorContainer", &FlxMouse::cursorContainer)
        .readOnly("_leftButton", &FlxMouse::_leftButton)
        .readOnly("_middleButton", &FlxMouse::_middleButton)
        .readOnly("_rightButton", &FlxMouse::_rightButton)
        .field("_cursorBitmapData", &FlxMouse::_cursorBitmapData)
        .field("_wheelUsed", &FlxMouse::_wheelUsed)
        .field("_visibleWhenFocusLost", &FlxMouse::_visibleWhenFocusLost)
        .field("_lastX", &FlxMouse::_lastX)
        .field("_lastY", &FlxMouse::_lastY)
        .field("_lastWheel", &FlxMouse::_lastWheel)
        .field("_lastLeftButtonState", &FlxMouse::_lastLeftButtonState)
        .field("_prevX", &FlxMouse::_prevX)
        .field("_prevY", &FlxMouse::_prevY)
        .method("record", &FlxMouse::record)
        .method("playback", &FlxMouse::playback);
    using input::mouse::GraphicCursor;
    // The registered name has an _FlxMouse segment that the C++ type lacks, so a lookup has to use
    // the whole string. It is created without arguments and inherits its other members from the
    // BitmapData registration.
    define<GraphicCursor>("flixel.input.mouse._FlxMouse.GraphicCursor")
        .extends<platform::BitmapData>()
        .constructorOf<>();

    using input::FlxBaseKeyList;
    // Holds what key lists have in common. The single key names are not here:
    // registerGamepadProperties adds them to FlxKeyList, which extends this class, and they call
    // the same check.
    define<FlxBaseKeyList>("flixel.input.FlxBaseKeyList")
        .readOnly("status", &FlxBaseKeyList::status)
        .readOnly("keyManager", &FlxBaseKeyList::keyManager)
        .readOnly("ANY", &FlxBaseKeyList::get_ANY)
        .readOnly("NONE", &FlxBaseKeyList::get_NONE)
        .method("check", &FlxBaseKeyList::check);

    using input::FlxKeyManager;
    // The lists and the key containers are read-only because they refer to the manager's own keys,
    // whereas enabled and preventDefaultKeys are settings and can be written. The handlers further
    // down wrap a bare key code in a keyboard event, so a script can drive them without having an
    // event.
    define<FlxKeyManager>("flixel.input.FlxKeyManager")
        // The keys by code, a read-only table of the same keys as _keyListArray.
        .readOnly("_keyListMap", [](const FlxKeyManager& k) { return handleTable(k._keyListMap); })
        .method("update", &FlxKeyManager::update)
        .method("reset", &FlxKeyManager::reset)
        .method("onFocus", &FlxKeyManager::onFocus)
        .method("onFocusLost", &FlxKeyManager::onFocusLost)
        .method("destroy", &FlxKeyManager::destroy)
        .method("checkStatus", &FlxKeyManager::checkStatus)
        .method("checkKeyArrayState", [](const FlxKeyManager& k, const std::vector<int32_t>& keys,
                                         int32_t state) { return k.checkKeyArrayState(keys, state); })
        .method("anyPressed", &FlxKeyManager::anyPressed)
        .method("anyJustPressed", &FlxKeyManager::anyJustPressed)
        .method("anyJustReleased", &FlxKeyManager::anyJustReleased)
        .method("firstPressed", &FlxKeyManager::firstPressed)
        .method("firstJustPressed", &FlxKeyManager::firstJustPressed)
        .method("firstJustReleased", &FlxKeyManager::firstJustReleased)
        .method("getKey", &FlxKeyManager::getKey)
        .method("updateKeyStates", &FlxKeyManager::updateKeyStates)
        .field("enabled", &input::FlxKeyManager::enabled)
        // The key lists: FlxG.keys.justPressed.ENTER walks by name.
        .readOnly("pressed", &FlxKeyManager::pressed)
        .readOnly("justPressed", &FlxKeyManager::justPressed)
        .readOnly("released", &FlxKeyManager::released)
        .readOnly("justReleased", &FlxKeyManager::justReleased)
        .field("preventDefaultKeys", &FlxKeyManager::preventDefaultKeys)
        .readOnly("_keyListArray", &FlxKeyManager::_keyListArray)
        .method("getIsDown", &FlxKeyManager::getIsDown)
        // The key handlers take the key code, as the stage's key events carry it.
        .method("onKeyDown",
                [](FlxKeyManager& k, int32_t keyCode) {
                    // The type matches what the stage sends for a key going down. Only the key
                    // code is filled in, so code that looks at other event fields sees their
                    // constructor defaults.
                    platform::KeyboardEvent event(platform::KeyboardEvent::KEY_DOWN);
                    event.keyCode = keyCode;
                    k.onKeyDown(event);
                })
        .method("onKeyUp",
                [](FlxKeyManager& k, int32_t keyCode) {
                    // Uses KEY_UP so that the event's type agrees with the handler it is given to.
                    platform::KeyboardEvent event(platform::KeyboardEvent::KEY_UP);
                    event.keyCode = keyCode;
                    k.onKeyUp(event);
                })
        .method("resolveKeyCode",
                [](const FlxKeyManager& k, int32_t keyCode) {
                    // Here the event merely carries the code to resolveKeyCode. The result can
                    // differ from the code passed in, as a derived manager such as the keyboard
                    // may hold corrections.
                    platform::KeyboardEvent event(platform::KeyboardEvent::KEY_DOWN);
                    event.keyCode = keyCode;
                    return k.resolveKeyCode(event);
                })
        .method("inKeyArray",
                [](const FlxKeyManager& k, const std::vector<int32_t>& keys, int32_t keyCode) {
                    platform::KeyboardEvent event(platform::KeyboardEvent::KEY_DOWN);
                    event.keyCode = keyCode;
                    // inKeyArray takes a pointer to the list. The address stays valid because keys
                    // lives until the call returns, but it must not be kept after that.
                    return k.inKeyArray(&keys, event);
                })
        .method("handlePreventDefaultKeys", [](FlxKeyManager& k, int32_t keyCode) {
            // The code goes in twice, once as an argument and once inside the event, and both have
            // to be the same key for the call to make sense.
            platform::KeyboardEvent event(platform::KeyboardEvent::KEY_DOWN);
            event.keyCode = keyCode;
            k.handlePreventDefaultKeys(keyCode, event);
        });

    using input::touch::FlxTouch;
    // The three constructor arguments can be left out and are then 0. Position members come from
    // FlxPointer, while the state properties are declared here, because a touch holds an input and
    // does not extend FlxInput. Its update and destroy are the touch's own.
    define<FlxTouch>("flixel.input.touch.FlxTouch")
        .constructorOf<int32_t, int32_t, int32_t>(defaults(0, 0, 0))
        .method("setXY", &FlxTouch::setXY)
        .method("recycle", &FlxTouch::recycle)
        .method("update", &FlxTouch::update)
        .method("destroy", &FlxTouch::destroy)
        .extends<FlxPointer>()
        // The touch's state and point id: the manager files the touch under that id, so the input
        // is kept, not replaced.
        .readOnly("input", &FlxTouch::input)
        .object("flashPoint", &FlxTouch::flashPoint)
        .field("justPressedTimeInTicks", &FlxTouch::justPressedTimeInTicks)
        .object("justPressedPosition", &FlxTouch::justPressedPosition)
        .readOnly("touchPointID", &FlxTouch::get_touchPointID)
        .readOnly("justReleased", &FlxTouch::get_justReleased)
        .readOnly("released", &FlxTouch::get_released)
        .readOnly("pressed", &FlxTouch::get_pressed)
        .readOnly("justPressed", &FlxTouch::get_justPressed);
    using input::touch::FlxTouchManager;
    // getFirst can be read as the property first or called as a method. Touches are looked up by
    // point id through getByID, or through _touchesCache, whose table is a copy made when it is
    // read: a table kept by a script does not show touches that began later.
    define<FlxTouchManager>("flixel.input.touch.FlxTouchManager")
        // The active touches by point id, a read-only table of the same touches as list.
        .readOnly("_touchesCache", [](const FlxTouchManager& m) { return handleTable(m._touchesCache); })
        .method("getByID", &FlxTouchManager::getByID)
        .method("getFirst", &FlxTouchManager::getFirst)
        .method("add", &FlxTouchManager::add)
        .method("recycle", &FlxTouchManager::recycle)
        .method("update", &FlxTouchManager::update)
        .method("reset", &FlxTouchManager::reset)
        .method("onFocus", &FlxTouchManager::onFocus)
        .method("onFocusLost", &FlxTouchManager::onFocusLost)
        .method("destroy", &FlxTouchManager::destroy)
        .staticReadOnly("maxTouchPoints", &FlxTouchManager::maxTouchPoints)
        .readOnly("first", &FlxTouchManager::getFirst)
        // Read-only: the lists change through add, recycle and update, which keep the touches by id
        // in step with them.
        .readOnly("list", &FlxTouchManager::list)
        .readOnly("_inactiveTouches", &FlxTouchManager::_inactiveTouches)
        .method("justStarted", &FlxTouchManager::justStarted, defaults(nullptr))
        .method("justReleased", &FlxTouchManager::justReleased, defaults(nullptr))
        .method("handleTouchBegin",
                [](FlxTouchManager& m, int32_t touchPointID, double stageX, double stageY) {
                    // Takes the same path as a real touch, so the manager's lists and its cache by
                    // id are changed by the handler and not by this code. Both coordinates are
                    // required.
                    m.handleTouchBegin(
                        touchEvent(platform::TouchEvent::TOUCH_BEGIN, touchPointID, stageX, stageY));
                })
        .method(
            "handleTouchEnd",
            [](FlxTouchManager& m, int32_t touchPointID, double stageX, double stageY) {
                // The coordinates may be left out when a touch ends: handleTouchEnd(3) sends a
                // TOUCH_END for point 3 at (0, 0).
                m.handleTouchEnd(touchEvent(platform::TouchEvent::TOUCH_END, touchPointID, stageX, stageY));
            },
            defaults(0, 0))
        .method(
            "handleTouchMove", [](FlxTouchManager& m, int32_t touchPointID, double stageX, double stageY) {
                // A move without a position would say nothing, so there are no defaults here. The
                // point id has to be the one the touch began with, since touches are filed under
                // it.
                m.handleTouchMove(touchEvent(platform::TouchEvent::TOUCH_MOVE, touchPointID, stageX, stageY));
            });

    using input::gamepad::FlxGamepadButton;
    // Adds a writable value to the states inherited from FlxInput. A write to value stores the
    // number and does not press or release the button.
    define<FlxGamepadButton>("flixel.input.gamepad.FlxGamepadButton")
        .extends<FlxInput>()
        .constructorOf<int32_t>()
        .field("value", &FlxGamepadButton::value);

    // A stick by name takes its two axes and an optional settings record
    // ({up, down, left, right, threshold, mode}).
    using input::gamepad::FlxAnalogToDigitalMode;
    using input::gamepad::FlxGamepadAnalogStick;
    // Uses a hand-written constructor because the third argument is a loose record that must
    // become a typed Settings. For example, (0, 1, {up: 11, threshold: 0.3}) sets up to 11 and
    // threshold to 0.3, leaves the other three directions empty and keeps the default mode.
    define<FlxGamepadAnalogStick>("flixel.input.gamepad.FlxGamepadAnalogStick")
        .constructor(
            [](int32_t x, int32_t y, const platform::Dynamic& settings) {
                // Stays empty when no settings are given, so the stick can tell that case from a
                // record in which nothing is set.
                std::optional<FlxGamepadAnalogStick::Settings> s;
                if (settings.isRecord()) {
                    // Turns a missing or null entry into nullopt, so that 0 remains a usable
                    // button id and is not mistaken for an absent one.
                    auto optInt = [&](const char* name) -> std::optional<int32_t> {
                        const platform::Dynamic& v = settings[name];
                        if (v.isNull()) return std::nullopt;
                        return v.asInt();
                    };
                    // Creates Settings with its own default values before anything is read, so an
                    // empty record still counts as settings given. The assignments below
                    // dereference s and depend on this.
                    s.emplace();
                    s->up = optInt("up");
                    s->down = optInt("down");
                    s->left = optInt("left");
                    s->right = optInt("right");
                    // A threshold that is missing or not a number leaves the default in place and
                    // raises no error.
                    if (settings["threshold"].isNumber()) s->threshold = settings["threshold"].asFloat();
                    // The mode arrives as an Int, as read from the enumeration's statics
                    // registered below, and is cast back to the enum. Without one the default mode
                    // stays.
                    if (auto mode = optInt("mode")) s->mode = static_cast<FlxAnalogToDigitalMode>(*mode);
                } else if (!settings.isNull()) {
                    // Reached by values that are neither a record nor null, such as a plain
                    // number, so a misplaced argument is reported and not ignored.
                    detail::wrongKind("Record", Value(settings));
                }
                // Returned as a shared pointer, so a script and an engine object can hold the same
                // stick, for instance after it is assigned to a mapping's leftStick.
                return std::make_shared<FlxGamepadAnalogStick>(x, y, s);
            },
            defaults(nullptr))
        .field("x", &FlxGamepadAnalogStick::x)
        .field("y", &FlxGamepadAnalogStick::y)
        .field("rawUp", &FlxGamepadAnalogStick::rawUp)
        .field("rawDown", &FlxGamepadAnalogStick::rawDown)
        .field("rawLeft", &FlxGamepadAnalogStick::rawLeft)
        .field("rawRight", &FlxGamepadAnalogStick::rawRight)
        .field("digitalThreshold", &FlxGamepadAnalogStick::digitalThreshold)
        .field("mode", &FlxGamepadAnalogStick::mode)
        .method("toString", &FlxGamepadAnalogStick::toString);

    using input::gamepad::FlxGamepadAttachment;
    using input::gamepad::FlxGamepadDeadZoneMode;
    // These are the values for the mode entry of a stick's settings and for the stick's mode
    // field.
    define<AnalogToDigitalModeEnum>("flixel.input.gamepad.FlxAnalogToDigitalMode")
        .staticReadOnly("BOTH", [] { return FlxAnalogToDigitalMode::BOTH; })
        .staticReadOnly("ONLY_DIGITAL", [] { return FlxAnalogToDigitalMode::ONLY_DIGITAL; })
        .staticReadOnly("ONLY_ANALOG", [] { return FlxAnalogToDigitalMode::ONLY_ANALOG; });
    // These are the values for a gamepad's deadZoneMode field.
    define<DeadZoneModeEnum>("flixel.input.gamepad.FlxGamepadDeadZoneMode")
        .staticReadOnly("INDEPENDENT_AXES", [] { return FlxGamepadDeadZoneMode::INDEPENDENT_AXES; })
        .staticReadOnly("CIRCULAR", [] { return FlxGamepadDeadZoneMode::CIRCULAR; });
    // NONE is a value of its own here. Passing it to a mapping's constructor is not the same as
    // leaving the argument out, which passes no attachment at all.
    define<AttachmentEnum>("flixel.input.gamepad.FlxGamepadAttachment")
        .staticReadOnly("WII_NUNCHUCK", [] { return FlxGamepadAttachment::WII_NUNCHUCK; })
        .staticReadOnly("WII_CLASSIC_CONTROLLER", [] { return FlxGamepadAttachment::WII_CLASSIC_CONTROLLER; })
        .staticReadOnly("NONE", [] { return FlxGamepadAttachment::NONE; });
}

// Key codes.
void registerKeyCodes() {
    // The key codes: one read-only static per name, and the conversions.
    using input::keyboard::FlxKey;
    // Kept in a variable, because the loop at the end adds the single key names to the same class.
    auto keys = define<FlxKey>("flixel.input.keyboard.FlxKey");
    keys.staticReadOnly("NONE", [] { return FlxKey::NONE; })
        .staticMethod("fromString", &FlxKey::fromString)
        .staticMethod("toString", &FlxKey::toString)
        // The two tables as records (name to code, and code's text to name), in sorted order.
        .staticReadOnly("fromStringMap",
                        [] {
                            // Copying into a std::map gives the record a fixed order by name,
                            // whatever order the source container iterates in. The two
                            // fromStringMap() calls must refer to the same container, as begin and
                            // end form one range.
                            const std::map<std::string, int32_t> sorted(FlxKey::fromStringMap().begin(),
                                                                        FlxKey::fromStringMap().end());
                            // A new record is made per read, so a script that edits it does not
                            // change the lookup used by fromString.
                            platform::Dynamic r = platform::Dynamic::record();
                            for (const auto& [name, code] : sorted) r.set(name, platform::Dynamic(code));
                            return r;
                        })
        .staticReadOnly("toStringMap", [] {
            // Sorts by the number and not by its text, so code 9 comes before code 10; sorted as
            // text, "10" would come first.
            const std::map<int32_t, std::string> sorted(FlxKey::toStringMap().begin(),
                                                        FlxKey::toStringMap().end());
            platform::Dynamic r = platform::Dynamic::record();
            // Record names are text, so a script has to look up code 13 as "13".
            for (const auto& [code, name] : sorted) r.set(std::to_string(code), platform::Dynamic(name));
            return r;
        });
    // Takes entries of any code, negative ones included, unlike the key list in
    // registerGamepadProperties, which skips those. The code is copied into the getter because the
    // getter runs after the loop has ended.
    for (const auto& [name, code] : FlxKey::entries())
        keys.staticReadOnly(name, [code = code] { return code; });
}

}  // namespace flixel::reflect
