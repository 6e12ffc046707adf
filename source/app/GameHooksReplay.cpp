// The replay list's maker.
#include <memory>

#include "app/GameHooks.h"
#include "menus/LoadReplayState.h"
#include "song/ScreenMakers.h"

// Every call of the slot builds a fresh list, so nothing carries over.
void installReplayListMaker() {
    ScreenMakers::loadReplay = [] { return std::make_shared<LoadReplayState>(); };
}
