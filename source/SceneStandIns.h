#pragma once

#include <optional>
#include <string>

#include "SongCharacter.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxSprite.h"

// What the song scene needs of its characters and health icons, until their own classes are in
// the tree: a sprite with a key that plays named poses, and an icon whose frame follows the bar.
// Both draw the sprite's placeholder graphic.
class SceneCharacter : public flixel::FlxSprite, public SongCharacter {
public:
    std::string curCharacter;
    bool isPlayer = false;

    // A null key counts as "bf".
    SceneCharacter(double x, double y, const std::optional<std::string>& key = std::string("bf"), bool player = false)
        : flixel::FlxSprite(x, y), curCharacter(key.value_or("bf")), isPlayer(player) {}

    void playAnim(const std::string& name, bool force = false, bool reversed = false, int32_t frame = 0) override {
        _current = name;
        if (animation && animation->getByName(name)) animation->play(name, force, reversed, frame);
    }
    void dance() { playAnim("idle"); }
    const std::string& currentAnimation() const override { return _current; }
    bool hasAnimOffset(const std::string&) const override { return false; }

private:
    std::string _current;
};

using ScenePlayer = SceneCharacter;

class SceneIcon : public flixel::FlxSprite {
public:
    explicit SceneIcon(const std::optional<std::string>& key = std::string("bf"), bool player = false)
        : key(key.value_or("bf")), isPlayer(player) {
        makeGraphic(150, 150, flixel::util::FlxColor(0x00000000u));
    }
    // Shows cell `index` of the current animation; an icon without one keeps its frame.
    bool setAnimFrame(int32_t index) {
        if (!animation || !animation->get_curAnim()) return false;
        animation->get_curAnim()->set_curFrame(index);
        return true;
    }
    std::string key;
    bool isPlayer = false;
};
