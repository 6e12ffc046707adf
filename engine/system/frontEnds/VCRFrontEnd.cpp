#include "engine/system/frontEnds/VCRFrontEnd.h"

namespace flixel::system::frontEnds {

void VCRFrontEnd::pause() {
    if (paused) return;
    paused = true;
}

void VCRFrontEnd::resume() {
    if (!paused) return;
    paused = false;
}

}  // namespace flixel::system::frontEnds
