#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chart/Section.h"
#include "platform/Dynamic.h"
#include "platform/Error.h"

// A chart that cannot be loaded: a missing file (the message names the asset key), text that is
// not JSON, or JSON without a "song" object. Callers of the loaders catch this one type.
class ChartError : public platform::Error {
public:
    explicit ChartError(const std::string& message) : platform::Error(message) {}
};

// The chart record. Loaded charts are the parsed "song" records themselves, in which any member
// may be absent (absence tells the song scene to choose, for instance, the stage by week); this
// class gives the defaults of a new chart.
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
    // The asset key of the file loadFromJson reads for that chart name and folder.
    static std::string chartKey(const std::string& jsonInput, const std::string& folder);
    // The "song" record of chart text, with validScore set to true. Raises ChartError.
    static platform::Dynamic parseJSONshit(std::string_view rawJson);

    // The folder a menu title's chart lives in.
    static std::string chartFolder(const std::string& title);
    // White space trimmed at both ends and everything after the last "}" dropped; raises
    // ChartError when the text holds no "}" at all.
    static std::string trimChartText(std::string text);
};
