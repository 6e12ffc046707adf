#pragma once

// Where the story menu's three characters stand and how each character key sits in its slot.
// The menu builds its sprites from these numbers, and the content tool shapes each character's
// frames of the story-menu sheet for the slot it is shown in, so the two cannot drift apart.

#include <array>

#include "content/ContentTable.h"

namespace content::storymenu {

// A slot of the yellow band: the sprite's position, its size against the sheet's first frame,
// and the facing of the slot.
struct Slot {
    int x, y;
    double scale;
    bool flipped;
};

inline constexpr Slot kOpponentSlot{0, 100, 0.5, false};
inline constexpr Slot kPlayerSlot{450, 25, 0.9, true};
inline constexpr Slot kGirlfriendSlot{850, 100, 0.5, true};

// A character key's placement: drawn (x, y) left of and above the sprite's position, `scale`
// times the slot's width, mirrored when `flipped` differs from the slot's facing.
struct Placement {
    Key key;
    int x, y;
    double scale;
    bool flipped;
};

inline constexpr std::array<Placement, 8> kPlacements = {{
    {kPlayerKey, 0, -20, 1.0, true},
    {kGirlfriendKey, 50, 80, 1.5, true},
    {"dad", -15, 130, 1.0, false},
    {role::kSwayOpponent, 20, 30, 1.0, false},
    {"lomar", 0, 0, 1.0, true},
    {role::kWeek4Opponent, -30, 140, 0.85, false},
    {role::kWeek5Pair, 100, 130, 1.8, false},
    {"kivvet", -40, -45, 1.4, false},
}};

}  // namespace content::storymenu
