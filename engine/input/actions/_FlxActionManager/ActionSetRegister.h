#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/input/actions/FlxInputDevice.h"
#include "engine/input/actions/FlxInputDeviceID.h"
#include "engine/util/IFlxDestroyable.h"

namespace flixel::input::actions {
class FlxActionSet;
}

namespace flixel::input::actions::_FlxActionManager {

// Which set (by its number in the manager's list) each device is assigned to; -1 is none.
class ActionSetRegister : public util::IFlxDestroyable {
public:
    using SetList = std::vector<std::shared_ptr<FlxActionSet>>;

    ActionSetRegister();

    int32_t mouseSet = -1;
    int32_t keyboardSet = -1;
    int32_t gamepadAllSet = -1;
    int32_t steamControllerAllSet = -1;
    // Per gamepad id and per Steam controller handle; none after destroy.
    std::optional<std::vector<int32_t>> gamepadSets = std::vector<int32_t>();
    std::optional<std::vector<int32_t>> steamControllerSets = std::vector<int32_t>();

    void activate(int32_t actionSet, FlxInputDevice device,
                  int32_t deviceID = FlxInputDeviceID::FIRST_ACTIVE);
    // With activate false only the assignments that hold this set are cleared.
    void setActivate(int32_t actionSet, FlxInputDevice device,
                     int32_t deviceID = FlxInputDeviceID::FIRST_ACTIVE, bool activate = true);
    static void clearSetFromArray(int32_t actionSet, std::vector<int32_t>& array);
    void markActiveSets(const SetList& sets);
    void syncDevice(FlxInputDevice device, const SetList& sets);
    void update(const SetList& sets);
    void destroy() override;

    void changeSteamControllerActionSet(int32_t handle, int32_t actionSet, const SetList* sets);
    static int32_t cheapChecksum(const std::vector<int32_t>* list);
    void updateSteam() {}
    void updateSteamInputs() {}
    void updateDigitalActionOrigins() {}
    void updateAnalogActionOrigins() {}
    std::vector<int32_t> updateSteamOrigins() { return {}; }
};

}  // namespace flixel::input::actions::_FlxActionManager
