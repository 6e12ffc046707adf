#pragma once

#include <array>
#include <cstdint>

namespace flixel {
class FlxSprite;
}

// The atlas animations of a strum arrow, per lane (left, down, up, right): the prefixes of its
// resting, pressed and lit frames, and the four colour names with their prefixes. The song and
// the gameplay layout screen draw the same arrows from tables of their own.
struct StrumLanes {
    struct Lane {
        const char* staticPrefix;
        const char* pressed;
        const char* confirm;
    };
    struct Colour {
        const char* name;
        const char* prefix;
    };
    // The content library of the arrow atlas (null: the default one).
    const char* library;
    std::array<Colour, 4> colours;
    std::array<Lane, 4> lanes;
};

// A strum arrow of the normal style for this lane: the note atlas, the colour animations and the
// lane's "static", "pressed" and "confirm" (24 fps, not looped), scaled to 0.7 and smoothed, moved
// one lane width per lane from where it stands.
void makeStrumArrow(flixel::FlxSprite& arrow, int32_t lane, const StrumLanes& table);
