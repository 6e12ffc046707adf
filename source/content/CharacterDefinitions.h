#pragma once

// The built-in character table: one row per character key, with its atlas, animations, draw
// offsets, start animation and display steps. Character's constructor applies the row of its
// key; there are no character data files.

#include <cstdint>
#include <span>
#include <string_view>

namespace characters {

enum class AtlasKind : uint8_t { Sparrow, Packer };

struct AnimDef {
    std::string_view name;
    std::string_view prefix;
    int32_t frameRate = 24;
    bool looped = false;
    std::span<const int32_t> indices = {};  // empty: by prefix; else prefix + index, postfix ""
    bool byIndices = false;
};

struct OffsetDef {
    std::string_view name;
    double x = 0;
    double y = 0;
};

// What a row does after its animations and offsets, in the row's order.
enum class Step : uint8_t {
    Start,         // playAnim of the start animation
    PixelScale,    // setGraphicSize(6 x width), updateHitbox; daPixelZoom in place of 6 when asked
    UpdateHitbox,  // updateHitbox alone
    Shrink,        // width and height less 100 each
    NoSmoothing,   // antialiasing off
    Mirror,        // flipX on
};

struct Row {
    std::string_view key;
    AtlasKind kind = AtlasKind::Sparrow;
    std::string_view atlas;
    std::string_view library;    // empty: none
    std::string_view fireAtlas;  // used instead while PlayState.firemode is on (one row)
    std::span<const AnimDef> anims;
    std::span<const AnimDef> playerAnims;  // when set, used instead of anims on the player's side
    std::span<const OffsetDef> offsets;
    std::string_view start;  // empty: none
    std::span<const Step> steps;
    bool traced = false;             // writes the atlas's frame count
    bool playFirstDeath = false;     // plays "firstDeath" on the controller before the offsets
    bool zoomFromPlayState = false;  // pixel scaling by PlayState.daPixelZoom
};

// Every row, in table order.
std::span<const Row> table();
// The row of exactly this key, or null.
const Row* find(std::string_view key);

}  // namespace characters
