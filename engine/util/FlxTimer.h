#pragma once

#include <functional>
#include <memory>

#include "engine/util/IFlxDestroyable.h"

namespace flixel::util {

class FlxTimerManager;

// Calls a function after a delay, a number of times or forever. Timers are held by std::shared_ptr
// (their manager keeps the running ones alive) and are advanced by their manager's update.
class FlxTimer : public IFlxDestroyable, public std::enable_shared_from_this<FlxTimer> {
public:
    using Callback = std::function<void(FlxTimer&)>;

    // The default manager, registered as a plugin by the engine.
    static std::shared_ptr<FlxTimerManager> globalManager;

    // Runs in the given manager, or in the global one.
    explicit FlxTimer(const std::shared_ptr<FlxTimerManager>& manager = nullptr);

    std::weak_ptr<FlxTimerManager> manager;
    double time = 0;
    int32_t loops = 0;
    bool active = false;
    bool finished = false;
    Callback onComplete;

    // Drops the callback only; a destroyed timer that is still listed keeps counting.
    void destroy() override;
    // Negative times and loop counts count as their absolute values; 0 loops runs without end.
    FlxTimer& start(double time = 1, Callback onComplete = nullptr, int32_t loops = 1);
    // Restarts with a new period (a negative one keeps the current period).
    FlxTimer& reset(double newTime = -1);
    // Stops without calling the callback.
    void cancel();
    void update(double elapsed);
    void onLoopFinished();

    double get_timeLeft() const { return time - _timeCounter; }
    double get_elapsedTime() const { return _timeCounter; }
    int32_t get_loopsLeft() const { return loops - _loopsCounter; }
    int32_t get_elapsedLoops() const { return _loopsCounter; }
    double get_progress() const { return time > 0 ? _timeCounter / time : 0; }

    bool inManager() const { return _inManager; }

private:
    friend class FlxTimerManager;
    double _timeCounter = 0;
    int32_t _loopsCounter = 0;
    bool _inManager = false;
};

}  // namespace flixel::util
