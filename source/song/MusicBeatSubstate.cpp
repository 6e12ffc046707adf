/*
 * Counts steps and beats for substates the way MusicBeatState does for states. Each update sets
 * curStep, then curBeat, and only then calls stepHit, so beatHit sees both up to date. stepHit is
 * not virtual here, which leaves beatHit as the hook for subclasses.
 */
#include "song/MusicBeatSubstate.h"

#include "input/PlayerSettings.h"
#include "platform/Number.h"
#include "song/Conductor.h"

MusicBeatSubstate::MusicBeatSubstate() : flixel::FlxSubState() {}

std::shared_ptr<Controls> MusicBeatSubstate::get_controls() const {
    return PlayerSettings::player1 ? PlayerSettings::player1->controls : nullptr;
}

void MusicBeatSubstate::update(double elapsed) {
    const int32_t oldStep = curStep;
    updateCurStep();
    curBeat = platform::floorInt(curStep / 4.0);
    if (oldStep != curStep && curStep > 0) stepHit();
    flixel::FlxSubState::update(elapsed);
}

void MusicBeatSubstate::updateCurStep() {
    BPMChangeEvent last;
    // With a change at 2400 ms, position 2400 still counts from the change before it.
    for (const BPMChangeEvent& e : Conductor::bpmChangeMap)
        if (Conductor::songPosition > e.songTime) last = e;
    // Summed as doubles: a late change's step plus the steps since it must not wrap.
    curStep = platform::floorInt(last.stepTime +
                                 (Conductor::songPosition - last.songTime) / Conductor::stepCrochet);
}

void MusicBeatSubstate::stepHit() {
    if (curStep % 4 == 0) beatHit();
}

void MusicBeatSubstate::beatHit() {}
