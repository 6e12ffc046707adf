#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The WebM decoder's entry points: demuxing with webm_parser over a byte source's read, seek and
// tell, VP8/VP9 pictures with libvpx, Vorbis sound converted to 44.1 kHz stereo float. Handles
// are opaque to the player; a decoder that cannot be made is null, with a log line.
namespace webm {

// read(buffer, count) answers how many bytes it wrote (fewer only at the end of the source).
using ReadFn = std::function<size_t(uint8_t* buffer, size_t count)>;
using SeekFn = std::function<int32_t(double position, int32_t whence)>;
using TellFn = std::function<double()>;
// (presentation time in seconds, bytes). The bytes stay valid only during the call.
using FrameFn = std::function<void(double time, const uint8_t* data, size_t size)>;

struct Io;
class StreamDecoder;
struct VpxContext;
using IoHandle = std::shared_ptr<Io>;
using DecoderHandle = std::shared_ptr<StreamDecoder>;
using CodecHandle = std::shared_ptr<VpxContext>;

// A decoded picture: three planes of 8-bit Y, U and V (chroma at half size in both directions).
struct VpxFrame {
    int32_t width = 0;
    int32_t height = 0;
    const uint8_t* planes[3] = {nullptr, nullptr, nullptr};
    int32_t stride[3] = {0, 0, 0};
};

IoHandle hx_create_io(ReadFn read, SeekFn seek, TellFn tell);
DecoderHandle hx_webm_decoder_create(const IoHandle& io, bool decodeSound);
// [width, height, frame rate, duration in seconds].
std::vector<double> hx_webm_decoder_get_info(const DecoderHandle& decoder);
bool hx_webm_decoder_has_more(const DecoderHandle& decoder);
// Reads on until one frame (picture or sound) has been handed over, or the stream ends.
void hx_webm_decoder_step(const DecoderHandle& decoder, const FrameFn& video, const FrameFn& audio);
void hx_webm_decoder_restart(const DecoderHandle& decoder);
CodecHandle hx_vpx_codec_dec_init();
void hx_vpx_codec_decode(const CodecHandle& context, const uint8_t* data, size_t size);
// The last decoded picture, or null.
const VpxFrame* hx_vpx_codec_get_frame(const CodecHandle& context);
std::string hx_vpx_codec_iface_name();

}  // namespace webm
