#include "platform/ui/Multitouch.h"

#include <SDL2/SDL_touch.h>

#include <algorithm>

namespace platform {

int32_t Multitouch::maxTouchPoints() {
    // SDL has no capacity query: the count of fingers currently down is the best it tells.
    const int devices = SDL_GetNumTouchDevices();
    int32_t most = 0;
    for (int i = 0; i < devices; ++i)
        most = std::max(most, std::max(1, SDL_GetNumTouchFingers(SDL_GetTouchDevice(i))));
    return most;
}

}  // namespace platform
