#pragma once

#include <cstdint>

namespace smTools {

// A note of a measure; rows are not decoded into notes yet.
class SMNote {
public:
    double time = 0;
    int32_t data = 0;
    double length = 0;
};

}  // namespace smTools
