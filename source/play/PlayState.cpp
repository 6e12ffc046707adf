#include "play/PlayState.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "characters/CharacterLook.h"
#include "content/ContentTable.h"
#include "content/Paths.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxSubState.h"
#include "engine/reflect/Registry.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxBar.h"
#include "engine/util/FlxTimer.h"
#include "platform/Trace.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "play/PlayStateChangeables.h"
#include "scoring/Replay.h"
#include "song/Conductor.h"
#include "util/RecordField.h"

using flixel::FlxG;

platform::Dynamic PlayState::SONG;
bool PlayState::isStoryMode = false;
int32_t PlayState::storyWeek = 0;
std::vector<std::string> PlayState::storyPlaylist;
int32_t PlayState::storyDifficulty = 1;
int32_t PlayState::campaignScore = 0;
int32_t PlayState::campaignMisses = 0;
std::string PlayState::curStage;
JudgementCounters PlayState::judged;
int32_t& PlayState::shits = judged.shits;
int32_t& PlayState::bads = judged.bads;
int32_t& PlayState::goods = judged.goods;
int32_t& PlayState::sicks = judged.sicks;
int32_t& PlayState::misses = judged.misses;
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
double& PlayState::daPixelZoom = CharacterLook::pixelZoom;
bool& PlayState::firemode = CharacterLook::firemode;
bool PlayState::quillonthingidk = false;
int32_t PlayState::repPresses = 0;
int32_t PlayState::repReleases = 0;
int32_t PlayState::weekSong = 0;
int32_t PlayState::weekScore = 0;
double PlayState::songRate = 1.5;
PlayState* PlayState::instance = nullptr;
std::shared_ptr<flixel::FlxObject> PlayState::prevCamFollow;
std::shared_ptr<flixel::FlxSprite> PlayState::songPosBG;
std::shared_ptr<flixel::ui::FlxBar> PlayState::songPosBar;
std::shared_ptr<Character> PlayState::dadSprite;
std::shared_ptr<Character> PlayState::gfSprite;
std::shared_ptr<Boyfriend> PlayState::boyfriendSprite;
std::shared_ptr<Character> PlayState::fightgf;
std::function<std::shared_ptr<flixel::FlxSubState>(double, double)> PlayState::makePauseMenu;
std::function<std::shared_ptr<flixel::FlxSubState>(double, double)> PlayState::makeGameOver;
std::function<std::shared_ptr<flixel::FlxSubState>()> PlayState::makeResults;
int32_t GameDimensions::width = 1280;
int32_t GameDimensions::height = 720;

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
    daPixelZoom = 6;
    firemode = false;
    Note::look = NoteLook();
    quillonthingidk = false;
    repPresses = repReleases = 0;
    weekSong = weekScore = 0;
    songRate = 1.5;
    instance = nullptr;
    prevCamFollow.reset();
    songPosBG.reset();
    songPosBar.reset();
    dadSprite.reset();
    gfSprite.reset();
    boyfriendSprite.reset();
    fightgf.reset();
}

double PlayState::songSpeed() {
    if (PlayStateChangeables::scrollSpeed == 1) return SONG.get("speed").floatOr(1);
    return PlayStateChangeables::scrollSpeed;
}

bool PlayState::isPixelStage() {
    const std::string_view prefix = content::kWeeks[6].stage;
    return curStage.starts_with(prefix);
}

namespace {
// The song screens alive now, for the pop-up fades that name their screen by number.
std::vector<PlayState*>& liveScreens() {
    static std::vector<PlayState*> screens;
    return screens;
}
}  // namespace

PlayState* PlayState::bySerial(uint32_t serial) {
    for (PlayState* s : liveScreens())
        if (s->_serial == serial) return s;
    return nullptr;
}

PlayState::PlayState() {
    static uint32_t lastSerial = 0;
    _serial = ++lastSerial;
    liveScreens().push_back(this);
    // Entering a song: focus loss no longer pauses the game, and the menu music ends at once.
    FlxG::autoPause = false;
    if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();
    factory = [] { return std::make_shared<PlayState>(); };
    registerByName();
}

void PlayState::setSongSwitches() {
    PlayStateChangeables::useDownscroll = RecordField::truthy(RecordField::saved("downscroll"));
    PlayStateChangeables::safeFrames = RecordField::toInt(RecordField::saved("frames"));
    PlayStateChangeables::scrollSpeed = RecordField::toFloat(RecordField::saved("scrollSpeed"));
    PlayStateChangeables::botPlay = RecordField::truthy(RecordField::saved("botplay"));
    PlayStateChangeables::Optimize = RecordField::truthy(RecordField::saved("optimize"));
}

bool PlayState::NearlyEquals(double value1, double value2, double unimportantDifference) {
    const auto round1 = [](double v) { return std::round(v * 10) / 10; };
    return std::abs(round1(value1) - round1(value2)) < unimportantDifference;
}

void PlayState::destroy() {
    if (_keyStage) {
        _keyStage->removeEventListener(platform::KeyboardEvent::KEY_DOWN, _keyListener);
        _keyStage = nullptr;
    }
    if (vocals) {
        vocals->stop();
        if (FlxG::sound && FlxG::sound->list) FlxG::sound->list->remove(vocals, true);
    }
    if (camHUD && FlxG::cameras) FlxG::cameras->remove(camHUD);
    MusicBeatState::destroy();
    for (const auto& n : unspawnNotes) n->destroy();
    unspawnNotes.clear();
    for (const auto& n : songNotes) n->destroy();
    songNotes.clear();
    if (cpuStrums) cpuStrums->destroy();
    if (playerStrums) playerStrums->destroy();
    strumLineNotes.reset();
    playerStrums.reset();
    cpuStrums.reset();
    _popUps.destroy();
}

PlayState::~PlayState() {
    if (instance == this) instance = nullptr;
    auto& screens = liveScreens();
    screens.erase(std::remove(screens.begin(), screens.end(), this), screens.end());
}

// ---- the parts' methods under the screen's names ----

void PlayState::buildStage(const std::string& key) {
    _stage.build(key);
}
void PlayState::cacheFolder(const std::string& folder) {
    _stage.cacheFolder(folder);
}
void PlayState::placeCharacters() {
    _stage.placeCharacters();
}
void PlayState::fastCarDrive() {
    _stage.fastCarDrive();
}
void PlayState::resetFastCar() {
    _stage.resetFastCar();
}
void PlayState::trainStart() {
    _stage.trainStart();
}
void PlayState::updateTrainPos() {
    _stage.updateTrainPos();
}
void PlayState::trainReset() {
    _stage.trainReset();
}
void PlayState::lightningStrikeShit() {
    _stage.lightningStrike();
}
void PlayState::tweenCamIn() {
    _stage.tweenCamIn();
}

void PlayState::buildHud() {
    _hud.build();
}
void PlayState::putHudOnCamera() {
    _hud.putOnCamera();
}

void PlayState::generateStaticArrows(int32_t player) {
    _noteField.generateStaticArrows(player);
}
void PlayState::generateSong(const std::string&) {
    _noteField.generateSong();
}
int32_t PlayState::sortByShit(const Note& a, const Note& b) {
    return NoteField::sortByShit(a, b);
}
void PlayState::readOffsetMarker(const std::string& folder) {
    _noteField.readOffsetMarker(folder);
}
void PlayState::spawnNotes() {
    _noteField.spawnNotes();
}
void PlayState::updateNotes() {
    _noteField.updateNotes();
}
bool PlayState::updateNote(const NotePtr& daNote) {
    return _noteField.updateNote(daNote);
}
void PlayState::dropNote(const NotePtr& note, bool destroyIt) {
    _noteField.dropNote(note, destroyIt);
}
void PlayState::lightCpuStrum(flixel::FlxSprite& spr, const Note& note) {
    _noteField.lightCpuStrum(spr, note);
}
void PlayState::resetCpuStrum(flixel::FlxSprite& spr) {
    _noteField.resetCpuStrum(spr);
}

std::string PlayState::stageKeyFor(const platform::Dynamic& song, int32_t week) {
    if (const platform::Dynamic& stage = song.get("stage"); stage.isString()) return stage.asString();
    const std::string folder = Paths::songFolder(song.get("song").stringOr(""));
    switch (week) {
        case 2:
            return "halloween";
        case 3:
            return "quenby";
        case 4:
            return "limo";
        case 5:
            return folder == content::songFolder(content::kWeeks[5].songs[2]) ? "mallEvil" : "mall";
        case 6:
            return folder == content::songFolder(content::kWeeks[6].songs[2]) ? "schoolEvil" : "school";
        default:
            return "stage";
    }
}

std::string PlayState::girlfriendKeyFor(const platform::Dynamic& song, int32_t week) {
    std::string key;
    if (const platform::Dynamic& gfVersion = song.get("gfVersion"); gfVersion.isString())
        key = gfVersion.asString();
    else
        key = week == 4 ? "gf-car" : week == 5 ? "gf-christmas" : week == 6 ? "gf-pixel" : "gf";
    static const std::array<std::string_view, 6> known = {"gf-car",   "gf-christmas", "gf-pixel",
                                                          "gf-table", "gf-tableuh",   "gfspeaker"};
    for (const auto& k : known)
        if (key == k) return key;
    return "gf";
}

void PlayState::registerByName() {
    static std::once_flag once;
    std::call_once(once, [] {
        namespace reflect = flixel::reflect;
        reflect::Registry::ensureBuiltins();
        reflect::define<GameDimensions>("GameDimensions")
            .staticField("width", &GameDimensions::width)
            .staticField("height", &GameDimensions::height);
        reflect::define<PlayState>("PlayState")
            .extends<flixel::FlxState>()
            .field("health", &PlayState::health)
            .field("songPositionBar", &PlayState::songPositionBar)
            .field("combo", &PlayState::combo)
            .field("songScore", &PlayState::songScore)
            .field("songScoreDef", &PlayState::songScoreDef)
            .field("accuracy", &PlayState::accuracy)
            .field("totalNotesHit", &PlayState::totalNotesHit)
            .field("totalPlayed", &PlayState::totalPlayed)
            .field("curSong", &PlayState::curSong)
            .field("defaultCamZoom", &PlayState::defaultCamZoom)
            .field("gfSpeed", &PlayState::gfSpeed)
            .field("camZooming", &PlayState::camZooming)
            .field("paused", &PlayState::paused)
            .field("inCutscene", &PlayState::inCutscene)
            .field("startingSong", &PlayState::startingSong)
            .field("startedCountdown", &PlayState::startedCountdown)
            .field("songStarted", &PlayState::songStarted)
            .field("canPause", &PlayState::canPause)
            .field("generatedMusic", &PlayState::generatedMusic)
            .field("songLength", &PlayState::songLength)
            .field("songTime", &PlayState::songTime)
            .field("executeModchart", &PlayState::executeModchart)
            .field("originalX", &PlayState::originalX)
            .field("nps", &PlayState::nps)
            .field("maxNPS", &PlayState::maxNPS)
            .field("storyDifficultyText", &PlayState::storyDifficultyText)
            .field("iconRPC", &PlayState::iconRPC)
            .field("detailsText", &PlayState::detailsText)
            .field("detailsPausedText", &PlayState::detailsPausedText)
            .field("halloweenLevel", &PlayState::halloweenLevel)
            .field("isHalloween", &PlayState::isHalloween)
            .object("camHUD", &PlayState::camHUD)
            .object("camGame", &PlayState::camGame)
            .object("camFollow", &PlayState::camFollow)
            .object("healthBar", &PlayState::healthBar)
            .object("healthBarBG", &PlayState::healthBarBG)
            .object("scoreTxt", &PlayState::scoreTxt)
            .object("iconP1", &PlayState::iconP1)
            .object("iconP2", &PlayState::iconP2)
            .object("strumLine", &PlayState::strumLine)
            .staticField("isStoryMode", &PlayState::isStoryMode)
            .staticField("storyWeek", &PlayState::storyWeek)
            .staticField("storyDifficulty", &PlayState::storyDifficulty)
            .staticField("campaignScore", &PlayState::campaignScore)
            .staticField("campaignMisses", &PlayState::campaignMisses)
            .staticField("curStage", &PlayState::curStage)
            .staticField("shits", &PlayState::shits)
            .staticField("bads", &PlayState::bads)
            .staticField("goods", &PlayState::goods)
            .staticField("sicks", &PlayState::sicks)
            .staticField("misses", &PlayState::misses)
            .staticField("highestCombo", &PlayState::highestCombo)
            .staticField("loadRep", &PlayState::loadRep)
            .staticField("offsetTesting", &PlayState::offsetTesting)
            .staticField("songOffset", &PlayState::songOffset)
            .staticField("theFunne", &PlayState::theFunne)
            .staticField("firemode", &PlayState::firemode)
            .staticField("quillonthingidk", &PlayState::quillonthingidk)
            .staticField("daPixelZoom", &PlayState::daPixelZoom)
            .staticField("repPresses", &PlayState::repPresses)
            .staticField("repReleases", &PlayState::repReleases)
            .staticField("weekSong", &PlayState::weekSong)
            .staticField("weekScore", &PlayState::weekScore)
            .staticField("songRate", &PlayState::songRate);
    });
}
