#pragma once

#include <memory>

#include "engine/group/FlxGroup.h"
#include "song/MusicBeatState.h"

class Boyfriend;
class Character;
namespace flixel {
class FlxCamera;
class FlxObject;
class FlxSprite;
namespace math {
class FlxPoint;
}
namespace text {
class FlxText;
}
}  // namespace flixel

// A preview of the song screen on which the player drags the "sick" rating sprite to where the
// song's ratings should appear. Drops are kept in the save record ("changedHit", "changedHitX",
// "changedHitY"); R puts the sprite back at its default place; BACK returns to the options.
class GameplayCustomizeState : public MusicBeatState {
public:
    double defaultX = 0;
    double defaultY = 0;

    std::shared_ptr<flixel::FlxSprite> background;
    std::shared_ptr<flixel::FlxSprite> curt;
    std::shared_ptr<flixel::FlxSprite> front;
    std::shared_ptr<flixel::FlxSprite> sick;
    std::shared_ptr<flixel::text::FlxText> text;
    std::shared_ptr<flixel::FlxSprite> blackBorder;
    std::shared_ptr<Boyfriend> bf;
    std::shared_ptr<Character> dad;
    std::shared_ptr<flixel::FlxSprite> strumLine;
    std::shared_ptr<flixel::group::FlxTypedGroup<flixel::FlxSprite>> strumLineNotes;
    std::shared_ptr<flixel::group::FlxTypedGroup<flixel::FlxSprite>> playerStrums;
    std::shared_ptr<flixel::FlxCamera> camHUD;

    explicit GameplayCustomizeState(flixel::addons::transition::TransitionDataPtr transIn = nullptr,
                                    flixel::addons::transition::TransitionDataPtr transOut = nullptr);

    void create() override;
    void update(double elapsed) override;
    void beatHit() override;

    // One row of four receptor arrows: 0 for the opponent's, 1 for the player's.
    void generateStaticArrows(int32_t player);

private:
    // Whether the pointer (in the HUD camera's view, as last read) is on the rating sprite.
    bool pointerOnSprite() const;

    std::shared_ptr<flixel::FlxObject> _camFollow;
    std::shared_ptr<flixel::math::FlxPoint> _pointer;
};
