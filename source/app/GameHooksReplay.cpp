// Apart from GameHooks.cpp: the replay list and free play each declare a SongMetadata of their
// own, so their headers cannot meet in one file.
#include <memory>

#include "app/GameHooks.h"
#include "menus/LoadReplayState.h"
#include "song/ScreenMakers.h"

void installReplayListMaker() {
    ScreenMakers::loadReplay = [] { return std::make_shared<LoadReplayState>(); };
}
