#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/FlxSprite.h"
#include "song/MusicBeatSubstate.h"

namespace flixel::text {
class FlxText;
}

// The credits screen: eight contributor cards under a hint line. A click on a card flies it away,
// slides the others off, drops in that contributor's info page and brings in two link buttons;
// Escape closes the first open card or, with none open, returns to the main menu. Mouse and
// Escape only. Built on the substate base but always run as a screen of its own.
class CreditShit : public MusicBeatSubstate {
public:
    // One card: its key (open flag and info animation), its frames and its home.
    struct Card {
        const char* key;
        const char* prefix;  // in "credit/creditpick"
        double homeX, homeY;
        const char* infoPrefix;  // in "credit/creditinfo"
    };
    static const std::array<Card, 8> kCards;

    // The two addresses of a card. They are settings, empty until set; an empty one opens nothing.
    struct Links {
        std::string twitter;
        std::string youtube;
    };
    static std::array<Links, 8> links;
    static void resetLinks();

    std::shared_ptr<flixel::FlxSprite> bg;
    std::shared_ptr<flixel::FlxSprite> paper, paper2, paper3, paper4, paper5, paper6, paper7, paper8;
    std::shared_ptr<flixel::FlxSprite> twittershit;
    std::shared_ptr<flixel::FlxSprite> youtubeshit;
    std::shared_ptr<flixel::FlxSprite> infopaper;
    std::string txt;
    std::shared_ptr<flixel::text::FlxText> text;
    bool tolv = false, pelk = false, lunera = false, zirk = false, korr = false, velk = false, resha = false,
         vorn = false;

    CreditShit();

    void create() override;
    void update(double elapsed) override;
    void fancyOpenURL(const std::string& schmancy);

    // Card i (0..7) and its open flag, in card order.
    std::shared_ptr<flixel::FlxSprite>& cardSprite(size_t i);
    bool& openFlag(size_t i);
    // The first open card in card order, or -1.
    int firstOpen();

    void openCard(size_t i);
    void closeCard(size_t k);

private:
    void pressLink(const std::shared_ptr<flixel::FlxSprite>& button, bool youtube);
    void after(double seconds, std::function<void(CreditShit&)> step);
};
