/*
 * Feeds key events into a table of inputs and answers queries from it. An event is resolved to a
 * code, noted as held or let go, and passed to the input under that code if the manager is
 * enabled; update then moves the inputs on by one step. The array and the map share the same
 * inputs: walks use the array, lookups by code the map. Queries for -2 and -1 go through the key
 * lists, which call back into checkStatus key by key.
 */
#include "engine/input/FlxKeyManager.h"

#include <algorithm>

#include "engine/core/FlxG.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"

namespace flixel::input {

FlxKeyManager::FlxKeyManager(const KeyListFactory& createKeyList)
    : _self(std::make_shared<FlxKeyManager*>(this)) {
    _stage = FlxG::get_stage();
    if (_stage) {
        std::weak_ptr<FlxKeyManager*> self = _self;
        _keyDownListener =
            _stage->addEventListener(platform::KeyboardEvent::KEY_DOWN, [self](platform::Event& e) {
                if (auto cell = self.lock(); cell && *cell)
                    (*cell)->onKeyDown(static_cast<platform::KeyboardEvent&>(e));
            });
        _keyUpListener =
            _stage->addEventListener(platform::KeyboardEvent::KEY_UP, [self](platform::Event& e) {
                if (auto cell = self.lock(); cell && *cell)
                    (*cell)->onKeyUp(static_cast<platform::KeyboardEvent&>(e));
            });
    }
    pressed = createKeyList(FlxInputState::PRESSED, this);
    released = createKeyList(FlxInputState::RELEASED, this);
    justPressed = createKeyList(FlxInputState::JUST_PRESSED, this);
    justReleased = createKeyList(FlxInputState::JUST_RELEASED, this);
}

FlxKeyManager::~FlxKeyManager() {
    // The stage may already be gone at exit; the cleared cell silences any listener left on it.
    *_self = nullptr;
}

void FlxKeyManager::addKey(int32_t keyCode) {
    // Add each code once: a second add takes over the map entry, while the first input stays in
    // the array, where walks still see it but key events no longer reach it.
    auto key = std::make_shared<FlxInput>(keyCode);
    _keyListArray.push_back(key);
    _keyListMap[keyCode] = key;
}

void FlxKeyManager::onKeyUp(platform::KeyboardEvent& event) {
    onKeyEvent(event, false);
}

void FlxKeyManager::onKeyDown(platform::KeyboardEvent& event) {
    onKeyEvent(event, true);
}

void FlxKeyManager::onKeyEvent(platform::KeyboardEvent& event, bool down) {
    int32_t code = resolveKeyCode(event);
    // Stopping the event and noting the held code come before the enabled check, so a disabled
    // manager still does both.
    handlePreventDefaultKeys(code, event);
    if (down)
        _heldCodes.insert(code);
    else
        _heldCodes.erase(code);
    if (!enabled) {
        _wasEnabled = false;
        return;
    }
    // Has to follow the change to _heldCodes: on a key-down the code is already in the set, so the
    // catch-up leaves that key pressed.
    catchUpAfterDisabled();
    auto it = _keyListMap.find(code);
    if (it == _keyListMap.end() || !it->second) return;
    if (down)
        it->second->press();
    else
        it->second->releaseWhenSeen();
}

int32_t FlxKeyManager::resolveKeyCode(const platform::KeyboardEvent& event) const {
    return static_cast<int32_t>(event.keyCode);
}

void FlxKeyManager::catchUpAfterDisabled() {
    if (!enabled || _wasEnabled) return;
    _wasEnabled = true;
    // A key let go while disabled would otherwise stay pressed until its next key-up.
    for (const auto& key : _keyListArray)
        if (key && key->get_pressed() && !_heldCodes.count(key->ID)) key->release();
}

void FlxKeyManager::update() {
    // Catching up before the keys step gives a late release one step as JUST_RELEASED; done
    // afterwards, it would show for two. The keys step even while disabled, so a just-state still
    // settles.
    if (!enabled)
        _wasEnabled = false;
    else
        catchUpAfterDisabled();
    for (const auto& key : _keyListArray)
        if (key) key->update();
}

// Calling release directly does not wait for a step to see the press: a state of 2 or 1 becomes
// -1, and -1 becomes 0. _heldCodes stays as it is.
void FlxKeyManager::reset() {
    for (const auto& key : _keyListArray)
        if (key) key->release();
}

void FlxKeyManager::destroy() {
    _keyListArray.clear();
    _keyListMap.clear();
    // The stage listeners go too, so later key events never reach a destroyed manager.
    if (_stage) {
        _stage->removeEventListener(platform::KeyboardEvent::KEY_DOWN, _keyDownListener);
        _stage->removeEventListener(platform::KeyboardEvent::KEY_UP, _keyUpListener);
        _stage = nullptr;
    }
}

const FlxBaseKeyList* FlxKeyManager::listOfStatus(int32_t status) const {
    switch (status) {
        case FlxInputState::JUST_RELEASED:
            return justReleased.get();
        case FlxInputState::RELEASED:
            return released.get();
        case FlxInputState::PRESSED:
            return pressed.get();
        case FlxInputState::JUST_PRESSED:
            return justPressed.get();
        default:
            return nullptr;
    }
}

// For -2 and -1 the list walks the keys and calls back here with their IDs, so no tracked key may
// have one of those codes, or the calls could go round without end.
bool FlxKeyManager::checkStatus(int32_t keyCode, int32_t status) const {
    if (keyCode == -2 || keyCode == -1) {
        const FlxBaseKeyList* list = listOfStatus(status);
        if (!list) return false;
        return keyCode == -2 ? list->get_ANY() : list->get_NONE();
    }
    auto it = _keyListMap.find(keyCode);
    if (it == _keyListMap.end() || !it->second) return false;
    return it->second->hasState(status);
}

// One match is enough, so an empty array gives false. With {-1, 32} and PRESSED the answer is true
// when no key is down or when key 32 is.
bool FlxKeyManager::checkKeyArrayState(const std::vector<int32_t>* keys, int32_t state) const {
    if (!keys) return false;
    for (int32_t code : *keys) {
        if (code == -2 || code == -1) {
            const FlxBaseKeyList* list = listOfStatus(state);
            if (list && (code == -2 ? list->get_ANY() : list->get_NONE())) return true;
            continue;
        }
        auto it = _keyListMap.find(code);
        if (it != _keyListMap.end() && it->second && it->second->hasState(state)) return true;
    }
    return false;
}

// Counts a key in JUST_PRESSED too, while the two methods below match one exact state.
int32_t FlxKeyManager::firstPressed() const {
    for (const auto& key : _keyListArray)
        if (key && key->get_pressed()) return key->ID;
    return -1;
}

int32_t FlxKeyManager::firstJustPressed() const {
    for (const auto& key : _keyListArray)
        if (key && key->current == FlxInputState::JUST_PRESSED) return key->ID;
    return -1;
}

int32_t FlxKeyManager::firstJustReleased() const {
    for (const auto& key : _keyListArray)
        if (key && key->current == FlxInputState::JUST_RELEASED) return key->ID;
    return -1;
}

std::vector<std::shared_ptr<FlxInput>> FlxKeyManager::getIsDown() const {
    std::vector<std::shared_ptr<FlxInput>> down;
    for (const auto& key : _keyListArray)
        if (key && key->get_pressed()) down.push_back(key);
    return down;
}

std::shared_ptr<FlxInput> FlxKeyManager::getKey(int32_t keyCode) const {
    auto it = _keyListMap.find(keyCode);
    return it == _keyListMap.end() ? nullptr : it->second;
}

// Compares codes only and ignores key state; -2 matches whatever key the event carries, while -1
// has no special meaning here.
bool FlxKeyManager::inKeyArray(const std::vector<int32_t>* keys, const platform::KeyboardEvent& event) const {
    if (!keys) return false;
    int32_t code = resolveKeyCode(event);
    for (int32_t key : *keys)
        if (key == code || key == -2) return true;
    return false;
}

// Works whether or not the manager is enabled and leaves _heldCodes alone, so a key pressed only
// through here counts as let go at the next catch-up.
void FlxKeyManager::updateKeyStates(int32_t keyCode, bool down) {
    auto it = _keyListMap.find(keyCode);
    if (it == _keyListMap.end() || !it->second) return;
    if (down)
        it->second->press();
    else
        it->second->releaseWhenSeen();
}

// An untracked key is left alone even when its code is listed.
void FlxKeyManager::handlePreventDefaultKeys(int32_t keyCode, platform::KeyboardEvent& event) {
    auto it = _keyListMap.find(keyCode);
    if (it == _keyListMap.end() || !it->second) return;
    if (std::find(preventDefaultKeys.begin(), preventDefaultKeys.end(), it->second->ID) !=
        preventDefaultKeys.end()) {
        event.stopImmediatePropagation();
        event.stopPropagation();
    }
}

}  // namespace flixel::input
