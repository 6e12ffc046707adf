#include <cctype>

#include "chart/Song.h"
#include "editor/ChartingState.h"
#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/DynamicJson.h"
#include "platform/Error.h"
#include "platform/Trace.h"
#include "platform/net/FileReference.h"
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
    return stem + ".json";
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
}

void ChartingState::writeAutosave(bool inBackground) {
    _autosaveDue = false;
    if (!FlxG::save) return;
    FlxG::save->data.set("autosave", chartText());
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
    if (!saved.isString() || saved.asString().empty()) {
        TRACE("No autosave to load; the chart is kept");
        return;
    }
    try {
        SongSession::current().setChart(Song::parse(saved.asString(), "autosave"));
    } catch (const platform::Error& e) {
        TRACE(std::string("The autosave cannot be loaded: ") + e.what() + "; the chart is kept");
        return;
    }
    leaveFor(makeEditor ? makeEditor() : std::make_shared<ChartingState>());
}

void ChartingState::loadLevel() {
    TRACE(_song.get("notes").toJson());
}
