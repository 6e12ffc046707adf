#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A small Matroska (WebM profile) writer for the generated clips: one video track (VP8 or VP9),
// optionally one Vorbis track, blocks grouped into clusters of about a second, written whole.
namespace videogen {

struct WebmTrackVideo {
    std::string codecId;  // "V_VP8" or "V_VP9"
    int width = 0;
    int height = 0;
    double frameRate = 30;
};

struct WebmTrackAudio {
    int sampleRate = 44100;
    int channels = 2;
    // The three Vorbis header packets (identification, comment, setup).
    std::vector<std::vector<uint8_t>> headers;
};

class WebmWriter {
public:
    explicit WebmWriter(WebmTrackVideo video, const WebmTrackAudio* audio = nullptr);

    // Times in milliseconds from the start; blocks are kept in the order given per track and
    // interleaved by time when written.
    void addVideoFrame(int64_t timeMs, const uint8_t* data, size_t size, bool keyframe);
    void addAudioPacket(int64_t timeMs, const uint8_t* data, size_t size);

    // The whole file; durationMs goes into the segment information.
    std::vector<uint8_t> finish(double durationMs) const;

private:
    struct Block {
        int64_t timeMs;
        int track;
        bool key;
        std::vector<uint8_t> data;
    };
    WebmTrackVideo video_;
    bool hasAudio_ = false;
    WebmTrackAudio audio_;
    std::vector<Block> blocks_;
};

// Encodes pictures (straight ARGB, top row first) with libvpx; "vp8" or "vp9". Frames are
// delivered to the writer as they come out of the encoder.
class VpxClipEncoder {
public:
    VpxClipEncoder(const std::string& codec, int width, int height, int fps, int bitrateKbps);
    ~VpxClipEncoder();
    VpxClipEncoder(const VpxClipEncoder&) = delete;
    VpxClipEncoder& operator=(const VpxClipEncoder&) = delete;

    void encode(const uint32_t* argb, int frameIndex, WebmWriter& out);
    void flush(WebmWriter& out);

private:
    void drain(WebmWriter& out);
    struct Impl;
    Impl* impl_;
};

// Encodes interleaved stereo float samples at 44100 Hz to Vorbis packets for the writer.
class VorbisClipEncoder {
public:
    VorbisClipEncoder(int sampleRate, int channels);
    ~VorbisClipEncoder();
    VorbisClipEncoder(const VorbisClipEncoder&) = delete;
    VorbisClipEncoder& operator=(const VorbisClipEncoder&) = delete;

    const WebmTrackAudio& track() const { return track_; }
    void encode(const float* interleaved, int frames, WebmWriter& out);
    void finish(WebmWriter& out);

private:
    void drain(WebmWriter& out);
    struct Impl;
    Impl* impl_;
    WebmTrackAudio track_;
};

}  // namespace videogen
