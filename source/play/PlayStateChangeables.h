#pragma once

#include <cstdint>

#include "play/SongSession.h"
#include "play/SongSwitches.h"

// The switches of the song being played, as statics: each reads and writes that switch of the
// installed session (SongSession::current().switches), which the song screen uses. Never made.
class PlayStateChangeables {
public:
    PlayStateChangeables() = delete;

    // A static that stands for one switch of the installed session.
    template <class T, T SongSwitches::*Member>
    struct Switch {
        operator T() const { return SongSession::current().switches.*Member; }
        Switch& operator=(T value) {
            SongSession::current().switches.*Member = value;
            return *this;
        }
    };

    static inline Switch<bool, &SongSwitches::useDownscroll> useDownscroll;
    static inline Switch<bool, &SongSwitches::botPlay> botPlay;
    static inline Switch<bool, &SongSwitches::Optimize> Optimize;
    static inline Switch<int32_t, &SongSwitches::safeFrames> safeFrames;
    static inline Switch<double, &SongSwitches::scrollSpeed> scrollSpeed;
};
