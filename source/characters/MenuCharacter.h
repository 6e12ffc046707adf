#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/FlxSprite.h"

// Where and how large a story-menu character is drawn, and which way it faces.
class CharacterSetting {
public:
    int32_t x = 0;  // drawn this far left of the sprite's position
    int32_t y = 0;  // drawn this far above it
    double scale = 1.0;
    bool flipped = false;

    CharacterSetting(int32_t x_ = 0, int32_t y_ = 0, double scale_ = 1.0, bool flipped_ = false)
        : x(x_), y(y_), scale(scale_), flipped(flipped_) {}
};

// One of the story menu's three characters: every character's idle lives in one sheet, and
// setCharacter switches the sprite to another, placed, sized and mirrored from its setting.
class MenuCharacter : public flixel::FlxSprite {
public:
    using Settings = std::map<std::string, std::shared_ptr<CharacterSetting>, std::less<>>;

    bool flipped = false;  // the facing of this sprite's slot
    static Settings settings;

    MenuCharacter(int32_t x, int32_t y, double scale, bool flipped);

    // "" hides the sprite; a key with no setting only shows it again (with the animation
    // unchanged); a key with one plays its idle, offsets, sizes and mirrors the sprite.
    void setCharacter(const std::string& character);

    // The eight built-in rows, in order.
    static Settings defaultSettings();
};
