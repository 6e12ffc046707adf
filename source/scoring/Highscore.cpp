/*
 * Keeps the best scores and combo labels in two maps in memory, and mirrors each change into the
 * save slot. The save calls compare with the stored record and skip bot play; setScore and
 * setCombo beneath them overwrite without asking. Each change stores its whole map, so a
 * WriteLater scope is the way to gather many changes into one file write. load() fills the maps
 * from the slot.
 */
#include "scoring/Highscore.h"

#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/Number.h"
#include "platform/Trace.h"
#include "util/GamePortal.h"
#include "util/RecordField.h"

using flixel::FlxG;
using platform::Dynamic;

std::map<std::string, int32_t> Highscore::songScores;
std::map<std::string, std::string> Highscore::songCombos;

namespace {

// Read from the save at each call, so a changed setting counts at once.
bool botPlaySaved() {
    return RecordField::truthy(RecordField::saved("botplay"));
}

// Weeks share the score map with songs: week 3 on difficulty 2 is "week3-hard".
std::string weekKey(int32_t week, int32_t diff) {
    return Highscore::formatSong("week" + platform::formatInt(week), diff);
}

// The WriteLater scopes open, and whether a store inside them left the file to write.
int gLaterScopes = 0;
bool gLaterDue = false;

// Stores a whole map under its save member and writes the slot at once (at the end of the
// WriteLater scopes when inside one). An unbound slot keeps the record in memory only.
template <typename Map>
void store(const char* member, const Map& map) {
    auto& save = FlxG::save;
    if (!save || !save->data.isRecord()) return;
    // Built anew from the map, so a key no longer in the map also leaves the save.
    Dynamic record = Dynamic::record();
    for (const auto& [key, value] : map) record.set(key, value);
    save->data.set(member, record);
    if (gLaterScopes > 0)
        gLaterDue = true;
    else
        save->flush();
}

// A combo text such as "(GFC) SS" gives "GFC": the text before the first ")", without "(".
std::string comboLabel(const std::string& combo) {
    // Without a ")" find returns npos and substr keeps the whole text.
    std::string label = combo.substr(0, combo.find(')'));
    std::erase(label, '(');
    return label;
}

void saveIfBetter(const std::string& key, int32_t score) {
    if (botPlaySaved()) {
        TRACE("BotPlay detected. Score saving is disabled.");
        return;
    }
    auto it = Highscore::songScores.find(key);
    // A first score is stored whatever its value, even 0 or less; after that an equal score
    // changes nothing.
    if (it == Highscore::songScores.end() || it->second < score) Highscore::setScore(key, score);
}

}  // namespace

// Difficulty 1, like any value other than 0 and 2, uses the bare name. These keys are what the
// save holds, so changing a suffix would orphan stored records.
std::string Highscore::formatSong(const std::string& song, int32_t diff) {
    if (diff == 0) return song + "-easy";
    if (diff == 2) return song + "-hard";
    return song;
}

Highscore::WriteLater::WriteLater() {
    ++gLaterScopes;
}

Highscore::WriteLater::~WriteLater() {
    // The count drops first, so with nested scopes only the outermost one writes, and only if a
    // store happened inside.
    if (--gLaterScopes > 0 || !gLaterDue) return;
    gLaterDue = false;
    if (FlxG::save) FlxG::save->flushLater();
}

void Highscore::saveScore(const std::string& song, int32_t score, int32_t diff) {
    // The portal's boards take every score, bot play or not (nothing while no one is logged in).
    GamePortal::post(score, song);
    // The local record is kept per difficulty, while the post above uses the bare song name.
    saveIfBetter(formatSong(song, diff), score);
}

void Highscore::saveWeekScore(int32_t week, int32_t score, int32_t diff) {
    saveIfBetter(weekKey(week, diff), score);
}

void Highscore::saveCombo(const std::string& song, const std::string& combo, int32_t diff) {
    const std::string key = formatSong(song, diff);
    const std::string label = comboLabel(combo);
    if (botPlaySaved()) return;
    auto it = songCombos.find(key);
    // Ranks decide, not texts: "GFC" (3) replaces "FC" (2), and a tie keeps the old label. With no
    // record yet, even a label of rank 0 is stored.
    if (it != songCombos.end() && getComboInt(it->second) >= getComboInt(label)) return;
    setCombo(key, label);
}

void Highscore::setScore(const std::string& song, int32_t score) {
    // Memory is updated before the store, so the score counts for this run even if the slot is
    // unbound.
    songScores[song] = score;
    store("songScores", songScores);
}

void Highscore::setCombo(const std::string& song, const std::string& combo) {
    songCombos[song] = combo;
    store("songCombos", songCombos);
}

int32_t Highscore::getScore(const std::string& song, int32_t diff) {
    const std::string key = formatSong(song, diff);
    // Reading an unknown song records a 0 for it, which also writes the save. Reading a long list
    // inside a WriteLater scope avoids a write per new song.
    if (!songScores.count(key)) setScore(key, 0);
    return songScores[key];
}

std::string Highscore::getCombo(const std::string& song, int32_t diff) {
    const std::string key = formatSong(song, diff);
    // As with scores, the first read creates the entry, here with an empty label, which
    // getComboInt ranks 0.
    if (!songCombos.count(key)) setCombo(key, "");
    return songCombos[key];
}

int32_t Highscore::getWeekScore(int32_t week, int32_t diff) {
    const std::string key = weekKey(week, diff);
    if (!songScores.count(key)) setScore(key, 0);
    return songScores[key];
}

// Higher is better; an unknown or empty label gives 0, so any named rank beats it.
int32_t Highscore::getComboInt(const std::string& combo) {
    if (combo == "MFC") return 4;
    if (combo == "GFC") return 3;
    if (combo == "FC") return 2;
    if (combo == "SDCB") return 1;
    return 0;
}

void Highscore::load() {
    const Dynamic& scores = RecordField::saved("songScores");
    if (scores.isRecord()) {
        // Filled aside and moved in when complete, so the loaded entries replace the old map
        // instead of merging with it. A missing or unusable member leaves the current map alone.
        std::map<std::string, int32_t> loaded;
        bool skipped = false;
        for (const auto& [key, value] : scores.asRecord().entries()) {
            // One bad value costs only its own entry, not the rest of the scores.
            if (value.isNumber())
                loaded[key] = RecordField::toInt(value);
            else
                skipped = true;
        }
        if (skipped) TRACE("songScores: entries that are not numbers were skipped");
        songScores = std::move(loaded);
    } else if (!scores.isNull()) {
        TRACE("songScores is not a map; ignored");
    }

    const Dynamic& combos = RecordField::saved("songCombos");
    if (combos.isRecord()) {
        std::map<std::string, std::string> loaded;
        bool skipped = false;
        // Labels are taken as saved, without passing through comboLabel again.
        for (const auto& [key, value] : combos.asRecord().entries()) {
            if (value.isString())
                loaded[key] = value.asString();
            else
                skipped = true;
        }
        if (skipped) TRACE("songCombos: entries that are not texts were skipped");
        songCombos = std::move(loaded);
    } else if (!combos.isNull()) {
        TRACE("songCombos is not a map; ignored");
    }
}

void Highscore::reset() {
    // Clears memory only; the save keeps its records until the next store replaces them with the
    // then current map.
    songScores.clear();
    songCombos.clear();
}
