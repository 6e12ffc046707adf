/*
 * Shows a square that swells on beats and hands over to a successor screen. update copies the
 * music's time into Conductor::songPosition and then runs the base update; beatHit counts beats
 * and enlarges the square; update shrinks it again and, on Enter or the eighth beat, switches to
 * make(_index + 1).
 */
#include "demo/BeatDemoState.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "Conductor.h"
#include "MarroEngineData.h"
#include "engine/addons/transition/TransitionData.h"
#include "engine/core/FlxG.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"

using flixel::FlxG;
using flixel::addons::transition::FlxTransitionableState;
using flixel::addons::transition::TransitionData;

namespace {
constexpr uint32_t kColours[] = {0xFF33CCFF, 0xFFFF6699, 0xFF99FF66};
}

std::shared_ptr<BeatDemoState> BeatDemoState::make(int32_t index) {
    // Standing in for the title screen, the demo fills the settings the screens read.
    MarroEngineData::initSave();
    // One test covers both defaults: when defaultTransIn is already set, defaultTransOut is left
    // as it stands too.
    if (!FlxTransitionableState::defaultTransIn) {
        FlxTransitionableState::defaultTransIn =
            std::make_shared<TransitionData>(std::string("fade"), flixel::util::FlxColor(0xFF000000u), 0.5,
                                             std::make_shared<flixel::math::FlxPoint>(0, -1));
        FlxTransitionableState::defaultTransOut =
            std::make_shared<TransitionData>(std::string("fade"), flixel::util::FlxColor(0xFF000000u), 0.5,
                                             std::make_shared<flixel::math::FlxPoint>(0, 1));
    }
    return std::make_shared<BeatDemoState>(index);
}

BeatDemoState::BeatDemoState(int32_t index) : _index(index) {}

void BeatDemoState::create() {
    MusicBeatState::create();
    // The remainder keeps a growing index inside the table: index 4 gives 4 % 3 = 1, the second
    // colour.
    const uint32_t colour = kColours[static_cast<size_t>(_index) % std::size(kColours)];
    _square = std::make_shared<flixel::FlxSprite>();
    _square->makeGraphic(200, 200, colour);
    _square->screenCenter();
    add(_square);

    Conductor::changeBPM(120);
    // Music that is already playing is left alone, so the track runs on across screens instead of
    // restarting.
    if (FlxG::sound && (!FlxG::sound->music || !FlxG::sound->music->get_playing()))
        FlxG::sound->playMusic(std::string("assets/music/demo-beat.ogg"), 0.6);
}

void BeatDemoState::update(double elapsed) {
    if (FlxG::sound && FlxG::sound->music) Conductor::songPosition = FlxG::sound->music->get_time();
    MusicBeatState::update(elapsed);

    // Ease the bump back to rest.
    if (_square) {
        // Covers a share of the remaining distance: with elapsed 0.02 the share is 0.2, so 1.3
        // becomes 1.24. The cap at 1 stops a long frame from overshooting.
        const double s = _square->scale->get_x() + (1.0 - _square->scale->get_x()) * std::min(1.0, elapsed * 10);
        _square->scale->set(s, s);
    }
    const bool enter = FlxG::keys && FlxG::keys->justPressed->get_ENTER();
    // _beats stays at 8 or more once reached, so without _leaving each further update would
    // request another new screen.
    if (!_leaving && (enter || _beats >= 8)) {
        _leaving = true;
        FlxG::switchState(make(_index + 1));
    }
}

void BeatDemoState::beatHit() {
    MusicBeatState::beatHit();
    ++_beats;
    if (_square) _square->scale->set(1.3, 1.3);
}
