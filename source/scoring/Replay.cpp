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

bool readWhole(const fs::path& file, std::string& text, std::string& error) {
    const std::optional<size_t> size = readableSize(file, error);
    if (!size) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + shown(file);
        return false;
    }
    text.assign(*size, '\0');
    in.read(text.data(), static_cast<std::streamsize>(*size));
    if (in.gcount() != static_cast<std::streamsize>(*size)) {
        error = "cannot read " + shown(file);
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
    TRACE("loading " + platform::printable(file, 1024) + " replay...");
    std::string text, error;
    if (!platform::ContentPaths::isPlainName(path)) {
        TRACE("failed!\n" + std::string("replay name leaves the replay folder: ") +
              platform::printable(path));
        return;
    }
    if (!readWhole(fs::path(file), text, error)) {
        TRACE("failed!\n" + error);
        return;
    }
    try {
        Dynamic parsed = platform::parseJson(text, readLimits());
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
    TRACE("basic replay data:\nSong Name: " +
          platform::printable(RecordField::text(rep->replay.get("songName"))) +
          "\nSong Diff: " + platform::printable(RecordField::text(rep->replay.get("songDiff"))));
    return rep;
}

platform::JsonLimits Replay::readLimits() {
    platform::JsonLimits limits = platform::JsonLimits::forCap(MAX_FILE_BYTES);
    limits.maxItems = MAX_NOTE_ENTRIES;
    limits.maxMemory =
        std::min(limits.maxMemory, MAX_NOTE_ENTRIES * NOTE_ENTRY_MEMORY + MAX_PRESSES * PRESS_MEMORY);
    return limits;
}

namespace {

struct Stopped {};

// A replay file passed over in pieces of 64 KiB, its shown members kept: JSON's grammar as far as
// finding them needs (strings, nesting, the end of a value), the lists' lengths counted.
class DetailReader {
public:
    DetailReader(const fs::path& file, const std::atomic<bool>* stop)
        : in_(file, std::ios::binary), stop_(stop) {}

    bool opened() const { return static_cast<bool>(in_); }

    Dynamic run() {
        Dynamic details = Dynamic::record();
        if (peek() == 0xEF) {
            for (const int b : {0xEF, 0xBB, 0xBF})
                if (get() != b) fail("invalid byte-order mark");
        }
        skipSpace();
        if (get() != '{') fail("the file holds no object");
        skipSpace();
        if (peek() == '}') {
            get();
        } else {
            for (;;) {
                const std::string key = readKey();
                skipSpace();
                if (get() != ':') fail("expected ':' after a member name");
                skipSpace();
                if (key == "timestamp" || key == "replayGameVer" || key == "songDiff" || key == "songName") {
                    std::string text;
                    skipValue(&text);
                    try {
                        details.set(key, platform::parseJson(
                                             text, platform::JsonLimits::forCap(Replay::MAX_DETAIL_BYTES)));
                    } catch (const platform::Error& e) {
                        fail(key + ": " + e.message());
                    }
                } else {
                    skipValue(nullptr);
                }
                skipSpace();
                const int c = get();
                if (c == '}') break;
                if (c != ',') fail("expected ',' or '}'");
                skipSpace();
            }
        }
        skipSpace();
        const int after = get();
        if (after != -1 && after != 0) fail("unexpected text after the value");
        return details;
    }

    [[noreturn]] void fail(const std::string& why) const {
        throw platform::Error(why + " at line " + std::to_string(line_) + ", column " +
                              std::to_string(column_));
    }

private:
    int peek() {
        if (at_ == size_) refill();
        return at_ == size_ ? -1 : static_cast<unsigned char>(buffer_[at_]);
    }
    int get() {
        const int c = peek();
        if (c < 0) return c;
        ++at_;
        if (c == '\n') {
            ++line_;
            column_ = 1;
        } else {
            ++column_;
        }
        return c;
    }
    void refill() {
        if (stop_ && stop_->load(std::memory_order_relaxed)) throw Stopped{};
        in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        size_ = static_cast<size_t>(in_.gcount());
        at_ = 0;
    }
    void skipSpace() {
        for (int c = peek(); c == ' ' || c == '\n' || c == '\r' || c == '\t'; c = peek()) get();
    }
    // A member name as its text; one with escapes is decoded as the reader does.
    std::string readKey() {
        if (peek() != '"') fail("expected a member name");
        std::string raw;
        skipString(&raw, 256);
        if (raw.size() >= 256) return {};  // no shown member's name
        if (raw.find('\\') == std::string::npos) return raw.substr(1, raw.size() - 2);
        try {
            return Dynamic::parseJson(raw).asString();
        } catch (const platform::Error& e) {
            fail(e.message());
        }
    }
    void keep(std::string* text, int c, size_t most) {
        if (!text) return;
        if (text->size() >= most) fail("a shown member of more than " + std::to_string(most) + " bytes");
        text->push_back(static_cast<char>(c));
    }
    // A string from its opening quote; names longer than `most` are kept only in part (they are no
    // shown member).
    void skipString(std::string* text, size_t most) {
        keep(text, get(), most);
        for (;;) {
            const int c = get();
            if (c < 0) fail("unexpected end of input inside a string");
            if (c < 0x20) fail("a control character in a string must be escaped");
            if (text && text->size() < most) text->push_back(static_cast<char>(c));
            if (c == '"') return;
            if (c == '\\') {
                const int e = get();
                if (e < 0) fail("unexpected end of input inside a string");
                if (text && text->size() < most) text->push_back(static_cast<char>(e));
            }
        }
    }
    // One value, kept in `text` when given (at most MAX_DETAIL_BYTES of it).
    void skipValue(std::string* text) {
        constexpr size_t most = Replay::MAX_DETAIL_BYTES;
        std::vector<size_t> items;  // of each open list
        for (;;) {
            const int c = peek();
            if (c == '"') {
                if (text) {
                    std::string piece;
                    skipString(&piece, most + 1);
                    for (const char ch : piece) keep(text, static_cast<unsigned char>(ch), most);
                } else {
                    skipString(nullptr, 0);
                }
            } else if (c == '[' || c == '{') {
                if (items.size() >= static_cast<size_t>(Dynamic::MAX_JSON_DEPTH)) fail("nested too deep");
                keep(text, get(), most);
                items.push_back(0);
                skipSpace();
                continue;
            } else if (c == ']' || c == '}') {
                if (items.empty()) fail("expected a value");
                keep(text, get(), most);
                items.pop_back();
            } else if (c == ',' || c == ':') {
                if (items.empty()) fail("expected a value");
                keep(text, get(), most);
                if (c == ',' && ++items.back() >= Replay::MAX_NOTE_ENTRIES)
                    fail("a list of more than " + std::to_string(Replay::MAX_NOTE_ENTRIES) + " items");
                skipSpace();
                continue;
            } else {
                // A number or a literal.
                size_t length = 0;
                for (int d = peek(); (d >= '0' && d <= '9') || (d >= 'a' && d <= 'z') ||
                                     (d >= 'A' && d <= 'Z') || d == '-' || d == '+' || d == '.';
                     d = peek()) {
                    keep(text, get(), most);
                    ++length;
                }
                if (length == 0) fail(c < 0 ? "unexpected end of input" : "expected a value");
            }
            skipSpace();
            if (items.empty()) return;
        }
    }

    std::ifstream in_;
    const std::atomic<bool>* stop_;
    std::array<char, 64 * 1024> buffer_{};
    size_t at_ = 0, size_ = 0;
    size_t line_ = 1, column_ = 1;
};

}  // namespace

Dynamic Replay::readDetails(const std::string& path, const std::atomic<bool>* stop) {
    const Dynamic defaults = Replay(path, 0).replay;
    Dynamic fallback = Dynamic::record();
    for (const char* key : {"timestamp", "replayGameVer", "songDiff", "songName"})
        fallback.set(key, defaults.get(key));
    const std::string file = folder() + path;
    std::string error;
    try {
        if (!platform::ContentPaths::isPlainName(path)) {
            error = "replay name leaves the replay folder: " + platform::printable(path);
        } else if (readableSize(fs::path(file), error)) {
            auto reader = std::make_unique<DetailReader>(fs::path(file), stop);
            if (!reader->opened()) {
                error = "cannot open " + shown(file);
            } else {
                return reader->run();
            }
        }
    } catch (const Stopped&) {
        return fallback;
    } catch (const std::exception& e) {
        error = e.what();
    }
    TRACE("details of replay " + platform::printable(path) + " not read: " + error);
    return fallback;
}
