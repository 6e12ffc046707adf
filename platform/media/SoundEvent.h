#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// An event of a sound or a sound channel: "soundComplete", "id3", "complete" or "sampleData".
struct SoundEvent {
    std::string type;
    // The dispatching Sound or SoundChannel, for listeners that check where an event came from.
    const void* target = nullptr;
    // "sampleData": the position in frames of the block asked for, and the bytes the listener
    // writes: interleaved stereo 32-bit floats at 44100 Hz.
    double position = 0;
    std::vector<uint8_t>* data = nullptr;
};

}  // namespace platform
