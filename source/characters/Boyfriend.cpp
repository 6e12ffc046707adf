#include "characters/Boyfriend.h"

#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"

namespace {

bool startsWith(const std::string& s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

Boyfriend::Boyfriend(double x, double y, const std::optional<std::string>& character)
    : Character(x, y, character.value_or("bf"), true) {}

void Boyfriend::update(double elapsed) {
    // Without a current animation there is no pose to time or to finish.
    if (!debugMode && animation->get_curAnim()) {
        const std::string& name = animation->get_curAnim()->name;
        if (startsWith(name, "sing"))
            holdTimer += elapsed;
        else
            holdTimer = 0;
        if (endsWith(name, "miss") && animation->get_curAnim()->finished) playAnim("idle", true, false, 10);
        const auto& now = animation->get_curAnim();
        if (now && now->name == "firstDeath" && now->finished) playAnim("deathLoop");
    }
    Character::update(elapsed);
}
