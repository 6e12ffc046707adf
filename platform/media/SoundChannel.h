#pragma once

#include <memory>

#include "platform/media/SoundEventDispatcher.h"
#include "platform/media/SoundTransform.h"

namespace platform {

class SampleReader;
class SoundData;
class Sound;

// One playing instance of a Sound. The mixer keeps it alive while it plays, so callers may drop
// it; "soundComplete" is dispatched once, on the main thread, when it reaches the natural end.
class SoundChannel : public SoundEventDispatcher, public std::enable_shared_from_this<SoundChannel> {
public:
    ~SoundChannel() override;
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;

    // Milliseconds into the sound of the samples actually played (the device's latency is taken
    // off), so a song clock may read it. Stays put after stop or the end.
    double position() const;
    void stop();
    SoundTransform soundTransform() const;
    // The volume applies at once; the pan applies to the samples not yet queued (a few ms ahead).
    void setSoundTransform(const SoundTransform& transform);
    // Peak amplitude (0..1) of each side around the playing position, after volume and pan.
    double leftPeak() const;
    double rightPeak() const;
    // True until stop or the natural end.
    bool playing() const;

    struct Impl;
    // The platform's audio files reach the OpenAL side through this.
    Impl* internal() const { return impl_.get(); }

private:
    friend class AudioMixer;
    friend class Sound;
    SoundChannel();
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
