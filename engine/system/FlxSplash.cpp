/*
 * Runs the splash as a chain of timed steps. create saves the global settings it overrides, puts a
 * sprite and a text field on the stage and starts five timers; each one enters timerCallback,
 * which draws the next shape and recolours the name. The fifth call starts two fades, and the end
 * of the logo's fade enters onComplete, which restores the settings, clears the stage and switches
 * state. `_curPart` is the shared position in the sequence, so the colour and function tables must
 * stay in the same order.
 */
#include "engine/system/FlxSplash.h"

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/misc/NumTween.h"
#include "engine/util/FlxTimer.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/media/SoundAssets.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace flixel::system {

FlxSplash::StateFactory FlxSplash::nextState;
bool FlxSplash::muted = false;

namespace {
// The engine's name, as its version string gives it.
constexpr const char* ENGINE_NAME = "Zephyr";
}  // namespace

void FlxSplash::create() {
    // Each setting is saved before it is overwritten, because onComplete writes the saved values
    // back.
    if (FlxG::cameras) {
        _cachedBgColor = FlxG::cameras->get_bgColor();
        FlxG::cameras->set_bgColor(0xFF000000u);
    }
    _cachedTimestep = FlxG::fixedTimestep;
    FlxG::fixedTimestep = false;
    _cachedAutoPause = FlxG::autoPause;
    FlxG::autoPause = false;
    if (FlxG::keys) FlxG::keys->enabled = false;

    _times = {0.041, 0.184, 0.334, 0.495, 0.636};
    _colors = {0x00B922, 0xFFC132, 0xF5274E, 0x3641FF, 0x04CDFB};
    _functions = {&FlxSplash::drawGreen, &FlxSplash::drawYellow, &FlxSplash::drawRed, &FlxSplash::drawBlue,
                  &FlxSplash::drawLightBlue};
    // The timers are kept in `_timers` so that destroy can cancel them; their callbacks hold a raw
    // `this`.
    for (double time : _times) {
        auto timer = std::make_shared<util::FlxTimer>();
        timer->start(time, [this](util::FlxTimer& t) { timerCallback(t); });
        _timers.push_back(timer);
    }

    platform::Stage* stage = FlxG::get_stage();
    const int32_t w = stage ? stage->get_stageWidth() : FlxG::width;
    const int32_t h = stage ? stage->get_stageHeight() : FlxG::height;
    _sprite = std::make_shared<platform::Sprite>();
    if (stage) stage->addChild(_sprite);
    // Points into the sprite, so it is valid only while `_sprite` lives; destroy clears both
    // together.
    _gfx = &_sprite->graphics;

    _text = std::make_shared<platform::TextField>();
    _text->selectable = false;
    _text->embedFonts = true;
    platform::TextFormat format(FlxAssets::FONT_DEFAULT, 16, 0xFFFFFF);
    format.align = platform::TextFormatAlign::CENTER;
    _text->set_defaultTextFormat(format);
    _text->set_text(ENGINE_NAME);
    if (stage) stage->addChild(_text);
    // Must follow the creation of both display objects, since onResize leaves the layout alone
    // while either is null.
    onResize(w, h);

    // The content may have no jingle: the splash then runs silent.
    if (!muted && FlxG::sound &&
        platform::SoundAssets::exists(SOUND_ID, platform::SoundAssets::Type::SOUND)) {
        if (auto sound = FlxG::sound->load(std::string(SOUND_ID))) sound->play();
    }
}

void FlxSplash::destroy() {
    _sprite = nullptr;
    _gfx = nullptr;
    _text = nullptr;
    _times.clear();
    _colors.clear();
    _functions.clear();
    for (auto& t : _timers) t->cancel();
    _timers.clear();
    FlxState::destroy();
}

// Centres the logo and hangs the name below it. With a 1280x720 stage and a scale of 2, the sprite
// sits at (640, 320) and the text at y 480; the text width is 640 before scaling, so it spans all
// 1280 once scaled.
void FlxSplash::onResize(int32_t width, int32_t height) {
    FlxState::onResize(width, height);
    if (!_sprite || !_text) return;
    const double sx = FlxG::game ? FlxG::game->scaleX : 1, sy = FlxG::game ? FlxG::game->scaleY : 1;
    _sprite->x = width * 0.5;
    _sprite->y = height * 0.5 - 20 * sy;
    _text->set_width(width / sx);
    _text->x = 0;
    _text->y = _sprite->y + 80 * sy;
    _text->scaleX = sx;
    _sprite->scaleX = sx;
    _text->scaleY = sy;
    _sprite->scaleY = sy;
}

void FlxSplash::timerCallback(util::FlxTimer&) {
    // Nothing here tells which timer fired: the count alone picks the part, so the first call
    // draws green and the fifth light blue.
    if (!_text || _curPart < 0 || static_cast<size_t>(_curPart) >= _functions.size()) return;
    (this->*_functions[static_cast<size_t>(_curPart)])();
    _text->set_textColor(_colors[static_cast<size_t>(_curPart)]);
    _text->set_text(ENGINE_NAME);
    ++_curPart;
    // Has to equal the number of parts; with another count in the tables the fade would start at
    // the wrong shape or not at all.
    if (_curPart == 5) {
        // Both fades run on the global tween manager; the logo's ends the splash.
        tweens::TweenOptions logo;
        logo.ease = tweens::FlxEase::quadOut;
        logo.onComplete = [this](tweens::FlxTween&) { onComplete(); };
        // A weak pointer lets the tween outlive the sprite: once it is released, the setter does
        // nothing.
        std::weak_ptr<platform::Sprite> sprite = _sprite;
        tweens::FlxTween::num(_sprite->alpha, 0, 3.0, std::move(logo), [sprite](double v) {
            if (auto s = sprite.lock()) s->alpha = v;
        });
        tweens::TweenOptions name;
        name.ease = tweens::FlxEase::quadOut;
        std::weak_ptr<platform::TextField> text = _text;
        tweens::FlxTween::num(_text->alpha, 0, 3.0, std::move(name), [text](double v) {
            if (auto t = text.lock()) t->alpha = v;
        });
    }
}

void FlxSplash::onComplete() {
    if (FlxG::cameras) FlxG::cameras->set_bgColor(_cachedBgColor);
    FlxG::fixedTimestep = _cachedTimestep;
    FlxG::autoPause = _cachedAutoPause;
    if (FlxG::keys) FlxG::keys->enabled = true;
    // destroy only drops the pointers, so the display objects are taken off the stage here, before
    // the switch.
    if (platform::Stage* stage = FlxG::get_stage()) {
        if (_sprite) stage->removeChild(_sprite);
        if (_text) stage->removeChild(_text);
    }
    FlxG::switchState(nextState ? nextState() : nullptr);
    if (FlxG::game) FlxG::game->_gameJustStarted = true;
}

void FlxSplash::drawShape(uint32_t color, const std::vector<std::pair<double, double>>& points) {
    if (!_gfx || points.empty()) return;
    _gfx->beginFill(color, 1);
    _gfx->moveTo(points[0].first, points[0].second);
    for (size_t i = 1; i < points.size(); ++i) _gfx->lineTo(points[i].first, points[i].second);
    _gfx->endFill();
}

// Coordinates are relative to the sprite's origin, the logo's centre. The four other shapes each
// share a slanted edge with this one, so moving a corner here means moving theirs. The fill colour
// is repeated in `_colors`, which tints the name.
void FlxSplash::drawGreen() {
    drawShape(0x00B922,
              {{0, -37}, {1, -37}, {37, 0}, {37, 1}, {1, 37}, {0, 37}, {-37, 1}, {-37, 0}, {0, -37}});
}
void FlxSplash::drawYellow() {
    drawShape(0xFFC132, {{-50, -50}, {-25, -50}, {0, -37}, {-37, 0}, {-50, -25}, {-50, -50}});
}
void FlxSplash::drawRed() {
    drawShape(0xF5274E, {{50, -50}, {25, -50}, {1, -37}, {37, 0}, {50, -25}, {50, -50}});
}
void FlxSplash::drawBlue() {
    drawShape(0x3641FF, {{-50, 50}, {-25, 50}, {0, 37}, {-37, 1}, {-50, 25}, {-50, 50}});
}
void FlxSplash::drawLightBlue() {
    drawShape(0x04CDFB, {{50, 50}, {25, 50}, {1, 37}, {37, 1}, {50, 25}, {50, 50}});
}

}  // namespace flixel::system
