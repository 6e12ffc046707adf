#include "chart/Song.h"

#include <cctype>
#include <utility>

#include "content/Paths.h"
#include "platform/Trace.h"
#include "platform/assets/Assets.h"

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
        throw ChartError("Bad chart: " + e.message());
    }
    const Dynamic& swagShit = parsed.get("song");
    if (!swagShit.isRecord()) throw ChartError("Bad chart: no \"song\" object");
    swagShit.set("validScore", true);
    return swagShit;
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
    TRACE(jsonInput);
    const std::string dir = chartFolder(folder);
    std::string chart = jsonInput;
    for (char& c : chart) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    TRACE("loading " + dir + "/" + chart);

    // The asset layer resolves the key inside the content root, so a name with ".." or an
    // absolute path finds no file rather than one elsewhere.
    const std::string key = chartKey(jsonInput, folder);
    const auto text = platform::Assets::getText(key);
    if (!text) throw ChartError("Missing chart: " + key);
    return parseJSONshit(trimChartText(*text));
}
