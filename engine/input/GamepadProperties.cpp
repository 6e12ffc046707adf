
/*
 * Describes gamepads, their manager, button and axis lists and model mappings to the reflection
 * registry, so that these C++ members can be read, written and called by name. One function does
 * it in a single pass: a define call opens a class under its dotted name, and the chained calls
 * attach members to it. Mappings go through defineMapping, which adds the base class and a
 * constructor by name. The access kind chosen for a member is a rule in itself: state that another
 * object keeps in step is read-only, and values with a setter are written through it. The key list
 * at the end builds on a base class that registerInputProperties describes, so both functions are
 * needed for a full picture.
 */
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/gamepad/lists/FlxBaseGamepadList.h"
#include "engine/input/gamepad/lists/FlxGamepadAnalogList.h"
#include "engine/input/gamepad/lists/FlxGamepadAnalogStateList.h"
#include "engine/input/gamepad/lists/FlxGamepadAnalogValueList.h"
#include "engine/input/gamepad/lists/FlxGamepadButtonList.h"
#include "engine/input/gamepad/lists/FlxGamepadMotionValueList.h"
#include "engine/input/gamepad/lists/FlxGamepadPointerValueList.h"
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"
#include "engine/input/gamepad/mappings/LogitechMapping.h"
#include "engine/input/gamepad/mappings/MFiMapping.h"
#include "engine/input/gamepad/mappings/Manufacturer.h"
#include "engine/input/gamepad/mappings/MayflashWiiRemoteMapping.h"
#include "engine/input/gamepad/mappings/OUYAMapping.h"
#include "engine/input/gamepad/mappings/PS4Mapping.h"
#include "engine/input/gamepad/mappings/PSVitaMapping.h"
#include "engine/input/gamepad/mappings/SwitchJoyconLeftMapping.h"
#include "engine/input/gamepad/mappings/SwitchJoyconRightMapping.h"
#include "engine/input/gamepad/mappings/SwitchProMapping.h"
#include "engine/input/gamepad/mappings/WiiAttachmentMapping.h"
#include "engine/input/gamepad/mappings/WiiRemoteMapping.h"
#include "engine/input/gamepad/mappings/XInputMapping.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/math/FlxPoint.h"
#include "engine/reflect/Registry.h"
#include "platform/input/GameControllerDevice.h"

namespace flixel::reflect {

namespace {

// An empty type that gives define something to attach the Manufacturer values to. It holds no
// data, and the static getters return the real enum values.
struct ManufacturerEnum {};

// A model's mapping, made by name with an optional attachment as create<T> makes it.
template <class T, class Base = input::gamepad::mappings::FlxGamepadMapping>
ClassBuilder<T> defineMapping(const std::string& name) {
    using input::gamepad::FlxGamepadAttachment;
    // Kept in a variable because the caller gets it back after the base and the constructor are
    // attached.
    auto builder = define<T>(name);
    // The word template is required: builder's type depends on T, and without it the compiler
    // would parse the angle bracket after extends as a less-than sign.
    builder.template extends<Base>().constructor(
        [](std::optional<int32_t> attachment) {
            // An attachment arrives as an Int and is cast to the enum unchanged. When it is left
            // out or null, create<T> receives nullopt, which is different from receiving
            // FlxGamepadAttachment::NONE: the first says nothing about an attachment, the second
            // names one of the enum's values.
            return input::gamepad::mappings::FlxGamepadMapping::create<T>(
                attachment ? std::optional(static_cast<FlxGamepadAttachment>(*attachment)) : std::nullopt);
        },
        defaults(nullptr));
    // Returning the builder lets a caller go on chaining model-specific members, as the
    // WiiRemoteMapping registration below does. Other callers drop it, since nothing has to be
    // called to finish a registration.
    return builder;
}

}  // namespace

// Gamepads with their lists and mappings, and the keyboard's key lists.
void registerGamepadProperties() {
    using namespace input::gamepad;
    using lists::FlxBaseGamepadList;
    using lists::FlxGamepadButtonList;

    // The logical ids: one read-only static per name, and the conversions.
    auto ids = define<FlxGamepadInputID>("flixel.input.gamepad.FlxGamepadInputID");
    // These conversions work on the same id and name pairs that the loop below turns into statics,
    // so a name found by toString can also be read as a static.
    ids.staticMethod("fromString", &FlxGamepadInputID::fromString)
        .staticMethod("toString", &FlxGamepadInputID::toString);
    // Both ends are included, and ids without a name are skipped, so gaps in the numbering do no
    // harm. RIGHT_STICK_DIGITAL_LEFT is the upper bound: an id added above it gets no static until
    // the bound is moved. The getter captures id by value because it runs long after the loop
    // variable is gone.
    for (int32_t id = FlxGamepadInputID::ANY; id <= FlxGamepadInputID::RIGHT_STICK_DIGITAL_LEFT; ++id)
        if (auto name = FlxGamepadInputID::toString(id)) ids.staticReadOnly(*name, [id] { return id; });
    // NONE is given its own line, so its static does not depend on whether toString has a name for
    // it.
    ids.staticReadOnly("NONE", [] { return FlxGamepadInputID::NONE; });

    // Each list is a view of its gamepad's buttons in one state: the gamepad and the state are
    // read, not written (the gamepad owns its lists).
    define<FlxBaseGamepadList>("flixel.input.gamepad.lists.FlxBaseGamepadList")
        .readOnly("status", &FlxBaseGamepadList::status)
        .readOnly("gamepad", &FlxBaseGamepadList::gamepad)
        .readOnly("ANY", &FlxBaseGamepadList::get_ANY)
        .readOnly("ALL", &FlxBaseGamepadList::get_ALL)
        .readOnly("NONE", &FlxBaseGamepadList::get_NONE)
        .method("check", &FlxBaseGamepadList::check)
        .method("checkRaw", &FlxBaseGamepadList::checkRaw);
    // One Boolean per logical button name.
    auto buttons = define<FlxGamepadButtonList>("flixel.input.gamepad.lists.FlxGamepadButtonList");
    // Inherits status, gamepad, ANY, ALL, NONE, check and checkRaw, so the loop below has to add
    // nothing but the button names.
    buttons.extends<FlxBaseGamepadList>();
    // Starts at 0 rather than at ANY, because ANY and NONE are read through the base list's
    // getters. Reading a name calls check at that moment, so the answer follows the gamepad's
    // present state and is not a snapshot. The upper bound is the same as in the id loop above,
    // and the two have to move together when ids are added.
    for (int32_t id = 0; id <= FlxGamepadInputID::RIGHT_STICK_DIGITAL_LEFT; ++id)
        if (auto name = FlxGamepadInputID::toString(id))
            buttons.readOnly(*name, [id](const FlxGamepadButtonList& l) { return l.check(id); });

    using lists::FlxGamepadAnalogStateList;
    // This list does not extend FlxBaseGamepadList here, so it declares gamepad and status itself,
    // and names such as ALL or check are not found on it. Its check methods carry their own names:
    // checkX, checkY and checkXY.
    define<FlxGamepadAnalogStateList>("flixel.input.gamepad.lists.FlxGamepadAnalogStateList")
        .readOnly("gamepad", &FlxGamepadAnalogStateList::gamepad)
        .readOnly("status", &FlxGamepadAnalogStateList::status)
        .readOnly("LEFT_STICK", &FlxGamepadAnalogStateList::get_LEFT_STICK)
        .readOnly("LEFT_STICK_X", &FlxGamepadAnalogStateList::get_LEFT_STICK_X)
        .readOnly("LEFT_STICK_Y", &FlxGamepadAnalogStateList::get_LEFT_STICK_Y)
        .readOnly("RIGHT_STICK", &FlxGamepadAnalogStateList::get_RIGHT_STICK)
        .readOnly("RIGHT_STICK_X", &FlxGamepadAnalogStateList::get_RIGHT_STICK_X)
        .readOnly("RIGHT_STICK_Y", &FlxGamepadAnalogStateList::get_RIGHT_STICK_Y)
        .method("checkRaw", &FlxGamepadAnalogStateList::checkRaw)
        .method("checkX", &FlxGamepadAnalogStateList::checkX)
        .method("checkY", &FlxGamepadAnalogStateList::checkY)
        .method("checkXY", &FlxGamepadAnalogStateList::checkXY);
    using lists::FlxGamepadAnalogValueList;
    // Has a gamepad but no status, unlike the state list above: its entries are axis readings, not
    // tests against one input state. The named axes are getters, so a reading is taken when the
    // name is read.
    define<FlxGamepadAnalogValueList>("flixel.input.gamepad.lists.FlxGamepadAnalogValueList")
        .readOnly("gamepad", &FlxGamepadAnalogValueList::gamepad)
        .readOnly("POINTER_X", &FlxGamepadAnalogValueList::get_POINTER_X)
        .readOnly("POINTER_Y", &FlxGamepadAnalogValueList::get_POINTER_Y)
        .readOnly("LEFT_STICK_X", &FlxGamepadAnalogValueList::get_LEFT_STICK_X)
        .readOnly("LEFT_STICK_Y", &FlxGamepadAnalogValueList::get_LEFT_STICK_Y)
        .readOnly("RIGHT_STICK_X", &FlxGamepadAnalogValueList::get_RIGHT_STICK_X)
        .readOnly("RIGHT_STICK_Y", &FlxGamepadAnalogValueList::get_RIGHT_STICK_Y)
        .readOnly("LEFT_TRIGGER", &FlxGamepadAnalogValueList::get_LEFT_TRIGGER)
        .readOnly("RIGHT_TRIGGER", &FlxGamepadAnalogValueList::get_RIGHT_TRIGGER)
        .method("getAxis", &FlxGamepadAnalogValueList::getAxis)
        .method("getXAxis", &FlxGamepadAnalogValueList::getXAxis)
        .method("getYAxis", &FlxGamepadAnalogValueList::getYAxis);
    using lists::FlxGamepadAnalogList;
    // Groups three lists under one name, which is how a path such as analog.value.LEFT_STICK_X
    // resolves: analog comes from the gamepad, value from here, and the axis from the list
    // registered above. The lambdas pass the raw pointer out of a smart pointer, so ownership
    // stays where it was and a reader cannot swap a list for another.
    define<FlxGamepadAnalogList>("flixel.input.gamepad.lists.FlxGamepadAnalogList")
        .object("value", [](const FlxGamepadAnalogList& l) { return l.value.get(); })
        .object("justMoved", [](const FlxGamepadAnalogList& l) { return l.justMoved.get(); })
        .object("justReleased", [](const FlxGamepadAnalogList& l) { return l.justReleased.get(); });
    using lists::FlxGamepadMotionValueList;
    // isSupported is a getter on the list itself, so a script can ask it before reading the tilt
    // values. Nothing here can be written.
    define<FlxGamepadMotionValueList>("flixel.input.gamepad.lists.FlxGamepadMotionValueList")
        .readOnly("gamepad", &FlxGamepadMotionValueList::gamepad)
        .readOnly("isSupported", &FlxGamepadMotionValueList::get_isSupported)
        .readOnly("TILT_PITCH", &FlxGamepadMotionValueList::get_TILT_PITCH)
        .readOnly("TILT_ROLL", &FlxGamepadMotionValueList::get_TILT_ROLL)
        .method("getAxis", &FlxGamepadMotionValueList::getAxis);
    using lists::FlxGamepadPointerValueList;
    // Has the same shape as the motion list: a gamepad, a support test, two named axes and
    // getAxis. Its X and Y are registered apart from the analog value list's POINTER_X and
    // POINTER_Y.
    define<FlxGamepadPointerValueList>("flixel.input.gamepad.lists.FlxGamepadPointerValueList")
        .readOnly("gamepad", &FlxGamepadPointerValueList::gamepad)
        .readOnly("isSupported", &FlxGamepadPointerValueList::get_isSupported)
        .readOnly("X", &FlxGamepadPointerValueList::get_X)
        .readOnly("Y", &FlxGamepadPointerValueList::get_Y)
        .method("getAxis", &FlxGamepadPointerValueList::getAxis);

    using mappings::FlxGamepadMapping;
    // The shared base of the model mappings, which find these members through extends. It gets no
    // constructor by name; the concrete models receive theirs from defineMapping. Reading
    // attachment takes the field directly, while writing it goes through set_attachment, so
    // whatever the setter does besides storing the value is not bypassed. The same setter can also
    // be called as a method.
    define<FlxGamepadMapping>("flixel.input.gamepad.mappings.FlxGamepadMapping")
        .field("supportsMotion", &FlxGamepadMapping::supportsMotion)
        .field("supportsPointer", &FlxGamepadMapping::supportsPointer)
        .field("leftStick", &FlxGamepadMapping::leftStick)
        .field("rightStick", &FlxGamepadMapping::rightStick)
        .property("attachment", &FlxGamepadMapping::attachment, &FlxGamepadMapping::set_attachment)
        .method("initValues", &FlxGamepadMapping::initValues)
        .method("isAxisFlipped", &FlxGamepadMapping::isAxisFlipped)
        .method("isAxisForMotion", &FlxGamepadMapping::isAxisForMotion)
        .method("set_attachment", &FlxGamepadMapping::set_attachment)
        .method("getInputLabel", &FlxGamepadMapping::getInputLabel)
        .method("getAnalogStick", &FlxGamepadMapping::getAnalogStick)
        .field("manufacturer", &FlxGamepadMapping::manufacturer)
        .method("getID", &FlxGamepadMapping::getID)
        .method("getRawID", &FlxGamepadMapping::getRawID)
        .method("getControlRawID", &FlxGamepadMapping::getControlRawID)
        .method("getRawControl", &FlxGamepadMapping::getRawControl)
        .staticMethod("baseLabel", &FlxGamepadMapping::baseLabel);
    // Uses the empty tag type from the top of this file. The values are returned by getters, so a
    // script can compare them with a mapping's manufacturer field but cannot change them.
    define<ManufacturerEnum>("flixel.input.gamepad.mappings.Manufacturer")
        .staticReadOnly("GooglePepper", [] { return mappings::Manufacturer::GooglePepper; })
        .staticReadOnly("AdobeWindows", [] { return mappings::Manufacturer::AdobeWindows; })
        .staticReadOnly("Unknown", [] { return mappings::Manufacturer::Unknown; });
    // Creating this class by name without an argument ends in create<LogitechMapping>(nullopt);
    // with the argument 1 it ends in create<LogitechMapping> and the enum value 1. The other
    // models made through defineMapping follow the same path.
    defineMapping<mappings::LogitechMapping, FlxGamepadMapping>(
        "flixel.input.gamepad.mappings.LogitechMapping");
    defineMapping<mappings::MFiMapping, FlxGamepadMapping>("flixel.input.gamepad.mappings.MFiMapping");
    defineMapping<mappings::OUYAMapping, FlxGamepadMapping>("flixel.input.gamepad.mappings.OUYAMapping");
    defineMapping<mappings::PS4Mapping, FlxGamepadMapping>("flixel.input.gamepad.mappings.PS4Mapping");
    defineMapping<mappings::PSVitaMapping, FlxGamepadMapping>("flixel.input.gamepad.mappings.PSVitaMapping");
    // The left and right controllers are two classes with two names, so a script picks the side by
    // the class it creates and not by an argument.
    defineMapping<mappings::SwitchJoyconLeftMapping, FlxGamepadMapping>(
        "flixel.input.gamepad.mappings.SwitchJoyconLeftMapping");
    defineMapping<mappings::SwitchJoyconRightMapping, FlxGamepadMapping>(
        "flixel.input.gamepad.mappings.SwitchJoyconRightMapping");
    defineMapping<mappings::SwitchProMapping, FlxGamepadMapping>(
        "flixel.input.gamepad.mappings.SwitchProMapping");
    // Abstract: the Wii models' shared base, made only as one of them.
    // One attachment's translation, whatever the current attachment.
    using mappings::WiiAttachmentMapping;
    // Uses define and not defineMapping, because create<T> has to construct a T and an abstract
    // class cannot be constructed. The entries sit on this shared level so that both Wii models
    // inherit them, along with the general members one level further up.
    define<WiiAttachmentMapping>("flixel.input.gamepad.mappings.WiiAttachmentMapping")
        .extends<FlxGamepadMapping>()
        .method("getIDNunchuk", &WiiAttachmentMapping::getIDNunchuk)
        .method("getIDClassicController", &WiiAttachmentMapping::getIDClassicController)
        .method("getIDDefault", &WiiAttachmentMapping::getIDDefault)
        .method("getRawNunchuk", &WiiAttachmentMapping::getRawNunchuk)
        .method("getRawClassicController", &WiiAttachmentMapping::getRawClassicController)
        .method("getRawDefault", &WiiAttachmentMapping::getRawDefault);
    using mappings::WiiRemoteMapping;
    // The base has to be named here. With the default, FlxGamepadMapping, the registry would skip
    // the Wii level and lookups such as getIDNunchuk would not be found on a Wii remote. The label
    // functions are static, so they can be called by name without a mapping object.
    defineMapping<WiiRemoteMapping, WiiAttachmentMapping>("flixel.input.gamepad.mappings.WiiRemoteMapping")
        .staticMethod("getWiiInputLabel", &WiiRemoteMapping::getWiiInputLabel)
        .staticMethod("getLabelNunchuk", &WiiRemoteMapping::getLabelNunchuk)
        .staticMethod("getLabelClassicController", &WiiRemoteMapping::getLabelClassicController)
        .staticMethod("getLabelDefault", &WiiRemoteMapping::getLabelDefault);
    // Shares the Wii base, and with it the translations per attachment, but registers no label
    // functions of its own: getWiiInputLabel and its companions are looked up on WiiRemoteMapping.
    defineMapping<mappings::MayflashWiiRemoteMapping, mappings::WiiAttachmentMapping>(
        "flixel.input.gamepad.mappings.MayflashWiiRemoteMapping");
    // Goes back to FlxGamepadMapping as its direct base, so none of the Wii translations are
    // visible on it.
    defineMapping<mappings::XInputMapping, FlxGamepadMapping>("flixel.input.gamepad.mappings.XInputMapping");

    // Three kinds of access meet in this class. The state and analog lists are handed out as
    // objects the gamepad keeps owning; model, attachment and deadZone are written through their
    // setters; plain fields are written as they are. That makes _deadZone and deadZone different:
    // a write to _deadZone stores the value without running set_deadZone. In the same way, writing
    // mapping replaces the mapping object without going through set_model.
    define<FlxGamepad>("flixel.input.gamepad.FlxGamepad")
        .field("detectedModel", &FlxGamepad::detectedModel)
        .field("mapping", &FlxGamepad::mapping)
        .field("connected", &FlxGamepad::connected)
        .field("deadZoneMode", &FlxGamepad::deadZoneMode)
        .field("_deadZone", &FlxGamepad::_deadZone)
        .object("pressed", [](const FlxGamepad& g) { return g.pressed.get(); })
        .object("released", [](const FlxGamepad& g) { return g.released.get(); })
        .object("justPressed", [](const FlxGamepad& g) { return g.justPressed.get(); })
        .object("justReleased", [](const FlxGamepad& g) { return g.justReleased.get(); })
        .object("analog", [](const FlxGamepad& g) { return g.analog.get(); })
        .object("motion", [](const FlxGamepad& g) { return g.motion.get(); })
        .object("pointer", [](const FlxGamepad& g) { return g.pointer.get(); })
        .readOnly("name", &FlxGamepad::get_name)
        .property("model", &FlxGamepad::get_model, &FlxGamepad::set_model)
        .property("attachment", &FlxGamepad::get_attachment,
                  [](FlxGamepad& g, std::optional<FlxGamepadAttachment> a) {
                      // A script may write null here, which becomes NONE, so set_attachment
                      // receives a definite enum value either way. This differs from the
                      // constructors above, where a missing attachment stays missing.
                      g.set_attachment(a.value_or(FlxGamepadAttachment::NONE));
                  })
        .property("deadZone", &FlxGamepad::get_deadZone, &FlxGamepad::set_deadZone)
        .method("update", &FlxGamepad::update)
        .method("reset", &FlxGamepad::reset)
        .method("destroy", &FlxGamepad::destroy)
        .method("toString", &FlxGamepad::toString)
        .method("checkStatusRaw", &FlxGamepad::checkStatusRaw)
        .method("checkStatus", &FlxGamepad::checkStatus)
        .method("anyPressed", &FlxGamepad::anyPressed)
        .method("anyJustPressed", &FlxGamepad::anyJustPressed)
        .method("anyJustReleased", &FlxGamepad::anyJustReleased)
        .method("anyPressedRaw", &FlxGamepad::anyPressedRaw)
        .method("anyJustPressedRaw", &FlxGamepad::anyJustPressedRaw)
        .method("anyJustReleasedRaw", &FlxGamepad::anyJustReleasedRaw)
        .method("anyButton", &FlxGamepad::anyButton, defaults(1))
        .method("anyInput", &FlxGamepad::anyInput)
        .method("getInputLabel", &FlxGamepad::getInputLabel)
        .method("getAxisValue", &FlxGamepad::getAxisValue)
        .method("getAxis", &FlxGamepad::getAxis)
        .method("getXAxis", &FlxGamepad::getXAxis)
        .method("getYAxis", &FlxGamepad::getYAxis)
        .method("getXAxisRaw", &FlxGamepad::getXAxisRaw)
        .method("getYAxisRaw", &FlxGamepad::getYAxisRaw)
        .method("getAnalogAxes", &FlxGamepad::getAnalogAxes)
        .method("set_deadZone", &FlxGamepad::set_deadZone)
        // The id is the gamepad's place in its manager's list, and the manager owns the gamepad:
        // both are read by name, not written.
        .readOnly("id", &FlxGamepad::id)
        .readOnly("manager", &FlxGamepad::manager)
        .field("_device", &FlxGamepad::_device)
        .readOnly("buttons", &FlxGamepad::buttons)
        .method("getButton", &FlxGamepad::getButton)
        .method("checkButtonArrayState",
                [](const FlxGamepad& g, const std::vector<int32_t>& buttonIds, int32_t status) {
                    // The lambda fixes the signature the registry sees: a list of Ints and one Int
                    // state. The list comes in by const reference, so the call cannot alter it.
                    return g.checkButtonArrayState(buttonIds, status);
                })
        .method("checkButtonArrayStateRaw",
                [](const FlxGamepad& g, const std::vector<int32_t>& rawIDs, int32_t status) {
                    // Expects raw ids, where the method above expects logical ones. The two
                    // numberings are not interchangeable; the mapping's getRawID and getID
                    // translate between them.
                    return g.checkButtonArrayStateRaw(rawIDs, status);
                })
        .method("firstPressedRawID", &FlxGamepad::firstPressedRawID)
        .method("firstJustPressedRawID", &FlxGamepad::firstJustPressedRawID)
        .method("firstJustReleasedRawID", &FlxGamepad::firstJustReleasedRawID)
        .method("firstPressedID", &FlxGamepad::firstPressedID)
        .method("firstJustPressedID", &FlxGamepad::firstJustPressedID)
        .method("firstJustReleasedID", &FlxGamepad::firstJustReleasedID)
        .method("applyAxisFlip", &FlxGamepad::applyAxisFlip)
        .method("getAxisRaw", &FlxGamepad::getAxisRaw)
        .method("getAnalogAxisValueIndependent", &FlxGamepad::getAnalogAxisValueIndependent)
        .method("getAnalogAxisValueCircular", &FlxGamepad::getAnalogAxisValueCircular)
        .method("getAnalogXAxisValue", &FlxGamepad::getAnalogXAxisValue)
        .method("getAnalogYAxisValue", &FlxGamepad::getAnalogYAxisValue)
        .method("isAxisForAnalogStick", &FlxGamepad::isAxisForAnalogStick)
        .method("getAnalogStickByAxis", &FlxGamepad::getAnalogStickByAxis)
        .method("handleAxisMove", &FlxGamepad::handleAxisMove)
        .method("handleAxisMoveSub", &FlxGamepad::handleAxisMoveSub, defaults(1.0))
        .staticMethod("createMappingForModel", &FlxGamepad::createMappingForModel, defaults(nullptr));

    // The platform's controller as the manager and the gamepads hand it out.
    using platform::GameControllerDevice;
    // Registered under the OpenFL class name although the C++ type belongs to the platform layer,
    // so scripts look it up by that name. Only enabled can be written; the name, id and connection
    // state are facts about the device.
    define<GameControllerDevice>("openfl.ui.GameInputDevice")
        .readOnly("name", &GameControllerDevice::name)
        .readOnly("id", &GameControllerDevice::id)
        .field("enabled", &GameControllerDevice::enabled)
        .readOnly("connected", &GameControllerDevice::get_connected);

    // Gamepads enter and leave through the manager's methods, and the two lists can be read but
    // not replaced. The members firstActive, lastActive and globalDeadZone are plain fields and
    // take a write directly. createByID may be called without its last argument, which then
    // arrives as null.
    define<FlxGamepadManager>("flixel.input.gamepad.FlxGamepadManager")
        .object("deviceConnected", &FlxGamepadManager::deviceConnected)
        .object("deviceDisconnected", &FlxGamepadManager::deviceDisconnected)
        .field("firstActive", &FlxGamepadManager::firstActive)
        .field("lastActive", &FlxGamepadManager::lastActive)
        .field("globalDeadZone", &FlxGamepadManager::globalDeadZone)
        .method("getByID", &FlxGamepadManager::getByID)
        .method("removeByID", &FlxGamepadManager::removeByID)
        .staticMethod("getModelFromDeviceName", &FlxGamepadManager::getModelFromDeviceName)
        .method("anyButton", &FlxGamepadManager::anyButton, defaults(1))
        .method("anyInput", &FlxGamepadManager::anyInput)
        .method("anyHasState", &FlxGamepadManager::anyHasState)
        .method("anyPressed", &FlxGamepadManager::anyPressed)
        .method("anyJustPressed", &FlxGamepadManager::anyJustPressed)
        .method("anyJustReleased", &FlxGamepadManager::anyJustReleased)
        .method("anyMovedXAxis", &FlxGamepadManager::anyMovedXAxis)
        .method("anyMovedYAxis", &FlxGamepadManager::anyMovedYAxis)
        .method("getFirstActiveGamepad", &FlxGamepadManager::getFirstActiveGamepad)
        .method("update", &FlxGamepadManager::update)
        .method("reset", &FlxGamepadManager::reset)
        .method("onFocus", &FlxGamepadManager::onFocus)
        .method("onFocusLost", &FlxGamepadManager::onFocusLost)
        .method("destroy", &FlxGamepadManager::destroy)
        .readOnly("numActiveGamepads", &FlxGamepadManager::get_numActiveGamepads)
        // Read-only: a gamepad's place in both lists is kept by createByID and removeByID.
        .readOnly("_gamepads", &FlxGamepadManager::_gamepads)
        .readOnly("_activeGamepads", &FlxGamepadManager::_activeGamepads)
        .method("createByID", &FlxGamepadManager::createByID, defaults(nullptr))
        .method("addGamepad", &FlxGamepadManager::addGamepad)
        .method("removeGamepad", &FlxGamepadManager::removeGamepad)
        // The device handlers take the device their event carries, and do what they do with it.
        .method("onDeviceAdded", [](FlxGamepadManager& m,
                                    const FlxGamepadManager::DevicePtr& device) { m.addGamepad(device); })
        .method(
            "onDeviceRemoved",
            [](FlxGamepadManager& m, const FlxGamepadManager::DevicePtr& device) { m.removeGamepad(device); })
        .staticMethod("findGamepadIndex", &FlxGamepadManager::findGamepadIndex)
        .method("getFirstActiveGamepadID", &FlxGamepadManager::getFirstActiveGamepadID)
        // The list given is added to (a copy of a list handle by name); none gives a new one.
        .method(
            "getActiveGamepads",
            [](const FlxGamepadManager& m, std::optional<std::vector<FlxGamepadManager::GamepadPtr>> into) {
                // The vector is the lambda's own parameter, so moving out of it avoids copying the
                // gamepad pointers a second time. Both branches of the conditional must have one
                // type, which is why the empty vector is spelled out. The result is the returned
                // list; a caller who ignores it and looks at the argument sees no change.
                return m.getActiveGamepads(into ? std::move(*into)
                                                : std::vector<FlxGamepadManager::GamepadPtr>());
            },
            defaults(nullptr))
        .method(
            "getActiveGamepadIDs",
            [](const FlxGamepadManager& m, std::optional<std::vector<int32_t>> into) {
                // Works like getActiveGamepads, with ids in place of gamepads: given [7], the 7
                // goes in as the start of the list, and without an argument the list starts empty.
                return m.getActiveGamepadIDs(into ? std::move(*into) : std::vector<int32_t>());
            },
            defaults(nullptr));

    // One Boolean per key name, as FlxG.keys.pressed.ENTER reads.
    using input::keyboard::FlxKeyList;
    // Kept in a variable so that the loop below can add one entry per key to the same class.
    auto keyList = define<FlxKeyList>("flixel.input.keyboard.FlxKeyList");
    // FlxBaseKeyList itself is described in registerInputProperties. Names such as ANY, NONE and
    // check on a key list resolve there, so that function has to run as well before they can be
    // found.
    keyList.extends<input::FlxBaseKeyList>();
    // An entry with code 13 gets a getter that calls check(13); an entry with a negative code gets
    // none. The init capture copies code, because the getter outlives the loop, and a structured
    // binding cannot be captured by its bare name before C++20.
    for (const auto& [name, code] : input::keyboard::FlxKey::entries())
        if (code >= 0) keyList.readOnly(name, [code = code](const FlxKeyList& l) { return l.check(code); });
}

}  // namespace flixel::reflect
