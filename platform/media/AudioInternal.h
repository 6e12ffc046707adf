#pragma once

// Private to the platform's audio files: the OpenAL state behind AudioMixer and SoundChannel.

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/media/AudioMixer.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundData.h"

namespace platform {

struct AudioMixer::State {
    std::mutex mutex;
    Mode mode = Mode::None;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    int rate = 44100;
    bool hasLatency = false;
    bool hasDirectChannels = false;
    // Bumped on every open, so objects made for an earlier device are not handed to this one.
    int generation = 0;
    std::vector<std::shared_ptr<SoundChannel>> active;
    std::vector<std::function<void()>> pending;
    std::thread thread;
    std::atomic<bool> quit{false};
    std::function<double()> clock;
    double lastTime = -1;
    std::vector<float> scratch;
    bool atExitRegistered = false;

    // Opens the output when it is closed. Lock held.
    void ensureOpen();
    void open(Mode wanted, int wantedRate);
    void close();
    void serviceAll();
    void renderLocked(float* out, int frames);
};

// A block of frames queued on a channel's source: where it sits in the sound, and its peaks.
struct AudioBlock {
    ALuint buffer = 0;
    int64_t frames = 0;
    double segmentStartMs = 0;
    int64_t segmentFrame = 0;
    float peakLeft = 0;
    float peakRight = 0;
    // The last block of a pass of a looping channel: "soundLoop" follows once it has played.
    bool endsPass = false;
};

struct SoundChannel::Impl {
    static constexpr int kBuffers = 4;
    static constexpr int64_t kBlockFrames = 1024;
    static constexpr int64_t kMaxBlockFrames = 8192;

    std::unique_ptr<SampleReader> reader;
    // Channels of a Sound without data are fed by its "sampleData" listeners.
    std::weak_ptr<Sound> callbackSound;
    bool callback = false;
    std::vector<float> fed;
    bool fedEnd = false;
    int64_t fedPosition = 0;

    int rate = 44100;
    bool hasLatency = false;
    int loopsLeft = 0;
    // Looping channels go on from loopStart at the end (or at loopEndFrame when not negative),
    // in the same stream of samples, until stopped.
    bool loopForever = false;
    double loopStartMs = 0;
    int64_t loopStartFrame = 0;
    int64_t loopEndFrame = -1;
    // Frame of the sound the reader is at.
    int64_t readFrame = 0;
    std::weak_ptr<SoundChannel> owner;
    double startMs = 0;
    int64_t startFrame = 0;
    // The pass of the sound being read (a loop starts a new one).
    double segmentStartMs = 0;
    int64_t segmentFrames = 0;

    // The position lock: guards the source's queue and the block lists, and is never held while
    // samples are decoded, so position() does not wait behind the audio thread's decoding.
    // Taken after the mixer's lock when both are needed.
    mutable std::mutex positionMutex;
    int generation = 0;
    ALuint source = 0;
    std::vector<ALuint> freeBuffers;
    std::vector<ALuint> allBuffers;
    std::deque<AudioBlock> queued;
    std::deque<AudioBlock> retired;
    bool readerDone = false;
    bool finished = false;
    bool stopped = false;
    double finalPosition = 0;
    SoundTransform transform;
    std::vector<float> scratch;

    // All of these run with the mixer's lock held; they take the position lock themselves.
    bool createAL(const AudioMixer::State& mixer);
    void releaseAL();
    // Ends the channel at its current position (stop, or a closing device).
    void stopAt();
    void applyGain();
    // Unqueues played blocks, queues new ones, restarts a starved source and notices the end.
    // Returns true when the channel has just finished.
    bool service();
    bool fillOne();
    // Position lock held.
    double positionLocked(const AudioBlock** current) const;
    double at(const AudioBlock& b, int64_t offset) const {
        return b.segmentStartMs + static_cast<double>(b.segmentFrame + offset) * 1000.0 / rate;
    }
};

}  // namespace platform
