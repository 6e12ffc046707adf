/*
 * Runs a loading screen through two conditions, loading ended and screen done, which may come true
 * in either order. start() sets the first; an uncancelled complete event or the unload listener
 * sets the second, and whichever comes last calls finish(). Without a screen the second holds from
 * construction, so start() finishes directly.
 */
#include "platform/display/DisplayPreloader.h"

#include "platform/app/Lib.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/LoaderInfo.h"
#include "platform/display/Sprite.h"
#include "platform/events/Event.h"
#include "platform/events/ProgressEvent.h"

namespace platform {

DisplayPreloader::DisplayPreloader(std::shared_ptr<DisplayObject> screen) : screen_(std::move(screen)) {
    if (!screen_) {
        screenDone_ = true;
        return;
    }
    unloadListener_ = screen_->addEventListener(UNLOAD, [this](Event&) { screenDone(); });
    Lib::current()->addChild(screen_);
}

DisplayPreloader::~DisplayPreloader() {
    if (screen_) screen_->removeEventListener(UNLOAD, unloadListener_);
}

void DisplayPreloader::update(int32_t, int32_t) {
    if (!screen_ || screenDone_) return;
    const LoaderInfo& info = screen_->get_loaderInfo();
    ProgressEvent progress(ProgressEvent::PROGRESS, false, false, info.bytesLoaded, info.bytesTotal);
    screen_->dispatchEvent(progress);
}

void DisplayPreloader::start() {
    if (loaded_) return;
    // Set before the dispatch: a listener may dispatch unload from inside it, and screenDone()
    // finishes only when loaded_ is already true.
    loaded_ = true;
    if (screen_ && !screenDone_) {
        Event complete(Event::COMPLETE, false, true);
        screen_->dispatchEvent(complete);
        if (!complete.isDefaultPrevented()) screenDone_ = true;
    }
    if (screenDone_) finish();
}

void DisplayPreloader::screenDone() {
    screenDone_ = true;
    if (loaded_) finish();
}

void DisplayPreloader::finish() {
    // start() arrives here again when screenDone() has finished during its dispatch; this guard
    // keeps onComplete to one firing.
    if (complete_) return;
    complete_ = true;
    if (screen_) {
        screen_->removeEventListener(UNLOAD, unloadListener_);
        if (auto* parent = screen_->get_parent()) parent->removeChild(screen_);
    }
    onComplete.dispatch();
}

}  // namespace platform
