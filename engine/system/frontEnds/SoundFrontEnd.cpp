/*
 * Plays, streams and controls the game's sounds: one music object kept apart, and a group of other
 * sounds whose objects are reused. play() and load() take a recycled sound, load it and then set
 * volume and group through one helper; stream() is load() with only a URL. The global volume and
 * mute state go out through volumeHandler. update() belongs in every step: it rereads the saved
 * preferences when the save slot changes, advances the sounds and handles the volume keys.
 */
#include "engine/system/frontEnds/SoundFrontEnd.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/group/FlxGroup.h"
#include "engine/input/FlxInput.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/system/sound/FlxSoundGroup.h"
#include "engine/system/ui/FlxSoundTray.h"
#include "engine/util/FlxSave.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundAssets.h"

namespace flixel::system::frontEnds {

using input::keyboard::FlxKey;
using platform::SoundAssets;

SoundFrontEnd::SoundFrontEnd() {
    set_volume(1);
    list = std::make_shared<group::FlxTypedGroup<FlxSound>>();
    defaultSoundGroup = std::make_shared<FlxSoundGroup>(1);
    defaultMusicGroup = std::make_shared<FlxSoundGroup>(1);
    soundTrayEnabled = true;
    muteKeys = {FlxKey::ZERO, FlxKey::NUMPADZERO};
    volumeDownKeys = {FlxKey::MINUS, FlxKey::NUMPADMINUS};
    volumeUpKeys = {FlxKey::PLUS, FlxKey::NUMPADPLUS};
    muted = false;
    // Comes last so that saved values replace the defaults set above.
    loadSavedPrefs();
}

SoundFrontEnd::~SoundFrontEnd() = default;

void SoundFrontEnd::playMusic(const FlxSoundAsset& asset, double volume, bool looped, GroupPtr group) {
    // The same music object is reused from track to track, so a pointer kept from an earlier track
    // refers to the new one after this call.
    if (!music) {
        music = std::make_shared<FlxSound>();
    } else if (music->active) {
        music->stop();
    }
    music->loadEmbedded(asset, looped);
    music->set_volume(volume);
    // Lets the music survive a destroy() that is not forced.
    music->persist = true;
    music->set_group(group ? group : defaultMusicGroup);
    music->play();
}

SoundFrontEnd::SoundPtr SoundFrontEnd::recycled() {
    return list->recycle([] { return std::make_shared<FlxSound>(); });
}

void SoundFrontEnd::loadHelper(const SoundPtr& sound, double volume, const GroupPtr& group, bool autoPlay) {
    sound->set_volume(volume);
    if (autoPlay) sound->play();
    sound->set_group(group ? group : defaultSoundGroup);
}

SoundFrontEnd::SoundPtr SoundFrontEnd::load(const FlxSoundAsset& embeddedSound, double volume, bool looped,
                                            GroupPtr group, bool autoDestroy, bool autoPlay,
                                            std::optional<std::string> url, Callback onComplete,
                                            Callback onLoad) {
    if (embeddedSound.absent() && !url) return nullptr;
    SoundPtr sound = recycled();
    if (!embeddedSound.absent()) {
        sound->loadEmbedded(embeddedSound, looped, autoDestroy, std::move(onComplete));
        loadHelper(sound, volume, group, autoPlay);
        // This runs before load() returns, so the callback cannot yet use the returned pointer. It
        // is skipped when the sound holds no loaded data.
        if (onLoad && sound->sound()) onLoad();
    } else {
        Callback loadCallback = onLoad;
        if (autoPlay) {
            // The sound may hold this callback for as long as it lives; a strong pointer in it
            // would then keep the sound alive through itself.
            std::weak_ptr<FlxSound> weak = sound;
            loadCallback = [weak, onLoad] {
                if (auto s = weak.lock()) s->play();
                if (onLoad) onLoad();
            };
        }
        sound->loadStream(*url, looped, autoDestroy, std::move(onComplete), std::move(loadCallback));
        // No autoplay here: the callback above starts the stream once it has loaded.
        loadHelper(sound, volume, group, false);
    }
    return sound;
}

std::shared_ptr<platform::Sound> SoundFrontEnd::cache(const std::string& embeddedSound) {
    // An id known under neither type gives null, by which play() recognises an unknown key.
    if (SoundAssets::exists(embeddedSound, SoundAssets::Type::SOUND) ||
        SoundAssets::exists(embeddedSound, SoundAssets::Type::MUSIC))
        return SoundAssets::getSound(embeddedSound, true);
    return nullptr;
}

void SoundFrontEnd::cacheAll() {
    for (const std::string& id : SoundAssets::list(SoundAssets::Type::SOUND)) cache(id);
}

SoundFrontEnd::SoundPtr SoundFrontEnd::play(const FlxSoundAsset& embeddedSound, double volume, bool looped,
                                            GroupPtr group, bool autoDestroy, Callback onComplete) {
    FlxSoundAsset asset = embeddedSound;
    // A key is resolved to its cached sound first, so the absent() test below also catches keys
    // that name nothing.
    if (const std::string* key = embeddedSound.key()) asset = FlxSoundAsset(cache(*key));
    SoundPtr sound = recycled();
    if (asset.absent()) {
        // An unknown key plays nothing: the recycled object must not replay what it held before,
        // so it is reset and left free for the next request.
        sound->cleanup(true);
        return sound;
    }
    sound->loadEmbedded(asset, looped, autoDestroy, std::move(onComplete));
    loadHelper(sound, volume, group, true);
    return sound;
}

SoundFrontEnd::SoundPtr SoundFrontEnd::stream(std::optional<std::string> url, double volume, bool looped,
                                              GroupPtr group, bool autoDestroy, Callback onComplete,
                                              Callback onLoad) {
    if (!url) return nullptr;
    // The empty asset sends load() down its URL branch, with autoplay on.
    return load({}, volume, looped, std::move(group), autoDestroy, true, std::move(url),
                std::move(onComplete), std::move(onLoad));
}

void SoundFrontEnd::pause() {
    if (music && music->exists && music->active) music->pause();
    // The loop runs over a copy of the members, so a sound that changes the group while being
    // paused cannot upset the iteration. The other loops over members do the same.
    auto members = list->members;
    for (auto& sound : members)
        if (sound && sound->exists && sound->active) sound->pause();
}

void SoundFrontEnd::resume() {
    if (music && music->exists) music->resume();
    auto members = list->members;
    for (auto& sound : members)
        if (sound && sound->exists) sound->resume();
}

void SoundFrontEnd::destroySound(const SoundPtr& sound) {
    if (!sound) return;
    defaultMusicGroup->remove(sound);
    defaultSoundGroup->remove(sound);
    sound->destroy();
}

void SoundFrontEnd::destroy(bool forceDestroy) {
    if (music && (forceDestroy || !music->persist)) {
        // Holds the object while it is taken out of its groups and destroyed, before the member is
        // cleared.
        SoundPtr old = music;
        destroySound(old);
        music = nullptr;
    }
    auto members = list->members;
    for (auto& sound : members)
        if (sound && (forceDestroy || !sound->persist)) destroySound(sound);
}

void SoundFrontEnd::toggleMuted() {
    muted = !muted;
    // _volume stays untouched, so unmuting restores it: at 0.6 the handler gets 0 on muting and
    // 0.6 on the next call.
    if (volumeHandler) volumeHandler(muted ? 0 : _volume);
    showSoundTray();
}

void SoundFrontEnd::changeVolume(double amount) {
    // Cleared first, or set_volume() would still hand 0 to the handler.
    muted = false;
    set_volume(_volume + amount);
    showSoundTray();
}

void SoundFrontEnd::showSoundTray() {
    if (FlxG::game && FlxG::game->soundTray && soundTrayEnabled) FlxG::game->soundTray->show();
}

void SoundFrontEnd::update(double elapsed) {
    // Done before the key checks, so a key released in this step changes the volume of the new
    // slot.
    if (saveSlotChanged()) loadSavedPrefs();

    if (music && music->active) music->update(elapsed);
    if (list && list->active) list->update(elapsed);

    auto keys = FlxG::keys;
    if (!keys) return;
    const int32_t released = input::FlxInputState::JUST_RELEASED;
    // At most one action per step, taken on release: mute goes before louder, and louder before
    // quieter.
    if (keys->checkKeyArrayState(muteKeys, released)) {
        toggleMuted();
    } else if (keys->checkKeyArrayState(volumeUpKeys, released)) {
        changeVolume(0.1);
    } else if (keys->checkKeyArrayState(volumeDownKeys, released)) {
        changeVolume(-0.1);
    }
}

void SoundFrontEnd::onFocusLost() {
    if (music) music->onFocusLost();
    auto members = list->members;
    for (auto& sound : members)
        if (sound) sound->onFocusLost();
}

void SoundFrontEnd::onFocus() {
    if (music) music->onFocus();
    auto members = list->members;
    for (auto& sound : members)
        if (sound) sound->onFocus();
}

double SoundFrontEnd::set_volume(double volume) {
    // NaN passes through clamp and would silence everything for good.
    if (std::isnan(volume)) return _volume;
    // A step past the end stops there: 0.95 raised by 0.1 gives 1.05, which becomes 1.
    volume = std::clamp(volume, 0.0, 1.0);
    // While muted the handler gets 0, but the requested volume is still stored for later.
    if (volumeHandler) volumeHandler(muted ? 0 : volume);
    return _volume = volume;
}

bool SoundFrontEnd::saveSlotChanged() const {
    const util::FlxSave* save = FlxG::save.get();
    if (save != _prefsSave) return true;
    // The same save object can be bound to another slot, which the pointer alone would not show,
    // so name and path are compared too.
    return save && (save->name != _prefsName || save->path != _prefsPath);
}

void SoundFrontEnd::loadSavedPrefs() {
    const util::FlxSave* save = FlxG::save.get();
    // Recorded before the early return, so a save without usable data is not read again in every
    // step.
    _prefsSave = save;
    _prefsName = save ? save->name : std::nullopt;
    _prefsPath = save ? save->path : std::nullopt;
    if (!save || !save->data.isRecord()) return;
    // Values of the wrong kind or out of range (a damaged or hand-edited store) are ignored.
    const platform::Dynamic& volume = save->data.get("volume");
    if (volume.isNumber()) {
        const double v = volume.asFloat();
        // A stored 1.5 is skipped, not clamped to 1, and the current volume stays; NaN fails both
        // comparisons and is skipped too.
        if (v >= 0 && v <= 1) set_volume(v);
    }
    const platform::Dynamic& mute = save->data.get("mute");
    if (mute.isBool()) muted = mute.asBool();
}

}  // namespace flixel::system::frontEnds
