#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/FlxBasic.h"
#include "engine/system/sound/FlxSoundAsset.h"
#include "platform/media/SoundTransform.h"

namespace platform {
class Sound;
class SoundChannel;
}  // namespace platform

namespace flixel {
class FlxObject;
namespace tweens {
class FlxTween;
}
}  // namespace flixel

namespace flixel::system {

class FlxSoundGroup;

// One playable sound: music, a song track or an effect. It owns its channel while playing and
// keeps its own position `time` (ms), read from the channel once per update and exactly at
// pause; the song clock reads it. Looping, end positions, fades, proximity, groups and the
// global volume and mute are handled here. Held by std::shared_ptr.
class FlxSound : public FlxBasic {
public:
    using Callback = std::function<void()>;
    using TweenCallback = std::function<void(tweens::FlxTween&)>;

    double x = 0;
    double y = 0;
    bool persist = false;
    std::optional<std::string> name;
    std::optional<std::string> artist;
    double amplitude = 0;
    double amplitudeLeft = 0;
    double amplitudeRight = 0;
    bool autoDestroy = false;
    Callback onComplete;
    bool looped = false;
    double loopTime = 0;
    std::optional<double> endTime = 0.0;
    std::shared_ptr<tweens::FlxTween> fadeTween;

    FlxSound();
    ~FlxSound() override;

    bool get_playing() const { return _channel != nullptr; }
    double get_time() const { return _time; }
    double set_time(double time);
    double get_length() const { return _length; }
    double get_volume() const { return _volume; }
    // Stores the value clamped to 0..1; returns the argument.
    double set_volume(double volume);
    double get_pan() const;
    double set_pan(double pan);
    std::shared_ptr<FlxSoundGroup> get_group() const { return _group.lock(); }
    std::shared_ptr<FlxSoundGroup> set_group(const std::shared_ptr<FlxSoundGroup>& group);

    std::shared_ptr<FlxSound> loadEmbedded(const FlxSoundAsset& embeddedSound, bool looped = false,
                                           bool autoDestroy = false, Callback onComplete = nullptr);
    std::shared_ptr<FlxSound> loadStream(const std::string& soundURL, bool looped = false,
                                         bool autoDestroy = false, Callback onComplete = nullptr,
                                         Callback onLoad = nullptr);
    std::shared_ptr<FlxSound> play(bool forceRestart = false, double startTime = 0.0,
                                   std::optional<double> endTime = std::nullopt);
    std::shared_ptr<FlxSound> pause();
    std::shared_ptr<FlxSound> resume();
    std::shared_ptr<FlxSound> stop();
    std::shared_ptr<FlxSound> fadeIn(double duration = 1, double from = 0, double to = 1,
                                     TweenCallback onComplete = nullptr);
    std::shared_ptr<FlxSound> fadeOut(double duration = 1, double to = 0, TweenCallback onComplete = nullptr);
    void volumeTween(double f);
    std::shared_ptr<FlxSound> proximity(double x, double y, const std::shared_ptr<FlxObject>& targetObject,
                                        double radius, bool pan = true);
    void setPosition(double x = 0, double y = 0);
    double getActualVolume() const;
    void cleanup(bool destroySound, bool resetPosition = true);
    void reset();
    void updateTransform();

    void update(double elapsed) override;
    void kill() override;
    void destroy() override;
    void onFocus();
    void onFocusLost();
    std::string toString() const override;

    // The platform side, for tests and tools that look below the engine.
    const std::shared_ptr<platform::Sound>& sound() const { return _sound; }
    const std::shared_ptr<platform::SoundChannel>& channel() const { return _channel; }
    const platform::SoundTransform* transform() const { return _transform.get(); }

private:
    void init(bool looped, bool autoDestroy, Callback onComplete);
    void startSound(double startTime);
    void stopped();
    // A pass of a channel that loops in the mixer has played.
    void passEnded();
    void dropChannel();
    std::shared_ptr<FlxSound> self();

    std::shared_ptr<platform::Sound> _sound;
    std::shared_ptr<platform::SoundChannel> _channel;
    std::unique_ptr<platform::SoundTransform> _transform;
    bool _paused = false;
    double _volume = 1;
    double _time = 0;
    double _length = 0;
    double _volumeAdjust = 1;
    std::weak_ptr<FlxObject> _target;
    double _radius = 0;
    bool _proximityPan = false;
    bool _alreadyPaused = false;
    std::weak_ptr<FlxSoundGroup> _group;
    int _completeListener = 0;
    int _loopListener = 0;
    // Where the playing channel loops, when it loops in the mixer.
    double _channelLoopStart = 0;
    double _channelLoopEnd = -1;
    int _id3Listener = 0;
};

}  // namespace flixel::system
