#pragma once

#include <cstdint>
#include <map>
#include <string>

// Best score and combo label per song and difficulty, and best score per story week, kept in the
// save slot as "songScores" and "songCombos".
class Highscore {
public:
    Highscore() = delete;

    // Week records share songScores with song records.
    static std::map<std::string, int32_t> songScores;
    static std::map<std::string, std::string> songCombos;

    // song + "-easy" for 0, + "-hard" for 2, unchanged for anything else.
    static std::string formatSong(const std::string& song, int32_t diff);

    // Stored only when better than what is there; nothing is stored while bot play is saved on.
    static void saveScore(const std::string& song, int32_t score = 0, int32_t diff = 0);
    static void saveCombo(const std::string& song, const std::string& combo, int32_t diff = 0);
    static void saveWeekScore(int32_t week = 1, int32_t score = 0, int32_t diff = 0);

    // Unconditional store; writes the whole map into the save slot and flushes it (see WriteLater).
    static void setScore(const std::string& song, int32_t score);
    static void setCombo(const std::string& song, const std::string& combo);

    // A record never stored reads as 0 (or the empty label), which is then stored.
    static int32_t getScore(const std::string& song, int32_t diff);
    static std::string getCombo(const std::string& song, int32_t diff);
    static int32_t getWeekScore(int32_t week, int32_t diff);

    // "MFC" 4, "GFC" 3, "FC" 2, "SDCB" 1, anything else 0.
    static int32_t getComboInt(const std::string& combo);

    // Takes the maps stored in the save slot; a missing or mistyped member leaves its map as it is.
    static void load();

    // Empty maps, as at start-up (for tests).
    static void reset();

    // While one lives, the stores keep the slot's record current but leave the file alone; when
    // the last ends, the slot is written once, on a worker (FlxSave::flushLater), so the end of a
    // song saves its records without waiting for the disk. The exit pass writes what is still on
    // its way.
    class WriteLater {
    public:
        WriteLater();
        ~WriteLater();
        WriteLater(const WriteLater&) = delete;
        WriteLater& operator=(const WriteLater&) = delete;
    };
};
