#include "menus/LoadReplayState.h"

#include <dirent.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include "chart/Song.h"
#include "content/ContentTable.h"
#include "content/Paths.h"
#include "engine/core/FlxG.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"
#include "input/Controls.h"
#include "menus/LoadingState.h"
#include "menus/MainMenuState.h"
#include "platform/Printable.h"
#include "platform/Trace.h"
#include "play/SongSession.h"
#include "scoring/Highscore.h"
#include "scoring/Replay.h"
#include "song/Conductor.h"
#include "song/ScreenMakers.h"
#include "util/CoolUtil.h"
#include "util/RecordField.h"
#include "widgets/MenuBackground.h"

namespace fs = std::filesystem;
using flixel::FlxG;
using platform::Dynamic;

namespace {

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string dashed(std::string s) {
    std::replace(s.begin(), s.end(), ' ', '-');
    return s;
}

std::shared_ptr<Replay> readReplay(const std::string& name) {
    return Replay::LoadReplay(name, Conductor::safeFrames);
}

// The row of an entry whose file is not read yet: its name up to "time" and the blank.
std::string unreadText(const std::string& fileName) {
    return fileName.substr(0, fileName.find("time")) + " ";
}

std::string detailsText(const Dynamic& record) {
    const std::string version = RecordField::text(record.get("replayGameVer"));
    return "Replay Details - \nDate Created: " + RecordField::text(record.get("timestamp")) +
           "\nSong: " + RecordField::text(record.get("songName")) + "\nReplay Version: " + version + " (" +
           (version == Replay::version ? "Latest" : "OUTDATED not useable!") + ")\n";
}

void setFormat(flixel::text::FlxText& t) {
    t.scrollFactor->set(0, 0);
    t.setFormat(std::string("VCR OSD Mono"), 16, flixel::util::FlxColor(0xFFFFFFFFu), std::string("left"),
                flixel::text::FlxTextBorderStyle::OUTLINE, flixel::util::FlxColor(0xFF000000u));
}

}  // namespace

namespace {

// A thread the screen never waits for. A read asked to stop ends at its next piece of the file,
// but not inside the parse of one (up to the replay reader's bounds), so a screen that goes hands
// a thread still running to the leftovers: joined at the next hand-over once it has ended, and at
// exit.
class Background {
public:
    struct Flags {
        std::atomic<bool> stop{false};
        std::atomic<bool> done{false};
    };

    Background() = default;
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;
    ~Background() { let_go(); }

    template <class Work>
    void start(Work work) {
        _flags = std::make_shared<Flags>();
        _thread = std::thread([flags = _flags, work = std::move(work)]() mutable {
            work(flags->stop);
            flags->done.store(true, std::memory_order_release);
        });
    }
    bool started() const { return _thread.joinable(); }
    bool done() const { return _flags && _flags->done.load(std::memory_order_acquire); }

    void let_go() {
        if (!_thread.joinable()) return;
        _flags->stop = true;
        if (done()) {
            _thread.join();
            return;
        }
        Leftovers& l = leftovers();
        std::lock_guard lock(l.mutex);
        std::erase_if(l.threads, [](std::pair<std::thread, std::shared_ptr<Flags>>& t) {
            if (!t.second->done.load(std::memory_order_acquire)) return false;
            t.first.join();
            return true;
        });
        l.threads.emplace_back(std::move(_thread), _flags);
        static const bool joinedAtExit = std::atexit(joinLeftovers) == 0;
        (void)joinedAtExit;
    }

private:
    struct Leftovers {
        std::mutex mutex;
        std::vector<std::pair<std::thread, std::shared_ptr<Flags>>> threads;
    };
    static Leftovers& leftovers() {
        static Leftovers* l = new Leftovers();  // joined at exit, never destroyed under a running thread
        return *l;
    }
    static void joinLeftovers() {
        Leftovers& l = leftovers();
        std::lock_guard lock(l.mutex);
        for (auto& t : l.threads) t.first.join();
        l.threads.clear();
    }

    std::shared_ptr<Flags> _flags;
    std::thread _thread;
};

// A record of the reader's bounds takes longer than a frame to free: let go on a thread.
void letGoAside(std::shared_ptr<Replay> replay) {
    Background aside;
    aside.start([replay = std::move(replay)](const std::atomic<bool>&) mutable { replay.reset(); });
}

}  // namespace

struct LoadReplayState::Details {
    // Read before the first frame: at most this many files of at most this many bytes together.
    static constexpr size_t kInFrameFiles = 32;
    static constexpr std::uintmax_t kInFrameBytes = std::uintmax_t(256) << 10;

    // What the worker has read and the main thread not yet taken, in the order read.
    struct Arrived {
        std::mutex mutex;
        std::vector<std::pair<size_t, Dynamic>> records;
    };

    std::vector<std::optional<Dynamic>> known;  // the main thread's, by entry
    std::shared_ptr<Arrived> arrived = std::make_shared<Arrived>();
    Background worker;
};

struct LoadReplayState::Choice {
    // The worker's, taken once it is done: the replay when it can be played back. One that
    // cannot is let go on the worker (a record of the reader's bounds takes long to free).
    struct Read {
        std::shared_ptr<Replay> replay;
        bool namesNoSong = false;
    };
    std::string name;
    std::shared_ptr<Read> read = std::make_shared<Read>();
    Background worker;
};

LoadReplayState::LoadReplayState(flixel::addons::transition::TransitionDataPtr transIn_,
                                 flixel::addons::transition::TransitionDataPtr transOut_)
    : MusicBeatState(std::move(transIn_), std::move(transOut_)) {}

std::string LoadReplayState::weekSongKey(size_t week, size_t song) {
    const std::string title(content::kWeeks[week].songs[song]);
    // The two titles whose chart folders are not their dashed form: the words run together, or
    // the first word alone.
    if (week == 1 && song == 2) {
        std::string joined;
        for (char c : lower(title))
            if (c != ' ') joined += c;
        if (!joined.empty())
            joined[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(joined[0])));
        return joined;
    }
    if (week == 3 && song == 1) return title.substr(0, title.find(' '));
    return dashed(title);
}

std::string LoadReplayState::songKeyOf(const std::string& songName) {
    const std::string key = dashed(songName);
    for (auto [week, song] : {std::pair<size_t, size_t>{1, 2}, {3, 1}}) {
        const std::string form = dashed(std::string(content::kWeeks[week].songs[song]));
        if (key == form || key == lower(form)) return weekSongKey(week, song);
    }
    return key;
}

std::vector<std::string> LoadReplayState::listReplayFolder() {
    std::vector<std::string> names;
    Replay::waitForWrites();  // the replay of a song just ended is listed
    const std::string folder = Replay::folder();
    // The names as the folder gives them: a directory iterator makes a parsed path of each entry,
    // a third of the opening frame's work for a folder of thousands.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    int error = dir ? 0 : errno;
    while (dir) {
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry) {
            error = errno;
            break;
        }
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..") names.emplace_back(name);
    }
    if (error) {
        TRACE("cannot list " + folder + ": " + std::error_code(error, std::generic_category()).message());
        names.clear();
    }
    // One line, bounded: a folder of thousands of long names would make a line of megabytes.
    constexpr size_t kListedBytes = size_t(64) << 10;
    std::string list = "[";
    size_t listed = 0;
    for (; listed < names.size() && list.size() < kListedBytes; ++listed)
        list += (listed ? "," : "") + platform::printable(names[listed]);
    if (listed < names.size()) list += ",... " + std::to_string(names.size() - listed) + " more";
    TRACE(list + "]");
    std::sort(names.begin(), names.end());
    return names;
}

std::string LoadReplayState::entryText(const std::string& fileName, const Dynamic& record) {
    const auto word = CoolUtil::difficultyFromInt(RecordField::toInt(record.get("songDiff")));
    return fileName.substr(0, fileName.find("time")) + " " + (word ? upper(*word) : std::string());
}

void LoadReplayState::addSong(const std::string& songName, int32_t weekNum,
                              const std::optional<std::string>& songCharacter) {
    songs.emplace_back(songName, weekNum, songCharacter.value_or(std::string()));
}

void LoadReplayState::addWeek(const std::vector<std::string>& weekSongs, int32_t weekNum,
                              std::optional<std::vector<std::string>> songCharacters) {
    if (!songCharacters) songCharacters = std::vector<std::string>{"bf"};
    size_t num = 0;
    for (const std::string& song : weekSongs) {
        addSong(
            song, weekNum,
            num < songCharacters->size() ? std::optional<std::string>((*songCharacters)[num]) : std::nullopt);
        if (songCharacters->size() != 1) ++num;
    }
}

int32_t LoadReplayState::getWeekNumbFromSong(const std::string& songName) const {
    int32_t week = 0;
    for (const replays::SongMetadata& s : songs)
        if (s.songName == songName) week = s.week;
    return week;
}

void LoadReplayState::create() {
    std::vector<std::string> names = listReplayFolder();
    controlsStrings = names;

    for (size_t w = 1; w <= 6; ++w) {
        const content::Week& week = content::kWeeks[w];
        std::vector<std::string> keys;
        for (size_t s = 0; s < static_cast<size_t>(week.songCount); ++s) keys.push_back(weekSongKey(w, s));
        const std::string opponent(week.chartOpponent);
        if (w <= 4) {
            addWeek(keys, static_cast<int32_t>(w), std::vector<std::string>{opponent});
        } else {
            // One opponent per song; the third song of week 5 has the winter form of its own.
            const std::string third = w == 5 ? std::string(content::role::kUnlistedWinterForm) : opponent;
            addWeek(keys, static_cast<int32_t>(w), std::vector<std::string>{opponent, opponent, third});
        }
    }

    actualNames = names;
    _details = std::make_shared<Details>();
    _details->known.resize(names.size());
    std::vector<size_t> later;
    std::uintmax_t inFrameBytes = 0;
    size_t inFrameFiles = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        std::error_code ec;
        // A file's own size counts: one that would take the read ahead past its bytes is read on
        // the worker, however early in the folder it comes.
        const std::uintmax_t size =
            inFrameFiles < Details::kInFrameFiles ? fs::file_size(Replay::folder() + names[i], ec) : 0;
        if (inFrameFiles < Details::kInFrameFiles && (ec || inFrameBytes + size <= Details::kInFrameBytes)) {
            inFrameBytes += ec ? 0 : size;
            ++inFrameFiles;
            const Dynamic record = Replay::readDetails(names[i]);
            controlsStrings[i] = entryText(names[i], record);
            _details->known[i] = record;
        } else {
            controlsStrings[i] = unreadText(names[i]);
            later.push_back(i);
        }
    }
    if (!later.empty()) {
        _details->worker.start([arrived = _details->arrived, names, later](const std::atomic<bool>& stop) {
            for (const size_t i : later) {
                if (stop) return;
                Dynamic record = Replay::readDetails(names[i], &stop);
                if (stop) return;
                std::lock_guard lock(arrived->mutex);
                arrived->records.emplace_back(i, std::move(record));
            }
        });
    }
    if (names.empty()) controlsStrings.push_back(kNoReplays);

    add(makeMenuBackground("menuDesat", 0xFFEA71FDu));

    grpControls = std::make_shared<flixel::group::FlxTypedGroup<Alphabet>>();
    add(grpControls);
    _rows.assign(controlsStrings.size(), nullptr);

    versionShit = std::make_shared<flixel::text::FlxText>(
        5, FlxG::height - 34, 0,
        std::string("Replay Loader (ESCAPE TO GO BACK)\nNOTICE!!!! Replays are in a beta stage, and they are "
                    "probably not 100% correct. expect misses and other stuff that isn't there!\n"),
        12);
    setFormat(*versionShit);
    add(versionShit);

    poggerDetails =
        std::make_shared<flixel::text::FlxText>(5, 34, 0, std::string("Replay Details - \nnone"), 12);
    setFormat(*poggerDetails);
    add(poggerDetails);

    changeSelection(0);
    MusicBeatState::create();
}

void LoadReplayState::changeSelection(int32_t change) {
    if (FlxG::sound) FlxG::sound->play(Paths::sound("scrollMenu"), 0.4);

    const auto count = static_cast<int32_t>(_rows.size());
    curSelected += change;
    if (curSelected < 0) curSelected = count - 1;
    if (curSelected >= count) curSelected = 0;

    // The "No Replays..." entry has no file: the read fails and gives the default record. A file
    // not read yet shows no details until it is.
    const bool entry = curSelected >= 0 && static_cast<size_t>(curSelected) < actualNames.size();
    std::optional<Dynamic> record;
    if (!entry)
        record = readReplay(std::string())->replay;
    else if (_details && static_cast<size_t>(curSelected) < _details->known.size())
        record = _details->known[static_cast<size_t>(curSelected)];
    if (poggerDetails) poggerDetails->set_text(record ? detailsText(*record) : "Replay Details - \nnone");

    buildRowsNearSelection();
}

std::shared_ptr<Alphabet> LoadReplayState::row(size_t entry) const {
    return entry < _rows.size() ? _rows[entry] : nullptr;
}

bool LoadReplayState::readingChoice() const {
    return _choice != nullptr;
}

std::shared_ptr<Alphabet> LoadReplayState::makeRow(size_t entry, double x, double y) const {
    auto made = std::make_shared<Alphabet>(x, y, controlsStrings[entry], true, false);
    made->isMenuItem = true;
    made->targetY = static_cast<double>(entry);
    return made;
}

void LoadReplayState::buildRowsNearSelection() {
    if (!grpControls || _rows.empty()) return;
    const auto count = static_cast<int32_t>(_rows.size());
    const auto from = static_cast<size_t>(std::max(0, curSelected - kRowsAround));
    const auto to = static_cast<size_t>(std::min(count, std::max(0, curSelected + kRowsAround + 1)));
    // Rows glide toward their slots together, so a row built now starts where it would be had it
    // been there all along: as far from a built row as their slots are apart. With none built
    // yet, where the first frame puts every row.
    const Alphabet* reference = nullptr;
    size_t referenceEntry = 0;
    for (size_t i = _builtFrom; i < _builtTo && !reference; ++i)
        if (_rows[i]) reference = _rows[i].get(), referenceEntry = i;
    const double refX = reference ? reference->x : 0, refY = reference ? reference->y : 0;
    for (size_t i = _builtFrom; i < _builtTo; ++i) {
        if ((i >= from && i < to) || !_rows[i]) continue;
        grpControls->remove(_rows[i], true);
        _rows[i]->destroy();
        _rows[i] = nullptr;
    }
    for (size_t i = from; i < to; ++i) {
        if (_rows[i]) continue;
        const double apart = static_cast<double>(i) - static_cast<double>(referenceEntry);
        _rows[i] = reference ? makeRow(i, refX + apart * 20, refY + apart * 1.3 * 120)
                             : makeRow(i, 0, 30 + 70.0 * static_cast<double>(i));
        grpControls->add(_rows[i]);
    }
    _builtFrom = from;
    _builtTo = to;
    for (size_t i = from; i < to; ++i) {
        _rows[i]->targetY = static_cast<double>(static_cast<int32_t>(i) - curSelected);
        _rows[i]->set_alpha(_rows[i]->targetY == 0 ? 1 : 0.6);
    }
}

void LoadReplayState::takeReadDetails() {
    if (!_details || !_details->worker.started()) return;
    std::vector<std::pair<size_t, Dynamic>> taken;
    {
        std::lock_guard lock(_details->arrived->mutex);
        taken.swap(_details->arrived->records);
    }
    for (auto& [i, record] : taken) showEntry(i, std::move(record));
}

void LoadReplayState::showEntry(size_t entry, Dynamic record) {
    _details->known[entry] = record;
    controlsStrings[entry] = entryText(actualNames[entry], record);
    if (const std::shared_ptr<Alphabet> old = row(entry)) {
        // A row of the new text where the old one is, gliding on from there.
        auto made = makeRow(entry, old->x, old->y);
        made->targetY = old->targetY;
        made->set_alpha(old->alpha);
        grpControls->replace(old, made);
        old->destroy();
        _rows[entry] = made;
    }
    // The details only: the move sound belongs to a move.
    if (static_cast<size_t>(curSelected) == entry && poggerDetails)
        poggerDetails->set_text(detailsText(record));
}

void LoadReplayState::acceptSelected() {
    _choice = std::make_shared<Choice>();
    _choice->name = actualNames[static_cast<size_t>(curSelected)];
    TRACE("loading " + platform::printable(_choice->name));
    // Read as the list's worker reads: a file of up to the reader's bounds takes far longer than
    // a frame.
    _choice->worker.start([name = _choice->name, read = _choice->read, safeFrames = Conductor::safeFrames,
                           version = Replay::version](const std::atomic<bool>&) {
        std::shared_ptr<Replay> replay = Replay::LoadReplay(name, safeFrames);
        if (RecordField::text(replay->replay.get("replayGameVer")) != version) return;
        if (replay->replay.get("songName").isNull()) {
            read->namesNoSong = true;
            return;
        }
        read->replay = std::move(replay);
    });
}

void LoadReplayState::takeChosenReplay() {
    if (!_choice || !_choice->worker.done()) return;
    const std::shared_ptr<Choice> choice = std::move(_choice);
    const std::string& name = choice->name;
    std::shared_ptr<Replay> replay = std::move(choice->read->replay);
    choice->worker.let_go();
    // A replay that cannot be played leaves none to play back.
    auto clear = [] { SongSession::current().dropReplay(); };
    if (!replay) {
        if (choice->read->namesNoSong) TRACE("replay " + platform::printable(name) + " names no song");
        clear();
        return;
    }
    const Dynamic record = replay->replay;
    const Dynamic& songName = record.get("songName");
    const std::string title = RecordField::text(songName);
    const int32_t difficulty = RecordField::toInt(record.get("songDiff"));
    LoadedChart chart;
    try {
        chart = Song::load(Highscore::formatSong(songKeyOf(title), difficulty), title);
    } catch (const ChartError& e) {
        // Not a readable replay of a chart this build has (the default record names
        // "No Song Found"): stay on the list.
        TRACE("replay " + platform::printable(name) +
              " cannot be played: " + platform::printable(e.message(), 1024));
        clear();
        letGoAside(std::move(replay));
        return;
    }
    SongSession& session = SongSession::current();
    session.start({.kind = SongStart::Kind::replay,
                   .chart = std::move(chart),
                   .difficulty = difficulty,
                   .week = getWeekNumbFromSong(title),
                   .playlist = {},
                   .replay = std::move(replay)});
    FlxG::switchState(LoadingState::getNextState(ScreenMakers::song(), session, false));
}

void LoadReplayState::update(double elapsed) {
    takeReadDetails();
    takeChosenReplay();
    MusicBeatState::update(elapsed);
    hideRowsUnderTheTexts();

    auto controls = get_controls();
    if (!controls) return;
    if (controls->get_BACK()) FlxG::switchState(MainMenuState::targetOf("options"));
    if (controls->get_UP_P()) changeSelection(-1);
    if (controls->get_DOWN_P()) changeSelection(1);
    if (controls->get_ACCEPT() && !_choice && curSelected >= 0 &&
        static_cast<size_t>(curSelected) < controlsStrings.size() &&
        controlsStrings[static_cast<size_t>(curSelected)] != kNoReplays &&
        static_cast<size_t>(curSelected) < actualNames.size())
        acceptSelected();
}

// Rows scroll past the details in the top corner and the notice along the bottom: a row that
// would run under either is not drawn, so no text is read through another.
void LoadReplayState::hideRowsUnderTheTexts() {
    if (!grpControls) return;
    const auto meets = [](const flixel::FlxSprite& a, const flixel::text::FlxText* t) {
        return t && t->visible && a.x < t->x + t->get_width() && t->x < a.x + a.get_width() &&
               a.y < t->y + t->get_height() && t->y < a.y + a.get_height();
    };
    for (size_t i = _builtFrom; i < _builtTo; ++i)
        if (const auto& r = _rows[i])
            r->set_visible(!meets(*r, poggerDetails.get()) && !meets(*r, versionShit.get()));
}

void LoadReplayState::destroy() {
    // The workers are told to stop and let go: the next screen does not wait for them.
    _details.reset();
    _choice.reset();
    _rows.clear();
    _builtFrom = _builtTo = 0;
    MusicBeatState::destroy();
}
