#include <cctype>
#include <cstdint>
#include <filesystem>
#include <thread>

#include "chart/Song.h"
#include "editor/ChartingState.h"
#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/DynamicJson.h"
#include "platform/Error.h"
#include "platform/Trace.h"
#include "platform/assets/ContentPaths.h"
#include "platform/net/FileReference.h"
#include "platform/net/SharedObject.h"
#include "play/PlayState.h"

using flixel::FlxG;

namespace {

std::string trimmed(const std::string& text) {
    size_t start = 0, end = text.size();
    while (start < end && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    while (end > start && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(start, end - start);
}

// A path broken after its separators into lines of at most `width` characters, so it stays
// within the info text's corner of the window; a longer piece is broken where it reaches the width.
std::string brokenPath(const std::string& path, size_t width) {
    std::string out, line;
    auto flush = [&] {
        if (line.empty()) return;
        if (!out.empty()) out += '\n';
        out += line;
        line.clear();
    };
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find_first_of("/\\", start);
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

// The write of the autosave's own file, off the frame. Never destroyed: the exit pass may write
// an autosave after static objects are gone.
struct AutosaveWriter {
    std::thread thread;
    void wait() {
        if (thread.joinable()) thread.join();
    }
};
AutosaveWriter& autosaveWriter() {
    static auto* writer = new AutosaveWriter;
    return *writer;
}

void writeAutosaveFile(const std::string& path, const std::string& text) {
    try {
        platform::SharedObject::writeFile(path, text);
    } catch (const platform::Error& e) {
        TRACE(std::string("The autosave was not written: ") + e.what());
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
    std::string stem;
    stem.reserve(title.size());
    for (char c : title) {
        if (c == '/' || c == '\\' || c == '\0')
            stem += '_';
        else
            stem += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (stem.empty() || stem == "." || stem == "..") return {};
    if (stem != title) {
        // Folding made this name from the title: other titles fold to it too ("Song", "SONG"),
        // so the title's own hash tells them apart. In capitals, which no title that folding
        // leaves as it is holds, so such a title can never name this file either.
        uint64_t hash = 14695981039346656037ull;  // FNV-1a
        for (unsigned char c : title) hash = (hash ^ c) * 1099511628211ull;
        stem += '-';
        for (int i = 0; i < 8; ++i, hash >>= 4) stem += static_cast<char>('A' + (hash & 15));
    }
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
    const std::string name = defaultFileName(_song.get("song").stringOr(""));
    if (name.empty()) {
        TRACE("Cannot save: the chart's title \"" + _song.get("song").stringOr("") + "\" gives no file name");
        return;
    }
    _file = std::make_shared<platform::FileReference>();
    ChartingState* self = this;
    _file->addEventListener(platform::FileReference::COMPLETE,
                            [self](platform::Event&) { self->onSaveComplete(); });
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

void ChartingState::autosaveSong() {
    _autosaveDue = true;
    _autosaveIdle = 0;
}

void ChartingState::flushAutosave() {
    if (_autosaveDue) writeAutosave(false);
    autosaveWriter().wait();
}

void ChartingState::writeAutosave(bool inBackground) {
    _autosaveDue = false;
    if (!FlxG::save) return;
    std::string text = chartText();
    const std::string apart = autosaveFile();
    AutosaveWriter& writer = autosaveWriter();
    writer.wait();
    if (text.size() > kAutosaveInSlotBytes && !apart.empty()) {
        if (text.size() > platform::ContentPaths::MAX_CHART_BYTES) {
            TRACE("The autosave was not written: the chart's text takes " + std::to_string(text.size()) +
                  " bytes, more than a chart may (" +
                  std::to_string(platform::ContentPaths::MAX_CHART_BYTES) + "); the autosave before is kept");
            return;
        }
        // Its own file, through a temporary name; the slot keeps no older chart to load instead.
        if (inBackground)
            writer.thread = std::thread([apart, text = std::move(text)] { writeAutosaveFile(apart, text); });
        else
            writeAutosaveFile(apart, text);
        if (!FlxG::save->data.get("autosave").isNull()) {
            FlxG::save->data.set("autosave", platform::Dynamic());
            if (inBackground)
                FlxG::save->flushLater();
            else
                FlxG::save->flush();
        }
        return;
    }
    FlxG::save->data.set("autosave", std::move(text));
    if (!apart.empty()) {
        std::error_code ec;
        std::filesystem::remove(apart, ec);
    }
    if (inBackground)
        FlxG::save->flushLater();
    else
        FlxG::save->flush();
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
