#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/group/FlxGroup.h"
#include "play/SongSession.h"
#include "song/MusicBeatSubstate.h"

class Alphabet;
namespace flixel {
namespace system {
class FlxSound;
}
namespace text {
class FlxText;
}
}  // namespace flixel

// The menu over a paused song: a quiet pause track, the song's title and difficulty, the rows
// Resume / Restart Song / Exit to menu, and the per-song offset, kept as the name of an empty
// "<offset>.offset" file in the song's data folder, nudged with left and right.
class PauseSubState : public MusicBeatSubstate {
public:
    std::shared_ptr<flixel::group::FlxTypedGroup<Alphabet>> grpMenuShit;
    std::vector<std::string> menuItems{"Resume", "Restart Song", "Exit to menu"};
    int32_t curSelected = 0;
    std::shared_ptr<flixel::system::FlxSound> pauseMusic;
    std::shared_ptr<flixel::text::FlxText> perSongOffset;
    bool offsetChanged = false;

    // x, y: where the player stood; not used. Over the song of `session`: the song screen hands its
    // own (the installed one is for tests).
    PauseSubState(double x = 0, double y = 0, SongSession& session = SongSession::current());

    void destroy() override;
    void update(double elapsed) override;
    void changeSelection(int32_t change = 0);

    // The song's data folder for the offset file, or empty when the chart's song name does not
    // make one plain folder name.
    static std::string offsetFolder(const SongSession& session = SongSession::current());
    // Moves "<from>.offset" to "<to>.offset" in the folder; a missing file is created, a file of
    // the new name is replaced. False (with a log line) when the file system refuses.
    static bool moveOffsetFile(const std::string& folder, double from, double to);
    static std::string offsetLine(double offset);

private:
    void buildRows();
    void changeOffset(double d);
    void useTopCamera();
    bool _leaving = false;
    SongSession& _session;
};
