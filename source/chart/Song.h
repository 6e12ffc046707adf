#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chart/Chart.h"
#include "chart/Section.h"
#include "platform/Dynamic.h"
#include "platform/Error.h"

// A chart that cannot be loaded: a missing file (the message names the asset key), text that is
// not JSON, or JSON without a "song" object. Callers of the loaders catch this one type.
class ChartError : public platform::Error {
public:
    explicit ChartError(const std::string& message) : platform::Error(message) {}
};

// A chart as the loader read it: the "song" record (what scripts read by name and the editor saves)
// and its typed form, made once where the limits are checked.
struct LoadedChart {
    platform::Dynamic record;
    Chart chart;
};

// The chart record as a plain class, and the chart loader. Loaded charts are the parsed "song"
// records themselves, in which any member may be absent (absence tells the song scene to choose,
// for instance, the stage by week); this class gives the defaults of a new chart.
class Song {
public:
    std::string song;
    std::vector<Section> notes;
    double bpm = 0;
    bool needsVoices = true;
    double speed = 1;
    std::string player1 = "bf";
    std::string player2 = "dad";
    std::string gfVersion;
    std::string noteStyle;
    std::string stage;

    Song(std::string song, std::vector<Section> notes, double bpm);

    // Reads "data/<folder>/<chart name>.json" (folder: the menu title, blanks to "-",
    // lower-cased, two built-in titles mapped to their folders; chart name lower-cased) and
    // returns its "song" record. Raises ChartError.
    static platform::Dynamic loadFromJson(const std::string& jsonInput, const std::string& folder);
    // The same, with the typed chart the limits were checked on.
    static LoadedChart load(const std::string& jsonInput, const std::string& folder);
    // The asset key of the file loadFromJson reads for that chart name and folder.
    static std::string chartKey(const std::string& jsonInput, const std::string& folder);
    // The "song" record of chart text, with validScore set to true. Raises ChartError, also for a
    // chart beyond the limits below (the message names the chart by `name`).
    static platform::Dynamic parseJSONshit(std::string_view rawJson, const std::string& name = "chart text");
    static LoadedChart parse(std::string_view rawJson, const std::string& name = "chart text");

    // What a chart may ask for. Beyond these the chart is refused; below them the notes it makes
    // stay within a few hundred megabytes.
    static constexpr double kMaxBpm = 5000;
    // A step at this tempo lasts 25 minutes: well within the doubles the song clock counts in.
    static constexpr double kMinBpm = 0.01;
    static constexpr int32_t kMaxSectionSteps = 65536;
    static constexpr size_t kMaxNotes = 100000;
    // Hold pieces: per hold, and of all holds of a chart together.
    static constexpr int32_t kMaxPiecesPerHold = 4096;
    static constexpr size_t kMaxHoldPieces = 100000;
    // A section that does not give its length is this long where the song's end is measured, and
    // a hold may run this many steps past the chart's end.
    static constexpr int32_t kDefaultSectionSteps = 16;

    // Raises ChartError naming the chart when it asks for a tempo above kMaxBpm or above 0 and
    // below kMinBpm, a section length below 0 or above kMaxSectionSteps, more than kMaxNotes notes,
    // or holds that make more than kMaxHoldPieces pieces, or when its end is not a finite time.
    static void checkLimits(const platform::Dynamic& song, const std::string& name);
    static void checkLimits(const Chart& chart, const std::string& name);
    // The hold pieces of a note at `time` holding `hold` ms, one per whole step of `step` ms that
    // fits before `songEnd`, at most kMaxPiecesPerHold.
    static int32_t holdPieces(double time, double hold, double step, double songEnd);

    // The folder a menu title's chart lives in.
    static std::string chartFolder(const std::string& title);
    // White space trimmed at both ends and everything after the last "}" dropped; raises
    // ChartError when the text holds no "}" at all.
    static std::string trimChartText(std::string text);
};
