/*
 * Keeps connected controllers in a slot list and feeds them from SDL events. attachToApplication
 * starts the SDL subsystem and subscribes handleSDLEvent to the application's native events; that
 * function opens and closes SDL handles, keeps them in a map by instance id, and writes axis and
 * button values into the devices. Devices from SDL and from connect() both pass through add and
 * disconnect, which change the slots first and then dispatch the event. Map and slots are shared
 * static state with no locking.
 */
#include "platform/input/GameController.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <unordered_map>

#include "platform/app/Application.h"

namespace platform {

namespace {

// The layout's buttons are SDL's, in SDL's order, so a button event indexes the layout directly.
static_assert(GameControllerDevice::BUTTON_COUNT == SDL_CONTROLLER_BUTTON_MAX);
// The total alone would not notice two buttons swapped, so the first and last extended buttons are
// pinned as well.
static_assert(static_cast<int>(GameControllerButton::MISC1) == SDL_CONTROLLER_BUTTON_MISC1);
static_assert(static_cast<int>(GameControllerButton::TOUCHPAD) == SDL_CONTROLLER_BUTTON_TOUCHPAD);

// Open SDL controllers by joystick instance id.
struct SdlController {
    SDL_GameController* handle = nullptr;
    std::shared_ptr<GameControllerDevice> device;
};
std::unordered_map<SDL_JoystickID, SdlController>& sdlControllers() {
    static std::unordered_map<SDL_JoystickID, SdlController> map;
    return map;
}

double axisValue(SDL_GameControllerAxis axis, Sint16 raw) {
    // -32768 .. 32767 for sticks, 0 .. 32767 for triggers; the clamp in the device makes -32768 -1.
    (void)axis;
    return static_cast<double>(raw) / 32767.0;
}

// Motion and button events report only changes, so the full state is read when a controller is
// opened or remapped; a stick already held then shows its real value.
void readAll(SDL_GameController* handle, GameControllerDevice& device) {
    for (int a = 0; a < GameControllerDevice::AXIS_COUNT; ++a) {
        auto axis = static_cast<SDL_GameControllerAxis>(a);
        device.setAxis(static_cast<GameControllerAxis>(a),
                       axisValue(axis, SDL_GameControllerGetAxis(handle, axis)));
    }
    for (int b = 0; b < GameControllerDevice::BUTTON_COUNT; ++b)
        device.setButton(static_cast<GameControllerButton>(b),
                         SDL_GameControllerGetButton(handle, static_cast<SDL_GameControllerButton>(b)) != 0);
}

// SDL_Quit closes every controller itself; the handles are then stale and the devices gone.
void dropStaleControllers() {
    auto& map = sdlControllers();
    if (map.empty() || SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) return;
    // The devices are copied out and the map emptied before any disconnect, because that call runs
    // listeners, which must not find entries with stale handles.
    std::vector<std::shared_ptr<GameControllerDevice>> devices;
    for (auto& entry : map) devices.push_back(entry.second.device);
    map.clear();
    for (auto& d : devices) GameController::disconnect(d);
}

}  // namespace

GameController& GameController::get() {
    // Never destroyed: managers held in static storage may still unregister at exit.
    static GameController* service = new GameController();
    return *service;
}

int32_t GameController::get_numDevices() {
    // Counts inner empty slots too, so a loop up to this number has to expect null from
    // getDeviceAt.
    return static_cast<int32_t>(get().slots_.size());
}

std::shared_ptr<GameControllerDevice> GameController::getDeviceAt(int32_t index) {
    auto& slots = get().slots_;
    if (index < 0 || index >= static_cast<int32_t>(slots.size())) return nullptr;
    return slots[static_cast<size_t>(index)];
}

void GameController::add(const std::shared_ptr<GameControllerDevice>& device) {
    auto& slots = get().slots_;
    // The first gap is reused: with slots [A, empty, C] a new device gets index 1, and only a list
    // without gaps grows.
    auto it = std::find(slots.begin(), slots.end(), nullptr);
    if (it != slots.end())
        *it = device;
    else
        slots.push_back(device);
    // Slot and flag are set before the event goes out, so a listener can already find the device
    // through getDeviceAt.
    device->connected_ = true;
    GameControllerEvent event(GameControllerEvent::DEVICE_ADDED, device);
    get().dispatchEvent(event);
}

std::shared_ptr<GameControllerDevice> GameController::connect(const std::string& name,
                                                              const std::string& id) {
    auto device = std::make_shared<GameControllerDevice>(name, id);
    add(device);
    return device;
}

void GameController::disconnect(const std::shared_ptr<GameControllerDevice>& device) {
    if (!device) return;
    auto& slots = get().slots_;
    auto it = std::find(slots.begin(), slots.end(), device);
    // A device no longer in a slot ends here, so disconnecting it twice announces the removal
    // once.
    if (it == slots.end()) return;
    *it = nullptr;
    // Trailing empty slots are dropped; inner ones stay so the others keep their indices.
    while (!slots.empty() && !slots.back()) slots.pop_back();
    // By now the slot is free, so listeners see the list without the device; the event itself
    // still carries it. Removing C from [A, empty, C] leaves just [A].
    device->connected_ = false;
    GameControllerEvent event(GameControllerEvent::DEVICE_REMOVED, device);
    get().dispatchEvent(event);
}

void GameController::disconnectAll() {
    auto& slots = get().slots_;
    // The size is read anew each round because disconnect shortens the list when the last slots
    // become empty.
    for (size_t i = 0; i < slots.size(); ++i) {
        // A copy, not a reference: disconnect clears the slot, and a reference into it would turn
        // null or dangle before the event is built.
        auto device = slots[i];
        if (device) disconnect(device);
    }
    slots.clear();
}

void GameController::startBackend() {
    // This has to come before the subsystem is started again, since the stale handles are
    // recognised by the subsystem not running.
    dropStaleControllers();
    // SDL's event subsystem must already run; this function does not start SDL by itself. If the
    // controller subsystem is up there is nothing to do, and a second init would only raise SDL's
    // reference count.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0 || SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) return;
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GameController::attachToApplication() {
    // By serial, not address: a later application may be made where an earlier one was.
    static uint64_t attached = 0;
    Application* app = Application::get_current();
    if (!app || app->serial() == attached) return;
    // Remembered before subscribing, so each application gets one listener however often this is
    // called; a second one would process each event twice.
    attached = app->serial();
    startBackend();
    app->onNativeEvent.add([](const void* event) {
        if (event) handleSDLEvent(*static_cast<const SDL_Event*>(event));
    });
}

bool GameController::handleSDLEvent(const SDL_Event& e) {
    auto& map = sdlControllers();
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // In an added event, which is a device index; in the other controller events it is the
            // instance id. The id is therefore fetched from the opened handle and used as the map
            // key.
            SDL_GameController* handle = SDL_GameControllerOpen(e.cdevice.which);
            if (!handle) return true;
            SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
            if (map.count(instance)) {
                // Already open (SDL reports controllers present at start-up twice at times).
                SDL_GameControllerClose(handle);
                return true;
            }
            const char* name = SDL_GameControllerName(handle);
            if (!name) name = SDL_JoystickNameForIndex(e.cdevice.which);
            char guid[64] = {0};
            SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(SDL_GameControllerGetJoystick(handle)), guid,
                                      sizeof guid);
            auto device = std::make_shared<GameControllerDevice>(name ? name : "", guid);
            // Values are read before add announces the device, so "deviceAdded" listeners see the
            // current stick and button state.
            readAll(handle, *device);
            map[instance] = SdlController{handle, device};
            add(device);
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = map.find(e.cdevice.which);
            if (it == map.end()) return true;
            // Copied because erase destroys the entry, while handle and device are still needed
            // for the two calls after it.
            SdlController controller = it->second;
            map.erase(it);
            SDL_GameControllerClose(controller.handle);
            disconnect(controller.device);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = map.find(e.caxis.which);
            // Events for unknown controllers are dropped, and the bound matters because a larger
            // axis number would land on a button's index in the shared control list.
            if (it != map.end() && e.caxis.axis < GameControllerDevice::AXIS_COUNT)
                it->second.device->setAxis(
                    static_cast<GameControllerAxis>(e.caxis.axis),
                    axisValue(static_cast<SDL_GameControllerAxis>(e.caxis.axis), e.caxis.value));
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto it = map.find(e.cbutton.which);
            if (it != map.end() && e.cbutton.button < GameControllerDevice::BUTTON_COUNT)
                it->second.device->setButton(static_cast<GameControllerButton>(e.cbutton.button),
                                             e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERDEVICEREMAPPED: {
            auto it = map.find(e.cdevice.which);
            // A new mapping changes which physical input drives which control, so every value is
            // read again.
            if (it != map.end()) readAll(it->second.handle, *it->second.device);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace platform
