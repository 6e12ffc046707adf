#include "scoring/Replay.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/DynamicJson.h"
#include "platform/Error.h"
#include "platform/Number.h"
#include "platform/Trace.h"
#include "platform/assets/ContentPaths.h"
#include "util/RecordField.h"

namespace fs = std::filesystem;
using platform::Dynamic;

std::string Replay::version = "1.2";

namespace {

std::string workingDir() {
    std::error_code ec;
    std::string dir = fs::current_path(ec).string();
    if (ec || dir.empty()) dir = ".";
    if (dir.back() != '/' && dir.back() != '\\') dir += '/';
    return dir;
}

Dynamic noteList(const std::vector<std::array<double, 5>>& notes) {
    platform::DynamicArray items;
    items.reserve(notes.size());
    for (const auto& n : notes) items.push_back(Dynamic::array({n[0], n[1], n[2], n[3], n[4]}));
    return Dynamic::array(std::move(items));
}

Dynamic textList(const std::vector<std::string>& texts) {
    platform::DynamicArray items;
    items.reserve(texts.size());
    for (const auto& t : texts) items.emplace_back(t);
    return Dynamic::array(std::move(items));
}

// The whole text goes to a temporary file that is renamed over the target, so a failed write
// never leaves half a file under the replay's name.
bool writeWhole(const fs::path& target, const std::string& text, std::string& error) {
    fs::path temp = target;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot open " + temp.string();
            return false;
        }
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            error = "cannot write " + temp.string();
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        error = "cannot rename to " + target.string() + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool readWhole(const fs::path& file, std::string& text, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        error = "no replay file " + file.string();
        return false;
    }
    const auto size = fs::file_size(file, ec);
    if (ec || size > Replay::MAX_FILE_BYTES) {
        error = ec ? "cannot read " + file.string()
                   : "replay file " + file.string() + " is larger than " +
                         platform::formatInt(static_cast<int64_t>(Replay::MAX_FILE_BYTES)) + " bytes";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return false;
    }
    text.assign(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    if (in.gcount() != static_cast<std::streamsize>(size)) {
        error = "cannot read " + file.string();
        return false;
    }
    return true;
}

}  // namespace

std::string Replay::timestampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::string Replay::folder() {
    return workingDir() + "assets/replays/";
}

std::string Replay::fileNameFor(const std::string& song, double timeMs) {
    std::string safe = song;
    for (char& c : safe) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '/' || c == '\\') c = '_';
    }
    for (size_t at = safe.find(".."); at != std::string::npos; at = safe.find("..", at))
        safe.replace(at, 2, "__");
    return "replay-" + safe + "-time" + platform::formatFloat(timeMs) + ".marroReplay";
}

Replay::Replay(std::string path, int32_t safeFrames) : path(std::move(path)) {
    replay = Dynamic::record();
    replay.set("timestamp", timestampNow());
    replay.set("noteSpeed", 1.5);
    replay.set("replayGameVer", version);
    replay.set("songNotes", Dynamic::array());
    replay.set("sf", safeFrames);
    replay.set("ana", Analysis().toDynamic());
    replay.set("isDownscroll", false);
    replay.set("songDiff", 1);
    replay.set("songName", "No Song Found");
    replay.set("songJudgements", Dynamic::array());
}

namespace {

// What a replay file holds besides the play itself, read on the main thread at the end of a song.
struct ReplayHead {
    std::string timestamp;
    Dynamic noteSpeed;
    int32_t safeFrames = 0;
    Dynamic isDownscroll;
    int32_t songDiff = 0;
    std::string songName;
};

ReplayHead headOf(const SongState& song) {
    const Dynamic& savedSpeed = RecordField::saved("scrollSpeed");
    return {Replay::timestampNow(),
            savedSpeed.isNumber() && savedSpeed.asFloat() > 1 ? savedSpeed : song.song().get("speed"),
            song.safeFrames,
            RecordField::saved("downscroll"),
            song.storyDifficulty,
            RecordField::text(song.song().get("song"))};
}

Dynamic recordOf(const ReplayHead& head, const std::vector<std::array<double, 5>>& notes,
                 const std::vector<std::string>& judge, const Dynamic& ana) {
    Dynamic record = Dynamic::record();
    record.set("timestamp", head.timestamp);
    record.set("noteSpeed", head.noteSpeed);
    record.set("replayGameVer", Replay::version);
    record.set("songNotes", noteList(notes));
    record.set("sf", head.safeFrames);
    record.set("ana", ana);
    record.set("isDownscroll", head.isDownscroll);
    record.set("songDiff", head.songDiff);
    record.set("songName", head.songName);
    record.set("songJudgements", textList(judge));
    return record;
}

std::string fileNameNow(const std::string& songName) {
    const double timeMs = static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  std::chrono::system_clock::now().time_since_epoch())
                                                  .count());
    return Replay::fileNameFor(songName, timeMs);
}

// A value a worker may read while the main thread goes on: arrays and records are shared by
// reference, so those are copied (as their text would be read back).
Dynamic ownCopy(const Dynamic& value) {
    if (value.type() == Dynamic::Type::Function) return Dynamic();
    if (!value.isArray() && !value.isRecord()) return value;
    try {
        return platform::parseJson(value.toJson(), platform::JsonLimits::forCap(Replay::MAX_FILE_BYTES));
    } catch (const std::exception&) {
        return Dynamic();
    }
}

// The writes saveLater started, joined before the next one and by waitForWrites.
struct Writers {
    std::mutex mutex;
    std::vector<std::thread> threads;
};

Writers& writers() {
    static Writers* w = new Writers();  // joined at exit, never destroyed under a running writer
    return *w;
}

}  // namespace

bool Replay::SaveReplay(const std::vector<std::array<double, 5>>& notes,
                        const std::vector<std::string>& judge, const Analysis* ana, const SongState& song) {
    const ReplayHead head = headOf(song);
    const Dynamic anaValue = ana ? ana->toDynamic() : Dynamic();
    const std::string json = recordOf(head, notes, judge, anaValue).toJson();
    const std::string name = fileNameNow(head.songName);
    std::string error;
    if (!writeWhole(fs::path(folder() + name), json, error)) {
        TRACE("replay not saved: " + error);
        return false;
    }

    path = name;
    LoadFromJSON();
    replay.set("ana", anaValue);
    return true;
}

bool Replay::saveLater(std::vector<std::array<double, 5>> notes, std::vector<std::string> judge,
                       const Analysis* ana, const SongState& song) {
    std::error_code ec;
    if (!fs::is_directory(folder(), ec)) {
        TRACE("replay not saved: no folder " + folder());
        return false;
    }
    ReplayHead head = headOf(song);
    const std::string name = fileNameNow(head.songName);
    replay = recordOf(head, notes, judge, ana ? ana->toDynamic() : Dynamic());
    path = name;
    head.noteSpeed = ownCopy(head.noteSpeed);
    head.isDownscroll = ownCopy(head.isDownscroll);
    waitForWrites();
    static const bool joinedAtExit = std::atexit(waitForWrites) == 0;
    (void)joinedAtExit;
    // The worker builds a record of its own: nothing it reads is shared with the main thread.
    std::optional<Analysis> anaCopy;
    if (ana) anaCopy = *ana;
    Writers& w = writers();
    std::lock_guard lock(w.mutex);
    w.threads.emplace_back([file = folder() + name, head = std::move(head), notes = std::move(notes),
                            judge = std::move(judge), anaCopy = std::move(anaCopy)] {
        std::string error;
        try {
            const Dynamic anaValue = anaCopy ? anaCopy->toDynamic() : Dynamic();
            if (writeWhole(fs::path(file), recordOf(head, notes, judge, anaValue).toJson(), error)) return;
        } catch (const std::exception& e) {
            error = e.what();
        }
        TRACE("replay not saved: " + error);
    });
    return true;
}

void Replay::waitForWrites() {
    Writers& w = writers();
    std::lock_guard lock(w.mutex);
    for (auto& t : w.threads) t.join();
    w.threads.clear();
}

void Replay::LoadFromJSON() {
    const std::string file = folder() + path;
    TRACE("loading " + file + " replay...");
    std::string text, error;
    if (!platform::ContentPaths::isPlainName(path)) {
        TRACE("failed!\n" + std::string("replay name leaves the replay folder: ") + path);
        return;
    }
    if (!readWhole(fs::path(file), text, error)) {
        TRACE("failed!\n" + error);
        return;
    }
    try {
        Dynamic parsed = platform::parseJson(text, platform::JsonLimits::forCap(MAX_FILE_BYTES));
        if (!parsed.isRecord()) {
            TRACE("failed!\n" + std::string("replay file holds ") + Dynamic::typeName(parsed.type()) +
                  ", not an object");
            return;
        }
        replay = std::move(parsed);
    } catch (const std::exception& e) {
        TRACE("failed!\n" + std::string(e.what()));
    }
}

std::shared_ptr<Replay> Replay::LoadReplay(const std::string& path, int32_t safeFrames) {
    auto rep = std::make_shared<Replay>(path, safeFrames);
    rep->LoadFromJSON();
    TRACE("basic replay data:\nSong Name: " + RecordField::text(rep->replay.get("songName")) +
          "\nSong Diff: " + RecordField::text(rep->replay.get("songDiff")));
    return rep;
}
