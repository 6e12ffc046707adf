#include "engine/system/ui/FlxSoundTray.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/util/FlxSave.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/media/SoundAssets.h"

namespace flixel::system::ui {

namespace {

// A change shown by a tray that has not finished hiding yet.
bool unsavedChange = false;

void saveAtExit() {
    if (unsavedChange) FlxSoundTray::savePreferences();
}

// The caption "VOLUME" in a 3 by 5 pixel font, drawn as rectangles: there is no text rendering
// in the platform layer yet. Each glyph row is three bits, the high bit on the left.
void drawCaption(platform::Graphics& g, double boxWidth) {
    static const unsigned char glyphs[6][5] = {
        {0b101, 0b101, 0b101, 0b101, 0b010},  // V
        {0b111, 0b101, 0b101, 0b101, 0b111},  // O
        {0b100, 0b100, 0b100, 0b100, 0b111},  // L
        {0b101, 0b101, 0b101, 0b101, 0b111},  // U
        {0b101, 0b111, 0b111, 0b101, 0b101},  // M
        {0b111, 0b100, 0b110, 0b100, 0b111},  // E
    };
    const double advance = 4;
    const double textWidth = 6 * advance - 1;
    const double left = std::floor((boxWidth - textWidth) / 2);
    const double top = 2;  // the gutter a text field leaves above its first line
    g.beginFill(0xFFFFFF, 1);
    for (int c = 0; c < 6; ++c)
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (glyphs[c][row] & (4 >> col)) g.drawRect(left + c * advance + col, top + row, 1, 1);
    g.endFill();
}

}  // namespace

FlxSoundTray::FlxSoundTray() {
    _defaultScale = 2.0;
    _width = 80;
    visible = false;
    scaleX = _defaultScale;
    scaleY = _defaultScale;

    auto background = std::make_shared<platform::Bitmap>(
        std::make_shared<platform::BitmapData>(_width, 30, true, 0x7F000000));
    screenCenter();
    addChild(background);

    // The caption box keeps the size of the background, as the text field it stands for would.
    auto caption = std::make_shared<platform::Shape>();
    caption->graphics.beginFill(0, 0);
    caption->graphics.drawRect(0, 0, _width, 30);
    caption->graphics.endFill();
    drawCaption(caption->graphics, _width);
    addChild(caption);
    caption->y = 16;

    for (int i = 0; i < 10; ++i) {
        auto bar = std::make_shared<platform::Bitmap>(
            std::make_shared<platform::BitmapData>(4, i + 1, false, 0xFFFFFFFF));
        bar->x = 10 + i * 6;
        bar->y = 14 - i;
        addChild(bar);
        _bars.push_back(bar);
    }

    y = -get_height();
    visible = false;

    static const bool registered = [] { return std::atexit(saveAtExit) == 0; }();
    (void)registered;
}

FlxSoundTray::~FlxSoundTray() {
    if (active) saveAtExit();
}

void FlxSoundTray::update(double ms) {
    if (_timer > 0) {
        _timer -= ms / 1000.0;
        return;
    }
    const double height = get_height();
    if (y > -height) {
        y -= (ms / 1000.0) * FlxG::height * 2;
        if (y <= -height) {
            visible = false;
            active = false;
            savePreferences();
        }
    }
}

void FlxSoundTray::savePreferences() {
    unsavedChange = false;
    if (!FlxG::save || !FlxG::sound || !FlxG::save->data.isRecord()) return;
    FlxG::save->data.set("mute", FlxG::sound->muted);
    FlxG::save->data.set("volume", FlxG::sound->get_volume());
    FlxG::save->flush();
}

void FlxSoundTray::show(bool silent) {
    if (!silent && FlxG::sound) {
        auto beep = platform::SoundAssets::getSound("flixel/sounds/beep.ogg", true);
        if (beep) {
            // Auto-destroyed, so each beep frees its sound object when it ends instead of holding
            // a slot of the recycling list until the next screen switch.
            auto sound = FlxG::sound->load(beep, 1, false, nullptr, true);
            if (sound) sound->play();
        }
    }
    _timer = 1;
    y = 0;
    visible = true;
    active = true;
    unsavedChange = true;

    int lit = 0;
    if (FlxG::sound && !FlxG::sound->muted)
        lit = static_cast<int>(std::floor(FlxG::sound->get_volume() * 10 + 0.5));
    for (size_t i = 0; i < _bars.size(); ++i) _bars[i]->alpha = static_cast<int>(i) < lit ? 1.0 : 0.5;
}

void FlxSoundTray::screenCenter() {
    scaleX = _defaultScale;
    scaleY = _defaultScale;
    platform::Stage* stage = FlxG::get_stage();
    const double stageWidth = stage ? stage->get_stageWidth() : FlxG::width;
    x = 0.5 * (stageWidth - _width * _defaultScale) - (FlxG::game ? FlxG::game->x : 0.0);
}

}  // namespace flixel::system::ui
