/*
 * Generates one getter per listed key on top of the base list, so a key added to QVG_FLX_KEYS
 * gains its property without an edit here.
 */
#pragma once

#include "engine/input/FlxBaseKeyList.h"
#include "engine/input/keyboard/FlxKey.h"

namespace flixel::input::keyboard {

// One property per key name: FlxG::keys->justPressed->get_ENTER().
class FlxKeyList : public FlxBaseKeyList {
public:
    FlxKeyList(int32_t status_, FlxKeyManager* keyManager_) : FlxBaseKeyList(status_, keyManager_) {}

// For ENTER this yields get_ENTER(), which returns check(FlxKey::ENTER).
#define QVG_FLX_KEY_PROPERTY(name, code) \
    bool get_##name() const {            \
        return check(FlxKey::name);      \
    }
    QVG_FLX_KEYS(QVG_FLX_KEY_PROPERTY)
#undef QVG_FLX_KEY_PROPERTY
};

}  // namespace flixel::input::keyboard
