/*
 * Shows or hides the cursor through SDL and keeps the last request in a flag for isShown().
 */
#include "platform/ui/Mouse.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_mouse.h>

namespace platform {

namespace {
bool shown = true;
}

void Mouse::show() {
    shown = true;
    SDL_ShowCursor(SDL_ENABLE);
}

void Mouse::hide() {
    shown = false;
    SDL_ShowCursor(SDL_DISABLE);
}

bool Mouse::isShown() {
    return shown;
}

}  // namespace platform
