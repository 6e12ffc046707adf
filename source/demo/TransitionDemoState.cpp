/*
 * Plays transitions between two variants of one screen, selected by _screen. The constructor hands
 * the base class its entry and exit transitions, create builds the bar and the button, and the
 * button's callback switches to the other variant. The bar never gets a value directly: update
 * writes _meter's health, and the bar reads that field by name.
 */
#include "demo/TransitionDemoState.h"

#include <cmath>

#include "demo/CameraDemoState.h"
#include "engine/addons/transition/TransitionData.h"
#include "engine/core/FlxG.h"
#include "engine/effects/FlxFlicker.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/ui/FlxButton.h"

using namespace flixel;
using namespace flixel::addons::transition;

namespace {

// The sign of dy sets the direction in which the fade sweeps.
TransitionDataPtr fade(double dy) {
    return std::make_shared<TransitionData>(std::string("fade"), util::FlxColor(0xFF000000u), 0.6,
                                            std::make_shared<math::FlxPoint>(0, dy));
}

TransitionDataPtr tiles() {
    return std::make_shared<TransitionData>(std::string("tiles"), util::FlxColor(0xFF203060u), 0.8,
                                            std::make_shared<math::FlxPoint>(1, 1));
}

}  // namespace

// Screen 0 is reached by tiles and left by a fade; screen 1 the other way round.
TransitionDemoState::TransitionDemoState(int screen)
    : FlxTransitionableState(screen == 0 ? tiles() : fade(-1), screen == 0 ? fade(1) : tiles()), _screen(screen) {}

void TransitionDemoState::create() {
    FlxG::cameras->set_bgColor(_screen == 0 ? 0xFF2E5E4Eu : 0xFF5E2E48u);

    _meter = std::make_shared<FlxObject>();
    // The bar is tied to _meter through the name "health" and the range 0 to 2, so _meter must
    // exist before it.
    _bar = std::make_shared<ui::FlxBar>(440, 300, _screen == 0 ? ui::FlxBarFillDirection::LEFT_TO_RIGHT
                                                                  : ui::FlxBarFillDirection::HORIZONTAL_INSIDE_OUT,
                                        400, 24, reflect::ObjectRef(_meter), "health", 0, 2, true);
    _bar->createFilledBar(util::FlxColor(0xFF401010u), util::FlxColor(0xFFE04040u), true);
    add(_bar);

    // 1 - _screen turns 0 into 1 and 1 into 0, which relies on _screen holding just these two
    // values.
    auto button = std::make_shared<ui::FlxButton>(600, 380, std::string(_screen == 0 ? "Fade out" : "Tiles out"),
                                                  [this] { FlxG::switchState(std::make_shared<TransitionDemoState>(1 - _screen)); });
    add(button);
    effects::FlxFlicker::flicker(button->label, 3600, 0.3);
    _button = button;

    // Called last because the base create starts the entry transition, by which time the scene is
    // in place.
    FlxTransitionableState::create();
}

void TransitionDemoState::update(double elapsed) {
    _time += elapsed;
    // Values go from -0.2 to 2.2. Set before the base update so the bar follows this frame's
    // value.
    _meter->health = 1 + std::sin(_time * 1.7) * 1.2;  // runs past both ends of the bar's range
    FlxTransitionableState::update(elapsed);
    if (FlxG::keys && FlxG::keys->justPressed->get_ESCAPE()) FlxG::switchState(std::make_shared<CameraDemoState>());
}
