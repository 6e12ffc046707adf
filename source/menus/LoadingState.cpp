/*
 * Plays two sprites while a song's libraries and audio load, then switches to the target. Loading
 * is a chain: create asks for the "songs" library, its success runs startLoads, and the checks
 * there each register a callback with one joiner. The joiner's last callback and every giveUp end
 * in onLoad, where _leaving lets the switch happen once. Callbacks that may outlast the screen
 * test _alive before they touch it. The static loadAndSwitchState bypasses all this: it sets the
 * asset level and switches straight to the target.
 */
#include "menus/LoadingState.h"

#include <string>

#include "content/Paths.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/util/FlxTimer.h"
#include "platform/Trace.h"
#include "platform/assets/Assets.h"
#include "play/SongSession.h"
#include "util/MultiCallback.h"

using flixel::FlxG;

// The session is kept by reference, so it must outlive this screen.
LoadingState::LoadingState(std::shared_ptr<flixel::FlxState> target_, SongSession& session, bool stopMusic_)
    : MusicBeatState(nullptr, nullptr),
      target(std::move(target_)),
      stopMusic(stopMusic_),
      _session(session) {}

void LoadingState::create() {
    // The base screens' create is not run: no layout, no tooltips, no transition in.
    logo = std::make_shared<flixel::FlxSprite>(-150, -100);
    logo->set_frames(Paths::getSparrowAtlas("logoBumpin"));
    logo->set_antialiasing(true);
    logo->animation->addByPrefix("bump", "logo bumpin", 24);
    logo->animation->play("bump");
    logo->updateHitbox();

    gfDance = std::make_shared<flixel::FlxSprite>(FlxG::width * 0.4, FlxG::height * 0.07);
    gfDance->set_frames(Paths::getSparrowAtlas("gfDanceTitle"));
    // Frame 30 leads into 0 to 14 here and danceRight carries on with 15 to 29. Neither loops: 16
    // frames at 24 a second take about 0.67 s, then the last pose holds until the next beat.
    gfDance->animation->addByIndices("danceLeft", "gfDance",
                                     {30, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, "", 24, false);
    gfDance->animation->addByIndices(
        "danceRight", "gfDance", {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}, "", 24, false);
    gfDance->set_antialiasing(true);
    add(gfDance);
    add(logo);

    // The weak pointer covers both endings: a freed screen fails the lock, and a destroyed one
    // that is still held reads false.
    std::weak_ptr<bool> alive_ = _alive;
    initSongsManifest()
        .onComplete([this, alive_](const std::shared_ptr<platform::AssetLibrary>&) {
            if (auto a = alive_.lock(); a && *a) startLoads();
        })
        .onError([this, alive_](const std::string& message) {
            if (auto a = alive_.lock(); a && *a) giveUp(message);
        });
}

void LoadingState::startLoads() {
    // Sub-callbacks keep the joiner alive past this screen; the final callback checks it is still here.
    std::weak_ptr<bool> alive_ = _alive;
    callbacks = std::make_shared<MultiCallback>([this, alive_] {
        if (auto a = alive_.lock(); a && *a) onLoad();
    });
    // Taken before any check, because a song already read calls its callback at once; this one
    // stays open until the timer below, so the joiner cannot finish while checks are still being
    // added.
    std::function<void()> introComplete = callbacks->add("introComplete");
    checkLoadSong(getSongPath(_session));
    if (_session.SONG.get("needsVoices").boolOr(false)) checkLoadSong(getVocalPath(_session));
    checkLibrary("shared");
    // Week 3 asks for "week3"; 0 and anything below ask for "week0".
    if (_session.storyWeek > 0)
        checkLibrary("week" + std::to_string(_session.storyWeek));
    else
        checkLibrary("week0");
    // A failed check has already asked for the switch, so neither the fade nor the timer is
    // started.
    if (_leaving) return;
    if (FlxG::camera) FlxG::camera->fade(FlxG::camera->bgColor, 0.5, true);
    auto timer = std::make_shared<flixel::util::FlxTimer>();
    // Even when everything is loaded at once, the screen stays up for 1.5 s.
    timer->start(1.5, [introComplete](flixel::util::FlxTimer&) { introComplete(); });
}

void LoadingState::checkLibrary(const std::string& library) {
    if (_leaving) return;
    TRACE(platform::Assets::hasLibrary(library) ? "true" : "false");
    // A library already loaded adds no callback, so the joiner does not wait for it.
    if (platform::Assets::getLibrary(library)) return;
    if (!platform::Assets::getLibraryPath(library)) {
        giveUp("Missing library: " + library);
        return;
    }
    std::function<void()> cb = callbacks->add("library:" + library);
    std::weak_ptr<bool> alive_ = _alive;
    platform::Assets::loadLibrary(library)
        .onComplete([cb](const std::shared_ptr<platform::AssetLibrary>&) { cb(); })
        .onError([this, alive_, library](const std::string& message) {
            // On failure cb is never called and the joiner stays open; giveUp is what moves the
            // screen on.
            if (auto a = alive_.lock(); a && *a) giveUp("Library " + library + " did not load: " + message);
        });
}

void LoadingState::checkLoadSong(const std::string& path) {
    if (_leaving) return;
    // Sounds load synchronously here; reading one fills the sound cache, so a second check finds
    // it there.
    std::function<void()> cb = callbacks->add("song:" + path);
    if (platform::Assets::getSound(path))
        cb();
    else
        giveUp("Song audio " + path + " did not load");
}

// Reached from the joiner and from each failure. If two libraries fail, the first call switches
// and the second returns at the guard.
void LoadingState::onLoad() {
    if (_leaving) return;
    _leaving = true;
    if (stopMusic && FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();
    FlxG::switchState(target);
}

// Logs before onLoad's guard, so later failures are traced even when the switch is already under
// way.
void LoadingState::giveUp(const std::string& message) {
    TRACE(message);
    onLoad();
}

void LoadingState::beatHit() {
    MusicBeatState::beatHit();
    if (logo) logo->animation->play("bump");
    // Flipped before use: from false, the first beat plays danceRight and the second danceLeft.
    danceLeft = !danceLeft;
    if (gfDance) gfDance->animation->play(danceLeft ? "danceRight" : "danceLeft");
}

void LoadingState::update(double elapsed) {
    MusicBeatState::update(elapsed);
}

// The flag goes down before the base teardown, so a load finishing from then on finds the screen
// gone.
void LoadingState::destroy() {
    *_alive = false;
    MusicBeatState::destroy();
    callbacks = nullptr;
}

std::shared_ptr<flixel::FlxState> LoadingState::getNextState(std::shared_ptr<flixel::FlxState> target,
                                                             const SongSession& session, bool stopMusic) {
    Paths::setCurrentLevel("week" + std::to_string(session.storyWeek));
    if (stopMusic && FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();
    return target;
}

void LoadingState::loadAndSwitchState(std::shared_ptr<flixel::FlxState> target, SongSession& session,
                                      bool stopMusic) {
    FlxG::switchState(getNextState(std::move(target), session, stopMusic));
}

std::string LoadingState::getSongPath(const SongSession& session) {
    return Paths::inst(session.SONG.get("song").stringOr(""));
}

std::string LoadingState::getVocalPath(const SongSession& session) {
    return Paths::voices(session.SONG.get("song").stringOr(""));
}

// A library already present comes back as a completed future, so create handles both cases with
// the same callbacks.
platform::Future<std::shared_ptr<platform::AssetLibrary>> LoadingState::initSongsManifest() {
    if (auto library = platform::Assets::getLibrary("songs"))
        return platform::Future<std::shared_ptr<platform::AssetLibrary>>::withValue(library);
    // The asset libraries read, parse and register the manifest; their failure messages name the
    // library and the file.
    return platform::Assets::loadLibrary("songs");
}
