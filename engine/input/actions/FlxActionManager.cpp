/*
 * Keeps the list of action sets and a register of which set each device uses. The register refers
 * to sets by their index in the list, so the order of the list carries meaning. Adding, removing
 * and activating end in onChange, which has the register mark the active sets again; update then
 * passes the sets to the register to be run. Gamepad, Steam and state-switch events arrive through
 * callbacks that the constructor installs and unsubscribe takes down.
 */
#include "engine/input/actions/FlxActionManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/FlxG.h"
#include "engine/input/actions/FlxSteamController.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"

namespace flixel::input::actions {

using platform::Dynamic;

namespace {
// The unsigned char parameter matters: tolower is undefined for negative values other than EOF,
// which a plain char can hold.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

// The callbacks capture this without owning it, so they have to be removed before the manager is
// gone. Gamepads or signals that don't exist yet at this point are not subscribed to later.
FlxActionManager::FlxActionManager() : register_(std::make_unique<Register>()) {
    if (FlxG::gamepads) {
        _gamepads = FlxG::gamepads;
        _connectedListener = FlxG::gamepads->deviceConnected.add(
            [this](const std::shared_ptr<gamepad::FlxGamepad>& g) { onDeviceConnected(g); });
        _disconnectedListener = FlxG::gamepads->deviceDisconnected.add(
            [this](const std::shared_ptr<gamepad::FlxGamepad>& g) { onDeviceDisconnected(g); });
    }
    FlxSteamController::onControllerConnect = [this] { updateSteamControllers(); };
    FlxSteamController::onOriginUpdate = [this] { updateSteamOrigins(); };
    if (FlxG::signals) {
        _signals = FlxG::signals;
        _stateSwitchListener = FlxG::signals->preStateSwitch.add([this] { onStateSwitched(); });
    }
}

FlxActionManager::~FlxActionManager() {
    unsubscribe();
}

// Runs from destroy and again from the destructor. Resetting the weak pointers makes the second
// run skip the signals.
void FlxActionManager::unsubscribe() {
    // The signals outlive the manager; their listeners must not reach a released manager.
    if (auto g = _gamepads.lock()) {
        g->deviceConnected.remove(_connectedListener);
        g->deviceDisconnected.remove(_disconnectedListener);
    }
    _gamepads.reset();
    // Held weakly, so a manager that outlives the engine's globals at exit touches nothing freed.
    if (auto signals = _signals.lock()) signals->preStateSwitch.remove(_stateSwitchListener);
    _signals.reset();
    FlxSteamController::onControllerConnect = nullptr;
    FlxSteamController::onOriginUpdate = nullptr;
}

// Returns the index of the new set, or -1 for null or a set already in the list. Sets are
// appended, so the third one gets index 2 and existing indices stay valid.
int32_t FlxActionManager::addSet(const SetPtr& set) {
    if (!set) return -1;
    if (!sets) sets.emplace();
    if (std::find(sets->begin(), sets->end(), set) != sets->end()) return -1;
    sets->push_back(set);
    onChange();
    return static_cast<int32_t>(sets->size()) - 1;
}

// The caller must make sure that the list exists and that the index lies within it; neither is
// checked here.
void FlxActionManager::removeSetAt(size_t index, bool destroy) {
    // This copy keeps the set alive through the erase, so that it can still be destroyed
    // afterwards.
    SetPtr set = (*sets)[index];
    // The register keeps its numbers: a device on a later set now names the set that moved into
    // that place (or none past the end).
    sets->erase(sets->begin() + static_cast<std::ptrdiff_t>(index));
    if (destroy && set) set->destroy();
    onChange();
}

// Compares pointers, not names: a different set with the same name is not removed.
bool FlxActionManager::removeSet(const SetPtr& set, bool destroy) {
    if (!sets) return false;
    auto it = std::find(sets->begin(), sets->end(), set);
    if (it == sets->end()) return false;
    removeSetAt(static_cast<size_t>(it - sets->begin()), destroy);
    return true;
}

// Turns -1 and indices past the end into null, so callers can pass on a register number without
// checking it first.
FlxActionManager::SetPtr FlxActionManager::getSet(int32_t index) const {
    if (!sets || index < 0 || static_cast<size_t>(index) >= sets->size()) return nullptr;
    return (*sets)[static_cast<size_t>(index)];
}

// The first match wins, so of two sets sharing a name only the earlier one can be found here.
int32_t FlxActionManager::getSetIndex(const std::string& name) const {
    if (!sets) return -1;
    for (size_t i = 0; i < sets->size(); ++i)
        if ((*sets)[i] && (*sets)[i]->name == name) return static_cast<int32_t>(i);
    return -1;
}

std::string FlxActionManager::getSetName(int32_t index) const {
    SetPtr set = getSet(index);
    return set ? set->name : std::string();
}

// The first action added to an empty manager creates the "default" set at index 0 and activates it
// for all devices, so simple use needs no set-up. The action then goes to the set at actionSet: 0
// reaches the new set, while 1 finds none and returns false, though the default set stays.
bool FlxActionManager::addAction(const std::shared_ptr<FlxAction>& action, int32_t actionSet) {
    if (!sets) sets.emplace();
    if (sets->empty()) {
        defaultSet = std::make_shared<FlxActionSet>("default");
        const int32_t n = addSet(defaultSet);
        if (register_) register_->activate(n, FlxInputDevice::ALL, FlxInputDeviceID::ALL);
        onChange();
    }
    bool result = false;
    if (SetPtr set = getSet(actionSet)) result = set->add(action);
    onChange();
    return result;
}

// Goes on after a failure: if one of three actions is refused, the other two are still added and
// the result is false. An empty list gives true.
bool FlxActionManager::addActions(const std::vector<std::shared_ptr<FlxAction>>& actions, int32_t actionSet) {
    bool all = true;
    for (const auto& action : actions)
        if (!addAction(action, actionSet)) all = false;
    return all;
}

bool FlxActionManager::removeAction(const std::shared_ptr<FlxAction>& action, int32_t actionSet) {
    bool result = false;
    if (SetPtr set = getSet(actionSet)) result = set->remove(action);
    onChange();
    return result;
}

void FlxActionManager::activateSet(int32_t actionSet, FlxInputDevice device, int32_t deviceID) {
    if (register_) register_->activate(actionSet, device, deviceID);
    onChange();
}

// Deactivating is expressed as activating the set for the device NONE, so the register handles
// both through one call.
void FlxActionManager::deactivateSet(int32_t actionSet, int32_t deviceID) {
    if (register_) register_->activate(actionSet, FlxInputDevice::NONE, deviceID);
    onChange();
}

// Looks up the register's number for the device, then the set at that index; -1 means no set. For
// a specific gamepad or Steam id, a set assigned to all such devices comes before the device's own
// entry: with gamepadAllSet at 2 and entry 0 at 1, pad 0 gets set 2.
FlxActionManager::SetPtr FlxActionManager::getSetActivatedForDevice(FlxInputDevice device,
                                                                    int32_t deviceID) const {
    if (!register_) return nullptr;
    const Register& r = *register_;
    // The per-device lists may be absent or shorter than the id asked for; both cases give -1.
    auto entry = [](const std::optional<std::vector<int32_t>>& list, int32_t index) {
        if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return -1;
        return (*list)[static_cast<size_t>(index)];
    };
    int32_t n = -1;
    switch (device) {
        case FlxInputDevice::MOUSE:
            n = r.mouseSet;
            break;
        case FlxInputDevice::KEYBOARD:
            n = r.keyboardSet;
            break;
        case FlxInputDevice::GAMEPAD:
            if (deviceID == FlxInputDeviceID::NONE)
                n = -1;
            else if (deviceID == FlxInputDeviceID::FIRST_ACTIVE)
                n = entry(r.gamepadSets, FlxG::gamepads ? FlxG::gamepads->getFirstActiveGamepadID() : -1);
            else if (deviceID == FlxInputDeviceID::ALL)
                n = r.gamepadAllSet;
            else
                n = r.gamepadAllSet != -1 ? r.gamepadAllSet : entry(r.gamepadSets, deviceID);
            break;
        case FlxInputDevice::STEAM_CONTROLLER:
            if (deviceID == FlxInputDeviceID::NONE)
                n = -1;
            else if (deviceID == FlxInputDeviceID::ALL)
                n = r.steamControllerAllSet;
            else
                n = r.steamControllerAllSet != -1 ? r.steamControllerAllSet
                                                  : entry(r.steamControllerSets, deviceID);
            break;
        case FlxInputDevice::ALL:
            n = deviceID == FlxInputDeviceID::ALL ? r.gamepadAllSet : -1;
            break;
        default:
            n = -1;
            break;
    }
    return getSet(n);
}

// Returns the number of sets added, which is 0 for null data or when "actionSets" is not an array.
// New sets go after those already present, and both callbacks are handed to each set as it is
// built.
int32_t FlxActionManager::initFromJson(const Dynamic& data, FlxActionDigital::Callback digitalCallback,
                                       FlxActionAnalog::Callback analogCallback) {
    if (data.isNull()) return 0;
    const Dynamic& list = data.get("actionSets");
    if (!list.isArray()) return 0;
    int32_t count = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        // A record without a name builds no set; it is skipped and not counted.
        SetPtr set = FlxActionSet::fromJson(list.at(i), digitalCallback, analogCallback);
        if (set && addSet(set) != -1) ++count;
    }
    onChange();
    return count;
}

// Exports names only: each set's name and the names of its analog and digital actions. Inputs,
// triggers and activations are not written. A null set is left out, while a null action becomes a
// null entry in its list.
std::string FlxActionManager::exportToJson() const {
    Dynamic root = Dynamic::record();
    Dynamic list = Dynamic::array();
    if (sets) {
        for (const auto& set : *sets) {
            if (!set) continue;
            Dynamic r = Dynamic::record();
            r.set("name", set->name);
            Dynamic analog = Dynamic::array();
            if (set->analogActions)
                for (const auto& a : *set->analogActions) analog.push(a ? Dynamic(a->name) : Dynamic());
            Dynamic digital = Dynamic::array();
            if (set->digitalActions)
                for (const auto& a : *set->digitalActions) digital.push(a ? Dynamic(a->name) : Dynamic());
            r.set("analogActions", analog);
            r.set("digitalActions", digital);
            list.push(r);
        }
    }
    root.set("actionSets", list);
    return root.toJson("\t");
}

// Does nothing before the list of sets exists or once destroy has released the register.
void FlxActionManager::onChange() {
    if (register_ && sets) register_->markActiveSets(*sets);
}

void FlxActionManager::update() {
    if (register_ && sets) register_->update(*sets);
}

// Unsubscribing comes first so that no event reaches the manager while it is being taken apart.
// The register is not created again afterwards, so later activation calls have no effect.
void FlxActionManager::destroy() {
    unsubscribe();
    if (sets) {
        std::vector<SetPtr> list;
        // Emptying the member before the loop means that a set's destroy can't disturb the list
        // being walked, even if it calls back into the manager.
        list.swap(*sets);
        for (auto& set : list)
            if (set) set->destroy();
    }
    sets.reset();
    if (register_) register_->destroy();
    register_.reset();
    defaultSet = nullptr;
}

void FlxActionManager::onDeviceConnected(const std::shared_ptr<gamepad::FlxGamepad>& gamepad) {
    if (!gamepad) return;
    deviceConnected.dispatch(FlxInputDevice::GAMEPAD, gamepad->id,
                             lower(gamepad::toString(gamepad->get_model())));
}

// Connection is announced for every non-null pad, but disconnection only when the pad's set is
// active, so a listener can't count on the two coming in pairs.
void FlxActionManager::onDeviceDisconnected(const std::shared_ptr<gamepad::FlxGamepad>& gamepad) {
    if (!gamepad) return;
    SetPtr set = getSetActivatedForDevice(FlxInputDevice::GAMEPAD, gamepad->id);
    if (set && set->active)
        deviceDisconnected.dispatch(FlxInputDevice::GAMEPAD, gamepad->id,
                                    lower(gamepad::toString(gamepad->get_model())));
}

void FlxActionManager::onStateSwitched() {
    if (!sets) return;
    switch (resetOnStateSwitch) {
        // Each removal moves the next set to index 0, so the front is taken until none is left.
        // The list is tested again each round because destroying a set runs code outside this
        // loop.
        case ResetPolicy::ALL_SETS:
            while (sets && !sets->empty()) removeSetAt(0, true);
            defaultSet = nullptr;
            break;
        case ResetPolicy::DEFAULT_SET_ONLY:
            // The default set may have been removed already or may not be first, so it is searched
            // for. Once the pointer is cleared, addAction builds a new default only if no other
            // set remains.
            if (defaultSet) {
                auto it = std::find(sets->begin(), sets->end(), defaultSet);
                if (it != sets->end()) removeSetAt(static_cast<size_t>(it - sets->begin()), true);
            }
            defaultSet = nullptr;
            break;
        case ResetPolicy::NONE:
            break;
    }
}

void FlxActionManager::onSteamConnected(int32_t handle) {
    if (!register_) return;
    // The assignment already in the register is activated again for the new controller. A set for
    // all controllers comes first; otherwise the handle's own set is used if it is active. The
    // connection is dispatched even when neither applies.
    if (register_->steamControllerAllSet != -1) {
        register_->activate(register_->steamControllerAllSet, FlxInputDevice::STEAM_CONTROLLER,
                            FlxInputDeviceID::ALL);
        onChange();
    } else if (SetPtr set = getSetActivatedForDevice(FlxInputDevice::STEAM_CONTROLLER, handle);
               set && set->active) {
        register_->activate(getSetIndex(set->name), FlxInputDevice::STEAM_CONTROLLER, handle);
        onChange();
    }
    deviceConnected.dispatch(FlxInputDevice::STEAM_CONTROLLER, handle, "");
}

void FlxActionManager::onSteamDisconnected(int32_t handle) {
    // Negative handles are dropped before the lookup, where they could be taken for one of the
    // special device ids.
    if (handle < 0) return;
    SetPtr set = getSetActivatedForDevice(FlxInputDevice::STEAM_CONTROLLER, handle);
    if (set && set->active) deviceDisconnected.dispatch(FlxInputDevice::STEAM_CONTROLLER, handle, "");
}

}  // namespace flixel::input::actions
