#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chart/Song.h"
#include "platform/Dynamic.h"
#include "platform/DynamicJson.h"
#include "scoring/Analysis.h"
#include "scoring/SongState.h"

// The record of one play (judged notes, judgements, key presses and the settings that shape play
// back) and the name of its file under <working dir>/assets/replays/. The record is read by
// member name, whether it was built here or parsed from a file.
class Replay {
public:
    // Format version written into every file.
    static std::string version;
    // Larger files are refused when reading.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t(64) << 20;
    // What one run records at most: each note and hold piece of the largest chart the chart
    // reader takes judged once, and presses as if all four lanes were pressed for every note
    // (far more than a player does), each press that hit nothing also a miss entry.
    static constexpr std::size_t MAX_PRESSES = 4 * Song::kMaxNotes;
    static constexpr std::size_t MAX_NOTE_ENTRIES = Song::kMaxNotes + Song::kMaxHoldPieces + MAX_PRESSES;
    // What the JSON reader counts for one note entry with its judgement (five numbers in a list:
    // 224 bytes), and for one press (a record of five fields with the note it hit: 680 bytes).
    static constexpr std::size_t NOTE_ENTRY_MEMORY = 224;
    static constexpr std::size_t PRESS_MEMORY = 704;
    // How a replay file is read: no list longer than a run's note entries, and no more memory than
    // such a run's record takes, nor than the reader's budget for its size cap. Past either the
    // file is refused with the line and column.
    static platform::JsonLimits readLimits();
    // The texts of a file's "timestamp", "replayGameVer", "songDiff" and "songName" beyond this
    // make its details unreadable.
    static constexpr std::size_t MAX_DETAIL_BYTES = 4096;

    // File name, relative to the replay folder.
    std::string path;
    platform::Dynamic replay;

    // Default record: "No Song Found", difficulty 1, no notes, the given safe frames (those in
    // force).
    Replay(std::string path, int32_t safeFrames);

    // Writes the play of the song (its chart's name and speed, its difficulty and safe frames) to
    // "replay-<song>-time<ms>.marroReplay", points path at it and reloads the record from it,
    // putting the given analysis back as "ana" (null when none is given). False, with a trace
    // line, when the file could not be written; the replay is then left unchanged.
    bool SaveReplay(const std::vector<std::array<double, 5>>& notes, const std::vector<std::string>& judge,
                    const Analysis* ana, const SongState& song);
    // The same record and file with the file written on a worker thread (the end of a song): the
    // record is in `replay` and `path` names the file at once; the worker encodes the play and
    // writes it through a temporary name. Without a replay folder it is false with a trace line
    // and the replay is left unchanged, as SaveReplay leaves it; a write that fails later is logged
    // by the worker, and the file is then missing, as a replay read by that name finds.
    bool saveLater(std::vector<std::array<double, 5>> notes, std::vector<std::string> judge,
                   const Analysis* ana, const SongState& song);
    // Waits for every write saveLater started (the replay list, the replay of the results screen
    // and the exit pass read the folder after it).
    static void waitForWrites();
    // Replaces the record with the file's object; a missing, oversized or malformed file, or one
    // that holds no object, leaves the record as it was after a "failed!" trace line.
    void LoadFromJSON();
    // The replay of the file (the default record with the given safe frames when it cannot be read).
    static std::shared_ptr<Replay> LoadReplay(const std::string& path, int32_t safeFrames);
    // What a list shows of a replay file: the members "timestamp", "replayGameVer", "songDiff" and
    // "songName" of the record LoadReplay reads (the same reader and bounds), the rest dropped. A
    // file that LoadReplay refuses, or one whose shown member's text is past MAX_DETAIL_BYTES, gives
    // the default record's members after a trace line saying why. `stop`, when it turns true, ends
    // the read at its next piece of the file (the same fallback, no trace).
    static platform::Dynamic readDetails(const std::string& path, const std::atomic<bool>* stop = nullptr);

    // <working dir>/assets/replays/, the working directory ending in a separator.
    static std::string folder();
    // "replay-<song>-time<ms>.marroReplay" with the characters of the title that could lead out
    // of the folder ("/", "\", "..", control characters) replaced by "_".
    static std::string fileNameFor(const std::string& song, double timeMs);
    // The local time as "%Y-%m-%d %H:%M:%S".
    static std::string timestampNow();
};
