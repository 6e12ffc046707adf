/*
 * Carries the device concerned to listeners of the controller service when it is added or removed.
 */
#pragma once

#include <memory>

#include "platform/events/Event.h"
#include "platform/input/GameControllerDevice.h"

namespace platform {

// "deviceAdded" and "deviceRemoved" of the game-controller service.
class GameControllerEvent : public Event {
public:
    static constexpr const char* DEVICE_ADDED = "deviceAdded";
    static constexpr const char* DEVICE_REMOVED = "deviceRemoved";

    GameControllerEvent(std::string type_, std::shared_ptr<GameControllerDevice> device_)
        : Event(std::move(type_)), device(std::move(device_)) {}

    // Shared ownership keeps the device usable for listeners even after its slot has been cleared.
    std::shared_ptr<GameControllerDevice> device;
};

}  // namespace platform
