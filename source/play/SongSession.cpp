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
#include "play/PlayStateChangeables.h"
#include "scoring/Replay.h"
#include "song/Conductor.h"
#include "util/RecordField.h"

platform::Dynamic SongSession::SONG;
bool SongSession::isStoryMode = false;
int32_t SongSession::storyWeek = 0;
std::vector<std::string> SongSession::storyPlaylist;
int32_t SongSession::storyDifficulty = 1;
int32_t SongSession::campaignScore = 0;
int32_t SongSession::campaignMisses = 0;
std::string SongSession::curStage;
JudgementCounters SongSession::judged;
int32_t& SongSession::shits = judged.shits;
int32_t& SongSession::bads = judged.bads;
int32_t& SongSession::goods = judged.goods;
int32_t& SongSession::sicks = judged.sicks;
int32_t& SongSession::misses = judged.misses;
int32_t SongSession::highestCombo = 0;
bool SongSession::loadRep = false;
std::shared_ptr<Replay> SongSession::rep;
bool SongSession::theFunne = true;
bool SongSession::offsetTesting = false;
double SongSession::songOffset = 0;
std::shared_ptr<SongCharacter> SongSession::dad;
std::shared_ptr<SongCharacter> SongSession::gf;
std::shared_ptr<SongCharacter> SongSession::boyfriend;
std::shared_ptr<SongScript> SongSession::luaModchart;
double& SongSession::daPixelZoom = CharacterLook::pixelZoom;
bool& SongSession::firemode = CharacterLook::firemode;
bool SongSession::quillonthingidk = false;
int32_t SongSession::weekSong = 0;
int32_t SongSession::weekScore = 0;
double SongSession::songRate = 1.5;
std::shared_ptr<Character> SongSession::dadSprite;
std::shared_ptr<Character> SongSession::gfSprite;
std::shared_ptr<Boyfriend> SongSession::boyfriendSprite;
std::shared_ptr<Character> SongSession::fightgf;

void SongSession::resetSession() {
    SONG = platform::Dynamic();
    isStoryMode = false;
    storyWeek = 0;
    storyPlaylist.clear();
    storyDifficulty = 1;
    campaignScore = 0;
    campaignMisses = 0;
    curStage.clear();
    shits = bads = goods = sicks = misses = 0;
    highestCombo = 0;
    loadRep = false;
    rep.reset();
    theFunne = true;
    offsetTesting = false;
    songOffset = 0;
    dad.reset();
    gf.reset();
    boyfriend.reset();
    luaModchart.reset();
    daPixelZoom = 6;
    firemode = false;
    quillonthingidk = false;
    weekSong = weekScore = 0;
    songRate = 1.5;
    dadSprite.reset();
    gfSprite.reset();
    boyfriendSprite.reset();
    fightgf.reset();
}

double SongSession::songSpeed() {
    if (PlayStateChangeables::scrollSpeed == 1) return SONG.get("speed").floatOr(1);
    return PlayStateChangeables::scrollSpeed;
}

bool SongSession::isPixelStage() {
    const std::string_view prefix = content::kWeeks[6].stage;
    return curStage.starts_with(prefix);
}

std::string SongSession::stageKeyFor(const platform::Dynamic& song, int32_t week) {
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
    for (const auto& k : content::kGirlfriendVersions)
        if (key == k) return key;
    return std::string(content::kGirlfriendKey);
}

SongState SongSession::songState() {
    SongState song;
    song.counters = judged;
    song.replaying = loadRep;
    song.botPlay = PlayStateChangeables::botPlay;
    song.safeFrames = Conductor::safeFrames;
    song.timeScale = Conductor::timeScale;
    song.chart = &SONG;
    song.storyDifficulty = storyDifficulty;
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
    if (!sameList(index.list, storage) || index.size != storage->size()) {
        index.list = storage;
        index.size = storage->size();
        index.byTime.clear();
        index.byTime.reserve(storage->size());
        for (size_t i = 0; i < storage->size() && i <= UINT32_MAX; ++i) {
            const platform::Dynamic& time = (*storage)[i].at(0);
            if (time.isNumber() && std::isfinite(time.asFloat()))
                index.byTime.emplace_back(time.asFloat(), static_cast<uint32_t>(i));
        }
        std::sort(index.byTime.begin(), index.byTime.end());
    }
    return &index;
}

// The first recorded entry (in file order) at this time; -1 when none.
int64_t firstAt(const TimeIndex& index, double time) {
    auto it = std::lower_bound(index.byTime.begin(), index.byTime.end(),
                               std::make_pair(time - kReplaySameTimeMs, uint32_t(0)));
    int64_t first = -1;
    for (; it != index.byTime.end() && it->first <= time + kReplaySameTimeMs; ++it)
        if (first < 0 || it->second < first) first = it->second;
    return first;
}

}  // namespace

const platform::Dynamic* SongSession::findByTime(double time) {
    const platform::Dynamic* entries = nullptr;
    const TimeIndex* index = indexFor(rep, entries);
    if (!index) return nullptr;
    const int64_t at = firstAt(*index, time);
    return at < 0 ? nullptr : &entries->at(static_cast<size_t>(at));
}

int32_t SongSession::findByTimeIndex(double time) {
    const platform::Dynamic* entries = nullptr;
    const TimeIndex* index = indexFor(rep, entries);
    return index ? static_cast<int32_t>(firstAt(*index, time)) : -1;
}
