#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/Registry.h"
#include "engine/tweens/FlxEase.h"
#include "engine/util/FlxColor.h"
#include "engine/util/IFlxDestroyable.h"
#include "platform/Dynamic.h"

namespace flixel {
class FlxObject;
class FlxSprite;
namespace math {
class FlxPoint;
}
}  // namespace flixel

namespace flixel::tweens {

class FlxTween;
class FlxTweenManager;
namespace misc {
class VarTween;
class NumTween;
class AngleTween;
class ColorTween;
}  // namespace misc
namespace motion {
class LinearMotion;
class QuadMotion;
class CubicMotion;
class CircularMotion;
class LinearPath;
class QuadPath;
}  // namespace motion

using TweenCallback = std::function<void(FlxTween&)>;

// How a tween is configured. Every member is optional: a null `type` means ONESHOT (and is written
// as such by resolveTweenOptions); `type` may also be a float (truncated) or a boolean (0 or 1), as
// scripts pass it.
struct TweenOptions {
    platform::Dynamic type;
    EaseFunction ease;
    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onComplete;
    double startDelay = 0;
    double loopDelay = 0;
};

// Something that changes over a duration along an easing curve. The base keeps the clock, the
// delays, the eased progress `scale`, the type flags, the callbacks and the chain; each kind
// overrides update(), calls the base and applies `scale` to its target. A manager drives it.
class FlxTween : public util::IFlxDestroyable, public std::enable_shared_from_this<FlxTween> {
public:
    static constexpr int32_t PERSIST = 1;
    static constexpr int32_t LOOPING = 2;
    static constexpr int32_t PINGPONG = 4;
    static constexpr int32_t ONESHOT = 8;
    static constexpr int32_t BACKWARD = 16;

    // The manager of the static entry points, registered as a plugin at engine start-up (made on
    // first use when the engine has not started, as in tools and tests).
    static std::shared_ptr<FlxTweenManager> globalManager;
    static std::shared_ptr<FlxTweenManager> get_globalManager();

    std::weak_ptr<FlxTweenManager> manager;
    bool active = false;  // written through set_active
    double duration = 0;
    EaseFunction ease;
    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onComplete;
    int32_t type = ONESHOT;  // written through set_type
    bool finished = false;
    double scale = 0;
    bool backward = false;
    int32_t executions = 0;
    double startDelay = 0;  // written through set_startDelay
    double loopDelay = 0;   // written through set_loopDelay

    FlxTween(TweenOptions options = {}, std::shared_ptr<FlxTweenManager> manager = nullptr);
    ~FlxTween() override = default;
    FlxTween(const FlxTween&) = delete;
    FlxTween& operator=(const FlxTween&) = delete;

    // Fills in a missing type (ONESHOT) in the caller's options and returns them.
    static TweenOptions& resolveTweenOptions(TweenOptions& options);

    void destroy() override;
    virtual void update(double elapsed);
    virtual FlxTween& start();
    virtual void onEnd();
    // Whether this tween animates the object (and, when a field is given, that field).
    virtual bool isTweenOf(const reflect::ObjectRef& object, const std::string* field = nullptr) const;

    void restart();
    void finish();
    void setVarsOnEnd();
    void cancel();
    void cancelChain();

    int32_t set_type(int32_t value);
    bool set_active(bool value);
    double set_startDelay(double value);
    double set_loopDelay(double value);
    FlxTween& setDelays(double startDelay = 0, double loopDelay = 0);
    double get_percent() const;
    double set_percent(double value);

    // Runs `tween` after this one ends; returns this tween so calls can be strung.
    FlxTween& then(std::shared_ptr<FlxTween> tween);
    FlxTween& addChainedTween(std::shared_ptr<FlxTween> tween) { return then(std::move(tween)); }
    // Fills the chain with a pause of that many seconds.
    FlxTween& wait(double delay);
    void setChain(const std::shared_ptr<std::vector<std::shared_ptr<FlxTween>>>& chain);

    // Static entry points on the global manager; see FlxTweenManager for each.
    static std::shared_ptr<misc::VarTween> tween(const reflect::ObjectRef& object,
                                                 const platform::Dynamic& values, double duration = 1,
                                                 TweenOptions options = {});
    static std::shared_ptr<misc::NumTween> num(double fromValue, double toValue, double duration = 1,
                                               TweenOptions options = {},
                                               std::function<void(double)> tweenFunction = nullptr);
    static std::shared_ptr<misc::AngleTween> angle(const std::shared_ptr<FlxSprite>& sprite, double fromAngle,
                                                   double toAngle, double duration = 1,
                                                   TweenOptions options = {});
    static std::shared_ptr<misc::ColorTween> color(const std::shared_ptr<FlxSprite>& sprite,
                                                   double duration = 1, util::FlxColor fromColor = 0,
                                                   util::FlxColor toColor = 0, TweenOptions options = {});
    static std::shared_ptr<motion::LinearMotion> linearMotion(const std::shared_ptr<FlxObject>& object,
                                                              double fromX, double fromY, double toX,
                                                              double toY, double durationOrSpeed = 1,
                                                              bool useDuration = true,
                                                              TweenOptions options = {});
    static std::shared_ptr<motion::QuadMotion> quadMotion(const std::shared_ptr<FlxObject>& object,
                                                          double fromX, double fromY, double controlX,
                                                          double controlY, double toX, double toY,
                                                          double durationOrSpeed = 1, bool useDuration = true,
                                                          TweenOptions options = {});
    static std::shared_ptr<motion::CubicMotion> cubicMotion(const std::shared_ptr<FlxObject>& object,
                                                            double fromX, double fromY, double aX, double aY,
                                                            double bX, double bY, double toX, double toY,
                                                            double duration = 1, TweenOptions options = {});
    static std::shared_ptr<motion::CircularMotion> circularMotion(
        const std::shared_ptr<FlxObject>& object, double centerX, double centerY, double radius, double angle,
        bool clockwise = false, double durationOrSpeed = 1, bool useDuration = true,
        TweenOptions options = {});
    static std::shared_ptr<motion::LinearPath> linearPath(
        const std::shared_ptr<FlxObject>& object, const std::vector<std::shared_ptr<math::FlxPoint>>& points,
        double durationOrSpeed = 1, bool useDuration = true, TweenOptions options = {});
    static std::shared_ptr<motion::QuadPath> quadPath(
        const std::shared_ptr<FlxObject>& object, const std::vector<std::shared_ptr<math::FlxPoint>>& points,
        double durationOrSpeed = 1, bool useDuration = true, TweenOptions options = {});
    static void cancelTweensOf(const reflect::ObjectRef& object,
                               const std::vector<std::string>& fieldPaths = {});
    static void completeTweensOf(const reflect::ObjectRef& object,
                                 const std::vector<std::string>& fieldPaths = {});

    // Seconds since the current run was started, its delay included.
    double _secondsSinceStart = 0;
    double _delayToUse = 0;
    bool _running = false;
    bool _waitingForRestart = false;
    std::shared_ptr<std::vector<std::shared_ptr<FlxTween>>> _chainedTweens;
    std::shared_ptr<FlxTween> _nextTweenInChain;

protected:
    // The delay in force: loopDelay after the first run, startDelay before it.
    double currentDelay() const { return executions > 0 ? loopDelay : startDelay; }

private:
    friend class FlxTweenManager;
    // Takes the options and the manager, as the constructor does.
    void configure(TweenOptions options, std::shared_ptr<FlxTweenManager> manager);
    // Puts a finished, destroyed tween back to the state the constructor leaves (a manager keeps
    // such tweens when no one else holds them and makes the next ones from them).
    void reuse(TweenOptions options, std::shared_ptr<FlxTweenManager> manager);
    void processTweenChain();
    void doNextTween(const std::shared_ptr<FlxTween>& tween);
};

using FlxTweenPtr = std::shared_ptr<FlxTween>;

}  // namespace flixel::tweens
