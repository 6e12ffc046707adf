#include "chart/Song.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "content/Paths.h"
#include "platform/DynamicJson.h"
#include "platform/Number.h"
#include "platform/Printable.h"
#include "platform/Trace.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ContentPaths.h"
#include "platform/assets/ModOverlay.h"

using platform::Dynamic;

Song::Song(std::string song_, std::vector<Section> notes_, double bpm_)
    : song(std::move(song_)), notes(std::move(notes_)), bpm(bpm_) {}

std::string Song::trimChartText(std::string text) {
    auto isSpace = [](char c) { return c == ' ' || (c >= 9 && c <= 13); };
    size_t begin = 0;
    while (begin < text.size() && isSpace(text[begin])) ++begin;
    text.erase(0, begin);
    // Whatever follows the last "}" is dropped, white space and stray characters alike.
    const size_t last = text.rfind('}');
    if (last == std::string::npos) throw ChartError("Chart text holds no \"}\"");
    text.resize(last + 1);
    return text;
}

namespace {

// Chart text beyond this is refused before it is parsed: the note limit's charts take a few
// megabytes, and parsing tens of megabytes costs seconds and a gigabyte.
constexpr size_t kMaxChartBytes = platform::ContentPaths::MAX_CHART_BYTES;

}  // namespace

int32_t Song::holdPieces(double time, double hold, double step, double songEnd) {
    if (!(step > 0) || !(hold >= step)) return 0;
    const double room = std::min(hold, songEnd - time);
    if (!(room >= step)) return 0;
    return static_cast<int32_t>(std::min<double>(std::floor(room / step), kMaxPiecesPerHold));
}

void Song::checkLimits(const Dynamic& song, const std::string& name) {
    checkLimits(Chart::fromRecord(song), name);
}

void Song::checkLimits(const Chart& chart, const std::string& name) {
    auto refuse = [&](const std::string& why) {
        throw ChartError("Chart " + platform::printable(name) + " refused: " + why);
    };
    auto checkTempo = [&](double bpm, const std::string& where) {
        if (bpm > kMaxBpm)
            refuse(where + "tempo " + platform::formatFloat(bpm) + " bpm is above " +
                   platform::formatFloat(kMaxBpm));
        // Zero and below stand for no tempo; a tiny one gives a song without end.
        if (bpm > 0 && bpm < kMinBpm)
            refuse(where + "tempo " + platform::formatFloat(bpm) + " bpm is below " +
                   platform::formatFloat(kMinBpm));
    };
    checkTempo(chart.bpm, "");
    for (size_t i = 0; i < chart.sections.size(); ++i) {
        const ChartSection& section = chart.sections[i];
        const std::string where = "section " + std::to_string(i) + ": ";
        if (section.changeBpm) checkTempo(section.bpm, where);
        if (!(section.lengthInSteps >= 0 && section.lengthInSteps <= kMaxSectionSteps))
            refuse(where + "length of " + platform::formatFloat(section.lengthInSteps) +
                   " steps is outside 0 to " + std::to_string(kMaxSectionSteps));
    }
    if (!std::isfinite(chart.endTime))
        refuse("its end at " + platform::formatFloat(chart.endTime) + " ms is no time");
    if (chart.noteCount > kMaxNotes)
        refuse(std::to_string(chart.noteCount) + " notes, more than " + std::to_string(kMaxNotes));
    // The pieces as the song screen makes them: one per step at the chart's starting tempo.
    if (chart.holdPieceCount > kMaxHoldPieces)
        refuse("its holds make " + std::to_string(chart.holdPieceCount) + " hold pieces, more than " +
               std::to_string(kMaxHoldPieces));
}

namespace {

// A chart from its parsed text (the record holding "song"), checked as parse checks it.
LoadedChart fromParsed(const Dynamic& parsed, const std::string& name) {
    const Dynamic& swagShit = parsed.get("song");
    if (!swagShit.isRecord()) throw ChartError("Bad chart: no \"song\" object");
    LoadedChart loaded{swagShit, Chart::fromRecord(swagShit)};
    Song::checkLimits(loaded.chart, name);
    swagShit.set("validScore", true);
    loaded.chart.validScore = true;
    return loaded;
}

}  // namespace

Dynamic Song::parseJSONshit(std::string_view rawJson, const std::string& name) {
    return parse(rawJson, name).record;
}

LoadedChart Song::parse(std::string_view rawJson, const std::string& name) {
    if (rawJson.size() > kMaxChartBytes)
        throw ChartError("Chart " + platform::printable(name) +
                         " refused: " + std::to_string(rawJson.size()) + " bytes of text, more than " +
                         std::to_string(kMaxChartBytes));
    Dynamic parsed;
    try {
        parsed = platform::parseJson(rawJson, platform::JsonLimits::forCap(kMaxChartBytes));
    } catch (const platform::Error& e) {
        throw ChartError("Bad chart: " + e.message());
    }
    return fromParsed(parsed, name);
}

std::string Song::chartFolder(const std::string& title) {
    return Paths::songFolder(title);
}

std::string Song::chartKey(const std::string& jsonInput, const std::string& folder) {
    std::string chart = jsonInput;
    for (char& c : chart) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return Paths::getPath("data/" + chartFolder(folder) + "/" + chart + ".json", Paths::AssetType::TEXT);
}

Dynamic Song::loadFromJson(const std::string& jsonInput, const std::string& folder) {
    return load(jsonInput, folder).record;
}

LoadedChart Song::load(const std::string& jsonInput, const std::string& folder) {
    TRACE(platform::printable(jsonInput));
    const std::string dir = chartFolder(folder);
    std::string chart = jsonInput;
    for (char& c : chart) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    TRACE("loading " + platform::printable(dir + "/" + chart));

    // The asset layer resolves the key inside the content root, so a name with ".." or an
    // absolute path finds no file rather than one elsewhere.
    const std::string key = chartKey(jsonInput, folder);
    const auto text = platform::Assets::getText(key);
    if (!text) throw ChartError("Missing chart: " + key);
    // A mod's chart was read once already, to see that it reads at all.
    if (auto checked = platform::ModOverlay::takeCheckedChart(*text); checked && checked->isRecord())
        return fromParsed(*checked, key);
    return parse(trimChartText(*text), key);
}
