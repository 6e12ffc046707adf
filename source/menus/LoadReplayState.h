#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/group/FlxGroup.h"
#include "song/MusicBeatState.h"
#include "widgets/Alphabet.h"

namespace flixel::text {
class FlxText;
}

// A song-list entry: the song's key, its week and the opponent's character key. In a namespace of
// its own: free play has a different record of the same name, and two definitions of one class
// would be merged by the linker.
namespace replays {
class SongMetadata {
public:
    std::string songName;
    int32_t week = 0;
    std::string songCharacter;

    SongMetadata(std::string song, int32_t week_, std::string songCharacter_)
        : songName(std::move(song)), week(week_), songCharacter(std::move(songCharacter_)) {}
};
}  // namespace replays

// The replay list: every entry of <working dir>/assets/replays/ as a menu row, the selected
// replay's details above, and accept plays a replay of the current version back. Only the rows
// near the selection are built (a folder may hold thousands of entries, each row a sprite a
// letter); files are read beside the frames, and a chosen replay is read on a worker too.
class LoadReplayState : public MusicBeatState {
public:
    static constexpr const char* kNoReplays = "No Replays...";
    // Rows built above and below the selected one: the screen shows two and a part each way, and
    // rows gliding after quick moves trail their places by about two and a half.
    static constexpr int32_t kRowsAround = 6;

    int32_t curSelected = 0;
    std::vector<replays::SongMetadata> songs;
    std::vector<std::string> controlsStrings;
    std::vector<std::string> actualNames;
    std::shared_ptr<flixel::group::FlxTypedGroup<Alphabet>> grpControls;
    std::shared_ptr<flixel::text::FlxText> versionShit;
    std::shared_ptr<flixel::text::FlxText> poggerDetails;

    explicit LoadReplayState(flixel::addons::transition::TransitionDataPtr transIn = nullptr,
                             flixel::addons::transition::TransitionDataPtr transOut = nullptr);

    void create() override;
    void update(double elapsed) override;
    void destroy() override;

    // The row of an entry (of controlsStrings), or null while it is too far from the selection
    // to be built.
    std::shared_ptr<Alphabet> row(size_t entry) const;
    // True from accept until the chosen file is read and taken or refused.
    bool readingChoice() const;

    void changeSelection(int32_t change = 0);
    void addSong(const std::string& songName, int32_t weekNum,
                 const std::optional<std::string>& songCharacter);
    // One record per song; no keys means "bf" for all, one key serves every song.
    void addWeek(const std::vector<std::string>& weekSongs, int32_t weekNum,
                 std::optional<std::vector<std::string>> songCharacters = std::nullopt);
    // The week of the last record named exactly so; 0 when none is.
    int32_t getWeekNumbFromSong(const std::string& songName) const;

    // The names in the replay folder (files and folders), in character-code order; empty, with a
    // trace line, when the folder cannot be listed.
    static std::vector<std::string> listReplayFolder();
    // The row text of a folder entry: its name up to "time", a blank, the difficulty word.
    static std::string entryText(const std::string& fileName, const platform::Dynamic& record);
    // The chart key of a replayed song: blanks to "-", and the two built-in titles whose keys
    // differ from that form mapped to their keys.
    static std::string songKeyOf(const std::string& songName);
    // The key of a built-in song in the week table.
    static std::string weekSongKey(size_t week, size_t song);

private:
    void acceptSelected();
    void takeChosenReplay();
    void hideRowsUnderTheTexts();
    // The rows of the entries within kRowsAround of the selection, each placed and dimmed; the
    // others let go.
    void buildRowsNearSelection();
    std::shared_ptr<Alphabet> makeRow(size_t entry, double x, double y) const;
    // The shown members of each entry's file: read before the first frame while they are few and
    // small, the rest on a worker, each row and the details filled in when its file is read.
    struct Details;
    std::shared_ptr<Details> _details;
    // The file accept chose, read on a worker.
    struct Choice;
    std::shared_ptr<Choice> _choice;
    std::vector<std::shared_ptr<Alphabet>> _rows;  // by entry; null where not built
    size_t _builtFrom = 0, _builtTo = 0;           // the built entries
    void takeReadDetails();
    void showEntry(size_t entry, platform::Dynamic record);
};
