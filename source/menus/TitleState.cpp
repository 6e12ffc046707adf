/*
 * Runs the start-up work and then an intro timed by beats, ending on a title that waits for
 * Accept. create does the loading and, a second later, startIntro builds the pictures with the
 * intro layer on top. From then on update moves Conductor::songPosition, and beatHit puts cards up
 * and takes them down until skipIntro uncovers the title. The static initialized outlives the
 * object and tells a first visit from a later one, which goes straight to the title. skippedIntro
 * and transitioning order what Accept does: first end the intro, then leave once.
 */
#include "menus/TitleState.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "content/ContentTable.h"
#include "content/Paths.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/addons/transition/GraphicTransTileDiamond.h"
#include "engine/addons/transition/TransitionData.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxSave.h"
#include "engine/util/FlxTimer.h"
#include "input/Controls.h"
#include "input/PlayerSettings.h"
#include "menus/MainMenuState.h"
#include "menus/OutdatedSubState.h"
#include "menus/StoryMenuState.h"
#include "platform/Trace.h"
#include "platform/assets/Assets.h"
#include "platform/net/HttpRequest.h"
#include "scoring/Highscore.h"
#include "song/Conductor.h"
#include "util/GamePortal.h"
#include "widgets/Alphabet.h"

using flixel::FlxG;
using flixel::FlxSprite;
using flixel::addons::transition::FlxTransitionableState;
using flixel::addons::transition::TransitionData;

bool TitleState::initialized = false;
std::function<void()> TitleState::loadMods;
std::function<void()> TitleState::startPresence;
std::function<void()> TitleState::initSaveDefaults;

namespace {

// With no version-file address there is nothing to check: the line says so once a run.
bool versionCheckOffTold = false;

// Returns the pieces between separators, at least one in every case: "a--b" gives {"a", "b"}, "a"
// gives {"a"} and "a--" gives {"a", ""}. sep must not be empty, as start would then never move on.
std::vector<std::string> split(const std::string& text, const std::string& sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + sep.size();
    }
}

}  // namespace

TitleState::TitleState(flixel::addons::transition::TransitionDataPtr transIn_,
                       flixel::addons::transition::TransitionDataPtr transOut_)
    : MusicBeatState(std::move(transIn_), std::move(transOut_)) {}

void TitleState::resetStatics() {
    initialized = false;
    versionCheckOffTold = false;
}

void TitleState::create() {
    if (loadMods) loadMods();

    std::error_code ec;
    const auto replays = std::filesystem::current_path(ec) / "assets" / "replays";
    if (!ec && !std::filesystem::is_directory(replays, ec)) {
        std::filesystem::create_directories(replays, ec);
        if (ec) TRACE("Cannot create " + replays.string() + ": " + ec.message());
    }

    const auto library = platform::Assets::getLibrary("default");
    TRACE("Loaded " + std::to_string(library ? library->list().size() : 0) + " assets (DEFAULT)");

    PlayerSettings::init();
    if (startPresence) startPresence();

    const auto intro = getIntroTextShit();
    // getIntroTextShit returns at least one entry even for a missing or empty text, so front() has
    // something to point at when there is no random source.
    if (const auto* pick = FlxG::random ? FlxG::random->getObject(intro) : &intro.front()) curWacky = *pick;

    TRACE("hello");
    MusicBeatState::create();

    // Bound ahead of the defaults and the high scores, which then work on this game's slot.
    if (FlxG::save) FlxG::save->bind("groovix", std::string("quietfox42"));
    if (initSaveDefaults) initSaveDefaults();
    Highscore::load();
    // A save that has stored open weeks always has the first one open.
    if (FlxG::save && !FlxG::save->data.get("weekUnlocked").isNull()) {
        auto& open = StoryMenuState::weekUnlocked;
        // A list shorter than four gets a true put in front, moving the rest up one: {false, true}
        // becomes {true, false, true}. After this the list cannot be empty, which the front()
        // below needs.
        if (open.size() < 4) open.insert(open.begin(), true);
        if (!open.front()) open.front() = true;
    }

    // Only a weak reference goes into the timer: if this screen is gone when the second is over,
    // lock() gives null and nothing is built.
    std::weak_ptr<flixel::FlxBasic> weak = weak_from_this();
    std::make_shared<flixel::util::FlxTimer>()->start(1, [weak](flixel::util::FlxTimer&) {
        if (auto self = weak.lock()) static_cast<TitleState*>(self.get())->startIntro();
    });
}

std::vector<std::vector<std::string>> TitleState::getIntroTextShit() {
    std::vector<std::vector<std::string>> out;
    const std::optional<std::string> text = platform::Assets::getText(Paths::txt("introText"));
    if (!text) {
        // Empty cards, and the intro still ends on its beat.
        out.push_back({""});
        return out;
    }
    // One line is picked at random: a text of millions of lines would cost its memory for nothing.
    constexpr size_t kMaxLines = 4096;
    size_t start = 0, lines = 0;
    const std::string& all = *text;
    // The <= makes an empty text still give one entry. For "a--b\nc", six characters, the newline
    // is at 4, so start becomes 5; the last line ends at 6, start becomes 7 and the loop stops. A
    // text ending in a newline gives one more entry, holding an empty string.
    while (start <= all.size()) {
        if (lines == kMaxLines) {
            TRACE("Intro text: only its first " + std::to_string(kMaxLines) + " lines are used");
            break;
        }
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        // An overlong line is cut before it is split, but start moves by its full length, so the
        // next entry still begins at the next line.
        out.push_back(
            split(all.substr(start, std::min<size_t>(end - start, 4 * Alphabet::kMaxLetters)), "--"));
        ++lines;
        start = end + 1;
    }
    return out;
}

void TitleState::startIntro() {
    if (!initialized) {
        // The tile picture is shared by both default transitions, so it must outlive this screen:
        // persist and the cleared destroyOnNoUse keep flixel's cache from dropping it between
        // uses.
        auto diamond = flixel::graphics::FlxGraphic::fromClass(
            flixel::addons::transition::GraphicTransTileDiamond::bitmapClass());
        if (diamond) {
            diamond->persist = true;
            diamond->set_destroyOnNoUse(false);
        }
        auto tiles = [&] {
            auto t = std::make_shared<flixel::addons::transition::TransitionTileData>();
            t->asset = diamond;
            t->width = 32;
            t->height = 32;
            return t;
        };
        auto region = [] {
            return std::make_shared<flixel::math::FlxRect>(-200, -200, FlxG::width * 1.4, FlxG::height * 1.4);
        };
        FlxTransitionableState::defaultTransIn =
            std::make_shared<TransitionData>(std::string("fade"), flixel::util::FlxColor(0xFF000000u), 1,
                                             flixel::math::FlxPoint::make(0, -1), tiles(), region());
        FlxTransitionableState::defaultTransOut =
            std::make_shared<TransitionData>(std::string("fade"), flixel::util::FlxColor(0xFF000000u), 0.7,
                                             flixel::math::FlxPoint::make(0, 1), tiles(), region());
        // This object was built before the defaults existed, so it takes them here.
        transIn = FlxTransitionableState::defaultTransIn;
        transOut = FlxTransitionableState::defaultTransOut;

        if (FlxG::sound) {
            FlxG::sound->playMusic(Paths::music(std::string(content::music::kMenu)), 0);
            if (FlxG::sound->music) FlxG::sound->music->fadeIn(4, 0, 0.7);
        }
        if (!FlxG::sound || !FlxG::sound->music || !FlxG::sound->music->get_playing())
            Conductor::songPosition = 0;  // the intro's own clock starts with it
    }

    // Set on every visit, since other screens change the tempo for themselves; the layout screen
    // sets 102, for one.
    Conductor::changeBPM(content::music::kMenuBpm);
    persistentUpdate = true;
    // From here update may advance the song position by itself; any earlier, the second of waiting
    // would count as part of the intro.
    introStarted_ = true;

    auto bg = std::make_shared<FlxSprite>();
    bg->makeGraphic(FlxG::width, FlxG::height, flixel::util::FlxColor(0xFF000000u));
    add(bg);

    bg2 = std::make_shared<FlxSprite>(0, 0);
    bg2->loadGraphic(std::string("assets/images/menu/StartBG.png"));
    bg2->set_antialiasing(true);
    bg2->scrollFactor->set(0.9, 0.9);
    bg2->active = false;
    add(bg2);

    logoBl = std::make_shared<FlxSprite>(0, 50);
    logoBl->set_frames(Paths::getSparrowAtlas("logoBumpin"));
    logoBl->set_antialiasing(true);
    logoBl->animation->addByPrefix("bump", "Logo bumpin quillon", 24);
    logoBl->animation->play("bump");
    // updateHitbox takes the scaled size over into the width, which screenCenter reads, so the
    // order of these three calls matters.
    logoBl->setGraphicSize(static_cast<int32_t>(logoBl->get_width() * 1.3));
    logoBl->updateHitbox();
    logoBl->screenCenter(flixel::util::FlxAxes::X);

    gfDance = std::make_shared<FlxSprite>(0, 240);
    gfDance->set_frames(Paths::getSparrowAtlas("menu/Chartitle start"));
    gfDance->animation->addByPrefix("idle", "title start instance 1", 24);
    gfDance->set_antialiasing(true);
    // Centred at full size and then shrunk with no updateHitbox: flixel scales a sprite about its
    // origin, by default the middle, so the picture stays centred.
    gfDance->screenCenter(flixel::util::FlxAxes::X);
    gfDance->setGraphicSize(static_cast<int32_t>(gfDance->get_width() * 0.6));
    add(gfDance);
    add(logoBl);

    titleText = std::make_shared<FlxSprite>(100, FlxG::height * 0.65);
    titleText->set_frames(Paths::getSparrowAtlas("menu/titleEnter"));
    titleText->animation->addByPrefix("idle", "Press Enter to Begin", 24);
    titleText->animation->addByPrefix("press", "ENTER PRESSED", 24);
    titleText->set_antialiasing(true);
    titleText->setGraphicSize(static_cast<int32_t>(titleText->get_width() * 0.6));
    titleText->animation->play("idle");
    titleText->updateHitbox();
    titleText->screenCenter(flixel::util::FlxAxes::X);
    add(titleText);

    // Added after the title pictures so that blackScreen, its first member, hides them until the
    // group is removed. textGroup is not added to the state: credGroup draws the cards, and
    // textGroup only lists which ones to take down.
    credGroup = std::make_shared<flixel::group::FlxGroup>();
    add(credGroup);
    textGroup = std::make_shared<flixel::group::FlxTypedGroup<Alphabet>>();

    blackScreen = std::make_shared<FlxSprite>();
    blackScreen->makeGraphic(FlxG::width, FlxG::height, flixel::util::FlxColor(0xFF000000u));
    credGroup->add(blackScreen);

    // Kept out of credGroup and added after it, so it draws over the black screen and skipIntro
    // has to remove it separately.
    ngSpr = std::make_shared<FlxSprite>(0, 0);
    ngSpr->loadGraphic(Paths::image("logo3"));
    ngSpr->scale->set(0.4, 0.4);
    add(ngSpr);
    ngSpr->visible = false;
    ngSpr->updateHitbox();
    ngSpr->screenCenter(flixel::util::FlxAxes::X);
    ngSpr->set_antialiasing(true);

    if (FlxG::mouse) FlxG::mouse->set_visible(false);

    if (initialized)
        skipIntro();
    else
        initialized = true;
}

std::shared_ptr<Alphabet> TitleState::card(const std::string& text, double offset) {
    auto money = std::make_shared<Alphabet>(0, 0, text, true, false);
    money->screenCenter(flixel::util::FlxAxes::X);
    money->set_y(money->y + offset);
    return money;
}

// Row i sits at 200 + 60 * i, so two texts land at 200 and 260. credGroup is null until startIntro
// has run, and a beat that comes earlier is dropped; textGroup is made along with it, so one test
// covers both.
void TitleState::createCoolText(const std::vector<std::string>& textArray) {
    if (!credGroup) return;
    for (size_t i = 0; i < textArray.size(); ++i) {
        auto money = card(textArray[i], 200 + static_cast<double>(i) * 60);
        credGroup->add(money);
        textGroup->add(money);
    }
}

// The row comes from the number of cards now up: after two cards the next goes to 200 + 2 * 60 =
// 320, and after deleteCoolText it starts at 200 again.
void TitleState::addMoreText(const std::string& text) {
    if (!credGroup) return;
    auto coolText = card(text, 200 + static_cast<double>(textGroup->length) * 60);
    credGroup->add(coolText);
    textGroup->add(coolText);
}

void TitleState::addprsent(const std::string& text) {
    if (!credGroup) return;
    auto coolText = card(text, 500);
    credGroup->add(coolText);
    textGroup->add(coolText);
}

// Empties both groups, front first. The true asks flixel to shorten the member list; otherwise
// remove leaves a null in the slot and the loop would not end. first keeps the card alive between
// the two calls.
void TitleState::deleteCoolText() {
    if (!textGroup) return;
    while (!textGroup->members.empty()) {
        auto first = textGroup->members.front();
        credGroup->remove(first, true);
        textGroup->remove(first, true);
    }
}

// Beats 1 to 16 are the timetable of the intro. Beats also come after skipIntro: cards then still
// go into credGroup, but that is out of the state and nothing shows.
void TitleState::beatHit() {
    MusicBeatState::beatHit();
    if (logoBl) logoBl->animation->play("bump");
    if (gfDance) gfDance->animation->play("idle");
    TRACE(std::to_string(curBeat));
    switch (curBeat) {
        case 1:
            createCoolText({"Marro Engine", "by"});
            break;
        case 3:
            addMoreText("MarroDeveloper");
            break;
        case 4:
            deleteCoolText();
            break;
        case 5:
            if (ngSpr) ngSpr->visible = true;
            addprsent("present");
            break;
        case 8:
            deleteCoolText();
            if (ngSpr) ngSpr->visible = false;
            break;
        case 9:
            // The first two pieces of the picked line are shown, here and at beat 11; further ones
            // are not used, and a line without "--" gives an empty second card.
            createCoolText({curWacky.empty() ? std::string() : curWacky[0]});
            break;
        case 11:
            addMoreText(curWacky.size() > 1 ? curWacky[1] : std::string());
            break;
        case 12:
            deleteCoolText();
            break;
        case 13:
            addMoreText("QUILLON");
            break;
        case 14:
            addMoreText("VS");
            break;
        case 15:
            addMoreText("GVX");
            break;
        case 16:
            skipIntro();
            break;
        default:
            break;
    }
}

// Reached from beat 16, from Accept and from startIntro on a later visit, so the flag makes it act
// once. Setting it also lets update take the next Accept as leaving the title.
void TitleState::skipIntro() {
    if (skippedIntro) return;
    if (ngSpr) remove(ngSpr);
    if (FlxG::camera) FlxG::camera->flash(0xFFFFFFFFu, 4);
    if (credGroup) remove(credGroup);
    skippedIntro = true;
}

void TitleState::update(double elapsed) {
    // The intro follows the music; music that cannot play (a corrupt file, no sound device) leaves
    // it to its own clock, so the cards still come and the title is still shown.
    if (FlxG::sound && FlxG::sound->music && FlxG::sound->music->get_playing())
        Conductor::songPosition = FlxG::sound->music->get_time();
    else if (introStarted_)
        Conductor::songPosition += elapsed * 1000;

    if (FlxG::keys && FlxG::keys->justPressed->get_F()) FlxG::set_fullscreen(!FlxG::get_fullscreen());

    auto controls = get_controls();
    const bool pressedEnter = controls && controls->get_ACCEPT();

    // transitioning holds off a second Accept during the two seconds' wait, which would otherwise
    // start another timer and another switch.
    if (pressedEnter && !transitioning && skippedIntro) {
        // The portal's title medals (nothing while no one is logged in); one more on Fridays.
        if (GamePortal::isLoggedIn()) {
            GamePortal::unlock(GamePortal::Medal::title);
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            // tm_wday counts from Sunday as 0, so 5 is Friday, here by the machine's local time.
            // localtime_r returns null when it cannot convert, and the second medal is then left
            // out.
            if (localtime_r(&now, &local) && local.tm_wday == 5)
                GamePortal::unlock(GamePortal::Medal::friday);
        }
        if (FlxG::save && FlxG::save->data.get("flashing").boolOr(false) && titleText)
            titleText->animation->play("press");
        if (FlxG::camera) FlxG::camera->flash(0xFFFFFFFFu, 1);
        if (FlxG::sound) FlxG::sound->play(Paths::sound("confirmMenu"), 0.7);
        transitioning = true;
        MainMenuState::firstStart = true;
        std::make_shared<flixel::util::FlxTimer>()->start(2, [](flixel::util::FlxTimer&) { checkVersion(); });
    }
    // Tested after the leaving branch, so the press that ends the intro cannot also leave the
    // title in the same frame.
    if (pressedEnter && !skippedIntro && initialized) skipIntro();

    MusicBeatState::update(elapsed);
}

void TitleState::checkVersion() {
    if (OutdatedSubState::versionFileUrl.empty()) {
        if (!versionCheckOffTold) TRACE("Version check off: no version-file address set");
        versionCheckOffTold = true;
    } else {
        // On a worker: the menu opens at once, and the answer is taken on the main thread when it
        // comes (a slow server delays nothing).
        platform::HttpRequest http(OutdatedSubState::versionFileUrl);
        http.timeoutMs = OutdatedSubState::versionCheckTimeoutMs;
        // The callback uses no title object, since the switch below does not wait for it. A failed
        // request is only logged.
        platform::HttpRequest::load(http).onComplete([](const platform::HttpRequest::Result& r) {
            if (r.ok)
                OutdatedSubState::takeAnswer(r.body);
            else
                TRACE("error: " + r.error);
        });
    }
    FlxG::switchState(std::make_shared<MainMenuState>());
}
