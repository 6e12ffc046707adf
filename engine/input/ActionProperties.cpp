/*
 * Registers the input action system by name, in one function that goes from base classes to
 * derived ones: inputs first, then actions, sets, the manager with its device register, and the
 * Steam types. The kind of entry sets what a caller may do: a field can be assigned freely, a
 * property passes through a setter, a read-only entry has none, and an object entry lends out
 * something its parent holds. Default arguments are repeated here because a C++ member pointer
 * does not carry them, so a default changed in a class header must be changed here as well.
 */
#include "engine/input/actions/FlxAction.h"
#include "engine/input/actions/FlxActionAnalog.h"
#include "engine/input/actions/FlxActionDigital.h"
#include "engine/input/actions/FlxActionInput.h"
#include "engine/input/actions/FlxActionInputAnalog.h"
#include "engine/input/actions/FlxActionInputAnalogClickAndDragMouseMotion.h"
#include "engine/input/actions/FlxActionInputAnalogGamepad.h"
#include "engine/input/actions/FlxActionInputAnalogMouseMotion.h"
#include "engine/input/actions/FlxActionInputAnalogMousePosition.h"
#include "engine/input/actions/FlxActionInputAnalogSteam.h"
#include "engine/input/actions/FlxActionInputDigital.h"
#include "engine/input/actions/FlxActionInputDigitalGamepad.h"
#include "engine/input/actions/FlxActionInputDigitalIFlxInput.h"
#include "engine/input/actions/FlxActionInputDigitalKeyboard.h"
#include "engine/input/actions/FlxActionInputDigitalMouse.h"
#include "engine/input/actions/FlxActionInputDigitalMouseWheel.h"
#include "engine/input/actions/FlxActionInputDigitalSteam.h"
#include "engine/input/actions/FlxActionManager.h"
#include "engine/input/actions/FlxActionSet.h"
#include "engine/input/actions/FlxInputDeviceID.h"
#include "engine/input/actions/FlxInputDeviceObject.h"
#include "engine/input/actions/FlxSteamController.h"
#include "engine/input/actions/_FlxActionManager/ActionSetRegister.h"
#include "engine/input/actions/_FlxSteamController/DigitalActionData.h"
#include "engine/input/actions/_FlxSteamController/FlxSteamControllerMetadata.h"
#include "engine/input/actions/_FlxSteamController/FlxSteamUpdater.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/reflect/Registry.h"

namespace flixel::reflect {

// Input actions, their inputs, sets and the manager by name.
void registerActionProperties() {
    using namespace input::actions;

    // The lambdas return the constants by value, so no address of a constant is needed and there
    // is nothing to assign to. ALL and FIRST_ACTIVE also serve below as default device ids, and
    // which of the two is used differs from class to class.
    define<FlxInputDeviceID>("flixel.input.actions.FlxInputDeviceID")
        .staticReadOnly("ALL", [] { return FlxInputDeviceID::ALL; })
        .staticReadOnly("FIRST_ACTIVE", [] { return FlxInputDeviceID::FIRST_ACTIVE; })
        .staticReadOnly("NONE", [] { return FlxInputDeviceID::NONE; });

    // Common base of the digital and analog inputs, bound without a constructor, so inputs are
    // built by name through the derived classes. The five fields can be assigned on a live input
    // and nothing here checks the new value. destroyed has a getter and no setter; compareState is
    // static and needs no input object.
    define<FlxActionInput>("flixel.input.actions.FlxActionInput")
        .field("type", &FlxActionInput::type)
        .field("device", &FlxActionInput::device)
        .field("deviceID", &FlxActionInput::deviceID)
        .field("inputID", &FlxActionInput::inputID)
        .field("trigger", &FlxActionInput::trigger)
        .readOnly("destroyed", &FlxActionInput::get_destroyed)
        .method("update", &FlxActionInput::update)
        .method("destroy", &FlxActionInput::destroy)
        .method("check", &FlxActionInput::check)
        .staticMethod("compareState", &FlxActionInput::compareState);
    // Binds no members of its own. It is a link in the class chain: the digital inputs below get
    // the FlxActionInput entries through it, and a test by class name can tell them from the
    // analog ones.
    define<FlxActionInputDigital>("flixel.input.actions.FlxActionInputDigital").extends<FlxActionInput>();
    // Made in code only, by an action's addInput: it points at an input it does not keep alive.
    define<FlxActionInputDigitalIFlxInput>("flixel.input.actions.FlxActionInputDigitalIFlxInput")
        .extends<FlxActionInputDigital>();
    // Three integers with one default, which fills the last: a call with two arguments runs with
    // FIRST_ACTIVE as the third. steamInput is lent as a raw pointer from the smart pointer that
    // holds it, so it must not be kept longer than this input.
    define<FlxActionInputDigitalSteam>("flixel.input.actions.FlxActionInputDigitalSteam")
        .extends<FlxActionInputDigital>()
        .constructorOf<int32_t, int32_t, int32_t>(defaults(FlxInputDeviceID::FIRST_ACTIVE))
        .object("steamInput", [](const FlxActionInputDigitalSteam& i) { return i.steamInput.get(); })
        .method("getSteamControllerData", &FlxActionInputDigitalSteam::getSteamControllerData);
    // Both integers are required, as no defaults are given. They have the same type, so arguments
    // passed in the wrong order are accepted without an error. Everything else about the input is
    // reached through the inherited entries.
    define<FlxActionInputDigitalKeyboard>("flixel.input.actions.FlxActionInputDigitalKeyboard")
        .extends<FlxActionInputDigital>()
        .constructorOf<int32_t, int32_t>();
    // The constructor has the same signature as the keyboard input's, so the class name alone
    // decides which device a pair of numbers is read for.
    define<FlxActionInputDigitalMouse>("flixel.input.actions.FlxActionInputDigitalMouse")
        .extends<FlxActionInputDigital>()
        .constructorOf<int32_t, int32_t>();
    // The one digital input whose constructor starts with a bool. sign stays assignable after
    // construction, and input is lent from the smart pointer inside this object, so it is valid no
    // longer than the object is.
    define<FlxActionInputDigitalMouseWheel>("flixel.input.actions.FlxActionInputDigitalMouseWheel")
        .extends<FlxActionInputDigital>()
        .constructorOf<bool, int32_t>()
        .object("input", [](const FlxActionInputDigitalMouseWheel& i) { return i.input.get(); })
        .field("sign", &FlxActionInputDigitalMouseWheel::sign);
    // Takes the same default device as the Steam digital input. The addGamepad entry of
    // FlxActionDigital repeats that default, so the two should be changed together, or an input
    // built directly and one added through an action would listen to different devices.
    define<FlxActionInputDigitalGamepad>("flixel.input.actions.FlxActionInputDigitalGamepad")
        .extends<FlxActionInputDigital>()
        .constructorOf<int32_t, int32_t, int32_t>(defaults(FlxInputDeviceID::FIRST_ACTIVE))
        .object("input", [](const FlxActionInputDigitalGamepad& i) { return i.input.get(); })
        .method("toString", &FlxActionInputDigitalGamepad::toString);
    // Names here differ by case alone: X and Y are static axis constants, x and y are the values
    // of one input. The constants are bound on this class, and EITHER is the default axis in every
    // analog constructor below. xMoved and yMoved are lent from smart pointers that this input
    // holds.
    define<FlxActionInputAnalog>("flixel.input.actions.FlxActionInputAnalog")
        .extends<FlxActionInput>()
        .staticReadOnly("X", [] { return FlxActionInputAnalog::X; })
        .staticReadOnly("Y", [] { return FlxActionInputAnalog::Y; })
        .staticReadOnly("BOTH", [] { return FlxActionInputAnalog::BOTH; })
        .staticReadOnly("EITHER", [] { return FlxActionInputAnalog::EITHER; })
        .staticReadOnly("A_X", [] { return FlxActionInputAnalog::A_X; })
        .staticReadOnly("A_Y", [] { return FlxActionInputAnalog::A_Y; })
        .field("axis", &FlxActionInputAnalog::axis)
        .field("x", &FlxActionInputAnalog::x)
        .field("y", &FlxActionInputAnalog::y)
        .object("xMoved", [](const FlxActionInputAnalog& i) { return i.xMoved.get(); })
        .object("yMoved", [](const FlxActionInputAnalog& i) { return i.yMoved.get(); })
        .method("updateValues", &FlxActionInputAnalog::updateValues)
        .method("checkAxis", &FlxActionInputAnalog::checkAxis);
    // The defaults fill the third and fourth integers, so a call with (a, b) becomes (a, b,
    // EITHER, ALL). The device default is ALL here, unlike the FIRST_ACTIVE of the gamepad
    // version, so the two lists are not interchangeable.
    define<FlxActionInputAnalogSteam>("flixel.input.actions.FlxActionInputAnalogSteam")
        .extends<FlxActionInputAnalog>()
        .constructorOf<int32_t, int32_t, int32_t, int32_t>(
            defaults(FlxActionInputAnalog::EITHER, FlxInputDeviceID::ALL));
    // Defaults are filled from the end, so a caller who wants another device must also pass the
    // axis: (a, b, EITHER, id). With two arguments the call becomes (a, b, EITHER, FIRST_ACTIVE).
    define<FlxActionInputAnalogGamepad>("flixel.input.actions.FlxActionInputAnalogGamepad")
        .extends<FlxActionInputAnalog>()
        .constructorOf<int32_t, int32_t, int32_t, int32_t>(
            defaults(FlxActionInputAnalog::EITHER, FlxInputDeviceID::FIRST_ACTIVE));
    // One required argument and five defaults: a call with just t becomes (t, EITHER, 10, 0.1,
    // false, false). pixelsPerUnit is a property and not a field so that a divisor of zero cannot
    // be assigned by name: 0 and -5 are both stored as 1, while 25 is stored as 25. The other
    // values are plain fields and are stored as given.
    define<FlxActionInputAnalogMouseMotion>("flixel.input.actions.FlxActionInputAnalogMouseMotion")
        .extends<FlxActionInputAnalog>()
        .constructorOf<int32_t, int32_t, int32_t, double, bool, bool>(
            defaults(FlxActionInputAnalog::EITHER, 10, 0.1, false, false))
        .field("lastX", &FlxActionInputAnalogMouseMotion::lastX)
        .field("lastY", &FlxActionInputAnalogMouseMotion::lastY)
        // At least 1, as the constructor makes it: the movement is divided by it.
        .property("pixelsPerUnit", &FlxActionInputAnalogMouseMotion::pixelsPerUnit,
                  [](FlxActionInputAnalogMouseMotion& i, int32_t v) { i.pixelsPerUnit = v < 1 ? 1 : v; })
        .field("deadZone", &FlxActionInputAnalogMouseMotion::deadZone)
        .field("invertX", &FlxActionInputAnalogMouseMotion::invertX)
        .field("invertY", &FlxActionInputAnalogMouseMotion::invertY)
        .method("updateXYPosition", &FlxActionInputAnalogMouseMotion::updateXYPosition);
    // Two required integers come before the same five defaults as in the base class. Since it
    // extends the mouse motion input, pixelsPerUnit is still reached through the base's setter and
    // keeps its minimum of 1. button can be changed after construction.
    define<FlxActionInputAnalogClickAndDragMouseMotion>(
        "flixel.input.actions.FlxActionInputAnalogClickAndDragMouseMotion")
        .extends<FlxActionInputAnalogMouseMotion>()
        .constructorOf<int32_t, int32_t, int32_t, int32_t, double, bool, bool>(
            defaults(FlxActionInputAnalog::EITHER, 10, 0.1, false, false))
        .field("button", &FlxActionInputAnalogClickAndDragMouseMotion::button);
    // Adds just a constructor, whose second argument defaults to EITHER; the axis and the x and y
    // values are reached through the analog base.
    define<FlxActionInputAnalogMousePosition>("flixel.input.actions.FlxActionInputAnalogMousePosition")
        .extends<FlxActionInputAnalog>()
        .constructorOf<int32_t, int32_t>(defaults(FlxActionInputAnalog::EITHER));

    // The state shared by digital and analog actions, bound with no constructor; the two derived
    // classes below supply theirs. inputs is a plain field, so assigning a whole list goes past
    // addGenericInput and checkExists, and the caller must then keep out duplicates. The
    // underscored fields can be written too, which changes what later calls find there. The flag
    // defaults differ: remove passes false and removeAll passes true.
    define<FlxAction>("flixel.input.actions.FlxAction")
        .field("type", &FlxAction::type)
        .field("name", &FlxAction::name)
        .field("triggered", &FlxAction::triggered)
        .field("steamOriginsChanged", &FlxAction::steamOriginsChanged)
        .field("steamHandle", &FlxAction::steamHandle)
        .field("inputs", &FlxAction::inputs)
        .field("_x", &FlxAction::_x)
        .field("_y", &FlxAction::_y)
        .field("_timestamp", &FlxAction::_timestamp)
        .field("_checked", &FlxAction::_checked)
        .method("getSteamOrigins", &FlxAction::getSteamOrigins)
        .method("getFirstSteamOrigin", &FlxAction::getFirstSteamOrigin)
        .staticMethod("currentTick", &FlxAction::currentTick)
        .method("check", &FlxAction::check)
        .method("update", &FlxAction::update)
        .method("destroy", &FlxAction::destroy)
        .method("addGenericInput", &FlxAction::addGenericInput)
        .method("checkExists", &FlxAction::checkExists)
        .method("remove", &FlxAction::remove, defaults(false))
        .method("removeAll", &FlxAction::removeAll, defaults(true))
        .method("match", &FlxAction::match)
        .method("toString", &FlxAction::toString);
    // Both constructor arguments have defaults, so an action can be made by name with no
    // arguments; it then has an empty name and a null callback. The callback can be assigned later
    // through its field. The default of addGamepad fills its last parameter, so the arguments
    // before it must be given.
    define<FlxActionDigital>("flixel.input.actions.FlxActionDigital")
        .extends<FlxAction>()
        .constructorOf<std::string, FlxActionDigital::Callback>(defaults("", nullptr))
        .method("add", &FlxActionDigital::add)
        .method("addKey", &FlxActionDigital::addKey)
        .method("addGamepad", &FlxActionDigital::addGamepad, defaults(FlxInputDeviceID::FIRST_ACTIVE))
        .method("addMouse", &FlxActionDigital::addMouse)
        .method("addMouseWheel", &FlxActionDigital::addMouseWheel)
        .field("callback", &FlxActionDigital::callback);
    // x and y come from getters and cannot be assigned here. The adders repeat the defaults of the
    // matching input constructors: addMouseMotion fills in EITHER, 10, 0.1, false, false, just as
    // FlxActionInputAnalogMouseMotion does. If one list changes and the other does not, the same
    // short call gives different inputs depending on how the input was made.
    define<FlxActionAnalog>("flixel.input.actions.FlxActionAnalog")
        .extends<FlxAction>()
        .constructorOf<std::string, FlxActionAnalog::Callback>(defaults("", nullptr))
        .readOnly("x", &FlxActionAnalog::get_x)
        .readOnly("y", &FlxActionAnalog::get_y)
        .method("add", &FlxActionAnalog::add)
        .method("addGamepad", &FlxActionAnalog::addGamepad,
                defaults(FlxActionInputAnalog::EITHER, FlxInputDeviceID::FIRST_ACTIVE))
        .method("addMouseMotion", &FlxActionAnalog::addMouseMotion,
                defaults(FlxActionInputAnalog::EITHER, 10, 0.1, false, false))
        .method("addMouseClickAndDragMotion", &FlxActionAnalog::addMouseClickAndDragMotion,
                defaults(FlxActionInputAnalog::EITHER, 10, 0.1, false, false))
        .method("addMousePosition", &FlxActionAnalog::addMousePosition,
                defaults(FlxActionInputAnalog::EITHER))
        .field("callback", &FlxActionAnalog::callback);

    // The name is required, unlike the name of an action, which may be left out. remove passes
    // true when its flag is omitted, the opposite of FlxAction's remove, so a call moved from one
    // to the other changes meaning. fromJson is static because it needs no existing set, and its
    // last two arguments may be omitted and are then null.
    define<FlxActionSet>("flixel.input.actions.FlxActionSet")
        .constructor([](const std::string& name) { return std::make_shared<FlxActionSet>(name); })
        .field("name", &FlxActionSet::name)
        .field("active", &FlxActionSet::active)
        .method("add", &FlxActionSet::add)
        .method("remove", &FlxActionSet::remove, defaults(true))
        .method("update", &FlxActionSet::update)
        .method("destroy", &FlxActionSet::destroy)
        .method("toJson", &FlxActionSet::toJson)
        .staticMethod("fromJson", &FlxActionSet::fromJson, defaults(nullptr, nullptr))
        .field("digitalActions", &FlxActionSet::digitalActions)
        .field("analogActions", &FlxActionSet::analogActions)
        .method("attachSteamController", &FlxActionSet::attachSteamController, defaults(true))
        .method("attachSteamControllerSub", &FlxActionSet::attachSteamControllerSub);

    // The three signals are bound by the address of the manager's own members, so a reference to
    // one must not outlive the manager. addAction and addActions use 0 when the set's number is
    // left out. deactivateSet falls back to ALL devices, while activateSet has no default and must
    // be told the device. The on... handlers are ordinary methods here, so calling one by name
    // runs its reaction directly, without the event having happened. The member is called
    // register_ because register is a C++ keyword; the bound name drops the underscore.
    define<FlxActionManager>("flixel.input.actions.FlxActionManager")
        .object("deviceConnected", &FlxActionManager::deviceConnected)
        .object("deviceDisconnected", &FlxActionManager::deviceDisconnected)
        .object("inputsChanged", &FlxActionManager::inputsChanged)
        .constructorOf<>()
        .field("defaultSet", &FlxActionManager::defaultSet)
        .field("resetOnStateSwitch", &FlxActionManager::resetOnStateSwitch)
        .method("addSet", &FlxActionManager::addSet)
        .method("getSetIndex", &FlxActionManager::getSetIndex)
        .method("removeSet", &FlxActionManager::removeSet, defaults(true))
        .method("getSet", &FlxActionManager::getSet)
        .method("getSetName", &FlxActionManager::getSetName)
        .method("addAction", &FlxActionManager::addAction, defaults(0))
        .method("removeAction", &FlxActionManager::removeAction)
        .method("activateSet", &FlxActionManager::activateSet)
        .method("deactivateSet", &FlxActionManager::deactivateSet, defaults(FlxInputDeviceID::ALL))
        .method("exportToJson", &FlxActionManager::exportToJson)
        .method("update", &FlxActionManager::update)
        .method("reset", &FlxActionManager::reset)
        // The sets and the register are read, not replaced: the register files the devices by
        // the sets' numbers in that list.
        .readOnly("sets", &FlxActionManager::sets)
        .object("register", [](const FlxActionManager& m) { return m.register_.get(); })
        .readOnly("numSets", &FlxActionManager::get_numSets)
        .method("addActions", &FlxActionManager::addActions, defaults(0))
        .method("getSetActivatedForDevice", &FlxActionManager::getSetActivatedForDevice,
                defaults(FlxInputDeviceID::ALL))
        .method("initFromJson", &FlxActionManager::initFromJson, defaults(nullptr, nullptr))
        .method("onChange", &FlxActionManager::onChange)
        .method("destroy", &FlxActionManager::destroy)
        .method("onFocus", &FlxActionManager::onFocus)
        .method("onFocusLost", &FlxActionManager::onFocusLost)
        .method("onDeviceConnected", &FlxActionManager::onDeviceConnected)
        .method("onDeviceDisconnected", &FlxActionManager::onDeviceDisconnected)
        .method("onStateSwitched", &FlxActionManager::onStateSwitched)
        .method("onSteamConnected", &FlxActionManager::onSteamConnected)
        .method("onSteamDisconnected", &FlxActionManager::onSteamDisconnected)
        .method("updateSteamControllers", &FlxActionManager::updateSteamControllers)
        .method("updateSteamOrigins", &FlxActionManager::updateSteamOrigins);

    using _FlxActionManager::ActionSetRegister;
    // The table of which set is active on which device, also reached through the manager's
    // register entry. activate and setActivate default to FIRST_ACTIVE, not to the ALL that the
    // manager's deactivateSet uses, so a short call here can cover fewer devices. The set fields
    // are assignable, and writing one goes past activate and setActivate.
    define<ActionSetRegister>("flixel.input.actions._FlxActionManager.ActionSetRegister")
        .constructorOf<>()
        .field("mouseSet", &ActionSetRegister::mouseSet)
        .field("keyboardSet", &ActionSetRegister::keyboardSet)
        .field("gamepadAllSet", &ActionSetRegister::gamepadAllSet)
        .field("steamControllerAllSet", &ActionSetRegister::steamControllerAllSet)
        .field("gamepadSets", &ActionSetRegister::gamepadSets)
        .field("steamControllerSets", &ActionSetRegister::steamControllerSets)
        .method("activate", &ActionSetRegister::activate, defaults(FlxInputDeviceID::FIRST_ACTIVE))
        .method("setActivate", &ActionSetRegister::setActivate,
                defaults(FlxInputDeviceID::FIRST_ACTIVE, true))
        .method("markActiveSets", &ActionSetRegister::markActiveSets)
        .method("syncDevice", &ActionSetRegister::syncDevice)
        .method("update", &ActionSetRegister::update)
        .method("destroy", &ActionSetRegister::destroy)
        .method("changeSteamControllerActionSet", &ActionSetRegister::changeSteamControllerActionSet)
        .staticMethod("cheapChecksum", &ActionSetRegister::cheapChecksum)
        .method("updateSteam", &ActionSetRegister::updateSteam)
        .method("updateSteamInputs", &ActionSetRegister::updateSteamInputs)
        .method("updateDigitalActionOrigins", &ActionSetRegister::updateDigitalActionOrigins)
        .method("updateAnalogActionOrigins", &ActionSetRegister::updateAnalogActionOrigins)
        .method("updateSteamOrigins", &ActionSetRegister::updateSteamOrigins);

    // The model text may be left out and is then empty; device and id are required. The device is
    // passed as FlxInputDevice and the id as a plain integer, so the order of those two matters.
    define<FlxInputDeviceObject>("flixel.input.actions.FlxInputDeviceObject")
        .constructorOf<FlxInputDevice, int32_t, std::string>(defaults(""))
        .field("device", &FlxInputDeviceObject::device)
        .field("id", &FlxInputDeviceObject::id)
        .field("model", &FlxInputDeviceObject::model)
        .method("toString", &FlxInputDeviceObject::toString);

    // The Steam bridge: there is no Steam interface here, so every query answers as with no
    // controller connected.
    using _FlxSteamController::DigitalActionData;
    // Both flags are required and both stay assignable. Records obtained through
    // getDigitalActionData below are separate copies, so writing to one does not alter what a
    // later query returns.
    define<DigitalActionData>("flixel.input.actions._FlxSteamController.DigitalActionData")
        .constructorOf<bool, bool>()
        .field("bActive", &DigitalActionData::bActive)
        .field("bState", &DigitalActionData::bState);
    using _FlxSteamController::FlxSteamControllerMetadata;
    // Built with no arguments and then filled in field by field; no setter ties the fields
    // together, so code that changes connected has to update active and handle itself if they
    // should agree.
    define<FlxSteamControllerMetadata>("flixel.input.actions._FlxSteamController.FlxSteamControllerMetadata")
        .constructorOf<>()
        .field("handle", &FlxSteamControllerMetadata::handle)
        .field("actionSet", &FlxSteamControllerMetadata::actionSet)
        .field("active", &FlxSteamControllerMetadata::active)
        .field("connected", &FlxSteamControllerMetadata::connected);
    using _FlxSteamController::FlxSteamUpdater;
    // The two times are plain fields, so they can be assigned by name without going through update
    // or reset. The focus handlers are bound like the other methods and can be called directly.
    define<FlxSteamUpdater>("flixel.input.actions._FlxSteamController.FlxSteamUpdater")
        .constructorOf<>()
        .field("controllerTime", &FlxSteamUpdater::controllerTime)
        .field("originTime", &FlxSteamUpdater::originTime)
        .method("destroy", &FlxSteamUpdater::destroy)
        .method("reset", &FlxSteamUpdater::reset)
        .method("update", &FlxSteamUpdater::update)
        .method("onFocus", &FlxSteamUpdater::onFocus)
        .method("onFocusLost", &FlxSteamUpdater::onFocusLost);
    // Everything here is static, so there is no constructor and no object to hold. controllers,
    // onControllerConnect and onOriginUpdate are single values shared by the whole program:
    // assigning one by name replaces it for every user of the class. The poll times are read
    // through lambdas and the two limits through getters, and none of the four can be assigned. No
    // method here has defaults, so every argument must be given.
    define<FlxSteamController>("flixel.input.actions.FlxSteamController")
        .staticField("controllers", &FlxSteamController::controllers)
        .staticField("onControllerConnect", &FlxSteamController::onControllerConnect)
        .staticField("onOriginUpdate", &FlxSteamController::onOriginUpdate)
        .staticReadOnly("CONTROLLER_CONNECT_POLL_TIME",
                        [] { return FlxSteamController::CONTROLLER_CONNECT_POLL_TIME; })
        .staticReadOnly("ORIGIN_DATA_POLL_TIME", [] { return FlxSteamController::ORIGIN_DATA_POLL_TIME; })
        .staticReadOnly("MAX_CONTROLLERS", &FlxSteamController::get_MAX_CONTROLLERS)
        .staticReadOnly("MAX_ORIGINS", &FlxSteamController::get_MAX_ORIGINS)
        .staticMethod("init", &FlxSteamController::init)
        .staticMethod("clear", &FlxSteamController::clear)
        .staticMethod("getActionSetHandle", &FlxSteamController::getActionSetHandle)
        .staticMethod("getDigitalActionHandle", &FlxSteamController::getDigitalActionHandle)
        .staticMethod("getAnalogActionHandle", &FlxSteamController::getAnalogActionHandle)
        .staticMethod("getCurrentActionSet", &FlxSteamController::getCurrentActionSet)
        .staticMethod("activateActionSet", &FlxSteamController::activateActionSet)
        // A new record on every call.
        .staticMethod("getDigitalActionData",
                      [](int32_t controller, int32_t action) {
                          // The record is copied into a shared object so that the caller by name
                          // gets something with its own lifetime, which can be kept after the
                          // call.
                          return std::make_shared<DigitalActionData>(
                              FlxSteamController::getDigitalActionData(controller, action));
                      })
        .staticMethod("getFirstActiveHandle", &FlxSteamController::getFirstActiveHandle)
        .staticMethod("getConnectedControllers", &FlxSteamController::getConnectedControllers);
}

}  // namespace flixel::reflect
