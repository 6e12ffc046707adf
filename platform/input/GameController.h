#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/input/GameControllerDevice.h"
#include "platform/input/GameControllerEvent.h"

union SDL_Event;

namespace platform {

// The game-controller service: the connected controllers in stable slots, and "deviceAdded" /
// "deviceRemoved" events (GameControllerEvent) on the one service object. A removed device leaves
// its slot empty (getDeviceAt gives null there) and the next new device takes the first empty
// slot, so the other devices keep their indices.
//
// Devices come from SDL's game-controller API while the application's event pump runs, or from
// the injection calls below, which tests use to drive controllers with no hardware.
class GameController : public EventDispatcher {
public:
    // The one service object; listeners register on it.
    static GameController& get();

    // Slots up to the last one in use; a slot may be empty.
    static int32_t get_numDevices();
    // The device in the slot; the same object for as long as the device stays connected. Null for
    // an empty slot or an index outside the list.
    static std::shared_ptr<GameControllerDevice> getDeviceAt(int32_t index);

    // Injection: a new device with the standard control layout, put into the first empty slot,
    // announced with "deviceAdded". Returns it.
    static std::shared_ptr<GameControllerDevice> connect(const std::string& name, const std::string& id = "");
    // Frees the device's slot and announces "deviceRemoved"; nothing for a device not connected.
    static void disconnect(const std::shared_ptr<GameControllerDevice>& device);
    // Disconnects every device (tests call it between cases).
    static void disconnectAll();

    // The SDL side, called by the application's event pump. startBackend opens SDL's
    // game-controller subsystem once SDL runs (controllers already plugged in then arrive as
    // added events); handleSDLEvent turns controller events into device changes and returns
    // whether the event was one of them.
    static void startBackend();
    static bool handleSDLEvent(const SDL_Event& event);
    // Starts the backend and follows the running application's native events; does nothing
    // without an application (tests) and when already following this one.
    static void attachToApplication();

private:
    GameController() = default;
    static void add(const std::shared_ptr<GameControllerDevice>& device);
    std::vector<std::shared_ptr<GameControllerDevice>> slots_;
};

}  // namespace platform
