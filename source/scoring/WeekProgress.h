#pragma once

#include <vector>

// Which story weeks can be played: the story menu shows them, the song screen opens the next one
// when a week is won, and the title screen restores them from the save. An index past the end
// counts as locked; all are open at start-up.
struct WeekProgress {
    static std::vector<bool> unlocked;
};
