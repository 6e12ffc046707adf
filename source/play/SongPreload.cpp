/*
 * Turns a chart record into the ids of the pictures its song screen will load, and has worker
 * threads decode them while the caller goes on. chooseChart reads a chart, keeps it and sends its
 * record through choose, which lists the ids with pictureIds and passes them to
 * decodeInBackground. Later, chart hands out that same chart once, provided name, folder and
 * content generation still match. The kept chart is a single static shared by chooseChart, chart
 * and cancel without a lock, so those calls belong on one thread.
 */
#include "play/SongPreload.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>

#include "characters/HealthIcon.h"
#include "chart/Song.h"
#include "content/CharacterDefinitions.h"
#include "content/ContentTable.h"
#include "content/LevelScope.h"
#include "content/Paths.h"
#include "engine/graphics/DecodedPictures.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ContentPaths.h"
#include "platform/display/BitmapData.h"
#include "play/DialogueBox.h"
#include "play/HitPopUps.h"
#include "play/Note.h"
#include "play/ScriptedPictures.h"
#include "play/SongPictures.h"
#include "play/SongSession.h"
#include "play/SongStage.h"
#include "util/RecordField.h"

namespace {

std::string atlasPicture(const characters::Row& row) {
    const Paths::Library library =
        row.library.empty() ? Paths::Library() : Paths::Library(std::string(row.library));
    return Paths::getPath("images/" + std::string(row.atlas) + ".png", platform::AssetType::IMAGE, library);
}

std::string stringOr(const platform::Dynamic& value, const char* fallback) {
    return value.isString() ? value.asString() : std::string(fallback);
}

// The chart chooseChart read, until it is handed over or the choice changes. The content's
// generation tells a chart read from content since replaced.
struct KeptChart {
    // Meaningful only while chart holds a value: chooseChart fills them after a load succeeds, and
    // dropping the chart leaves the old names behind.
    std::string name, folder;
    uint64_t generation = 0;
    std::optional<LoadedChart> chart;
};

KeptChart& keptChart() {
    static KeptChart* kept = new KeptChart;  // read by menus until the end of the run
    return *kept;
}

}  // namespace

namespace {

// Whether the song screen builds the stage: the optimised scene (the saved switch, which a song
// with a modchart turns off) has none.
bool stageBuilt(const platform::Dynamic& song) {
    const std::string folder = Paths::songFolder(song.get("song").stringOr(""));
    // The name test runs first, so a title that does not give a plain folder name never becomes
    // part of a path.
    const bool modchart = platform::ContentPaths::isPlainName(folder) &&
                          platform::ContentPaths::resolve("data/" + folder + "/modchart.lua").has_value();
    return !RecordField::truthy(RecordField::saved("optimize")) || modchart;
}

}  // namespace

std::string SongPreload::levelOf(const platform::Dynamic& song, int32_t week) {
    // The week's level, as the loading screen sets it, then what the stage's build makes of it.
    const std::string weekLevel = "week" + std::to_string(week);
    // A named object, so it lives until the return and the stage is asked for its level with the
    // week's level in force.
    const LevelScope atWeek(weekLevel);
    if (stageBuilt(song))
        if (auto level = SongStage::levelOf(SongSession::stageKeyFor(song, week), song)) return *level;
    return weekLevel;
}

std::vector<std::string> SongPreload::pictureIds(const platform::Dynamic& song, int32_t week) {
    // levelOf has finished with its own scope by now. This one lasts to the return, so the paths
    // below and the existence test at the end are looked up at the song's level.
    const LevelScope level(levelOf(song, week));
    std::vector<std::string> ids;
    const std::string stageKey = SongSession::stageKeyFor(song, week);
    if (stageBuilt(song)) ids = SongStage::pictureIds(stageKey);
    // The characters as the scene makes them: an unnamed player or opponent is drawn as "bf".
    const std::string gf = SongSession::girlfriendKeyFor(song, week);
    const std::string dad = stringOr(song.get("player2"), "bf");
    const std::string bf = stringOr(song.get("player1"), "bf");
    // A key with no character row adds nothing. Repeats are left in, as when player and opponent
    // are both "bf"; decodeInBackground drops them.
    for (const std::string* key : {&gf, &dad, &bf})
        if (const characters::Row* row = characters::find(*key)) ids.push_back(atlasPicture(*row));

    NoteLook look;
    const platform::Dynamic& style = song.get("noteStyle");
    // The chart's own style wins over the week: a week 6 chart that names "normal" keeps it, and
    // only one without a style gets "pixel".
    look.style = style.isString() ? style.asString() : week == 6 ? "pixel" : "normal";
    for (auto& id : noteSkinPictures(look)) ids.push_back(std::move(id));

    ids.push_back(Paths::image("healthBar"));
    for (const std::string* key : {&bf, &dad}) ids.push_back(Paths::image(HealthIcon::sheetOf(*key)));
    const std::string title = song.get("song").stringOr("");
    // Scripted pictures are looked up by the song's title, but the modchart's by its folder name,
    // hence the conversion on the next line.
    for (auto& id : SongPictures::pictures(title)) ids.push_back(std::move(id));
    for (auto& id : SongPictures::modchartPictures(Paths::songFolder(title))) ids.push_back(std::move(id));
    // The school week's dialogue box and story intro.
    if (std::vector<std::string> box = DialogueBox::pictureIds(title); !box.empty()) {
        for (auto& id : box) ids.push_back(std::move(id));
        ids.push_back(Paths::image(scripted::kSchoolIntroAtlas));
    }
    // Matched by prefix, so a stage key that goes on after the week's stage name counts too.
    const bool pixelStage = stageKey.starts_with(content::kWeeks[6].stage);
    for (auto& id : HitPopUps::pictureIds(pixelStage)) ids.push_back(std::move(id));
    // Only pictures there are: a missing one is for the load that needs it to report.
    std::erase_if(ids, [](const std::string& id) {
        return !platform::Assets::exists(id, platform::AssetType::IMAGE) &&
               !platform::ContentPaths::resolve(id).has_value();
    });
    return ids;
}

void SongPreload::decodeInBackground(const std::vector<std::string>& ids, unsigned threads) {
    auto files = std::make_shared<std::unordered_map<std::string, std::filesystem::path>>();
    std::vector<std::string> found;
    for (const std::string& id : ids) {
        // Skips an id whose file is already recorded, so A, B, A is requested as A, B.
        if (files->count(id)) continue;
        std::optional<std::filesystem::path> file = platform::Assets::getPath(id);
        if (!file) file = platform::ContentPaths::resolve(id);
        if (!file) continue;
        (*files)[id] = *file;
        found.push_back(id);
    }
    flixel::graphics::DecodedPictures::prefetchInBackground(
        found,
        [files](const std::string& id) -> std::shared_ptr<platform::BitmapData> {
            // Uses find rather than the index operator, which would insert a missing id into a map
            // that several workers read at once. The map is filled before the request and not
            // changed after it, so it needs no lock.
            const auto it = files->find(id);
            return it == files->end() ? nullptr : platform::BitmapData::fromFile(it->second.string());
        },
        threads);
}

void SongPreload::choose(const platform::Dynamic& song, int32_t week, unsigned threads) {
    decodeInBackground(pictureIds(song, week), threads);
}

void SongPreload::chooseChart(const std::string& chartName, const std::string& folder, int32_t week) {
    KeptChart& kept = keptChart();
    // Dropped before the load, so a chart that fails to load cannot leave the previous one to be
    // handed out.
    kept.chart.reset();
    try {
        kept.chart = Song::load(chartName, folder);
    } catch (const ChartError&) {
        cancel();  // accepting it reports why
        return;
    }
    kept.name = chartName;
    kept.folder = folder;
    kept.generation = platform::ContentPaths::generation();
    choose(kept.chart->record, week);
}

LoadedChart SongPreload::chart(const std::string& chartName, const std::string& folder) {
    KeptChart& kept = keptChart();
    if (kept.chart && kept.name == chartName && kept.folder == folder &&
        kept.generation == platform::ContentPaths::generation()) {
        LoadedChart out = std::move(*kept.chart);
        // Moving the value out leaves the optional engaged; without this reset a second call would
        // return the emptied chart.
        kept.chart.reset();
        return out;
    }
    // A request that does not match leaves the kept chart in place for a later one that does.
    return Song::load(chartName, folder);
}

void SongPreload::cancel() {
    keptChart().chart.reset();
    flixel::graphics::DecodedPictures::cancelBackground();
}

bool SongPreload::ready() {
    return !flixel::graphics::DecodedPictures::backgroundBusy();
}
