/*
 * Turns PCM into an Ogg Vorbis stream in memory and generates sine tones to feed it. encode()
 * pushes the samples through libvorbis in chunks; analysis blocks become packets, libogg gathers
 * packets into pages, and the pages are appended to the result. The three header packets must come
 * first, and a zero-length write at the end tells the encoder to finish the stream.
 */
#include "platform/media/OggEncoder.h"

#include <vorbis/vorbisenc.h>

#include <cmath>

#include "platform/Error.h"

namespace platform {
namespace {

void appendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> OggEncoder::encode(const std::vector<float>& samples, int channels, int rate,
                                        float quality, const std::string& title, const std::string& artist) {
    if (channels < 1 || channels > 2 || rate <= 0) throw Error("OggEncoder: bad channel count or rate");
    vorbis_info vi;
    vorbis_info_init(&vi);
    // The info structure must be cleared on this path too, since the exception skips the cleanup
    // at the end.
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        throw Error("OggEncoder: the encoder refused the settings");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    if (!title.empty()) vorbis_comment_add_tag(&vc, "TITLE", title.c_str());
    if (!artist.empty()) vorbis_comment_add_tag(&vc, "ARTIST", artist.c_str());

    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // A fixed serial number keeps the output reproducible.
    ogg_stream_init(&os, 0x51564721);

    std::vector<uint8_t> out;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Flushing forces the headers out even if the page is not full, so audio data begins on a
    // fresh page as Vorbis in Ogg requires.
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) appendPage(out, page);

    // An incomplete last frame is dropped: 5 stereo samples give 2 frames.
    const int64_t frames = static_cast<int64_t>(samples.size()) / channels;
    const int64_t chunk = 1024;
    int64_t done = 0;
    bool eos = false;
    // Takes out whatever the encoder has ready and can be called after each write. It writes a
    // page once libogg considers it complete, so packets may stay in the stream between calls.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (!eos && ogg_stream_pageout(&os, &page) != 0) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    };
    while (done < frames) {
        const int64_t n = std::min(chunk, frames - done);
        // The encoder wants one array per channel, so the interleaved input is split: in stereo,
        // frame 1027 of the right channel comes from index 1027 * 2 + 1 = 2055.
        float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
        for (int64_t i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(done + i) * channels + c];
        vorbis_analysis_wrote(&vd, static_cast<int>(n));
        done += n;
        drain();
    }
    // Writing zero frames marks the end of input; the drain after it collects the remaining
    // blocks, including the packet flagged as last.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (!eos && ogg_stream_flush(&os, &page) != 0) {
        appendPage(out, page);
        if (ogg_page_eos(&page)) eos = true;
    }

    // Taken down in reverse order of setup, because the block refers to the DSP state and that
    // refers to the info structure.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

std::vector<float> OggEncoder::tone(int64_t frames, int channels, int rate, double frequency,
                                    double leftAmplitude, double rightAmplitude) {
    std::vector<float> out(static_cast<size_t>(frames * channels));
    // Phase advance per frame in radians; 441 Hz at 44100 Hz gives a cycle of 100 frames. The
    // phase is computed from the index, not accumulated, so rounding errors do not build up over
    // long tones.
    const double step = 2.0 * M_PI * frequency / rate;
    for (int64_t i = 0; i < frames; ++i) {
        const double s = std::sin(step * static_cast<double>(i));
        out[i * channels] = static_cast<float>(s * leftAmplitude);
        // Mono output uses the left amplitude alone.
        if (channels == 2) out[i * channels + 1] = static_cast<float>(s * rightAmplitude);
    }
    return out;
}

}  // namespace platform
