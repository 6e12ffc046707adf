#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/SoundChannel.h"
#include "platform/media/SoundEventDispatcher.h"
#include "platform/media/SoundTransform.h"

namespace platform {

class SoundData;

struct ID3Info {
    std::string songName;
    std::string artist;
};

// Sound data that can be played on any number of channels at once. Made from an Ogg Vorbis file
// or bytes (decoded whole when short, streamed when long), loaded as a stream with load(), or
// left empty and fed by "sampleData" listeners: each request asks for a block written as
// interleaved stereo 32-bit floats at 44100 Hz; a block of fewer than 2048 frames ends the sound.
class Sound : public SoundEventDispatcher, public std::enable_shared_from_this<Sound> {
public:
    enum class Mode { Auto, Decode, Stream };

    Sound();
    ~Sound() override;

    // A missing or unreadable file gives a log line and a Sound without data, which plays
    // nothing (play returns null).
    static std::shared_ptr<Sound> fromFile(const std::string& path, Mode mode = Mode::Auto);
    static std::shared_ptr<Sound> fromBytes(std::vector<uint8_t> bytes, Mode mode = Mode::Auto,
                                            const std::string& name = "");

    // Streams the file at the path (a local file or "file://" URL); "id3" and then "complete"
    // follow on the main thread. A file that cannot be read gives a log line and no data.
    void load(const std::string& url);
    void close();

    bool hasData() const;
    // Whole milliseconds.
    double length() const;
    ID3Info id3;

    // A channel playing from startTime (ms), repeated `loops` more times from startTime; null
    // when there is nothing to play or no output.
    std::shared_ptr<SoundChannel> play(double startTime = 0, int loops = 0,
                                       const SoundTransform* transform = nullptr);
    // A channel playing from startTime that, at the end of the sound (or at loopEnd ms when that
    // is not negative), goes on from loopStart ms in the same stream of samples until stopped,
    // so there is no gap at the loop point. "soundLoop" is dispatched on the main thread once
    // each pass has played; "soundComplete" only when the loop holds nothing to play. A Sound fed
    // by "sampleData" does not loop.
    std::shared_ptr<SoundChannel> playLooping(double startTime, double loopStart, double loopEnd = -1,
                                              const SoundTransform* transform = nullptr);

    static constexpr int kSampleDataRate = 44100;
    static constexpr int kSampleDataMinFrames = 2048;

private:
    struct Loop {
        bool forever = false;
        double startMs = 0;
        double endMs = -1;
    };
    std::shared_ptr<SoundChannel> start(double startTime, int loops, const Loop& loop,
                                        const SoundTransform* transform);
    std::unique_ptr<SampleReader> makeReader();
    std::shared_ptr<const SoundData> data_;
};

}  // namespace platform
