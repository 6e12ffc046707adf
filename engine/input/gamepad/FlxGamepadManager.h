#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/IFlxInputManager.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadModel.h"
#include "engine/util/FlxSignal.h"

namespace platform {
class GameControllerDevice;
class Event;
}  // namespace platform

namespace flixel::input::gamepad {

class FlxGamepadAnalogStick;

// The gamepad input manager (FlxG.gamepads): one FlxGamepad per connected controller, its model
// recognised from the product name. Gamepads sit in _gamepads at their id (the device's slot in
// the platform's device list) and in _activeGamepads in arrival order, where a removed gamepad
// leaves a slot the next arrival takes.
class FlxGamepadManager : public IFlxInputManager {
public:
    using GamepadPtr = std::shared_ptr<FlxGamepad>;
    using DevicePtr = std::shared_ptr<platform::GameControllerDevice>;

    FlxGamepadManager();
    ~FlxGamepadManager() override;
    FlxGamepadManager(const FlxGamepadManager&) = delete;
    FlxGamepadManager& operator=(const FlxGamepadManager&) = delete;

    GamepadPtr firstActive;
    GamepadPtr lastActive;
    std::optional<double> globalDeadZone;
    util::FlxSignal1<GamepadPtr> deviceConnected;
    util::FlxSignal1<GamepadPtr> deviceDisconnected;
    std::vector<GamepadPtr> _gamepads;
    std::vector<GamepadPtr> _activeGamepads;

    int32_t get_numActiveGamepads() const;

    GamepadPtr getByID(int32_t slot) const;
    GamepadPtr createByID(int32_t id, std::optional<FlxGamepadModel> model = std::nullopt);
    void removeByID(int32_t id);

    void addGamepad(const DevicePtr& device);
    void removeGamepad(const DevicePtr& device);
    static int32_t findGamepadIndex(const DevicePtr& device);
    static FlxGamepadModel getModelFromDeviceName(const std::optional<std::string>& name);

    bool anyButton(int32_t state = 1) const;
    bool anyInput() const;
    bool anyHasState(int32_t id, int32_t state) const;
    bool anyPressed(int32_t id) const;
    bool anyJustPressed(int32_t id) const;
    bool anyJustReleased(int32_t id) const;
    double anyMovedXAxis(const std::shared_ptr<FlxGamepadAnalogStick>& stick) const;
    double anyMovedYAxis(const std::shared_ptr<FlxGamepadAnalogStick>& stick) const;
    GamepadPtr getFirstActiveGamepad() const;
    int32_t getFirstActiveGamepadID() const;
    std::vector<GamepadPtr> getActiveGamepads(std::vector<GamepadPtr> gamepadArray = {}) const;
    std::vector<int32_t> getActiveGamepadIDs(std::vector<int32_t> idArray = {}) const;

    void update() override;
    void reset() override;
    void onFocus() override {}
    void onFocusLost() override { reset(); }
    void destroy() override;

private:
    void onDeviceAdded(platform::Event& event);
    void onDeviceRemoved(platform::Event& event);

    uint64_t _addedListener = 0;
    uint64_t _removedListener = 0;
    bool _listening = false;
};

}  // namespace flixel::input::gamepad
