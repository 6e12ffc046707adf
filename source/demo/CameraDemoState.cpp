/*
 * Builds a scrolling world of spinning discs under one camera and a fixed HUD under a second one.
 * create draws the sheet in memory, shares its atlas between the walkers and the player, then adds
 * the HUD camera and the sprites assigned to it. update lets the base class move everything first
 * and then corrects walker directions, reads keys and mouse, and drives zoom and shake from _time.
 * The frame-rate counter lives on the stage rather than in the state, so destroy has to take it
 * off.
 */
#include "demo/CameraDemoState.h"

#include "demo/EffectsDemoState.h"
#include "demo/TransitionDemoState.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxText.h"
#include "platform/app/Lib.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

using namespace flixel;

namespace {

constexpr int kFrame = 32;
constexpr int kFrames = 8;
constexpr double kWorldWidth = 2560;
constexpr double kWorldHeight = 1440;

// An 8-frame sheet drawn at start-up: a disc with a bright wedge that turns a little each frame,
// and its Sparrow description.
std::shared_ptr<graphics::frames::FlxAtlasFrames> makeAtlas() {
    // The fill of 0 leaves the sheet fully transparent, so pixels skipped below stay clear.
    auto bitmap = std::make_shared<platform::BitmapData>(kFrame * kFrames, kFrame, true, 0);
    for (int f = 0; f < kFrames; ++f) {
        const double turn = f * 2 * M_PI / kFrames;
        for (int y = 0; y < kFrame; ++y) {
            for (int x = 0; x < kFrame; ++x) {
                // 15.5 is the middle of a 32-pixel frame whose pixels run from 0 to 31, which
                // keeps the disc symmetric.
                const double dx = x - 15.5, dy = y - 15.5;
                const double d = std::sqrt(dx * dx + dy * dy);
                if (d > 15) continue;
                // Gives the pixel's angle from the wedge's leading edge, within one full turn.
                // fmod keeps the sign of its input, and atan2 minus turn can fall to about -8.6,
                // so 4 * M_PI is added first to make it positive.
                const double a = std::fmod(std::atan2(dy, dx) - turn + 4 * M_PI, 2 * M_PI);
                const bool wedge = a < 0.9;
                // The wedge covers 0.9 radians, about 52 degrees, and wins over both blues;
                // elsewhere the darker blue forms the rim from radius 11 to 15.
                const uint32_t rgb = wedge ? 0xFFF2A0u : (d < 11 ? 0x5FA8FFu : 0x2A4F9Au);
                bitmap->setPixel32(f * kFrame + x, y, 0xFF000000u | rgb);
            }
        }
    }
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"demo.png\">\n";
    for (int f = 0; f < kFrames; ++f) {
        char line[160];
        // The rectangles must match where the pixels were drawn: frame 3 becomes "spin0003" at x =
        // 96. The shared "spin" prefix is what addByPrefix looks for later.
        std::snprintf(line, sizeof line,
                      "  <SubTexture name=\"spin%04d\" x=\"%d\" y=\"0\" width=\"%d\" height=\"%d\"/>\n", f,
                      f * kFrame, kFrame, kFrame);
        xml += line;
    }
    xml += "</TextureAtlas>\n";
    auto graphic = graphics::FlxGraphic::fromBitmapData(bitmap, false, "demo/spinner");
    return graphics::frames::FlxAtlasFrames::fromSparrow(graphic, xml);
}

}  // namespace

void CameraDemoState::create() {
    FlxState::create();
    FlxG::cameras->set_bgColor(0xFF101020u);
    auto atlas = makeAtlas();
    auto& random = *FlxG::random;

    for (int i = 0; i < 400; ++i) {
        // Taking a frame's size off the range keeps the whole sprite inside the world at the
        // start.
        auto s = std::make_shared<FlxSprite>(random.float_(0, kWorldWidth - kFrame),
                                             random.float_(0, kWorldHeight - kFrame));
        s->set_frames(atlas);
        s->animation->addByPrefix("spin", "spin", random.int_(8, 30), true);
        // A random first frame, with the random rate above, keeps the walkers from turning in
        // step.
        s->animation->play("spin", false, false, random.int_(0, kFrames - 1));
        s->velocity->set(random.float_(-160, 160), random.float_(-160, 160));
        s->angularVelocity = random.float_(-90, 90);
        // The range limits the number as a whole, not each channel: red is at least 0x40, while
        // 0x410000 with no green or blue is also possible.
        if (i % 5 == 0) s->set_color(util::FlxColor(random.int_(0x404040, 0xFFFFFF)));
        if (i % 7 == 0) s->set_alpha(0.6);
        add(s);
        _walkers.push_back(s);
    }

    _player = std::make_shared<FlxSprite>(kWorldWidth / 2, kWorldHeight / 2);
    _player->set_frames(atlas);
    _player->animation->addByPrefix("spin", "spin", 24, true);
    _player->animation->play("spin");
    _player->scale->set(3, 3);
    _player->set_color(util::FlxColor(0xFF6060));
    // Added after the walkers, so the player is drawn over them.
    add(_player);

    FlxG::camera->follow(_player, FlxCameraFollowStyle::TOPDOWN_TIGHT, 0.1);
    FlxG::camera->setScrollBoundsRect(0, 0, kWorldWidth, kWorldHeight, true);

    // The HUD: a transparent camera over the whole game area, with a draggable badge.
    _hud = std::make_shared<FlxCamera>();
    _hud->bgColor = 0x00000000u;
    // The false keeps this camera out of the default draw targets. Sprites without a camera list
    // of their own therefore do not appear on the HUD, and HUD items must name _hud themselves.
    FlxG::cameras->add(_hud, false);
    _badge = std::make_shared<FlxSprite>(40, 40);
    _badge->makeGraphic(120, 48, util::FlxColor(0xC0FFFFFFu));
    _badge->set_cameras(std::make_shared<FlxCameraList>(FlxCameraList{_hud}));
    add(_badge);

    // Text on the HUD: wrapped and outlined, with marked-up words in their own colours.
    using namespace flixel::text;
    auto caption = std::make_shared<FlxText>(900, 40, 340, std::nullopt, 16);
    caption->setFormat(std::nullopt, 16, util::FlxColor(0xFFFFFFFFu), std::string(FlxTextAlign::LEFT),
                       FlxTextBorderStyle::OUTLINE, util::FlxColor(0xFF6030C0u));
    caption->set_borderSize(2);
    caption->applyMarkup("Arrows move the *red player*; drag the badge with the mouse. Music plays "
                         "through the volume tray: press ^+^ and ^-^. ^E^ shows the sprite effects.",
                         {std::make_shared<FlxTextFormatMarkerPair>(
                              std::make_shared<FlxTextFormat>(util::FlxColor(0xFFFF6060u)), std::string("*")),
                          std::make_shared<FlxTextFormatMarkerPair>(
                              std::make_shared<FlxTextFormat>(util::FlxColor(0xFFF2E060u), true), std::string("^"))});
    caption->set_cameras(std::make_shared<FlxCameraList>(FlxCameraList{_hud}));
    add(caption);
    auto shadow = std::make_shared<FlxText>(900, 150, 340, std::string("Shadowed and centred"), 24);
    shadow->set_alignment(std::string(FlxTextAlign::CENTER));
    shadow->setBorderStyle(FlxTextBorderStyle::SHADOW, util::FlxColor(0xFF3050A0u), 3);
    shadow->set_cameras(std::make_shared<FlxCameraList>(FlxCameraList{_hud}));
    add(shadow);

    // The frame-rate counter sits on the stage, above the game.
    _fps = std::make_shared<platform::FPS>(10, 3, 0xFFFFFF);
    platform::Lib::current()->addChild(_fps);

    // A generated tone as music, so the volume keys and tray have something to act on.
    if (FlxG::sound) FlxG::sound->playMusic(std::string("assets/music/demo-tone.ogg"), 0.5);
}

void CameraDemoState::destroy() {
    // The counter is a child of the stage and would outlive this state if it were not removed
    // here. The test covers a state destroyed before create made the counter.
    if (_fps) platform::Lib::current()->removeChild(_fps);
    _fps = nullptr;
    FlxState::destroy();
}

void CameraDemoState::update(double elapsed) {
    _time += elapsed;
    // Runs before the edge tests, so they see this frame's positions.
    FlxState::update(elapsed);

    // Walkers bounce off the world's edges.
    for (auto& s : _walkers) {
        // Only a walker still heading outwards is turned. One at x = -3 already moving right is
        // left alone; testing the position by itself would flip it again on the next frame and
        // trap it at the edge.
        if ((s->x < 0 && s->velocity->get_x() < 0) ||
            (s->x > kWorldWidth - kFrame && s->velocity->get_x() > 0))
            s->velocity->set_x(-s->velocity->get_x());
        if ((s->y < 0 && s->velocity->get_y() < 0) ||
            (s->y > kWorldHeight - kFrame && s->velocity->get_y() > 0))
            s->velocity->set_y(-s->velocity->get_y());
    }

    if (FlxG::keys && FlxG::keys->justPressed->get_T()) FlxG::switchState(std::make_shared<TransitionDemoState>());
    if (FlxG::keys && FlxG::keys->justPressed->get_E()) FlxG::switchState(std::make_shared<EffectsDemoState>());
    if (FlxG::keys) {
        const auto& pressed = *FlxG::keys->pressed;
        const double speed = 400;
        // Opposite keys cancel: RIGHT and LEFT together give 400 - 400 = 0. The base update has
        // already run, so the new velocity takes effect in the next one.
        _player->velocity->set((pressed.get_RIGHT() ? speed : 0) - (pressed.get_LEFT() ? speed : 0),
                               (pressed.get_DOWN() ? speed : 0) - (pressed.get_UP() ? speed : 0));
    }

    if (FlxG::mouse) {
        // The position is taken in the HUD camera's coordinates, because the badge is placed in
        // them; the game camera's scroll and zoom would shift the hit test.
        auto p = FlxG::mouse->getWorldPosition(_hud);
        const double mx = p->get_x(), my = p->get_y();
        // Hands the point back to its pool, so both coordinates are read beforehand and p must not
        // be used after this.
        p->put();
        if (FlxG::mouse->get_justPressed() && mx >= _badge->x && mx < _badge->x + _badge->get_width() &&
            my >= _badge->y && my < _badge->y + _badge->get_height()) {
            _dragging = true;
            // Remembers where the badge was gripped so it does not jump to the pointer: pressed at
            // 60 with the badge at 40, the grip is 20, and moving to 100 puts the badge at 80.
            _dragX = mx - _badge->x;
            _dragY = my - _badge->y;
        }
        if (!FlxG::mouse->get_pressed()) _dragging = false;
        if (_dragging) {
            _badge->x = mx - _dragX;
            _badge->y = my - _dragY;
        }
    }

    // A slow zoom breath and a shake every few seconds.
    FlxG::camera->set_zoom(1.0 + 0.25 * (1 + std::sin(_time * 0.8)) / 2);
    if (_time >= _nextShake) {
        FlxG::camera->shake(0.01, 0.3);
        // Stepping from the planned time rather than from _time keeps the rhythm from drifting:
        // shakes fall due at 2, 5 and 8 seconds.
        _nextShake += 3;
    }
}
