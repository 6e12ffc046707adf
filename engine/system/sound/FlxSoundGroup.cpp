#include "engine/system/sound/FlxSoundGroup.h"

#include <algorithm>

#include "engine/system/sound/FlxSound.h"

namespace flixel::system {

FlxSoundGroup::FlxSoundGroup(double volume) {
    set_volume(volume);
}

bool FlxSoundGroup::add(const std::shared_ptr<FlxSound>& sound) {
    if (!sound || std::find(sounds.begin(), sounds.end(), sound) != sounds.end()) return false;
    sounds.push_back(sound);
    sound->set_group(shared_from_this());
    return true;
}

bool FlxSoundGroup::remove(const std::shared_ptr<FlxSound>& sound) {
    auto it = std::find(sounds.begin(), sounds.end(), sound);
    if (it == sounds.end()) return false;
    // Clearing the sound's group calls back into this remove, which takes it out of the list.
    sound->set_group(nullptr);
    it = std::find(sounds.begin(), sounds.end(), sound);
    if (it != sounds.end()) sounds.erase(it);
    return true;
}

void FlxSoundGroup::pause() {
    // A copy: a member's pause may not change the list, but a callback might.
    auto members = sounds;
    for (auto& s : members) s->pause();
}

void FlxSoundGroup::resume() {
    auto members = sounds;
    for (auto& s : members) s->resume();
}

double FlxSoundGroup::set_volume(double volume) {
    _volume = volume;
    auto members = sounds;
    for (auto& s : members) s->updateTransform();
    return volume;
}

}  // namespace flixel::system
