// Per-frame cost of video on the main thread, at 1280 x 720.
//
// WebM: clips it encodes itself (VP8 and VP9, textured moving pictures), then per frame the
// decoder step (demuxing and libvpx), the conversion into the bitmap's pixels and the texture
// upload, reported apart as medians, with the heap allocations of a warm frame.
// libvlc: the bitmap's copy of a decoded picture into its pixels, and the same upload.
//
//   bench_video [frames]      (default 60; SDL_VIDEODRIVER=offscreen, llvmpipe)

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "CountingNew.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "tools/video/WebmWriter.h"
#include "video/LibVlcPlayer.h"
#include "video/VlcBitmap.h"
#include "video/WebmNative.h"
#include "video/WebmPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;
// One size for the clips, the bitmaps and the upload texture. The texture's storage is allocated
// once and each upload reads kW x kH words from the bitmap, so these must stay equal.
constexpr int kW = 1280, kH = 720;

double ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Sorts its own copy, so the caller's samples keep their order. An even count gives the upper of
// the two middle values (1, 2, 3, 4 gives 3), and no samples give 0.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Textured, moving pictures, so the decoder has real work.
void drawPicture(std::vector<uint32_t>& px, int frame) {
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // The frame number shifts each channel at its own rate, and the mask wraps it to
            // 0..255. At (0, 0) in frame 1 the channels are 4, 2 and 6, so the word is 0xFF040206.
            const uint32_t r = uint32_t((x + frame * 4) ^ (y * 3)) & 0xFF;
            const uint32_t g = uint32_t((x * y / 97 + frame * 2)) & 0xFF;
            const uint32_t b = uint32_t((y + frame * 6) ^ (x * 5)) & 0xFF;
            px[size_t(y) * kW + size_t(x)] = 0xFF000000u | r << 16 | g << 8 | b;
        }
    }
}

std::vector<uint8_t> encode(const std::string& codec, int frames) {
    videogen::WebmWriter writer({codec == "vp9" ? "V_VP9" : "V_VP8", kW, kH, 30});
    videogen::VpxClipEncoder enc(codec, kW, kH, 30, 2500);
    std::vector<uint32_t> px(size_t(kW) * kH);
    for (int i = 0; i < frames; ++i) {
        drawPicture(px, i);
        enc.encode(px.data(), i, writer);
    }
    // Frames the encoder still holds must reach the writer before finish closes the file. The
    // length passed to finish is in milliseconds: 60 frames at 30 a second are 2000.
    enc.flush(writer);
    return writer.finish(frames * 1000.0 / 30);
}

// Serves the encoded clip from memory, so no disk access enters the decoder's times. It keeps a
// reference, not a copy: the vector must outlive it.
class MemoryIo : public webm::WebmIo {
public:
    explicit MemoryIo(const std::vector<uint8_t>& b) : bytes_(b) { create(); }
    size_t read(uint8_t* buffer, size_t count) override {
        // Near the end this gives only the bytes left, and 0 at the end. The subtraction is
        // unsigned and relies on pos_ never passing the size.
        const size_t n = std::min(count, bytes_.size() - pos_);
        if (n) std::memcpy(buffer, bytes_.data() + pos_, n);
        pos_ += n;
        return n;
    }
    int32_t seek(double position, int32_t whence) override {
        pos_ = whence == 0 ? size_t(position) : whence == 2 ? bytes_.size() : pos_ + size_t(position);
        // Keeps pos_ within the clip, which the subtraction in read depends on.
        pos_ = std::min(pos_, bytes_.size());
        return 0;
    }
    double tell() override { return double(pos_); }

private:
    const std::vector<uint8_t>& bytes_;
    size_t pos_ = 0;
};

// The texture upload an opaque bitmap gets from the renderer (its words go up as they are, see
// platform/gl/TextureCache.cpp), finished by the driver.
double uploadMs(platform::HeadlessStage&, platform::BitmapData& data) {
    // Made on the first call and shared by every later one, whichever benchmark calls. Its
    // allocation is finished before the clock starts, so the first sample is an upload like the
    // others.
    static GLuint texture = 0;
    if (!texture) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kW, kH, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
        glFinish();
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    const auto a = Clock::now();
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kW, kH, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, data.pixels());
    // GL may only queue the copy; waiting for it puts the whole transfer inside the measured time.
    glFinish();
    return ms(a, Clock::now());
}

void benchWebm(const std::string& codec, int frames, platform::HeadlessStage& stage) {
    const std::vector<uint8_t> file = encode(codec, frames);
    auto io = std::make_shared<MemoryIo>(file);
    webm::DecoderHandle decoder = webm::hx_webm_decoder_create(io->io, false);
    if (!decoder) {
        std::printf("%s: cannot decode\n", codec.c_str());
        return;
    }
    webm::VpxDecoder vpx;
    auto data = std::make_shared<platform::BitmapData>(kW, kH, false, 0);
    auto bitmap = std::make_shared<platform::Bitmap>(data);
    stage.stage().addChild(bitmap);
    std::vector<double> decode, convert, upload;
    long warmAllocs = 0;
    int warmFrames = 0;
    double frameDecodeMs = 0;
    bool gotFrame = false;
    long vpxAllocs = 0;
    // Called from within the decoder step, so its work falls inside the step's time. It sets
    // gotFrame to tell the loop that this step brought a picture, and counts libvpx's allocations
    // from the very first frame.
    webm::FrameFn onVideo = [&](double, const uint8_t* d, size_t n) {
        const auto a = Clock::now();
        const long before = gAllocations.load();
        vpx.decode(d, n);
        vpxAllocs += gAllocations.load() - before;
        frameDecodeMs += ms(a, Clock::now());
        gotFrame = true;
    };
    webm::FrameFn onAudio = [](double, const uint8_t*, size_t) {};
    int i = 0;
    while (webm::hx_webm_decoder_has_more(decoder)) {
        // This count spans the step and the conversion. It is read again before the sample vectors
        // grow and before the upload, so neither adds to it.
        const long before = gAllocations.load();
        gotFrame = false;
        const auto a = Clock::now();
        webm::hx_webm_decoder_step(decoder, onVideo, onAudio);
        const auto b = Clock::now();
        // A step without a video frame leaves no sample and does not advance i.
        if (!gotFrame) continue;
        vpx.getAndRenderFrame(data.get());
        const auto c = Clock::now();
        // The first five frames may still be setting up buffers and are left out of the allocation
        // average: 60 frames leave 55 warm ones. Their times still enter the medians.
        if (i >= 5) {
            warmAllocs += gAllocations.load() - before;
            ++warmFrames;
        }
        decode.push_back(ms(a, b));
        convert.push_back(ms(b, c));
        // Every fourth frame is enough for a median: 60 frames give 15 uploads.
        if (i % 4 == 0) upload.push_back(uploadMs(stage, *data));
        ++i;
    }
    stage.stage().removeChild(bitmap);
    // The printed total is the sum of these three medians, not the median of whole frames.
    const double d = median(decode), c = median(convert), u = median(upload);
    std::printf(
        "%s 1280x720, %d frames: decode %.2f ms, conversion %.2f ms, upload %.2f ms, together %.2f ms "
        "(median); warm-frame allocations %.2f a frame (libvpx: %ld in all, set-up included)\n",
        codec.c_str(), i, d, c, u, d + c + u, warmFrames ? double(warmAllocs) / warmFrames : 0.0, vpxAllocs);
}

// No clip is played: the playing state, the sizes and both picture buffers are filled in by hand,
// so that render has a picture to copy.
void benchVlcCopy(platform::HeadlessStage& stage) {
    auto bitmap = std::make_shared<vlc::VlcBitmap>();
    stage.stage().addChild(bitmap);  // makes its native player
    bitmap->isPlaying = true;
    bitmap->videoWidth = kW;
    bitmap->videoHeight = kH;
    bitmap->frameSize = kW * kH * 4;
    bitmap->bitmapData = std::make_shared<platform::BitmapData>(kW, kH, false, 0);
    auto& block = bitmap->libvlc->frame;
    block.width = kW;
    block.height = kH;
    block.pitch = kW * 4;
    // The buffers hold different bytes, and the loop flips between them, so consecutive passes do
    // not start from the same picture state.
    block.buffer0.assign(size_t(kW) * kH * 4, 0x40);
    block.buffer1.assign(size_t(kW) * kH * 4, 0x80);
    std::vector<double> copy, upload;
    long warmAllocs = 0;
    for (int i = 0; i < 40; ++i) {
        // The application clock moves by 33 ms a pass, about one frame at 30 a second, without any
        // real waiting.
        platform::Lib::advanceClock(33);
        block.flip = !block.flip;
        const long before = gAllocations.load();
        const auto a = Clock::now();
        bitmap->render();
        copy.push_back(ms(a, Clock::now()));
        // Forty passes less the first five make the 35 frames named in the report.
        if (i >= 5) warmAllocs += gAllocations.load() - before;
        if (i % 4 == 0) upload.push_back(uploadMs(stage, *bitmap->bitmapData));
    }
    bitmap->dispose();
    stage.stage().removeChild(bitmap);
    const double c = median(copy), u = median(upload);
    std::printf(
        "libvlc 1280x720: copy %.2f ms, upload %.2f ms, together %.2f ms (median); warm-frame "
        "allocations %ld in 35 frames\n",
        c, u, c + u, warmAllocs);
}

}  // namespace

int main(int argc, char** argv) {
    // At least 10 frames, so that some remain after the five warm-up ones. An argument that is not
    // a number reads as 0 and also becomes 10.
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 60;
    // The uploads call GL directly and need a current context, so the stage is built before the
    // benchmarks and outlives them.
    platform::HeadlessStage stage(kW, kH);
    benchWebm("vp8", frames, stage);
    benchWebm("vp9", frames, stage);
    benchVlcCopy(stage);
    return 0;
}
