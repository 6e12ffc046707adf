#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Dynamic.h"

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
    virtual void call(const std::string& hook) { (void)hook; }
    virtual void call(const std::string& hook, double argument) {
        (void)hook;
        (void)argument;
    }
    // The script's globals. The type names the reading ("float", "bool", ...); a global the
    // script never set reads as null. This build runs no scripts: the defaults keep nothing.
    virtual void setVar(std::string_view name, const platform::Dynamic& value) {
        (void)name;
        (void)value;
    }
    virtual platform::Dynamic getVar(std::string_view name, std::string_view type) {
        (void)name;
        (void)type;
        return {};
    }
    // Closes the script when the song is left.
    virtual void die() {}
};
