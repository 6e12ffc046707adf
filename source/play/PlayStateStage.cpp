/*
 * Runs the moving scenery of the stages and a camera zoom. The car and the train each work as a
 * small cycle held in PlayState fields: a start call sets it going, and a reset parks the prop and
 * restores the flags for the next run. The car's reset comes from a timer, the train's from its
 * own position as updateTrainPos is called repeatedly. The lightning strike happens at once and
 * records its beat.
 */
#include <algorithm>
#include <string>

#include "content/Paths.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxTimer.h"
#include "play/PlayState.h"
#include "song/Conductor.h"
#include "util/RecordField.h"

using flixel::FlxG;

namespace {

bool distractions() {
    return RecordField::truthy(RecordField::saved("distractions"));
}

int32_t randomInt(int32_t min, int32_t max) {
    return FlxG::random ? FlxG::random->int_(min, max) : min;
}

}  // namespace

// ---- the passing car of the limousine stage ----

void PlayState::fastCarDrive() {
    if (!distractions() || !fastCar) return;
    if (FlxG::sound) FlxG::sound->play(Paths::sound("carPass" + std::to_string(randomInt(0, 1))), 0.7);
    // One frame's worth of 510 to 660 pixels: the car crosses in a few frames. A frame of no
    // time (time scale 0) counts as one frame at the update rate, not an infinite speed.
    const double frame =
        FlxG::elapsed > 0 ? FlxG::elapsed : 1.0 / std::max<int32_t>(FlxG::updateFramerate, 1);
    // Velocity is in pixels per second. With a 1/60 s frame and a draw of 200, this is 200 * 60 *
    // 3 = 36000, or 600 pixels in that frame.
    fastCar->velocity->set_x(randomInt(170, 220) / frame * 3);
    fastCarCanDrive = false;
    // A weak pointer keeps the pending timer from holding the state alive; if the state is gone
    // after two seconds, nothing happens.
    std::weak_ptr<PlayState> self = std::static_pointer_cast<PlayState>(shared_from_this());
    std::make_shared<flixel::util::FlxTimer>()->start(2, [self](flixel::util::FlxTimer&) {
        if (auto s = self.lock()) s->resetFastCar();
    });
}

void PlayState::resetFastCar() {
    if (!distractions() || !fastCar) return;
    fastCar->set_x(-12600);
    fastCar->set_y(randomInt(140, 250));
    fastCar->velocity->set_x(0);
    fastCarCanDrive = true;
}

// ---- the train of the city stage ----

void PlayState::trainStart() {
    if (!distractions()) return;
    trainMoving = true;
    if (trainSound && !trainSound->get_playing()) trainSound->play(true);
}

void PlayState::updateTrainPos() {
    if (!distractions()) return;
    // The train waits for 4.7 seconds of its sound before it moves.
    if (trainSound && trainSound->get_time() >= 4700) {
        startedMoving = true;
        if (gf) gf->playAnim("hairBlow");
    }
    if (!startedMoving || !quenbyTrain) return;
    quenbyTrain->set_x(quenbyTrain->x - 400);
    // At 400 pixels a call, the train goes from -1150 to -2350 in three calls and jumps back,
    // which counts as one car. After the last car it runs on past -4000 and resets.
    if (quenbyTrain->x < -2000 && !trainFinishing) {
        quenbyTrain->set_x(-1150);
        trainCars -= 1;
        if (trainCars < 1) trainFinishing = true;
    }
    if (quenbyTrain->x < -4000 && trainFinishing) trainReset();
}

void PlayState::trainReset() {
    if (!distractions()) return;
    if (gf) gf->playAnim("hairFall");
    if (quenbyTrain) quenbyTrain->set_x(FlxG::width + 200);
    trainMoving = false;
    trainCars = 8;
    trainFinishing = false;
    startedMoving = false;
}

// ---- lightning over the haunted house ----

void PlayState::lightningStrikeShit() {
    const int32_t n = randomInt(1, 2);
    if (FlxG::sound) FlxG::sound->play(Paths::sound("thunder_" + std::to_string(n)));
    if (halloweenBG && halloweenBG->animation) halloweenBG->animation->play("lightning");
    lightningStrikeBeat = curBeat;
    lightningOffset = randomInt(8, 24);
    if (boyfriend) boyfriend->playAnim("scared", true);
    if (gf) gf->playAnim("scared", true);
}

void PlayState::tweenCamIn() {
    if (!FlxG::camera) return;
    flixel::tweens::TweenOptions options;
    options.ease = flixel::tweens::FlxEase::elasticInOut;
    // Four steps in milliseconds become seconds: a stepCrochet of 150 gives a 0.6 second zoom.
    flixel::tweens::FlxTween::tween(FlxG::camera, flixel::reflect::record({{"zoom", 1.3}}),
                                    Conductor::stepCrochet * 4 / 1000, std::move(options));
}
