/*
 * Keeps a list of action sets next to a register that records, by position in that list, which set
 * each device uses. Callers fill sets with actions, assign them to devices with activateSet and
 * deactivateSet, and can listen to the signals for device and input changes. Because sets are
 * addressed by index, removing one shifts the numbers of those after it, so the register has to be
 * adjusted along with the list.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/IFlxInputManager.h"
#include "engine/input/actions/FlxActionSet.h"
#include "engine/input/actions/ResetPolicy.h"
#include "engine/input/actions/_FlxActionManager/ActionSetRegister.h"
#include "engine/util/FlxSignal.h"
#include "platform/Dynamic.h"

namespace flixel::input::gamepad {
class FlxGamepad;
class FlxGamepadManager;
}  // namespace flixel::input::gamepad

namespace flixel::system::frontEnds {
class SignalFrontEnd;
}

namespace flixel::input::actions {

// Owns the action sets and decides which are active: each device kind is assigned at most one
// set, and a set is active exactly while some device is assigned to it. Registered with
// FlxG.inputs, it updates the sets once per step.
class FlxActionManager : public IFlxInputManager {
public:
    using SetPtr = std::shared_ptr<FlxActionSet>;
    using Register = _FlxActionManager::ActionSetRegister;

    FlxActionManager();
    ~FlxActionManager() override;
    // One manager holds its own register and listener ids, so two copies would both claim the same
    // subscriptions.
    FlxActionManager(const FlxActionManager&) = delete;
    FlxActionManager& operator=(const FlxActionManager&) = delete;

    // None after destroy.
    std::optional<std::vector<SetPtr>> sets = std::vector<SetPtr>();
    // The assignments in here are indices into sets and mean nothing without that list in the same
    // order.
    std::unique_ptr<Register> register_;
    SetPtr defaultSet;
    util::FlxSignal3<FlxInputDevice, int32_t, std::string> deviceDisconnected;
    util::FlxSignal3<FlxInputDevice, int32_t, std::string> deviceConnected;
    util::FlxSignal1<std::vector<SetPtr>> inputsChanged;
    ResetPolicy resetOnStateSwitch = ResetPolicy::DEFAULT_SET_ONLY;

    // Gives 0 both for an empty list and after destroy, so a loop bounded by it needs no separate
    // check.
    int32_t get_numSets() const { return sets ? static_cast<int32_t>(sets->size()) : 0; }

    int32_t addSet(const SetPtr& set);
    // The destroy flag defaults to true; pass false when the set is to be used again elsewhere.
    bool removeSet(const SetPtr& set, bool destroy = true);
    SetPtr getSet(int32_t index) const;
    int32_t getSetIndex(const std::string& name) const;
    std::string getSetName(int32_t index) const;
    bool addAction(const std::shared_ptr<FlxAction>& action, int32_t actionSet = 0);
    bool addActions(const std::vector<std::shared_ptr<FlxAction>>& actions, int32_t actionSet = 0);
    bool removeAction(const std::shared_ptr<FlxAction>& action, int32_t actionSet);
    void activateSet(int32_t actionSet, FlxInputDevice device, int32_t deviceID);
    // Without a device id this addresses all devices, whereas activateSet makes the caller name
    // both device and id.
    void deactivateSet(int32_t actionSet, int32_t deviceID = FlxInputDeviceID::ALL);
    SetPtr getSetActivatedForDevice(FlxInputDevice device, int32_t deviceID = FlxInputDeviceID::ALL) const;
    int32_t initFromJson(const platform::Dynamic& data, FlxActionDigital::Callback digitalCallback = nullptr,
                         FlxActionAnalog::Callback analogCallback = nullptr);
    std::string exportToJson() const;
    void onChange();

    void update() override;
    void destroy() override;
    void reset() override {}
    void onFocus() override {}
    void onFocusLost() override {}

    void onDeviceConnected(const std::shared_ptr<gamepad::FlxGamepad>& gamepad);
    void onDeviceDisconnected(const std::shared_ptr<gamepad::FlxGamepad>& gamepad);
    void onStateSwitched();
    void onSteamConnected(int32_t handle);
    void onSteamDisconnected(int32_t handle);
    void updateSteamControllers() {}
    void updateSteamOrigins() {}

private:
    void unsubscribe();
    // Removes the set at the index and keeps every device on the set it had.
    void removeSetAt(size_t index, bool destroy);

    // Weak pointers, so the manager does not prolong the life of the objects it listens to; lock
    // and check before use.
    std::weak_ptr<gamepad::FlxGamepadManager> _gamepads;
    std::weak_ptr<system::frontEnds::SignalFrontEnd> _signals;
    // One id per subscription, needed to take back exactly the listeners this manager added.
    util::FlxListenerId _connectedListener;
    util::FlxListenerId _disconnectedListener;
    util::FlxListenerId _stateSwitchListener;
};

}  // namespace flixel::input::actions
