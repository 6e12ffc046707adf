/*
 * Loads Ogg data into a Sound and starts channels that play it. Without data, a Sound can still
 * play if it has a "sampleData" listener; its channels then read from a buffer that AudioMixer
 * fills on the main thread. Both kinds go through start(), which prepares the channel, then
 * registers it with the mixer under the mixer's lock. Load and completion events are queued with
 * the mixer, so callers can attach listeners before they arrive.
 */
#include "platform/media/Sound.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/Trace.h"
#include "platform/media/AudioInternal.h"

namespace platform {

namespace {

// Reads what the "sampleData" listeners have handed to the channel so far.
class FedReader : public SampleReader {
public:
    explicit FedReader(SoundChannel::Impl* channel) : channel_(channel) {}
    // Hands over what is available, possibly fewer frames than asked for, and 0 when nothing is
    // held. `fed` is guarded by the mixer's lock, which is held while channels are serviced.
    int64_t read(float* stereo, int64_t frames) override {
        std::vector<float>& fed = channel_->fed;
        const int64_t n = std::min<int64_t>(frames, static_cast<int64_t>(fed.size() / 2));
        if (n <= 0) return 0;
        std::memcpy(stereo, fed.data(), static_cast<size_t>(n) * 2 * sizeof(float));
        fed.erase(fed.begin(), fed.begin() + n * 2);
        return n;
    }
    bool seek(int64_t) override { return false; }

private:
    // Not owning: the channel's Impl owns this reader, so the pointer stays valid as long as the
    // reader does.
    SoundChannel::Impl* channel_;
};

// An empty file counts as read; rejecting its content is left to the decoder.
bool readFile(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

SoundData::Mode dataMode(Sound::Mode mode) {
    switch (mode) {
        case Sound::Mode::Decode:
            return SoundData::Mode::Decode;
        case Sound::Mode::Stream:
            return SoundData::Mode::Stream;
        default:
            return SoundData::Mode::Auto;
    }
}

}  // namespace

Sound::Sound() = default;
Sound::~Sound() = default;

// Never returns null. On failure the caller gets a Sound without data, whose play() returns null
// unless a "sampleData" listener is added.
std::shared_ptr<Sound> Sound::fromFile(const std::string& path, Mode mode) {
    std::vector<uint8_t> bytes;
    if (!readFile(path, bytes)) {
        TRACE("Sound: cannot read \"" + path + "\"");
        return std::make_shared<Sound>();
    }
    return fromBytes(std::move(bytes), mode, path);
}

std::shared_ptr<Sound> Sound::fromBytes(std::vector<uint8_t> bytes, Mode mode, const std::string& name) {
    auto sound = std::make_shared<Sound>();
    std::string error;
    auto data = SoundData::fromOgg(std::move(bytes), dataMode(mode), error);
    if (!data) {
        TRACE("Sound: \"" + name + "\" is not playable: " + error);
        return sound;
    }
    sound->data_ = std::move(data);
    return sound;
}

void Sound::load(const std::string& url) {
    std::string path = url;
    if (path.starts_with("file://")) path = path.substr(7);
    std::vector<uint8_t> bytes;
    // Cleared before reading, so a failed load leaves an empty sound and not the previous one.
    data_ = nullptr;
    id3 = {};
    if (!readFile(path, bytes)) {
        TRACE("Sound: cannot read \"" + url + "\"");
        return;
    }
    std::string error;
    data_ = SoundData::fromOgg(std::move(bytes), SoundData::Mode::Stream, error);
    if (!data_) {
        TRACE("Sound: \"" + url + "\" is not playable: " + error);
        return;
    }
    // The loading events come later, on the main thread, as a network load's would.
    std::weak_ptr<Sound> weak = weak_from_this();
    // Identifies this load when the task runs. Holding the data also keeps its address from being
    // reused by a later load, which would make the comparison match by mistake.
    auto data = data_;
    AudioMixer::post([weak, data] {
        auto self = weak.lock();
        // Skips the events if the Sound is gone, or if close() or another load() has replaced the
        // data since.
        if (!self || self->data_ != data) return;
        if (!data->title.empty() || !data->artist.empty()) {
            self->id3.songName = data->title;
            self->id3.artist = data->artist;
            SoundEvent e;
            e.type = "id3";
            e.target = self.get();
            self->dispatchEvent(e);
        }
        // Checked again because an "id3" listener may itself have called close() or load().
        if (self->data_ != data) return;
        SoundEvent e;
        e.type = "complete";
        e.target = self.get();
        self->dispatchEvent(e);
    });
}

void Sound::close() {
    data_ = nullptr;
}

bool Sound::hasData() const {
    return data_ != nullptr;
}

double Sound::length() const {
    if (!data_ || data_->rate <= 0) return 0;
    // Whole milliseconds, rounded down: 1000 frames at 44100 Hz last 22.67 ms and give 22.
    return std::floor(static_cast<double>(data_->frames) * 1000.0 / data_->rate);
}

std::shared_ptr<SoundChannel> Sound::play(double startTime, int loops, const SoundTransform* transform) {
    return start(startTime, loops, Loop{}, transform);
}

std::shared_ptr<SoundChannel> Sound::playLooping(double startTime, double loopStart, double loopEnd,
                                                 const SoundTransform* transform) {
    Loop loop;
    loop.forever = true;
    // Far past any sound, and small enough to stay exact as a frame number.
    constexpr double kMaxMs = 1e12;
    // A start that is not finite falls back to 0. The upper limit at 44100 Hz is about 4.4e13
    // frames, well within what a double holds exactly.
    loop.startMs = std::isfinite(loopStart) ? std::clamp(loopStart, 0.0, kMaxMs) : 0.0;
    // A negative end passes through unchanged; start() treats any negative value as looping at the
    // end of the sound.
    loop.endMs = std::isfinite(loopEnd) ? std::min(loopEnd, kMaxMs) : -1;
    return start(startTime, 0, loop, transform);
}

std::shared_ptr<SoundChannel> Sound::start(double startTime, int loops, const Loop& loop,
                                           const SoundTransform* transform) {
    // Loaded data takes precedence, so "sampleData" listeners are not asked while there is any.
    const bool callback = !data_ && hasEventListener("sampleData");
    if (!data_ && !callback) return nullptr;
    AudioMixer::State& s = AudioMixer::state();
    std::shared_ptr<SoundChannel> channel(new SoundChannel());
    SoundChannel::Impl& im = *channel->internal();
    im.callback = callback;
    im.rate = callback ? kSampleDataRate : data_->rate;
    // Negative, infinite and NaN start times all become 0.
    im.startMs = std::max(0.0, std::isfinite(startTime) ? startTime : 0.0);
    im.segmentStartMs = im.startMs;
    im.loopsLeft = std::max(0, loops);
    if (transform) im.transform = *transform;
    if (callback) {
        im.callbackSound = weak_from_this();
        im.reader = std::make_unique<FedReader>(&im);
    } else {
        // Milliseconds to the nearest frame: 500 ms at 44100 Hz is frame 22050. The reader is
        // moved there and readFrame set to match, as loop ends are given in the same frame
        // numbers.
        im.startFrame = std::llround(im.startMs * im.rate / 1000.0);
        im.reader = data_->open();
        im.reader->seek(im.startFrame);
        im.readFrame = im.startFrame;
        // Finite repeats start again where the channel started.
        im.loopForever = loop.forever;
        im.loopStartMs = loop.forever ? loop.startMs : im.startMs;
        im.loopStartFrame = loop.forever ? std::llround(loop.startMs * im.rate / 1000.0) : im.startFrame;
        im.loopEndFrame = loop.forever && loop.endMs >= 0 ? std::llround(loop.endMs * im.rate / 1000.0) : -1;
    }
    // A weak reference, since a strong one would make the channel keep itself alive.
    im.owner = channel;
    {
        // The setup above needs no lock because nothing else can reach the channel until it is in
        // `active`. From here on the audio thread may service it as soon as the lock is released.
        std::lock_guard lock(s.mutex);
        s.ensureOpen();
        if (s.mode == AudioMixer::Mode::None || !im.createAL(s)) return nullptr;
        s.active.push_back(channel);
        // Queue the first blocks now, so the channel starts with the next mixed samples.
        if (!callback && im.service()) {
            // Reached when the sound ends on its first service, for example with a start time past
            // its end. The event is queued, so the caller can still add a listener to the returned
            // channel.
            std::erase(s.active, channel);
            auto done = channel;
            s.pending.push_back([done] {
                SoundEvent e;
                e.type = "soundComplete";
                e.target = done.get();
                done->dispatchEvent(e);
            });
        }
    }
    return channel;
}

}  // namespace platform
