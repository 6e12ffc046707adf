#pragma once

#include <cstdint>

namespace flixel::input {

class FlxKeyManager;

// A read-only view of one input state over all keys of a key manager.
class FlxBaseKeyList {
public:
    int32_t status;
    FlxKeyManager* keyManager;  // the owner; lists live and die with it

    FlxBaseKeyList(int32_t status_, FlxKeyManager* keyManager_) : status(status_), keyManager(keyManager_) {}
    virtual ~FlxBaseKeyList() = default;

    bool check(int32_t keyCode) const;
    // Some key, respectively no key, is in this list's state. Not cached: every read walks the keys.
    bool get_ANY() const;
    bool get_NONE() const;
};

}  // namespace flixel::input
