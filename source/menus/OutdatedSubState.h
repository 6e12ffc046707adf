#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "song/MusicBeatState.h"

namespace flixel::text {
class FlxText;
}

// The new-version notice: the running and the latest version with the change list over a
// recolouring background and a swaying logo. Accept opens the changelog page, back leaves to the
// main menu and stops later checks from counting the version as outdated.
class OutdatedSubState : public MusicBeatState {
public:
    static bool leftState;
    static std::string needVer;
    static std::string currChanges;

    // Addresses are settings; both are empty by default (no check is made, no page is opened).
    // The version file: plain text, the latest version before the first ";", the change list
    // from the first "-".
    static std::string versionFileUrl;
    // The latest version is appended to form that version's changelog page.
    static std::string changelogUrl;
    // Bounds connecting and each read of the check, so a silent server cannot hold the game.
    static int32_t versionCheckTimeoutMs;

    std::array<std::string, 4> bgColors{"#314d7f", "#4e7093", "#70526e", "#594465"};
    int32_t colorRotation = 1;

    std::shared_ptr<flixel::FlxSprite> bg;
    std::shared_ptr<flixel::FlxSprite> logo;
    std::shared_ptr<flixel::text::FlxText> txt;

    explicit OutdatedSubState(flixel::addons::transition::TransitionDataPtr transIn = nullptr,
                              flixel::addons::transition::TransitionDataPtr transOut = nullptr);

    void create() override;
    void update(double elapsed) override;

    // Reads a version answer: the text before the first ";" and the text from the first "-".
    struct Answer {
        std::string version;
        std::string changes;
    };
    static Answer parse(const std::string& text);
    // Whether a published version makes this build outdated (and Back was never taken).
    static bool isOutdated(const std::string& published);
    // Takes a version answer: records it when outdated (with a log line); true when outdated.
    static bool takeAnswer(const std::string& text);
    static void resetStatics();

private:
    void cycleColor();
    void swingLogo();
    void pulseLogo();
    bool _leaving = false;
};
