// Writes a sine tone as an Ogg Vorbis file.
//
//   ogg-tone OUT.ogg [--seconds S] [--frequency HZ] [--rate HZ] [--channels 1|2]
//                    [--amplitude A] [--fade MS] [--title T] [--artist A] [--pulse-bpm BPM]
//
// --fade shapes the start and end over that many milliseconds, so short beeps do not click.
// --pulse-bpm cuts the tone into short decaying clicks, one on every beat of that tempo, so a
// beat clock can be heard against it.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/Error.h"
#include "platform/media/OggEncoder.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: ogg-tone OUT.ogg [--seconds S] [--frequency HZ] [--rate HZ] "
                 "[--channels 1|2] [--amplitude A] [--fade MS] [--title T] [--artist A] [--pulse-bpm BPM]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    std::string out = argv[1];
    double seconds = 1, frequency = 440, amplitude = 0.5, fadeMs = 0, pulseBpm = 0;
    int rate = 44100, channels = 2;
    std::string title, artist;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return usage();
        const char* v = argv[++i];
        if (a == "--seconds")
            seconds = std::atof(v);
        else if (a == "--frequency")
            frequency = std::atof(v);
        else if (a == "--rate")
            rate = std::atoi(v);
        else if (a == "--channels")
            channels = std::atoi(v);
        else if (a == "--amplitude")
            amplitude = std::atof(v);
        else if (a == "--fade")
            fadeMs = std::atof(v);
        else if (a == "--title")
            title = v;
        else if (a == "--artist")
            artist = v;
        else if (a == "--pulse-bpm")
            pulseBpm = std::atof(v);
        else
            return usage();
    }
    if (pulseBpm < 0 || seconds <= 0 || rate < 8000 || rate > 192000 || (channels != 1 && channels != 2))
        return usage();
    const int64_t frames = std::llround(seconds * rate);
    auto pcm = platform::OggEncoder::tone(frames, channels, rate, frequency, amplitude, amplitude);
    if (pulseBpm > 0) {
        // Each beat: a 90 ms click that decays exponentially, then silence until the next beat.
        const double beat = 60.0 / pulseBpm * rate;
        const double click = 0.09 * rate;
        for (int64_t i = 0; i < frames; ++i) {
            const double into = std::fmod(static_cast<double>(i), beat);
            const float g = into < click ? static_cast<float>(std::exp(-5.0 * into / click)) : 0.0f;
            for (int c = 0; c < channels; ++c) pcm[i * channels + c] *= g;
        }
    }
    const int64_t fade = std::min<int64_t>(std::llround(fadeMs * rate / 1000.0), frames / 2);
    for (int64_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        for (int c = 0; c < channels; ++c) {
            pcm[i * channels + c] *= g;
            pcm[(frames - 1 - i) * channels + c] *= g;
        }
    }
    try {
        auto bytes = platform::OggEncoder::encode(pcm, channels, rate, 0.3f, title, artist);
        std::ofstream file(out, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            std::fprintf(stderr, "ogg-tone: cannot write %s\n", out.c_str());
            return 1;
        }
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "ogg-tone: %s\n", e.what());
        return 1;
    }
    return 0;
}
