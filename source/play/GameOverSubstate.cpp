/*
 * Runs the screen from the death animation to a retry or a return to the menus. The constructor
 * picks the character and the sound suffix from the stage, resets the beat clock and starts
 * "firstDeath". After that update polls the controls, turns the camera to the body, starts the
 * music when the animation ends and copies the music's time to the Conductor. Both ways out close
 * the session's script first. The retry goes on through a timer and a camera fade, which hold this
 * screen weakly because it may be left in the meantime.
 */
#include "play/GameOverSubstate.h"

#include "characters/Boyfriend.h"
#include "characters/CharacterLook.h"
#include "characters/SongCharacter.h"
#include "content/ContentTable.h"
#include "content/Paths.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/util/FlxTimer.h"
#include "input/Controls.h"
#include "play/PlayState.h"
#include "play/SongPreload.h"
#include "song/Conductor.h"
#include "song/ScreenMakers.h"

using flixel::FlxG;

// May be replaced by a maker of plain sprites: character() then returns null and the code that
// uses it copes.
GameOverSubstate::DeadCharacter GameOverSubstate::makeCharacter = [](double x, double y,
                                                                     const std::string& key) {
    return std::static_pointer_cast<flixel::FlxSprite>(std::make_shared<Boyfriend>(x, y, key));
};
std::function<std::shared_ptr<flixel::FlxState>()> GameOverSubstate::storyMenuScreen = [] {
    return ScreenMakers::storyMenu();
};
std::function<std::shared_ptr<flixel::FlxState>()> GameOverSubstate::freeplayScreen = [] {
    return ScreenMakers::freeplay();
};
GameOverSubstate::GameOverSubstate(double x, double y, SongSession& session) : _session(session) {
    const std::string& stage = _session.curStage;
    if (stage == "brillroom" || stage == "brillroomfight") {
        stageSuffix = "-brill";
        daBf = "bf-brill-dead";
    } else if (stage == "school" || stage == "schoolEvil") {
        stageSuffix = "-pixel";
        daBf = "bf-pixel-dead";
    } else {
        // stageSuffix stays empty here, so the plain loss and end sounds are used.
        daBf = "bf";
    }

    Conductor::songPosition = 0;

    bf = makeCharacter(x, y, daBf);
    add(bf);

    // The follow point is a 1x1 object at the middle of the body, taken once, so the camera aims
    // at where the character died.
    const auto mid = bf->getGraphicMidpoint();
    camFollow = std::make_shared<flixel::FlxObject>(mid->get_x(), mid->get_y(), 1, 1);
    add(camFollow);

    if (FlxG::sound) FlxG::sound->play(Paths::sound("gvx_loss_sfx" + stageSuffix));
    Conductor::changeBPM(content::music::kGameOverBpm);

    // Clears the camera position and the target left from the song. The new target is set in
    // update.
    if (FlxG::camera) {
        FlxG::camera->scroll->set(0, 0);
        FlxG::camera->follow(nullptr);
    }

    if (auto* c = character()) c->playAnim("firstDeath");
}

// Null when bf is some other kind of sprite, so callers must check.
SongCharacter* GameOverSubstate::character() const {
    return dynamic_cast<SongCharacter*>(bf.get());
}

std::string GameOverSubstate::currentAnimation() const {
    if (auto* c = character()) return c->currentAnimation();
    return bf && bf->animation ? bf->animation->get_name() : std::string();
}

// Clearing the pointer makes a second call do nothing, as happens when back is pressed after
// accept.
void GameOverSubstate::closeScript() {
    if (!_session.luaModchart) return;
    _session.luaModchart->die();
    _session.luaModchart = nullptr;
}

void GameOverSubstate::update(double elapsed) {
    MusicBeatSubstate::update(elapsed);
    CharacterLook::firemode = false;

    auto controls = get_controls();
    if (controls && controls->get_ACCEPT()) endBullshit();

    // Not held back by isEnding, so the player can still leave during the retry's wait and fade.
    if (controls && controls->get_BACK()) {
        closeScript();
        if (PlayState::instance) PlayState::instance->videoCleanUp();
        if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();
        FlxG::switchState(_session.isStoryMode ? storyMenuScreen() : freeplayScreen());
        _session.loadRep = false;
    }

    // Read after the controls, because an accept has by now put a SongCharacter on "deathConfirm".
    // The music is then not started over the retry's sound.
    const bool dying = currentAnimation() == "firstDeath";
    if (dying && FlxG::camera) FlxG::camera->follow(camFollow, flixel::FlxCameraFollowStyle::LOCKON, 0.01);

    // True while the finished animation is still "firstDeath". Once the character goes on to its
    // loop this stops, so the music is not restarted each frame.
    if (dying && bf->animation->get_finished() && FlxG::sound)
        FlxG::sound->playMusic(Paths::music(std::string(content::music::kGameOver)));

    // Without playing music the position keeps its last value.
    if (FlxG::sound && FlxG::sound->music && FlxG::sound->music->get_playing())
        Conductor::songPosition = FlxG::sound->music->get_time();
}

void GameOverSubstate::beatHit() {}

void GameOverSubstate::endBullshit() {
    // Repeated presses must not start a second timer and a second load.
    if (isEnding) return;
    isEnding = true;
    closeScript();
    if (auto* c = character()) c->playAnim("deathConfirm", true);
    if (FlxG::sound) {
        // The looping music stops first so that it does not sound under the end piece, which is
        // played as a sound.
        if (FlxG::sound->music) FlxG::sound->music->stop();
        FlxG::sound->play(Paths::music(std::string(content::music::kGameOverEnd) + stageSuffix));
    }
    auto timer = std::make_shared<flixel::util::FlxTimer>();
    // The screen may have been left (back) before the wait or the fade ends.
    std::weak_ptr<flixel::FlxBasic> weak = weak_from_this();
    // The song's pictures the kept ones lost since, decoded on workers during the fade.
    if (!_session.SONG.isNull()) SongPreload::choose(_session.SONG, _session.storyWeek, 4);
    // The wait of 0.7 s and the fade of 2 s put the reload 2.7 s after the press.
    timer->start(0.7, [weak](flixel::util::FlxTimer&) {
        if (!FlxG::camera || weak.expired()) return;
        FlxG::camera->fade(0xFF000000u, 2, false, [weak] {
            // The lock keeps the screen alive through the call, which reads its session.
            if (const auto self = weak.lock())
                ScreenMakers::loadAndSwitch(ScreenMakers::song(),
                                            static_cast<GameOverSubstate&>(*self)._session, false);
        });
    });
}
