/*
 * Runs a loading screen from the moment it reaches the stage until it reports itself done. The
 * base class swaps its one-time stage listener for progress and completion listeners, while the
 * derived class adds a frame listener that drives update and destroy. The derived constructor
 * already marks loading as finished, so elapsed time decides when the frame handler sends the
 * unload event and ends the screen.
 */
#include "engine/system/FlxBasePreloader.h"

#include <cmath>

#include "platform/app/Lib.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/events/ProgressEvent.h"

namespace flixel::system {

namespace {
// Casting an out-of-range double to int32_t is undefined, so NaN, infinities and magnitudes of
// 2147483647 or more become 0; 1500.9 becomes 1500.
int32_t bytes(double v) {
    return std::isfinite(v) && std::abs(v) < 2147483647.0 ? static_cast<int32_t>(v) : 0;
}
}  // namespace

DefaultPreloader::DefaultPreloader() {
    _addedListener =
        addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event& e) { onAddedToStage(e); });
}

void DefaultPreloader::onAddedToStage(platform::Event&) {
    // Removed first, so adding the screen to the stage again does not run the set-up twice.
    removeEventListener(platform::Event::ADDED_TO_STAGE, _addedListener);
    onInit();
    onUpdate(bytes(get_loaderInfo().bytesLoaded), bytes(get_loaderInfo().bytesTotal));
    _progressListener = addEventListener(platform::ProgressEvent::PROGRESS, [this](platform::Event& e) {
        if (auto* p = dynamic_cast<platform::ProgressEvent*>(&e))
            onUpdate(bytes(p->bytesLoaded), bytes(p->bytesTotal));
    });
    _completeListener =
        addEventListener(platform::Event::COMPLETE, [this](platform::Event& e) { onComplete(e); });
}

void DefaultPreloader::onComplete(platform::Event& e) {
    e.preventDefault();
    removeEventListener(platform::ProgressEvent::PROGRESS, _progressListener);
    removeEventListener(platform::Event::COMPLETE, _completeListener);
    onLoaded();
}

void DefaultPreloader::onLoaded() {
    platform::Event unload(UNLOAD, false, false);
    dispatchEvent(unload);
}

FlxBasePreloader::FlxBasePreloader(double minDisplayTime_) {
    minDisplayTime = minDisplayTime_;
    _startTime = platform::Lib::getTimer();
    // Sets only the two flags; the base onLoaded, which dispatches the unload event, waits for
    // onEnterFrame.
    FlxBasePreloader::onLoaded();
}

void FlxBasePreloader::onInit() {
    DefaultPreloader::onInit();
    if (platform::Stage* stage = get_stage()) {
        stage->scaleMode = platform::StageScaleMode::NO_SCALE;
        stage->align = platform::StageAlign::TOP_LEFT;
    }
    create();
    _frameListener =
        addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event& e) { onEnterFrame(e); });
    _listeningForFrames = true;
}

void FlxBasePreloader::onLoaded() {
    _loaded = true;
    _percent = 1;
}

void FlxBasePreloader::onEnterFrame(platform::Event&) {
    const double time = platform::Lib::getTimer() - _startTime;
    const double min = minDisplayTime * 1000;
    double percent = _percent;
    // Progress is the smaller of _percent and the share of the minimum time gone by: with
    // minDisplayTime 2, 500 ms gives 0.25 and 2000 ms gives 1. A minimum of 0 skips the division
    // and passes _percent as it is.
    if (min > 0 && percent > time / min) percent = time / min;
    if (!_destroyed) update(percent);
    if (_loaded && (min <= 0 || time / min >= 1)) {
        if (_listeningForFrames) removeEventListener(platform::Event::ENTER_FRAME, _frameListener);
        _listeningForFrames = false;
        DefaultPreloader::onLoaded();
        destroy();
        _destroyed = true;
    }
}

std::shared_ptr<platform::Bitmap> FlxBasePreloader::createBitmap(
    const std::function<std::shared_ptr<platform::BitmapData>()>& bitmapDataClass,
    const std::function<void(platform::Bitmap&)>& onLoad) {
    auto bmp = std::make_shared<platform::Bitmap>(bitmapDataClass ? bitmapDataClass() : nullptr);
    if (onLoad) onLoad(*bmp);
    return bmp;
}

// Unlike createBitmap, which calls onLoad even when there is no bitmap data, this calls it only
// when there is some.
std::shared_ptr<platform::BitmapData> FlxBasePreloader::loadBitmapData(
    const std::function<std::shared_ptr<platform::BitmapData>()>& bitmapDataClass,
    const std::function<void(platform::BitmapData&)>& onLoad) {
    auto data = bitmapDataClass ? bitmapDataClass() : nullptr;
    if (data && onLoad) onLoad(*data);
    return data;
}

}  // namespace flixel::system
