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

    GameControllerEvent(std::string type, std::shared_ptr<GameControllerDevice> device)
        : Event(std::move(type)), device(std::move(device)) {}

    std::shared_ptr<GameControllerDevice> device;
};

}  // namespace platform
