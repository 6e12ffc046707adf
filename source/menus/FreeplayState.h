#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/group/FlxGroup.h"
#include "song/MusicBeatState.h"

class Alphabet;
namespace flixel::text {
class FlxText;
}

// An entry of the free-play list.
struct SongMetadata {
    std::string songName;
    int32_t week = 0;
    std::optional<std::string> songCharacter;
};

// The free-play list: a menu row per song with its character's icon, the difficulty, the stored
// personal best and combo of the selection, and the selected song's instrumental as a preview.
// Accept loads the chart and starts the song outside story mode; back returns to the main menu.
class FreeplayState : public MusicBeatState {
public:
    std::vector<SongMetadata> songs;
    std::shared_ptr<flixel::text::FlxText> selector;
    int32_t curSelected = 0;
    int32_t curDifficulty = 1;
    std::shared_ptr<flixel::text::FlxText> scoreText;
    std::shared_ptr<flixel::text::FlxText> comboText;
    std::shared_ptr<flixel::text::FlxText> diffText;
    int32_t lerpScore = 0;
    int32_t intendedScore = 0;
    std::string combo;
    std::shared_ptr<flixel::group::FlxTypedGroup<Alphabet>> grpSongs;
    bool curPlaying = false;
    std::vector<std::shared_ptr<flixel::FlxSprite>> iconArray;

    explicit FreeplayState(flixel::addons::transition::TransitionDataPtr transIn = nullptr,
                           flixel::addons::transition::TransitionDataPtr transOut = nullptr);

    void create() override;
    void update(double elapsed) override;

    void changeSelection(int32_t change = 0);
    void changeDiff(int32_t change = 0);
    void addSong(const std::string& songName, int32_t weekNum,
                 const std::optional<std::string>& songCharacter);
    void addWeek(const std::vector<std::string>& songs, int32_t weekNum,
                 const std::optional<std::vector<std::string>>& songCharacters);

    // The list file's entries: "song:character:week" per line (hexadecimal weeks after "0x").
    static std::vector<SongMetadata> readSongList(const std::vector<std::string>& lines);
    // The pictures the screen is built from (its backdrop, the letters, its songs' icon sheets), for a
    // screen that leaves for it to decode them ahead.
    static std::vector<std::string> pictures();

private:
    bool _leaving = false;
    // Until the highlighted song's chart is read and its pictures decoded (below 0: asked already).
    double _preloadIn = -1;
    bool selectedHardOnly() const;
    void preloadLater();
};
