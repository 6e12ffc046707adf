#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class SoundChannel;

// The OpenAL output shared by every channel. It opens the default device; with no device, or
// when the tests ask for the null backend, it runs on a loopback device that renders as time
// passes. Tests may take the loopback over and render samples themselves, so positions and
// mixed samples are exact and deterministic.
//
// Channels decoding Ogg data are refilled on an audio thread (device mode) so a busy main
// thread does not starve the music. Everything that reaches game code (events, "sampleData"
// requests) happens in update(), which the frame loop calls once per frame on the main thread.
class AudioMixer {
public:
    enum class Mode { None, Device, Loopback, ManualLoopback };

    // The main-thread pump: refills channels fed by "sampleData", advances a loopback device by
    // the time passed (not in manual mode), then dispatches pending events.
    static void update();

    // Opens (or reopens) the output as a loopback device that only render() advances. Playing
    // channels are stopped.
    static void useManualLoopback(int sampleRate = 44100);
    // Mixes the given number of frames on a manual loopback device and returns them as
    // interleaved stereo floats. Events found meanwhile wait for update().
    static std::vector<float> render(int frames);

    static Mode mode();
    static int sampleRate();
    // The clock (seconds) that paces a loopback device without manual rendering; by default the
    // application's timer (Lib::getTimer).
    static void setClock(std::function<double()> secondsNow);
    // Number of channels playing.
    static int activeChannels();
    // Closes the output; the next use opens it again. Runs at exit as well.
    static void shutdown();

    // Internal: the mixer's lock, channel registry and event queue.
    struct State;
    static State& state();
    static void post(std::function<void()> mainThreadTask);
};

}  // namespace platform
