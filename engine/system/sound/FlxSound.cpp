/*
 * Plays one sound at a time through a platform channel and keeps position, volume and end handling
 * around it. A load empties the object and ends in init, play or resume leads to startSound, and
 * the channel's events come back through stopped or passEnded. A non-null _channel is what counts
 * as playing, so pausing drops the channel and keeps only _time and _paused. The volume factors
 * meet in updateTransform, and cleanup is the shared way out, either stopping the channel or
 * emptying the whole object.
 */
#include "engine/system/sound/FlxSound.h"

#include <algorithm>

#include "engine/core/DestroyedObjects.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSoundGroup.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/misc/NumTween.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundAssets.h"
#include "platform/media/SoundChannel.h"

namespace flixel::system {

FlxSound::FlxSound() {
    reset();
}

FlxSound::~FlxSound() {
    // No listener may outlive the object it calls back into.
    if (_channel) {
        _channel->removeEventListener("soundComplete", _completeListener);
        _channel->removeEventListener("soundLoop", _loopListener);
        _channel->stop();
    }
    if (_sound && _id3Listener) _sound->removeEventListener("id3", _id3Listener);
}

// Null while no shared_ptr holds the object, as in the constructor and destructor. The chaining
// methods then return null too.
std::shared_ptr<FlxSound> FlxSound::self() {
    return std::static_pointer_cast<FlxSound>(weak_from_this().lock());
}

// Stops everything through destroy, then restores the defaults. The group is not cleared, so a
// reused sound keeps its group, while volume, looping, proximity and callbacks must be set again.
void FlxSound::reset() {
    destroy();
    forgetDestroyed(*this);  // emptied to be used again, not destroyed
    x = 0;
    y = 0;
    _time = 0;
    _paused = false;
    _volume = 1.0;
    _volumeAdjust = 1.0;
    looped = false;
    loopTime = 0.0;
    endTime = 0.0;
    _target.reset();
    _radius = 0;
    _proximityPan = false;
    set_visible(false);
    amplitude = 0;
    amplitudeLeft = 0;
    amplitudeRight = 0;
    autoDestroy = false;
    if (!_transform)
        _transform = std::make_unique<platform::SoundTransform>(1, 0);
    else
        _transform->pan = 0;
}

// Also the first half of reset, so it has to leave the object fit for reuse. With the transform
// gone, later volume changes are stored but reach no channel.
void FlxSound::destroy() {
    _transform.reset();
    set_exists(false);
    set_active(false);
    _target.reset();
    name.reset();
    artist.reset();
    dropChannel();
    if (_sound) {
        if (_id3Listener) _sound->removeEventListener("id3", _id3Listener);
        _id3Listener = 0;
        _sound = nullptr;
    }
    onComplete = nullptr;
    // A fade left running would keep writing the volume of whatever this object plays next.
    if (fadeTween) {
        // Taken out of the field before the cancel, so code run by the cancel finds no fade here.
        auto tween = std::move(fadeTween);
        fadeTween = nullptr;
        tween->cancel();
    }
    FlxBasic::destroy();
}

// The listeners go first so that stopping on purpose is not taken for the sound's natural end. The
// field is cleared before the stop, so get_playing is already false while it runs.
void FlxSound::dropChannel() {
    if (!_channel) return;
    _channel->removeEventListener("soundComplete", _completeListener);
    _channel->removeEventListener("soundLoop", _loopListener);
    _completeListener = 0;
    _loopListener = 0;
    auto channel = std::move(_channel);
    _channel = nullptr;
    channel->stop();
}

void FlxSound::update(double) {
    if (!_channel) return;
    _time = _channel->position();

    double radialMultiplier = 1.0;
    if (auto target = _target.lock()) {
        auto targetPosition = target->getPosition();
        // Volume falls off linearly with distance: at radius 400, a target 100 away gives 0.25 and
        // a multiplier of 0.75, and from 400 on the sound is silent. Once the target is gone the
        // multiplier is 1 again.
        const double distance = targetPosition->distanceTo(math::FlxPoint::weak(x, y)) / _radius;
        targetPosition->put();
        radialMultiplier = 1 - std::clamp(distance, 0.0, 1.0);
        if (_proximityPan && _transform) {
            // A sound at x 500 with its target at x 300 and radius 400 pans to 0.5, towards the
            // side the sound is on.
            const double d = (x - target->x) / _radius;
            _transform->pan = std::clamp(d, -1.0, 1.0);
        }
    }
    _volumeAdjust = radialMultiplier;
    updateTransform();

    // Dividing takes the applied volume out of the peaks: 0.3 at volume 0.5 gives 0.6. A muted
    // sound reports zero instead of dividing by zero.
    if (_channel && _transform && _transform->volume > 0) {
        amplitudeLeft = _channel->leftPeak() / _transform->volume;
        amplitudeRight = _channel->rightPeak() / _transform->volume;
        amplitude = (amplitudeLeft + amplitudeRight) * 0.5;
    } else {
        amplitudeLeft = 0;
        amplitudeRight = 0;
        amplitude = 0;
    }

    // Ends the sound at its requested end position, checked once per update. With no endTime the
    // channel's own soundComplete does it.
    if (_channel && endTime && _time >= *endTime) stopped();
}

void FlxSound::kill() {
    FlxBasic::kill();
    cleanup(false);
}

std::shared_ptr<FlxSound> FlxSound::loadEmbedded(const FlxSoundAsset& embeddedSound, bool looped_,
                                                 bool autoDestroy_, Callback onComplete_) {
    // An absent asset leaves the current sound untouched, even if it is playing.
    if (embeddedSound.absent()) return self();
    // Drops the previous sound with its volume, fade and callbacks, so a caller sets the volume
    // after loading, not before.
    cleanup(true);
    std::shared_ptr<platform::Sound> data;
    if (auto s = embeddedSound.sound()) {
        data = *s;
    } else if (auto f = embeddedSound.factory()) {
        data = (*f)();
    } else if (auto key = embeddedSound.key()) {
        using Type = platform::SoundAssets::Type;
        if (platform::SoundAssets::exists(*key, Type::SOUND) ||
            platform::SoundAssets::exists(*key, Type::MUSIC))
            data = platform::SoundAssets::getSound(*key, true);
    }
    // Null when the key names no known asset. init still marks the object as existing, with length
    // 0, and startSound then does nothing.
    _sound = std::move(data);
    init(looped_, autoDestroy_, std::move(onComplete_));
    return self();
}

std::shared_ptr<FlxSound> FlxSound::loadStream(const std::string& soundURL, bool looped_, bool autoDestroy_,
                                               Callback onComplete_, Callback onLoad) {
    cleanup(true);
    _sound = std::make_shared<platform::Sound>();
    std::weak_ptr<FlxSound> weak = self();
    // The listeners hold weak pointers because this object owns the sound that holds them. The
    // target check ignores events from a stream this object has since replaced.
    _id3Listener = _sound->addEventListener("id3", [weak](platform::SoundEvent& e) {
        auto s = weak.lock();
        if (!s || !s->_sound || e.target != s->_sound.get()) return;
        s->name = s->_sound->id3.songName;
        s->artist = s->_sound->id3.artist;
        s->_sound->removeEventListener("id3", s->_id3Listener);
        s->_id3Listener = 0;
    });
    // The listener has to remove itself, but its id is known only after addEventListener returns,
    // so both share this box.
    auto loadId = std::make_shared<int>(0);
    std::weak_ptr<platform::Sound> loading = _sound;
    *loadId = _sound->addEventListener("complete", [weak, loading, loadId, onLoad](platform::SoundEvent& e) {
        if (auto target = loading.lock()) target->removeEventListener("complete", *loadId);
        auto s = weak.lock();
        if (!s || !s->_sound || e.target != s->_sound.get()) return;
        // init may have run before the data arrived, so the length is read again here.
        s->_length = s->_sound->length();
        if (onLoad) onLoad();
    });
    // Started after both listeners are in place, so an event sent during the call is not missed.
    _sound->load(soundURL);
    init(looped_, autoDestroy_, std::move(onComplete_));
    return self();
}

void FlxSound::init(bool looped_, bool autoDestroy_, Callback onComplete_) {
    looped = looped_;
    autoDestroy = autoDestroy_;
    updateTransform();
    set_exists(true);
    onComplete = std::move(onComplete_);
    _length = _sound ? _sound->length() : 0;
    // Holds only until play, which replaces it with its own argument.
    endTime = _length;
}

std::shared_ptr<FlxSound> FlxSound::play(bool forceRestart, double startTime,
                                         std::optional<double> endTime_) {
    if (!exists) return self();
    if (forceRestart)
        cleanup(false, true);
    else if (get_playing())
        return self();
    // Known before the channel starts: a looped sound loops at its end position in the mixer.
    endTime = endTime_;
    // A paused sound goes on from _time and ignores startTime: paused at 3000, play(false, 0)
    // continues at 3000. With forceRestart the cleanup has cleared _paused, so it starts at
    // startTime.
    if (_paused)
        resume();
    else
        startSound(startTime);
    return self();
}

std::shared_ptr<FlxSound> FlxSound::resume() {
    if (_paused) startSound(_time);
    return self();
}

std::shared_ptr<FlxSound> FlxSound::pause() {
    if (!_channel) return self();
    // _time is only as fresh as the last update, so the exact position is read before the channel
    // goes.
    _time = _channel->position();
    _paused = true;
    // The second false keeps _time and _paused, which resume needs.
    cleanup(false, false);
    return self();
}

// With autoDestroy this empties the object; otherwise it rewinds and keeps the sound loaded for
// another play.
std::shared_ptr<FlxSound> FlxSound::stop() {
    cleanup(autoDestroy, true);
    return self();
}

std::shared_ptr<FlxSound> FlxSound::fadeOut(double duration, double to, TweenCallback onComplete_) {
    if (fadeTween) fadeTween->cancel();
    // This object holds the tween, so a strong pointer in the tween's callback would keep both
    // alive.
    std::weak_ptr<FlxSound> weak = self();
    tweens::TweenOptions options;
    options.onComplete = std::move(onComplete_);
    fadeTween = tweens::FlxTween::num(_volume, to, duration, std::move(options), [weak](double v) {
        if (auto s = weak.lock()) s->volumeTween(v);
    });
    return self();
}

std::shared_ptr<FlxSound> FlxSound::fadeIn(double duration, double from, double to,
                                           TweenCallback onComplete_) {
    if (!get_playing()) play();
    if (fadeTween) fadeTween->cancel();
    std::weak_ptr<FlxSound> weak = self();
    tweens::TweenOptions options;
    options.onComplete = std::move(onComplete_);
    fadeTween = tweens::FlxTween::num(from, to, duration, std::move(options), [weak](double v) {
        if (auto s = weak.lock()) s->volumeTween(v);
    });
    return self();
}

void FlxSound::volumeTween(double f) {
    set_volume(f);
}

// Leaves out the global volume, mute and group volume, which updateTransform adds for the channel.
double FlxSound::getActualVolume() const {
    return _volume * _volumeAdjust;
}

// Only stores the settings; the next update with a channel applies them. The target is held weakly
// and radius is used as a divisor.
std::shared_ptr<FlxSound> FlxSound::proximity(double x_, double y_,
                                              const std::shared_ptr<FlxObject>& targetObject, double radius,
                                              bool pan) {
    x = x_;
    y = y_;
    _target = targetObject;
    _radius = radius;
    _proximityPan = pan;
    return self();
}

void FlxSound::setPosition(double x_, double y_) {
    x = x_;
    y = y_;
}

void FlxSound::updateTransform() {
    // A destroyed sound has no transform until it is reset; fades and groups may still reach it.
    if (!_transform) return;
    double global = 1.0;
    bool muted = false;
    if (FlxG::sound) {
        muted = FlxG::sound->muted;
        global = FlxG::sound->get_volume();
    }
    auto group = _group.lock();
    // The factors multiply: global 0.5, group 0.8, own volume 0.5 and adjustment 1 give 0.2. No
    // group counts as 1.
    _transform->volume =
        (muted ? 0 : 1) * global * (group ? group->get_volume() : 1) * _volume * _volumeAdjust;
    if (_channel) _channel->setSoundTransform(*_transform);
}

void FlxSound::startSound(double startTime) {
    if (!_sound) return;
    _time = startTime;
    _paused = false;
    // A looped sound loops at the sample in the mixer, so the loop point has no gap.
    if (looped) {
        // The loop points are remembered as given to the mixer, so passEnded can tell whether they
        // have been changed since.
        _channelLoopStart = loopTime;
        _channelLoopEnd = endTime && *endTime > 0 ? *endTime : -1;
        _channel = _sound->playLooping(_time, _channelLoopStart, _channelLoopEnd, _transform.get());
    } else {
        _channel = _sound->play(_time, 0, _transform.get());
    }
    if (_channel) {
        std::weak_ptr<FlxSound> weak = self();
        const platform::SoundChannel* channel = _channel.get();
        _completeListener =
            _channel->addEventListener("soundComplete", [weak, channel](platform::SoundEvent&) {
                auto s = weak.lock();
                // Only the channel this object still plays may end it.
                if (s && s->_channel.get() == channel) s->stopped();
            });
        if (looped)
            _loopListener = _channel->addEventListener("soundLoop", [weak, channel](platform::SoundEvent&) {
                auto s = weak.lock();
                if (s && s->_channel.get() == channel) s->passEnded();
            });
        set_active(true);
    } else {
        // No channel was given, so the object stops existing and play returns early until a load
        // revives it.
        set_exists(false);
        set_active(false);
    }
}

void FlxSound::stopped() {
    // onComplete may destroy or drop this object; keep it alive to the end of the handling.
    auto keep = self();
    if (onComplete) {
        // A copy is called, because the callback may clear or replace onComplete while it runs.
        Callback callback = onComplete;
        callback();
    }
    if (looped) {
        cleanup(false);
        // The callback may have destroyed the sound, so exists is checked before restarting. The
        // restart is at loopTime: with 2000 the later passes skip the first 2000 ms.
        if (exists) startSound(loopTime);
    } else {
        cleanup(autoDestroy);
    }
}

void FlxSound::passEnded() {
    auto keep = self();
    // Compared after the callback, which may have stopped the sound or started it on another
    // channel. If it moved loopTime from 0 to 1000, _channelLoopStart is still 0, so the channel
    // is replaced by one starting at 1000.
    const auto channel = _channel;
    if (onComplete) {
        Callback callback = onComplete;
        callback();
    }
    // Still looped over the same stretch on the same channel: the mixer has already gone on.
    const double end = endTime && *endTime > 0 ? *endTime : -1;
    if (looped && exists && _channel && _channel == channel && loopTime == _channelLoopStart &&
        end == _channelLoopEnd)
        return;
    // Otherwise the same end handling as a channel that stops here.
    if (looped) {
        cleanup(false);
        if (exists) startSound(loopTime);
    } else {
        cleanup(autoDestroy);
    }
}

// With destroySound the object is emptied and resetPosition has no effect. Otherwise the loaded
// sound stays, and resetPosition decides between a stop and a pause.
void FlxSound::cleanup(bool destroySound, bool resetPosition) {
    if (destroySound) {
        reset();
        return;
    }
    dropChannel();
    set_active(false);
    if (resetPosition) {
        _time = 0;
        _paused = false;
    }
}

void FlxSound::onFocus() {
    if (!_alreadyPaused) resume();
}

void FlxSound::onFocusLost() {
    // Remembers a pause made before the focus was lost, so onFocus does not resume that sound. One
    // that was neither playing nor paused stays stopped, as pause and resume both do nothing for
    // it.
    _alreadyPaused = _paused;
    pause();
}

double FlxSound::set_time(double time) {
    // A channel is not moved but replaced by one starting at the new time. When not playing, the
    // time is only stored, and a paused sound resumes from it.
    if (get_playing()) {
        cleanup(false, true);
        startSound(time);
    }
    return _time = time;
}

double FlxSound::set_volume(double volume) {
    _volume = std::clamp(volume, 0.0, 1.0);
    updateTransform();
    return volume;
}

double FlxSound::get_pan() const {
    return _transform ? _transform->pan : 0.0;
}

double FlxSound::set_pan(double pan) {
    // Reaches the channel with the next updateTransform. While proximity panning has a live
    // target, update overwrites it.
    if (_transform) _transform->pan = pan;
    return pan;
}

std::shared_ptr<FlxSoundGroup> FlxSound::set_group(const std::shared_ptr<FlxSoundGroup>& group) {
    auto old = _group.lock();
    if (old == group) return group;
    // Stored before the groups are told, so a nested call for the same group ends at the check
    // above.
    _group = group;
    auto me = self();
    if (old && me) old->remove(me);
    if (group && me) group->add(me);
    updateTransform();
    return group;
}

std::string FlxSound::toString() const {
    using util::LabelValuePair;
    return util::FlxStringUtil::getDebugString(
        {LabelValuePair::weak("playing", get_playing()), LabelValuePair::weak("time", _time),
         LabelValuePair::weak("length", _length), LabelValuePair::weak("volume", _volume)});
}

}  // namespace flixel::system
