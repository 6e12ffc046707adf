/*
 * Registers every named key with the key manager, corrects the codes of incoming platform events,
 * and saves and restores key states for replays. Event handling itself stays in the base class,
 * with resolveKeyCode() as the override that translates an event into a tracked code. Recording
 * reads the current state of the tracked keys, and playback writes such states straight back into
 * them.
 */
#include "engine/input/keyboard/FlxKeyboard.h"

#include "engine/system/replay/CodeValuePair.h"
#include "platform/events/KeyboardEvent.h"

namespace flixel::input::keyboard {

FlxKeyboard::FlxKeyboard()
    : FlxKeyManager([](int32_t status, FlxKeyManager* manager) -> std::shared_ptr<FlxBaseKeyList> {
          // The lists are made as FlxKeyList objects, which is what the static casts in the
          // constructor body rely on.
          return std::make_shared<FlxKeyList>(status, manager);
      }) {
    // The fields of this class hide those of the base, so the base ones need the qualified name.
    // Without these four assignments the typed pointers would stay null.
    pressed = std::static_pointer_cast<FlxKeyList>(FlxKeyManager::pressed);
    justPressed = std::static_pointer_cast<FlxKeyList>(FlxKeyManager::justPressed);
    released = std::static_pointer_cast<FlxKeyList>(FlxKeyManager::released);
    justReleased = std::static_pointer_cast<FlxKeyList>(FlxKeyManager::justReleased);

    // ANY is a query code rather than a key, so it gets no tracked key.
    for (const auto& [name, code] : FlxKey::entries())
        if (code != FlxKey::ANY && code != FlxKey::NONE) addKey(code);

    // The character code is part of the lookup because the key code alone is ambiguous: "0_80"
    // becomes F1, while key code 80 with any other character code stays 80, which is P. A pair
    // mapped to NONE resolves to -1, a code that the loop above never registers.
    _nativeCorrection = {
        {"0_64", FlxKey::INSERT},
        {"0_65", FlxKey::END},
        {"0_67", FlxKey::PAGEDOWN},
        {"0_69", FlxKey::NONE},
        {"0_73", FlxKey::PAGEUP},
        {"0_266", FlxKey::DELETE},
        {"123_222", FlxKey::LBRACKET},
        {"125_187", FlxKey::RBRACKET},
        {"126_233", FlxKey::GRAVEACCENT},
        {"0_80", FlxKey::F1},
        {"0_81", FlxKey::F2},
        {"0_82", FlxKey::F3},
        {"0_83", FlxKey::F4},
        {"0_84", FlxKey::F5},
        {"0_85", FlxKey::F6},
        {"0_86", FlxKey::F7},
        {"0_87", FlxKey::F8},
        {"0_88", FlxKey::F9},
        {"0_89", FlxKey::F10},
        {"0_90", FlxKey::F11},
        {"48_224", FlxKey::ZERO},
        {"49_38", FlxKey::ONE},
        {"50_233", FlxKey::TWO},
        {"51_34", FlxKey::THREE},
        {"52_222", FlxKey::FOUR},
        {"53_40", FlxKey::FIVE},
        {"54_189", FlxKey::SIX},
        {"55_232", FlxKey::SEVEN},
        {"56_95", FlxKey::EIGHT},
        {"57_231", FlxKey::NINE},
        {"48_64", FlxKey::NUMPADZERO},
        {"49_65", FlxKey::NUMPADONE},
        {"50_66", FlxKey::NUMPADTWO},
        {"51_67", FlxKey::NUMPADTHREE},
        {"52_68", FlxKey::NUMPADFOUR},
        {"53_69", FlxKey::NUMPADFIVE},
        {"54_70", FlxKey::NUMPADSIX},
        {"55_71", FlxKey::NUMPADSEVEN},
        {"56_72", FlxKey::NUMPADEIGHT},
        {"57_73", FlxKey::NUMPADNINE},
        {"42_74", FlxKey::NUMPADMULTIPLY},
        {"43_75", FlxKey::NUMPADPLUS},
        {"45_77", FlxKey::NUMPADMINUS},
        {"46_78", FlxKey::NUMPADPERIOD},
        {"47_79", FlxKey::SLASH},
    };
}

void FlxKeyboard::onKeyUp(platform::KeyboardEvent& event) {
    FlxKeyManager::onKeyUp(event);
}

void FlxKeyboard::onKeyDown(platform::KeyboardEvent& event) {
    FlxKeyManager::onKeyDown(event);
}

// Character code 49 with key code 38 builds "49_38" and gives ONE. Character code 0 with the same
// key code has no entry, so 38 passes through unchanged, which is UP.
int32_t FlxKeyboard::resolveKeyCode(const platform::KeyboardEvent& event) const {
    std::string text = std::to_string(event.charCode) + "_" + std::to_string(event.keyCode);
    auto it = _nativeCorrection.find(text);
    return it == _nativeCorrection.end() ? static_cast<int32_t>(event.keyCode) : it->second;
}

// The vector is created at the first key found down, so a null result means that none was. Empty
// slots in the key array are skipped, and the exact state is stored, which keeps a fresh press
// distinct from a held key.
std::shared_ptr<std::vector<system::replay::CodeValuePair>> FlxKeyboard::record() const {
    std::shared_ptr<std::vector<system::replay::CodeValuePair>> data;
    for (const auto& key : _keyListArray) {
        if (!key || key->current == FlxInputState::RELEASED || key->current == FlxInputState::JUST_RELEASED)
            continue;
        if (!data) data = std::make_shared<std::vector<system::replay::CodeValuePair>>();
        data->emplace_back(key->ID, key->current);
    }
    return data;
}

// Codes without a tracked key are ignored. Keys that the record does not mention keep the state
// they had.
void FlxKeyboard::playback(const std::vector<system::replay::CodeValuePair>& record) {
    for (const auto& pair : record)
        if (auto key = getKey(pair.code)) key->current = pair.value;
}

}  // namespace flixel::input::keyboard
