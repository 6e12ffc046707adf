#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/input/FlxKeyManager.h"
#include "engine/input/keyboard/FlxKeyList.h"

namespace flixel::system::replay {
class CodeValuePair;
}

namespace flixel::input::keyboard {

// The keyboard: one tracked key per named key code, reached as FlxG::keys.
class FlxKeyboard : public FlxKeyManager {
public:
    // The manager's lists, typed so every key name can be read from them. The same objects as the
    // base fields.
    std::shared_ptr<FlxKeyList> pressed;
    std::shared_ptr<FlxKeyList> justPressed;
    std::shared_ptr<FlxKeyList> released;
    std::shared_ptr<FlxKeyList> justReleased;

    // Corrected codes of platform key events, by "<charCode>_<keyCode>".
    std::unordered_map<std::string, int32_t> _nativeCorrection;

    FlxKeyboard();

    void onKeyUp(platform::KeyboardEvent& event) override;
    void onKeyDown(platform::KeyboardEvent& event) override;
    int32_t resolveKeyCode(const platform::KeyboardEvent& event) const override;

    // Replay hooks: the keys that are down (null when none), and writing recorded states back.
    std::shared_ptr<std::vector<system::replay::CodeValuePair>> record() const;
    void playback(const std::vector<system::replay::CodeValuePair>& record);
};

}  // namespace flixel::input::keyboard
