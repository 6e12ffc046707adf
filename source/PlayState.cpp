/*
 * Runs a song from creation to teardown around one clock, Conductor::songPosition. create reads
 * the settings and the chart, builds the strums and notes and starts the countdown; each update
 * moves the clock first, then spawns and updates notes, then handles input. The song ends through
 * the music's completion callback or through update's check for no notes left, and both lead to
 * endSong. Much of the state is static and outlives the screen, so SONG must be set before the
 * switch here, and destroy has to release the strum groups itself.
 */
#include "PlayState.h"

#include <cmath>

#include "Conductor.h"
#include "ContentTable.h"
#include "Paths.h"
#include "PlayStateChangeables.h"
#include "RecordField.h"
#include "Replay.h"
#include "StandInState.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"
#include "platform/Trace.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"

using flixel::FlxG;

// create clears the judgement counters and replay records for each song, but story progress,
// campaign totals and the characters stay until someone changes them or resetStatics runs.
platform::Dynamic PlayState::SONG;
bool PlayState::isStoryMode = false;
int32_t PlayState::storyWeek = 0;
std::vector<std::string> PlayState::storyPlaylist;
int32_t PlayState::storyDifficulty = 1;
int32_t PlayState::campaignScore = 0;
int32_t PlayState::campaignMisses = 0;
std::string PlayState::curStage;
int32_t PlayState::shits = 0;
int32_t PlayState::bads = 0;
int32_t PlayState::goods = 0;
int32_t PlayState::sicks = 0;
int32_t PlayState::misses = 0;
int32_t PlayState::highestCombo = 0;
bool PlayState::loadRep = false;
std::shared_ptr<Replay> PlayState::rep;
std::vector<std::array<double, 4>> PlayState::saveNotes;
std::vector<std::string> PlayState::saveJudge;
Analysis PlayState::replayAna;
bool PlayState::theFunne = true;
bool PlayState::offsetTesting = false;
double PlayState::songOffset = 0;
std::shared_ptr<PlayState::StrumGroup> PlayState::strumLineNotes;
std::shared_ptr<PlayState::StrumGroup> PlayState::playerStrums;
std::shared_ptr<PlayState::StrumGroup> PlayState::cpuStrums;
std::shared_ptr<SongCharacter> PlayState::dad;
std::shared_ptr<SongCharacter> PlayState::gf;
std::shared_ptr<SongCharacter> PlayState::boyfriend;
std::shared_ptr<SongScript> PlayState::luaModchart;

void PlayState::resetStatics() {
    SONG = platform::Dynamic();
    isStoryMode = false;
    storyWeek = 0;
    storyPlaylist.clear();
    storyDifficulty = 1;
    campaignScore = 0;
    campaignMisses = 0;
    curStage.clear();
    shits = bads = goods = sicks = misses = 0;
    highestCombo = 0;
    loadRep = false;
    rep.reset();
    saveNotes.clear();
    saveJudge.clear();
    replayAna = Analysis();
    theFunne = true;
    offsetTesting = false;
    songOffset = 0;
    strumLineNotes.reset();
    playerStrums.reset();
    cpuStrums.reset();
    dad.reset();
    gf.reset();
    boyfriend.reset();
    luaModchart.reset();
}

double PlayState::songSpeed() {
    // A switch of 1 defers to the chart: with a chart speed of 2.4 it gives 2.4, while a switch of
    // 1.5 gives 1.5. A chart without a speed counts as 1.
    if (PlayStateChangeables::scrollSpeed == 1) return SONG.get("speed").floatOr(1);
    return PlayStateChangeables::scrollSpeed;
}

bool PlayState::isPixelStage() {
    const std::string_view prefix = content::kWeeks[6].stage;
    // Only the start of the key is compared, and a curStage shorter than the prefix simply does
    // not match.
    return curStage.compare(0, prefix.size(), prefix) == 0;
}

PlayState::PlayState(bool demoBot) : _demoBot(demoBot) {}

void PlayState::setSongSwitches() {
    PlayStateChangeables::useDownscroll = RecordField::truthy(RecordField::saved("downscroll"));
    PlayStateChangeables::safeFrames = RecordField::toInt(RecordField::saved("frames"));
    PlayStateChangeables::scrollSpeed = RecordField::toFloat(RecordField::saved("scrollSpeed"));
    PlayStateChangeables::botPlay = RecordField::truthy(RecordField::saved("botplay"));
    PlayStateChangeables::Optimize = RecordField::truthy(RecordField::saved("optimize"));
}

void PlayState::create() {
    setSongSwitches();
    // Has to follow setSongSwitches, which would overwrite the flag with the saved setting.
    if (_demoBot) PlayStateChangeables::botPlay = true;
    // A song with a script runs with its scenery.
    if (luaModchart) PlayStateChangeables::Optimize = false;

    MusicBeatState::create();

    // A chart without a text stage leaves curStage as it was.
    if (const platform::Dynamic& stage = SONG.get("stage"); stage.isString()) curStage = stage.asString();

    if (FlxG::cameras) {
        camHUD = std::make_shared<flixel::FlxCamera>();
        // A fully transparent background lets the cameras beneath show through.
        camHUD->bgColor = 0;
        FlxG::cameras->add(camHUD, false);
    }

    sicks = bads = shits = goods = misses = 0;
    highestCombo = 0;
    saveNotes.clear();
    saveJudge.clear();
    replayAna = Analysis();

    Conductor::mapBPMChanges(SONG);
    Conductor::changeBPM(SONG.get("bpm").floatOr(0));

    strumLine = std::make_shared<flixel::FlxSprite>(0, 50);
    // On a 720 pixel high screen the line sits at y 555 instead of 50.
    if (PlayStateChangeables::useDownscroll) strumLine->set_y(FlxG::height - 165);
    strumLine->makeGraphic(FlxG::width, 10);
    strumLine->scrollFactor->set(0, 0);
    strumLine->visible = false;
    add(strumLine);

    strumLineNotes = std::make_shared<StrumGroup>();
    add(strumLineNotes);
    playerStrums = std::make_shared<StrumGroup>();
    cpuStrums = std::make_shared<StrumGroup>();

    Conductor::songPosition = -5000;
    generateSong(SONG.get("song").stringOr(""));

    if (loadRep && rep) {
        PlayStateChangeables::useDownscroll = RecordField::truthy(rep->replay.get("isDownscroll"));
        PlayStateChangeables::safeFrames = RecordField::toInt(rep->replay.get("sf"));
        PlayStateChangeables::botPlay = true;
    } else {
        // After either branch rep is non-null: the replay being played, or a new one.
        rep = std::make_shared<Replay>("na");
    }

    startCountdown();

    // The stage is remembered so that destroy removes the listener from the same object. The
    // callback holds a plain this pointer and must not outlive the screen.
    if ((_keyStage = FlxG::get_stage())) {
        _keyListener = _keyStage->addEventListener(platform::KeyboardEvent::KEY_DOWN, [this](platform::Event& e) {
            handleInput(static_cast<platform::KeyboardEvent&>(e));
        });
    }
}

void PlayState::startCountdown() {
    generateStaticArrows(0);
    generateStaticArrows(1);
    _startingSong = true;
}

void PlayState::startSong() {
    // Flipping these flags first moves update from the countdown to following the music, and
    // startSong is not called again.
    _startingSong = false;
    _songStarted = true;
    if (FlxG::sound) {
        FlxG::sound->playMusic(Paths::inst(SONG.get("song").stringOr("")), 1, false);
        if (FlxG::sound->music) {
            // The music belongs to the sound front end and can outlive this screen. A weak
            // reference neither keeps the screen alive nor lets a late completion touch a
            // destroyed one. shared_from_this requires the screen to be owned by a shared_ptr.
            std::weak_ptr<PlayState> self = std::static_pointer_cast<PlayState>(shared_from_this());
            FlxG::sound->music->onComplete = [self] {
                if (auto s = self.lock()) s->endSong();
            };
        }
    }
    if (vocals) vocals->play();
}

void PlayState::endSong() {
    // Both the music's callback and update can get here, so only the first call counts.
    if (_songEnded) return;
    _songEnded = true;
    // Clears the switches a replay forced. A scrollSpeed of 1 means the chart's own speed again.
    if (loadRep) {
        PlayStateChangeables::scrollSpeed = 1;
        PlayStateChangeables::botPlay = false;
        PlayStateChangeables::useDownscroll = false;
    }
    if (vocals) vocals->stop();
    if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();
    TRACE("song ended: score " + std::to_string(songScore) + ", misses " + std::to_string(misses));
    // A screen that is no longer the active one must not replace its successor.
    if (FlxG::game && FlxG::get_state().get() == this) FlxG::switchState(std::make_shared<StandInState>());
}

void PlayState::update(double elapsed) {
    if (health > 2) health = 2;

    // The clock counts up to the song's start, then follows the music.
    if (_startingSong) {
        // elapsed is in seconds and the clock in milliseconds, so a frame of 0.016 adds 16.
        Conductor::songPosition += elapsed * 1000;
        if (Conductor::songPosition >= 0) startSong();
    } else if (_songStarted && !_songEnded) {
        const auto music = FlxG::sound ? FlxG::sound->music : nullptr;
        // Taking the music's own time stops frame times from adding up to drift. With no music
        // playing, the clock runs on by itself so the remaining notes still come due.
        if (music && music->get_playing())
            Conductor::songPosition = music->get_time();
        else
            Conductor::songPosition += elapsed * 1000;
    }

    MusicBeatState::update(elapsed);

    perfectMode = false;
    spawnNotes();
    if (generatedMusic) updateNotes();
    if (RecordField::truthy(RecordField::saved("cpuStrums")) && cpuStrums)
        for (const auto& spr : cpuStrums->members)
            if (spr) resetCpuStrum(*spr);
    if (!inCutscene) keyShit();

    // Without music the song ends once every note has been judged.
    if (_songStarted && !_songEnded && unspawnNotes.empty() && notes && notes->length == 0) {
        const auto music = FlxG::sound ? FlxG::sound->music : nullptr;
        // Covers songs whose music never starts, where no completion callback would arrive.
        if (!music || !music->get_playing()) endSong();
    }
}

void PlayState::spawnNotes() {
    if (unspawnNotes.empty() || !notes) return;
    // Only the front is tested, so the list must be sorted by time, and at most one note goes live
    // per frame. A note at 5000 still waits at clock 1500 and spawns at 1501.
    if (unspawnNotes.front()->strumTime - Conductor::songPosition < 3500) {
        notes->add(unspawnNotes.front());
        unspawnNotes.erase(unspawnNotes.begin());
    }
}

void PlayState::beatHit() {
    MusicBeatState::beatHit();
    // A section spans 16 steps, so step 35 reads section 2. The lower bound of 0 covers negative
    // steps.
    const platform::Dynamic& section = SONG.get("notes").at(static_cast<size_t>(std::max(0, curStep / 16)));
    if (RecordField::truthy(section.get("changeBPM"))) Conductor::changeBPM(section.get("bpm").floatOr(0));
}

void PlayState::stepHit() { MusicBeatState::stepHit(); }

void PlayState::destroy() {
    if (_keyStage) {
        _keyStage->removeEventListener(platform::KeyboardEvent::KEY_DOWN, _keyListener);
        _keyStage = nullptr;
    }
    if (vocals) {
        vocals->stop();
        // The sound list holds its own reference, so the vocals are taken out explicitly.
        if (FlxG::sound && FlxG::sound->list) FlxG::sound->list->remove(vocals, true);
    }
    if (camHUD && FlxG::cameras) FlxG::cameras->remove(camHUD);
    MusicBeatState::destroy();
    for (const auto& n : unspawnNotes) n->destroy();
    unspawnNotes.clear();
    // songNotes also holds notes already destroyed above, so Note::destroy must tolerate repeated
    // calls.
    for (const auto& n : songNotes) n->destroy();
    songNotes.clear();
    // create adds only strumLineNotes to the screen, so the base class does not reach these two
    // groups.
    if (cpuStrums) cpuStrums->destroy();
    if (playerStrums) playerStrums->destroy();
    // These statics would otherwise keep the arrows alive after the screen is gone.
    strumLineNotes.reset();
    playerStrums.reset();
    cpuStrums.reset();
}
