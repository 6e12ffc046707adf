/*
 * Drives a song from its countdown to the screen that follows it. startCountdown puts the song
 * clock five beats before zero, update moves it on each frame, and startSong starts the music once
 * it reaches zero. From then on stepHit checks the clock against the music and resyncVocals
 * corrects it. Callers that interrupt the song set paused before openSubState, which stops the
 * sound; closeSubState starts it again. endSong does its work once, saves the results and hands
 * over to the ending for an offset test, a story song or free play.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

#include "characters/CharacterLook.h"
#include "chart/Song.h"
#include "content/ContentTable.h"
#include "content/Paths.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxSubState.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/math/FlxMath.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/reflect/Registry.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/ui/FlxBar.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxSave.h"
#include "engine/util/FlxTimer.h"
#include "input/Controls.h"
#include "platform/Printable.h"
#include "platform/Trace.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "play/GameOverSubstate.h"
#include "play/PauseSubState.h"
#include "play/PlayState.h"
#include "play/ResultsScreen.h"
#include "play/SongPreload.h"
#include "play/StrumboPause.h"
#include "scoring/Highscore.h"
#include "scoring/Ratings.h"
#include "scoring/Replay.h"
#include "scoring/WeekProgress.h"
#include "song/Conductor.h"
#include "song/ScreenMakers.h"
#include "util/DocumentRoot.h"
#include "util/GamePortal.h"
#include "util/HelperFunctions.h"
#include "util/Presence.h"
#include "util/RecordField.h"
#include "video/BackgroundVideo.h"
#include "video/GlobalVideo.h"
#include "video/MP4Handler.h"

using flixel::FlxG;
using flixel::FlxSprite;
using platform::Dynamic;

namespace {

// Null when there is no sound front end or no music has been set, so callers test the result
// before using it.
std::shared_ptr<flixel::system::FlxSound> music() {
    return FlxG::sound ? FlxG::sound->music : nullptr;
}

// Takes the key as a pointer to its getter, which lets one place make the null checks. Without a
// keyboard no key counts as pressed.
bool justPressed(bool (flixel::input::keyboard::FlxKeyList::*key)() const) {
    return FlxG::keys && FlxG::keys->justPressed && ((*FlxG::keys->justPressed).*key)();
}

std::string accText(double accuracy) {
    return RecordField::text(Dynamic(HelperFunctions::truncateFloat(accuracy, 2)));
}

}  // namespace

// ---- countdown and song start ----

void PlayState::startCountdown() {
    inCutscene = false;
    // Both rows of arrows are made before the script's start call below, so they already exist
    // when the script begins.
    _noteField.generateStaticArrows(0);
    _noteField.generateStaticArrows(1);
    if (executeModchart) {
        // The maker may be unset, in which case the song runs without a script and the later null
        // tests skip it.
        _session.luaModchart = ScreenMakers::modchart ? ScreenMakers::modchart(_session) : nullptr;
        if (_session.luaModchart)
            _session.luaModchart->call("start", content::songFolder(_session.SONG.get("song").toString()));
    }
    talking = false;
    startedCountdown = true;
    // At 500 milliseconds a beat the clock starts at -2500. The timer then ticks five times, one
    // beat apart, with the last tick due as the clock reaches zero.
    Conductor::songPosition = 0 - Conductor::crochet * 5;
    countdownTicks = 0;
    startTimer = std::make_shared<flixel::util::FlxTimer>();
    startTimer->start(
        Conductor::crochet / 1000, [this](flixel::util::FlxTimer&) { countdownTick(); }, 5);
}

// Runs on each of the five timer ticks. Ticks 0 to 3 have a sound and ticks 1 to 3 a picture, so
// the last tick just moves the characters.
void PlayState::countdownTick() {
    if (_session.dadSprite) _session.dadSprite->dance();
    if (_session.gfSprite) _session.gfSprite->dance();
    if (_session.boyfriendSprite) _session.boyfriendSprite->playAnim("idle");

    const bool pixel = _session.curStage == "school" || _session.curStage == "schoolEvil";
    static const std::array<std::string, 3> plain = {"ready", "set", "go"};
    static const std::array<std::string, 3> pixelArt = {"weeb/pixelUI/ready-pixel", "weeb/pixelUI/set-pixel",
                                                        "weeb/pixelUI/date-pixel"};
    const auto& images = pixel ? pixelArt : plain;
    const std::string suffix = pixel ? "-pixel" : "";
    static const std::array<const char*, 4> sounds = {"intro3", "intro2", "intro1", "introGo"};

    // The count written by name may be anything: only ticks 0 to 3 sound and show.
    const int32_t tick = countdownTicks;
    if (tick >= 0 && tick < 4 && FlxG::sound)
        FlxG::sound->play(Paths::sound(sounds[static_cast<size_t>(tick)] + suffix), 0.6);
    if (tick >= 1 && tick <= 3) {
        auto spr = std::make_shared<FlxSprite>();
        // The picture list starts one tick later than the sounds: tick 1 shows entry 0.
        spr->loadGraphic(Paths::image(images[static_cast<size_t>(tick - 1)]));
        spr->scrollFactor->set(0, 0);
        const bool school = _session.curStage.starts_with("school");
        const auto scale = [&] {
            if (school)
                spr->setGraphicSize(static_cast<int32_t>(spr->get_width() * CharacterLook::pixelZoom));
        };
        // The order matters on school stages, because screenCenter goes by the hitbox and
        // setGraphicSize changes the scale but not the hitbox. Only the third picture is centred
        // by its enlarged size. On other stages nothing is scaled.
        if (tick == 1) {
            spr->updateHitbox();
            scale();
        } else if (tick == 2) {
            scale();
        } else {
            scale();
            spr->updateHitbox();
        }
        spr->screenCenter(flixel::util::FlxAxes::XY);
        add(spr);
        // The shift is made before the tween reads y, so the tween's target equals the current y.
        // The picture stays where it is and fades out over one beat.
        spr->set_y(spr->y + 100);
        flixel::tweens::TweenOptions options;
        options.ease = flixel::tweens::FlxEase::cubeInOut;
        // A weak pointer, so the tween's callback does not keep the picture alive or touch one
        // that is already gone.
        std::weak_ptr<FlxSprite> weak = spr;
        options.onComplete = [weak](flixel::tweens::FlxTween&) {
            if (auto s = weak.lock()) s->destroy();
        };
        flixel::tweens::FlxTween::tween(spr, flixel::reflect::record({{"y", spr->y}, {"alpha", 0.0}}),
                                        Conductor::crochet / 1000, std::move(options));
    }
    // Stops at the largest value, as going past it would overflow a signed integer.
    if (countdownTicks < std::numeric_limits<int32_t>::max()) ++countdownTicks;
}

void PlayState::startSong() {
    startingSong = false;
    songStarted = true;
    // Starts the frame timing from now, so the time spent in the countdown is not added to
    // songTime by the first frame.
    previousFrameTime = FlxG::game ? FlxG::game->ticks : 0;
    lastReportedPlayheadPosition = 0;

    const std::string title = _session.SONG.get("song").stringOr("");
    if (!paused && FlxG::sound) FlxG::sound->playMusic(Paths::inst(title), 1, false);
    if (auto m = music()) {
        // The music belongs to the sound front end and can outlast this screen. The weak pointer
        // keeps the callback from holding the screen alive or calling into one that was destroyed.
        std::weak_ptr<PlayState> self = std::static_pointer_cast<PlayState>(shared_from_this());
        m->onComplete = [self] {
            if (auto s = self.lock()) s->endSong();
        };
        songLength = m->get_length();
    } else {
        TRACE("No instrumental for " + platform::printable(title) + ": the song runs on its clock");
    }
    if (vocals) vocals->play();
    // A background video started before the song waited for it (one taken off, by a game over
    // during the countdown, stays off).
    if (useVideo && !removedVideo)
        if (BackgroundVideo* handler = GlobalVideo::get()) handler->resume();

    _hud.rebuildSongPosition();

    // These are the same five songs that have a rule in kCheers. A new cheer rule needs its song
    // here too, or girlfriendCheers returns before reading it.
    const std::array<std::string_view, 5> headBang = {
        content::kWeeks[1].songs[0], content::kWeeks[3].songs[1], content::kWeeks[3].songs[2],
        content::kWeeks[5].songs[0], content::kWeeks[5].songs[1]};
    allowedToHeadbang = std::find(headBang.begin(), headBang.end(), curSong) != headBang.end();

    Presence::change(detailsText + " " + title + " (" + storyDifficultyText + ") " +
                         Ratings::GenerateLetterRank(accuracy, _session.songState()),
                     "\nAcc: " + accText(accuracy) + "% | Score: " + std::to_string(songScore) +
                         " | Misses: " + std::to_string(_session.judged.misses),
                     iconRPC);
}

// ---- the frame ----

void PlayState::update(double elapsed) {
    // A refused song gets the plain state update and none of the play logic below.
    if (_refused) {
        FlxState::update(elapsed);
        return;
    }
    if (_waitingForPictures) {
        // The frame that finds them done builds the scene and runs on, as a switch's frame does.
        if (!SongPreload::ready()) return;
        _waitingForPictures = false;
        buildScene();
    }
    // Grows by a fixed amount each frame and serves as the angle for floatOpponent.
    floatvalve += 0.06;
    perfectMode = false;
    if (_session.switches.botPlay && justPressed(&flixel::input::keyboard::FlxKeyList::get_ONE) && camHUD)
        camHUD->set_visible(!camHUD->visible);
    explosionAndShakes();
    checkVideoEnded();
    scriptFrame(elapsed);
    countHitsPerSecond();
    if (justPressed(&flixel::input::keyboard::FlxKeyList::get_NINE)) _hud.toggleOldIcon();
    _stage.frame(elapsed);

    // The blocks above run before the base update, the rest of the frame after it.
    MusicBeatState::update(elapsed);

    _hud.updateScore();
    pauseOnRequest();
    if (justPressed(&flixel::input::keyboard::FlxKeyList::get_SEVEN)) {
        videoCleanUp();
        leaveForChartEditor();
    }
    floatOpponent();
    _hud.updateIcons();
    if (justPressed(&flixel::input::keyboard::FlxKeyList::get_SIX)) {
        videoCleanUp();
        leaveForEditor(ScreenMakers::animationDebug(_session.SONG.get("player2").stringOr("bf")));
    }
    // The player's offsets: no video clean-up for this key.
    if (justPressed(&flixel::input::keyboard::FlxKeyList::get_ZERO))
        leaveForEditor(ScreenMakers::animationDebug(_session.SONG.get("player1").stringOr("bf")));

    // The clock moves first, then the camera and beat tweaks follow. startSong may be called from
    // in here, so the song can begin in the middle of a frame.
    advanceSongClock();
    sectionFrame();
    easeCameraZoom();
    songBeatTweaks();

    // gameOver sets paused, so pressing R in the same frame does not open a second game-over
    // screen below.
    if (health <= 0 && !paused) gameOver();
    if (RecordField::truthy(RecordField::saved("resetButton")) &&
        justPressed(&flixel::input::keyboard::FlxKeyList::get_R) && !paused)
        gameOver();

    _noteField.spawnNotes();
    // Placed after spawnNotes, so the frame that brings out the last note is also the one that
    // starts loading the next screen.
    decodeNextScreenAhead();
    if (generatedMusic) _noteField.updateNotes();
    _noteField.resetCpuStrums();
    if (!inCutscene) keyShit();

    if (justPressed(&flixel::input::keyboard::FlxKeyList::get_ONE)) endSong();
    // Harmless after the ONE key has just ended the song, since endSong has set _songEnded by
    // then.
    endWhenAllJudged();
}

// Hits of the last second, oldest last.
void PlayState::countHitsPerSecond() {
    // Relies on the newest hit being at the front, since removal stops at the first entry from the
    // back that is recent enough. With now at 5000, a hit at 3999 is dropped and one at 4000 is
    // kept.
    const double now = static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::system_clock::now().time_since_epoch())
                                               .count());
    while (!notesHitArray.empty() && notesHitArray.back() + 1000 < now) notesHitArray.pop_back();
    nps = static_cast<int32_t>(notesHitArray.size());
    maxNPS = std::max(maxNPS, nps);
}

void PlayState::pauseOnRequest() {
    const auto controls = get_controls();
    if (!controls || !controls->get_PAUSE() || !startedCountdown || !canPause) return;
    persistentUpdate = false;
    persistentDraw = true;
    // Must be set before openSubState, which stops the music, the vocals and the countdown timer
    // only when it finds this flag.
    paused = true;
    // A draw from 0 to 100 falls below 0.1 about once in a thousand pauses. That case leaves the
    // song for another state instead of opening a menu over it.
    if (FlxG::random && FlxG::random->float_(0, 100) < 0.1) {
        TRACE("STRUMBO MAN EASTER EGG");
        FlxG::switchState(std::make_shared<StrumboPause>());
    } else {
        const auto pos = _session.boyfriendSprite ? _session.boyfriendSprite->getScreenPosition() : nullptr;
        const double px = pos ? pos->get_x() : 0, py = pos ? pos->get_y() : 0;
        // The menu maker is used when one is set; otherwise the standard pause menu is opened at
        // the player character's screen position.
        openSubState(makePauseMenu ? makePauseMenu(px, py)
                                   : std::make_shared<PauseSubState>(px, py, _session));
    }
}

// The song clock runs on frame time; the step hook keeps the vocals on the music.
void PlayState::advanceSongClock() {
    // During the count-in the clock climbs from its negative start, and the first frame to reach
    // zero starts the music. The rest of the timing below is left for the next frame.
    if (startingSong) {
        // A song ended during its count-in (ONE) never starts its music.
        if (startedCountdown && !_songEnded) {
            Conductor::songPosition += FlxG::elapsed * 1000;
            if (Conductor::songPosition >= 0) startSong();
        }
        return;
    }
    if (_songEnded) return;
    Conductor::songPosition += FlxG::elapsed * 1000;
    songPositionBar = Conductor::songPosition;
    if (paused) return;
    const int32_t ticks = FlxG::game ? FlxG::game->ticks : 0;
    // Wide: the last frame's time can be written by name with any Int.
    songTime += static_cast<double>(int64_t{ticks} - previousFrameTime);
    previousFrameTime = ticks;
    // Averages the tick-based time with the song position whenever the position has moved: 1016
    // and 1000 give 1008. This smooths out uneven frames.
    if (Conductor::lastSongPos != Conductor::songPosition) {
        songTime = (songTime + Conductor::songPosition) / 2;
        Conductor::lastSongPos = Conductor::songPosition;
    }
}

// The beat's zoom pulses ease back to the resting zoom.
void PlayState::easeCameraZoom() {
    if (!camZooming || !FlxG::camera) return;
    // Removes 5% of the distance to the resting zoom per frame: with a rest of 1.05, a zoom of
    // 1.065 becomes 1.06425. The HUD eases towards 1 in the same way.
    FlxG::camera->set_zoom(defaultCamZoom + (FlxG::camera->zoom - defaultCamZoom) * 0.95);
    if (camHUD) camHUD->set_zoom(1 + (camHUD->zoom - 1) * 0.95);
}

// A song without an instrumental has no completion to end it: it ends once every note is judged.
void PlayState::endWhenAllJudged() {
    const auto& notes = _noteField.notes;
    // Notes still waiting to spawn and notes on screen must both have run out. While an
    // instrumental is playing, its own completion callback ends the song instead.
    if (songStarted && !_songEnded && _noteField.unspawnNotes.empty() && notes && notes->length == 0) {
        const auto m = music();
        if (!m || !m->get_playing()) {
            if (!paused) endSong();
        }
    }
}

// Freezes and hides the song, then opens the game-over screen over it. paused also keeps update
// from calling this again.
void PlayState::gameOver() {
    if (_session.boyfriend) _session.boyfriend->stunned = true;
    CharacterLook::firemode = false;
    persistentUpdate = false;
    persistentDraw = false;
    paused = true;
    if (vocals) vocals->stop();
    if (auto m = music()) m->stop();
    // The game-over screen and every way out of it leave the song: its video stops here, as the
    // pause menu's exit and the song's end stop it.
    videoCleanUp();
    TRACE("game over requested");
    const auto pos = _session.boyfriendSprite ? _session.boyfriendSprite->getScreenPosition() : nullptr;
    const double gx = pos ? pos->get_x() : 0, gy = pos ? pos->get_y() : 0;
    openSubState(makeGameOver ? makeGameOver(gx, gy) : std::make_shared<GameOverSubstate>(gx, gy, _session));
    // Written after openSubState, because that call has just set the presence to its paused text
    // and this must replace it.
    Presence::change("GAME OVER -- " + _session.SONG.get("song").stringOr("") + " (" + storyDifficultyText +
                         ") " + Ratings::GenerateLetterRank(accuracy, _session.songState()),
                     "\nAcc: " + accText(accuracy) + "% | Score: " + std::to_string(songScore) +
                         " | Misses: " + std::to_string(_session.judged.misses),
                     iconRPC);
}

void PlayState::leaveForChartEditor() {
    Presence::change("Chart Editor", std::nullopt, std::nullopt, true);
    leaveForEditor(ScreenMakers::chartEditor());
}

void PlayState::leaveForEditor(std::shared_ptr<flixel::FlxState> editor) {
    // The caller's frame goes on after this, so the key listener and the script are taken down
    // here and their pointers cleared. Later steps of the same frame then find no script and skip
    // it.
    FlxG::switchState(std::move(editor));
    if (_keyStage) {
        _keyStage->removeEventListener(platform::KeyboardEvent::KEY_DOWN, _keyListener);
        _keyStage = nullptr;
    }
    if (_session.luaModchart) {
        _session.luaModchart->die();
        _session.luaModchart = nullptr;
    }
}

// ---- step hook ----

void PlayState::stepHit() {
    MusicBeatState::stepHit();
    // Without a playing instrumental (none was found) the song keeps to its own clock.
    if (const auto m = music(); m && m->get_playing()) {
        const double t = m->get_time(), p = Conductor::songPosition;
        // Differences of up to 20 milliseconds are left alone, as each correction restarts the
        // sounds. With the clock at 1000, a music time of 1025 is corrected and one of 1015 is
        // not.
        if (t > p + 20 || t < p - 20) resyncVocals();
        songLength = m->get_length();
    }
    if (executeModchart && _session.luaModchart) {
        // The variable is set before the call, so the script's handler already reads the new step.
        _session.luaModchart->setVar("curStep", Dynamic(static_cast<double>(curStep)));
        _session.luaModchart->call("stepHit", static_cast<double>(curStep));
    }
    fillPresence("Acc: ");
    Presence::change(_presenceDetails, _presenceState, _presenceIcon, true,
                     songLength - Conductor::songPosition);
    scriptedStep(curStep);
}

void PlayState::fillPresence(const char* statePrefix) {
    // Built in the screen's own strings, as this runs every step.
    const platform::Dynamic& name = _session.SONG.get("song");
    // assign and append reuse the memory the strings already hold, which saves building new ones
    // on each step.
    _presenceDetails.assign(detailsText).append(" ");
    if (name.isString()) _presenceDetails.append(name.asString());
    _presenceDetails.append(" (").append(storyDifficultyText).append(") ");
    Ratings::GenerateLetterRank(accuracy, _session.songState(), _presenceRank);
    _presenceDetails.append(_presenceRank);
    // Created on first use and then refilled, so its memory is kept as well.
    if (!_presenceState) _presenceState.emplace();
    _presenceState->assign(statePrefix).append(accText(accuracy)).append("% | Score: ");
    _presenceState->append(std::to_string(songScore))
        .append(" | Misses: ")
        .append(std::to_string(_session.judged.misses));
    _presenceIcon = iconRPC;
}

// ---- pause, focus and resume ----

void PlayState::openSubState(std::shared_ptr<flixel::FlxSubState> subState_) {
    // Acts only when the caller has set paused; a substate opened without it leaves the music
    // running.
    if (paused) {
        if (auto m = music()) {
            m->pause();
            if (vocals) vocals->pause();
        }
        Presence::change("PAUSED on " + _session.SONG.get("song").stringOr("") + " (" + storyDifficultyText +
                             ") " + Ratings::GenerateLetterRank(accuracy, _session.songState()),
                         "Acc: " + accText(accuracy) + "% | Score: " + std::to_string(songScore) +
                             " | Misses: " + std::to_string(_session.judged.misses),
                         iconRPC);
        // Freezes the countdown where it stands; closeSubState sets the timer going again with its
        // remaining ticks.
        if (startTimer && !startTimer->finished) startTimer->active = false;
    }
    MusicBeatState::openSubState(std::move(subState_));
}

void PlayState::closeSubState() {
    if (paused) {
        // Skipped during the count-in, since resyncVocals plays the music and would start the song
        // before the clock reaches zero.
        if (music() && !startingSong) resyncVocals();
        if (startTimer && !startTimer->finished) startTimer->active = true;
        paused = false;
        const std::string song = _session.SONG.get("song").stringOr("");
        const std::string rank = Ratings::GenerateLetterRank(accuracy, _session.songState());
        // With the countdown over, or no timer at all, the remaining song time is shown as well.
        // During the countdown there is no running song to time.
        if (!startTimer || startTimer->finished)
            Presence::change(detailsText + " " + song + " (" + storyDifficultyText + ") " + rank,
                             "\nAcc: " + accText(accuracy) + "% | Score: " + std::to_string(songScore) +
                                 " | Misses: " + std::to_string(_session.judged.misses),
                             iconRPC, true, songLength - Conductor::songPosition);
        else
            Presence::change(detailsText, song + " (" + storyDifficultyText + ") " + rank, iconRPC);
    }
    MusicBeatState::closeSubState();
}

// The music leads: the song clock and the vocals both take its time. Without music it returns with
// the vocals paused, so stepHit and closeSubState make sure there is some before calling.
void PlayState::resyncVocals() {
    if (vocals) vocals->pause();
    const auto m = music();
    if (!m) return;
    m->play();
    Conductor::songPosition = m->get_time();
    if (vocals) {
        vocals->set_time(Conductor::songPosition);
        vocals->play();
    }
    fillPresence("\nAcc: ");
    Presence::change(_presenceDetails, _presenceState, _presenceIcon);
}

void PlayState::focusOut() {
    // A song that is already paused has its menu or game-over screen open, and a second one must
    // not be stacked on it.
    if (paused) return;
    persistentUpdate = false;
    persistentDraw = true;
    paused = true;
    if (auto m = music()) {
        m->pause();
        if (vocals) vocals->pause();
    }
    const double x = _session.boyfriendSprite ? _session.boyfriendSprite->getScreenPosition()->get_x() : 0;
    const double y = _session.boyfriendSprite ? _session.boyfriendSprite->getScreenPosition()->get_y() : 0;
    openSubState(makePauseMenu ? makePauseMenu(x, y) : std::make_shared<PauseSubState>(x, y, _session));
}

// Coming back to the window resumes nothing: the pause menu stays up, and the song goes on when
// that menu closes.
void PlayState::focusIn() {}

// ---- end of song ----

PlayState::WayOut PlayState::wayOut() const {
    // An offset test wins over story mode. The song being played is still at the front of the
    // playlist, so another song follows only when the size is above 1. Story mode without its
    // second flag ends as free play.
    if (_session.offsetTesting) return WayOut::OffsetTest;
    if (_session.isStoryMode && _session.quillonthingidk)
        return _session.storyPlaylist.size() > 1 ? WayOut::NextStorySong : WayOut::EndOfWeek;
    return WayOut::FreePlay;
}

namespace {

// The chart key of a story song at the run's difficulty.
std::string storyChartKey(const std::string& song, int32_t difficulty) {
    // The early read and the real switch both build their key here, so the chart kept by the first
    // is found by the second.
    return Highscore::formatSong(content::scoreKey(song), difficulty);
}

}  // namespace

void PlayState::decodeNextScreenAhead() {
    // Passes once per song, when the last note has left the waiting list, so the loading happens
    // while the final notes are still being played.
    if (_nextScreenAhead || !songStarted || _songEnded || !_noteField.unspawnNotes.empty()) return;
    _nextScreenAhead = true;
    const ScreenMakers::Pictures* next = nullptr;
    switch (wayOut()) {
        case WayOut::OffsetTest:
            return;
        // Index 1 exists because wayOut reports this case only for a playlist longer than one. The
        // current song keeps index 0 until endStorySong removes it.
        case WayOut::NextStorySong: {
            // Its chart read now, kept for the switch, and its pictures decoded as a menu's choice.
            const std::string& song = _session.storyPlaylist[1];
            SongPreload::chooseChart(storyChartKey(song, _session.storyDifficulty), song, _session.storyWeek);
            return;
        }
        case WayOut::EndOfWeek:
            next = &ScreenMakers::mainMenuPictures;
            break;
        case WayOut::FreePlay:
            next = &ScreenMakers::freeplayPictures;
            break;
    }
    // The pointer leads to a replaceable maker, which may be unset; then nothing is loaded ahead.
    if (*next) SongPreload::decodeInBackground((*next)());
}

void PlayState::endSong() {
    // The music's completion, the ONE key and endWhenAllJudged can all arrive here for the same
    // song. Without this test the score would be counted and the screen switched twice.
    if (_songEnded) return;
    _songEnded = true;
    // Decided before anything changes, as the endings clear offsetTesting and shorten the playlist
    // that wayOut reads.
    const WayOut way = wayOut();
    // The records below reach the disk on a worker, once, after this frame's saves.
    Highscore::WriteLater writeLater;
    if (_keyStage) {
        _keyStage->removeEventListener(platform::KeyboardEvent::KEY_DOWN, _keyListener);
        _keyStage = nullptr;
    }
    endSongVideo();
    // Ended during the count-in: the remaining ticks (sounds, images) do not follow.
    if (startTimer && !startTimer->finished) startTimer->cancel();
    if (_session.isStoryMode) _session.campaignMisses = _session.judged.misses;
    finishReplay();
    if (RecordField::toFloat(RecordField::saved("fpsCap")) > 290)
        if (auto* stage = FlxG::get_stage(); stage && stage->get_numChildren() > 0)
            if (DocumentRoot::isRoot(stage->getChildAt(0).get())) DocumentRoot::capFrameRate(290);
    // The script is told to end before its pointer is dropped, and the null pointer then stops
    // further calls from this frame.
    if (_session.luaModchart) _session.luaModchart->die();
    _session.luaModchart.reset();
    // Keeps a pause request from opening a menu over the ending.
    canPause = false;
    if (auto m = music()) {
        m->set_volume(0);
        m->pause();
    }
    if (vocals) {
        vocals->set_volume(0);
        vocals->pause();
    }
    const std::string title = _session.SONG.get("song").stringOr("");
    // Only a chart marked as valid has its score and rank kept. The chart's title gives the key
    // for both.
    if (RecordField::truthy(_session.SONG.get("validScore"))) {
        const std::string key = content::scoreKey(title);
        Highscore::saveScore(key, songScore, _session.storyDifficulty);
        Highscore::saveCombo(key, Ratings::GenerateLetterRank(accuracy, _session.songState()),
                             _session.storyDifficulty);
    }
    TRACE("song ended: score " + std::to_string(songScore) + ", misses " +
          std::to_string(_session.judged.misses));

    // False when another state has already taken over. The endings still save their results then,
    // but do not switch screens or open anything.
    const bool current = FlxG::game && FlxG::get_state().get() == this;
    switch (way) {
        case WayOut::OffsetTest:
            return endOffsetTest(current);
        case WayOut::NextStorySong:
        case WayOut::EndOfWeek:
            return endStorySong(title, way == WayOut::NextStorySong, current);
        case WayOut::FreePlay:
            return endFreeplaySong(current);
    }
}

// A played song saves its replay; a replay played back gives the switches back.
void PlayState::finishReplay() {
    if (!_session.loadRep) {
        // Written on a worker. A replay that cannot be written is reported by the replay itself; the
        // score is still saved.
        if (_session.rep && !_session.rep->saveLater(_session.saveNotes, _session.saveJudge,
                                                     &_session.replayAna, _session.songState()))
            TRACE("Replay not saved; saving the score");
    } else {
        _session.switches.botPlay = false;
        _session.switches.scrollSpeed = 1;
        _session.switches.useDownscroll = false;
        // The player's own windows again.
        Conductor::recalculateTimings();
    }
}

void PlayState::endOffsetTest(bool current) {
    if (FlxG::sound) FlxG::sound->playMusic(Paths::music("freakyMenu"));
    _session.offsetTesting = false;
    if (current) FlxG::switchState(ScreenMakers::nextState(ScreenMakers::options(), _session, false));
    // Stores the measured offset under the key that generateSong reads, so it is added to note
    // times from the next song on.
    if (FlxG::save) FlxG::save->data.set("offset", offsetTest);
}

void PlayState::endStorySong(const std::string& title, bool another, bool current) {
    _session.campaignScore += songScore;
    const std::string finished = content::dashedLower(title);
    // Removes the finished song, which makes the next one the front entry that playNextStorySong
    // reads.
    if (!_session.storyPlaylist.empty()) _session.storyPlaylist.erase(_session.storyPlaylist.begin());
    if (another)
        playNextStorySong(finished, current);
    else
        endStoryWeek(finished, current);
}

void PlayState::playNextStorySong(const std::string& finished, bool current) {
    const std::string chartKey = storyChartKey(_session.storyPlaylist.front(), _session.storyDifficulty);
    TRACE("LOADING NEXT SONG");
    TRACE(chartKey);
    if (content::dashedLower(_session.storyPlaylist.front()) ==
        content::dashedLower(content::kWeeks[5].songs[1])) {
        const double zoom = FlxG::camera ? FlxG::camera->zoom : 1;
        // The picture is three screens wide and high and does not scroll. At a width of 1280 and a
        // zoom of 1.05 it runs from x = -1344 to 2496, which covers the view with room to spare.
        auto blackShit = std::make_shared<FlxSprite>(-FlxG::width * zoom, -FlxG::height * zoom);
        blackShit->makeGraphic(FlxG::width * 3, FlxG::height * 3, flixel::util::FlxColor(0xFF000000u));
        blackShit->scrollFactor->set(0, 0);
        add(blackShit);
        if (camHUD) camHUD->set_visible(false);
        if (FlxG::sound) FlxG::sound->play(Paths::sound("Lights_Shut_off"));
    }
    // Both halves of the transition are skipped, so one story song leads straight into the next.
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    // Hands the camera's follow point to the next song through the session; it is taken back below
    // when the chart cannot be loaded.
    _session.prevCamFollow = camFollow;
    try {
        // The chart read when the last notes came out, if it was (else read now).
        _session.setChart(SongPreload::chart(chartKey, _session.storyPlaylist.front()));
    } catch (const platform::Error& e) {
        // The finished song's score is saved already; the run cannot go on.
        TRACE(std::string("Next story chart missing: ") + e.what());
        _session.prevCamFollow.reset();
        if (auto m = music()) m->stop();
        if (current) FlxG::switchState(ScreenMakers::mainMenu());
        return;
    }
    // The story's first two songs lead into the next through a cutscene.
    if (const content::Key clip = content::cutsceneAfter(finished, false); !clip.empty()) {
        inCutscene = true;
        paused = true;
        // The next song's screen is made now and handed to the player along with the clip. It
        // shares this session, which already holds the new chart.
        if (current) video->playMP4(Paths::video(std::string(clip)), std::make_shared<PlayState>(_session));
    } else if (current) {
        ScreenMakers::loadAndSwitch(std::make_shared<PlayState>(_session), _session, false);
    }
    // Reached with or without a clip, and the failure path above stops the music itself before
    // returning.
    if (auto m = music()) m->stop();
}

void PlayState::endStoryWeek(const std::string& finished, bool current) {
    // The story's last song and the bonus song end with a video, then the main menu.
    const content::Key ending = content::cutsceneAfter(finished, true);
    // Set in memory here; the flush further down writes it out together with the unlocked weeks.
    if (finished == content::dashedLower(content::kBonusSong) && FlxG::save)
        FlxG::save->data.set("mirl", true);
    if (!ending.empty()) {
        // Story songs may have switched with transitions skipped, so the defaults are put back for
        // the way out after the video.
        transIn = flixel::addons::transition::FlxTransitionableState::defaultTransIn;
        transOut = flixel::addons::transition::FlxTransitionableState::defaultTransOut;
        inCutscene = true;
    }
    paused = true;
    if (auto m = music()) m->stop();
    if (vocals) vocals->stop();
    if (!ending.empty() && current)
        video->playMP4(Paths::video(std::string(ending)), ScreenMakers::mainMenu());
    _session.luaModchart.reset();
    // The week after this one opens (the last week when there is none after it).
    auto& open = WeekProgress::unlocked;
    // Finishing week 2 of a six-entry list opens entry 3. Week 5 would give 6, which is held to
    // the last entry, 5, and a negative result is held to 0. An empty list has no last entry,
    // hence the test.
    if (!open.empty())
        open[std::min<size_t>(static_cast<size_t>(std::max(0, _session.storyWeek + 1)), open.size() - 1)] =
            true;
    // The save takes a Dynamic array, so the flags are copied after the new week has been opened.
    Dynamic unlocked = Dynamic::array();
    for (bool week : open) unlocked.push(Dynamic(week));
    if (RecordField::truthy(_session.SONG.get("validScore"))) {
        GamePortal::unlock(GamePortal::Medal::week);  // nothing while no one is logged in
        // Uses the campaign total, to which endStorySong has already added this last song. The
        // mark read here is that of the last song's chart.
        Highscore::saveWeekScore(_session.storyWeek, _session.campaignScore, _session.storyDifficulty);
    }
    if (FlxG::save) {
        FlxG::save->data.set("weekUnlocked", unlocked);
        FlxG::save->flushLater();
    }
    // A run of songs without an ending of their own returns to the main menu.
    if (ending.empty() && current) FlxG::switchState(ScreenMakers::mainMenu());
}

void PlayState::endFreeplaySong(bool current) {
    TRACE("WENT BACK TO FREEPLAY??");
    paused = true;
    if (auto m = music()) m->stop();
    if (vocals) vocals->stop();
    // The sounds are stopped in any case, but a screen that is no longer shown must not open
    // results or switch states.
    if (!current) return;
    if (RecordField::truthy(RecordField::saved("scoreScreen"))) {
        TRACE("results screen requested");
        // The results open over this screen as a substate. paused is already set, so openSubState
        // takes its pausing path.
        openSubState(makeResults ? makeResults() : std::make_shared<ResultsScreen>(_session));
    } else {
        // As the results' way back: a replay watched to its end is over.
        _session.dropReplay();
        FlxG::switchState(ScreenMakers::freeplay());
    }
}
