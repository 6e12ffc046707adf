#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Reads stereo float frames from some source: decoded samples, an Ogg stream being decoded, or
// a "sampleData" listener. Every reader produces interleaved stereo.
class SampleReader {
public:
    virtual ~SampleReader() = default;
    // Writes up to `frames` frames; returns how many were written; 0 means the end.
    virtual int64_t read(float* stereo, int64_t frames) = 0;
    // Moves to a frame of the sound; false when the source cannot seek.
    virtual bool seek(int64_t frame) = 0;
};

// The audio of a Sound: decoded whole (effects), or kept compressed and decoded as it plays
// (music). Immutable once made, so channels share it across threads.
class SoundData : public std::enable_shared_from_this<SoundData> {
public:
    enum class Mode { Auto, Decode, Stream };

    // Null and an error text when the bytes are not an Ogg Vorbis stream, or one that cannot be
    // played: a sample rate outside 1..kMaxRate, a claimed length the file cannot hold, a stream
    // that decodes no audio. Never throws.
    static std::shared_ptr<SoundData> fromOgg(std::vector<uint8_t> bytes, Mode mode, std::string& error);

    std::unique_ptr<SampleReader> open() const;

    int rate = 44100;
    int64_t frames = 0;
    bool streamed = false;
    std::string title;
    std::string artist;
    std::vector<float> pcm;           // decoded: interleaved stereo
    std::vector<uint8_t> compressed;  // streamed: the Ogg file

    // Sounds longer than this are streamed when the mode is Auto.
    static constexpr double kDecodeWholeSeconds = 12.0;
    static constexpr long kMaxRate = 192000;
    // A Vorbis packet decodes to at most 4096 frames (two 8192-sample blocks overlapping by half)
    // and takes at least one byte.
    static constexpr int64_t kMaxFramesPerByte = 4096;

private:
    static std::shared_ptr<SoundData> load(std::vector<uint8_t> bytes, Mode mode, std::string& error);
};

}  // namespace platform
