#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/util/FlxPool.h"
#include "engine/util/IFlxDestroyable.h"

namespace flixel {
class FlxObject;
namespace util {
class FlxTimer;
}
}  // namespace flixel

namespace flixel::effects {

// Toggles an object's visibility at an interval for a while, then leaves it visible or hidden and
// calls back. One flicker per object at most; running flickers are registered by object, finished
// ones go back to a pool, so the returned flicker must not be kept past its end.
class FlxFlicker : public util::IFlxDestroyable {
public:
    using Callback = std::function<void(FlxFlicker&)>;

    std::shared_ptr<FlxObject> object;
    bool endVisibility = true;
    std::shared_ptr<util::FlxTimer> timer;
    Callback completionCallback;
    Callback progressCallback;
    double duration = 0;
    double interval = 0;

    // Made by the pool only; use flicker().
    FlxFlicker() = default;

    // An interval of 0 or less takes the current step's length. A duration shorter than the
    // interval still toggles once and completes.
    static FlxFlicker* flicker(const std::shared_ptr<FlxObject>& object, double duration = 1,
                               double interval = 0.04, bool endVisibility = true, bool forceRestart = true,
                               Callback completionCallback = nullptr, Callback progressCallback = nullptr);
    static bool isFlickering(const FlxObject* object);
    // Makes the object visible and drops its flicker without the completion callback.
    static void stopFlickering(const FlxObject* object);

    void start(const std::shared_ptr<FlxObject>& object, double duration, double interval, bool endVisibility,
               Callback completionCallback, Callback progressCallback);
    void stop();
    void release();
    void destroy() override;
    void flickerProgress(util::FlxTimer& timer);

    // Empties the registry and the pool (for tests and game resets).
    static void resetAll();
    static size_t registeredCount() { return _boundObjects().size(); }

private:
    static util::FlxPool<FlxFlicker>& _pool();
    static std::unordered_map<const FlxObject*, std::shared_ptr<FlxFlicker>>& _boundObjects();
    static void listenForStateSwitch();
    static void onStateSwitch();

    // Counts starts, so a completion callback that restarts this very flicker (the pool hands the
    // same object out again) is not released right after.
    uint32_t _generation = 0;
};

}  // namespace flixel::effects
