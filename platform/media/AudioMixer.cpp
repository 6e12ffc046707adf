/*
 * Keeps one OpenAL output supplied with samples and carries channel events over to the main
 * thread. Public entry points lock State's mutex themselves, while State's own methods expect it
 * to be held already. A channel stays in `active` until its service() reports the end; a
 * soundComplete task then goes to `pending`, and update() runs it once the lock is free. In device
 * mode a thread services channels alongside update(); on a loopback device servicing is
 * interleaved with rendering. Listeners are called without the lock, because the mutex is not
 * recursive and they may call back into the mixer.
 */
#include "platform/media/AudioMixer.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/Trace.h"
#include "platform/app/Lib.h"
#include "platform/media/AudioInternal.h"
#include "platform/media/Sound.h"

namespace platform {

namespace {

// Frames rendered between two service passes on a loopback device, about 5.8 ms at 44100 Hz. Ends
// and refills are noticed at this granularity, and update() sizes its scratch buffer to match.
constexpr int kRenderChunk = 256;
// A loopback device paced by the clock never catches up more than this in one update, so a
// long stall does not turn into a burst of rendering.
constexpr double kMaxCatchUpSeconds = 0.25;

// The application's clock, so a loopback device keeps pace with a game run on a manual clock.
double appSeconds() {
    return Lib::getTimer() / 1000.0;
}

// Matches the exact value "null" only; a list such as "null,wave" still tries the real device.
bool nullBackendRequested() {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    return drivers != nullptr && std::string(drivers) == "null";
}

// Runs from open() until close() sets `quit`. The lock is released before the sleep so the main
// thread can get in, and 4 ms is short against a queue of four 1024-frame blocks, which lasts
// about 93 ms at 44100 Hz.
void audioThread(AudioMixer::State* s) {
    while (!s->quit.load()) {
        {
            std::lock_guard lock(s->mutex);
            if (s->mode == AudioMixer::Mode::Device) s->serviceAll();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
}

// Asks "sampleData" listeners for blocks while their channels have room. Main thread, no lock.
void feedCallbackChannels() {
    AudioMixer::State& s = AudioMixer::state();
    // Each round asks a hungry channel for one block, so a channel with all its buffers free can
    // be topped up several times in one call. The bound keeps a listener from holding the main
    // thread indefinitely.
    for (int round = 0; round < SoundChannel::Impl::kBuffers; ++round) {
        // Candidates are copied out under the lock and visited after it is released. The shared
        // pointers keep a channel alive even if a listener stops it meanwhile.
        std::vector<std::shared_ptr<SoundChannel>> hungry;
        {
            std::lock_guard lock(s.mutex);
            for (const auto& ch : s.active) {
                const SoundChannel::Impl& im = *ch->internal();
                if (im.callback && !im.fedEnd && im.fed.empty() && !im.finished && !im.stopped &&
                    !im.freeBuffers.empty())
                    hungry.push_back(ch);
            }
        }
        if (hungry.empty()) return;
        for (const auto& ch : hungry) {
            SoundChannel::Impl& im = *ch->internal();
            // If the Sound is gone, `bytes` stays empty, which counts as a short block below and
            // ends the feed.
            std::shared_ptr<Sound> sound = im.callbackSound.lock();
            std::vector<uint8_t> bytes;
            if (sound) {
                SoundEvent event;
                event.type = "sampleData";
                event.target = sound.get();
                event.position = static_cast<double>(im.fedPosition);
                event.data = std::make_shared<ByteArray>();
                event.data->endian = Endian::littleEndian;
                sound->dispatchEvent(event);
                if (event.data) {
                    bytes.swap(event.data->bytes());
                    // A listener that switched the array to big endian wrote its floats that way.
                    if (event.data->endian == Endian::bigEndian)
                        for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
                            // Reverses each four-byte float in place, so bytes 0 1 2 3 become 3 2
                            // 1 0. An incomplete group at the end is left alone.
                            std::swap(bytes[i], bytes[i + 3]);
                            std::swap(bytes[i + 1], bytes[i + 2]);
                        }
                }
            }
            // Taken only now, after the listener has returned, since `fed` and the OpenAL queue
            // are shared with the audio thread.
            std::lock_guard lock(s.mutex);
            // A frame is two floats, 8 bytes. With 8195 bytes, 1024 frames are kept and the last 3
            // bytes are ignored.
            const size_t frames = bytes.size() / (2 * sizeof(float));
            const size_t old = im.fed.size();
            im.fed.resize(old + frames * 2);
            if (frames > 0) std::memcpy(im.fed.data() + old, bytes.data(), frames * 2 * sizeof(float));
            im.fedPosition += static_cast<int64_t>(frames);
            // A block below the minimum is the listener's way to end the sound. Its frames are
            // still appended and played, but no more are requested.
            if (frames < static_cast<size_t>(Sound::kSampleDataMinFrames)) im.fedEnd = true;
            if (im.service()) {
                auto self = ch;
                // Queued rather than dispatched, because the lock is held here. The captured
                // pointer keeps the channel alive after it leaves `active`.
                s.pending.push_back([self] {
                    SoundEvent e;
                    e.type = "soundComplete";
                    e.target = self.get();
                    self->dispatchEvent(e);
                });
                std::erase(s.active, ch);
            }
        }
    }
}

}  // namespace

AudioMixer::State& AudioMixer::state() {
    // Never destroyed: channels held by static objects may outlive the end of main.
    static State* s = new State();
    return *s;
}

void AudioMixer::State::ensureOpen() {
    // 44100 matters only if the device cannot be opened and the loopback fallback is used; a real
    // device reports its own rate.
    if (mode == Mode::None) open(Mode::Device, 44100);
}

// Lock held. Tries the real device when asked for, then falls back to loopback, and leaves
// Mode::None if both fail, so a later ensureOpen() tries again. Closing the old output can release
// the lock for a moment, so state read before this call may have changed.
void AudioMixer::State::open(Mode wanted, int wantedRate) {
    close();
    if (!atExitRegistered) {
        atExitRegistered = true;
        std::atexit([] { AudioMixer::shutdown(); });
    }
    ++generation;
    Mode got = Mode::None;
    if (wanted == Mode::Device && !nullBackendRequested()) {
        device = alcOpenDevice(nullptr);
        if (device) {
            context = alcCreateContext(device, nullptr);
            if (context) {
                got = Mode::Device;
                ALCint freq = 44100;
                alcGetIntegerv(device, ALC_FREQUENCY, 1, &freq);
                rate = freq;
            } else {
                // The device pointer must be empty again before the loopback attempt below reuses
                // it.
                alcCloseDevice(device);
                device = nullptr;
            }
        }
        if (got == Mode::None) TRACE("AudioMixer: no audio device; sound is mixed without output");
    }
    if (got == Mode::None) {
        device = alcLoopbackOpenDeviceSOFT(nullptr);
        // With an unsupported format the context stays null and the branch below closes the
        // device. HRTF and the limiter are switched off because either would alter the mixed
        // samples.
        if (device && alcIsRenderFormatSupportedSOFT(device, wantedRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
            const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                                    ALC_STEREO_SOFT,
                                    ALC_FORMAT_TYPE_SOFT,
                                    ALC_FLOAT_SOFT,
                                    ALC_FREQUENCY,
                                    wantedRate,
                                    ALC_HRTF_SOFT,
                                    ALC_FALSE,
                                    ALC_OUTPUT_LIMITER_SOFT,
                                    ALC_FALSE,
                                    0};
            context = alcCreateContext(device, attrs);
        }
        if (context) {
            got = wanted == Mode::ManualLoopback ? Mode::ManualLoopback : Mode::Loopback;
            rate = wantedRate;
        } else {
            if (device) alcCloseDevice(device);
            device = nullptr;
            TRACE("AudioMixer: OpenAL could not be opened; sounds will not play");
        }
    }
    mode = got;
    if (mode == Mode::None) return;
    // The extension queries below need a current context.
    alcMakeContextCurrent(context);
    hasLatency = alIsExtensionPresent("AL_SOFT_source_latency") == AL_TRUE;
    hasDirectChannels = alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE;
    lastTime = -1;
    if (mode == Mode::Device) {
        // Reset before the thread starts, or a reopened output would get a thread that exits at
        // once. The new thread first waits for the lock the caller still holds.
        quit = false;
        thread = std::thread(audioThread, this);
    }
}

void AudioMixer::State::close() {
    if (thread.joinable()) {
        quit = true;
        // The audio thread needs this lock to finish its pass, so joining while holding it would
        // deadlock. It is taken again afterwards because the caller's lock_guard will unlock it.
        mutex.unlock();
        thread.join();
        mutex.lock();
    }
    // Must come before the context is destroyed, as the channels' sources belong to it.
    for (const auto& ch : active) ch->internal()->stopAt();
    // Released outside the lock by the caller's scope; listeners may own engine objects.
    pending.push_back([dropped = std::move(active)] {});
    active.clear();
    if (context) {
        // A context has to stop being current before it is destroyed, and the device is closed
        // only after its context.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
    mode = Mode::None;
}

void AudioMixer::State::serviceAll() {
    for (size_t i = 0; i < active.size();) {
        // A copy, so the channel outlives its removal from the list. The index advances only when
        // nothing was erased, since the next channel moves into the freed slot.
        std::shared_ptr<SoundChannel> ch = active[i];
        if (ch->internal()->service()) {
            pending.push_back([ch] {
                SoundEvent e;
                e.type = "soundComplete";
                e.target = ch.get();
                ch->dispatchEvent(e);
            });
            active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void AudioMixer::State::renderLocked(float* out, int frames) {
    while (frames > 0) {
        const int n = std::min(frames, kRenderChunk);
        // Servicing before each chunk keeps queues filled while a long request is rendered.
        serviceAll();
        alcRenderSamplesSOFT(device, out, n);
        if (out) out += n * 2;
        frames -= n;
    }
    // Notice an end reached by the last chunk at once.
    serviceAll();
}

void AudioMixer::update() {
    State& s = state();
    // Comes before the lock, which it takes itself, and before rendering, so fresh blocks are
    // queued for the time about to be mixed.
    feedCallbackChannels();
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(s.mutex);
        if (s.mode == Mode::Device) {
            s.serviceAll();
        } else if (s.mode == Mode::Loopback) {
            // The clock runs with the mixer's lock held, so a custom one must not call into
            // AudioMixer.
            const double now = s.clock ? s.clock() : appSeconds();
            if (s.lastTime >= 0 && now > s.lastTime) {
                const double seconds = std::min(now - s.lastTime, kMaxCatchUpSeconds);
                // Rounded down: 16 ms at 44100 Hz is 705.6 frames, so 705 are rendered and the
                // remaining 0.6 counts towards the next update.
                const int frames = static_cast<int>(seconds * s.rate);
                s.scratch.resize(static_cast<size_t>(kRenderChunk) * 2);
                for (int left = frames; left > 0; left -= kRenderChunk)
                    s.renderLocked(s.scratch.data(), std::min(left, kRenderChunk));
                // Only whole frames were rendered: carry the rest of the time over.
                s.lastTime += static_cast<double>(frames) / s.rate;
                // After a 0.4 s gap, 0.25 s is rendered and 0.15 s is left for the next update.
                // After a 1 s gap, 0.75 s would be left, which is over the limit and is dropped.
                if (now - s.lastTime > kMaxCatchUpSeconds) s.lastTime = now;
            } else if (s.lastTime < 0) {
                // The first update after opening or changing the clock only sets the starting
                // point and renders nothing.
                s.lastTime = now;
            }
        }
        // Tasks posted while these run land in the emptied queue and wait for the next update.
        tasks.swap(s.pending);
    }
    for (auto& task : tasks) task();
}

void AudioMixer::useManualLoopback(int sampleRate) {
    State& s = state();
    // Declared outside the locked scope so the tasks, and the channels they hold, are destroyed
    // after the lock is released. They are discarded without being run.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(s.mutex);
        s.open(Mode::ManualLoopback, sampleRate);
        dropped.swap(s.pending);
    }
}

std::vector<float> AudioMixer::render(int frames) {
    State& s = state();
    std::vector<float> out(static_cast<size_t>(std::max(frames, 0)) * 2);
    // Keep "sampleData" channels fed between chunks, as the frame loop would.
    int done = 0;
    while (done < frames) {
        feedCallbackChannels();
        const int n = std::min(frames - done, 1024);
        std::lock_guard lock(s.mutex);
        // In any other mode the rest of the result stays silent, at its full length.
        if (s.mode != Mode::ManualLoopback) break;
        s.renderLocked(out.data() + static_cast<size_t>(done) * 2, n);
        done += n;
    }
    return out;
}

AudioMixer::Mode AudioMixer::mode() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.ensureOpen();
    return s.mode;
}

int AudioMixer::sampleRate() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.ensureOpen();
    return s.rate;
}

void AudioMixer::setClock(std::function<double()> secondsNow) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.clock = std::move(secondsNow);
    // The new clock may count from a different origin, so the old time cannot be compared with it.
    s.lastTime = -1;
}

int AudioMixer::activeChannels() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return static_cast<int>(s.active.size());
}

void AudioMixer::shutdown() {
    State& s = state();
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(s.mutex);
        s.close();
        dropped.swap(s.pending);
    }
}

void AudioMixer::post(std::function<void()> task) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.pending.push_back(std::move(task));
}

}  // namespace platform
