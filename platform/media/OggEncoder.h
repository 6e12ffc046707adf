#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Writes Ogg Vorbis files from PCM. Used by the asset and fixture tools and by tests, which make
// their sound files at run time instead of shipping binary fixtures.
class OggEncoder {
public:
    // Encodes interleaved float samples (-1..1) with the given channel count and rate. The stream
    // keeps the exact frame count, so a decoder gives back precisely samples.size() / channels
    // frames. Throws platform::Error when the encoder refuses the settings.
    static std::vector<uint8_t> encode(const std::vector<float>& samples, int channels, int rate,
                                       float quality = 0.4f, const std::string& title = "",
                                       const std::string& artist = "");

    // A sine tone of the given length in frames; left and right may have their own amplitude.
    static std::vector<float> tone(int64_t frames, int channels, int rate, double frequency,
                                   double leftAmplitude, double rightAmplitude);
};

}  // namespace platform
