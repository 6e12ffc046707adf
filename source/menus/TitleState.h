#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/group/FlxGroup.h"
#include "song/MusicBeatState.h"

class Alphabet;

// The first screen. Every visit does the game's start-up duties (mod overlay, replay folder,
// controls, presence, the game's save slot with its defaults, high scores); the first visit of a
// run plays the intro cards on the beats of the menu music, then reveals the title. Accept on the
// title flashes, waits two seconds and checks the published version, then opens the main menu.
class TitleState : public MusicBeatState {
public:
    static bool initialized;
    // The start-up services the title runs on every visit, set at start-up (app/GameHooks.cpp): the
    // mod overlay, the presence client and the saved-settings defaults. Unset, a step is skipped.
    static std::function<void()> loadMods;
    static std::function<void()> startPresence;
    static std::function<void()> initSaveDefaults;

    std::shared_ptr<flixel::FlxSprite> blackScreen;
    std::shared_ptr<flixel::group::FlxGroup> credGroup;
    std::shared_ptr<flixel::group::FlxTypedGroup<Alphabet>> textGroup;
    std::shared_ptr<flixel::FlxSprite> ngSpr;
    std::vector<std::string> curWacky;
    std::shared_ptr<flixel::FlxSprite> logoBl;
    std::shared_ptr<flixel::FlxSprite> gfDance;
    std::shared_ptr<flixel::FlxSprite> titleText;
    std::shared_ptr<flixel::FlxSprite> bg2;
    bool transitioning = false;
    bool skippedIntro = false;

    explicit TitleState(flixel::addons::transition::TransitionDataPtr transIn = nullptr,
                        flixel::addons::transition::TransitionDataPtr transOut = nullptr);

    void create() override;
    void update(double elapsed) override;
    void beatHit() override;

    // The intro pairs of data/introText.txt, one list per line split on "--"; a missing file
    // gives one empty pair.
    std::vector<std::vector<std::string>> getIntroTextShit();
    void startIntro();
    void skipIntro();
    void createCoolText(const std::vector<std::string>& textArray);
    void addMoreText(const std::string& text);
    void addprsent(const std::string& text);
    void deleteCoolText();

    // The version check the leave sequence ends with: always switches to the main menu.
    static void checkVersion();
    static void resetStatics();

private:
    std::shared_ptr<Alphabet> card(const std::string& text, double offset);

    bool introStarted_ = false;
};
