#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "chart/Song.h"
#include "editor/ChartingState.h"
#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/DynamicJson.h"
#include "platform/Error.h"
#include "platform/Printable.h"
#include "platform/Trace.h"
#include "platform/assets/ContentPaths.h"
#include "platform/net/FileReference.h"
#include "platform/net/SharedObject.h"
#include "play/SongSession.h"

using flixel::FlxG;

namespace {

std::string trimmed(const std::string& text) {
    size_t start = 0, end = text.size();
    while (start < end && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    while (end > start && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(start, end - start);
}

// A path broken after its separators (or another text after the `breaks` given) into lines of at
// most `width` characters, so it stays within the info text's corner of the window; a longer
// piece is broken where it reaches the width.
std::string brokenPath(const std::string& path, size_t width, const char* breaks = "/\\") {
    std::string out, line;
    auto flush = [&] {
        if (line.empty()) return;
        if (!out.empty()) out += '\n';
        out += line;
        line.clear();
    };
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find_first_of(breaks, start);
        end = end == std::string::npos ? path.size() : end + 1;
        std::string piece = path.substr(start, end - start);
        start = end;
        if (line.size() + piece.size() > width) flush();
        while (piece.size() > width) {
            line = piece.substr(0, width);
            piece.erase(0, width);
            flush();
        }
        line += piece;
    }
    flush();
    return out;
}

// A chart this large is autosaved to a file of its own: in the save slot, written again with its
// quotes escaped, it would crowd the store that keeps the player's settings and scores.
constexpr size_t kAutosaveInSlotBytes = size_t(4) << 20;

// Writes the autosave's own file; false, with a log line, when it cannot.
bool writeAutosaveFile(const std::string& path, const std::string& text) {
    try {
        platform::SharedObject::writeFile(path, text);
        return true;
    } catch (const platform::Error& e) {
        TRACE(std::string("The autosave was not written: ") + e.what() + "; the autosave before is kept");
        return false;
    }
}

// The store behind the game's slot (the one object the slot writes through), or null when unbound.
std::shared_ptr<platform::SharedObject> slotStore() {
    if (!FlxG::save || !FlxG::save->isBound() || !FlxG::save->name) return nullptr;
    try {
        return platform::SharedObject::getLocal(*FlxG::save->name, FlxG::save->path);
    } catch (const platform::Error&) {
        return nullptr;
    }
}

// Names stay within what every file system takes, with room for the writer's temporary suffix.
constexpr size_t kMaxFileNameBytes = 200;

// Sixteen capitals A-P, the title's 64-bit hash from its low end: two titles share them only by
// chance (32 bits were too few). The first eight are the eight the names had before, so a chart
// saved under such a name is still known by it.
constexpr size_t kHashLetters = 16;

std::string titleHash(const std::string& title) {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : title) hash = (hash ^ c) * 1099511628211ull;
    std::string out;
    for (size_t i = 0; i < kHashLetters; ++i, hash >>= 4) out += static_cast<char>('A' + (hash & 15));
    return out;
}

// The title in lower case; characters no file name may hold (separators, and the C0, DEL and C1
// controls) become "_". `changed` tells whether any did.
std::string foldedStem(const std::string& title, bool& changed) {
    std::string stem;
    stem.reserve(title.size());
    changed = false;
    for (size_t i = 0; i < title.size(); ++i) {
        const auto u = static_cast<unsigned char>(title[i]);
        const bool c1 = u == 0xC2 && i + 1 < title.size() &&
                        static_cast<unsigned char>(title[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(title[i + 1]) <= 0x9F;  // U+0080..U+009F
        if (u == '/' || u == '\\' || u < 0x20 || u == 0x7f || c1) {
            stem += '_';
            changed = true;
            if (c1) ++i;
        } else {
            stem += static_cast<char>(std::tolower(u));
        }
    }
    return stem;
}

// A stem cut to at most `bytes`, at a character's start.
std::string cutStem(std::string stem, size_t bytes) {
    if (stem.size() <= bytes) return stem;
    size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(stem[end]) & 0xC0) == 0x80) --end;
    stem.resize(end);
    return stem;
}

// The name of the title's own that no other title gives: the stem, "-", the capitals of the
// title's hash (no title that lower-casing leaves as it is holds capitals, and none folds to this).
std::string distinctFileName(const std::string& title) {
    bool changed = false;
    const std::string stem = foldedStem(title, changed);
    return cutStem(stem, kMaxFileNameBytes - kHashLetters - 6) + "-" + titleHash(title) + ".json";
}

// Whether a file at `path` holds something other than the chart of `title` (another title's
// chart, or anything that is not a chart): such a file is not written over without a word.
bool holdsAnotherChart(const std::string& path, const std::string& title) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)) || ec) return false;
    auto text = platform::ContentPaths::readFile(path, platform::ContentPaths::MAX_CHART_BYTES);
    if (!text) return true;
    try {
        const platform::Dynamic file =
            platform::parseJson(*text, platform::JsonLimits::forCap(platform::ContentPaths::MAX_CHART_BYTES));
        const platform::Dynamic& held = file.get("song").get("song");
        return !held.isString() || held.asString() != title;
    } catch (const platform::Error&) {
        return true;
    }
}

}  // namespace

std::string ChartingState::chartText() const {
    return chartTextOf(_song);
}

std::string ChartingState::chartTextOf(const platform::Dynamic& song) {
    platform::Dynamic file = platform::Dynamic::record();
    file.set("song", song);
    try {
        return platform::toExactJson(file);
    } catch (const platform::Error& e) {
        TRACE(std::string("Cannot write the chart: ") + e.what());
        return {};
    }
}

std::string ChartingState::defaultFileName(const std::string& title) {
    bool changed = false;
    const std::string stem = foldedStem(title, changed);
    if (stem.empty() || stem == "." || stem == "..") return {};
    // A title with a character no file name may hold, or too long for one, takes the bounded
    // form, with the title's hash so that two such titles never share a file.
    if (changed || stem.size() + 5 > kMaxFileNameBytes) return distinctFileName(title);
    return stem + ".json";
}

std::string ChartingState::autosaveFile() {
    const std::string slot = FlxG::save ? FlxG::save->filePath() : std::string();
    if (slot.empty()) return {};
    const std::filesystem::path file(slot);
    return (file.parent_path() / (file.stem().string() + ".chart-autosave.json")).string();
}

void ChartingState::saveLevel() {
    if (_file) {
        TRACE("A save dialog is still open; this save is refused");
        return;
    }
    const std::string text = chartText();
    if (text.empty()) return;
    const std::string title = _song.get("song").stringOr("");
    std::string name = defaultFileName(title);
    if (name.empty()) {
        TRACE("Cannot save: the chart's title \"" + platform::printable(title, 120) +
              "\" gives no file name");
        return;
    }
    // With no dialog to show where it goes, titles that lower-casing folds together ("Song",
    // "SONG") would meet in one file: the chart another title left there is kept, and the
    // player is told where this one went instead.
    std::string note;
    if (platform::FileReference::writesToFallback()) {
        const std::filesystem::path folder(platform::FileReference::fallbackFolder());
        if (holdsAnotherChart((folder / name).string(), title)) {
            const std::string own = distinctFileName(title);
            if (holdsAnotherChart((folder / own).string(), title)) {
                TRACE("Chart not saved: " + (folder / name).string() + " and " + own +
                      " hold other charts, which are kept");
                saveMessage = "Save failed:\n" + brokenPath(name + " holds another chart", 26, " /\\");
                return;
            }
            TRACE("Chart saved as " + own + ": " + (folder / name).string() +
                  " holds another chart, which is kept");
            note = "\n" + brokenPath("(" + name + " holds another chart)", 26, " /\\");
            name = own;
        }
    }
    _file = std::make_shared<platform::FileReference>();
    ChartingState* self = this;
    _file->addEventListener(platform::FileReference::COMPLETE, [self, note](platform::Event&) {
        self->onSaveComplete();
        self->saveMessage += note;
    });
    _file->addEventListener(platform::FileReference::CANCEL,
                            [self](platform::Event&) { self->onSaveCancel(); });
    _file->addEventListener(platform::FileReference::IO_ERROR,
                            [self](platform::Event&) { self->onSaveError(); });
    _file->save(trimmed(text), name);
}

void ChartingState::finishSave(const std::string& outcome) {
    lastSaveOutcome = outcome;
    if (!_file) return;
    _file->removeEventListeners(platform::FileReference::COMPLETE);
    _file->removeEventListeners(platform::FileReference::CANCEL);
    _file->removeEventListeners(platform::FileReference::IO_ERROR);
    _file = nullptr;
}

void ChartingState::onSaveComplete() {
    // The info text tells where the chart went: a fallback folder is no place a player would guess.
    const std::string where = _file ? _file->savedPath() : std::string();
    if (_file) TRACE("Chart saved to " + where);
    saveMessage = where.empty() ? std::string("Saved") : "Saved to\n" + brokenPath(where, 26);
    finishSave(platform::FileReference::COMPLETE);
}

void ChartingState::onSaveCancel() {
    finishSave(platform::FileReference::CANCEL);
}

void ChartingState::onSaveError() {
    // A failed write is told, not passed off as a cancel; the chart stays in memory.
    const std::string reason = _file ? _file->errorText() : std::string();
    TRACE("Chart not saved: " + reason);
    saveMessage = "Save failed: " + reason;
    finishSave(platform::FileReference::IO_ERROR);
}

void ChartingState::flushAutosave() {
    if (auto store = slotStore()) store->waitForWrite();
}

// The autosave moves between the slot and its own file as the chart grows past a few megabytes
// or shrinks below them. Either way the new one reaches the disk before the old one goes, both
// written in order by the slot's one writer: a kill at any point leaves one to load.
void ChartingState::autosaveSong() {
    auto store = slotStore();
    if (!store) return;
    std::string text = chartText();
    const std::string apart = autosaveFile();
    try {
        if (text.size() > kAutosaveInSlotBytes && !apart.empty()) {
            if (text.size() > platform::ContentPaths::MAX_CHART_BYTES) {
                TRACE("The autosave was not written: the chart's text takes " + std::to_string(text.size()) +
                      " bytes, more than a chart may (" +
                      std::to_string(platform::ContentPaths::MAX_CHART_BYTES) +
                      "); the autosave before is kept");
                return;
            }
            // Its own file first; then the slot keeps no older chart to load instead.
            FlxG::save->data.set("autosave", platform::Dynamic());
            store->flushWithSteps(
                true, [apart, text = std::move(text)] { return writeAutosaveFile(apart, text); }, nullptr);
            return;
        }
        FlxG::save->data.set("autosave", std::move(text));
        std::function<void()> dropApart;
        if (!apart.empty())
            dropApart = [apart] {
                std::error_code ec;
                std::filesystem::remove(apart, ec);
            };
        store->flushWithSteps(true, nullptr, std::move(dropApart));
    } catch (const platform::Error& e) {
        TRACE(std::string("The autosave was not written: ") + e.what());
    }
}

void ChartingState::loadJson(const std::string& song) {
    std::string name;
    for (char c : song) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    try {
        SongSession::current().setChart(Song::load(name, name));
    } catch (const platform::Error& e) {
        TRACE(std::string("Reload JSON: ") + e.what() + "; the chart is kept");
        return;
    }
    leaveFor(makeEditor ? makeEditor() : std::make_shared<ChartingState>());
}

void ChartingState::loadAutosave() {
    flushAutosave();
    const platform::Dynamic& saved = FlxG::save ? FlxG::save->data.get("autosave") : platform::Dynamic();
    std::string text = saved.stringOr("");
    const std::string apart = autosaveFile();
    std::error_code ec;
    if (text.empty() && !apart.empty() && std::filesystem::exists(apart, ec)) {
        std::string why;
        auto file = platform::ContentPaths::readFile(apart, platform::ContentPaths::MAX_CHART_BYTES, &why);
        if (!file) {
            TRACE("The autosave cannot be loaded: " + why + "; the chart is kept");
            return;
        }
        text = std::move(*file);
    }
    if (text.empty()) {
        TRACE("No autosave to load; the chart is kept");
        return;
    }
    try {
        SongSession::current().setChart(Song::parse(text, "autosave"));
    } catch (const platform::Error& e) {
        TRACE(std::string("The autosave cannot be loaded: ") + e.what() + "; the chart is kept");
        return;
    }
    leaveFor(makeEditor ? makeEditor() : std::make_shared<ChartingState>());
}

void ChartingState::loadLevel() {
    TRACE(_song.get("notes").toJson());
}
