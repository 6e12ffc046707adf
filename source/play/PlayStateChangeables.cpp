/*
 * Gives the five play switches their starting values, off or zero, and has a reset that puts those
 * values back.
 */
#include "play/PlayStateChangeables.h"

bool PlayStateChangeables::useDownscroll = false;
bool PlayStateChangeables::botPlay = false;
bool PlayStateChangeables::Optimize = false;
int32_t PlayStateChangeables::safeFrames = 0;
double PlayStateChangeables::scrollSpeed = 0;

void PlayStateChangeables::reset() {
    useDownscroll = false;
    botPlay = false;
    Optimize = false;
    safeFrames = 0;
    scrollSpeed = 0;
}
