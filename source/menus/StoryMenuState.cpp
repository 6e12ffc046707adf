/*
 * Lets the player pick a week and a difficulty, then loads the first song's chart and starts the
 * week. The constructor copies the week table into parallel vectors indexed by curWeek, and
 * create() builds the sprites in the same order. Input in update() goes through changeWeek() and
 * changeDifficulty(), which refresh the stored score and restart the preload delay, and through
 * selectWeek(), which fills the song session and starts a one-second timer for the switch. The
 * flags movedBack, selectedWeek and _switchQueued close off input as the screen is left.
 */
#include "menus/StoryMenuState.h"

#include <cctype>
#include <cmath>
#include <exception>

#include "characters/MenuCharacter.h"
#include "chart/Song.h"
#include "content/ContentTable.h"
#include "content/Paths.h"
#include "content/StoryMenuLayout.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/gamepad/lists/FlxGamepadButtonList.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/misc/VarTween.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxTimer.h"
#include "input/Controls.h"
#include "menus/LoadingState.h"
#include "menus/MainMenuState.h"
#include "menus/MenuItem.h"
#include "platform/Printable.h"
#include "platform/Trace.h"
#include "play/SongPreload.h"
#include "play/SongSession.h"
#include "scoring/Highscore.h"
#include "song/ScreenMakers.h"
#include "util/Presence.h"

using flixel::FlxG;
using flixel::FlxSprite;

namespace {

constexpr uint32_t kBandColour = 0xFFF9CF51;
// The band covers y 56 to 456. The black bar fills the 56 pixels above it, the titles start at 466
// and the track list at 556, so these two values move the whole layout.
constexpr double kBandY = 56, kBandHeight = 400;

std::string upper(std::string s) {
    // std::toupper is undefined for negative values other than EOF, hence the step through
    // unsigned char.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string dashed(std::string_view title) {
    std::string s(title);
    for (char& c : s)
        if (c == ' ') c = '-';
    return s;
}

void playSound(const char* key) {
    if (FlxG::sound) FlxG::sound->play(Paths::sound(key));
}

}  // namespace

void StoryMenuState::resetStatics() {
    weekUnlocked.assign(content::kWeeks.size(), true);
}

// The sign is tested before the cast, since a negative week would turn into a huge size_t.
bool StoryMenuState::isUnlocked(int32_t week) {
    return week >= 0 && static_cast<size_t>(week) < weekUnlocked.size() &&
           weekUnlocked[static_cast<size_t>(week)];
}

// Both sides of each comparison are dashed, so a title matches whether it comes with blanks or
// dashes. The two exceptions are found by their position in kWeeks: reordering the songs there
// would move the rewriting to other titles.
std::string StoryMenuState::chartName(const std::string& title, int32_t difficulty) {
    std::string name = dashed(title);
    if (name == dashed(content::kWeeks[1].songs[2])) {
        // Both words joined, the second one's initial in lower case.
        std::string joined;
        bool lowerNext = false;
        for (char c : name) {
            if (c == '-') {
                lowerNext = true;
                continue;
            }
            joined += lowerNext ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c;
            lowerNext = false;
        }
        name = joined;
    } else if (name == dashed(content::kWeeks[3].songs[1])) {
        // Keeps only the first word, "Foo" from "Foo-Bar". A name without a dash stays whole,
        // because substr takes npos as up to the end.
        name = name.substr(0, name.find('-'));
    }
    return Highscore::formatSong(name, difficulty);
}

int32_t StoryMenuState::nextShownScore(int32_t shown, int32_t stored) {
    // From 0 toward 1000 the display runs 500, 750, 875, 937. At 99 toward 100 the next value is
    // 99.5, which is less than 1 away, so 100 is returned. Widening to double before subtracting
    // keeps two far-apart scores from overflowing int32_t.
    const double next = shown + (static_cast<double>(stored) - shown) * 0.5;
    // Rounding down alone would leave the display one below a higher stored score for good.
    if (std::fabs(stored - next) < 1) return stored;
    return static_cast<int32_t>(std::floor(next));
}

StoryMenuState::StoryMenuState(flixel::addons::transition::TransitionDataPtr transIn_,
                               flixel::addons::transition::TransitionDataPtr transOut_)
    : MusicBeatState(std::move(transIn_), std::move(transOut_)) {
    for (const auto& week : content::kWeeks) {
        std::vector<std::string> songs;
        for (int i = 0; i < week.songCount; ++i) songs.emplace_back(week.songs[static_cast<size_t>(i)]);
        weekData.push_back(std::move(songs));
        // The order opponent, player, girlfriend has to match the slots added in create(), because
        // updateText() pairs the two by index.
        weekCharacters.push_back({std::string(week.menuOpponent), std::string(content::kPlayerKey),
                                  std::string(content::kGirlfriendKey)});
        weekNames.emplace_back(week.title);
    }
}

void StoryMenuState::create() {
    using flixel::addons::transition::FlxTransitionableState;
    Presence::change("In the Story Mode Menu", std::nullopt);

    transIn = FlxTransitionableState::defaultTransIn;
    transOut = FlxTransitionableState::defaultTransOut;

    // Music that is already playing is left alone, so coming from another menu does not restart
    // it.
    if (FlxG::sound && (!FlxG::sound->music || !FlxG::sound->music->get_playing()))
        FlxG::sound->playMusic(Paths::music(std::string(content::music::kMenu)));

    persistentUpdate = persistentDraw = true;

    scoreText = std::make_shared<flixel::text::FlxText>(10, 10, 0, std::string("SCORE: 49324858"), 36);
    scoreText->setFormat(std::string("VCR OSD Mono"), 32);

    txtWeekTitle = std::make_shared<flixel::text::FlxText>(FlxG::width * 0.7, 10, 0, std::string(), 32);
    txtWeekTitle->setFormat(std::string("VCR OSD Mono"), 32, flixel::util::FlxColor(0xFFFFFFFFu),
                            std::string("right"));
    txtWeekTitle->set_alpha(0.7);

    // Stays null when the atlas cannot be read. The locks, the arrows and the difficulty sprite
    // test it before taking frames, so a failed read does not end create().
    std::shared_ptr<flixel::graphics::frames::FlxAtlasFrames> ui;
    try {
        ui = Paths::getSparrowAtlas(std::string(content::role::kStoryMenuUiAtlas));
    } catch (const std::exception& e) {
        TRACE(std::string("Story menu atlas unreadable: ") + e.what());
    }

    // Created here but added further down: members draw in the order they were added, so the band
    // covers titles that glide up behind it. The black bar is likewise added after the titles.
    auto yellowBG = std::make_shared<FlxSprite>(0, kBandY);
    yellowBG->makeGraphic(FlxG::width, static_cast<int32_t>(kBandHeight),
                          flixel::util::FlxColor(kBandColour));

    grpWeekText = std::make_shared<flixel::group::FlxTypedGroup<MenuItem>>();
    add(grpWeekText);

    auto blackBar = std::make_shared<FlxSprite>(0, 0);
    blackBar->makeGraphic(FlxG::width, static_cast<int32_t>(kBandY), flixel::util::FlxColor(0xFF000000u));
    add(blackBar);

    grpWeekCharacters = std::make_shared<flixel::group::FlxTypedGroup<MenuCharacter>>();

    grpLocks = std::make_shared<flixel::group::FlxTypedGroup<FlxSprite>>();
    add(grpLocks);

    TRACE("Line 70");

    for (size_t i = 0; i < weekData.size(); ++i) {
        const auto week = static_cast<int32_t>(i);
        auto weekThing = std::make_shared<MenuItem>(0, kBandY + kBandHeight + 10, week);
        // Only a starting position. MenuItem::update() then glides each title toward 480 + 120 *
        // targetY, so the first one moves from 466 to 480.
        weekThing->set_y(weekThing->y + (weekThing->get_height() + 20) * static_cast<double>(i));
        weekThing->targetY = static_cast<double>(i);
        grpWeekText->add(weekThing);
        weekThing->screenCenter(flixel::util::FlxAxes::X);
        weekThing->set_antialiasing(true);
        weekThing->week->set_antialiasing(true);  // the group does not hand the setting on

        if (!isUnlocked(week)) {
            // Needs the title already centred, as it builds on its x: a title 300 wide on a 1280
            // screen starts at 490, which puts the lock at 800. No y is given, since update() sets
            // it every frame.
            auto lock = std::make_shared<FlxSprite>(weekThing->get_width() + 10 + weekThing->x);
            if (ui) lock->set_frames(ui);
            lock->animation->addByPrefix("lock", "lock");
            lock->animation->play("lock");
            // Ties the lock to its title: update() uses the ID as an index into grpWeekText.
            lock->ID = week;
            lock->set_antialiasing(true);
            grpLocks->add(lock);
        }
    }

    TRACE("Line 96");

    // The slot order fixes the indices used elsewhere: 0 opponent, 1 player, 2 girlfriend.
    // selectWeek() plays the confirm animation on index 1.
    for (const auto& slot : {content::storymenu::kOpponentSlot, content::storymenu::kPlayerSlot,
                             content::storymenu::kGirlfriendSlot})
        grpWeekCharacters->add(std::make_shared<MenuCharacter>(slot.x, slot.y, slot.scale, slot.flipped));

    difficultySelectors = std::make_shared<flixel::group::FlxTypedGroup<FlxSprite>>();
    add(difficultySelectors);

    TRACE("Line 124");

    // Takes for granted that the week table has at least one entry; front() on an empty vector is
    // undefined.
    const auto& first = grpWeekText->members.front();
    leftArrow = std::make_shared<FlxSprite>(first->x + first->get_width() + 10, first->y + 10);
    if (ui) leftArrow->set_frames(ui);
    leftArrow->animation->addByPrefix("idle", "arrow left");
    leftArrow->animation->addByPrefix("press", "arrow push left");
    leftArrow->animation->play("idle");
    difficultySelectors->add(leftArrow);

    sprDifficulty = std::make_shared<FlxSprite>(leftArrow->x + 130, leftArrow->y);
    if (ui) sprDifficulty->set_frames(ui);
    sprDifficulty->animation->addByPrefix("easy", "EASY");
    sprDifficulty->animation->addByPrefix("normal", "NORMAL");
    sprDifficulty->animation->addByPrefix("hard", "HARD");
    sprDifficulty->animation->play("easy");
    // Can run only once leftArrow and sprDifficulty exist, because it reads the one and moves the
    // other. With no change given it applies the starting difficulty, 1, and replaces the "easy"
    // played just above.
    changeDifficulty();
    difficultySelectors->add(sprDifficulty);

    rightArrow =
        std::make_shared<FlxSprite>(sprDifficulty->x + sprDifficulty->get_width() + 50, leftArrow->y);
    if (ui) rightArrow->set_frames(ui);
    rightArrow->animation->addByPrefix("idle", "arrow right");
    rightArrow->animation->addByPrefix("press", "arrow push right", 24, false);
    rightArrow->animation->play("idle");
    difficultySelectors->add(rightArrow);

    TRACE("Line 150");

    add(yellowBG);
    add(grpWeekCharacters);

    txtTracklist = std::make_shared<flixel::text::FlxText>(FlxG::width * 0.05, kBandY + kBandHeight + 100, 0,
                                                           std::string("Tracks"), 32);
    txtTracklist->set_alignment(std::string("center"));
    txtTracklist->set_font(Paths::font("vcr.ttf"));
    txtTracklist->set_color(flixel::util::FlxColor(0xFFE55777u));
    add(txtTracklist);
    add(scoreText);
    add(txtWeekTitle);

    // Comes after the characters and txtTracklist are built, as it fills both for the starting
    // week.
    updateText();
    preloadLater();

    TRACE("Line 165");

    MusicBeatState::create();
}

void StoryMenuState::update(double elapsed) {
    lerpScore = nextShownScore(lerpScore, intendedScore);
    scoreText->set_text("WEEK SCORE:" + std::to_string(lerpScore));

    txtWeekTitle->set_text(upper(weekNames[static_cast<size_t>(curWeek)]));
    // Measured after the new text is set, so the right edge stays 10 pixels from the screen's edge
    // whatever the title's length.
    txtWeekTitle->x = FlxG::width - (txtWeekTitle->get_width() + 10);

    difficultySelectors->set_visible(isUnlocked(curWeek));

    for (const auto& lock : grpLocks->members) {
        if (!lock || lock->ID < 0 || static_cast<size_t>(lock->ID) >= grpWeekText->members.size()) continue;
        lock->set_y(grpWeekText->members[static_cast<size_t>(lock->ID)]->y);
    }

    // Fires once per choice. With 0.1 left and a frame of 0.15 the value drops to -0.05 and the
    // request goes out; after that the first test fails until preloadLater() sets a new delay. If
    // the delay runs out on a locked week, nothing is requested.
    if (_preloadIn >= 0 && (_preloadIn -= elapsed) < 0 && !selectedWeek && isUnlocked(curWeek)) {
        const auto& songs = weekData[static_cast<size_t>(curWeek)];
        if (!songs.empty())
            SongPreload::chooseChart(chartName(songs.front(), curDifficulty), songs.front(), curWeek);
    }

    auto controls = get_controls();
    if (!movedBack) {
        if (!selectedWeek) {
            if (FlxG::gamepads && FlxG::gamepads->lastActive) {
                const auto& pad = FlxG::gamepads->lastActive;
                if (pad->justPressed->get_DPAD_UP()) changeWeek(-1);
                if (pad->justPressed->get_DPAD_DOWN()) changeWeek(1);
                rightArrow->animation->play(pad->pressed->get_DPAD_RIGHT() ? "press" : "idle");
                leftArrow->animation->play(pad->pressed->get_DPAD_LEFT() ? "press" : "idle");
                // The player's controls hold the D-pad too by default; a press they act on below
                // must not step the difficulty twice.
                if (pad->justPressed->get_DPAD_RIGHT() && !(controls && controls->get_RIGHT_P()))
                    changeDifficulty(1);
                if (pad->justPressed->get_DPAD_LEFT() && !(controls && controls->get_LEFT_P()))
                    changeDifficulty(-1);
            }
            if (FlxG::keys) {
                if (FlxG::keys->justPressed->get_UP()) changeWeek(-1);
                if (FlxG::keys->justPressed->get_DOWN()) changeWeek(1);
            }
            if (controls) {
                // Runs after the gamepad block, so when controls exist their held state decides
                // which arrow animation is shown.
                rightArrow->animation->play(controls->get_RIGHT() ? "press" : "idle");
                leftArrow->animation->play(controls->get_LEFT() ? "press" : "idle");
                if (controls->get_RIGHT_P()) changeDifficulty(1);
                if (controls->get_LEFT_P()) changeDifficulty(-1);
            }
        }
        // Stands outside the selectedWeek test, so it is also reached after a confirm;
        // selectWeek() itself turns those presses away.
        if (controls && controls->get_ACCEPT()) selectWeek();
    }

    // A confirm in the same frame has already set selectedWeek and wins over BACK. After a chart
    // that failed to load the flag is still false, so the player can leave.
    if (controls && controls->get_BACK() && !movedBack && !selectedWeek) {
        playSound("cancelMenu");
        movedBack = true;
        FlxG::switchState(std::make_shared<MainMenuState>());
    }

    MusicBeatState::update(elapsed);
}

void StoryMenuState::changeWeek(int32_t change) {
    const auto count = static_cast<int32_t>(weekData.size());
    curWeek += change;
    // Steps past either end wrap: with 7 weeks, 6 + 1 goes to 0 and 0 - 1 goes to 6. A larger step
    // lands on the first or last week rather than being carried over.
    if (curWeek >= count) curWeek = 0;
    if (curWeek < 0) curWeek = count - 1;

    int32_t bullShit = 0;
    for (const auto& item : grpWeekText->members) {
        if (!item) continue;
        // The selected week gets 0 and the others their distance from it. With week 2 selected,
        // weeks 0 to 3 get -2, -1, 0 and 1, which MenuItem turns into y 240, 360, 480 and 600.
        item->targetY = bullShit - curWeek;
        item->set_alpha(item->targetY == 0 && isUnlocked(curWeek) ? 1 : 0.6);
        ++bullShit;
    }

    playSound("scrollMenu");
    updateText();
    preloadLater();
}

// The choice moved: what was decoded for the last one stops, and this week's first song has its
// pictures decoded once the choice has stayed a moment.
void StoryMenuState::preloadLater() {
    SongPreload::cancel();
    _preloadIn = SongPreload::kSettleSeconds;
}

void StoryMenuState::changeDifficulty(int32_t change) {
    curDifficulty += change;
    // Keeps the value within 0 to 2, the range of both tables below: 2 + 1 wraps to 0 and 0 - 1 to
    // 2.
    if (curDifficulty < 0) curDifficulty = 2;
    if (curDifficulty > 2) curDifficulty = 0;

    static constexpr const char* kNames[3] = {"easy", "normal", "hard"};
    static constexpr double kShift[3] = {20, 70, 20};
    sprDifficulty->offset->set_x(0);
    sprDifficulty->animation->play(kNames[curDifficulty]);
    // Offset is subtracted from the drawing position, so "normal" is drawn 50 pixels further left
    // than the other two.
    sprDifficulty->offset->set_x(kShift[curDifficulty]);

    sprDifficulty->set_alpha(0);
    // The word drops 30 pixels while it fades in: with the arrow at y 476 it goes from 461 to 491
    // in 0.07 seconds.
    sprDifficulty->set_y(leftArrow->y - 15);
    intendedScore = Highscore::getWeekScore(curWeek, curDifficulty);
    // The call from create() passes 0 and skips this; create() starts the delay itself at its end.
    if (change != 0) preloadLater();

    // A new change starts the drop-in again rather than racing the one still running.
    if (_dropIn) _dropIn->cancel();
    auto values = std::make_shared<platform::DynamicRecord>();
    values->set("y", leftArrow->y + 15);
    values->set("alpha", 1.0);
    _dropIn = flixel::tweens::FlxTween::tween(flixel::reflect::ObjectRef(sprDifficulty),
                                              platform::Dynamic(values), 0.07);
}

void StoryMenuState::updateText() {
    const auto& keys = weekCharacters[static_cast<size_t>(curWeek)];
    for (size_t i = 0; i < 3 && i < grpWeekCharacters->members.size(); ++i)
        if (const auto& character = grpWeekCharacters->members[i]) character->setCharacter(keys[i]);

    std::string text = "Tracks\n";
    for (const auto& song : weekData[static_cast<size_t>(curWeek)]) text += "\n" + song;
    txtTracklist->set_text(upper(text));
    // Centres the list, then moves it left by 35% of the width, so its middle lies at 15% of the
    // screen: 192 on a 1280 screen. It has to follow set_text, as centring uses the new width.
    txtTracklist->screenCenter(flixel::util::FlxAxes::X);
    txtTracklist->x -= FlxG::width * 0.35;
    txtTracklist->set_text(txtTracklist->text + "\n");

    // The score depends on week and difficulty, so changeDifficulty() sets it as well. update()
    // then moves the shown number toward it.
    intendedScore = Highscore::getWeekScore(curWeek, curDifficulty);
}

void StoryMenuState::selectWeek() {
    if (!isUnlocked(curWeek)) return;
    // One confirm loads the chart and queues the switch; presses while it waits change nothing.
    if (_switchQueued) return;
    const auto& songs = weekData[static_cast<size_t>(curWeek)];
    if (songs.empty()) return;

    const std::string chart = chartName(songs.front(), curDifficulty);
    LoadedChart loaded;
    try {
        // Loaded before any flag, sound or session is touched, so the early return on failure
        // leaves the menu usable and ACCEPT can be tried again.
        loaded = SongPreload::chart(chart, songs.front());
    } catch (const std::exception& e) {
        // A week without a usable chart stays on the menu, with nothing queued.
        TRACE("Cannot load the chart " + platform::printable(Song::chartKey(chart, songs.front())) + ": " +
              platform::printable(e.what(), 1024));
        return;
    }

    // Keeps the sound, the flashing title and the player's animation to a single run.
    if (!stopspamming) {
        playSound("confirmMenu");
        grpWeekText->members[static_cast<size_t>(curWeek)]->startFlashing();
        if (grpWeekCharacters->members.size() > 1 && grpWeekCharacters->members[1])
            grpWeekCharacters->members[1]->animation->play("bfConfirm");
        stopspamming = true;
    }

    selectedWeek = true;
    SongSession& session = SongSession::current();
    // The session gets the whole week as its playlist, though only the first song's chart is
    // loaded here.
    session.start({.kind = SongStart::Kind::story,
                   .chart = std::move(loaded),
                   .difficulty = curDifficulty,
                   .week = curWeek,
                   .playlist = songs,
                   .replay = nullptr});

    // What the highlight did not decode yet is decoded during the confirm's second; the switch
    // comes after it either way, and the song screen waits for what is left.
    SongPreload::choose(session.SONG, curWeek, 4);
    _switchQueued = true;
    std::weak_ptr<flixel::FlxBasic> weak = weak_from_this();
    std::make_shared<flixel::util::FlxTimer>()->start(1, [weak, s = &session](flixel::util::FlxTimer&) {
        // If the screen is gone when the second is up, lock() returns null and no switch is made.
        if (weak.lock()) LoadingState::loadAndSwitchState(ScreenMakers::song(), *s, true);
    });
}
