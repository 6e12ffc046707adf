#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/utils/ByteArray.h"

namespace platform {

// An event of a sound or a sound channel: "soundComplete", "id3", "complete" or "sampleData".
struct SoundEvent {
    std::string type;
    // The dispatching Sound or SoundChannel, for listeners that check where an event came from.
    const void* target = nullptr;
    // "sampleData": the position in frames of the block asked for, and the bytes the listener
    // writes from the start: interleaved stereo 32-bit floats (little endian) at 44100 Hz.
    double position = 0;
    std::shared_ptr<ByteArray> data;
};

}  // namespace platform
