/*
 * Turns pictures and sound samples into a WebM file held in memory. VpxClipEncoder and
 * VorbisClipEncoder run their library and hand each packet with its start time to a WebmWriter,
 * which collects them as blocks. WebmWriter::finish then sorts the blocks by time and builds the
 * file from the inside out, each payload complete before its size is written. Both encoders have
 * to be ended, by flush or finish, before the writer's finish is called. The Vorbis encoder has to
 * exist before the writer, whose constructor copies its headers.
 */
#include "tools/video/WebmWriter.h"

#include <vorbis/vorbisenc.h>
#include <vpx/vp8cx.h>
#include <vpx/vpx_encoder.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace videogen {

namespace {

using Bytes = std::vector<uint8_t>;

void putId(Bytes& out, uint32_t id) {
    int n = id > 0xFFFFFF ? 4 : id > 0xFFFF ? 3 : id > 0xFF ? 2 : 1;
    for (int i = n - 1; i >= 0; --i) out.push_back(uint8_t(id >> (8 * i)));
}

// Sizes always take eight bytes, so an element can be written before its length is known.
void putSize(Bytes& out, uint64_t size) {
    // The leading 0x01 marks an eight byte size, leaving seven bytes for the value: 300 becomes 01
    // 00 00 00 00 00 01 2C.
    out.push_back(0x01);
    for (int i = 6; i >= 0; --i) out.push_back(uint8_t(size >> (8 * i)));
}

void element(Bytes& out, uint32_t id, const Bytes& payload) {
    putId(out, id);
    putSize(out, payload.size());
    out.insert(out.end(), payload.begin(), payload.end());
}

void uintElement(Bytes& out, uint32_t id, uint64_t v) {
    Bytes p;
    // Smallest big-endian form, at least one byte even for zero; 1000000 is 0x0F4240 and takes
    // three. The n < 8 test stops before a shift by 64 bits, which C++ leaves undefined.
    int n = 1;
    while (n < 8 && (v >> (8 * n)) != 0) ++n;
    for (int i = n - 1; i >= 0; --i) p.push_back(uint8_t(v >> (8 * i)));
    element(out, id, p);
}

void floatElement(Bytes& out, uint32_t id, double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    Bytes p;
    for (int i = 7; i >= 0; --i) p.push_back(uint8_t(bits >> (8 * i)));
    element(out, id, p);
}

void stringElement(Bytes& out, uint32_t id, const std::string& s) {
    element(out, id, Bytes(s.begin(), s.end()));
}

}  // namespace

WebmWriter::WebmWriter(WebmTrackVideo video, const WebmTrackAudio* audio) : video_(std::move(video)) {
    if (audio) {
        hasAudio_ = true;
        audio_ = *audio;
    }
}

void WebmWriter::addVideoFrame(int64_t timeMs, const uint8_t* data, size_t size, bool keyframe) {
    // The bytes are copied, because the encoder's buffer holds them only until its next call.
    // Track 1 is the number the video entry gets in finish.
    blocks_.push_back({timeMs, 1, keyframe, Bytes(data, data + size)});
}

void WebmWriter::addAudioPacket(int64_t timeMs, const uint8_t* data, size_t size) {
    blocks_.push_back({timeMs, 2, true, Bytes(data, data + size)});
}

std::vector<uint8_t> WebmWriter::finish(double durationMs) const {
    Bytes file;
    Bytes ebml;
    uintElement(ebml, 0x4286, 1);
    uintElement(ebml, 0x42F7, 1);
    uintElement(ebml, 0x42F2, 4);
    uintElement(ebml, 0x42F3, 8);
    stringElement(ebml, 0x4282, "webm");
    uintElement(ebml, 0x4287, 2);
    uintElement(ebml, 0x4285, 2);
    element(file, 0x1A45DFA3, ebml);

    Bytes segment;
    Bytes info;
    uintElement(info, 0x2AD7B1, 1000000);  // timecodes in milliseconds
    floatElement(info, 0x4489, durationMs);
    stringElement(info, 0x4D80, "qvg make_videos");
    stringElement(info, 0x5741, "qvg make_videos");
    element(segment, 0x1549A966, info);

    Bytes tracks;
    Bytes v;
    uintElement(v, 0xD7, 1);
    uintElement(v, 0x73C5, 1);
    uintElement(v, 0x83, 1);
    uintElement(v, 0x9C, 0);
    stringElement(v, 0x86, video_.codecId);
    uintElement(v, 0x23E383, uint64_t(1e9 / video_.frameRate + 0.5));
    Bytes vv;
    uintElement(vv, 0xB0, uint64_t(video_.width));
    uintElement(vv, 0xBA, uint64_t(video_.height));
    element(v, 0xE0, vv);
    element(tracks, 0xAE, v);
    if (hasAudio_) {
        Bytes a;
        uintElement(a, 0xD7, 2);
        uintElement(a, 0x73C5, 2);
        uintElement(a, 0x83, 2);
        uintElement(a, 0x9C, 0);
        stringElement(a, 0x86, "A_VORBIS");
        // Xiph lacing of the three headers: count - 1, the sizes of all but the last, the data.
        Bytes priv{2};
        for (int i = 0; i < 2; ++i) {
            size_t n = audio_.headers[i].size();
            // Each size ends with a byte below 255, which tells the reader where it stops: 600 is
            // 255, 255, 90, and exactly 255 is 255, 0.
            while (n >= 255) {
                priv.push_back(255);
                n -= 255;
            }
            priv.push_back(uint8_t(n));
        }
        for (const auto& h : audio_.headers) priv.insert(priv.end(), h.begin(), h.end());
        element(a, 0x63A2, priv);
        Bytes aa;
        floatElement(aa, 0xB5, audio_.sampleRate);
        uintElement(aa, 0x9F, uint64_t(audio_.channels));
        element(a, 0xE1, aa);
        element(tracks, 0xAE, a);
    }
    element(segment, 0x1654AE6B, tracks);

    std::vector<const Block*> order;
    for (const auto& b : blocks_) order.push_back(&b);
    // Video and sound may be added one after the other, so time order is made here. The stable
    // sort keeps blocks with equal times in the order they were added, which a track's frames rely
    // on for decoding.
    std::stable_sort(order.begin(), order.end(),
                     [](const Block* a, const Block* b) { return a->timeMs < b->timeMs; });
    size_t i = 0;
    while (i < order.size()) {
        const int64_t clusterTime = order[i]->timeMs;
        Bytes cluster;
        uintElement(cluster, 0xE7, uint64_t(clusterTime));
        // The first block differs by 0 and is always taken, so the outer loop moves on. Staying
        // below 1000 ms also keeps the offset within the 16 bits a block has for it.
        while (i < order.size() && order[i]->timeMs - clusterTime < 1000) {
            const Block& b = *order[i];
            Bytes sb;
            // Track number with its length marker, 0x81 or 0x82, then the offset high byte first:
            // 533 ms is 02 15.
            sb.push_back(uint8_t(0x80 | b.track));
            const int16_t rel = int16_t(b.timeMs - clusterTime);
            sb.push_back(uint8_t(uint16_t(rel) >> 8));
            sb.push_back(uint8_t(rel & 0xFF));
            sb.push_back(b.key ? 0x80 : 0x00);
            sb.insert(sb.end(), b.data.begin(), b.data.end());
            element(cluster, 0xA3, sb);
            ++i;
        }
        element(segment, 0x1F43B675, cluster);
    }
    element(file, 0x18538067, segment);
    return file;
}

struct VpxClipEncoder::Impl {
    vpx_codec_ctx_t codec{};
    vpx_image_t image{};
    int width = 0;
    int height = 0;
    int fps = 30;
};

VpxClipEncoder::VpxClipEncoder(const std::string& codec, int width, int height, int fps, int bitrateKbps)
    : impl_(new Impl) {
    vpx_codec_iface_t* iface = codec == "vp9" ? vpx_codec_vp9_cx() : vpx_codec_vp8_cx();
    vpx_codec_enc_cfg_t cfg;
    if (vpx_codec_enc_config_default(iface, &cfg, 0)) throw std::runtime_error("vpx config");
    cfg.g_w = unsigned(width);
    cfg.g_h = unsigned(height);
    cfg.g_timebase.num = 1;
    // One tick of the clock is one frame, which lets encode pass the frame index as the time
    // stamp.
    cfg.g_timebase.den = fps;
    cfg.rc_target_bitrate = unsigned(bitrateKbps);
    cfg.g_threads = 1;
    // No look-ahead, so the encoder does not hold frames back; a key frame comes at least once a
    // second to give players places to seek to.
    cfg.g_lag_in_frames = 0;
    cfg.kf_max_dist = unsigned(fps);
    cfg.g_error_resilient = 0;
    if (vpx_codec_enc_init(&impl_->codec, iface, &cfg, 0)) throw std::runtime_error("vpx init");
    vpx_codec_control(&impl_->codec, VP8E_SET_CPUUSED, 8);
    if (!vpx_img_alloc(&impl_->image, VPX_IMG_FMT_I420, unsigned(width), unsigned(height), 16))
        throw std::runtime_error("vpx image");
    impl_->width = width;
    impl_->height = height;
    impl_->fps = fps;
}

VpxClipEncoder::~VpxClipEncoder() {
    vpx_img_free(&impl_->image);
    vpx_codec_destroy(&impl_->codec);
    delete impl_;
}

void VpxClipEncoder::encode(const uint32_t* argb, int frameIndex, WebmWriter& out) {
    vpx_image_t& img = impl_->image;
    const int w = impl_->width, h = impl_->height;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t c = argb[y * w + x];
            const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            // Integer RGB to limited range YUV: black gives 16, and white (220 * 255 + 128) >> 8 =
            // 219, plus 16 = 235. Rows step by the plane's stride, which alignment can make wider
            // than w.
            img.planes[0][y * img.stride[0] + x] = uint8_t(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
        }
    }
    // Chroma has half the size, rounded up, so a width of 5 has 3 samples. Each takes the top left
    // pixel of its 2 by 2 block instead of an average.
    for (int y = 0; y < (h + 1) / 2; ++y) {
        for (int x = 0; x < (w + 1) / 2; ++x) {
            const uint32_t c = argb[std::min(2 * y, h - 1) * w + std::min(2 * x, w - 1)];
            const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            img.planes[1][y * img.stride[1] + x] = uint8_t(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
            img.planes[2][y * img.stride[2] + x] = uint8_t(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
        }
    }
    if (vpx_codec_encode(&impl_->codec, &img, frameIndex, 1, 0, VPX_DL_GOOD_QUALITY))
        throw std::runtime_error("vpx encode");
    drain(out);
}

void VpxClipEncoder::flush(WebmWriter& out) {
    vpx_codec_encode(&impl_->codec, nullptr, -1, 1, 0, VPX_DL_GOOD_QUALITY);
    drain(out);
}

void VpxClipEncoder::drain(WebmWriter& out) {
    vpx_codec_iter_t iter = nullptr;
    while (const vpx_codec_cx_pkt_t* pkt = vpx_codec_get_cx_data(&impl_->codec, &iter)) {
        if (pkt->kind != VPX_CODEC_CX_FRAME_PKT) continue;
        // Computed from the frame number each time, so rounding does not add up: at 30 frames a
        // second the times run 0, 33, 66, 100.
        const int64_t ms = pkt->data.frame.pts * 1000 / impl_->fps;
        out.addVideoFrame(ms, static_cast<const uint8_t*>(pkt->data.frame.buf), pkt->data.frame.sz,
                          (pkt->data.frame.flags & VPX_FRAME_IS_KEY) != 0);
    }
}

struct VorbisClipEncoder::Impl {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    int64_t lastGranule = 0;
    int rate = 44100;
};

VorbisClipEncoder::VorbisClipEncoder(int sampleRate, int channels) : impl_(new Impl) {
    vorbis_info_init(&impl_->info);
    if (vorbis_encode_init_vbr(&impl_->info, channels, sampleRate, 0.1f))
        throw std::runtime_error("vorbis init");
    vorbis_comment_init(&impl_->comment);
    vorbis_analysis_init(&impl_->dsp, &impl_->info);
    vorbis_block_init(&impl_->dsp, &impl_->block);
    ogg_packet h[3];
    vorbis_analysis_headerout(&impl_->dsp, &impl_->comment, &h[0], &h[1], &h[2]);
    track_.sampleRate = sampleRate;
    track_.channels = channels;
    // The packets point into the encoder's own memory, so they are copied at once.
    for (auto& p : h) track_.headers.emplace_back(p.packet, p.packet + p.bytes);
    impl_->rate = sampleRate;
}

VorbisClipEncoder::~VorbisClipEncoder() {
    vorbis_block_clear(&impl_->block);
    vorbis_dsp_clear(&impl_->dsp);
    vorbis_comment_clear(&impl_->comment);
    vorbis_info_clear(&impl_->info);
    delete impl_;
}

void VorbisClipEncoder::encode(const float* interleaved, int frames, WebmWriter& out) {
    const int channels = track_.channels;
    // libvorbis wants one array per channel. frames must be above 0, since a count of 0 is the end
    // mark that finish sends.
    float** buf = vorbis_analysis_buffer(&impl_->dsp, frames);
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) buf[c][i] = interleaved[i * channels + c];
    }
    vorbis_analysis_wrote(&impl_->dsp, frames);
    drain(out);
}

void VorbisClipEncoder::finish(WebmWriter& out) {
    vorbis_analysis_wrote(&impl_->dsp, 0);
    drain(out);
}

void VorbisClipEncoder::drain(WebmWriter& out) {
    while (vorbis_analysis_blockout(&impl_->dsp, &impl_->block) == 1) {
        vorbis_analysis(&impl_->block, nullptr);
        vorbis_bitrate_addblock(&impl_->block);
        ogg_packet p;
        while (vorbis_bitrate_flushpacket(&impl_->dsp, &p)) {
            // A packet's granule position is its end, so the previous one serves as its start:
            // after 22050 samples at 44100 Hz the next packet is stamped 500 ms. Updating
            // lastGranule first would stamp the sound late.
            const int64_t ms = impl_->lastGranule * 1000 / impl_->rate;
            out.addAudioPacket(ms, p.packet, size_t(p.bytes));
            if (p.granulepos >= 0) impl_->lastGranule = p.granulepos;
        }
    }
}

}  // namespace videogen
