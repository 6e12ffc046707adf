// Ogg Vorbis loading in each of its three modes, then reads and seeks over what was accepted.
// The input is the file itself (so found files replay as they are); its last bytes also pick a
// seek target.
#include <vector>

#include "platform/media/SoundData.h"
#include "tools/fuzz/FuzzTarget.h"

using platform::SoundData;

namespace {

void loadAndPlay(const uint8_t* data, size_t size, SoundData::Mode mode) {
    std::string error;
    auto sound = SoundData::fromOgg(std::vector<uint8_t>(data, data + size), mode, error);
    if (!sound) {
        if (error.empty()) fuzz::fail("a refused sound gave no reason");
        return;
    }
    if (sound->frames < 0 || sound->rate < 1 || sound->rate > SoundData::kMaxRate)
        fuzz::fail("accepted a sound of " + std::to_string(sound->frames) + " frames at " +
                   std::to_string(sound->rate) + " Hz");
    auto reader = sound->open();
    std::vector<float> buffer(2 * 1024);
    auto readSome = [&](int blocks) {
        for (int i = 0; i < blocks; ++i) {
            const int64_t n = reader->read(buffer.data(), 1024);
            if (n < 0 || n > 1024) fuzz::fail("a read gave " + std::to_string(n) + " frames for 1024");
            if (n == 0) break;
        }
    };
    readSome(8);
    const int64_t frames = sound->frames;
    const uint64_t tail =
        size >= 3 ? (uint64_t(data[size - 1]) << 16 | uint64_t(data[size - 2]) << 8 | data[size - 3]) : 0;
    for (int64_t to : {frames / 2, int64_t(0), frames - 1, frames + 10, int64_t(-5),
                       frames > 0 ? int64_t(tail % uint64_t(frames)) : 0}) {
        reader->seek(to);
        readSome(2);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (auto mode : {SoundData::Mode::Auto, SoundData::Mode::Decode, SoundData::Mode::Stream})
        loadAndPlay(data, size, mode);
    return 0;
}
