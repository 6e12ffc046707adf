/*
 * Answers key queries by passing the list's state to the key manager, so a list stores no key
 * states itself, and get_NONE is true for a manager without keys.
 */
#include "engine/input/FlxBaseKeyList.h"

#include "engine/input/FlxKeyManager.h"

namespace flixel::input {

bool FlxBaseKeyList::check(int32_t keyCode) const {
    return keyManager->checkStatus(keyCode, status);
}

bool FlxBaseKeyList::get_ANY() const {
    for (const auto& key : keyManager->_keyListArray)
        if (key && keyManager->checkStatus(key->ID, status)) return true;
    return false;
}

bool FlxBaseKeyList::get_NONE() const {
    return !get_ANY();
}

}  // namespace flixel::input
