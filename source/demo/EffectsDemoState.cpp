/*
 * Sets up several independent sprite effects and animates two of them by formula. create draws the
 * disc and the banner into bitmaps, configures the typed text and starts it through typeLine,
 * which Enter calls again. update computes the runner's position and the card's slant from the
 * accumulated _time, then runs the base update so the added sprites work with the new values.
 */
#include "demo/EffectsDemoState.h"

#include <cmath>
#include <string>
#include <vector>

#include "demo/CameraDemoState.h"
#include "engine/addons/display/FlxGridOverlay.h"
#include "engine/addons/effects/FlxSkewedSprite.h"
#include "engine/addons/effects/FlxTrail.h"
#include "engine/addons/effects/chainable/FlxEffectSprite.h"
#include "engine/addons/effects/chainable/FlxWaveEffect.h"
#include "engine/addons/text/FlxTypeText.h"
#include "engine/core/FlxG.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/text/FlxText.h"
#include "platform/display/BitmapData.h"

using namespace flixel;
namespace fx = flixel::addons::effects;
namespace chain = flixel::addons::effects::chainable;

namespace {

constexpr const char* kLine =
    "The quick fox types this line one letter at a time, with a click for every step and a cursor "
    "blinking at its end.";

// A disc with a lighter rim, drawn once.
std::shared_ptr<platform::BitmapData> disc(int size, uint32_t inner, uint32_t rim) {
    auto b = std::make_shared<platform::BitmapData>(size, size, true, 0);
    // The centre lies between pixels for an even size: 48 gives 23.5, so the rim takes distances
    // above 19.5 and the corners stay transparent.
    const double c = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x - c, y - c);
            if (d <= c) b->setPixel32(x, y, d > c - 4 ? rim : inner);
        }
    return b;
}

// Horizontal stripes, so the wave's row shifts are easy to see.
std::shared_ptr<platform::BitmapData> banner(int w, int h) {
    auto b = std::make_shared<platform::BitmapData>(w, h, true, 0);
    // Each stripe is 6 rows high: rows 0 to 5 are yellow, 6 to 11 red, and so on.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->setPixel32(x, y, (y / 6) % 2 ? 0xFFE05050u : 0xFFF2E060u);
    return b;
}

}  // namespace

void EffectsDemoState::create() {
    FlxState::create();
    FlxG::cameras->set_bgColor(0xFF202030u);

    if (auto grid = flixel::addons::display::FlxGridOverlay::create(40, 40, -1, -1, true, 0xFF2A2A40u, 0xFF242436u)) add(grid);

    auto title = std::make_shared<flixel::text::FlxText>(40, 24, 0, std::string("Sprite effects  -  Escape: back"), 20);
    add(title);

    _typer = std::make_shared<flixel::addons::text::FlxTypeText>(40, 70, 560, std::string(kLine), 20);
    _typer->useDefaultSound = true;
    _typer->showCursor = true;
    _typer->cursorBlinkSpeed = 0.8;
    _typer->prefix = "> ";
    add(_typer);
    // The sound, cursor and prefix are set before typing begins, so they apply from the first
    // letter.
    typeLine();

    // A disc on a figure-of-eight, trailed by fading copies of itself.
    _runner = std::make_shared<FlxSprite>(200, 400);
    _runner->loadGraphic(disc(48, 0xFF5FA8FFu, 0xFFB0D8FFu));
    // Eight copies, a new position every 3 frames, starting at alpha 0.5 and losing 0.06 per copy.
    // The trail is added before the runner so that it is drawn beneath.
    auto trail = std::make_shared<fx::FlxTrail>(_runner, graphics::FlxGraphicAsset{}, 8, 3, 0.5, 0.06);
    add(trail);
    add(_runner);

    // A striped banner drawn through a wave of rows.
    auto source = std::make_shared<FlxSprite>();
    source->loadGraphic(banner(220, 96));
    auto wave = std::make_shared<chain::FlxWaveEffect>(chain::FlxWaveMode::ALL, 8, 0.5, 4, 6);
    // The source sprite is not added to the state itself, or the unwaved banner would be drawn as
    // well.
    auto waving = std::make_shared<chain::FlxEffectSprite>(
        source, std::vector<chain::IFlxEffectPtr>{wave});
    waving->setPosition(720, 300);
    add(waving);

    // A card slanting back and forth.
    auto skewed = std::make_shared<fx::FlxSkewedSprite>(1000, 300);
    skewed->makeGraphic(120, 160, util::FlxColor(0xFF60C080u));
    _skewed = skewed;
    add(skewed);
}

void EffectsDemoState::typeLine() {
    // Clears what has been typed so far, so Enter also works in the middle of a line.
    _typer->resetText(kLine);
    _typer->start(0.04, true, false, std::vector<int32_t>{input::keyboard::FlxKey::SPACE});
}

void EffectsDemoState::update(double elapsed) {
    _time += elapsed;
    // The vertical sine runs at twice the horizontal rate, which closes the path into an eight. It
    // spans x from 40 to 360 and y from 330 to 510.
    _runner->setPosition(200 + 160 * std::sin(_time * 1.3), 420 + 90 * std::sin(_time * 2.6));
    _runner->set_angle(_time * 90);
    // _skewed is held as a plain FlxSprite, so the cast is needed to reach skew.
    if (auto skewed = std::dynamic_pointer_cast<fx::FlxSkewedSprite>(_skewed))
        skewed->skew->set(25 * std::sin(_time * 1.5), 10 * std::sin(_time * 0.9));
    FlxState::update(elapsed);

    // Anything placed below this line is skipped when there is no keyboard.
    if (!FlxG::keys) return;
    if (FlxG::keys->justPressed->get_ENTER()) typeLine();
    if (FlxG::keys->justPressed->get_ESCAPE()) FlxG::switchState(std::make_shared<CameraDemoState>());
}
