/*
 * Holds the two players and their count as static state, and ties connected gamepads to their
 * control sets. A call to init creates what is missing, keeps players that already exist, and
 * attaches gamepads by index, 0 to the first player and 1 to the second. After reset the slots are
 * empty, so the next init builds new players.
 */
#include "input/PlayerSettings.h"

#include "engine/core/FlxG.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "platform/Trace.h"

int32_t PlayerSettings::numPlayers = 0;
std::shared_ptr<PlayerSettings> PlayerSettings::player1;
std::shared_ptr<PlayerSettings> PlayerSettings::player2;

PlayerSettings::PlayerSettings(int32_t id_, KeyboardScheme scheme)
    : id(id_), controls(std::make_shared<Controls>("player" + std::to_string(id_), scheme)) {}

void PlayerSettings::setKeyboardScheme(KeyboardScheme scheme) {
    controls->setKeyboardScheme(scheme, true);
}

namespace {

// A gamepad can be counted yet missing from its slot (the first of two was unplugged); that is
// logged and nothing is attached, rather than ending the game.
bool gamepadAt(int32_t index) {
    const auto& pads = flixel::FlxG::gamepads;
    if (pads && pads->getByID(index)) return true;
    TRACE("Unexpected null gamepad. id:" + std::to_string(index));
    return false;
}

}  // namespace

void PlayerSettings::init() {
    if (!player1) {
        player1 = std::make_shared<PlayerSettings>(0, KeyboardScheme::Solo());
        ++numPlayers;
    }
    const auto& pads = flixel::FlxG::gamepads;
    const int32_t count = pads ? pads->get_numActiveGamepads() : 0;
    if (count >= 1) {
        // Leaving here skips player 2 as well: with a count of 2 but slot 0 empty, a first init
        // ends with numPlayers at 1.
        if (!gamepadAt(0)) return;
        player1->controls->addDefaultGamepad(0);
    }
    if (count >= 2) {
        if (!player2) {
            player2 = std::make_shared<PlayerSettings>(1, KeyboardScheme::None());
            ++numPlayers;
        }
        // Player 2 is created and counted before this check, so it stays even when slot 1 turns
        // out empty.
        if (!gamepadAt(1)) return;
        player2->controls->addDefaultGamepad(1);
    }
}

void PlayerSettings::reset() {
    player1 = nullptr;
    player2 = nullptr;
    numPlayers = 0;
}
