/*
 * Shows a set of clickable pictures and turns a click into a song run or an opened web address.
 * create builds the pictures, the cards from kCards, and update tests them for a click in every
 * frame. A song click goes to startStory, which loads the chart, fills SongSession::current and
 * waits a second before calling the method it was given, startWeekAfterIntro or startBonusSong;
 * both lead on to the song screen. The session is not touched unless the first chart has loaded.
 */
#include "menus/Youtube.h"

#include <cctype>
#include <vector>

#include "chart/Song.h"
#include "content/ContentTable.h"
#include "content/Paths.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/util/FlxTimer.h"
#include "menus/LoadingState.h"
#include "menus/MainMenuState.h"
#include "platform/Printable.h"
#include "platform/Trace.h"
#include "play/SongPreload.h"
#include "play/SongSession.h"
#include "song/Conductor.h"
#include "song/MusicBeatState.h"
#include "song/ScreenMakers.h"
#include "video/MP4Handler.h"

using flixel::FlxG;
using flixel::FlxSprite;

// The link numbers do not follow field order: index 1 opens address 2, which is videoAddresses[1],
// and index 2 opens address 1. Each number from 0 to 7 appears once.
const std::array<Youtube::Card, 8> Youtube::kCards = {{
    {content::detail::kGalleryCards[0].prefix, 930, 564, 0},
    {content::detail::kGalleryCards[1].prefix, 917, 629, 2},
    {content::detail::kGalleryCards[2].prefix, 930, 150, 1},
    {content::detail::kGalleryCards[3].prefix, 930, 420, 3},
    {content::detail::kGalleryCards[4].prefix, 930, 489, 4},
    {content::detail::kGalleryCards[5].prefix, 930, 290, 6},
    {content::detail::kGalleryCards[6].prefix, 930, 360, 5},
    {content::detail::kGalleryCards[7].prefix, 930, 220, 7},
}};

std::array<std::string, 7> Youtube::videoAddresses;

void Youtube::resetLinks() {
    videoAddresses = {};
}

namespace {

const std::string kPreload = "preload";

bool pressed(const std::shared_ptr<FlxSprite>& sprite) {
    return sprite && FlxG::mouse && FlxG::mouse->get_justPressed() && FlxG::mouse->overlaps(sprite);
}

std::vector<std::string> editionStory() {
    std::vector<std::string> out;
    for (auto song : content::kEditionStory) out.emplace_back(song);
    return out;
}

}  // namespace

Youtube::Youtube() : MusicBeatSubstate() {
    isCutscene = false;
    // Making the handler stops the menu music and keeps the game running without focus.
    video = std::make_unique<MP4Handler>();
    curSelected = 0;
}

// Defined here, where MP4Handler is a complete type; the header only declares it, and unique_ptr
// cannot delete an incomplete type.
Youtube::~Youtube() = default;

void Youtube::create() {
    if (FlxG::mouse) FlxG::mouse->set_visible(true);

    bg = std::make_shared<FlxSprite>(0, 0);
    bg->loadGraphic(Paths::image("story/bg", kPreload));
    // A height of 0 keeps the picture's proportions; the hitbox must follow the new size before it
    // is centred.
    bg->setGraphicSize(FlxG::width, 0);
    bg->set_antialiasing(true);
    bg->updateHitbox();
    bg->screenCenter();
    bg->scrollFactor->set(0, 0);
    add(bg);

    click = std::make_shared<FlxSprite>(0, 0);
    click->loadGraphic(Paths::image("story/box", kPreload));
    click->set_antialiasing(true);
    click->set_x(65);
    click->set_y(120);
    click->scale->set(1, 1);
    click->updateHitbox();
    click->scrollFactor->set(0, 0);
    add(click);

    auto frames = Paths::getSparrowAtlas("story/vid", kPreload);
    // Field 7 is made before field 6; the rest in field order.
    static constexpr std::array<size_t, 8> kOrder = {0, 1, 2, 3, 4, 6, 5, 7};
    // Creation order is also drawing order, but each card is stored under its own index, so
    // cards[i] matches kCards[i] as the click test in update expects.
    for (size_t i : kOrder) {
        const Card& c = kCards[i];
        auto card = std::make_shared<FlxSprite>(0, 0);
        card->set_frames(frames);
        card->animation->addByPrefix("idle", std::string(c.prefix), 24, true);
        card->animation->play("idle");
        card->set_antialiasing(true);
        card->set_x(c.x);
        card->set_y(c.y);
        card->scale->set(1, 1);
        card->updateHitbox();
        card->scrollFactor->set(0, 0);
        add(card);
        cards[i] = card;
        TRACE("gallery card " + std::string(c.prefix));
    }
    MusicBeatSubstate::create();
}

// playlist must have a first song. Its name becomes the chart name, in lower case with dashes for
// spaces: "My Song" loads "my-song-hard" from "my-song". Loading comes before any other change, so
// a failure has nothing to undo.
bool Youtube::startStory(const std::vector<std::string>& playlist, void (Youtube::*next)()) {
    std::string first = playlist.front();
    // tolower is undefined for a negative char, hence the cast to unsigned char.
    for (char& ch : first)
        ch = ch == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    LoadedChart loaded;
    try {
        loaded = Song::load(first + "-hard", first);
    } catch (const std::exception& e) {
        // The gallery stays as it was, with nothing queued.
        TRACE("Cannot load the chart " + platform::printable(Song::chartKey(first + "-hard", first)) + ": " +
              platform::printable(e.what(), 1024));
        return false;
    }
    if (FlxG::mouse) {
        FlxG::mouse->set_visible(false);
        FlxG::mouse->enabled = false;
    }
    std::string listed;
    for (const auto& song : playlist) listed += (listed.empty() ? "" : ",") + song;
    TRACE("[" + listed + "]");
    // Difficulty 2 goes with the "-hard" chart loaded above; change them together. The chart is
    // moved in, so later code reads it from the session and not from loaded.
    SongSession::current().start({.kind = SongStart::Kind::gallery,
                                  .chart = std::move(loaded),
                                  .difficulty = 2,
                                  .week = 0,
                                  .playlist = playlist,
                                  .replay = nullptr});
    // The first song's pictures are decoded on workers during the second before the song (and the
    // opening video), so its screen builds at once.
    SongPreload::choose(SongSession::current().SONG, 0);
    // Leaving with Escape during the second lets this screen go; lock() then gives null and next
    // is not called.
    std::weak_ptr<flixel::FlxBasic> weak = weak_from_this();
    std::make_shared<flixel::util::FlxTimer>()->start(
        1,
        [weak, next](flixel::util::FlxTimer&) {
            if (auto self = weak.lock()) (static_cast<Youtube&>(*self).*next)();
        },
        1);
    return true;
}

void Youtube::update(double elapsed) {
    if (FlxG::sound && FlxG::sound->music) Conductor::songPosition = FlxG::sound->music->get_time();

    if (FlxG::keys && FlxG::keys->justPressed->get_ESCAPE()) {
        if (!isCutscene && FlxG::mouse) FlxG::mouse->set_visible(false);
        FlxG::switchState(std::make_shared<MainMenuState>());
        // startStory may have turned the mouse off, and that would otherwise last into the main
        // menu.
        if (FlxG::mouse) FlxG::mouse->enabled = true;
    }

    if (pressed(click)) startStory(editionStory(), &Youtube::startWeekAfterIntro);
    if (pressed(cards[0])) startStory({std::string(content::kBonusSong)}, &Youtube::startBonusSong);
    // Link 0 is the bonus card, handled above, so this starts at 1; address n is at index n - 1.
    for (int32_t link = 1; link <= 7; ++link)
        for (size_t i = 0; i < kCards.size(); ++i)
            if (kCards[i].link == link && pressed(cards[i])) {
                const std::string& address = videoAddresses[static_cast<size_t>(link - 1)];
                if (!address.empty()) MusicBeatState::fancyOpenURL(address);
            }

    MusicBeatSubstate::update(elapsed);
}

// Called by the timer of startStory. The song screen is handed to the video player instead of
// being switched to here.
void Youtube::startWeekAfterIntro() {
    isCutscene = true;
    remove(click);
    TRACE(SongSession::current().isStoryMode ? "true" : "false");
    video->playMP4(Paths::video(std::string(content::kOpeningCutscene)), ScreenMakers::song());
}

// Plays no video: the timer of startStory leads straight to the screen change, which goes through
// LoadingState with the session just filled.
void Youtube::startBonusSong() {
    isCutscene = true;
    remove(click);
    const SongSession& session = SongSession::current();
    TRACE(session.isStoryMode ? "true" : "false");
    FlxG::switchState(LoadingState::getNextState(ScreenMakers::song(), session, true));
}
