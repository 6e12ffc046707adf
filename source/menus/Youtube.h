#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FlxSprite.h"
#include "engine/group/FlxGroup.h"
#include "song/MusicBeatSubstate.h"

class MP4Handler;

// The video gallery: the way into the edition's story. A box picture starts the three-song story
// at hard after the intro video, the bonus card starts the bonus song, and the other seven cards
// open video pages in the browser. Mouse and Escape only. Built on the substate base but always
// run as a screen of its own.
class Youtube : public MusicBeatSubstate {
public:
    // One card: its prefix in "story/vid", its top-left corner and what a click does
    // (0: the bonus song, 1..7: that video address).
    struct Card {
        std::string_view prefix;
        double x, y;
        int32_t link;
    };
    // In field order; field 7 is made before field 6.
    static const std::array<Card, 8> kCards;

    // Video addresses 1 to 7 (index 0 is address 1). Settings, empty until set; an empty one
    // opens nothing.
    static std::array<std::string, 7> videoAddresses;
    static void resetLinks();

    std::shared_ptr<flixel::FlxSprite> bg;
    std::shared_ptr<flixel::FlxSprite> click;
    std::shared_ptr<flixel::group::FlxTypedGroup<flixel::FlxSprite>> videogroup;
    int32_t curSelected = 0;
    std::unique_ptr<MP4Handler> video;
    bool isCutscene = false;
    // The eight cards, in field order (kCards).
    std::array<std::shared_ptr<flixel::FlxSprite>, 8> cards;

    Youtube();
    ~Youtube() override;

    void create() override;
    void update(double elapsed) override;

    void startWeekAfterIntro();
    void startBonusSong();

    // Sets up a story run of these songs; false (logged, nothing changed) when the first chart
    // cannot be loaded.
    bool startStory(const std::vector<std::string>& playlist, void (Youtube::*next)());
};
