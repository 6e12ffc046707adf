#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/group/FlxGroup.h"
#include "scoring/WeekProgress.h"
#include "song/MusicBeatState.h"

class MenuCharacter;
class MenuItem;
namespace flixel::text {
class FlxText;
}
namespace flixel::tweens {
class FlxTween;
}

// The week list of story mode: the week's three characters on a yellow band, the week titles in
// a gliding column, a difficulty selector beside the current week, the stored week score, the
// week's title and its track list. Accept loads the week's first chart and, a second later,
// starts the week through the loading screen; back returns to the main menu.
class StoryMenuState : public MusicBeatState {
public:
    // Which weeks can be played (WeekProgress::unlocked); an index past the end counts as locked.
    static inline std::vector<bool>& weekUnlocked = WeekProgress::unlocked;
    static bool isUnlocked(int32_t week);

    // Back to the statics of a fresh run (tests).
    static void resetStatics();

    // The chart a week starts with: the title with blanks as "-", the two titles whose folders
    // differ rewritten as their folders are, and the difficulty suffix.
    static std::string chartName(const std::string& title, int32_t difficulty);
    // The score shown a frame after `shown` while `stored` is the stored one: half the gap closer,
    // rounded down, and the stored score itself once less than 1 is left.
    static int32_t nextShownScore(int32_t shown, int32_t stored);

    std::vector<std::vector<std::string>> weekData;
    std::vector<std::array<std::string, 3>> weekCharacters;  // left, middle, right
    std::vector<std::string> weekNames;

    int32_t curWeek = 0;
    int32_t curDifficulty = 1;
    int32_t lerpScore = 0;
    int32_t intendedScore = 0;
    bool movedBack = false;
    bool selectedWeek = false;
    bool stopspamming = false;

    std::shared_ptr<flixel::text::FlxText> scoreText;
    std::shared_ptr<flixel::text::FlxText> txtWeekTitle;
    std::shared_ptr<flixel::text::FlxText> txtTracklist;
    std::shared_ptr<flixel::group::FlxTypedGroup<MenuItem>> grpWeekText;
    std::shared_ptr<flixel::group::FlxTypedGroup<MenuCharacter>> grpWeekCharacters;
    std::shared_ptr<flixel::group::FlxTypedGroup<flixel::FlxSprite>> grpLocks;
    std::shared_ptr<flixel::group::FlxTypedGroup<flixel::FlxSprite>> difficultySelectors;
    std::shared_ptr<flixel::FlxSprite> leftArrow;
    std::shared_ptr<flixel::FlxSprite> sprDifficulty;
    std::shared_ptr<flixel::FlxSprite> rightArrow;

    explicit StoryMenuState(flixel::addons::transition::TransitionDataPtr transIn = nullptr,
                            flixel::addons::transition::TransitionDataPtr transOut = nullptr);

    void create() override;
    void update(double elapsed) override;

    void changeWeek(int32_t change = 0);
    void changeDifficulty(int32_t change = 0);
    void updateText();
    void selectWeek();

    // A confirmed week's switch is on its way.
    bool switchQueued() const { return _switchQueued; }

private:
    bool _switchQueued = false;
    // Until the highlighted week's first song has its chart read and its pictures decoded (below
    // 0: asked already).
    double _preloadIn = -1;
    void preloadLater();
    std::shared_ptr<flixel::tweens::FlxTween> _dropIn;
};
