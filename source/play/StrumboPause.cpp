/*
 * Stops the music, builds a backdrop and two buttons, and lets one flag, replaySelect, decide both
 * which button is lit and which screen comes next. changeThing() is the one place that flips the
 * flag, and it repaints both buttons with it. Each update reads the controls until a choice is
 * accepted, after which input is ignored while the switch is pending.
 */
#include "play/StrumboPause.h"

#include "content/Paths.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/util/FlxAxes.h"
#include "input/Controls.h"
#include "song/ScreenMakers.h"

using flixel::FlxG;

namespace {

// The highlight is the frame index of a still animation: 0 blue, 1 yellow.
void showFrame(flixel::FlxSprite& button, int32_t frame) {
    if (const auto& anim = button.animation->get_curAnim()) anim->set_curFrame(frame);
}

// Joins both looks into one animation, idle frames first and lit ones after, so showFrame can pick
// by index. The rate of 0 keeps it from advancing by itself.
std::shared_ptr<flixel::FlxSprite> makeButton(double x, double y, const std::string& idle,
                                              const std::string& lit) {
    auto button = std::make_shared<flixel::FlxSprite>(x, y);
    button->set_frames(Paths::getSparrowAtlas("pauseAlt/pauseUI"));
    button->animation->addByPrefix("selected", idle, 0, false);
    button->animation->appendByPrefix("selected", lit);
    // Playing it makes it the current animation; without one showFrame does nothing.
    button->animation->play("selected");
    return button;
}

}  // namespace

StrumboPause::StrumboPause() = default;

void StrumboPause::create() {
    if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();

    auto bg = std::make_shared<flixel::FlxSprite>(0, 0);
    bg->loadGraphic(Paths::image("pauseAlt/pauseBG"));
    add(bg);

    auto bf = std::make_shared<flixel::FlxSprite>(0, 30);
    bf->set_frames(Paths::getSparrowAtlas("pauseAlt/bfLol"));
    bf->animation->addByPrefix("lol", "funnyThing", 13);
    bf->animation->play("lol");
    add(bf);
    bf->screenCenter(flixel::util::FlxAxes::X);

    replayButton = makeButton(FlxG::width * 0.28, FlxG::height * 0.7, "bluereplay", "yellowreplay");
    add(replayButton);
    cancelButton = makeButton(FlxG::width * 0.58, replayButton->y, "bluecancel", "cancelyellow");
    add(cancelButton);

    // Flips the initial false to true, so replay starts lit. Both buttons must exist by now, as
    // they are dereferenced.
    changeThing();
    MusicBeatState::create();
}

void StrumboPause::changeThing() {
    replaySelect = !replaySelect;
    showFrame(*replayButton, replaySelect ? 1 : 0);
    showFrame(*cancelButton, replaySelect ? 0 : 1);
}

void StrumboPause::update(double elapsed) {
    auto controls = get_controls();
    if (!_leaving && controls) {
        // With two buttons either direction is the same toggle; the else keeps a frame with both
        // keys pressed from toggling twice.
        if (controls->get_LEFT_P())
            changeThing();
        else if (controls->get_RIGHT_P())
            changeThing();
        if (controls->get_ACCEPT()) {
            // Set before the switch so that a later frame cannot request a second one.
            _leaving = true;
            if (replaySelect)
                FlxG::switchState(ScreenMakers::song());
            else
                FlxG::switchState(ScreenMakers::mainMenu());
        }
    }
    MusicBeatState::update(elapsed);
}
