/*
 * Tracks which set number each device is assigned to and turns that into the active flags of the
 * sets. Assignments are changed through setActivate, which touches only the register's numbers;
 * markActiveSets must then run for the sets to follow, and update runs the sets themselves.
 * Gamepads and Steam controllers each have one number for all devices plus a list per id, and the
 * number for all wins while it names an existing set. Numbers are positions in the caller's list,
 * so they must be used with the same list they were made for.
 */
#include "engine/input/actions/_FlxActionManager/ActionSetRegister.h"

#include "engine/core/FlxG.h"
#include "engine/input/actions/FlxActionSet.h"
#include "engine/input/actions/FlxSteamController.h"
#include "engine/input/gamepad/FlxGamepadManager.h"

namespace flixel::input::actions::_FlxActionManager {

namespace {
bool names(int32_t n, const ActionSetRegister::SetList& sets) {
    // The sign test comes first because a negative number cast to size_t would turn into a huge
    // index.
    return n >= 0 && static_cast<size_t>(n) < sets.size();
}

void assign(std::vector<int32_t>& list, int32_t index, int32_t value) {
    // Grows the list on demand and fills the gap with -1: writing set 2 for id 3 into an empty
    // list gives -1, -1, -1, 2. The index must not be negative, which callers check beforehand.
    if (static_cast<size_t>(index) >= list.size()) list.resize(static_cast<size_t>(index) + 1, -1);
    list[static_cast<size_t>(index)] = value;
}
}  // namespace

ActionSetRegister::ActionSetRegister() {
    // Resets the static controller list to an empty one, so each new register affects state shared
    // by the whole program.
    FlxSteamController::init();
}

void ActionSetRegister::activate(int32_t actionSet, FlxInputDevice device, int32_t deviceID) {
    setActivate(actionSet, device, deviceID, true);
}

void ActionSetRegister::setActivate(int32_t actionSet, FlxInputDevice device, int32_t deviceID,
                                    bool activate) {
    // Deactivating a set clears only assignments that hold it; another device's set stays.
    auto write = [&](int32_t& slot) {
        if (activate)
            slot = actionSet;
        else if (slot == actionSet)
            slot = -1;
    };
    switch (device) {
        case FlxInputDevice::MOUSE:
            write(mouseSet);
            break;
        case FlxInputDevice::KEYBOARD:
            write(keyboardSet);
            break;
        case FlxInputDevice::GAMEPAD: {
            // The list is none after destroy; it is created again here so that a later assignment
            // still works.
            if (!gamepadSets) gamepadSets.emplace();
            auto& list = *gamepadSets;
            // With the id NONE the set is taken off every single gamepad, whatever the activate
            // flag says; the number for all gamepads is left alone.
            if (deviceID == FlxInputDeviceID::NONE) {
                clearSetFromArray(actionSet, list);
            } else if (deviceID == FlxInputDeviceID::ALL) {
                if (activate) {
                    // One set for all gamepads replaces the individual choices, so those are wiped
                    // and cannot resurface once the common set is taken away.
                    clearSetFromArray(-1, list);
                    gamepadAllSet = actionSet;
                } else {
                    clearSetFromArray(actionSet, list);
                    write(gamepadAllSet);
                }
            } else {
                int32_t id = deviceID;
                if (id == FlxInputDeviceID::FIRST_ACTIVE) {
                    id = FlxG::gamepads ? FlxG::gamepads->getFirstActiveGamepadID() : -1;
                    // With no active gamepad there is no id to assign to, so the request is
                    // dropped.
                    if (id < 0) break;
                }
                if (id < 0) break;
                if (activate) {
                    // The entry is stored even while a set for all gamepads is in force, but takes
                    // effect only when that number names no set.
                    assign(list, id, actionSet);
                } else if (static_cast<size_t>(id) < list.size() &&
                           list[static_cast<size_t>(id)] == actionSet) {
                    list[static_cast<size_t>(id)] = -1;
                }
            }
            break;
        }
        case FlxInputDevice::STEAM_CONTROLLER: {
            if (!steamControllerSets) steamControllerSets.emplace();
            auto& list = *steamControllerSets;
            if (deviceID == FlxInputDeviceID::NONE) {
                clearSetFromArray(actionSet, list);
            } else if (deviceID == FlxInputDeviceID::ALL) {
                if (activate) {
                    steamControllerAllSet = actionSet;
                    clearSetFromArray(-1, list);
                } else {
                    write(steamControllerAllSet);
                    clearSetFromArray(actionSet, list);
                }
            } else {
                int32_t handle = deviceID;
                if (handle == FlxInputDeviceID::FIRST_ACTIVE) {
                    handle = FlxSteamController::getFirstActiveHandle();
                    // The bridge reports -1 when no controller is active, and the register then
                    // stays unchanged.
                    if (handle == -1) break;
                }
                if (handle < 0) break;
                if (activate) {
                    assign(list, handle, actionSet);
                } else if (static_cast<size_t>(handle) < list.size() &&
                           list[static_cast<size_t>(handle)] == actionSet) {
                    list[static_cast<size_t>(handle)] = -1;
                }
            }
            break;
        }
        // Expands to mouse, keyboard and gamepad; the id matters only to the gamepad call.
        case FlxInputDevice::ALL:
            setActivate(actionSet, FlxInputDevice::MOUSE, deviceID, activate);
            setActivate(actionSet, FlxInputDevice::KEYBOARD, deviceID, activate);
            setActivate(actionSet, FlxInputDevice::GAMEPAD, deviceID, activate);
            break;
        case FlxInputDevice::NONE:
            // Assigning to no device means removing the set from the devices covered by ALL, so
            // activate is forced to false.
            setActivate(actionSet, FlxInputDevice::ALL, deviceID, false);
            break;
        default:
            break;
    }
}

// Passing -1 clears every entry; another number clears only the entries equal to it. With 1, the
// list 0, 1, 1 becomes 0, -1, -1.
void ActionSetRegister::clearSetFromArray(int32_t actionSet, std::vector<int32_t>& array) {
    for (auto& entry : array)
        if (actionSet == -1 || entry == actionSet) entry = -1;
}

// All flags are cleared before any device is looked at, because syncDevice only ever switches sets
// on. With the mouse on set 0 and the keyboard on set 1, both end up active, and neither device
// undoes the other.
void ActionSetRegister::markActiveSets(const SetList& sets) {
    for (const auto& set : sets)
        if (set) set->active = false;
    syncDevice(FlxInputDevice::MOUSE, sets);
    syncDevice(FlxInputDevice::KEYBOARD, sets);
    syncDevice(FlxInputDevice::GAMEPAD, sets);
    syncDevice(FlxInputDevice::STEAM_CONTROLLER, sets);
}

void ActionSetRegister::syncDevice(FlxInputDevice device, const SetList& sets) {
    auto mark = [&](int32_t n) {
        if (names(n, sets) && sets[static_cast<size_t>(n)]) sets[static_cast<size_t>(n)]->active = true;
    };
    auto markAll = [&](int32_t all, const std::optional<std::vector<int32_t>>& list) {
        // A valid common number hides the list entirely; if it is -1 or out of range, the
        // individual entries count.
        if (names(all, sets)) {
            mark(all);
            return;
        }
        if (list)
            for (int32_t n : *list) mark(n);
    };
    switch (device) {
        case FlxInputDevice::MOUSE:
            mark(mouseSet);
            break;
        case FlxInputDevice::KEYBOARD:
            mark(keyboardSet);
            break;
        case FlxInputDevice::GAMEPAD:
            markAll(gamepadAllSet, gamepadSets);
            break;
        case FlxInputDevice::STEAM_CONTROLLER:
            markAll(steamControllerAllSet, steamControllerSets);
            break;
        default:
            break;
    }
}

void ActionSetRegister::update(const SetList& sets) {
    const size_t n = sets.size();
    // Sets added during the pass wait for the next one, and the second bound stops the loop if the
    // list shrinks. The local pointer keeps a set alive through its own update even if it is
    // removed meanwhile.
    for (size_t i = 0; i < n && i < sets.size(); ++i)
        if (auto set = sets[i]) set->update();
}

void ActionSetRegister::destroy() {
    gamepadSets.reset();
    steamControllerSets.reset();
}

void ActionSetRegister::changeSteamControllerActionSet(int32_t handle, int32_t actionSet,
                                                       const SetList* sets) {
    const int32_t current = FlxSteamController::getCurrentActionSet(handle);
    // Nothing to do when the controller already uses this set or there is no list to look in.
    if (current == actionSet || !sets) return;
    // The old set lets go of the controller before the new one takes it; a number that names no
    // set skips its half of the switch.
    if (names(current, *sets) && (*sets)[static_cast<size_t>(current)])
        (*sets)[static_cast<size_t>(current)]->attachSteamController(handle, false);
    if (names(actionSet, *sets) && (*sets)[static_cast<size_t>(actionSet)])
        (*sets)[static_cast<size_t>(actionSet)]->attachSteamController(handle, true);
}

// Folds a list into one number that depends on order as well as content: 1, 2 gives sums 3 and 4,
// hence 3 + 4 * 256 = 1027, while 2, 1 gives 3 and 5, hence 1283. Null and an empty list both give
// 0.
int32_t ActionSetRegister::cheapChecksum(const std::vector<int32_t>* list) {
    if (!list) return 0;
    int32_t sum1 = 0;
    int32_t sum2 = 0;
    for (int32_t value : *list) {
        // Signed 32-bit sums as the checksum is defined; wrap instead of overflowing.
        sum1 = static_cast<int32_t>(static_cast<uint32_t>(sum1) + static_cast<uint32_t>(value)) % 255;
        sum2 = static_cast<int32_t>(static_cast<uint32_t>(sum2) + static_cast<uint32_t>(sum1)) % 255;
    }
    return sum1 | static_cast<int32_t>(static_cast<uint32_t>(sum2) << 8);
}

}  // namespace flixel::input::actions::_FlxActionManager
