/*
 * Holds the song screen's shared statics, the start and end of its life, and small operations that
 * its parts and scripts call. A screen is bound to one SongSession when made, and its cast and
 * script live there rather than in the screen. destroy takes back what the screen placed in
 * outside objects, such as its key listener, vocals and HUD camera; the destructor then drops the
 * focus listeners and the instance pointer.
 */
#include "play/PlayState.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSubState.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxBar.h"
#include "engine/util/FlxTimer.h"
#include "platform/Error.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "scoring/Ratings.h"
#include "song/Conductor.h"
#include "util/RecordField.h"
#include "video/MP4Handler.h"
#include "video/WebmHandler.h"

using flixel::FlxG;

// These three are references, so assigning or resetting one changes the note field's own pointer.
std::shared_ptr<PlayState::StrumGroup>& PlayState::strumLineNotes = NoteField::strumLineNotes;
std::shared_ptr<PlayState::StrumGroup>& PlayState::playerStrums = NoteField::playerStrums;
std::shared_ptr<PlayState::StrumGroup>& PlayState::cpuStrums = NoteField::cpuStrums;
PlayState* PlayState::instance = nullptr;
std::function<std::shared_ptr<flixel::FlxSubState>(double, double)> PlayState::makePauseMenu;
std::function<std::shared_ptr<flixel::FlxSubState>(double, double)> PlayState::makeGameOver;
std::function<std::shared_ptr<flixel::FlxSubState>()> PlayState::makeResults;
int32_t GameDimensions::width = 1280;
int32_t GameDimensions::height = 720;

void PlayState::resetStatics() {
    SongSession::current().reset();
    webmHandler = nullptr;
    strumLineNotes.reset();
    playerStrums.reset();
    cpuStrums.reset();
    Note::look = NoteLook();
    instance = nullptr;
    SongHud::songPosBG.reset();
    SongHud::songPosBar.reset();
    noteBools.assign(4, false);
    timeCurrently = timeCurrentlyR = 0;
}

PlayState::PlayState() : PlayState(SongSession::current()) {}

PlayState::PlayState(SongSession& session) : _session(session) {
    // Making the cutscene handler switches pause-on-focus-loss off and ends the menu music.
    video = std::make_shared<MP4Handler>();
    // A screen made by the factory joins this same session, even if another has been installed
    // since. The lambda holds a bare pointer, so the session must outlive it.
    factory = [s = &session] { return std::make_shared<PlayState>(*s); };
}

void PlayState::setSongSwitches() {
    SongSession::current().readSwitches();
}

bool PlayState::NearlyEquals(double value1, double value2, double unimportantDifference) {
    // Rounding comes first and can decide the result: 0.04 and 10 become 0.0 and 10.0, whose
    // difference of 10 is not below the default 10, although the raw difference is 9.96.
    const auto round1 = [](double v) { return std::round(v * 10) / 10; };
    return std::abs(round1(value1) - round1(value2)) < unimportantDifference;
}

void PlayState::destroy() {
    _songPictures.release();
    // Every way out of the song closes its script: a restart, the game-over screen's exits and the
    // main menu after a script failed to load included.
    if (_session.luaModchart && instance == this) {
        // The instance test matters because screens can share a session: one that is no longer the
        // running screen must not close its successor's script.
        _session.luaModchart->die();
        _session.luaModchart.reset();
    }
    if (_keyStage) {
        _keyStage->removeEventListener(platform::KeyboardEvent::KEY_DOWN, _keyListener);
        _keyStage = nullptr;
    }
    if (vocals) {
        vocals->stop();
        // Passing true splices the entry out instead of leaving an empty slot in the list.
        if (FlxG::sound && FlxG::sound->list) FlxG::sound->list->remove(vocals, true);
    }
    if (camHUD && FlxG::cameras) FlxG::cameras->remove(camHUD);
    MusicBeatState::destroy();
    _noteField.destroy();
    _popUps.destroy();
}

PlayState::~PlayState() {
    stopListeningToFocus();
    // A newer screen may already have set instance, and its pointer must survive this one's end.
    if (instance == this) instance = nullptr;
}

void PlayState::castCharacters(std::shared_ptr<Character> gf, std::shared_ptr<Character> dad,
                               std::shared_ptr<Boyfriend> boyfriend) {
    _session.castGirlfriend(std::move(gf));
    _session.castOpponent(std::move(dad));
    _session.castPlayer(std::move(boyfriend));
}

void PlayState::startCameraAt(double x, double y) {
    camFollow = std::make_shared<flixel::FlxObject>(0, 0, 1, 1);
    camFollow->setPosition(x, y);
}

void PlayState::noteCheck(const std::vector<bool>& controlArray, const NotePtr& note) {
    // With safeFrames at 10 this gives 166 ms. The offset below is positive for a late press, and
    // the rating is stored even if the lane is not pressed.
    const double window = std::floor(_session.switches.safeFrames / 60.0 * 1000);
    note->rating =
        Ratings::CalculateRating(Conductor::songPosition - note->strumTime, _session.songState(), window);
    // A lane past the flags counts as not pressed.
    const auto lane = static_cast<size_t>(note->noteData);
    if (note->noteData >= 0 && lane < controlArray.size() && controlArray[lane])
        goodNoteHit(note, getKeyPresses(note.get()) < mashing);
}

void PlayState::addOffset(const std::string& name, double x, double y) {
    if (!animOffsets) animOffsets.emplace();
    (*animOffsets)[name] = {x, y};
}

void PlayState::ohno() {
    if (_stage.room) _stage.room->set_visible(false);
    // A null character also fails the cast and is skipped.
    for (const auto& c : {_session.dad, _session.boyfriend})
        if (auto* sprite = dynamic_cast<flixel::FlxSprite*>(c.get())) sprite->set_visible(false);
}
