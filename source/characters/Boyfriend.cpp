/*
 * Times the player's sing poses and moves on from finished miss and death animations before the
 * shared character update runs.
 */
#include "characters/Boyfriend.h"

#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"

Boyfriend::Boyfriend(double x_, double y_, const std::optional<std::string>& character)
    : Character(x_, y_, character.value_or("bf"), true) {}

void Boyfriend::update(double elapsed) {
    // Without a current animation there is no pose to time or to finish.
    if (!debugMode && animation->get_curAnim()) {
        const std::string& name = animation->get_curAnim()->name;
        if (name.starts_with("sing"))
            holdTimer += elapsed;
        else
            holdTimer = 0;
        if (name.ends_with("miss") && animation->get_curAnim()->finished) playAnim("idle", true, false, 10);
        // Read again because the line above may have switched to "idle"; a check on the old
        // animation would judge a pose no longer playing.
        const auto& now = animation->get_curAnim();
        if (now && now->name == "firstDeath" && now->finished) playAnim("deathLoop");
    }
    Character::update(elapsed);
}
