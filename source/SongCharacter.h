#pragma once

#include <cstdint>
#include <string>

// What the song's notes ask of a character: sing and miss animations, the time a sing animation
// has been held, whether it has a draw offset for an animation, and the player's stun. The
// characters' own class provides it.
class SongCharacter {
public:
    virtual ~SongCharacter() = default;

    virtual void playAnim(const std::string& name, bool force = false, bool reversed = false,
                          int32_t frame = 0) = 0;
    // Name of the animation playing; empty when none.
    virtual const std::string& currentAnimation() const = 0;
    virtual bool hasAnimOffset(const std::string& name) const = 0;

    double holdTimer = 0;
    bool stunned = false;
};

// A song's script hooks (the modchart), called with the hook name and its arguments.
class SongScript {
public:
    virtual ~SongScript() = default;
    virtual void call(const std::string& hook, double first, double second) = 0;
    virtual void call(const std::string& hook, const std::string& argument) = 0;
    // Closes the script when the song is left.
    virtual void die() {}
};
