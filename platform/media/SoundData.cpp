#include "platform/media/SoundData.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

struct MemoryFile {
    const std::vector<uint8_t>* bytes;
    size_t pos = 0;
};

size_t memRead(void* ptr, size_t size, size_t count, void* source) {
    auto* f = static_cast<MemoryFile*>(source);
    const size_t want = size * count;
    const size_t left = f->bytes->size() - f->pos;
    const size_t n = std::min(want, left);
    if (n > 0) std::memcpy(ptr, f->bytes->data() + f->pos, n);
    f->pos += n;
    return size == 0 ? 0 : n / size;
}

int memSeek(void* source, ogg_int64_t offset, int whence) {
    auto* f = static_cast<MemoryFile*>(source);
    int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<int64_t>(f->pos);
    else if (whence == SEEK_END)
        base = static_cast<int64_t>(f->bytes->size());
    const int64_t to = base + offset;
    if (to < 0 || to > static_cast<int64_t>(f->bytes->size())) return -1;
    f->pos = static_cast<size_t>(to);
    return 0;
}

long memTell(void* source) {
    return static_cast<long>(static_cast<MemoryFile*>(source)->pos);
}

const ov_callbacks kMemoryCallbacks = {memRead, memSeek, nullptr, memTell};

// An open Vorbis decoder over bytes in memory.
class VorbisStream {
public:
    explicit VorbisStream(const std::vector<uint8_t>& bytes) : file_{&bytes} {
        ok_ = ov_open_callbacks(&file_, &vf_, nullptr, 0, kMemoryCallbacks) == 0;
    }
    ~VorbisStream() {
        if (ok_) ov_clear(&vf_);
    }
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    bool ok() const { return ok_; }
    OggVorbis_File& vf() { return vf_; }

    // Decodes up to `frames` frames as interleaved stereo.
    int64_t read(float* out, int64_t frames) {
        int64_t done = 0;
        int holes = 0;
        while (done < frames) {
            float** pcm = nullptr;
            int section = 0;
            const long n =
                ov_read_float(&vf_, &pcm, static_cast<int>(std::min<int64_t>(frames - done, 4096)), &section);
            if (n == 0) break;
            if (n < 0) {
                // A hole in the data: skip it, but give up on a stream that is all holes.
                if (n == OV_HOLE && ++holes < 64) continue;
                break;
            }
            const vorbis_info* info = ov_info(&vf_, section);
            const int channels = info ? info->channels : 1;
            for (long i = 0; i < n; ++i) {
                out[(done + i) * 2] = pcm[0][i];
                out[(done + i) * 2 + 1] = channels > 1 ? pcm[1][i] : pcm[0][i];
            }
            done += n;
        }
        return done;
    }

private:
    MemoryFile file_;
    OggVorbis_File vf_{};
    bool ok_ = false;
};

class DecodedReader : public SampleReader {
public:
    explicit DecodedReader(std::shared_ptr<const SoundData> data) : data_(std::move(data)) {}
    int64_t read(float* stereo, int64_t frames) override {
        const int64_t n = std::clamp<int64_t>(data_->frames - pos_, 0, frames);
        if (n > 0)
            std::memcpy(stereo, data_->pcm.data() + pos_ * 2, static_cast<size_t>(n) * 2 * sizeof(float));
        pos_ += n;
        return n;
    }
    bool seek(int64_t frame) override {
        pos_ = std::max<int64_t>(frame, 0);
        return true;
    }

private:
    std::shared_ptr<const SoundData> data_;
    int64_t pos_ = 0;
};

class StreamReader : public SampleReader {
public:
    explicit StreamReader(std::shared_ptr<const SoundData> data)
        : data_(std::move(data)), stream_(data_->compressed) {}
    int64_t read(float* stereo, int64_t frames) override {
        if (!stream_.ok() || ended_) return 0;
        return stream_.read(stereo, frames);
    }
    bool seek(int64_t frame) override {
        if (!stream_.ok()) return false;
        if (frame >= data_->frames) {
            ended_ = true;
            return true;
        }
        ended_ = false;
        return ov_pcm_seek(&stream_.vf(), std::max<int64_t>(frame, 0)) == 0;
    }

private:
    std::shared_ptr<const SoundData> data_;
    VorbisStream stream_;
    bool ended_ = false;
};

std::string comment(vorbis_comment* vc, const char* tag) {
    if (!vc) return "";
    const char* v = vorbis_comment_query(vc, tag, 0);
    return v ? v : "";
}

}  // namespace

std::shared_ptr<SoundData> SoundData::fromOgg(std::vector<uint8_t> bytes, Mode mode, std::string& error) {
    // Nothing a hostile file provokes (a failed allocation, a length error) leaves the loader.
    try {
        return load(std::move(bytes), mode, error);
    } catch (const std::exception& e) {
        error = std::string("the Ogg Vorbis stream could not be loaded (") + e.what() + ")";
        return nullptr;
    }
}

std::shared_ptr<SoundData> SoundData::load(std::vector<uint8_t> bytes, Mode mode, std::string& error) {
    auto data = std::make_shared<SoundData>();
    data->compressed = std::move(bytes);
    {
        VorbisStream stream(data->compressed);
        if (!stream.ok()) {
            error = "not an Ogg Vorbis stream";
            return nullptr;
        }
        const vorbis_info* info = ov_info(&stream.vf(), -1);
        const ogg_int64_t total = ov_pcm_total(&stream.vf(), -1);
        if (!info || total < 0) {
            error = "the Ogg Vorbis stream has no readable length";
            return nullptr;
        }
        if (info->rate < 1 || info->rate > kMaxRate) {
            error = "the Ogg Vorbis stream has an unsupported sample rate of " + std::to_string(info->rate);
            return nullptr;
        }
        // The length comes from the last page and is only a claim: no packet gives more than
        // kMaxFramesPerByte frames per byte of file, so a larger claim is a broken file.
        if (total / kMaxFramesPerByte > static_cast<ogg_int64_t>(data->compressed.size())) {
            error = "the Ogg Vorbis stream claims " + std::to_string(total) + " frames, more than its " +
                    std::to_string(data->compressed.size()) + " bytes can hold";
            return nullptr;
        }
        data->rate = static_cast<int>(info->rate);
        data->frames = total;
        data->title = comment(ov_comment(&stream.vf(), -1), "TITLE");
        data->artist = comment(ov_comment(&stream.vf(), -1), "ARTIST");
        const bool stream_it =
            mode == Mode::Stream ||
            (mode == Mode::Auto && static_cast<double>(total) > kDecodeWholeSeconds * data->rate);
        if (stream_it) {
            // A stream whose headers parse may still be unable to decode (a broken setup header
            // gives no audio, and seeking it divides by zero inside the decoder): decode the
            // first audio before accepting it.
            float probe[2 * 256];
            if (total > 0 && stream.read(probe, 256) == 0) {
                error = "the Ogg Vorbis stream holds no audio that decodes";
                return nullptr;
            }
        } else {
            // The buffer grows with what really decodes, never with the claimed length alone;
            // the first reservation is what a file of this size plausibly holds.
            constexpr int64_t kChunk = 4096;
            data->pcm.reserve(static_cast<size_t>(
                std::min<int64_t>(total, static_cast<int64_t>(data->compressed.size()) * 16 + kChunk) * 2));
            int64_t got = 0;
            while (got < total) {
                const int64_t want = std::min<int64_t>(kChunk, total - got);
                data->pcm.resize(static_cast<size_t>(got + want) * 2);
                const int64_t n = stream.read(data->pcm.data() + got * 2, want);
                got += n;
                if (n < want) break;
            }
            // A damaged stream decodes shorter than its header says: keep what was decoded.
            data->frames = got;
            data->pcm.resize(static_cast<size_t>(got) * 2);
            data->pcm.shrink_to_fit();
        }
        data->streamed = stream_it;
    }
    if (!data->streamed) data->compressed = {};
    return data;
}

std::unique_ptr<SampleReader> SoundData::open() const {
    auto self = shared_from_this();
    if (streamed) return std::make_unique<StreamReader>(self);
    return std::make_unique<DecodedReader>(self);
}

}  // namespace platform
