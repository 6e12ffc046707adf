/*
 * Turns a WebM byte source into pictures in a bitmap and queued sound. fuck binds a source and
 * must come before play, which adds an enter-frame listener and, with sound, a sampleData
 * listener. Each display frame runs stepVideoFrame, which drives the decoder; the decoder calls
 * back into decodeVideoFrame and outputAudioFrame during that step. outputSound is the shared
 * queue: steps fill it and generateSound drains it. stop releases the listeners, sound and bitmap
 * but keeps the decoders, so play can follow again.
 */
#include "video/WebmPlayer.h"

#include <libyuv/convert_argb.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/Error.h"
#include "platform/Trace.h"
#include "platform/app/Lib.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundEvent.h"

namespace webm {

size_t WebmIo::read(uint8_t*, size_t) {
    return 0;
}
int32_t WebmIo::seek(double, int32_t) {
    return 0;
}
double WebmIo::tell() {
    return 0.0;
}

void WebmIo::create() {
    // The callbacks hold a bare this, so this object must outlive each use of the handle; the
    // player keeps the source in io_ for that.
    io = hx_create_io([this](uint8_t* b, size_t n) { return read(b, n); },
                      [this](double p, int32_t w) { return seek(p, w); }, [this] { return tell(); });
}

WebmIoFile::WebmIoFile(const std::string& path) {
    fileInput_ = std::fopen(path.c_str(), "rb");
    if (!fileInput_) throw platform::Error("Cannot open " + path + ": " + std::strerror(errno));
    create();
}

WebmIoFile::~WebmIoFile() {
    if (fileInput_) std::fclose(fileInput_);
}

size_t WebmIoFile::read(uint8_t* buffer, size_t count) {
    return std::fread(buffer, 1, count, fileInput_);
}

int32_t WebmIoFile::seek(double position, int32_t whence) {
    const auto pos = static_cast<off_t>(position);
    std::clearerr(fileInput_);
    fseeko(fileInput_, pos, whence == 0 ? SEEK_SET : whence == 2 ? SEEK_END : SEEK_CUR);
    return 0;
}

double WebmIoFile::tell() {
    return double(ftello(fileInput_));
}

VpxDecoder::VpxDecoder() : context(hx_vpx_codec_dec_init()) {}

std::string VpxDecoder::get_version() {
    return hx_vpx_codec_iface_name();
}

void VpxDecoder::decode(const uint8_t* data, size_t size) {
    hx_vpx_codec_decode(context, data, size);
}

void VpxDecoder::getAndRenderFrame(platform::BitmapData* bitmapData) {
    const VpxFrame* frame = hx_vpx_codec_get_frame(context);
    if (!frame || !bitmapData || bitmapData->disposed()) return;
    // Only the overlap is drawn, unscaled: a 1280x720 picture in a 640x360 bitmap shows its top
    // left quarter. This also keeps the conversion inside the bitmap's pixels.
    const int32_t w = std::min(frame->width, bitmapData->width());
    const int32_t h = std::min(frame->height, bitmapData->height());
    if (w <= 0 || h <= 0) return;
    // libyuv's "ARGB" is B, G, R, A in memory: our 32-bit ARGB pixels.
    libyuv::I420ToARGB(frame->planes[0], frame->stride[0], frame->planes[1], frame->stride[1],
                       frame->planes[2], frame->stride[2],
                       reinterpret_cast<uint8_t*>(bitmapData->mutablePixels()), bitmapData->width() * 4, w,
                       h);
}

int32_t WebmPlayer::SKIP_STEP_LIMIT = 0;

const platform::ByteArray& WebmPlayer::BLANK_BYTES() {
    // Zero bytes are silence in float samples; at 8 bytes per stereo frame the block is 4096
    // frames, about 93 ms at 44.1 kHz.
    static const platform::ByteArray blank(std::vector<uint8_t>(size_t(BYTES_PER_SAMPLE), 0));
    return blank;
}

WebmPlayer::WebmPlayer() {
    videoFn_ = [this](double t, const uint8_t* d, size_t n) { decodeVideoFrame(t, d, n); };
    audioFn_ = [this](double t, const uint8_t* d, size_t n) { outputAudioFrame(t, d, n); };
}

WebmPlayer::~WebmPlayer() {
    // The listener holds a bare this and the Sound is shared, so it could fire after the player is
    // gone unless removed.
    if (sound && soundListener_) sound->removeEventListener("sampleData", soundListener_);
    if (soundChannel) soundChannel->stop();
}

double WebmPlayer::now() {
    const int32_t t = platform::Lib::getTimer();
    return t > 0 ? t / 1000.0 : 0;
}

double WebmPlayer::getElapsedTime() const {
    return now() - startTime;
}
double WebmPlayer::elapsedTimeDiff() const {
    return now() - startTime - fkingElapsed;
}

void WebmPlayer::dispatchType(const char* type) {
    if (std::strcmp(type, "restart") == 0) {
        platform::Event e(type);
        dispatchEvent(e);
    } else {
        WebmEvent e(type);
        dispatchEvent(e);
    }
}

void WebmPlayer::makeBitmapData() {
    if (infoWidth_ > 0 && infoHeight_ > 0) {
        bitmapData = std::make_shared<platform::BitmapData>(infoWidth_, infoHeight_, false, 0);
    } else {
        bitmapData = nullptr;
    }
}

void WebmPlayer::fuck(const std::shared_ptr<WebmIo>& io, bool soundEnabled_) {
    wasHitOnce = false;
    soundEnabled = soundEnabled_;
    BLANK_BYTES();
    pixelSnapping = platform::PixelSnapping::AUTO;
    smoothing = true;
    io_ = io;
    vpxDecoder = std::make_unique<VpxDecoder>();
    webmDecoder = io ? hx_webm_decoder_create(io->io, soundEnabled) : nullptr;
    const std::vector<double> info = hx_webm_decoder_get_info(webmDecoder);
    // Missing entries read as 0, so short stream information leads to no bitmap.
    auto at = [&](size_t i) { return i < info.size() ? info[i] : 0.0; };
    infoWidth_ = static_cast<int32_t>(at(0));
    infoHeight_ = static_cast<int32_t>(at(1));
    makeBitmapData();
    frameRate = at(2);
    duration = at(3);
    if (soundEnabled) outputSound.clear();
}

void WebmPlayer::play() {
    if (playing) return;
    if (!webmDecoder) {
        TRACE("WebM: nothing to play");
        return;
    }
    // After a stop the picture was released: draw into new data of the stream's size.
    if (!bitmapData || bitmapData->disposed()) makeBitmapData();
    startTime = now();
    if (soundEnabled) {
        sound = std::make_shared<platform::Sound>();
        soundListener_ =
            sound->addEventListener("sampleData", [this](platform::SoundEvent& e) { generateSound(e); });
        soundChannel = sound->play();
    }
    if (!frameId_)
        frameId_ = addEventListener(platform::Event::ENTER_FRAME,
                                    [this](platform::Event&) { onSpriteEnterFrame(); });
    playing = true;
    dispatchType(WebmEvent::PLAY);
}

void WebmPlayer::onSpriteEnterFrame() {
    skippedSteps = 0;
    stepVideoFrame();
}

void WebmPlayer::stepVideoFrame() {
    // A picture behind the clock asks for another step (stepAgain_); looping here rather than
    // stepping from inside the decoder's own callback keeps the parser out of re-entry.
    do {
        stepAgain_ = false;
        if (!playing) return;
        const int32_t start = renderedCount;
        wasHitOnce = true;
        const double elapsed = now() - startTime;
        fkingElapsed = elapsed;
        do {
            // elapsed stays fixed in this loop: with the last picture at 1.00 s and the clock at
            // 1.02 the decoder steps, at 0.98 it waits for a later display frame. A step may
            // deliver only sound, hence the repeat until renderedCount grows.
            if (!hx_webm_decoder_has_more(webmDecoder) || !(elapsed > lastDecodedVideoFrame)) break;
            lastRequestedVideoFrame = elapsed;
            hx_webm_decoder_step(webmDecoder, videoFn_, audioFn_);
        } while (renderedCount <= start && !stepAgain_);
        // In a do-while, continue jumps to the condition, which is true here, so the outer loop
        // runs again.
        if (stepAgain_) continue;
        if (!hx_webm_decoder_has_more(webmDecoder)) {
            dispatchType(WebmEvent::COMPLETE);
            stop();
        }
    } while (stepAgain_);
}

void WebmPlayer::decodeVideoFrame(double time, const uint8_t* data, size_t size) {
    if (playing) {
        ++renderedCount;
        lastDecodedVideoFrame = time;
        vpxDecoder->decode(data, size);
        // With a limit of 1 and the clock at 2.0, a picture at 1.50 is decoded but not drawn and
        // the next, at 1.53, is drawn. Decoding cannot be left out, as later pictures are
        // predicted from earlier ones. The initial limit of 0 skips nothing.
        if (skippedSteps < SKIP_STEP_LIMIT && playing && lastRequestedVideoFrame > lastDecodedVideoFrame) {
            ++skippedSteps;
            stepAgain_ = true;
            return;
        }
    }
    vpxDecoder->getAndRenderFrame(bitmapData.get());
}

void WebmPlayer::outputAudioFrame(double, const uint8_t* data, size_t size) {
    if (!soundEnabled) return;
    auto& q = outputSound.bytes();
    q.insert(q.end(), data, data + size);
    outputSound.position = 0;
}

// Writes BYTES_PER_SAMPLE bytes per request, silence first when the queue is short: 10000 queued
// bytes go out after 22768 zero bytes. From 40000 queued bytes 32768 are taken and 7232 move to
// the front for the next request.
void WebmPlayer::generateSound(platform::SoundEvent& event) {
    if (!event.data) event.data = std::make_shared<platform::ByteArray>();
    const uint32_t total = outputSound.length();
    const uint32_t n = std::min<uint32_t>(total, BYTES_PER_SAMPLE);
    const uint32_t blank = BYTES_PER_SAMPLE - n;
    if (blank > 0) event.data->writeRaw(BLANK_BYTES().data(), blank);
    if (n > 0) {
        event.data->writeRaw(outputSound.data(), n);
        if (total <= n) {
            outputSound.clear();
        } else {
            auto& q = outputSound.bytes();
            q.erase(q.begin(), q.begin() + n);
            outputSound.position = 0;
        }
    }
}

// paused only holds back the STOP event; dispose runs either way.
void WebmPlayer::stop(bool paused) {
    if (!playing) return;
    if (soundEnabled && sound) {
        if (soundListener_) sound->removeEventListener("sampleData", soundListener_);
        soundListener_ = 0;
        sound->close();
    }
    playing = false;
    if (!paused) dispatchType(WebmEvent::STOP);
    dispose();
}

// Each part is checked and then cleared, so a repeated call does nothing more. The decoders and
// the byte source stay bound, and play makes a new bitmap.
void WebmPlayer::dispose() {
    if (frameId_) removeEventListener(platform::Event::ENTER_FRAME, frameId_);
    frameId_ = 0;
    if (sound) {
        if (soundListener_) sound->removeEventListener("sampleData", soundListener_);
        soundListener_ = 0;
        sound = nullptr;
    }
    if (soundChannel) {
        soundChannel->stop();
        soundChannel = nullptr;
    }
    if (bitmapData) {
        bitmapData->dispose();
        bitmapData = nullptr;
    }
}

void WebmPlayer::restart() {
    stop(true);
    renderedCount = 0;
    // play starts the clock at 0 again, and stepVideoFrame waits until it passes this value: left
    // at 30 s, the picture would stand still for 30 s.
    lastDecodedVideoFrame = 0;
    hx_webm_decoder_restart(webmDecoder);
    dispatchType(WebmEvent::RESTART);
    play();
}

// Pauses by parking the counters and clearing playing, which makes stepVideoFrame return early;
// the listeners, sound and bitmap stay in place, unlike with stop. RESTART goes out in both
// directions.
void WebmPlayer::changePlaying(bool playing_) {
    dispatchType(WebmEvent::RESTART);
    if (!playing_) {
        renderedCount2 = renderedCount;
        lastDecodedVideoFrame2 = lastDecodedVideoFrame;
        renderedCount = 0;
        lastDecodedVideoFrame = 0;
        playing = false;
    } else {
        renderedCount = renderedCount2;
        lastDecodedVideoFrame = lastDecodedVideoFrame2;
        // Equals now() - fkingElapsed, which cuts the pause out of the clock: started at 10,
        // paused after 4 s and resumed at 20, startTime becomes 16 and playback goes on from 4 s.
        startTime += (now() - startTime) - fkingElapsed;
        playing = true;
        dispatchType(WebmEvent::PLAY);
    }
}

// Clears the parked counters, so a changePlaying(true) that follows resumes with both at 0.
void WebmPlayer::removePause() {
    lastDecodedVideoFrame2 = 0;
    renderedCount2 = 0;
}

}  // namespace webm
