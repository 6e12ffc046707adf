/*
 * Plays one sound through an OpenAL source fed by a small set of reused buffers. service() takes
 * back played buffers, has fillOne() decode and queue new blocks, and detects the natural end.
 * Each block moves from queued to retired, and positionLocked() walks both lists to turn the
 * device's sample offset into a time in the sound. positionMutex guards what the main thread
 * reads; stop() takes the mixer's mutex first and positionMutex second, an order other code has to
 * keep.
 */
#include "platform/media/SoundChannel.h"

#include <algorithm>
#include <cmath>

#include "platform/media/AudioInternal.h"

namespace platform {

namespace {

// Pan as the display kit applies it to stereo: the side panned away from is attenuated.
void panGains(double pan, float& left, float& right) {
    // With pan 0.25 the left gain is 0.75 and the right one, 1.25, is clamped to 1, so panning
    // never amplifies.
    left = static_cast<float>(std::clamp(1.0 - pan, 0.0, 1.0));
    right = static_cast<float>(std::clamp(1.0 + pan, 0.0, 1.0));
}

}  // namespace

bool SoundChannel::Impl::createAL(const AudioMixer::State& mixer) {
    // Clears an earlier error, so the checks below see only failures of the calls made here.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        source = 0;
        return false;
    }
    allBuffers.resize(kBuffers);
    alGenBuffers(kBuffers, allBuffers.data());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &source);
        source = 0;
        allBuffers.clear();
        return false;
    }
    freeBuffers = allBuffers;
    generation = mixer.generation;
    hasLatency = mixer.hasLatency;
    // Plain stereo playback: no 3-D placement, no distance model, no virtual speakers.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    if (mixer.hasDirectChannels) alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    applyGain();
    scratch.resize(static_cast<size_t>(kMaxBlockFrames) * 2);
    return true;
}

// The ids mean something only in the context generation that made them, so they are deleted only
// while that one is current. The source is stopped and its buffers detached first, because OpenAL
// refuses to delete a buffer still attached to a source. This takes positionMutex itself, so
// callers leave their own locked scope before calling.
void SoundChannel::Impl::releaseAL() {
    std::lock_guard lock(positionMutex);
    if (source != 0 && generation == AudioMixer::state().generation &&
        AudioMixer::state().context != nullptr) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
        alDeleteBuffers(static_cast<ALsizei>(allBuffers.size()), allBuffers.data());
    }
    source = 0;
    allBuffers.clear();
    freeBuffers.clear();
    queued.clear();
    reader.reset();
    fed.clear();
}

void SoundChannel::Impl::stopAt() {
    {
        std::lock_guard lock(positionMutex);
        // Must come before stopped is set, since positionLocked() then returns finalPosition
        // itself, and before releaseAL() drops the queue.
        finalPosition = positionLocked(nullptr);
        stopped = true;
    }
    releaseAL();
}

void SoundChannel::Impl::applyGain() {
    // OpenAL rejects a negative gain, hence the floor at 0. Pan is not set here; fillOne()
    // multiplies it into the samples.
    if (source != 0) alSourcef(source, AL_GAIN, static_cast<float>(std::max(0.0, transform.volume)));
}

namespace {

// The weak owner keeps a waiting event from prolonging the channel's life; if the channel is gone
// by then, the event is dropped. Only the pointer of type is captured, so pass a string literal.
void postEvent(const std::weak_ptr<SoundChannel>& owner, const char* type) {
    AudioMixer::state().pending.push_back([owner, type] {
        auto channel = owner.lock();
        if (!channel) return;
        SoundEvent e;
        e.type = type;
        e.target = channel.get();
        channel->dispatchEvent(e);
    });
}

}  // namespace

// Needs at least one free buffer. Returns false when nothing was queued, which ends the refill
// loop in service().
bool SoundChannel::Impl::fillOne() {
    const ALuint buffer = freeBuffers.back();
    const int64_t want = callback ? kMaxBlockFrames : kBlockFrames;
    const bool looping = !callback && (loopForever || loopsLeft > 0);
    auto readSome = [&]() -> int64_t {
        int64_t frames = want;
        // Cuts the block at the loop end: with readFrame 1000 and loopEndFrame 1500 at most 500
        // frames are read, and the next call gets 0 and wraps around.
        if (looping && loopEndFrame >= 0) frames = std::min(frames, loopEndFrame - readFrame);
        if (frames <= 0) return 0;
        const int64_t got = reader->read(scratch.data(), frames);
        readFrame += got;
        return got;
    };
    int64_t n = readSome();
    if (n == 0 && looping && reader->seek(loopStartFrame)) {
        // The next pass follows in the same stream of samples: no gap at the loop point.
        if (!loopForever) --loopsLeft;
        readFrame = loopStartFrame;
        if (loopForever) {
            std::lock_guard lock(positionMutex);
            // Blocks are decoded ahead of what is heard, so the last queued block carries the mark
            // and the event follows once it has played. With an empty queue the pass has already
            // been played out.
            if (!queued.empty())
                queued.back().endsPass = true;
            else
                postEvent(owner, "soundLoop");
        }
        segmentStartMs = loopStartMs;
        segmentFrames = 0;
        // Read only once more: a loop that holds no frames gives 0 again and ends the sound
        // instead of seeking forever.
        n = readSome();
    }
    if (n == 0) {
        // A listener-fed sound without fedEnd is not over; the next service() asks again.
        if (!callback || fedEnd) readerDone = true;
        return false;
    }
    double pan;
    {
        std::lock_guard lock(positionMutex);
        pan = transform.pan;
    }
    float gl, gr;
    panGains(pan, gl, gr);
    float pl = 0, pr = 0;
    for (int64_t i = 0; i < n; ++i) {
        float& l = scratch[i * 2];
        float& r = scratch[i * 2 + 1];
        l *= gl;
        r *= gr;
        pl = std::max(pl, std::fabs(l));
        pr = std::max(pr, std::fabs(r));
    }
    std::lock_guard lock(positionMutex);
    alBufferData(buffer, AL_FORMAT_STEREO_FLOAT32, scratch.data(),
                 static_cast<ALsizei>(n * 2 * sizeof(float)), rate);
    alSourceQueueBuffers(source, 1, &buffer);
    freeBuffers.pop_back();
    // Each block stores the start of its pass and the frames queued before it in that pass, so
    // positions jump back with the loop. Peaks include pan but not volume.
    queued.push_back({buffer, n, segmentStartMs, segmentFrames, std::min(pl, 1.0f), std::min(pr, 1.0f)});
    segmentFrames += n;
    return true;
}

// Returns true once, at the natural end; later calls stop at the first check, as they do after
// stop().
bool SoundChannel::Impl::service() {
    if (finished || stopped || source == 0) return false;
    {
        std::lock_guard lock(positionMutex);
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        for (ALint i = 0; i < processed && !queued.empty(); ++i) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source, 1, &buffer);
            AudioBlock done = queued.front();
            queued.pop_front();
            freeBuffers.push_back(buffer);
            retired.push_back(done);
            // Retired blocks are kept for positionLocked(), as device latency can leave them still
            // being heard.
            if (retired.size() > 32) retired.pop_front();
            if (done.endsPass) postEvent(owner, "soundLoop");
        }
    }
    while (!freeBuffers.empty() && !readerDone && fillOne()) {
    }
    ALint st = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &st);
    if (st != AL_PLAYING && !queued.empty()) {
        // Not started yet, or starved: every queued block is unplayed, so start again.
        alSourcePlay(source);
        return false;
    }
    if (readerDone && queued.empty()) {
        {
            std::lock_guard lock(positionMutex);
            finalPosition = retired.empty() ? startMs : at(retired.back(), retired.back().frames);
            finished = true;
        }
        releaseAL();
        return true;
    }
    return false;
}

// The caller holds positionMutex. When current is given, it receives the block being heard, or
// null if there is none.
double SoundChannel::Impl::positionLocked(const AudioBlock** current) const {
    if (current) *current = nullptr;
    if (finished || stopped || source == 0) return finalPosition;
    if (queued.empty()) return retired.empty() ? startMs : at(retired.back(), retired.back().frames);
    ALint st = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &st);
    if (st == AL_STOPPED) return at(queued.back(), queued.back().frames);
    int64_t offset = 0;
    if (hasLatency) {
        ALint64SOFT values[2] = {0, 0};
        alGetSourcei64vSOFT(source, AL_SAMPLE_OFFSET_LATENCY_SOFT, values);
        // The first value is a 32.32 fixed-point frame offset, the second the latency in
        // nanoseconds: 10,000,000 ns at 44100 Hz takes off 441 frames.
        offset = values[0] >> 32;
        if (st == AL_PLAYING) offset -= static_cast<int64_t>(static_cast<double>(values[1]) * rate / 1e9);
    } else {
        ALint o = 0;
        alGetSourcei(source, AL_SAMPLE_OFFSET, &o);
        offset = o;
    }
    if (offset >= 0) {
        for (const AudioBlock& b : queued) {
            if (offset < b.frames) {
                if (current) *current = &b;
                return at(b, offset);
            }
            offset -= b.frames;
        }
        return at(queued.back(), queued.back().frames);
    }
    // Still hearing blocks that were already unqueued (device latency).
    for (auto it = retired.rbegin(); it != retired.rend(); ++it) {
        // Steps back from the newest retired block: offset -100 and a block of 1024 frames give
        // frame 924 of it.
        offset += it->frames;
        if (offset >= 0) {
            if (current) *current = &*it;
            return at(*it, offset);
        }
    }
    return retired.empty() ? at(queued.front(), 0) : at(retired.front(), 0);
}

SoundChannel::SoundChannel() : impl_(std::make_unique<Impl>()) {}

SoundChannel::~SoundChannel() = default;

// Main-thread readers take only the position lock, never the mixer's lock that the audio
// thread holds while it decodes.
double SoundChannel::position() const {
    std::lock_guard lock(impl_->positionMutex);
    return impl_->positionLocked(nullptr);
}

void SoundChannel::stop() {
    // Keeps the channel alive after it leaves the active list. Declared before the lock, it is
    // released after the mutex.
    auto self = shared_from_this();
    std::lock_guard lock(AudioMixer::state().mutex);
    if (impl_->stopped || impl_->finished) return;
    impl_->stopAt();
    auto& active = AudioMixer::state().active;
    std::erase(active, self);
}

SoundTransform SoundChannel::soundTransform() const {
    std::lock_guard lock(impl_->positionMutex);
    return impl_->transform;
}

void SoundChannel::setSoundTransform(const SoundTransform& transform) {
    std::lock_guard lock(impl_->positionMutex);
    impl_->transform = transform;
    impl_->applyGain();
}

double SoundChannel::leftPeak() const {
    std::lock_guard lock(impl_->positionMutex);
    const AudioBlock* b = nullptr;
    impl_->positionLocked(&b);
    // Volume is applied at reading time, so a change shows at once: a block peak of 0.8 at volume
    // 0.5 gives 0.4.
    return b ? b->peakLeft * std::max(0.0, impl_->transform.volume) : 0.0;
}

double SoundChannel::rightPeak() const {
    std::lock_guard lock(impl_->positionMutex);
    const AudioBlock* b = nullptr;
    impl_->positionLocked(&b);
    return b ? b->peakRight * std::max(0.0, impl_->transform.volume) : 0.0;
}

bool SoundChannel::playing() const {
    std::lock_guard lock(impl_->positionMutex);
    // A channel that has run out of queued blocks for a moment still counts as playing.
    return !impl_->stopped && !impl_->finished;
}

}  // namespace platform
