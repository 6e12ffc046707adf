/*
 * Turns the song clock into step and beat events once per update. Conductor::songPosition is only
 * read here, so it must be moved on before update runs. From it come curStep, then curBeat, then
 * stepHit, which in turn raises beatHit. The saved options are looked up afresh on each update, so
 * a changed frame-rate cap or colour setting takes effect while the screen is open.
 */
#include "song/MusicBeatState.h"

#include <regex>

#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "input/PlayerSettings.h"
#include "platform/Number.h"
#include "platform/Trace.h"
#include "platform/app/Lib.h"
#include "platform/display/Sprite.h"
#include "song/Conductor.h"
#include "util/DocumentRoot.h"

namespace {

// The null value is static because a reference to it is returned when no save is bound.
const platform::Dynamic& setting(const char* key) {
    static const platform::Dynamic none;
    return flixel::FlxG::save ? flixel::FlxG::save->data.get(key) : none;
}

}  // namespace

int32_t MusicBeatState::currentColor = 0;

MusicBeatState::MusicBeatState(flixel::addons::transition::TransitionDataPtr transIn_,
                               flixel::addons::transition::TransitionDataPtr transOut_)
    : FlxUIState(std::move(transIn_), std::move(transOut_)) {}

std::shared_ptr<Controls> MusicBeatState::get_controls() const {
    return PlayerSettings::player1 ? PlayerSettings::player1->controls : nullptr;
}

void MusicBeatState::create() {
    DocumentRoot::capFrameRate(setting("fpsCap").floatOr(0));
    if (transIn) TRACE("reg " + (transIn->region ? transIn->region->toString() : std::string("null")));
    FlxUIState::create();
}

void MusicBeatState::update(double elapsed) {
    const int32_t oldStep = curStep;
    updateCurStep();
    // Must follow updateCurStep, since the beat is worked out from curStep; both are current by
    // the time stepHit runs.
    updateBeat();
    // At most one call per update, with the newest step: a jump from 3 to 5 calls stepHit once, at
    // 5. Step 0 and the negative steps before the song raise nothing.
    if (oldStep != curStep && curStep > 0) stepHit();

    // Six updates raise the count to 6 and the seventh changes the colour, then the count starts
    // again.
    if (setting("fpsRain").boolOr(false) && skippedFrames >= 6) {
        // The index is left one past the colour last used, possibly by another screen, so it is
        // wrapped before the array is read.
        if (currentColor >= static_cast<int32_t>(array.size())) currentColor = 0;
        DocumentRoot::colorCounter(array[static_cast<size_t>(currentColor)]);
        ++currentColor;
        skippedFrames = 0;
    } else {
        ++skippedFrames;
    }

    const platform::Dynamic& cap = setting("fpsCap");
    // Compared with the cap in force so that the stage is set only on a difference. Values above
    // 290 are not applied here, though create passes on whatever is saved.
    if (DocumentRoot::present() && !cap.isNull() && cap.floatOr(0) <= 290 &&
        cap.floatOr(0) != DocumentRoot::frameRateCap())
        DocumentRoot::capFrameRate(cap.floatOr(0));

    FlxUIState::update(elapsed);
}

void MusicBeatState::updateBeat() {
    curBeat = platform::floorInt(curStep / 4.0);
}

void MusicBeatState::updateCurStep() {
    BPMChangeEvent last;
    // The map is in song order, so the last match is the latest change reached; with none,
    // counting starts from step 0 at 0 ms. With a change at step 16, 2400 ms, and 75 ms steps,
    // position 2550 gives 16 + 150 / 75 = 18. The step length is the one changeBPM set, not the
    // event's bpm.
    for (const BPMChangeEvent& e : Conductor::bpmChangeMap)
        if (Conductor::songPosition >= e.songTime) last = e;
    // Summed as doubles: a late change's step plus the steps since it must not wrap.
    curStep = platform::floorInt(last.stepTime +
                                 (Conductor::songPosition - last.songTime) / Conductor::stepCrochet);
}

void MusicBeatState::stepHit() {
    if (curStep % 4 == 0) beatHit();
}

void MusicBeatState::beatHit() {}

void MusicBeatState::fancyOpenURL(const std::string& schmancy) {
    // Built on the first call and kept. The anchor makes a scheme further along in the text not
    // count.
    static const std::regex scheme("^https?://");
    const std::string url = std::regex_search(schmancy, scheme) ? schmancy : "http://" + schmancy;
    // The platform opens http and https addresses only, as one argument to the opener, never
    // through a shell.
    platform::Lib::getURL(url, "_blank");
}
