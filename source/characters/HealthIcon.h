#pragma once

#include <optional>
#include <string>

#include "engine/core/FlxSprite.h"

// A character's face beside the health bar or a song name: two 150 x 150 cells of an icon sheet,
// normal and losing, as one animation per key that never advances by itself.
class HealthIcon : public flixel::FlxSprite {
public:
    // The sprite the icon follows, 10 pixels right of its right edge and 30 above its top.
    flixel::FlxSpritePtr sprTracker;

    // A null key counts as "bf".
    explicit HealthIcon(const std::optional<std::string>& character = std::string("bf"),
                        bool isPlayer = false);

    void update(double elapsed) override;

    // Shows cell `index` of the current animation (0 normal, 1 losing). An icon whose key has no
    // cells has no current animation: then nothing changes and false is returned.
    bool setAnimFrame(int32_t index);

    // The icon sheet a key selects.
    static std::string sheetOf(const std::string& key);
};
