/*
 * Lets the player drag one picture, sick, over a mock play scene and keeps its place in the save.
 * create builds the scene, stores the default position when none was chosen and then places sick
 * from the save. update reads the pointer through camHUD, moves sick while the button is held and
 * stores it on release or on R. strumLine sets the height of the arrows, so it is made before
 * them. beatHit pushes both camera zooms up, and update lets them sink back.
 */
#include "options/GameplayCustomizeState.h"

#include <cmath>

#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "content/Paths.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxPoint.h"
#include "engine/reflect/Registry.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxSave.h"
#include "input/Controls.h"
#include "input/PlayerSettings.h"
#include "options/OptionsMenu.h"
#include "platform/Trace.h"
#include "play/StrumArrow.h"
#include "song/Conductor.h"
#include "song/ScreenCameras.h"
#include "util/Presence.h"
#include "util/RecordField.h"
#include "widgets/FooterLine.h"

using flixel::FlxG;
using flixel::FlxSprite;

namespace {

// The two lists run in different orders, index 0 being up in the first and left in the second, so
// do not pair them by index.
constexpr StrumLanes kLayoutStrums{
    "shared",
    {{{"green", "arrowUP"}, {"blue", "arrowDOWN"}, {"purple", "arrowLEFT"}, {"red", "arrowRIGHT"}}},
    {{{"arrowLEFT", "left press", "left confirm"},
      {"arrowDOWN", "down press", "down confirm"},
      {"arrowUP", "up press", "up confirm"},
      {"arrowRIGHT", "right press", "right confirm"}}},
};

// Writes a layout value into the save record; true when it changed what was stored.
bool store(const char* key, platform::Dynamic value) {
    // With no save object, or with data that is not a record, a new one is made first. The type is
    // compared as well as the JSON text, since values of different types could print alike.
    if (!FlxG::save) FlxG::save = std::make_shared<flixel::util::FlxSave>();
    auto& data = FlxG::save->data;
    if (!data.isRecord()) data = platform::Dynamic::record();
    const auto& old = data.get(key);
    const bool same = old.type() == value.type() && old.toJson() == value.toJson();
    if (!same) data.set(key, std::move(value));
    return !same;
}

// store stands to the left of || so that it runs each time; the other way round, a changed x would
// skip storing y and the flag. With setFlag false, changedHit is left as it was.
void storePosition(double x, double y, bool changedHit, bool setFlag) {
    bool changed = store("changedHitX", x);
    changed = store("changedHitY", y) || changed;
    if (setFlag) changed = store("changedHit", changedHit) || changed;
    // The layout reaches the save file in the frame it changed; an unchanged one is not rewritten.
    if (changed && FlxG::save) FlxG::save->flush();
}

void tweenY(const std::shared_ptr<flixel::FlxBasic>& target, double y) {
    auto values = std::make_shared<platform::DynamicRecord>();
    values->set("y", y);
    flixel::tweens::TweenOptions options;
    options.ease = flixel::tweens::FlxEase::elasticInOut;
    flixel::tweens::FlxTween::tween(flixel::reflect::ObjectRef(target), platform::Dynamic(values), 2,
                                    options);
}

}  // namespace

GameplayCustomizeState::GameplayCustomizeState(flixel::addons::transition::TransitionDataPtr transIn_,
                                               flixel::addons::transition::TransitionDataPtr transOut_)
    : MusicBeatState(std::move(transIn_), std::move(transOut_)) {
    // On a 1280 by 720 screen, for example, this gives y = 360 - 50 = 310 and x = 704 - 135 = 569.
    defaultY = FlxG::height * 0.5 - 50;
    defaultX = FlxG::width * 0.55 - 135;
}

void GameplayCustomizeState::create() {
    Presence::change("Customizing Gameplay", std::nullopt);

    sick = std::make_shared<FlxSprite>(0, 0);
    sick->loadGraphic(Paths::image("sick", std::string("shared")));
    sick->scrollFactor->set(0, 0);
    background = std::make_shared<FlxSprite>(-600, -200);
    background->loadGraphic(Paths::image("stageback", std::string("shared")));
    curt = std::make_shared<FlxSprite>(-500, -300);
    curt->loadGraphic(Paths::image("stagecurtains", std::string("shared")));
    front = std::make_shared<FlxSprite>(-650, 600);
    front->loadGraphic(Paths::image("stagefront", std::string("shared")));

    Conductor::changeBPM(102);
    MusicBeatState::create();

    camHUD = screenCameras::addHud();

    for (const auto& s : {background, curt, front}) s->scrollFactor->set(0.9, 0.9);
    add(background);
    add(front);
    add(curt);

    _camFollow = std::make_shared<flixel::FlxObject>(0, 0, 1, 1);
    _pointer = flixel::math::FlxPoint::make(0, 0);

    dad = std::make_shared<Character>(100, 100, std::string("dad"));
    bf = std::make_shared<Boyfriend>(770, 450, std::string("bf"));
    {
        auto mid = dad->getGraphicMidpoint();
        // The point comes from flixel's pool: its values are read before put() gives it back, and
        // it must not be used after that.
        _camFollow->setPosition(mid->get_x() + 400, mid->get_y());
        mid->put();
    }
    add(bf);
    add(dad);
    add(sick);
    add(_camFollow);

    if (FlxG::camera) {
        // With a lerp of 0.01 the camera would creep towards its target, so focusOn puts it there
        // at once.
        FlxG::camera->follow(_camFollow, flixel::FlxCameraFollowStyle::LOCKON, 0.01);
        FlxG::camera->set_zoom(0.9);
        FlxG::camera->focusOn(_camFollow->getPosition());
    }

    strumLine = std::make_shared<FlxSprite>(0, RecordField::toFloat(RecordField::saved("strumline")));
    strumLine->makeGraphic(FlxG::width, 14);
    strumLine->scrollFactor->set(0, 0);
    strumLine->set_alpha(0.4);
    add(strumLine);
    // Comes before generateStaticArrows, which reads this y. Downscroll replaces the saved height:
    // on a screen 720 high the line goes to 555.
    if (RecordField::truthy(RecordField::saved("downscroll"))) strumLine->set_y(FlxG::height - 165);

    strumLineNotes = std::make_shared<flixel::group::FlxTypedGroup<FlxSprite>>();
    add(strumLineNotes);
    playerStrums = std::make_shared<flixel::group::FlxTypedGroup<FlxSprite>>();

    const auto hud = std::make_shared<flixel::FlxCameraList>(1, camHUD);
    sick->set_cameras(hud);
    strumLine->set_cameras(hud);

    generateStaticArrows(0);
    generateStaticArrows(1);

    using flixel::util::FlxColor;
    text = std::make_shared<flixel::text::FlxText>(
        5, FlxG::height + 40, 0, std::string("Drag around gameplay elements, R to reset, Escape to go back."),
        12);
    text->scrollFactor->set(0, 0);
    footer::format(*text);

    blackBorder = std::make_shared<FlxSprite>(-30, FlxG::height + 40);
    // The border is sized from the text, so the text is made and formatted first; the border is
    // added first so that it draws behind. Both start below the screen and are tweened up.
    blackBorder->makeGraphic(RecordField::floatToInt(text->get_width() + 900),
                             RecordField::floatToInt(text->get_height() + 600), FlxColor(0xFF000000u));
    blackBorder->set_alpha(0.5);
    add(blackBorder);
    add(text);

    tweenY(text, footer::y());
    tweenY(blackBorder, footer::y());

    // While changedHit is not set, the default is written again on each visit, so it follows the
    // current screen size, and the flag stays unset. sick is then placed from the save in both
    // cases.
    if (!RecordField::truthy(RecordField::saved("changedHit")))
        storePosition(defaultX, defaultY, false, false);
    sick->set_x(RecordField::toFloat(RecordField::saved("changedHitX")));
    sick->set_y(RecordField::toFloat(RecordField::saved("changedHitY")));

    if (FlxG::mouse) FlxG::mouse->set_visible(true);
}

// Builds four arrows for one side. Player 1's go half a screen further right: at 1280 wide, 50 +
// 640 is added to the x that makeStrumArrow left, against 50 for player 0. playerStrums lists that
// side a second time and is not added to the state.
void GameplayCustomizeState::generateStaticArrows(int32_t player) {
    for (int32_t i = 0; i < 4; ++i) {
        auto arrow = std::make_shared<FlxSprite>(0, strumLine->y);
        makeStrumArrow(*arrow, i, kLayoutStrums);

        arrow->updateHitbox();
        arrow->scrollFactor->set(0, 0);
        arrow->ID = i;
        if (player == 1) playerStrums->add(arrow);
        arrow->animation->play("static");
        arrow->set_x(arrow->x + 50);
        arrow->set_x(arrow->x + FlxG::width / 2.0 * player);
        strumLineNotes->add(arrow);
    }
}

void GameplayCustomizeState::update(double elapsed) {
    if (FlxG::sound && FlxG::sound->music) Conductor::songPosition = FlxG::sound->music->get_time();

    MusicBeatState::update(elapsed);

    // Takes away a twentieth of the extra zoom that beatHit gave: 0.915 becomes 0.9 + 0.015 * 0.95
    // = 0.91425. The resting values are 0.9 here and 1 for the HUD.
    if (FlxG::camera) FlxG::camera->set_zoom(0.9 + (FlxG::camera->zoom - 0.9) * 0.95);
    camHUD->set_zoom(1 + (camHUD->zoom - 1) * 0.95);

    const auto& mouse = FlxG::mouse;
    // The sprite is drawn on the HUD camera, so the pointer is read in that camera's view: in the
    // zoomed, scrolled main camera it would not match where the sprite is seen.
    // The drag follows the pointer only while it is over the sprite: one that leaves it with the
    // button down leaves the sprite where it is.
    if (mouse) {
        mouse->getScreenPosition(camHUD, _pointer);
        if (mouse->get_pressed() && pointerOnSprite()) {
            // Centres the picture over the pointer with its bottom edge on it: for a 400 by 150
            // picture and a pointer at (600, 400) it goes to (400, 250), whose bottom is 400
            // again.
            sick->set_x(_pointer->get_x() - sick->get_width() / 2);
            sick->set_y(_pointer->get_y() - sick->get_height());
        }
    }

    for (const auto& arrow : playerStrums->members)
        if (arrow) arrow->set_y(strumLine->y);
    for (const auto& arrow : strumLineNotes->members)
        if (arrow) arrow->set_y(strumLine->y);

    // Only a release over the sprite is a drop.
    if (mouse && mouse->get_justReleased() && pointerOnSprite()) storePosition(sick->x, sick->y, true, true);

    // Stores changedHit as false, so the next visit goes back to writing the default position.
    if (FlxG::keys && FlxG::keys->justPressed->get_R()) {
        sick->set_x(defaultX);
        sick->set_y(defaultY);
        storePosition(defaultX, defaultY, false, true);
    }

    // Nothing is saved on leaving: a drop and a reset are each written when they happen.
    if (PlayerSettings::player1 && PlayerSettings::player1->controls->get_BACK()) {
        if (mouse) mouse->set_visible(false);
        if (FlxG::sound) FlxG::sound->play(Paths::sound("cancelMenu"));
        FlxG::switchState(std::make_shared<OptionsMenu>());
    }
}

bool GameplayCustomizeState::pointerOnSprite() const {
    // The sprite hangs right above the pointer while dragged, so its bottom edge counts as on it;
    // otherwise the drag would stop after one move and a drop would never be stored. The sprite
    // does not scroll and the HUD camera never does, so its box is its own position.
    const double px = _pointer->get_x(), py = _pointer->get_y();
    return px >= sick->x && px < sick->x + sick->get_width() && py >= sick->y &&
           py <= sick->y + sick->get_height();
}

// Each push adds to what is left of the last one, and update wears the sum down frame by frame.
void GameplayCustomizeState::beatHit() {
    MusicBeatState::beatHit();
    bf->playAnim("idle");
    dad->dance();
    if (FlxG::camera) FlxG::camera->set_zoom(FlxG::camera->zoom + 0.015);
    camHUD->set_zoom(camHUD->zoom + 0.01);
    TRACE("beat");
}
