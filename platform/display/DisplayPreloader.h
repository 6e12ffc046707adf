#pragma once

#include <cstdint>
#include <memory>

#include "platform/app/Signal.h"
#include "platform/events/EventDispatcher.h"

namespace platform {

class DisplayObject;

// The display side of start-up: shows a loading screen on the root clip while the libraries load.
// update() (libraries loaded and in all) hands the screen a "progress" event carrying the byte
// counts of the application's LoaderInfo; start() (loading has ended) a cancelable
// "complete". A screen that does not cancel it is done at once; one that cancels it is done when
// it dispatches "unload" on itself. Once loading has ended and the screen is done, the screen
// leaves the root clip and onComplete fires, once.
class DisplayPreloader {
public:
    static constexpr const char* UNLOAD = "unload";

    Signal<> onComplete;

    explicit DisplayPreloader(std::shared_ptr<DisplayObject> screen);
    ~DisplayPreloader();
    DisplayPreloader(const DisplayPreloader&) = delete;
    DisplayPreloader& operator=(const DisplayPreloader&) = delete;

    void update(int32_t loaded, int32_t total);
    void start();
    bool get_complete() const { return complete_; }
    const std::shared_ptr<DisplayObject>& get_screen() const { return screen_; }

private:
    void screenDone();
    void finish();

    std::shared_ptr<DisplayObject> screen_;
    ListenerId unloadListener_ = 0;
    bool loaded_ = false;
    bool screenDone_ = false;
    bool complete_ = false;
};

}  // namespace platform
