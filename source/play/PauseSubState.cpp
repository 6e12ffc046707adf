/*
 * Runs the pause menu laid over a song: it dims the picture, lists the choices, fades in its own
 * music and lets left and right change the song's offset. The constructor settles the entries
 * before it builds their rows, since the cursor indexes the entry list while the rows only display
 * it. From then on each update reads the input, moves the cursor or the offset, and acts on an
 * accepted entry by its text. The offset lives in the session and is mirrored on disk in a marker
 * file whose name is the value. Once an entry is accepted, a leaving flag stops further input
 * while the menu closes or the screen changes.
 */
#include "play/PauseSubState.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "characters/SongCharacter.h"
#include "content/ContentTable.h"
#include "content/Paths.h"
#include "engine/core/FlxG.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/gamepad/lists/FlxGamepadButtonList.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxSave.h"
#include "input/Controls.h"
#include "input/KeyBinds.h"
#include "platform/Number.h"
#include "platform/Trace.h"
#include "platform/app/Lib.h"
#include "platform/assets/ContentPaths.h"
#include "play/PlayState.h"
#include "play/SongPreload.h"
#include "song/ScreenMakers.h"
#include "util/CoolUtil.h"
#include "util/DocumentRoot.h"
#include "video/BackgroundVideo.h"
#include "video/GlobalVideo.h"
#include "widgets/Alphabet.h"
#include "widgets/FooterLine.h"

namespace fs = std::filesystem;
using flixel::FlxG;

namespace {

// Starts one 0.4 second tween after the given delay. The y goal goes into the record only when
// given, so the dimming sheet, which passes none, fades without moving. The caller sets alpha to 0
// beforehand, as the tween starts from the current values.
void fadeTo(const std::shared_ptr<flixel::FlxBasic>& target, double alpha, std::optional<double> y,
            double delay) {
    auto values = std::make_shared<platform::DynamicRecord>();
    values->set("alpha", alpha);
    if (y) values->set("y", *y);
    flixel::tweens::TweenOptions options;
    options.ease = flixel::tweens::FlxEase::quartInOut;
    options.startDelay = delay;
    flixel::tweens::FlxTween::tween(flixel::reflect::ObjectRef(target), platform::Dynamic(values), 0.4,
                                    options);
}

}  // namespace

std::string PauseSubState::offsetLine(double offset) {
    return "Additive Offset (Left, Right): " + platform::formatFloat(offset) +
           " - Description - Adds value to global offset, per song.";
}

// The result ends in a slash because moveOffsetFile appends the file name directly. It is empty
// when the folder made from the song's title is not a plain name, which keeps the path inside the
// data folder, or when there is no content root; callers must test for that before building a
// path.
std::string PauseSubState::offsetFolder(const SongSession& session) {
    const std::string name = session.SONG.get("song").stringOr("");
    const std::string folder = Paths::songFolder(name);
    if (!platform::ContentPaths::isPlainName(folder)) return {};
    const fs::path root = platform::ContentPaths::root();
    if (root.empty()) return {};
    return (root / "data" / folder).string() + "/";
}

// The offset is stored in the file's name, not its contents, so a change is a rename. Both names
// go through formatFloat, and the old file is found only if its name matches that text exactly.
// False means the disk does not hold the new value.
bool PauseSubState::moveOffsetFile(const std::string& folder, double from, double to) {
    const std::string oldPath = folder + platform::formatFloat(from) + ".offset";
    const std::string newPath = folder + platform::formatFloat(to) + ".offset";
    std::error_code ec;
    if (!fs::is_regular_file(oldPath, ec)) {
        // Nothing to move: make the file of the new value so the file and the offset agree.
        TRACE("Offset file missing, created: " + newPath);
        // Opening the stream is enough to create the file; nothing is written, as the name carries
        // the value.
        std::ofstream out(newPath, std::ios::binary | std::ios::trunc);
        if (!out) {
            TRACE("Offset file cannot be created: " + newPath);
            return false;
        }
        return true;
    }
    // A file already at the new name only earns a trace: the rename replaces it, leaving one file
    // of that value.
    if (fs::exists(newPath, ec)) TRACE("Offset file replaced: " + newPath);
    // The rename sets or clears ec itself, so an error left by the checks above is not taken for
    // its own.
    fs::rename(oldPath, newPath, ec);
    if (ec) {
        TRACE("Offset file cannot be renamed to " + newPath + " (" + ec.message() + ")");
        return false;
    }
    return true;
}

namespace {
// Also proves that PlayState::instance is not null, which takeOffVideo relies on when it uses the
// instance.
bool songUsesVideo() {
    return PlayState::instance && PlayState::instance->useVideo;
}

void dropResume(std::vector<std::string>& items) {
    items.erase(std::remove(items.begin(), items.end(), "Resume"), items.end());
}

// Restart and exit stop the background video and take it off the song.
void takeOffVideo() {
    if (!songUsesVideo()) return;
    if (BackgroundVideo* handler = GlobalVideo::get()) handler->stop();
    PlayState::instance->remove(PlayState::instance->videoSprite);
    PlayState::instance->removedVideo = true;
}
}  // namespace

PauseSubState::PauseSubState(double, double, SongSession& session) : _session(session) {
    // A song with a background video cannot be resumed from here; a running video waits.
    if (songUsesVideo()) {
        // Must come before buildRows, so that the rows and the entries keep the same indexes.
        dropResume(menuItems);
        if (BackgroundVideo* handler = GlobalVideo::get(); handler && handler->flag("playing"))
            handler->pause();
    }
    pauseMusic = std::make_shared<flixel::system::FlxSound>();
    pauseMusic->loadEmbedded(flixel::system::FlxSoundAsset(Paths::music(std::string(content::music::kPause))),
                             true, true);
    // Silent before it plays; update raises the volume from here.
    pauseMusic->set_volume(0);
    const int32_t half = static_cast<int32_t>(std::floor(pauseMusic->get_length() / 2));
    // Starts at a random point in the first half: a 120000 ms track begins somewhere from 0 to
    // 60000. A zero length, or no random source, starts it at 0.
    pauseMusic->play(false, FlxG::random ? FlxG::random->int_(0, std::max(0, half)) : 0);
    if (FlxG::sound) FlxG::sound->list->add(pauseMusic);

    auto bg = std::make_shared<flixel::FlxSprite>(0, 0);
    bg->makeGraphic(FlxG::width, FlxG::height, flixel::util::FlxColor(0xFF000000u));
    bg->set_alpha(0);
    bg->scrollFactor->set(0, 0);
    add(bg);

    const std::string font = Paths::font("vcr.ttf");
    auto levelInfo =
        std::make_shared<flixel::text::FlxText>(20, 15, 0, _session.SONG.get("song").stringOr(""), 32);
    levelInfo->scrollFactor->set(0, 0);
    levelInfo->setFormat(font, 32);
    levelInfo->updateHitbox();
    add(levelInfo);

    std::string difficulty = CoolUtil::difficultyFromInt(_session.storyDifficulty).value_or("");
    for (char& c : difficulty) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto levelDifficulty = std::make_shared<flixel::text::FlxText>(20, 47, 0, difficulty, 32);
    levelDifficulty->scrollFactor->set(0, 0);
    levelDifficulty->setFormat(font, 32);
    levelDifficulty->updateHitbox();
    add(levelDifficulty);

    for (const auto& t : {levelInfo, levelDifficulty}) {
        t->set_alpha(0);
        // Right-aligned with a 20 pixel margin: on a 1280 wide screen a 300 wide text gets x 960
        // and ends at 1260. The font has to be set first, since it decides the width.
        t->x = FlxG::width - (t->get_width() + 20);
    }

    fadeTo(bg, 0.6, std::nullopt, 0);
    fadeTo(levelInfo, 1, 20.0, 0.3);
    // Slides down 5 pixels, from 47 to 52, as the title does from 15 to 20. The delays of 0, 0.3
    // and 0.5 stagger the three fades, the last ending 0.9 seconds in.
    fadeTo(levelDifficulty, 1, levelDifficulty->y + 5, 0.5);

    grpMenuShit = std::make_shared<flixel::group::FlxTypedGroup<Alphabet>>();
    add(grpMenuShit);

    perSongOffset =
        std::make_shared<flixel::text::FlxText>(5, footer::y(), 0, offsetLine(_session.songOffset), 12);
    perSongOffset->scrollFactor->set(0, 0);
    footer::format(*perSongOffset);
    add(perSongOffset);

    buildRows();
    changeSelection();
    useTopCamera();
}

// Only adds rows, at y 30, 100, 170 and so on, so a caller replacing the list must clear the group
// first. targetY starts as the plain index; changeSelection then places the rows around the
// cursor.
void PauseSubState::buildRows() {
    for (size_t i = 0; i < menuItems.size(); ++i) {
        auto row =
            std::make_shared<Alphabet>(0, 30 + 70.0 * static_cast<double>(i), menuItems[i], true, false);
        row->isMenuItem = true;
        row->targetY = static_cast<double>(i);
        grpMenuShit->add(row);
    }
}

// The last camera in the list draws over the others, so the menu stays above the song's own
// cameras. With no cameras the current setting is kept.
void PauseSubState::useTopCamera() {
    if (!FlxG::cameras || FlxG::cameras->list->empty()) return;
    set_cameras(std::make_shared<flixel::FlxCameraList>(flixel::FlxCameraList{FlxG::cameras->list->back()}));
}

// Wraps at both ends: with three rows, 2 + 1 gives 0 and 0 - 1 gives 2. A change of 0 pulls the
// cursor back into range and places the rows, which is why it follows each buildRows.
void PauseSubState::changeSelection(int32_t change) {
    const auto count = static_cast<int32_t>(menuItems.size());
    curSelected += change;
    if (curSelected < 0) curSelected = count - 1;
    if (curSelected >= count) curSelected = 0;
    Alphabet::placeMenuRows(*grpMenuShit, curSelected);
}

// The session takes the new offset even when the folder is refused or the file cannot be moved;
// the text shows the session's value.
void PauseSubState::changeOffset(double d) {
    const double old = _session.songOffset;
    _session.songOffset += d;
    const std::string folder = offsetFolder(_session);
    if (folder.empty())
        TRACE("Song folder name refused for the offset file");
    else
        moveOffsetFile(folder, old, _session.songOffset);
    perSongOffset->set_text(offsetLine(_session.songOffset));
    // Only the first change swaps the menu for one without a resume entry, so the song must be
    // restarted or left. Later changes leave the rows and cursor alone. At the swap, a cursor at 2
    // falls outside the two new entries and returns to 0.
    if (offsetChanged) return;
    grpMenuShit->clear();
    menuItems = {"Restart Song", "Exit to menu"};
    buildRows();
    changeSelection();
    useTopCamera();
    offsetChanged = true;
}

void PauseSubState::update(double elapsed) {
    // Adds 0.01 per second of elapsed time, so the climb from silence to 0.5 takes about 50
    // seconds.
    if (pauseMusic && pauseMusic->get_volume() < 0.5)
        pauseMusic->set_volume(pauseMusic->get_volume() + 0.01 * elapsed);

    MusicBeatSubstate::update(elapsed);
    if (songUsesVideo()) dropResume(menuItems);
    // Stands after the base update, so the menu keeps animating while it leaves but no second
    // choice can be made.
    if (_leaving) return;

    auto controls = get_controls();
    bool up = controls && controls->get_UP_P();
    bool down = controls && controls->get_DOWN_P();
    bool left = controls && controls->get_LEFT_P();
    bool right = controls && controls->get_RIGHT_P();
    // An active pad replaces the four directions read from the controls rather than adding to
    // them. Accept is still read from the controls.
    if (FlxG::gamepads && FlxG::gamepads->lastActive && KeyBinds::gamepad) {
        const auto& pad = FlxG::gamepads->lastActive;
        up = pad->justPressed->get_DPAD_UP();
        down = pad->justPressed->get_DPAD_DOWN();
        left = pad->justPressed->get_DPAD_LEFT();
        right = pad->justPressed->get_DPAD_RIGHT();
    }
    const bool accepted = controls && controls->get_ACCEPT();

    // One move a frame, with up winning over down, left and right. It is applied before accept is
    // handled, so both in the same frame choose the newly selected entry.
    if (up)
        changeSelection(-1);
    else if (down)
        changeSelection(1);
    else if (left)
        changeOffset(-1);
    else if (right)
        changeOffset(1);

    if (!accepted || menuItems.empty()) return;
    const std::string choice = menuItems[static_cast<size_t>(curSelected)];
    if (choice == "Resume") {
        _leaving = true;
        close();
    } else if (choice == "Restart Song") {
        _leaving = true;
        takeOffVideo();
        if (_session.luaModchart) {
            // The script is told to die while the session still holds it; clearing the pointer
            // first would lose the object to call.
            _session.luaModchart->die();
            _session.luaModchart = nullptr;
        }
        // Whatever the kept pictures lost since, decoded on workers as a menu's choice is.
        if (!_session.SONG.isNull()) SongPreload::choose(_session.SONG, _session.storyWeek, 4);
        FlxG::resetState();
    } else if (choice == "Exit to menu") {
        _leaving = true;
        takeOffVideo();
        // Leaving a replay writes these fixed values into the player's save, so it has to be
        // tested before loadRep is cleared below.
        if (_session.loadRep && FlxG::save) {
            FlxG::save->data.set("botplay", false);
            FlxG::save->data.set("scrollSpeed", 1);
            FlxG::save->data.set("downscroll", false);
        }
        _session.loadRep = false;
        if (_session.luaModchart) {
            _session.luaModchart->die();
            _session.luaModchart = nullptr;
        }
        if (FlxG::save) {
            const platform::Dynamic& cap = FlxG::save->data.get("fpsCap");
            // Only a numeric cap above 290 is brought down: 300 becomes 290, while 290 or 120 is
            // left as it is. The saved value is not rewritten here.
            if (cap.isNumber() && cap.floatOr(0) > 290) DocumentRoot::capFrameRate(290);
        }
        FlxG::switchState(ScreenMakers::mainMenu());
    }
}

void PauseSubState::destroy() {
    if (pauseMusic) {
        // Taken off the shared sound list before it is destroyed, so the list does not keep a dead
        // sound.
        if (FlxG::sound) FlxG::sound->list->remove(pauseMusic);
        pauseMusic->destroy();
    }
    MusicBeatSubstate::destroy();
}
