#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "characters/CharacterLook.h"
#include "chart/Song.h"
#include "content/ContentTable.h"
#include "content/Paths.h"
#include "engine/addons/effects/FlxTrail.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/DecodedPictures.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/reflect/Registry.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/ui/FlxBar.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxTimer.h"
#include "platform/Printable.h"
#include "platform/Trace.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ContentPaths.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "play/DialogueBox.h"
#include "play/PlayState.h"
#include "play/ScriptedPictures.h"
#include "play/SongPreload.h"
#include "scoring/Ratings.h"
#include "scoring/Replay.h"
#include "song/Conductor.h"
#include "song/ScreenCameras.h"
#include "song/ScreenMakers.h"
#include "util/CoolUtil.h"
#include "util/DocumentRoot.h"
#include "util/HelperFunctions.h"
#include "util/Presence.h"
#include "util/RecordField.h"

namespace fs = std::filesystem;
using flixel::FlxG;
using flixel::FlxSprite;
using platform::Dynamic;

namespace {

// The first week's songs and the tutorial speak these lines (shown only by the school intro).
std::vector<std::string> builtInDialogue(const std::string& folder) {
    if (folder == content::songFolder(content::kTutorialSong)) return {"gf:Ready when you are.", "bf:Beep!"};
    if (folder == content::songFolder(content::kWeeks[1].songs[0]))
        return {"dad:So you want to sing with me?", "bf:Beep bop!", "dad:Fine. Keep up.", "bf:Skee-bop!"};
    if (folder == content::songFolder(content::kWeeks[1].songs[1])) return {"dad:Again?", ""};
    if (folder == content::songFolder(content::kWeeks[1].songs[2]))
        return {"dad:Last one.", "bf:Bap!", "dad:We will see."};
    return {};
}

}  // namespace

void PlayState::lightsOnIntro() {
    auto cover = std::make_shared<FlxSprite>(0, 0);
    cover->makeGraphic(static_cast<int32_t>(FlxG::width * 2), static_cast<int32_t>(FlxG::height * 2),
                       flixel::util::FlxColor(0xFF000000u));
    add(cover);
    cover->scrollFactor->set(0, 0);
    if (camHUD) camHUD->set_visible(false);
    // The timers hold the screen weakly: it may be left before they fire.
    std::weak_ptr<PlayState> self = std::static_pointer_cast<PlayState>(shared_from_this());
    const auto zoomOut = [self, cover](flixel::util::FlxTimer&) {
        auto s = self.lock();
        if (!s) return;
        if (s->camHUD) s->camHUD->set_visible(true);
        s->remove(cover);
        if (!FlxG::camera) return s->startCountdown();
        flixel::tweens::TweenOptions options;
        options.ease = flixel::tweens::FlxEase::quadInOut;
        options.onComplete = [self](flixel::tweens::FlxTween&) {
            if (auto p = self.lock()) p->startCountdown();
        };
        flixel::tweens::FlxTween::tween(FlxG::camera, flixel::reflect::record({{"zoom", s->defaultCamZoom}}),
                                        2.5, std::move(options));
    };
    const auto lightsOn = [self, cover, zoomOut](flixel::util::FlxTimer&) {
        auto s = self.lock();
        if (!s) return;
        s->remove(cover);
        if (FlxG::sound) FlxG::sound->play(Paths::sound("Lights_Turn_On"));
        if (s->camFollow) {
            s->camFollow->set_y(-2050);
            s->camFollow->set_x(s->camFollow->x + 200);
            if (FlxG::camera) {
                FlxG::camera->focusOn(s->camFollow->getPosition());
                FlxG::camera->set_zoom(1.5);
            }
        }
        std::make_shared<flixel::util::FlxTimer>()->start(0.8, zoomOut);
    };
    std::make_shared<flixel::util::FlxTimer>()->start(0.1, lightsOn);
}

void PlayState::schoolIntro(const std::shared_ptr<flixel::FlxBasic>& dialogueBox_) {
    auto black = std::make_shared<FlxSprite>(-100, -100);
    black->makeGraphic(FlxG::width * 2, FlxG::height * 2, flixel::util::FlxColor(0xFF000000u));
    black->scrollFactor->set(0, 0);
    add(black);
    auto red = std::make_shared<FlxSprite>(-100, -100);
    red->makeGraphic(FlxG::width * 2, FlxG::height * 2, flixel::util::FlxColor(0xFFFF1B31u));
    red->scrollFactor->set(0, 0);
    auto crazy = std::make_shared<FlxSprite>(0, 0);
    crazy->set_frames(Paths::getSparrowAtlas(scripted::kSchoolIntroAtlas));
    crazy->animation->addByPrefix("idle", "Kivvet Pre Explosion", 24, false);
    crazy->setGraphicSize(static_cast<int32_t>(crazy->get_width() * 6));
    crazy->scrollFactor->set(0, 0);
    crazy->updateHitbox();
    crazy->screenCenter();

    const std::string song = content::dashedLower(_session.SONG.get("song").stringOr(""));
    const bool third = song == content::dashedLower(content::kWeeks[6].songs[2]);
    // The second and third songs show the stage at once but wait as long as the first.
    if (song == content::dashedLower(content::kWeeks[6].songs[1]) || third) {
        remove(black);
        if (third) add(red);
    }
    std::weak_ptr<PlayState> self = std::static_pointer_cast<PlayState>(shared_from_this());
    auto timer = std::make_shared<flixel::util::FlxTimer>();
    timer->start(0.3, [self, black, red, crazy, third, dialogueBox_](flixel::util::FlxTimer& t) {
        auto s = self.lock();
        if (!s) return;
        black->set_alpha(black->alpha - 0.15);
        if (black->alpha > 0) {
            t.reset(0.3);
            return;
        }
        if (dialogueBox_) {
            s->inCutscene = true;
            if (third) {
                s->add(crazy);
                crazy->set_alpha(0);
                s->crazedPortrait(red, crazy, dialogueBox_);
            } else {
                s->add(dialogueBox_);
            }
        } else {
            s->startCountdown();
        }
        s->remove(black);
    });
}

// The third song's intro: the crazed portrait fades in, bursts with its sound and the screen
// goes white; the box comes when the sound has ended.
void PlayState::crazedPortrait(const std::shared_ptr<FlxSprite>& red, const std::shared_ptr<FlxSprite>& crazy,
                               const std::shared_ptr<flixel::FlxBasic>& dialogueBox_) {
    std::weak_ptr<PlayState> self = std::static_pointer_cast<PlayState>(shared_from_this());
    std::make_shared<flixel::util::FlxTimer>()->start(
        0.3, [self, red, crazy, dialogueBox_](flixel::util::FlxTimer& t) {
            auto s = self.lock();
            if (!s) return;
            crazy->set_alpha(crazy->alpha + 0.15);
            if (crazy->alpha < 1) {
                t.reset(0.3);
                return;
            }
            crazy->animation->play("idle");
            const auto soundEnded = [self, red, crazy, dialogueBox_] {
                auto s_ = self.lock();
                if (!s_) return;
                s_->remove(crazy);
                s_->remove(red);
                if (FlxG::camera)
                    FlxG::camera->fade(
                        0xFFFFFFFFu, 0.01, true,
                        [self, dialogueBox_] {
                            if (auto st = self.lock()) st->add(dialogueBox_);
                        },
                        true);
            };
            if (FlxG::sound)
                FlxG::sound->play(Paths::sound("Kivvet_Dies"), 1, false, nullptr, true, soundEnded);
            std::make_shared<flixel::util::FlxTimer>()->start(3.2, [](flixel::util::FlxTimer&) {
                if (FlxG::camera) FlxG::camera->fade(0xFFFFFFFFu, 1.6, false);
            });
        });
}

void PlayState::create() {
    instance = this;
    if (_session.SONG.isNull()) loadTutorialChart();
    // A chart must name its song: every path of the song is built from that name.
    const Dynamic& title = _session.SONG.get("song");
    const std::string folder = title.isString() ? Paths::songFolder(title.asString()) : std::string();
    if (!title.isString() || !platform::ContentPaths::isPlainName(folder)) return refuseChart(title);
    // The song's pictures are looked up at its own level from the start, as they were decoded
    // ahead, whichever road (menu, story, editor, replay) left which level.
    Paths::setCurrentLevel(SongPreload::levelOf(_session.SONG, _session.storyWeek));
    // The menu's choice is still being decoded on workers (the switch came when the menu said, not
    // when the decode was done): the request becomes this song's, and the scene is built at the
    // first frame that finds it done instead of decoding the rest here in one long frame.
    if (!SongPreload::ready()) {
        SongPreload::choose(_session.SONG, _session.storyWeek, 4);
        _waitingForPictures = !SongPreload::ready();
        if (_waitingForPictures) return;
    }
    buildScene();
}

void PlayState::buildScene() {
    const std::string title = _session.SONG.get("song").asString();
    const std::string folder = Paths::songFolder(title);
    resetForSong(folder);
    setUpPresence(title);
    setUpCameras();
    setUpClock();
    loadDialogue(folder);

    // The scene's pictures decoded side by side before the stage, characters, notes and HUD load
    // them (nothing is left to decode when the menu decoded them while the song was chosen).
    flixel::graphics::DecodedPictures::prefetch(SongPreload::pictureIds(_session.SONG, _session.storyWeek));
    if (!_session.switches.Optimize)
        _stage.build(SongSession::stageKeyFor(_session.SONG, _session.storyWeek));
    _stage.placeCharacters();
    _songPictures.load(title, folder);
    TRACE(std::string("boyfriend: ") + platform::printable(_session.boyfriendSprite->curCharacter));
    TRACE(std::string("dad: ") + platform::printable(_session.dadSprite->curCharacter));
    applyReplaySwitches();

    // The box is built for every song; only the school week's intro shows it.
    dialogueBox = std::make_shared<DialogueBox>(_session, false, dialogue);
    dialogueBox->scrollFactor->set(0, 0);
    {
        std::weak_ptr<PlayState> self = std::static_pointer_cast<PlayState>(shared_from_this());
        dialogueBox->finishThing = [self] {
            if (auto s = self.lock()) s->startCountdown();
        };
    }

    Conductor::songPosition = -5000;
    _noteField.createStrumLines();
    TRACE(platform::printable(_session.curStage) + "load");
    TRACE("song looks gucci");
    Note::look = noteLook(_session);
    // The typed chart the loader made with the record (made here only when the record was
    // replaced since, by name or by the editor).
    _noteField.generateSong(_session.chart());
    TRACE("generated");
    followCamera();

    _hud.build();
    _hud.putOnCamera();
    if (camHUD) {
        const auto hud = std::make_shared<flixel::FlxCameraList>(1, camHUD);
        if (strumLineNotes) strumLineNotes->set_cameras(hud);
        if (_noteField.notes) _noteField.notes->set_cameras(hud);
    }
    if (camHUD) dialogueBox->set_cameras(std::make_shared<flixel::FlxCameraList>(1, camHUD));
    preloadPopUps();

    startingSong = true;
    TRACE("starting");
    startIntro();

    if (!_session.loadRep) {
        _session.rep = std::make_shared<Replay>("na", Conductor::safeFrames);
        // A fresh record per play: the last song's judgements are not this one's.
        _session.clearRecords();
    }
    preparePlayback();
    if ((_keyStage = FlxG::get_stage())) {
        _keyListener = _keyStage->addEventListener(
            platform::KeyboardEvent::KEY_DOWN,
            [this](platform::Event& e) { handleInput(static_cast<platform::KeyboardEvent&>(e)); });
    }
    MusicBeatState::create();
}

void PlayState::loadTutorialChart() {
    try {
        const std::string tutorial(content::songFolder(content::kTutorialSong));
        _session.setChart(Song::load(tutorial, tutorial));
    } catch (const platform::Error& e) {
        TRACE(std::string("No chart to play and no tutorial chart: ") + e.what());
    }
}

void PlayState::refuseChart(const Dynamic& title) {
    TRACE(title.isString() ? "Chart refused: its song name is not a plain folder name: " +
                                 platform::printable(title.asString())
                           : std::string("Chart refused: it names no song"));
    _refused = true;
    MusicBeatState::create();
    FlxG::switchState(ScreenMakers::mainMenu());
}

void PlayState::resetForSong(const std::string& folder) {
    if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();
    // The highest combo is the program's: a weaker second song reports the first one's best.
    if (!_session.isStoryMode)
        _session.judged.sicks = _session.judged.bads = _session.judged.shits = _session.judged.goods = 0;
    _session.judged.misses = _session.repPresses = _session.repReleases = 0;
    _session.readSwitches();
    removedVideo = false;

    // The modchart: "modchart.lua" of the song's data folder, found through the content store.
    const std::string luaPath = "data/" + folder + "/modchart.lua";
    executeModchart = platform::ContentPaths::resolve(luaPath).has_value();
    if (executeModchart) _session.switches.Optimize = false;
    TRACE(std::string("Mod chart: ") + (executeModchart ? "true" : "false") + " - " +
          platform::printable(luaPath));

    storyDifficultyText = CoolUtil::difficultyFromInt(_session.storyDifficulty).value_or("");
}

void PlayState::setUpPresence(const std::string& title) {
    const std::string p2 = _session.SONG.get("player2").stringOr("");
    iconRPC = p2;
    if (p2 == content::role::kWeek4CarForm) iconRPC = std::string(content::role::kWeek4Opponent);
    if (p2 == content::role::kUnlistedWinterForm) iconRPC = std::string(content::role::kUnlistedOpponent);
    if (p2 == "kivvet-angry") iconRPC = "kivvet";
    detailsText =
        _session.isStoryMode ? "Story Mode: Week " + std::to_string(_session.storyWeek) : "Freeplay";
    detailsPausedText = "Paused - " + detailsText;
    Presence::change(detailsText + " " + title + " (" + storyDifficultyText + ") " +
                         Ratings::GenerateLetterRank(accuracy, _session.songState()),
                     "\nAcc: " + RecordField::text(Dynamic(HelperFunctions::truncateFloat(accuracy, 2))) +
                         "% | Score: " + std::to_string(songScore) +
                         " | Misses: " + std::to_string(_session.judged.misses),
                     iconRPC);
}

// The game camera alone by default, the HUD camera transparent above it.
void PlayState::setUpCameras() {
    auto [game, hud] = screenCameras::resetToGameAndHud();
    camGame = game;
    camHUD = hud;
    persistentUpdate = true;
    persistentDraw = true;
}

void PlayState::setUpClock() {
    Conductor::mapBPMChanges(_session.SONG);
    Conductor::changeBPM(_session.SONG.get("bpm").floatOr(0));
    TRACE("INFORMATION ABOUT WHAT U PLAYIN WIT:\nFRAMES: " + std::to_string(_session.switches.safeFrames) +
          "\nZONE: " + RecordField::text(Dynamic(Conductor::safeZoneOffset)) +
          "\nTS: " + RecordField::text(Dynamic(Conductor::timeScale)) +
          "\nBotPlay : " + (_session.switches.botPlay ? "true" : "false"));
}

// Dialogue lines (shown only by the school intro).
void PlayState::loadDialogue(const std::string& folder) {
    if (auto lines = builtInDialogue(folder); !lines.empty()) {
        dialogue = lines;
        return;
    }
    for (int i = 0; i < 3; ++i)
        if (folder == content::songFolder(content::kWeeks[6].songs[i]))
            dialogue = CoolUtil::coolTextFile(
                Paths::getPath("data/" + folder + "/" + folder + "Dialogue.txt", platform::AssetType::TEXT));
}

// A replay plays back with the scroll and the safe frames it was recorded with, by the bot.
void PlayState::applyReplaySwitches() {
    if (_session.loadRep && _session.rep) {
        _session.useReplaySwitches();
        // Its windows too: the accuracy curve and the notes' windows scale with them.
        Conductor::useSafeFrames(_session.switches.safeFrames);
    }
    TRACE("uh " + std::to_string(_session.switches.safeFrames));
    TRACE("SF CALC: " +
          std::to_string(static_cast<int64_t>(std::floor(1000.0 * _session.switches.safeFrames / 60))));
}

// The camera follows its target (the last story song's, when there was one) from the start.
void PlayState::loadVocals(const Chart& chart) {
    curSong = chart.song;
    vocals = std::make_shared<flixel::system::FlxSound>();
    if (chart.needsVoices)
        vocals->loadEmbedded(Paths::voices(curSong), false, false);
    else
        // A fresh sound counts as free, and the front end would hand it out for the next sound
        // effect: the song's (silent) vocals must stay the song's.
        vocals->set_exists(true);
    TRACE("loaded vocals");
    if (FlxG::sound && FlxG::sound->list) FlxG::sound->list->add(vocals);
}

void PlayState::setVocalsVolume(double volume) {
    if (vocals) vocals->set_volume(volume);
}

flixel::reflect::ObjectRef PlayState::barSource() {
    return flixel::reflect::ObjectRef::borrow(this);
}

void PlayState::followCamera() {
    if (_session.prevCamFollow) {
        camFollow = _session.prevCamFollow;
        _session.prevCamFollow.reset();
    }
    add(camFollow);
    if (FlxG::camera) {
        double fps = 0;
        if (auto* stage = FlxG::get_stage(); stage && stage->get_numChildren() > 0)
            if (DocumentRoot::isRoot(stage->getChildAt(0).get())) fps = DocumentRoot::framesPerSecond();
        // Before the counter has measured a frame the follow runs at the fastest rate it allows.
        const double lerp = fps > 0 ? 0.04 * 30 / fps : 60.0 / std::max(1, FlxG::updateFramerate);
        FlxG::camera->follow(camFollow, flixel::FlxCameraFollowStyle::LOCKON, lerp);
        FlxG::camera->set_zoom(defaultCamZoom);
        FlxG::camera->focusOn(camFollow->getPosition());
    }
    if (FlxG::worldBounds) FlxG::worldBounds->set(0, 0, FlxG::width, FlxG::height);
    FlxG::fixedTimestep = false;
}

// Story songs with an intro of their own start with it; every other song counts in at once.
void PlayState::startIntro() {
    if (!_session.isStoryMode) return startCountdown();
    const std::string song = content::dashedLower(curSong);
    const auto school = [](size_t i) { return content::dashedLower(content::kWeeks[6].songs[i]); };
    if (song == school(1)) {
        if (FlxG::sound) FlxG::sound->play(Paths::sound("ANGRY"));
        schoolIntro(dialogueBox);
    } else if (song == school(0) || song == school(2)) {
        schoolIntro(dialogueBox);
    } else if (song == content::dashedLower(content::kWeeks[5].songs[2])) {
        lightsOnIntro();
    } else {
        startCountdown();
    }
}

NoteLook PlayState::noteLook(const SongSession& session) {
    NoteLook look;
    const platform::Dynamic& style = session.SONG.get("noteStyle");
    look.style = style.isString() ? style.asString() : session.storyWeek == 6 ? "pixel" : "normal";
    look.pixelStage = session.isPixelStage();
    look.pixelZoom = CharacterLook::pixelZoom;
    look.speed = session.songSpeed();
    look.downscroll = session.switches.useDownscroll;
    return look;
}
