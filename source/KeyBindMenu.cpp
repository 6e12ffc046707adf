/*
 * Keeps a selection index within 0 to 3 and passes creation and updates to the substate base.
 */
#include "KeyBindMenu.h"

#include "engine/core/FlxSprite.h"
#include "engine/text/FlxText.h"

const std::array<std::string, 3> KeyBindMenu::gpBlacklist{"START", "RIGHT_TRIGGER", "LEFT_TRIGGER"};

KeyBindMenu::KeyBindMenu(uint32_t bgColor) : flixel::FlxSubState(bgColor) {}

void KeyBindMenu::create() { flixel::FlxSubState::create(); }
void KeyBindMenu::update(double elapsed) { flixel::FlxSubState::update(elapsed); }
void KeyBindMenu::textUpdate() {}
void KeyBindMenu::changeItem(int32_t amount) {
    // Overshoot lands on the opposite end and any remainder is lost: from 3, +1 or +2 gives 0;
    // from 0, -1 gives 3.
    curSelected += amount;
    if (curSelected > 3) curSelected = 0;
    if (curSelected < 0) curSelected = 3;
}
void KeyBindMenu::addKey(const std::string&) {}
void KeyBindMenu::addKeyGamepad(const std::string&) {}
void KeyBindMenu::save() {}
void KeyBindMenu::reset() {}
void KeyBindMenu::quit() {}
std::string KeyBindMenu::modeText(bool) { return {}; }
