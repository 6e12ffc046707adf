/*
 * Registers the input action classes by name: device constants, the digital and analog inputs, the
 * actions that hold them, the sets that group actions, and the manager over the sets. The extends
 * calls mirror the C++ inheritance, so shared members are declared once on FlxActionInput and
 * FlxAction. Those two, and the digital and analog input bases, have no constructor entry; scripts
 * make the concrete classes instead. Inputs can be built by name and passed to an action's add, or
 * made through shortcuts such as addKey. The defaults of both routes must agree, or the same input
 * would behave differently depending on how it was added.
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
#include "engine/input/actions/FlxActionInputDigital.h"
#include "engine/input/actions/FlxActionInputDigitalGamepad.h"
#include "engine/input/actions/FlxActionInputDigitalKeyboard.h"
#include "engine/input/actions/FlxActionInputDigitalMouse.h"
#include "engine/input/actions/FlxActionInputDigitalMouseWheel.h"
#include "engine/input/actions/FlxActionManager.h"
#include "engine/input/actions/FlxActionSet.h"
#include "engine/input/actions/FlxInputDeviceID.h"
#include "engine/reflect/Registry.h"

namespace flixel::reflect {

// Input actions, their inputs, sets and the manager by name.
void registerActionProperties() {
    using namespace input::actions;

    // These constants are returned by value from lambdas, so a script can read them but not change
    // them. FIRST_ACTIVE and ALL also serve as defaults in the tables below, which read them from
    // the class instead of repeating their numbers.
    define<FlxInputDeviceID>("flixel.input.actions.FlxInputDeviceID")
        .staticReadOnly("ALL", [] { return FlxInputDeviceID::ALL; })
        .staticReadOnly("FIRST_ACTIVE", [] { return FlxInputDeviceID::FIRST_ACTIVE; })
        .staticReadOnly("NONE", [] { return FlxInputDeviceID::NONE; });

    // The fields are open to writing by name, but destroyed is read through its getter and has no
    // setter, so a script ends an input by calling destroy and not by setting a flag. compareState
    // is static and needs no input object.
    define<FlxActionInput>("flixel.input.actions.FlxActionInput")
        .field("type", &FlxActionInput::type)
        .field("device", &FlxActionInput::device)
        .field("deviceID", &FlxActionInput::deviceID)
        .field("inputID", &FlxActionInput::inputID)
        .field("trigger", &FlxActionInput::trigger)
        .readOnly("destroyed", &FlxActionInput::get_destroyed)
        .method("update", &FlxActionInput::update)
        .method("destroy", &FlxActionInput::destroy)
        .staticMethod("compareState", &FlxActionInput::compareState);
    // Adds no members of its own; it is the link through which the four digital inputs below reach
    // the FlxActionInput entries.
    define<FlxActionInputDigital>("flixel.input.actions.FlxActionInputDigital").extends<FlxActionInput>();
    // Both integers are required, since no defaults are given. The mouse button input below has
    // the same parameter types, so swapping the two classes by mistake would still match by type.
    define<FlxActionInputDigitalKeyboard>("flixel.input.actions.FlxActionInputDigitalKeyboard")
        .extends<FlxActionInputDigital>()
        .constructorOf<int32_t, int32_t>();
    define<FlxActionInputDigitalMouse>("flixel.input.actions.FlxActionInputDigitalMouse")
        .extends<FlxActionInputDigital>()
        .constructorOf<int32_t, int32_t>();
    // The first argument is a bool here, unlike the keyboard and mouse button inputs, which start
    // with an integer.
    define<FlxActionInputDigitalMouseWheel>("flixel.input.actions.FlxActionInputDigitalMouseWheel")
        .extends<FlxActionInputDigital>()
        .constructorOf<bool, int32_t>();
    // Of the three integers just the last may be left out, and it then becomes FIRST_ACTIVE;
    // addGamepad on the digital action uses the same default.
    define<FlxActionInputDigitalGamepad>("flixel.input.actions.FlxActionInputDigitalGamepad")
        .extends<FlxActionInputDigital>()
        .constructorOf<int32_t, int32_t, int32_t>(defaults(FlxInputDeviceID::FIRST_ACTIVE));
    // The axis choices are declared on this base, and EITHER is the default axis in the analog
    // constructors and add shortcuts below.
    define<FlxActionInputAnalog>("flixel.input.actions.FlxActionInputAnalog")
        .extends<FlxActionInput>()
        .staticReadOnly("X", [] { return FlxActionInputAnalog::X; })
        .staticReadOnly("Y", [] { return FlxActionInputAnalog::Y; })
        .staticReadOnly("BOTH", [] { return FlxActionInputAnalog::BOTH; })
        .staticReadOnly("EITHER", [] { return FlxActionInputAnalog::EITHER; });
    // Two of the four integers have defaults, so a call with two arguments gets EITHER for the
    // third and FIRST_ACTIVE for the fourth. To name a device, the axis must be given as well,
    // because arguments are filled in order.
    define<FlxActionInputAnalogGamepad>("flixel.input.actions.FlxActionInputAnalogGamepad")
        .extends<FlxActionInputAnalog>()
        .constructorOf<int32_t, int32_t, int32_t, int32_t>(
            defaults(FlxActionInputAnalog::EITHER, FlxInputDeviceID::FIRST_ACTIVE));
    // Five defaults cover six parameters, so the first integer alone is required. A call with one
    // argument gets EITHER, 10, 0.1, false and false for the rest.
    define<FlxActionInputAnalogMouseMotion>("flixel.input.actions.FlxActionInputAnalogMouseMotion")
        .extends<FlxActionInputAnalog>()
        .constructorOf<int32_t, int32_t, int32_t, double, bool, bool>(
            defaults(FlxActionInputAnalog::EITHER, 10, 0.1, false, false));
    // One more leading integer than plain mouse motion makes two arguments required, while the
    // five defaults stay the same. It extends the motion input, not the analog base directly.
    define<FlxActionInputAnalogClickAndDragMouseMotion>(
        "flixel.input.actions.FlxActionInputAnalogClickAndDragMouseMotion")
        .extends<FlxActionInputAnalogMouseMotion>()
        .constructorOf<int32_t, int32_t, int32_t, int32_t, double, bool, bool>(
            defaults(FlxActionInputAnalog::EITHER, 10, 0.1, false, false));
    define<FlxActionInputAnalogMousePosition>("flixel.input.actions.FlxActionInputAnalogMousePosition")
        .extends<FlxActionInputAnalog>()
        .constructorOf<int32_t, int32_t>(defaults(FlxActionInputAnalog::EITHER));

    // Note the opposite defaults: remove passes false for its last argument when it is left out,
    // while removeAll passes true.
    define<FlxAction>("flixel.input.actions.FlxAction")
        .field("type", &FlxAction::type)
        .field("name", &FlxAction::name)
        .field("triggered", &FlxAction::triggered)
        .field("steamOriginsChanged", &FlxAction::steamOriginsChanged)
        .method("check", &FlxAction::check)
        .method("update", &FlxAction::update)
        .method("destroy", &FlxAction::destroy)
        .method("addGenericInput", &FlxAction::addGenericInput)
        .method("checkExists", &FlxAction::checkExists)
        .method("remove", &FlxAction::remove, defaults(false))
        .method("removeAll", &FlxAction::removeAll, defaults(true))
        .method("match", &FlxAction::match)
        .method("toString", &FlxAction::toString);
    // The callback may be left out and is then null. addKey, addMouse and addMouseWheel need their
    // full argument lists; addGamepad can omit its last one.
    define<FlxActionDigital>("flixel.input.actions.FlxActionDigital")
        .extends<FlxAction>()
        .constructorOf<std::string, FlxActionDigital::Callback>(defaults("", nullptr))
        .method("add", &FlxActionDigital::add)
        .method("addKey", &FlxActionDigital::addKey)
        .method("addGamepad", &FlxActionDigital::addGamepad, defaults(FlxInputDeviceID::FIRST_ACTIVE))
        .method("addMouse", &FlxActionDigital::addMouse)
        .method("addMouseWheel", &FlxActionDigital::addMouseWheel);
    // x and y have getters but no setters, so scripts read the action's values without writing
    // them. The defaults of the add shortcuts repeat those of the matching input constructors
    // above, so a change to 10 or 0.1 has to be made in both places.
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
                defaults(FlxActionInputAnalog::EITHER));

    // By name a set is made from its name alone, and actions are then put in with add. Here remove
    // defaults to true, the reverse of FlxAction::remove. fromJson is static, because it is called
    // without an existing set, and its last two arguments may be null.
    define<FlxActionSet>("flixel.input.actions.FlxActionSet")
        .constructor([](const std::string& name) { return std::make_shared<FlxActionSet>(name); })
        .field("name", &FlxActionSet::name)
        .field("active", &FlxActionSet::active)
        .method("add", &FlxActionSet::add)
        .method("remove", &FlxActionSet::remove, defaults(true))
        .method("update", &FlxActionSet::update)
        .method("destroy", &FlxActionSet::destroy)
        .method("toJson", &FlxActionSet::toJson)
        .staticMethod("fromJson", &FlxActionSet::fromJson, defaults(nullptr, nullptr));

    // Switching sets is not symmetrical: activateSet has no defaults, so the device must be given,
    // while deactivateSet without one applies to FlxInputDeviceID::ALL. addAction falls back to 0
    // for its last argument, and removeSet to true.
    define<FlxActionManager>("flixel.input.actions.FlxActionManager")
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
        .method("reset", &FlxActionManager::reset);
}

}  // namespace flixel::reflect
