/*
 * Computes a default position from the screen size and leaves creation, updates and beats to the
 * base class.
 */
#include "GameplayCustomizeState.h"

#include "Boyfriend.h"
#include "Character.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/text/FlxText.h"

GameplayCustomizeState::GameplayCustomizeState(flixel::addons::transition::TransitionDataPtr transIn,
                                               flixel::addons::transition::TransitionDataPtr transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)) {
    // Offsets are in pixels from a fraction of the screen: at 1280 by 720 this gives y 310 and x
    // 569.
    defaultY = flixel::FlxG::height * 0.5 - 50;
    defaultX = flixel::FlxG::width * 0.55 - 135;
}

void GameplayCustomizeState::create() { MusicBeatState::create(); }
void GameplayCustomizeState::update(double elapsed) { MusicBeatState::update(elapsed); }
void GameplayCustomizeState::beatHit() { MusicBeatState::beatHit(); }
void GameplayCustomizeState::generateStaticArrows(int32_t) {}
