/*
 * Keeps one gamepad per connected device and answers questions across all of them. Device events
 * from the platform service lead to addGamepad and removeGamepad, which create or remove the
 * gamepad and notify listeners. _gamepads is indexed by the device's index in the service at the
 * time it was added, while _activeGamepads holds the same gamepads in packed slots that are
 * reused; both can contain null entries. Most queries walk _gamepads in id order, so the lowest id
 * wins.
 */
#include "engine/input/gamepad/FlxGamepadManager.h"

#include <algorithm>
#include <cctype>

#include "engine/input/gamepad/FlxGamepadAnalogStick.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/input/GameController.h"

namespace flixel::input::gamepad {

using ID = FlxGamepadInputID;
using platform::GameController;
using platform::GameControllerEvent;

// The listeners are registered first; the loop then takes in devices that were already connected
// and would send no added event to them.
FlxGamepadManager::FlxGamepadManager() {
    // Real controllers arrive through the application's event pump once it runs.
    GameController::attachToApplication();
    GameController& service = GameController::get();
    _addedListener = service.addEventListener(GameControllerEvent::DEVICE_ADDED,
                                              [this](platform::Event& e) { onDeviceAdded(e); });
    _removedListener = service.addEventListener(GameControllerEvent::DEVICE_REMOVED,
                                                [this](platform::Event& e) { onDeviceRemoved(e); });
    _listening = true;
    const int32_t n = GameController::get_numDevices();
    for (int32_t i = 0; i < n; ++i) addGamepad(GameController::getDeviceAt(i));
}

FlxGamepadManager::~FlxGamepadManager() {
    // The service outlives every manager; a manager that goes away must not be called again.
    if (_listening) {
        GameController& service = GameController::get();
        service.removeEventListener(GameControllerEvent::DEVICE_ADDED, _addedListener);
        service.removeEventListener(GameControllerEvent::DEVICE_REMOVED, _removedListener);
    }
}

// Clearing _listening keeps the destructor from removing the same listeners a second time.
void FlxGamepadManager::destroy() {
    util::FlxDestroyUtil::destroyArray(_gamepads);
    firstActive = nullptr;
    lastActive = nullptr;
    if (_listening) {
        GameController& service = GameController::get();
        service.removeEventListener(GameControllerEvent::DEVICE_ADDED, _addedListener);
        service.removeEventListener(GameControllerEvent::DEVICE_REMOVED, _removedListener);
        _listening = false;
    }
}

// Counts every gamepad present, whether or not a button is held, unlike getActiveGamepads.
int32_t FlxGamepadManager::get_numActiveGamepads() const {
    int32_t count = 0;
    for (const auto& g : _gamepads)
        if (g) ++count;
    return count;
}

// Takes a slot in _activeGamepads, not a device id. After createByID(0) and createByID(3), slot 1
// holds the gamepad whose id is 3.
FlxGamepadManager::GamepadPtr FlxGamepadManager::getByID(int32_t slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= _activeGamepads.size()) return nullptr;
    return _activeGamepads[static_cast<size_t>(slot)];
}

// Returns the existing gamepad for the id or makes a new one; the model is used only for a new
// one. Either way it becomes lastActive, while firstActive changes only when empty.
FlxGamepadManager::GamepadPtr FlxGamepadManager::createByID(int32_t id,
                                                            std::optional<FlxGamepadModel> model) {
    if (id < 0) return nullptr;
    const auto index = static_cast<size_t>(id);
    GamepadPtr gamepad = index < _gamepads.size() ? _gamepads[index] : nullptr;
    if (!gamepad) {
        gamepad = std::make_shared<FlxGamepad>(id, this, model);
        if (index >= _gamepads.size()) _gamepads.resize(index + 1);
        _gamepads[index] = gamepad;
        // The first slot freed by a removal is reused before the list grows, so the other gamepads
        // keep their slot numbers.
        auto slot = std::find(_activeGamepads.begin(), _activeGamepads.end(), nullptr);
        if (slot != _activeGamepads.end())
            *slot = gamepad;
        else
            _activeGamepads.push_back(gamepad);
    }
    lastActive = gamepad;
    if (!firstActive) firstActive = gamepad;
    return gamepad;
}

// Both lists drop the gamepad before listeners are told, so a lookup from a listener no longer
// finds it. destroy comes after the dispatch, so listeners can still read its buttons. The local
// pointer keeps it alive until the end.
void FlxGamepadManager::removeByID(int32_t id) {
    GamepadPtr gamepad =
        id >= 0 && static_cast<size_t>(id) < _gamepads.size() ? _gamepads[static_cast<size_t>(id)] : nullptr;
    if (gamepad) {
        _gamepads[static_cast<size_t>(id)] = nullptr;
        auto slot = std::find(_activeGamepads.begin(), _activeGamepads.end(), gamepad);
        if (slot != _activeGamepads.end()) {
            *slot = nullptr;
            deviceDisconnected.dispatch(gamepad);
        }
        gamepad->destroy();
    }
    // These become null and do not move to another gamepad; the next createByID fills them.
    if (gamepad && lastActive == gamepad) lastActive = nullptr;
    if (gamepad && firstActive == gamepad) firstActive = nullptr;
}

// A device the service does not list has no index and gets no gamepad. The device is attached
// before the dispatch, so listeners can already read its name and values.
void FlxGamepadManager::addGamepad(const DevicePtr& device) {
    if (!device) return;
    device->enabled = true;
    const int32_t id = findGamepadIndex(device);
    if (id < 0) return;
    GamepadPtr gamepad = createByID(id, getModelFromDeviceName(device->name));
    gamepad->_device = device;
    deviceConnected.dispatch(gamepad);
}

// Matches by the device stored in each gamepad and does not ask the service for its index. The
// size is checked again on each pass because removeByID runs listeners, which may change the list.
void FlxGamepadManager::removeGamepad(const DevicePtr& device) {
    if (!device) return;
    const size_t n = _gamepads.size();
    for (size_t i = 0; i < n && i < _gamepads.size(); ++i) {
        const GamepadPtr& g = _gamepads[i];
        if (g && g->_device == device) removeByID(static_cast<int32_t>(i));
    }
}

int32_t FlxGamepadManager::findGamepadIndex(const DevicePtr& device) {
    if (!device) return -1;
    const int32_t n = GameController::get_numDevices();
    for (int32_t i = 0; i < n; ++i)
        if (GameController::getDeviceAt(i) == device) return i;
    return -1;
}

// Lower-cases the name and drops '-' and '_' but keeps spaces, so "Joy-Con (L)" becomes "joycon
// (l)". The tests below must be written in that form. They run from top to bottom and the first
// match wins, so their order matters when a name fits several.
FlxGamepadModel FlxGamepadManager::getModelFromDeviceName(const std::optional<std::string>& name) {
    if (!name) return FlxGamepadModel::UNKNOWN;
    std::string s;
    s.reserve(name->size());
    for (unsigned char c : *name) {
        if (c == '-' || c == '_') continue;
        s.push_back(static_cast<char>(std::tolower(c)));
    }
    auto has = [&s](const char* part) { return s.find(part) != std::string::npos; };
    if (has("ouya")) return FlxGamepadModel::OUYA;
    if (has("wireless controller") || has("ps4")) return FlxGamepadModel::PS4;
    if (has("logitech")) return FlxGamepadModel::LOGITECH;
    if ((has("xbox") && has("360")) || has("xinput")) return FlxGamepadModel::XINPUT;
    if (has("nintendo rvlcnt01tr") || has("nintendo rvlcnt01")) return FlxGamepadModel::WII_REMOTE;
    if (has("mayflash wiimote pc adapter")) return FlxGamepadModel::MAYFLASH_WII_REMOTE;
    if (has("pro controller") || has("joycon l+r")) return FlxGamepadModel::SWITCH_PRO;
    if (has("joycon (l)")) return FlxGamepadModel::SWITCH_JOYCON_LEFT;
    if (has("joycon (r)")) return FlxGamepadModel::SWITCH_JOYCON_RIGHT;
    if (has("mfi")) return FlxGamepadModel::MFI;
    return FlxGamepadModel::UNKNOWN;
}

bool FlxGamepadManager::anyButton(int32_t state) const {
    for (const auto& g : _gamepads)
        if (g && g->anyButton(state)) return true;
    return false;
}

bool FlxGamepadManager::anyInput() const {
    for (const auto& g : _gamepads)
        if (g && g->anyInput()) return true;
    return false;
}

// Each gamepad translates the logical id with its own mapping, so one id can mean different raw
// ids on different models. NONE asks whether some gamepad has no button in the state, not whether
// all do; with no gamepads the answer is false even for NONE.
bool FlxGamepadManager::anyHasState(int32_t id, int32_t state) const {
    for (const auto& g : _gamepads) {
        if (!g) continue;
        if (id == ID::ANY) {
            if (g->anyButton(state)) return true;
        } else if (id == ID::NONE) {
            if (!g->anyButton(state)) return true;
        } else if (g->checkStatusRaw(g->mapping ? g->mapping->getRawID(id) : -1, state)) {
            return true;
        }
    }
    return false;
}

bool FlxGamepadManager::anyPressed(int32_t id) const {
    return anyHasState(id, FlxInputState::PRESSED);
}
bool FlxGamepadManager::anyJustPressed(int32_t id) const {
    return anyHasState(id, FlxInputState::JUST_PRESSED);
}
bool FlxGamepadManager::anyJustReleased(int32_t id) const {
    return anyHasState(id, FlxInputState::JUST_RELEASED);
}

// Returns the first nonzero value in id order, not the largest. The stick's raw axes are applied
// to every gamepad whatever its model, and each gamepad's own dead zone mode decides what counts
// as 0.
double FlxGamepadManager::anyMovedXAxis(const std::shared_ptr<FlxGamepadAnalogStick>& stick) const {
    for (const auto& g : _gamepads) {
        if (!g) continue;
        const double v = g->getXAxisRaw(stick);
        if (v != 0) return v;  // NaN counts as moved
    }
    return 0;
}

double FlxGamepadManager::anyMovedYAxis(const std::shared_ptr<FlxGamepadAnalogStick>& stick) const {
    for (const auto& g : _gamepads) {
        if (!g) continue;
        const double v = g->getYAxisRaw(stick);
        if (v != 0) return v;
    }
    return 0;
}

// Active here means that a button is held at this moment, so a connected but idle gamepad is
// passed over.
FlxGamepadManager::GamepadPtr FlxGamepadManager::getFirstActiveGamepad() const {
    for (const auto& g : _gamepads)
        if (g && g->anyInput()) return g;
    return nullptr;
}

int32_t FlxGamepadManager::getFirstActiveGamepadID() const {
    GamepadPtr g = getFirstActiveGamepad();
    return g ? g->id : -1;
}

// The array is taken by value: results are appended to the copy, and a caller must use the
// returned vector.
std::vector<FlxGamepadManager::GamepadPtr> FlxGamepadManager::getActiveGamepads(
    std::vector<GamepadPtr> gamepadArray) const {
    for (const auto& g : _gamepads)
        if (g && g->anyInput()) gamepadArray.push_back(g);
    return gamepadArray;
}

std::vector<int32_t> FlxGamepadManager::getActiveGamepadIDs(std::vector<int32_t> idArray) const {
    for (const auto& g : _gamepads)
        if (g && g->anyInput()) idArray.push_back(g->id);
    return idArray;
}

// Copying the pointer keeps the gamepad alive during its update, and indexing with a fresh size
// check tolerates changes to the list in between.
void FlxGamepadManager::update() {
    for (size_t i = 0; i < _gamepads.size(); ++i)
        if (GamepadPtr g = _gamepads[i]) g->update();
}

void FlxGamepadManager::reset() {
    for (size_t i = 0; i < _gamepads.size(); ++i)
        if (GamepadPtr g = _gamepads[i]) g->reset();
}

// The pointer form of dynamic_cast gives null for another event type, which is then ignored.
void FlxGamepadManager::onDeviceAdded(platform::Event& event) {
    if (auto* e = dynamic_cast<GameControllerEvent*>(&event)) addGamepad(e->device);
}

void FlxGamepadManager::onDeviceRemoved(platform::Event& event) {
    if (auto* e = dynamic_cast<GameControllerEvent*>(&event)) removeGamepad(e->device);
}

}  // namespace flixel::input::gamepad
