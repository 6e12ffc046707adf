#pragma once

#include <optional>
#include <string>

#include "characters/Character.h"

// The player's character: always on the player's side, with its own hold timer, the return to
// "idle" after a miss pose and the step from the first death animation to its loop.
// `stunned` (the player died in this song; misses are ignored) comes with SongCharacter.
class Boyfriend : public Character {
public:
    Boyfriend(double x, double y, const std::optional<std::string>& character = std::string("bf"));

    void update(double elapsed) override;
};
