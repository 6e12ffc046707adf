#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/sound/FlxSoundAsset.h"

namespace platform {
class Sound;
}

namespace flixel {
namespace group {
template <class T>
class FlxTypedGroup;
}
namespace util {
class FlxSave;
}
namespace system {
class FlxSound;
class FlxSoundGroup;
}  // namespace system
}  // namespace flixel

namespace flixel::system::frontEnds {

// FlxG.sound: the music, the recycled one-shot sounds, the two default groups, the global volume
// and mute with their keys, and the volume tray's trigger.
class SoundFrontEnd {
public:
    using SoundPtr = std::shared_ptr<FlxSound>;
    using GroupPtr = std::shared_ptr<FlxSoundGroup>;
    using Callback = std::function<void()>;

    SoundPtr music;
    bool muted = false;
    std::function<void(double)> volumeHandler;
    std::vector<int32_t> volumeUpKeys;
    std::vector<int32_t> volumeDownKeys;
    std::vector<int32_t> muteKeys;
    bool soundTrayEnabled = true;
    GroupPtr defaultMusicGroup;
    GroupPtr defaultSoundGroup;
    std::shared_ptr<group::FlxTypedGroup<FlxSound>> list;

    SoundFrontEnd();
    ~SoundFrontEnd();

    void playMusic(const FlxSoundAsset& music, double volume = 1, bool looped = true,
                   GroupPtr group = nullptr);
    SoundPtr load(const FlxSoundAsset& embeddedSound = {}, double volume = 1, bool looped = false,
                  GroupPtr group = nullptr, bool autoDestroy = false, bool autoPlay = false,
                  std::optional<std::string> url = std::nullopt, Callback onComplete = nullptr,
                  Callback onLoad = nullptr);
    std::shared_ptr<platform::Sound> cache(const std::string& embeddedSound);
    void cacheAll();
    SoundPtr play(const FlxSoundAsset& embeddedSound, double volume = 1, bool looped = false,
                  GroupPtr group = nullptr, bool autoDestroy = true, Callback onComplete = nullptr);
    SoundPtr stream(std::optional<std::string> url, double volume = 1, bool looped = false,
                    GroupPtr group = nullptr, bool autoDestroy = true, Callback onComplete = nullptr,
                    Callback onLoad = nullptr);
    void pause();
    void resume();
    void destroy(bool forceDestroy = false);
    void toggleMuted();
    void changeVolume(double amount);
    void showSoundTray();
    void update(double elapsed);
    void onFocusLost();
    void onFocus();

    double get_volume() const { return _volume; }
    double set_volume(double volume);

    // Reads "volume" and "mute" from FlxG.save. Runs at construction and again whenever FlxG.save
    // has been bound to another slot since, so the values come from the slot the game uses.
    void loadSavedPrefs();

private:
    void destroySound(const SoundPtr& sound);
    SoundPtr recycled();
    void loadHelper(const SoundPtr& sound, double volume, const GroupPtr& group, bool autoPlay);
    bool saveSlotChanged() const;

    double _volume = 1;
    // The slot the preferences were last read from.
    const util::FlxSave* _prefsSave = nullptr;
    std::optional<std::string> _prefsName;
    std::optional<std::string> _prefsPath;
};

}  // namespace flixel::system::frontEnds
