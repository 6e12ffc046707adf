#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "characters/SongCharacter.h"
#include "engine/core/FlxSprite.h"

// A character on the song stage: a sprite with a key, a draw offset per animation, the sway or
// idle that suits the key, and (for keys that are not the player's) the return to the dance once
// a sing pose has been held long enough. The constructor builds the key's built-in row. It is
// what the song's notes see of a character (SongCharacter: holdTimer, stunned and the poses).
class Character : public flixel::FlxSprite, public SongCharacter {
public:
    using Offsets = std::map<std::string, std::array<double, 2>, std::less<>>;

    Offsets animOffsets;
    bool debugMode = false;  // the offset editor owns the character: no dancing
    bool isPlayer = false;
    std::string curCharacter = "bf";
    // holdTimer (seconds a sing pose has been held) comes with SongCharacter.
    bool danced = false;  // the side of the sway: true after "danceRight"

    // A null key counts as "bf".
    Character(double x, double y, const std::optional<std::string>& character = std::string("bf"),
              bool isPlayer = false);

    void addOffset(const std::string& name, double x = 0, double y = 0);
    // Plays the animation and moves the drawing by its offset ((0, 0) without one), even when the
    // name has no animation.
    void playAnim(const std::string& name, bool force = false, bool reversed = false,
                  int32_t frame = 0) override;
    void dance();
    void update(double elapsed) override;

    // The name of the current animation, or empty when there is none.
    const std::string& currentAnimName() const;
    const std::string& currentAnimation() const override { return currentAnimName(); }
    bool hasAnimOffset(const std::string& name) const override { return animOffsets.count(name) > 0; }

    // Declares Character, Boyfriend, HealthIcon, MenuCharacter and CharacterSetting by name.
    static void registerByName();

private:
    void applyRow();
};
