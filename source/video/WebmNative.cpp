/*
 * Takes a WebM stream apart one frame at a time and decodes its sound and pictures. StreamDecoder
 * drives libwebm's parser over the caller's read function; after a wanted frame the reader pauses,
 * the parser stops with kWouldBlock, and the next step goes on from there. Video frames are handed
 * out still compressed, for hx_vpx_codec_decode, while Vorbis packets come out as samples.
 * Creating a decoder already reads the headers; after that, step while has_more holds. Callbacks
 * get data in buffers that later frames reuse, so it must be used or copied inside the call.
 */
#include "video/WebmNative.h"

#include <vorbis/codec.h>
#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>
#include <webm/callback.h>
#include <webm/reader.h>
#include <webm/status.h>
#include <webm/webm_parser.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Trace.h"
#include "platform/display/BitmapData.h"

namespace webm {

struct Io {
    ReadFn read;
    SeekFn seek;
    TellFn tell;
};

namespace {

constexpr int32_t kOutRate = 44100;
// A frame larger than this is taken for a broken file.
constexpr uint64_t kMaxFrameBytes = 64u << 20;
// Stops the parser after each handed-over frame; the next step resumes it.
constexpr int32_t kPauseStatus = 1;

// The parser reads through the byte source; it is told to wait after each frame.
class IoReader : public Reader {
public:
    explicit IoReader(Io& io) : io_(io) {}

    Status Read(std::size_t count, std::uint8_t* buffer, std::uint64_t* actual) override {
        *actual = 0;
        // Reporting kWouldBlock with nothing read makes the parser return and keep its place for
        // the next Feed.
        if (paused) return Status(Status::kWouldBlock);
        const size_t got = io_.read ? io_.read(buffer, count) : 0;
        *actual = got;
        position_ += got;
        if (got == 0) return Status(Status::kEndOfFile);
        return Status(got == count ? Status::kOkCompleted : Status::kOkPartial);
    }

    Status Skip(std::uint64_t count, std::uint64_t* actual) override {
        *actual = 0;
        if (paused) return Status(Status::kWouldBlock);
        // Skipping reads the bytes and drops them, at most 4096 a call; the parser asks again for
        // the rest. Skipping 10000 bytes takes 4096, 4096 and 1808.
        uint8_t scratch[4096];
        const size_t n = size_t(std::min<uint64_t>(count, sizeof scratch));
        const size_t got = io_.read ? io_.read(scratch, n) : 0;
        *actual = got;
        position_ += got;
        if (got == 0) return Status(Status::kEndOfFile);
        return Status(got == count ? Status::kOkCompleted : Status::kOkPartial);
    }

    std::uint64_t Position() const override { return position_; }

    void rewind() { position_ = 0; }
    bool paused = false;

private:
    Io& io_;
    uint64_t position_ = 0;
};

}  // namespace

class StreamDecoder : public Callback {
public:
    StreamDecoder(IoHandle io, bool sound) : io_(std::move(io)), reader_(*io_), sound_(sound) {}
    ~StreamDecoder() override { clearVorbis(); }

    // Reads the headers up to the first cluster; false, with a log line, for a stream we cannot play.
    bool open() {
        headersDone_ = false;
        feed();
        if (!headersDone_) {
            TRACE("WebM: no playable stream (broken or truncated headers)");
            return false;
        }
        if (videoTrack_ == 0) {
            TRACE("WebM: no video track");
            return false;
        }
        if (codec_ != "V_VP8" && codec_ != "V_VP9") {
            TRACE("WebM: the video is " + codec_ + ", not VP8 or VP9");
            return false;
        }
        const int32_t maxSide = platform::BitmapData::maxTextureSize() > 0
                                    ? platform::BitmapData::maxTextureSize()
                                    : platform::BitmapData::kMaxSide;
        if (width_ == 0 || height_ == 0 || width_ > uint64_t(maxSide) || height_ > uint64_t(maxSide) ||
            int64_t(width_) * int64_t(height_) > platform::BitmapData::kMaxPixels) {
            TRACE("WebM: a picture of " + std::to_string(width_) + "x" + std::to_string(height_) +
                  " cannot be shown (texture limit " + std::to_string(maxSide) + ")");
            return false;
        }
        if (sound_ && audioTrack_ != 0 && !openVorbis()) {
            TRACE("WebM: the sound cannot be decoded; playing without it");
            audioTrack_ = 0;
        }
        return true;
    }

    // The order is fixed: width, height, frames per second and length in seconds. The last two are
    // 0 when the file does not give them.
    std::vector<double> info() const { return {double(width_), double(height_), frameRate_, duration_}; }

    bool hasMore() const { return more_; }

    void step(const FrameFn& video, const FrameFn& audio) {
        if (!more_) return;
        // The callbacks are borrowed for this call and dropped after it, so no pointer to a
        // function that is gone stays behind.
        video_ = &video;
        audio_ = &audio;
        handed_ = false;
        feed();
        video_ = nullptr;
        audio_ = nullptr;
    }

    // Starts again from the first byte with a new parser, since the old one holds its place in the
    // middle of the stream. The track numbers go back to 0 because OnTrackEntry() takes a track
    // only while its number is 0, and the Vorbis state is freed before open() sets it up anew.
    void restart() {
        if (io_->seek) io_->seek(0, 0);
        reader_.rewind();
        frameFill_ = 0;
        WebmParser fresh;
        parser_.Swap(&fresh);
        more_ = true;
        clearVorbis();
        videoTrack_ = audioTrack_ = 0;
        vorbisPrivate_.clear();
        // open() can refuse a stream whose headers were read in full, and more_ would then still
        // be true.
        if (!open()) more_ = false;
    }

    // Parser events.
    Status OnInfo(const ElementMetadata&, const Info& info) override {
        // The scale is nanoseconds per tick, 1e6 when absent or 0. A duration of 5000 ticks is
        // then 5 seconds.
        scale_ = info.timecode_scale.value() ? double(info.timecode_scale.value()) : 1e6;
        if (info.duration.is_present()) duration_ = info.duration.value() * scale_ / 1e9;
        return Status(Status::kOkCompleted);
    }

    Status OnTrackEntry(const ElementMetadata&, const TrackEntry& t) override {
        if (t.track_type.value() == TrackType::kVideo && videoTrack_ == 0) {
            videoTrack_ = t.track_number.value();
            codec_ = t.codec_id.value();
            if (t.video.is_present()) {
                width_ = t.video.value().pixel_width.value();
                height_ = t.video.value().pixel_height.value();
            }
            // Given in nanoseconds per frame: 40000000 gives 25 frames per second.
            if (t.default_duration.is_present() && t.default_duration.value() > 0)
                frameRate_ = 1e9 / double(t.default_duration.value());
        } else if (t.track_type.value() == TrackType::kAudio && audioTrack_ == 0 &&
                   t.codec_id.value() == "A_VORBIS") {
            audioTrack_ = t.track_number.value();
            vorbisPrivate_ = t.codec_private.value();
            if (t.audio.is_present()) {
                inRate_ = t.audio.value().sampling_frequency.value();
                inChannels_ = int32_t(t.audio.value().channels.value());
            }
        }
        return Status(Status::kOkCompleted);
    }

    Status OnClusterBegin(const ElementMetadata&, const Cluster& cluster, Action* action) override {
        *action = Action::kRead;
        clusterTime_ = double(cluster.timecode.value());
        // The first cluster ends the headers, so the parser pauses here and open() can check the
        // tracks before a frame is handed out. Later clusters only move the time base.
        if (!headersDone_) {
            headersDone_ = true;
            reader_.paused = true;
        }
        return Status(Status::kOkCompleted);
    }

    Status OnSimpleBlockBegin(const ElementMetadata&, const SimpleBlock& block, Action* action) override {
        *action = Action::kRead;
        blockTrack_ = block.track_number;
        blockTime_ = block.timecode;
        return Status(Status::kOkCompleted);
    }

    Status OnBlockBegin(const ElementMetadata&, const Block& block, Action* action) override {
        *action = Action::kRead;
        blockTrack_ = block.track_number;
        blockTime_ = block.timecode;
        return Status(Status::kOkCompleted);
    }

    Status OnFrame(const FrameMetadata&, Reader* reader, std::uint64_t* remaining) override {
        if (*remaining > kMaxFrameBytes) return Status(Status::kNotEnoughMemory);
        const bool wanted =
            blockTrack_ == videoTrack_ || (sound_ && blockTrack_ == audioTrack_ && vorbisOpen_);
        // Skipped frames do not pause the reader, so one step passes over them until it finds a
        // wanted one.
        if (!wanted) {
            while (*remaining > 0) {
                std::uint64_t skipped = 0;
                Status s = reader->Skip(*remaining, &skipped);
                *remaining -= skipped;
                if (!s.ok()) return s;
            }
            return Status(Status::kOkCompleted);
        }
        // A frame read in parts keeps what it has; the buffer keeps its capacity between frames.
        frame_.resize(frameFill_ + size_t(*remaining));
        while (*remaining > 0) {
            std::uint64_t got = 0;
            Status s = reader->Read(size_t(*remaining), frame_.data() + frameFill_, &got);
            frameFill_ += size_t(got);
            *remaining -= got;
            // frameFill_ is left as it is, so a later call goes on where this one stopped: with
            // 400 of 1000 bytes read, it asks for the other 600.
            if (!s.ok()) return s;
        }
        const size_t size = frameFill_;
        frameFill_ = 0;
        // Cluster 5000 plus block 40 at a scale of 1e6 is 5.04 seconds.
        const double time = (clusterTime_ + blockTime_) * scale_ / 1e9;
        if (blockTrack_ == videoTrack_) {
            if (video_ && *video_) (*video_)(time, frame_.data(), size);
        } else {
            decodeVorbis(time, frame_.data(), size);
        }
        handed_ = true;
        // Pauses even when a sound packet gave no samples, so a step may call neither callback.
        reader_.paused = true;
        return Status(Status::kOkCompleted);
    }

private:
    void feed() {
        reader_.paused = false;
        Status s = parser_.Feed(this, &reader_);
        // Stopped by our own pause, so there is more to try. The end is only found by reading on,
        // so hasMore() can still be true after the last frame.
        if (s.code == Status::kWouldBlock && reader_.paused) return;
        // Completed, failed, or the source ran out (a short read ends the stream).
        if (s.code != Status::kOkCompleted && s.code != Status::kEndOfFile)
            TRACE("WebM: stream ends early (status " + std::to_string(s.code) + ")");
        more_ = false;
    }

    bool openVorbis() {
        // Xiph lacing: count - 1, then the sizes of all but the last packet, then the packets.
        const auto& p = vorbisPrivate_;
        // A first byte of 2 means three packets. A size is a run of 255s plus a final smaller
        // byte: 255, 255, 10 is 520. Running out of bytes inside a size is an error.
        if (p.size() < 3 || p[0] != 2) return false;
        size_t pos = 1;
        size_t sizes[3] = {0, 0, 0};
        for (int i = 0; i < 2; ++i) {
            while (pos < p.size() && p[pos] == 255) {
                sizes[i] += 255;
                ++pos;
            }
            if (pos >= p.size()) return false;
            sizes[i] += p[pos++];
        }
        if (sizes[0] + sizes[1] > p.size() - pos) return false;
        // The last size is not stored; it is what remains, and the check above keeps it from
        // wrapping below zero.
        sizes[2] = p.size() - pos - sizes[0] - sizes[1];
        vorbis_info_init(&vi_);
        vorbis_comment_init(&vc_);
        // Set before the headers are parsed, so clearVorbis() frees what a failed header leaves
        // behind.
        vorbisInit_ = true;
        // libvorbis needs the identification, comment and setup headers in this order, the first
        // marked as the beginning of the stream.
        for (int i = 0; i < 3; ++i) {
            ogg_packet op{};
            op.packet = const_cast<unsigned char*>(p.data() + pos);
            op.bytes = long(sizes[i]);
            op.b_o_s = i == 0;
            op.packetno = i;
            pos += sizes[i];
            if (vorbis_synthesis_headerin(&vi_, &vc_, &op) != 0) return false;
        }
        if (vorbis_synthesis_init(&vd_, &vi_) != 0) return false;
        vorbis_block_init(&vd_, &vb_);
        vorbisOpen_ = true;
        inRate_ = vi_.rate;
        inChannels_ = vi_.channels;
        resamplePos_ = 0;
        return true;
    }

    void clearVorbis() {
        // The decoding state refers to vi_, so it is cleared first. The flags make a second call,
        // or one after a failed setup, free just what was set up.
        if (vorbisOpen_) {
            vorbis_block_clear(&vb_);
            vorbis_dsp_clear(&vd_);
        }
        if (vorbisInit_) {
            vorbis_comment_clear(&vc_);
            vorbis_info_clear(&vi_);
        }
        vorbisOpen_ = vorbisInit_ = false;
    }

    // One Vorbis packet, as interleaved stereo float at 44.1 kHz (linear resampling when needed).
    void decodeVorbis(double time, const uint8_t* data, size_t size) {
        ogg_packet op{};
        op.packet = const_cast<unsigned char*>(data);
        op.bytes = long(size);
        op.packetno = 3;
        if (vorbis_synthesis(&vb_, &op) != 0 || vorbis_synthesis_blockin(&vd_, &vb_) != 0) return;
        float** pcm = nullptr;
        int n;
        pcmOut_.clear();
        // Input samples per output sample: 22050 Hz gives 0.5, 48000 Hz about 1.088.
        const double stepIn = inRate_ > 0 ? double(inRate_) / kOutRate : 1;
        while ((n = vorbis_synthesis_pcmout(&vd_, &pcm)) > 0) {
            const float* left = pcm[0];
            // Mono goes to both sides; beyond two channels only the first two are heard.
            const float* right = inChannels_ > 1 ? pcm[1] : pcm[0];
            if (inRate_ == kOutRate) {
                for (int i = 0; i < n; ++i) {
                    pcmOut_.push_back(left[i]);
                    pcmOut_.push_back(right[i]);
                }
            } else {
                while (resamplePos_ < n - 1) {
                    const int i = int(resamplePos_);
                    const float f = float(resamplePos_ - i);
                    pcmOut_.push_back(left[i] + (left[i + 1] - left[i]) * f);
                    pcmOut_.push_back(right[i] + (right[i + 1] - right[i]) * f);
                    resamplePos_ += stepIn;
                }
                resamplePos_ -= n;
            }
            // Tells libvorbis the samples are used; without it the loop would get the same ones
            // again.
            vorbis_synthesis_read(&vd_, n);
        }
        if (!pcmOut_.empty() && audio_ && *audio_)
            (*audio_)(time, reinterpret_cast<const uint8_t*>(pcmOut_.data()), pcmOut_.size() * sizeof(float));
    }

    // Declared before reader_, which is built from *io_: members are initialised in this order.
    IoHandle io_;
    IoReader reader_;
    WebmParser parser_;
    bool sound_;
    bool more_ = true;
    bool headersDone_ = false;
    bool handed_ = false;
    const FrameFn* video_ = nullptr;
    const FrameFn* audio_ = nullptr;
    uint64_t videoTrack_ = 0;
    uint64_t audioTrack_ = 0;
    std::string codec_;
    uint64_t width_ = 0;
    uint64_t height_ = 0;
    double frameRate_ = 0;
    double duration_ = 0;
    double scale_ = 1e6;
    double clusterTime_ = 0;
    double blockTime_ = 0;
    uint64_t blockTrack_ = 0;
    std::vector<uint8_t> frame_;
    size_t frameFill_ = 0;
    std::vector<uint8_t> vorbisPrivate_;
    double inRate_ = kOutRate;
    int32_t inChannels_ = 2;
    double resamplePos_ = 0;
    std::vector<float> pcmOut_;
    vorbis_info vi_{};
    vorbis_comment vc_{};
    vorbis_dsp_state vd_{};
    vorbis_block vb_{};
    bool vorbisInit_ = false;
    bool vorbisOpen_ = false;
};

// A picture decoder that starts with its first frame, since the codec is not known earlier. Once
// failed is set, later frames are ignored; the destructor frees only a decoder that started.
struct VpxContext {
    vpx_codec_ctx_t codec{};
    bool ready = false;
    bool failed = false;
    VpxFrame frame;
    bool hasFrame = false;
    ~VpxContext() {
        if (ready) vpx_codec_destroy(&codec);
    }
};

IoHandle hx_create_io(ReadFn read, SeekFn seek, TellFn tell) {
    auto io = std::make_shared<Io>();
    io->read = std::move(read);
    io->seek = std::move(seek);
    io->tell = std::move(tell);
    return io;
}

DecoderHandle hx_webm_decoder_create(const IoHandle& io, bool decodeSound) {
    if (!io) return nullptr;
    auto decoder = std::make_shared<StreamDecoder>(io, decodeSound);
    if (!decoder->open()) return nullptr;
    return decoder;
}

std::vector<double> hx_webm_decoder_get_info(const DecoderHandle& decoder) {
    return decoder ? decoder->info() : std::vector<double>{};
}

bool hx_webm_decoder_has_more(const DecoderHandle& decoder) {
    return decoder && decoder->hasMore();
}

void hx_webm_decoder_step(const DecoderHandle& decoder, const FrameFn& video, const FrameFn& audio) {
    if (decoder) decoder->step(video, audio);
}

void hx_webm_decoder_restart(const DecoderHandle& decoder) {
    if (decoder) decoder->restart();
}

CodecHandle hx_vpx_codec_dec_init() {
    return std::make_shared<VpxContext>();
}

void hx_vpx_codec_decode(const CodecHandle& context, const uint8_t* data, size_t size) {
    if (!context || context->failed || size == 0) return;
    if (!context->ready) {
        // VP8 and VP9 are told apart by the first key frame.
        vpx_codec_stream_info_t si{};
        si.sz = sizeof si;
        // VP8 is chosen only when the data reads as a VP8 key frame; anything else goes to VP9,
        // and once the decoder has started the choice holds for the context's life.
        vpx_codec_iface_t* iface =
            vpx_codec_peek_stream_info(vpx_codec_vp8_dx(), data, unsigned(size), &si) == VPX_CODEC_OK &&
                    si.is_kf
                ? vpx_codec_vp8_dx()
                : vpx_codec_vp9_dx();
        vpx_codec_dec_cfg_t cfg{};
        cfg.threads = 1;
        if (vpx_codec_dec_init(&context->codec, iface, &cfg, 0) != VPX_CODEC_OK) {
            TRACE("WebM: the picture decoder cannot start");
            context->failed = true;
            return;
        }
        context->ready = true;
    }
    if (vpx_codec_decode(&context->codec, data, unsigned(size), nullptr, 0) != VPX_CODEC_OK) return;
    vpx_codec_iter_t iter = nullptr;
    while (vpx_image_t* img = vpx_codec_get_frame(&context->codec, &iter)) {
        // Only 8-bit pictures in three planes with halved colour resolution are taken; others
        // leave the current frame alone.
        if (img->fmt != VPX_IMG_FMT_I420) continue;
        VpxFrame& f = context->frame;
        f.width = int32_t(img->d_w);
        f.height = int32_t(img->d_h);
        for (int i = 0; i < 3; ++i) {
            // Only pointers are copied: the pixels belong to the decoder, so they must be read
            // before the next decode. Rows can be longer than the width, hence the strides. For
            // 1280x720 the two colour planes are 640x360.
            f.planes[i] = img->planes[i];
            f.stride[i] = img->stride[i];
        }
        context->hasFrame = true;
    }
}

// The latest picture, or null before the first one. The pointer leads into the context, so the
// caller must keep the handle while using it; asking twice without a decode between gives the same
// picture.
const VpxFrame* hx_vpx_codec_get_frame(const CodecHandle& context) {
    return context && context->hasFrame ? &context->frame : nullptr;
}

std::string hx_vpx_codec_iface_name() {
    return vpx_codec_iface_name(vpx_codec_vp8_dx());
}

}  // namespace webm
