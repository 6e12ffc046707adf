#pragma once

#include <cstdint>

namespace platform {

// Touch screens attached to the machine. Touch points arrive as stage "touchBegin", "touchMove"
// and "touchEnd" events.
class Multitouch {
public:
    Multitouch() = delete;

    // How many fingers the attached touch devices follow at once, as far as the system says: the
    // most fingers seen down at once on any device so far, at least 1 per device, 0 without one.
    static int32_t maxTouchPoints();
};

}  // namespace platform
