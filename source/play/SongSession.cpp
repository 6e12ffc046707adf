/*
 * Keeps the state of a run of songs (chart, replay, switches, scores and recorded notes) and
 * derives from it the stage, the girlfriend, the scroll speed and the scoring's view of the song.
 * start sets up a new run, and its order matters: the replay must be in place before the switches
 * are read, because it overrides some of them. The parsed chart is a cache tied to the record in
 * SONG. Replay lookups by time go through a sorted index held in one static that all sessions
 * share, so they are meant for one thread.
 */
#include "play/SongSession.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "characters/CharacterLook.h"
#include "characters/SongCharacter.h"
#include "content/ContentTable.h"
#include "content/Paths.h"
#include "engine/core/FlxObject.h"
#include "scoring/Replay.h"
#include "song/Conductor.h"
#include "util/RecordField.h"

namespace {

// Returns a reference to the pointer so that install can assign through it. Until then it points
// at the spare session, so current() has an object to return from the first call.
SongSession*& installed() {
    static SongSession spare;
    static SongSession* session = &spare;
    return session;
}

}  // namespace

SongSession& SongSession::current() {
    return *installed();
}

void SongSession::install(SongSession& session) {
    // Only the address is kept: the installed session must outlive its time as the current one.
    installed() = &session;
}

// The parameter is empty after the move, so the second assignment has to read dadSprite. The two
// other cast methods follow the same order.
void SongSession::castOpponent(std::shared_ptr<Character> sprite) {
    dadSprite = std::move(sprite);
    dad = dadSprite;
}

void SongSession::castGirlfriend(std::shared_ptr<Character> sprite) {
    gfSprite = std::move(sprite);
    gf = gfSprite;
}

void SongSession::castPlayer(std::shared_ptr<Boyfriend> sprite) {
    boyfriendSprite = std::move(sprite);
    boyfriend = boyfriendSprite;
}

void SongSession::start(SongStart start) {
    using Kind = SongStart::Kind;
    const bool story = start.kind == Kind::story || start.kind == Kind::gallery;
    setChart(std::move(start.chart));
    storyDifficulty = start.difficulty;
    storyWeek = start.week;
    isStoryMode = story;
    storyPlaylist = story ? std::move(start.playlist) : std::vector<std::string>{};
    campaignScore = 0;
    campaignMisses = 0;
    judged = JudgementCounters();
    // Once the gallery's story has started, a week from the story menu advances as its songs do.
    if (start.kind == Kind::gallery) quillonthingidk = true;
    // A replay start that carries no replay leaves loadRep false and runs as an ordinary song.
    rep = start.kind == Kind::replay ? std::move(start.replay) : nullptr;
    loadRep = rep != nullptr;
    offsetTesting = start.kind == Kind::offsetTest;
    // Has to come after rep and loadRep are set, since it ends by laying the replay's switches
    // over the saved ones.
    readSwitches();
    clearRecords();
    prevCamFollow.reset();
}

void SongSession::setChart(LoadedChart chart) {
    SONG = std::move(chart.record);
    // Taken from SONG after the move; it marks which record the parsed chart belongs to.
    _chartOf = SONG.recordPtr();
    _chart = std::move(chart.chart);
}

void SongSession::setChart(const platform::Dynamic& record) {
    SONG = record;
    // With the cache emptied, the record is parsed at the first call of chart().
    _chart.reset();
    _chartOf.reset();
}

const Chart& SongSession::chart() {
    // Compares the record's identity, not its content. Putting another record in SONG causes a new
    // parse, while an edit inside the same record does not; call setChart after such an edit. The
    // returned reference holds until the next parse or setChart.
    if (!_chart || !_chartOf || _chartOf != SONG.recordPtr()) {
        _chart = Chart::fromRecord(SONG);
        _chartOf = SONG.recordPtr();
    }
    return *_chart;
}

// Leaves the switches as the replay set them, botPlay included, until readSwitches runs again.
void SongSession::dropReplay() {
    rep.reset();
    loadRep = false;
}

void SongSession::readSwitches() {
    switches.useDownscroll = RecordField::truthy(RecordField::saved("downscroll"));
    switches.safeFrames = Conductor::safeFramesOf(RecordField::saved("frames"));
    switches.scrollSpeed = RecordField::toFloat(RecordField::saved("scrollSpeed"));
    switches.botPlay = RecordField::truthy(RecordField::saved("botplay"));
    switches.Optimize = RecordField::truthy(RecordField::saved("optimize"));
    useReplaySwitches();
}

void SongSession::useReplaySwitches() {
    if (!loadRep || !rep) return;
    switches.useDownscroll = RecordField::truthy(rep->replay.get("isDownscroll"));
    switches.safeFrames = Conductor::safeFramesOf(rep->replay.get("sf"));
    switches.botPlay = true;
    // The notes scroll as they did in the run.
    const platform::Dynamic& speed = rep->replay.get("noteSpeed");
    // A missing, non-numeric or zero speed keeps the saved one. A recorded speed of 1 makes
    // songSpeed use the chart's.
    if (speed.isNumber() && speed.asFloat() > 0) switches.scrollSpeed = speed.asFloat();
}

void SongSession::clearRecords() {
    saveNotes.clear();
    saveJudge.clear();
    replayAna = Analysis();
    repPresses = repReleases = 0;
}

void SongSession::reset() {
    *this = SongSession();
    // These are statics of another class, so assigning a fresh session does not touch them.
    CharacterLook::pixelZoom = 6;
    CharacterLook::firemode = false;
}

double SongSession::songSpeed() const {
    // A setting of exactly 1 means the chart's own speed: with a chart speed of 2.6, a setting of
    // 1 gives 2.6 and a setting of 2 gives 2. A chart without a speed counts as 1.
    if (switches.scrollSpeed == 1) return SONG.get("speed").floatOr(1);
    return switches.scrollSpeed;
}

bool SongSession::isPixelStage() const {
    const std::string_view prefix = content::kWeeks[6].stage;
    return curStage.starts_with(prefix);
}

std::string SongSession::stageKeyFor(const platform::Dynamic& song, int32_t week) {
    // A stage named by the chart is returned unchecked and wins over the week.
    if (const platform::Dynamic& stage = song.get("stage"); stage.isString()) return stage.asString();
    const std::string folder = Paths::songFolder(song.get("song").stringOr(""));
    switch (week) {
        case 2:
            return "halloween";
        case 3:
            return "quenby";
        case 4:
            return "limo";
        case 5:
            // Index 2 is the week's third song, the one that gets the other stage; folder names
            // are compared, not titles.
            return folder == content::songFolder(content::kWeeks[5].songs[2]) ? "mallEvil" : "mall";
        case 6:
            return folder == content::songFolder(content::kWeeks[6].songs[2]) ? "schoolEvil" : "school";
        default:
            return "stage";
    }
}

std::string SongSession::girlfriendKeyFor(const platform::Dynamic& song, int32_t week) {
    std::string key;
    if (const platform::Dynamic& gfVersion = song.get("gfVersion"); gfVersion.isString())
        key = gfVersion.asString();
    else
        key = week == 4 ? "gf-car" : week == 5 ? "gf-christmas" : week == 6 ? "gf-pixel" : "gf";
    // The week's choice is checked against the list just like the chart's. An unlisted name falls
    // to the default key, not to the week's: in week 4 it does not become "gf-car".
    for (const auto& k : content::kGirlfriendVersions)
        if (key == k) return key;
    return std::string(content::kGirlfriendKey);
}

SongState SongSession::songState() const {
    SongState song;
    song.counters = judged;
    song.replaying = loadRep;
    // The switch as it was read for the run, which a replay forces on; savedBotPlay below is the
    // player's setting at this moment.
    song.botPlay = switches.botPlay;
    song.safeFrames = Conductor::safeFrames;
    song.timeScale = Conductor::timeScale;
    // Points into this session, so the returned state must not outlive it.
    song.chart = &SONG;
    song.storyDifficulty = storyDifficulty;
    // Read at each use, so a setting saved during the song counts from then on.
    song.savedBotPlay = RecordField::truthy(RecordField::saved("botplay"));
    song.accuracyMod = RecordField::toInt(RecordField::saved("accuracyMod"));
    song.npsDisplay = RecordField::truthy(RecordField::saved("npsDisplay"));
    song.accuracyDisplay = RecordField::truthy(RecordField::saved("accuracyDisplay"));
    return song;
}

namespace {

// findByTime's index: (time, entry) sorted, for the list it was made from. The list is known by
// its storage, held weakly: while the index holds it no other list can have that identity, so a
// list put in its place (at the same address, of the same length, or in a new replay made where
// a freed one was) is indexed anew. A list that grows (a play being recorded) is indexed anew too.
struct TimeIndex {
    std::weak_ptr<platform::DynamicArray> list;
    size_t size = 0;
    std::vector<std::pair<double, uint32_t>> byTime;
};
TimeIndex& timeIndex() {
    static TimeIndex index;
    return index;
}

bool sameList(const std::weak_ptr<platform::DynamicArray>& a,
              const std::shared_ptr<platform::DynamicArray>& b) {
    // Compares ownership, which still works once the weak pointer has expired; neither ordering
    // before the other means the same owner.
    return !a.owner_before(b) && !b.owner_before(a);
}

// The replay's entries and their index; null when the replay has no list of entries.
const TimeIndex* indexFor(const std::shared_ptr<Replay>& rep, const platform::Dynamic*& entries) {
    if (!rep) return nullptr;
    const platform::Dynamic& list = rep->replay.get("songNotes");
    if (!list.isArray()) return nullptr;
    entries = &list;
    const std::shared_ptr<platform::DynamicArray> storage = list.arrayPtr();
    TimeIndex& index = timeIndex();
    // The size catches a list that grew in place and so kept its identity. A time changed in
    // place, with the length the same, is not noticed.
    if (!sameList(index.list, storage) || index.size != storage->size()) {
        index.list = storage;
        index.size = storage->size();
        index.byTime.clear();
        index.byTime.reserve(storage->size());
        for (size_t i = 0; i < storage->size() && i <= UINT32_MAX; ++i) {
            const platform::Dynamic& time = (*storage)[i].at(0);
            // NaN has no place in an ordering and would break the sort, so entries without a
            // finite time are left out and cannot be found.
            if (time.isNumber() && std::isfinite(time.asFloat()))
                index.byTime.emplace_back(time.asFloat(), static_cast<uint32_t>(i));
        }
        std::sort(index.byTime.begin(), index.byTime.end());
    }
    return &index;
}

// The first recorded entry (in file order) at this time; -1 when none.
int64_t firstAt(const TimeIndex& index, double time) {
    // Position 0 is the smallest second member, so the search also includes entries exactly at the
    // lower limit.
    auto it = std::lower_bound(index.byTime.begin(), index.byTime.end(),
                               std::make_pair(time - kReplaySameTimeMs, uint32_t(0)));
    int64_t first = -1;
    // Goes through the whole window, because the order by time is not the file's order: if entry 7
    // comes before entry 3 in time and both fit, the result is 3.
    for (; it != index.byTime.end() && it->first <= time + kReplaySameTimeMs; ++it)
        if (first < 0 || it->second < first) first = it->second;
    return first;
}

}  // namespace

const platform::Dynamic* SongSession::findByTime(double time) const {
    const platform::Dynamic* entries = nullptr;
    const TimeIndex* index = indexFor(rep, entries);
    if (!index) return nullptr;
    const int64_t at = firstAt(*index, time);
    // Points into the replay's own list, so it holds only while that replay and its list stay
    // unchanged.
    return at < 0 ? nullptr : &entries->at(static_cast<size_t>(at));
}

int32_t SongSession::findByTimeIndex(double time) const {
    const platform::Dynamic* entries = nullptr;
    const TimeIndex* index = indexFor(rep, entries);
    // Gives -1 both when there is no replay list and when no entry is near enough.
    return index ? static_cast<int32_t>(firstAt(*index, time)) : -1;
}
