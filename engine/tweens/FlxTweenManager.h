#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlxBasic.h"
#include "engine/tweens/FlxTween.h"

namespace flixel::tweens {

// Keeps the live tweens, drives them once per game step (as an engine plugin) and makes them.
// It empties itself at every screen switch, so no tween outlives the screen that made it.
class FlxTweenManager : public FlxBasic {
public:
    using TweenFunction = std::function<void(const FlxTweenPtr&)>;

    // In the order added, except that a removal moves the last entry into the removed one's place.
    std::vector<FlxTweenPtr> _tweens;

    FlxTweenManager();
    ~FlxTweenManager() override;

    void destroy() override;
    // Updates every active tween, then finishes those that reached the end of a run, in the order
    // they were updated. An error from a tween's update or finish travels out of this update; the
    // tween is dropped first, and the step's other tweens wait for the next update.
    void update(double elapsed) override;

    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> tween, bool start = false) {
        if (!tween) return tween;
        _tweens.push_back(tween);
        if (start) tween->start();
        return tween;
    }
    FlxTweenPtr remove(FlxTweenPtr tween, bool destroy = true);
    // Deactivates and destroys every tween without running any callback.
    void clear();
    // Carries every active tween that does not loop to the end of its run; they finish next step.
    void completeAll();
    void forEach(const TweenFunction& function);
    // Calls the function once for every tween of the object, or, with field paths ("scale.x"), of
    // one of the fields they name. Raises for a null object.
    void forEachTweensOf(const reflect::ObjectRef& object, const std::vector<std::string>& fieldPaths,
                         const TweenFunction& function);
    void cancelTweensOf(const reflect::ObjectRef& object, const std::vector<std::string>& fieldPaths = {});
    void completeTweensOf(const reflect::ObjectRef& object, const std::vector<std::string>& fieldPaths = {});

    // Factories: each makes its tween on this manager, sets it up (which starts it) and adds it.
    std::shared_ptr<misc::VarTween> tween(const reflect::ObjectRef& object, const platform::Dynamic& values,
                                          double duration = 1, TweenOptions options = {});
    std::shared_ptr<misc::NumTween> num(double fromValue, double toValue, double duration = 1,
                                        TweenOptions options = {},
                                        std::function<void(double)> tweenFunction = nullptr);
    std::shared_ptr<misc::AngleTween> angle(const std::shared_ptr<FlxSprite>& sprite, double fromAngle,
                                            double toAngle, double duration = 1, TweenOptions options = {});
    std::shared_ptr<misc::ColorTween> color(const std::shared_ptr<FlxSprite>& sprite, double duration = 1,
                                            util::FlxColor fromColor = 0, util::FlxColor toColor = 0,
                                            TweenOptions options = {});
    std::shared_ptr<motion::LinearMotion> linearMotion(const std::shared_ptr<FlxObject>& object, double fromX,
                                                       double fromY, double toX, double toY,
                                                       double durationOrSpeed = 1, bool useDuration = true,
                                                       TweenOptions options = {});
    std::shared_ptr<motion::QuadMotion> quadMotion(const std::shared_ptr<FlxObject>& object, double fromX,
                                                   double fromY, double controlX, double controlY, double toX,
                                                   double toY, double durationOrSpeed = 1,
                                                   bool useDuration = true, TweenOptions options = {});
    std::shared_ptr<motion::CubicMotion> cubicMotion(const std::shared_ptr<FlxObject>& object, double fromX,
                                                     double fromY, double aX, double aY, double bX, double bY,
                                                     double toX, double toY, double duration = 1,
                                                     TweenOptions options = {});
    std::shared_ptr<motion::CircularMotion> circularMotion(const std::shared_ptr<FlxObject>& object,
                                                           double centerX, double centerY, double radius,
                                                           double angle, bool clockwise = false,
                                                           double durationOrSpeed = 1,
                                                           bool useDuration = true,
                                                           TweenOptions options = {});
    std::shared_ptr<motion::LinearPath> linearPath(const std::shared_ptr<FlxObject>& object,
                                                   const std::vector<std::shared_ptr<math::FlxPoint>>& points,
                                                   double durationOrSpeed = 1, bool useDuration = true,
                                                   TweenOptions options = {});
    std::shared_ptr<motion::QuadPath> quadPath(const std::shared_ptr<FlxObject>& object,
                                               const std::vector<std::shared_ptr<math::FlxPoint>>& points,
                                               double durationOrSpeed = 1, bool useDuration = true,
                                               TweenOptions options = {});

private:
    std::shared_ptr<FlxTweenManager> self();
    // Removes and destroys a tween whose update or finish raised; the step's finished list goes
    // back to the scratch.
    void drop(const FlxTweenPtr& tween, std::vector<FlxTweenPtr>& finishedTweens);
    bool contains(const FlxTween* tween) const;

    // Reused from step to step, so a step allocates nothing once warm.
    std::vector<FlxTweenPtr> _finishedScratch;
    // Property tweens that ended while no one else held them, to make the next ones from (a hit
    // of the song screen starts several): no one can tell them from new ones.
    std::vector<std::shared_ptr<misc::VarTween>> _spareVarTweens;
    void keepSpare(FlxTweenPtr& tween);
    bool _listening = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

using FlxTweenManagerPtr = std::shared_ptr<FlxTweenManager>;

}  // namespace flixel::tweens
