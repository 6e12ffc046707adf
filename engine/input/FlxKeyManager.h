#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/input/FlxBaseKeyList.h"
#include "engine/input/FlxInput.h"
#include "engine/input/IFlxInputManager.h"
#include "platform/events/EventDispatcher.h"

namespace platform {
class KeyboardEvent;
}

namespace flixel::input {

// Turns the stage's "keyDown"/"keyUp" events into one four-state input per tracked key and
// answers state queries by code, with ANY (-2) and NONE (-1). Subclasses create the keys.
class FlxKeyManager : public IFlxInputManager {
public:
    using KeyListFactory =
        std::function<std::shared_ptr<FlxBaseKeyList>(int32_t status, FlxKeyManager* manager)>;

    // When false, key events change no key state. Keys let go while disabled are released at the
    // first event or step after it is true again; keys still held stay pressed.
    bool enabled = true;
    // Events of these keys are stopped from reaching later listeners.
    std::vector<int32_t> preventDefaultKeys;
    std::shared_ptr<FlxBaseKeyList> pressed;
    std::shared_ptr<FlxBaseKeyList> justPressed;
    std::shared_ptr<FlxBaseKeyList> released;
    std::shared_ptr<FlxBaseKeyList> justReleased;

    std::vector<std::shared_ptr<FlxInput>> _keyListArray;
    std::unordered_map<int32_t, std::shared_ptr<FlxInput>> _keyListMap;

    explicit FlxKeyManager(const KeyListFactory& createKeyList);
    ~FlxKeyManager() override;
    FlxKeyManager(const FlxKeyManager&) = delete;
    FlxKeyManager& operator=(const FlxKeyManager&) = delete;

    virtual void onKeyUp(platform::KeyboardEvent& event);
    virtual void onKeyDown(platform::KeyboardEvent& event);
    virtual int32_t resolveKeyCode(const platform::KeyboardEvent& event) const;

    void update() override;
    // Releases (not resets) every key, so held keys report justReleased in the next step.
    void reset() override;
    void onFocus() override {}
    void onFocusLost() override { reset(); }
    // Drops the keys and stops listening to the stage. Safe twice.
    void destroy() override;

    bool checkStatus(int32_t keyCode, int32_t status) const;
    bool checkKeyArrayState(const std::vector<int32_t>* keys, int32_t state) const;
    bool checkKeyArrayState(const std::vector<int32_t>& keys, int32_t state) const {
        return checkKeyArrayState(&keys, state);
    }
    bool anyPressed(const std::vector<int32_t>& keys) const {
        return checkKeyArrayState(keys, FlxInputState::PRESSED);
    }
    bool anyJustPressed(const std::vector<int32_t>& keys) const {
        return checkKeyArrayState(keys, FlxInputState::JUST_PRESSED);
    }
    bool anyJustReleased(const std::vector<int32_t>& keys) const {
        return checkKeyArrayState(keys, FlxInputState::JUST_RELEASED);
    }
    // The first key in table order in the state, -1 when none.
    int32_t firstPressed() const;
    int32_t firstJustPressed() const;
    int32_t firstJustReleased() const;
    std::vector<std::shared_ptr<FlxInput>> getIsDown() const;
    std::shared_ptr<FlxInput> getKey(int32_t keyCode) const;
    bool inKeyArray(const std::vector<int32_t>* keys, const platform::KeyboardEvent& event) const;

    void updateKeyStates(int32_t keyCode, bool down);
    void handlePreventDefaultKeys(int32_t keyCode, platform::KeyboardEvent& event);

protected:
    // Adds a tracked key under its code; for subclasses filling the table.
    void addKey(int32_t keyCode);

private:
    const FlxBaseKeyList* listOfStatus(int32_t status) const;
    // Brings the keys up to date after `enabled` came back on.
    void catchUpAfterDisabled();
    void onKeyEvent(platform::KeyboardEvent& event, bool down);

    platform::EventDispatcher* _stage = nullptr;
    // The listeners reach the manager through this cell, which the destructor clears, so an
    // event dispatched after the manager is gone does nothing.
    std::shared_ptr<FlxKeyManager*> _self;
    platform::ListenerId _keyDownListener = 0;
    platform::ListenerId _keyUpListener = 0;
    // Keys the device holds by the events seen, whether or not the manager was enabled.
    std::unordered_set<int32_t> _heldCodes;
    bool _wasEnabled = true;
};

}  // namespace flixel::input
