#pragma once

#include <cstdint>
#include <memory>

#include "input/Controls.h"

// The players and their control sets. Player 1 exists once the game has started; player 2 only
// while two gamepads were connected at an init.
class PlayerSettings {
public:
    PlayerSettings(int32_t id, KeyboardScheme scheme);

    int32_t id;
    // Named "player<id>".
    std::shared_ptr<Controls> controls;

    void setKeyboardScheme(KeyboardScheme scheme);

    static int32_t numPlayers;
    static std::shared_ptr<PlayerSettings> player1;
    static std::shared_ptr<PlayerSettings> player2;

    // Creates player 1 if missing and attaches gamepad 0 (and, with two or more connected, player 2
    // and gamepad 1). A gamepad counted but gone from its slot is logged and not attached.
    static void init();
    static void reset();
};
