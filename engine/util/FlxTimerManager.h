#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/FlxBasic.h"

namespace flixel::util {

class FlxTimer;

// Advances its timers once per step (as a plugin) and calls the callbacks of those that passed a
// loop, after all of them were advanced. Empties its list at every screen switch.
class FlxTimerManager : public FlxBasic {
public:
    FlxTimerManager();
    ~FlxTimerManager() override;

    void destroy() override;
    void update(double elapsed) override;

    void add(const std::shared_ptr<FlxTimer>& timer);
    // Moves the last timer into the removed one's place.
    void remove(const std::shared_ptr<FlxTimer>& timer);
    // Runs every remaining loop of the timers with an end, calling back once per loop.
    void completeAll();
    // Drops every timer from the list; a timer dropped this way can be started again.
    void clear();
    void forEach(const std::function<void(const std::shared_ptr<FlxTimer>&)>& function);

    const std::vector<std::shared_ptr<FlxTimer>>& timers() const { return _timers; }

private:
    std::vector<std::shared_ptr<FlxTimer>> _timers;
    std::vector<std::shared_ptr<FlxTimer>> _loopedTimers;  // kept to avoid allocating every step
    // Lets the screen-switch listener outlive the manager safely.
    std::shared_ptr<FlxTimerManager*> _self;
    bool _listening = false;
};

}  // namespace flixel::util
