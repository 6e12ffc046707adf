#include "menus/LoadReplayState.h"

#include <algorithm>
#include <atomic>
#include <cctype>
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

struct LoadReplayState::Details {
    // Read before the first frame: at most this many files of at most this many bytes together.
    static constexpr size_t kInFrameFiles = 32;
    static constexpr std::uintmax_t kInFrameBytes = std::uintmax_t(256) << 10;

    std::vector<std::optional<Dynamic>> known;  // the main thread's, by entry
    std::mutex mutex;
    std::vector<std::optional<Dynamic>> arrived;  // the worker's, taken by the main thread
    std::atomic<bool> stop{false};
    std::thread worker;

    ~Details() {
        stop = true;
        if (worker.joinable()) worker.join();
    }
};

LoadReplayState::LoadReplayState(flixel::addons::transition::TransitionDataPtr transIn,
                                 flixel::addons::transition::TransitionDataPtr transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)) {}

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
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) names.push_back(it->path().filename().string());
    if (ec) {
        TRACE("cannot list " + folder + ": " + ec.message());
        names.clear();
    }
    std::string list = "[";
    for (size_t i = 0; i < names.size(); ++i) list += (i ? "," : "") + platform::printable(names[i]);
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
    _details->arrived.resize(names.size());
    std::vector<size_t> later;
    std::uintmax_t inFrameBytes = 0;
    size_t inFrameFiles = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(Replay::folder() + names[i], ec);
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
        _details->worker = std::thread([details = _details.get(), names, later] {
            for (const size_t i : later) {
                if (details->stop) return;
                Dynamic record = Replay::readDetails(names[i], &details->stop);
                std::lock_guard lock(details->mutex);
                details->arrived[i] = std::move(record);
            }
        });
    }
    if (names.empty()) controlsStrings.push_back(kNoReplays);

    add(makeMenuBackground("menuDesat", 0xFFEA71FDu));

    grpControls = std::make_shared<flixel::group::FlxTypedGroup<Alphabet>>();
    add(grpControls);
    for (size_t i = 0; i < controlsStrings.size(); ++i) {
        auto row = std::make_shared<Alphabet>(0, 30 + 70.0 * static_cast<double>(i), controlsStrings[i], true,
                                              false);
        row->isMenuItem = true;
        row->targetY = static_cast<double>(i);
        grpControls->add(row);
    }

    // 37 px up: two 16 px outlined lines below the text field's 2 px gutter end 2 px above the
    // bottom edge.
    versionShit = std::make_shared<flixel::text::FlxText>(
        5, FlxG::height - 37, 0,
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

    const auto count = static_cast<int32_t>(grpControls ? grpControls->members.size() : 0);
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

    if (grpControls) Alphabet::placeMenuRows(*grpControls, curSelected);
}

void LoadReplayState::takeReadDetails() {
    if (!_details || !_details->worker.joinable()) return;
    std::vector<std::pair<size_t, Dynamic>> taken;
    {
        std::lock_guard lock(_details->mutex);
        for (size_t i = 0; i < _details->arrived.size(); ++i)
            if (_details->arrived[i]) {
                taken.emplace_back(i, std::move(*_details->arrived[i]));
                _details->arrived[i].reset();
            }
    }
    for (auto& [i, record] : taken) showEntry(i, std::move(record));
}

void LoadReplayState::showEntry(size_t entry, Dynamic record) {
    _details->known[entry] = record;
    controlsStrings[entry] = entryText(actualNames[entry], record);
    if (grpControls && entry < grpControls->members.size()) {
        // A row of the new text where the old one is, gliding on from there.
        const std::shared_ptr<Alphabet> old = grpControls->members[entry];
        if (old) {
            auto row = std::make_shared<Alphabet>(old->x, old->y, controlsStrings[entry], true, false);
            row->isMenuItem = true;
            row->targetY = old->targetY;
            grpControls->replace(old, row);
            old->destroy();
        }
    }
    // The details only: the move sound belongs to a move. The new row takes its place and alpha.
    if (static_cast<size_t>(curSelected) == entry && poggerDetails)
        poggerDetails->set_text(detailsText(record));
    if (grpControls) Alphabet::placeMenuRows(*grpControls, curSelected);
}

void LoadReplayState::acceptSelected() {
    const std::string& name = actualNames[static_cast<size_t>(curSelected)];
    TRACE("loading " + platform::printable(name));
    std::shared_ptr<Replay> replay = readReplay(name);
    // A replay that cannot be played leaves none to play back.
    auto clear = [] { SongSession::current().dropReplay(); };
    const Dynamic record = replay->replay;
    if (RecordField::text(record.get("replayGameVer")) != Replay::version) {
        clear();
        return;
    }
    const Dynamic& songName = record.get("songName");
    if (songName.isNull()) {
        TRACE("replay " + platform::printable(name) + " names no song");
        clear();
        return;
    }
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
    MusicBeatState::update(elapsed);
    hideRowsUnderTheTexts();

    auto controls = get_controls();
    if (!controls) return;
    if (controls->get_BACK()) FlxG::switchState(MainMenuState::targetOf("options"));
    if (controls->get_UP_P()) changeSelection(-1);
    if (controls->get_DOWN_P()) changeSelection(1);
    if (controls->get_ACCEPT() && curSelected >= 0 &&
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
    for (const auto& row : grpControls->members)
        if (row) row->set_visible(!meets(*row, poggerDetails.get()) && !meets(*row, versionShit.get()));
}
