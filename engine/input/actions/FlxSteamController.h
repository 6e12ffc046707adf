#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/actions/_FlxSteamController/DigitalActionData.h"
#include "engine/input/actions/_FlxSteamController/FlxSteamControllerMetadata.h"

namespace flixel::input::actions {

// The bridge to Steam controllers. The system has no Steam interface, so every query answers as
// if no controller were connected and the callbacks are never called.
class FlxSteamController {
public:
    FlxSteamController() = delete;

    using Metadata = _FlxSteamController::FlxSteamControllerMetadata;
    using DigitalActionData = _FlxSteamController::DigitalActionData;

    static std::optional<std::vector<std::shared_ptr<Metadata>>> controllers;
    static std::function<void()> onControllerConnect;
    static std::function<void()> onOriginUpdate;
    static constexpr double CONTROLLER_CONNECT_POLL_TIME = 0.25;
    static constexpr double ORIGIN_DATA_POLL_TIME = 1.0;

    static int32_t get_MAX_CONTROLLERS() { return 0; }
    static int32_t get_MAX_ORIGINS() { return 0; }

    static void init() { controllers.emplace(); }
    static void clear() {}
    static int32_t getActionSetHandle(const std::string&) { return -1; }
    static int32_t getDigitalActionHandle(const std::string&) { return -1; }
    static int32_t getAnalogActionHandle(const std::string&) { return -1; }
    static int32_t getCurrentActionSet(int32_t) { return -1; }
    static void activateActionSet(int32_t, int32_t) {}
    static DigitalActionData getDigitalActionData(int32_t, int32_t) {
        return DigitalActionData(false, false);
    }
    // No analog data: the record is not filled.
    template <class Record>
    static Record* getAnalogActionData(int32_t, int32_t, Record*) {
        return nullptr;
    }
    static int32_t getFirstActiveHandle() { return -1; }
    static std::vector<int32_t> getConnectedControllers() { return {}; }
};

}  // namespace flixel::input::actions
