#pragma once

#include <memory>
#include <vector>

namespace flixel::system {

class FlxSound;

// Sounds sharing one volume factor, paused and resumed together. A sound is in `sounds` exactly
// when its group is this one. Held by std::shared_ptr (members point back at it weakly).
class FlxSoundGroup : public std::enable_shared_from_this<FlxSoundGroup> {
public:
    std::vector<std::shared_ptr<FlxSound>> sounds;

    explicit FlxSoundGroup(double volume = 1);

    // True when the sound was added; false when it already was a member.
    bool add(const std::shared_ptr<FlxSound>& sound);
    // False when the sound was not a member.
    bool remove(const std::shared_ptr<FlxSound>& sound);
    void pause();
    void resume();

    double get_volume() const { return _volume; }
    // Not clamped; every member's volume is applied again at once.
    double set_volume(double volume);

private:
    double _volume = 1;
};

}  // namespace flixel::system
