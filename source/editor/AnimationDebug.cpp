/*
 * Lets a user step through a character's animations and adjust their offsets against a dark second
 * copy. create makes both characters and has genBoyOffsets list dad's offsets on the HUD while
 * filling animList; curAnim indexes that list. Replaying or nudging redraws the list through
 * updateTexts and then genBoyOffsets(false). update handles the view, then the selection, then the
 * nudge, and runs the base update last, so movement set by moveView applies in the same frame.
 */
#include "editor/AnimationDebug.h"

#include <algorithm>

#include "characters/Character.h"
#include "engine/addons/display/FlxGridOverlay.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"
#include "engine/util/FlxAxes.h"
#include "platform/Number.h"
#include "song/ScreenCameras.h"
#include "song/ScreenMakers.h"

using flixel::FlxG;
using flixel::input::keyboard::FlxKey;

namespace {

// A missing keyboard or key list counts as not pressed, so callers need no tests of their own.
bool pressed(int32_t key) {
    return FlxG::keys && FlxG::keys->pressed && FlxG::keys->pressed->check(key);
}
bool justPressed(int32_t key) {
    return FlxG::keys && FlxG::keys->justPressed && FlxG::keys->justPressed->check(key);
}

}  // namespace

void AnimationDebug::resetStatics() {}

AnimationDebug::AnimationDebug(std::string daAnim_) : daAnim(std::move(daAnim_)) {}

std::shared_ptr<Character> AnimationDebug::makeCharacter() const {
    auto c = std::make_shared<Character>(0, 0, daAnim);
    c->screenCenter(flixel::util::FlxAxes::XY);
    c->debugMode = true;
    return c;
}

void AnimationDebug::create() {
    // Comes first because the texts below are assigned to the HUD camera it returns.
    auto [game, hud] = screenCameras::resetToGameAndHud();
    camGame = game;
    camHUD = hud;
    const auto hudOnly = std::make_shared<flixel::FlxCameraList>(1, camHUD);

    if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();

    if (auto grid = flixel::addons::display::FlxGridOverlay::create(10, 10)) {
        // At half the scroll rate the grid trails the characters when the view moves.
        grid->scrollFactor->set(0.5, 0.5);
        add(grid);
    }

    dad = makeCharacter();
    dadBG = makeCharacter();
    // Black at three quarters opacity makes dadBG a silhouette to line dad up with; it is added
    // first so that it stands behind.
    dadBG->set_alpha(0.75);
    dadBG->set_color(flixel::util::FlxColor(0xFF000000u));
    add(dadBG);
    add(dad);
    // Both copies are flipped alike, otherwise the silhouette would face the other way.
    for (const auto& c : {dad, dadBG})
        if (std::find(flippedChars.begin(), flippedChars.end(), c->curCharacter) != flippedChars.end())
            c->set_flipX(true);

    dumbTexts = std::make_shared<flixel::group::FlxTypedGroup<flixel::text::FlxText>>();
    add(dumbTexts);

    textAnim = std::make_shared<flixel::text::FlxText>(300, 16);
    textAnim->set_size(26);
    textAnim->scrollFactor->set(0, 0);
    textAnim->set_cameras(hudOnly);
    add(textAnim);

    // The one call that passes true: it fills animList, which the selection code needs.
    genBoyOffsets(true);

    camFollow = std::make_shared<flixel::FlxObject>(0, 0, 2, 2);
    camFollow->screenCenter(flixel::util::FlxAxes::XY);
    add(camFollow);
    if (FlxG::camera) FlxG::camera->follow(camFollow);

    flixel::FlxState::create();
}

void AnimationDebug::genBoyOffsets(bool pushList) {
    const auto hudOnly = std::make_shared<flixel::FlxCameraList>(1, camHUD);
    int32_t i = 0;
    for (const auto& [name, pair] : dad->animOffsets) {
        const std::string line =
            name + ": [" + platform::formatFloat(pair[0]) + "," + platform::formatFloat(pair[1]) + "]";
        // Lines are 18 pixels apart, so the third one, i = 2, sits at y = 56.
        auto text = std::make_shared<flixel::text::FlxText>(10, 20 + 18 * i, 0, line, 15);
        text->scrollFactor->set(0, 0);
        text->set_color(flixel::util::FlxColor(0xFF0000FFu));
        text->set_cameras(hudOnly);
        dumbTexts->add(text);
        // Names are stored in the order the lines are drawn. Redraws pass false, since pushing
        // again would list each animation twice.
        if (pushList) animList.push_back(name);
        ++i;
    }
}

void AnimationDebug::updateTexts() {
    // A copy of the list: removing with splice shortens the members while they are walked.
    const auto lines = dumbTexts->members;
    for (const auto& text : lines) {
        if (!text) continue;
        text->kill();
        // The true closes the gap instead of leaving an empty slot, so the group does not grow
        // with each redraw.
        dumbTexts->remove(text, true);
    }
}

void AnimationDebug::zoomView() {
    if (!FlxG::camera) return;
    double zoom = FlxG::camera->zoom;
    if (pressed(FlxKey::E)) zoom += kZoomStep;
    if (pressed(FlxKey::Q)) zoom -= kZoomStep;
    // The clamp holds the zoom between kMinZoom and kMaxZoom however long a key is held.
    if (zoom != FlxG::camera->zoom) FlxG::camera->set_zoom(std::clamp(zoom, kMinZoom, kMaxZoom));
}

void AnimationDebug::moveView() {
    const bool up = pressed(FlxKey::I), left = pressed(FlxKey::J);
    const bool down = pressed(FlxKey::K), right = pressed(FlxKey::L);
    if (!up && !left && !down && !right) {
        camFollow->velocity->set(0, 0);
        return;
    }
    // Up wins over down and left over right when both are held. The camera follows camFollow, so
    // its velocity is what moves the view.
    camFollow->velocity->set_y(up ? -kViewSpeed : down ? kViewSpeed : 0);
    camFollow->velocity->set_x(left ? -kViewSpeed : right ? kViewSpeed : 0);
}

void AnimationDebug::changeSelection() {
    if (justPressed(FlxKey::W)) --curAnim;
    if (justPressed(FlxKey::S)) ++curAnim;
    // Wraps at both ends: with five animations, W at 0 gives -1 and then 4, and S at 4 gives 5 and
    // then 0. An empty list would leave an invalid index, so the caller checks for that first.
    if (curAnim < 0) curAnim = static_cast<int32_t>(animList.size()) - 1;
    if (curAnim >= static_cast<int32_t>(animList.size())) curAnim = 0;
}

void AnimationDebug::replaySelection() {
    const std::string& name = animList[static_cast<size_t>(curAnim)];
    dad->playAnim(name, true);
    // Sets a miss against its plain animation: "singLEFTmiss" loses its last four letters and the
    // silhouette plays "singLEFT". Other animations are compared with "idle".
    if (name.ends_with("miss"))
        dadBG->playAnim(name.substr(0, name.size() - 4), true);
    else
        dadBG->playAnim("idle", true);
    updateTexts();
    // Passing false also keeps name valid, as it refers to an element of animList that a push
    // could move.
    genBoyOffsets(false);
}

void AnimationDebug::nudgeSelection() {
    const double step = pressed(FlxKey::SHIFT) ? 10 : 1;
    const bool up = justPressed(FlxKey::UP), down = justPressed(FlxKey::DOWN);
    const bool left = justPressed(FlxKey::LEFT), right = justPressed(FlxKey::RIGHT);
    if (!up && !down && !left && !right) return;
    const std::string& name = animList[static_cast<size_t>(curAnim)];
    updateTexts();
    // The name came from this same table, so this finds the existing entry, and the reference
    // changes the stored offset itself.
    auto& pair = dad->animOffsets[name];
    // Flixel subtracts a sprite's offset from its position when drawing, so larger values shift
    // the picture up and left; UP and LEFT therefore add.
    if (up) pair[1] += step;
    if (down) pair[1] -= step;
    if (left) pair[0] += step;
    if (right) pair[0] -= step;
    updateTexts();
    genBoyOffsets(false);
    // Replays dad so the new offset can take effect, while dadBG keeps its pose as the reference.
    dad->playAnim(name);
}

void AnimationDebug::update(double elapsed) {
    textAnim->set_text(dad->currentAnimName());
    zoomView();
    moveView();
    // A character without offsets has nothing to select, replay or nudge.
    if (!animList.empty()) {
        changeSelection();
        if (justPressed(FlxKey::S) || justPressed(FlxKey::W) || justPressed(FlxKey::SPACE)) replaySelection();
    }
    if (justPressed(FlxKey::ESCAPE)) FlxG::switchState(ScreenMakers::song());
    // Runs after the selection, so an arrow pressed together with W or S adjusts the newly chosen
    // animation.
    if (!animList.empty()) nudgeSelection();
    flixel::FlxState::update(elapsed);
}
