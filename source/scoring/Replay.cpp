/*
 * Builds the record of one play as a Dynamic, writes it as JSON and reads such files back within
 * fixed limits. SaveReplay writes on the calling thread and reloads the result; saveLater fills
 * the replay at once and gives a worker thread its own copies to write. Those threads sit in one
 * process-wide list that waitForWrites joins, so code that needs the finished file calls it first.
 * Reading goes through readRecord, which checks the name, the size and the JSON limits in turn;
 * LoadFromJSON keeps the whole record, readDetails four members of it.
 */
#include "scoring/Replay.h"

#include <algorithm>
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
#include "platform/Printable.h"
#include "platform/Trace.h"
#include "platform/assets/ContentPaths.h"
#include "util/RecordField.h"

namespace fs = std::filesystem;
using platform::Dynamic;

std::string Replay::version = "1.2";

namespace {

constexpr const char* kDetailKeys[] = {"timestamp", "replayGameVer", "songDiff", "songName"};

// folder() appends to this directly, hence the closing separator; it is added only when missing,
// so a root of "/" stays "/".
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
    // Kept beside the target, since a rename is a single step only within one file system.
    fs::path temp = target;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot open " + temp.string();
            return false;
        }
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Pushes buffered data out so that a full disk shows in the stream's state before the
        // rename. The end of the block then closes the file.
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

std::string shown(const fs::path& file) {
    return platform::printable(file.string(), 512);
}

// The size of a replay file that may be read, checked before any of it is; 0 with the error when
// there is none or it is too large.
std::optional<size_t> readableSize(const fs::path& file, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        error = "no replay file " + shown(file);
        return std::nullopt;
    }
    const auto size = fs::file_size(file, ec);
    if (ec || size > Replay::MAX_FILE_BYTES) {
        error = ec ? "cannot read " + shown(file)
                   : "replay file " + shown(file) + " is larger than " +
                         platform::formatInt(static_cast<int64_t>(Replay::MAX_FILE_BYTES)) + " bytes";
        return std::nullopt;
    }
    return static_cast<size_t>(size);
}

// Not a std::exception, so that readDetails can tell a requested stop from a failure. It is thrown
// only when a stop flag was passed, which is why LoadFromJSON needs no handler for it.
struct Stopped {};

// The whole file, read in pieces so that a read asked to stop ends at the next one.
bool readWhole(const fs::path& file, std::string& text, std::string& error,
               const std::atomic<bool>* stop = nullptr) {
    const std::optional<size_t> size = readableSize(file, error);
    // Tests whether there is a size, not its value: an empty file goes on with 0, reads nothing
    // and leaves the empty text to the parser.
    if (!size) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + shown(file);
        return false;
    }
    text.assign(*size, '\0');
    constexpr size_t kPiece = size_t(1) << 20;
    for (size_t at = 0; at < *size; at += kPiece) {
        // The flag is tested before each piece: a file of 2.5 MiB is read in three, of 1, 1 and
        // 0.5 MiB.
        if (stop && stop->load(std::memory_order_relaxed)) throw Stopped{};
        const size_t n = std::min(kPiece, *size - at);
        in.read(text.data() + at, static_cast<std::streamsize>(n));
        if (in.gcount() != static_cast<std::streamsize>(n)) {
            error = "cannot read " + shown(file);
            return false;
        }
    }
    return true;
}

// The one reader of replay files: the record a file holds, or none with the reason.
std::optional<Dynamic> readRecord(const std::string& path, std::string& error,
                                  const std::atomic<bool>* stop = nullptr) {
    // Must come before the name is joined to the folder: readWhole opens whatever path it is
    // given.
    if (!platform::ContentPaths::isPlainName(path)) {
        error = "replay name leaves the replay folder: " + platform::printable(path);
        return std::nullopt;
    }
    std::string text;
    if (!readWhole(fs::path(Replay::folder() + path), text, error, stop)) return std::nullopt;
    try {
        Dynamic parsed = platform::parseJson(text, Replay::readLimits());
        if (!parsed.isRecord()) {
            error = std::string("replay file holds ") + Dynamic::typeName(parsed.type()) + ", not an object";
            return std::nullopt;
        }
        return parsed;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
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
        // Where char is signed, the bytes of non-ASCII UTF-8 are negative and would pass as below
        // 0x20; the cast keeps them in the name.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '/' || c == '\\') c = '_';
    }
    // Runs after the single characters: "a/../b" is "a_.._b" by now and becomes "a____b". Of three
    // dots the last one stays.
    for (size_t at = safe.find(".."); at != std::string::npos; at = safe.find("..", at))
        safe.replace(at, 2, "__");
    return "replay-" + safe + "-time" + platform::formatFloat(timeMs) + ".marroReplay";
}

Replay::Replay(std::string path_, int32_t safeFrames) : path(std::move(path_)) {
    // The same member names as recordOf sets, so readers find each of them in a default record
    // too; a member added to one belongs in both.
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
    // A saved speed counts only above 1: 2.5 is used as it is, while 1 or a value that is no
    // number gives way to the chart's own speed. The values are listed in the order of
    // ReplayHead's fields.
    return {Replay::timestampNow(),
            savedSpeed.isNumber() && savedSpeed.asFloat() > 1 ? savedSpeed : song.song().get("speed"),
            song.safeFrames,
            RecordField::saved("downscroll"),
            song.storyDifficulty,
            RecordField::text(song.song().get("song"))};
}

// Runs on the main thread for the record kept in memory and on the worker for the file, so
// Replay::version, which it reads without a lock, must not change while a write is under way.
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
    // A function becomes null, as does an array or record whose text cannot be read back within
    // the limits.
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
    // A std::thread stays joinable after its work is done, and destroying it in that state ends
    // the program, so entries must be joined before they are erased.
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
    // A failed reload is only traced and leaves the earlier record; the true below speaks for the
    // write alone.
    LoadFromJSON();
    replay.set("ana", anaValue);
    return true;
}

bool Replay::saveLater(std::vector<std::array<double, 5>> notes, std::vector<std::string> judge,
                       const Analysis* ana, const SongState& song) {
    std::error_code ec;
    // Checked here because the outcome of the worker's write comes too late for the return value.
    if (!fs::is_directory(folder(), ec)) {
        TRACE("replay not saved: no folder " + folder());
        return false;
    }
    ReplayHead head = headOf(song);
    const std::string name = fileNameNow(head.songName);
    replay = recordOf(head, notes, judge, ana ? ana->toDynamic() : Dynamic());
    path = name;
    // The record built above holds the same Dynamics and stays with the main thread, so the
    // worker's head gets copies of its own.
    head.noteSpeed = ownCopy(head.noteSpeed);
    head.isDownscroll = ownCopy(head.isDownscroll);
    // Joins an earlier writer, so a save right after another waits for it. It must come before the
    // lock below: waitForWrites takes the same mutex, which is not recursive.
    waitForWrites();
    // A static, so the exit handler is registered once however many songs are saved.
    static const bool joinedAtExit = std::atexit(waitForWrites) == 0;
    (void)joinedAtExit;
    // The worker builds a record of its own: nothing it reads is shared with the main thread.
    std::optional<Analysis> anaCopy;
    if (ana) anaCopy = *ana;
    Writers& w = writers();
    std::lock_guard lock(w.mutex);
    // The file name is put together here and "this" is not captured, so the Replay may be
    // destroyed before the worker ends. An exception leaving a thread would end the program, hence
    // the catch around its work.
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
    // The lock is held during the joins, which works because the workers do not take it. Clearing
    // the list keeps a later call from joining a thread twice, which throws.
    for (auto& t : w.threads) t.join();
    w.threads.clear();
}

void Replay::LoadFromJSON() {
    TRACE("loading " + platform::printable(folder() + path, 1024) + " replay...");
    std::string error;
    std::optional<Dynamic> parsed = readRecord(path, error);
    if (!parsed) {
        TRACE("failed!\n" + error);
        return;
    }
    replay = std::move(*parsed);
}

std::shared_ptr<Replay> Replay::LoadReplay(const std::string& path, int32_t safeFrames) {
    // The result is never null: when the file cannot be read, the default record built here stays,
    // and its values are what the trace shows.
    auto rep = std::make_shared<Replay>(path, safeFrames);
    rep->LoadFromJSON();
    TRACE("basic replay data:\nSong Name: " +
          platform::printable(RecordField::text(rep->replay.get("songName"))) +
          "\nSong Diff: " + platform::printable(RecordField::text(rep->replay.get("songDiff"))));
    return rep;
}

platform::JsonLimits Replay::readLimits() {
    platform::JsonLimits limits = platform::JsonLimits::forCap(MAX_FILE_BYTES);
    limits.maxItems = MAX_NOTE_ENTRIES;
    // The smaller of the two budgets applies. For instance, 1000 notes and 500 hold pieces would
    // give 4000 presses and 5500 note entries, so 5500 * 224 + 4000 * 704 = 4,048,000 bytes.
    limits.maxMemory =
        std::min(limits.maxMemory, MAX_NOTE_ENTRIES * NOTE_ENTRY_MEMORY + MAX_PRESSES * PRESS_MEMORY);
    return limits;
}

Dynamic Replay::readDetails(const std::string& path, const std::atomic<bool>* stop) {
    // The default record's members, made only for a file that gives none.
    const auto fallback = [&path] {
        // The 0 safe frames do not show, as "sf" is not among the copied keys.
        const Dynamic defaults = Replay(path, 0).replay;
        Dynamic record = Dynamic::record();
        for (const char* key : kDetailKeys) record.set(key, defaults.get(key));
        return record;
    };
    std::string error;
    try {
        if (std::optional<Dynamic> record = readRecord(path, error, stop)) {
            // Each shown member on its own (the rest of the record goes): parsed again from its
            // text, so that nothing of it is shared with the tree read here.
            Dynamic details = Dynamic::record();
            for (const char* key : kDetailKeys) {
                // A member the file lacks is left out, not filled from the defaults.
                if (!record->has(key)) continue;
                const std::string text = record->get(key).toJson();
                // One oversized member drops the details already gathered: the break leaves error
                // set, so the test after the loop fails and the fallback is returned.
                if (text.size() > MAX_DETAIL_BYTES) {
                    error = std::string(key) + ": a shown member of more than " +
                            std::to_string(MAX_DETAIL_BYTES) + " bytes";
                    break;
                }
                details.set(key, platform::parseJson(text, platform::JsonLimits::forCap(MAX_DETAIL_BYTES)));
            }
            if (error.empty()) return details;
        }
    } catch (const Stopped&) {
        return fallback();
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (stop && stop->load(std::memory_order_relaxed)) return fallback();  // no one is waiting for it
    TRACE("details of replay " + platform::printable(path) + " not read: " + error);
    return fallback();
}
