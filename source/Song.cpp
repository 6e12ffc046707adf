/*
 * Turns chart text into a song record: trimChartText cuts it down to the JSON, and parseJSONshit
 * returns the inner "song" object. Unusable text raises ChartError in both.
 */
#include "Song.h"

#include <utility>

using platform::Dynamic;

Song::Song(std::string song, std::vector<Section> notes, double bpm)
    : song(std::move(song)), notes(std::move(notes)), bpm(bpm) {}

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

Dynamic Song::parseJSONshit(std::string_view rawJson) {
    Dynamic parsed;
    try {
        parsed = Dynamic::parseJson(rawJson);
    } catch (const platform::Error& e) {
        // Parser errors change type here because playDemoSong catches only ChartError.
        throw ChartError("Bad chart: " + e.message());
    }
    const Dynamic& swagShit = parsed.get("song");
    if (!swagShit.isRecord()) throw ChartError("Bad chart: no \"song\" object");
    // Set on every chart returned, replacing any value the chart text carried.
    swagShit.set("validScore", true);
    return swagShit;
}
