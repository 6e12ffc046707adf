/*
 * Runs the song menu from one index: create() builds a row and an icon for each entry of songs in
 * the same order, so curSelected addresses the entry, its row and its icon alike.
 * changeSelection() and changeDiff() move within the list and the three difficulties, look up the
 * stored score and combo, and restart a short countdown. update() eases the shown score, lets the
 * countdown run out before it asks for the chart to be read ahead, and then handles input.
 * Accepting loads the chart first and fills the shared SongSession before the screen switches, so
 * a failed load leaves the menu as it was.
 */
#include "menus/FreeplayState.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "characters/HealthIcon.h"
#include "chart/Song.h"
#include "content/ContentTable.h"
#include "content/Paths.h"
#include "engine/core/FlxG.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/gamepad/lists/FlxGamepadButtonList.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"
#include "engine/util/FlxSave.h"
#include "input/Controls.h"
#include "menus/LoadingState.h"
#include "menus/MainMenuState.h"
#include "platform/Number.h"
#include "platform/Printable.h"
#include "platform/Trace.h"
#include "play/SongPreload.h"
#include "play/SongSession.h"
#include "scoring/Highscore.h"
#include "song/ScreenMakers.h"
#include "util/CoolUtil.h"
#include "util/Presence.h"
#include "widgets/Alphabet.h"

using flixel::FlxG;

namespace {

// The cast to unsigned char matters: std::tolower is undefined for the negative values a plain
// char can hold, such as bytes of accented letters.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The row's character icon; it follows its row (10 px right of its right edge, 30 px above its top).
std::shared_ptr<flixel::FlxSprite> makeIcon(const std::optional<std::string>& character,
                                            const std::shared_ptr<Alphabet>& row) {
    auto icon = std::make_shared<HealthIcon>(character, false);
    icon->sprTracker = row;
    return icon;
}

}  // namespace

FreeplayState::FreeplayState(flixel::addons::transition::TransitionDataPtr transIn_,
                             flixel::addons::transition::TransitionDataPtr transOut_)
    : MusicBeatState(std::move(transIn_), std::move(transOut_)) {}

// Splits each line at every colon. "Name:bf:3" gives all three values, while "Name" alone leaves
// the character unset and the week 0. Fields after the third are ignored, and a song name cannot
// itself hold a colon.
std::vector<SongMetadata> FreeplayState::readSongList(const std::vector<std::string>& lines) {
    std::vector<SongMetadata> out;
    for (const std::string& line : lines) {
        std::vector<std::string> fields;
        size_t start = 0;
        for (;;) {
            const size_t at = line.find(':', start);
            // Runs at least once per line, so even an empty line yields one empty field and
            // fields[0] below is always there.
            fields.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
            if (at == std::string::npos) break;
            start = at + 1;
        }
        SongMetadata m;
        m.songName = fields[0];
        if (fields.size() > 1) m.songCharacter = fields[1];
        // A week that does not parse as a number becomes 0 and the entry is kept.
        if (fields.size() > 2) m.week = platform::parseInt(fields[2]).value_or(0);
        out.push_back(std::move(m));
    }
    return out;
}

std::vector<std::string> FreeplayState::pictures() {
    std::vector<std::string> ids{Paths::image("menuBGBlue"),
                                 Paths::getPath("images/alphabet.png", platform::AssetType::IMAGE)};
    for (const SongMetadata& song : readSongList(CoolUtil::coolTextFile(Paths::txt("freeplaySonglist")))) {
        const std::string sheet = Paths::image(HealthIcon::sheetOf(song.songCharacter.value_or("bf")));
        // Songs that share a character share a sheet, so each id is listed once, in order of first
        // use.
        if (std::find(ids.begin(), ids.end(), sheet) == ids.end()) ids.push_back(sheet);
    }
    return ids;
}

void FreeplayState::addSong(const std::string& songName, int32_t weekNum,
                            const std::optional<std::string>& songCharacter) {
    // Only the list grows here. create() assigns songs afresh and then builds the rows and icons,
    // so an entry added before it is lost, and one added after it has no icon for
    // changeSelection() to index.
    songs.push_back({songName, weekNum, songCharacter});
}

void FreeplayState::addWeek(const std::vector<std::string>& list, int32_t weekNum,
                            const std::optional<std::vector<std::string>>& songCharacters) {
    const std::vector<std::string> chars = songCharacters.value_or(std::vector<std::string>{"dad"});
    for (size_t i = 0; i < list.size(); ++i) {
        // A single character serves every song; otherwise characters pair with songs by position.
        // Three songs with two characters leave the third with none, and leaving the list out
        // gives "dad" to all.
        const size_t pick = chars.size() == 1 ? 0 : i;
        addSong(list[i], weekNum,
                pick < chars.size() ? std::optional<std::string>(chars[pick]) : std::nullopt);
    }
}

void FreeplayState::create() {
    songs = readSongList(CoolUtil::coolTextFile(Paths::txt("freeplaySonglist")));
    // The bonus entry goes in before the rows are built, so it gets a row and an icon like the
    // others.
    if (FlxG::save && FlxG::save->data.get("mirl").boolOr(false))
        songs.push_back({std::string(content::kBonusSong), content::kBonusSongWeek,
                         std::string(content::kBonusSongIcon)});

    Presence::change("In the Freeplay Menu", std::nullopt);

    auto bg = std::make_shared<flixel::FlxSprite>(0, 0);
    bg->loadGraphic(Paths::image("menuBGBlue"));
    add(bg);

    grpSongs = std::make_shared<flixel::group::FlxTypedGroup<Alphabet>>();
    add(grpSongs);

    for (size_t i = 0; i < songs.size(); ++i) {
        // Rows start 70 px apart from y 30, so the third begins at 170. changeSelection() below
        // then places them around the selection.
        auto row =
            std::make_shared<Alphabet>(0, 30 + 70.0 * static_cast<double>(i), songs[i].songName, true, false);
        row->isMenuItem = true;
        row->targetY = static_cast<double>(i);
        grpSongs->add(row);
        auto icon = makeIcon(songs[i].songCharacter, row);
        iconArray.push_back(icon);
        add(icon);
    }

    scoreText = std::make_shared<flixel::text::FlxText>(FlxG::width * 0.7, 5, 0, std::string(), 32);
    scoreText->setFormat(std::string("assets/fonts/vcr.ttf"), 32, flixel::util::FlxColor(0xFFFFFFFFu),
                         std::string("right"));

    // Added before the three texts so that it is drawn behind them. It starts 6 px left of the
    // score and is wide enough to run past the right edge of the screen.
    auto scoreBG = std::make_shared<flixel::FlxSprite>(scoreText->x - 6, 0);
    scoreBG->makeGraphic(static_cast<int32_t>(FlxG::width * 0.35), 66, flixel::util::FlxColor(0xFF000000u));
    scoreBG->set_alpha(0.6);
    add(scoreBG);

    diffText = std::make_shared<flixel::text::FlxText>(scoreText->x, scoreText->y + 36, 0, std::string(), 24);
    diffText->set_font(scoreText->get_font());
    add(diffText);

    comboText = std::make_shared<flixel::text::FlxText>(diffText->x + 100, diffText->y, 0, std::string(), 24);
    comboText->set_font(diffText->get_font());
    add(comboText);

    add(scoreText);

    // Both calls move by 0 to fill in the first score, preview and difficulty name. They must come
    // after the icons and diffText exist, because they write to them.
    changeSelection();
    changeDiff();

    selector = std::make_shared<flixel::text::FlxText>(0, 0, 0, std::string(">"), 40);

    MusicBeatState::create();
}

void FreeplayState::changeSelection(int32_t change) {
    if (FlxG::sound) FlxG::sound->play(Paths::sound("scrollMenu"), 0.4);
    // With no songs there is no valid index, so nothing past this point may run.
    if (songs.empty()) return;
    const auto count = static_cast<int32_t>(songs.size());
    curSelected += change;
    // Stepping off one end lands on the other: with five songs, up from 0 gives 4 and down from 4
    // gives 0.
    if (curSelected < 0) curSelected = count - 1;
    if (curSelected >= count) curSelected = 0;

    const SongMetadata& song = songs[static_cast<size_t>(curSelected)];
    const std::string key = content::scoreKey(song.songName);
    intendedScore = Highscore::getScore(key, curDifficulty);
    combo = Highscore::getCombo(key, curDifficulty);

    // Starts silent; update() raises the volume by 0.5 a second until it reaches 0.7, about 1.4
    // seconds.
    if (FlxG::sound) FlxG::sound->playMusic(Paths::inst(song.songName), 0);

    for (const auto& icon : iconArray) icon->set_alpha(0.6);
    iconArray[static_cast<size_t>(curSelected)]->set_alpha(1);

    Alphabet::placeMenuRows(*grpSongs, curSelected);
    preloadLater();
}

// The choice moved: what was decoded for the last one stops, and this one's pictures are decoded
// once it has stayed a moment.
void FreeplayState::preloadLater() {
    SongPreload::cancel();
    _preloadIn = SongPreload::kSettleSeconds;
}

// Difficulty stays within 0 to 2 and wraps like the selection. A change of 0 just refreshes the
// score, combo and label for the current song.
void FreeplayState::changeDiff(int32_t change) {
    curDifficulty += change;
    if (curDifficulty < 0) curDifficulty = 2;
    if (curDifficulty > 2) curDifficulty = 0;
    if (!songs.empty()) {
        const std::string key = content::scoreKey(songs[static_cast<size_t>(curSelected)].songName);
        intendedScore = Highscore::getScore(key, curDifficulty);
        combo = Highscore::getCombo(key, curDifficulty);
    }
    // update() calls this with 0 on every frame for hard-only songs. Restarting the countdown then
    // would keep it from ever running out.
    if (change != 0) preloadLater();
    std::string name = CoolUtil::difficultyFromInt(curDifficulty).value_or("");
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (diffText) diffText->set_text(name);
}

// Compares whole names with case ignored on both sides; an empty list counts as not hard-only.
bool FreeplayState::selectedHardOnly() const {
    if (songs.empty()) return false;
    const std::string name = lower(songs[static_cast<size_t>(curSelected)].songName);
    return std::any_of(content::kHardOnlySongs.begin(), content::kHardOnlySongs.end(),
                       [&](content::Key k) { return lower(std::string(k)) == name; });
}

void FreeplayState::update(double elapsed) {
    MusicBeatState::update(elapsed);

    if (FlxG::sound && FlxG::sound->music && FlxG::sound->music->get_volume() < 0.7)
        FlxG::sound->music->set_volume(FlxG::sound->music->get_volume() + 0.5 * FlxG::elapsed);

    // Covers 40% of the gap each frame, rounded down: from 0 toward 1000 it shows 400, 640, 784.
    // Rounding down would stall a rising score 1 or 2 short, so the next line snaps to the target
    // once within 10.
    lerpScore = static_cast<int32_t>(std::floor(lerpScore + (intendedScore - lerpScore) * 0.4));
    if (std::abs(lerpScore - intendedScore) <= 10) lerpScore = intendedScore;

    scoreText->set_text("PERSONAL BEST:" + std::to_string(lerpScore));
    comboText->set_text(combo + "\n");

    // Once a switch is requested, further frames still ease the score and volume but take no
    // input, so a second switch cannot start.
    if (_leaving) return;
    // The countdown passes below 0 once and the first test then fails, so the chart is requested
    // once per pause on a song, not every frame.
    if (_preloadIn >= 0 && (_preloadIn -= elapsed) < 0 && !songs.empty()) {
        const SongMetadata& song = songs[static_cast<size_t>(curSelected)];
        SongPreload::chooseChart(Highscore::formatSong(content::scoreKey(song.songName), curDifficulty),
                                 song.songName, song.week);
    }
    const bool up = FlxG::keys && FlxG::keys->justPressed->get_UP();
    const bool down = FlxG::keys && FlxG::keys->justPressed->get_DOWN();
    const bool left = FlxG::keys && FlxG::keys->justPressed->get_LEFT();
    const bool right = FlxG::keys && FlxG::keys->justPressed->get_RIGHT();
    auto controls = get_controls();
    const bool accepted = controls && controls->get_ACCEPT();

    if (FlxG::gamepads && FlxG::gamepads->lastActive) {
        const auto& pad = FlxG::gamepads->lastActive;
        if (pad->justPressed->get_DPAD_UP()) changeSelection(-1);
        if (pad->justPressed->get_DPAD_DOWN()) changeSelection(1);
        if (pad->justPressed->get_DPAD_LEFT()) changeDiff(-1);
        if (pad->justPressed->get_DPAD_RIGHT()) changeDiff(1);
    }
    if (up) changeSelection(-1);
    if (down) changeSelection(1);

    // Checked after the moves above, so the song just reached is the one tested. Difficulty is
    // forced back to 2 whatever the pad changed, and left or right only refresh. The accept below
    // therefore loads the hard chart.
    if (selectedHardOnly()) {
        curDifficulty = 2;
        changeDiff();
        if (right) changeDiff();
        if (left) changeDiff();
    } else {
        if (right) changeDiff(1);
        if (left) changeDiff(-1);
    }

    if (controls && controls->get_BACK()) {
        _leaving = true;
        FlxG::switchState(std::make_shared<MainMenuState>());
    }

    if (accepted && !songs.empty()) {
        const SongMetadata& song = songs[static_cast<size_t>(curSelected)];
        const std::string key = content::scoreKey(song.songName);
        TRACE(platform::printable(song.songName));
        // Built the same way as the key given to chooseChart() above, so both name the same chart
        // for a given song and difficulty.
        const std::string chartKey = Highscore::formatSong(key, curDifficulty);
        TRACE(platform::printable(chartKey));
        LoadedChart chart;
        try {
            chart = SongPreload::chart(chartKey, song.songName);
        } catch (const ChartError& e) {
            // A song without a usable chart stays on the list.
            TRACE(std::string("Cannot load ") + platform::printable(chartKey) + ": " +
                  platform::printable(e.what(), 1024));
            if (FlxG::sound) FlxG::sound->play(Paths::sound("cancelMenu"));
            // Neither the session nor _leaving has been touched yet, so the menu keeps taking
            // input.
            return;
        }
        SongSession& session = SongSession::current();
        // Must precede getNextState(), which is handed this session. The chart is moved into it,
        // so the local one is not to be used afterwards.
        session.start({.kind = SongStart::Kind::freeplay,
                       .chart = std::move(chart),
                       .difficulty = curDifficulty,
                       .week = song.week,
                       .playlist = {},
                       .replay = nullptr});
        TRACE("CUR WEEK" + std::to_string(song.week));
        _leaving = true;
        // The switch comes at once: what the highlight did not decode yet is decoded on workers
        // while the song screen waits for it to build.
        SongPreload::choose(session.SONG, song.week, 4);
        FlxG::switchState(LoadingState::getNextState(ScreenMakers::song(), session, false));
    }
}
