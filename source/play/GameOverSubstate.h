#pragma once

#include <functional>
#include <memory>
#include <string>

#include "play/SongSession.h"
#include "song/MusicBeatSubstate.h"

class SongCharacter;
namespace flixel {
class FlxObject;
}

// The death screen over a lost song: the player's death animation where it stood, a loss sound,
// then the game-over music with its beat clock until the player retries (the same chart again)
// or backs out to the menus. The pixel-art and brill stages have their own character and sounds.
class GameOverSubstate : public MusicBeatSubstate {
public:
    // The dead player character: a sprite that plays "firstDeath", "deathLoop" and
    // "deathConfirm" and steps from the first to the loop by itself.
    using DeadCharacter =
        std::function<std::shared_ptr<flixel::FlxSprite>(double x, double y, const std::string& key)>;
    static DeadCharacter makeCharacter;
    // Where back leads: the story menu in story mode, free play otherwise (tests put their own).
    // A retry makes the song screen through ScreenMakers::song.
    static std::function<std::shared_ptr<flixel::FlxState>()> storyMenuScreen;
    static std::function<std::shared_ptr<flixel::FlxState>()> freeplayScreen;

    std::shared_ptr<flixel::FlxSprite> bf;
    std::shared_ptr<flixel::FlxObject> camFollow;
    std::string stageSuffix;
    std::string daBf;
    bool isEnding = false;

    // Over the song of `session`: the song screen hands its own (the installed one is for tests).
    GameOverSubstate(double x, double y, SongSession& session = SongSession::current());

    void update(double elapsed) override;
    void beatHit() override;
    void endBullshit();

private:
    SongCharacter* character() const;
    std::string currentAnimation() const;
    // Leaving the game-over screen, either way, leaves the song: its script closes.
    void closeScript();
    SongSession& _session;
};
