#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/events/Event.h"
#include "platform/events/EventDispatcher.h"
#include "platform/utils/ByteArray.h"
#include "video/WebmNative.h"

namespace platform {
class Sound;
class SoundChannel;
struct SoundEvent;
}  // namespace platform

namespace webm {

// A byte source for the decoder.
class WebmIo {
public:
    virtual ~WebmIo() = default;
    IoHandle io;
    // Fills `buffer` with up to `count` bytes; fewer only at the end.
    virtual size_t read(uint8_t* buffer, size_t count);
    // whence 0: from the start, 2: from the end, anything else: from the current position.
    virtual int32_t seek(double position, int32_t whence);
    virtual double tell();
    void create();
};

// A file byte source; raises platform::Error when the file cannot be opened.
class WebmIoFile : public WebmIo {
public:
    explicit WebmIoFile(const std::string& path);
    ~WebmIoFile() override;
    WebmIoFile(const WebmIoFile&) = delete;
    WebmIoFile& operator=(const WebmIoFile&) = delete;

    size_t read(uint8_t* buffer, size_t count) override;
    int32_t seek(double position, int32_t whence) override;
    double tell() override;

private:
    std::FILE* fileInput_ = nullptr;
};

class VpxDecoder {
public:
    VpxDecoder();
    CodecHandle context;
    static std::string get_version();
    void decode(const uint8_t* data, size_t size);
    // Converts the newest picture into the bitmap's pixels; nothing without one.
    void getAndRenderFrame(platform::BitmapData* bitmapData);
};

struct WebmEvent : platform::Event {
    static constexpr const char* PLAY = "play";
    static constexpr const char* STOP = "stop";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* RESTART = "restart";
    explicit WebmEvent(const std::string& type_, bool bubbles_ = false, bool cancelable_ = false)
        : platform::Event(type_, bubbles_, cancelable_) {}
};

// Plays a WebM stream into its own bitmap data, paced by the clock: each display frame steps
// the decoder until the stream has caught up with the time since playback began, drawing the
// newest picture (pictures behind the clock are decoded without drawing, at most SKIP_STEP_LIMIT
// a frame). With sound, the stream's sound is queued and played through a sample-data sound.
class WebmPlayer : public platform::Bitmap {
public:
    WebmPlayer();
    ~WebmPlayer() override;

    double frameRate = 0;
    double duration = 0;
    std::unique_ptr<VpxDecoder> vpxDecoder;
    DecoderHandle webmDecoder;
    platform::ByteArray outputSound;
    std::shared_ptr<platform::SoundChannel> soundChannel;
    std::shared_ptr<platform::Sound> sound;
    bool soundEnabled = false;
    int32_t skippedSteps = 0;
    double startTime = 0;
    double lastDecodedVideoFrame = 0;
    double lastRequestedVideoFrame = 0;
    bool playing = false;
    int32_t renderedCount = 0;
    int32_t renderedCount2 = 0;
    double lastDecodedVideoFrame2 = 0;
    double fkingElapsed = 0;
    bool wasHitOnce = false;

    static constexpr int32_t BYTES_PER_SAMPLE = 32768;
    static const platform::ByteArray& BLANK_BYTES();
    static int32_t SKIP_STEP_LIMIT;

    // Binds a byte source: new decoders and bitmap data of the stream's size. A stream that
    // cannot be played leaves the player without a decoder (log line); play then does nothing.
    void fuck(const std::shared_ptr<WebmIo>& io, bool soundEnabled = true);
    void play();
    void stop(bool paused = false);
    void restart();
    void changePlaying(bool playing);
    void removePause();
    void dispose();
    double getElapsedTime() const;
    double elapsedTimeDiff() const;

    void onSpriteEnterFrame();
    void generateSound(platform::SoundEvent& event);
    void decodeVideoFrame(double time, const uint8_t* data, size_t size);
    void outputAudioFrame(double time, const uint8_t* data, size_t size);
    void stepVideoFrame();

private:
    static double now();
    void dispatchType(const char* type);
    void makeBitmapData();

    std::shared_ptr<WebmIo> io_;
    int32_t infoWidth_ = 0;
    int32_t infoHeight_ = 0;
    platform::ListenerId frameId_ = 0;
    int soundListener_ = 0;
    bool stepAgain_ = false;
    FrameFn videoFn_;
    FrameFn audioFn_;
};

}  // namespace webm
