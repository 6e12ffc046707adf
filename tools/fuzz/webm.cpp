// WebM streams through the decoder as the player drives it: headers, every frame stepped out,
// pictures decoded and drawn into bitmap data of the stream's size, sound decoded; then a rewind
// and a few more steps. The input is the file itself.
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/Trace.h"
#include "platform/display/BitmapData.h"
#include "tools/fuzz/FuzzTarget.h"
#include "video/WebmPlayer.h"

namespace {

class MemoryIo : public webm::WebmIo {
public:
    MemoryIo(const uint8_t* data, size_t size) : data_(data), size_(size) { create(); }
    size_t read(uint8_t* buffer, size_t count) override {
        const size_t n = std::min(count, size_ - pos_);
        if (n) std::memcpy(buffer, data_ + pos_, n);
        pos_ += n;
        return n;
    }
    int32_t seek(double position, int32_t whence) override {
        const int64_t base = whence == 0 ? 0 : whence == 2 ? int64_t(size_) : int64_t(pos_);
        pos_ = size_t(std::clamp<int64_t>(base + int64_t(position), 0, int64_t(size_)));
        return 0;
    }
    double tell() override { return double(pos_); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::setTraceSink([](const std::string&) {});
    auto io = std::make_shared<MemoryIo>(data, size);
    webm::DecoderHandle decoder = webm::hx_webm_decoder_create(io->io, true);
    if (!decoder) return 0;
    const std::vector<double> info = webm::hx_webm_decoder_get_info(decoder);
    if (info.size() != 4 || info[0] < 1 || info[1] < 1 || info[0] > platform::BitmapData::kMaxSide ||
        info[1] > platform::BitmapData::kMaxSide)
        fuzz::fail("accepted a stream of an impossible size");
    // Pictures are drawn into a small bitmap: the conversion must stay inside it.
    platform::BitmapData picture(std::min<int32_t>(int32_t(info[0]), 64),
                                 std::min<int32_t>(int32_t(info[1]), 64), false, 0);
    webm::VpxDecoder vpx;
    size_t audioBytes = 0;
    webm::FrameFn video = [&](double, const uint8_t* d, size_t n) {
        vpx.decode(d, n);
        vpx.getAndRenderFrame(&picture);
    };
    webm::FrameFn audio = [&](double, const uint8_t*, size_t n) {
        if (n % 8 != 0) fuzz::fail("sound that is not whole stereo float frames");
        audioBytes += n;
    };
    for (int steps = 0; steps < 4096 && webm::hx_webm_decoder_has_more(decoder); ++steps)
        webm::hx_webm_decoder_step(decoder, video, audio);
    webm::hx_webm_decoder_restart(decoder);
    for (int steps = 0; steps < 8 && webm::hx_webm_decoder_has_more(decoder); ++steps)
        webm::hx_webm_decoder_step(decoder, video, audio);
    platform::setTraceSink({});
    return 0;
}
