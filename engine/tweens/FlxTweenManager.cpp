/*
 * Steps the live tweens in two passes: update first advances the active ones and collects those
 * that report finished, then finishes each that is still in the list. Callbacks run inside both
 * passes and may add, cancel or clear tweens, so those loops go by index and hold their own
 * reference to the current tween. The factories share one path: construct with this manager, set
 * up, then append through add, so a set-up that raises leaves the list as it was. Finished
 * property tweens may go to a spare list that the next tween call draws from.
 */
#include "engine/tweens/FlxTweenManager.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/tweens/misc/AngleTween.h"
#include "engine/tweens/misc/ColorTween.h"
#include "engine/tweens/misc/NumTween.h"
#include "engine/tweens/misc/VarTween.h"
#include "engine/tweens/motion/CircularMotion.h"
#include "engine/tweens/motion/CubicMotion.h"
#include "engine/tweens/motion/LinearMotion.h"
#include "engine/tweens/motion/LinearPath.h"
#include "engine/tweens/motion/QuadMotion.h"
#include "engine/tweens/motion/QuadPath.h"
#include "platform/Error.h"

namespace flixel::tweens {

namespace {
// Long enough to carry any tween to the end of its run in one update.
constexpr double kCompleteElapsed = 1.79e+308;
// Together with the manager's address this forms the listener's identity, so the add in the
// constructor and the remove in destroy must use the same key.
constexpr uintptr_t kClearListenerKey = 1;

// Tests the type as bit flags: the mask is 2 | 4 = 6, so LOOPING | BACKWARD (18) gives 2 and
// counts as looping, while ONESHOT (8) and PERSIST (1) give 0. The completing methods skip looping
// tweens.
bool loops(const FlxTween& tween) {
    return (tween.type & (FlxTween::LOOPING | FlxTween::PINGPONG)) != 0;
}
}  // namespace

FlxTweenManager::FlxTweenManager() {
    visible = false;
    if (FlxG::signals) {
        // The listener checks a token instead of holding the manager, so a manager that goes away
        // without destroy() (or after the signals, at exit) leaves a harmless no-op behind.
        std::weak_ptr<bool> alive_ = _alive;
        FlxTweenManager* me = this;
        // A shared pointer to the manager cannot be had here, because shared_from_this does not
        // work until construction is over; hence the raw pointer, guarded by the token that dies
        // with the manager.
        FlxG::signals->preStateSwitch.add(util::FlxSignal::Listener(this, kClearListenerKey, [alive_, me] {
            if (!alive_.expired()) me->clear();
        }));
        _listening = true;
    }
}

FlxTweenManager::~FlxTweenManager() = default;

// Unhooks the listener. Clearing _listening makes a second call skip the removal, and the signals
// are tested again because they may have gone since the constructor ran.
void FlxTweenManager::destroy() {
    FlxBasic::destroy();
    if (_listening && FlxG::signals)
        FlxG::signals->preStateSwitch.remove(util::FlxListenerId::keyed(this, kClearListenerKey));
    _listening = false;
}

// Needs a manager owned by a shared_ptr: on any other, shared_from_this throws std::bad_weak_ptr.
// The factories call this, so they cannot run from the constructor.
std::shared_ptr<FlxTweenManager> FlxTweenManager::self() {
    return std::static_pointer_cast<FlxTweenManager>(shared_from_this());
}

bool FlxTweenManager::contains(const FlxTween* tween) const {
    for (const auto& t : _tweens)
        if (t.get() == tween) return true;
    return false;
}

void FlxTweenManager::drop(const FlxTweenPtr& tween, std::vector<FlxTweenPtr>& finishedTweens) {
    remove(tween, true);
    // Tweens still waiting to be finished lose just this pass's reference; they stay in _tweens.
    // The vector is emptied before the swap, so the scratch keeps its capacity but holds no tween
    // alive.
    finishedTweens.clear();
    if (_finishedScratch.empty()) _finishedScratch.swap(finishedTweens);
}

void FlxTweenManager::update(double elapsed) {
    std::vector<FlxTweenPtr> finishedTweens;
    // Taking the buffer out of the member lets a callback that calls update again work with a
    // vector of its own instead of overwriting this one.
    finishedTweens.swap(_finishedScratch);

    // An error from a tween (a field that is no number at its first update past the delay, a
    // callback that raises) leaves this update with the rest of the step's tweens not visited or
    // not finished; the failing tween is dropped first, so it does not fail again in every step.
    // The length is read again at every entry: a tween made by a callback is updated in this pass.
    for (size_t i = 0; i < _tweens.size(); ++i) {
        FlxTweenPtr tween = _tweens[i];  // kept alive while its callbacks run
        if (!tween || !tween->active) continue;
        try {
            tween->update(elapsed);
        } catch (...) {
            drop(tween, finishedTweens);
            throw;
        }
        // Finishing waits for the second pass, because it may remove the tween and so move another
        // entry while the list is being walked.
        if (tween->finished) finishedTweens.push_back(tween);
    }

    for (size_t i = 0; i < finishedTweens.size(); ++i) {
        // Moved, not copied: a second reference left in the vector would make the use count at
        // least 2, and keepSpare would turn every tween away.
        FlxTweenPtr tween = std::move(finishedTweens[i]);
        // A tween that an earlier finish cancelled or chained away is not finished again.
        if (!contains(tween.get())) continue;
        try {
            tween->finish();
        } catch (...) {
            drop(tween, finishedTweens);
            throw;
        }
        keepSpare(tween);
    }
    finishedTweens.clear();
    if (_finishedScratch.empty()) _finishedScratch.swap(finishedTweens);
}

void FlxTweenManager::keepSpare(FlxTweenPtr& tween) {
    constexpr size_t kMostSpares = 64;
    // Only a plain property tween that its end destroyed and took out, held by nothing but this
    // pass (the local here), is kept.
    if (!tween || tween.use_count() != 1 || tween->active || !tween->manager.expired()) return;
    // typeid gives the dynamic type, so a class derived from VarTween is refused too. With 64
    // spares stored, the next one is simply released.
    if (typeid(*tween) != typeid(misc::VarTween) || _spareVarTweens.size() >= kMostSpares) return;
    if (_spareVarTweens.capacity() == 0) _spareVarTweens.reserve(kMostSpares);
    _spareVarTweens.push_back(std::static_pointer_cast<misc::VarTween>(std::move(tween)));
}

// The by-value parameter keeps the tween alive after its entry is popped, so it can be returned
// even when the list held the last other reference. With destroy_ true the tween is destroyed even
// if it is not in this list; null is returned as null.
FlxTweenPtr FlxTweenManager::remove(FlxTweenPtr tween, bool destroy_) {
    if (!tween) return nullptr;
    tween->set_active(false);
    if (destroy_) tween->destroy();
    for (size_t i = 0; i < _tweens.size(); ++i) {
        // Removing B from [A, B, C, D] gives [A, D, C]. Removing the last entry assigns it to
        // itself, which a shared_ptr allows, and pops it.
        if (_tweens[i] == tween) {
            // Constant time at the price of the order: the last entry takes the removed one's place.
            _tweens[i] = _tweens.back();
            _tweens.pop_back();
            break;
        }
    }
    return tween;
}

void FlxTweenManager::clear() {
    std::vector<FlxTweenPtr> old;
    // The list is emptied before the first destroy, so an update that is under way finds nothing
    // more to visit, and a tween added meanwhile lands in the new list and survives.
    old.swap(_tweens);
    for (auto& tween : old) {
        if (!tween) continue;
        tween->set_active(false);
        tween->destroy();
    }
}

void FlxTweenManager::completeAll() {
    for (size_t i = 0; i < _tweens.size(); ++i) {
        FlxTweenPtr tween = _tweens[i];
        // The huge elapsed time is still finite, just below the largest double (about 1.797e308),
        // so adding ordinary seconds to it does not reach infinity.
        if (tween && !loops(*tween) && tween->active) tween->update(kCompleteElapsed);
    }
}

void FlxTweenManager::forEach(const TweenFunction& function) {
    for (size_t i = 0; i < _tweens.size(); ++i) {
        FlxTweenPtr tween = _tweens[i];
        function(tween);
    }
}

void FlxTweenManager::forEachTweensOf(const reflect::ObjectRef& object,
                                      const std::vector<std::string>& fieldPaths,
                                      const TweenFunction& function) {
    if (object.isNull()) throw platform::Error("Cannot cancel tween variables of an object that is null.");

    // From the end: the function may remove the tween it was given, which moves the last entry
    // (already visited) into its place.
    if (fieldPaths.empty()) {
        // The test comes before the decrement, so the unsigned index stops at 0 without wrapping:
        // 3 entries are visited as 2, 1, 0.
        for (size_t i = _tweens.size(); i-- > 0;) {
            // One call may remove several tweens. If 5 entries shrink to 2 while i is 4, then 3
            // and 2 are skipped and the walk goes on at 1.
            if (i >= _tweens.size()) continue;
            FlxTweenPtr tween = _tweens[i];
            if (tween && tween->isTweenOf(object, nullptr)) function(tween);
        }
        return;
    }

    // Every path is resolved to an (object, field) pair once, before any tween is visited.
    std::vector<std::pair<reflect::ObjectRef, std::string>> pairs;
    for (const std::string& path : fieldPaths) {
        const std::vector<std::string> parts = reflect::splitPath(path);
        reflect::ObjectRef target = object;
        // Walks to the owner of the last part: "scale.x" reads "scale" once and pairs that object
        // with "x", while "alpha" has no step to take and pairs with the object itself.
        for (size_t i = 0; i + 1 < parts.size() && target; ++i) {
            const reflect::Value next = target.get(parts[i]);
            // A step whose value is no object leaves target null, which ends the walk and drops
            // the path without an error.
            target = next.isObject() ? next.asObject() : reflect::ObjectRef();
        }
        if (target) pairs.emplace_back(std::move(target), parts.back());
    }
    // Paths were given but none resolved: nothing is visited, unlike an empty path list, which
    // means every tween of the object.
    if (pairs.empty()) return;

    for (size_t i = _tweens.size(); i-- > 0;) {
        if (i >= _tweens.size()) continue;
        FlxTweenPtr tween = _tweens[i];
        if (!tween) continue;
        for (const auto& [target, field] : pairs) {
            if (tween->isTweenOf(target, &field)) {
                function(tween);
                // One match is enough; a tween of both x and y would otherwise be handed over
                // twice, the second time perhaps after being cancelled.
                break;
            }
        }
    }
}

void FlxTweenManager::cancelTweensOf(const reflect::ObjectRef& object,
                                     const std::vector<std::string>& fieldPaths) {
    forEachTweensOf(object, fieldPaths, [](const FlxTweenPtr& tween) { tween->cancel(); });
}

void FlxTweenManager::completeTweensOf(const reflect::ObjectRef& object,
                                       const std::vector<std::string>& fieldPaths) {
    forEachTweensOf(object, fieldPaths, [](const FlxTweenPtr& tween) {
        if (!loops(*tween) && tween->active) tween->update(kCompleteElapsed);
    });
}

// ---- factories ----

std::shared_ptr<misc::VarTween> FlxTweenManager::tween(const reflect::ObjectRef& object,
                                                       const platform::Dynamic& values, double duration,
                                                       TweenOptions options) {
    std::shared_ptr<misc::VarTween> t;
    if (_spareVarTweens.empty()) {
        t = std::make_shared<misc::VarTween>(std::move(options), self());
    } else {
        t = std::move(_spareVarTweens.back());
        // Taken off the spare list before set-up, so a tween whose set-up raises is not left there
        // half prepared.
        _spareVarTweens.pop_back();
        t->reuse(std::move(options), self());
    }
    t->tween(object, values, duration);
    return add(t);
}

std::shared_ptr<misc::NumTween> FlxTweenManager::num(double fromValue, double toValue, double duration,
                                                     TweenOptions options,
                                                     std::function<void(double)> tweenFunction) {
    auto t = std::make_shared<misc::NumTween>(std::move(options), self());
    t->tween(fromValue, toValue, duration, std::move(tweenFunction));
    return add(t);
}

std::shared_ptr<misc::AngleTween> FlxTweenManager::angle(const std::shared_ptr<FlxSprite>& sprite,
                                                         double fromAngle, double toAngle, double duration,
                                                         TweenOptions options) {
    auto t = std::make_shared<misc::AngleTween>(std::move(options), self());
    t->tween(fromAngle, toAngle, duration, sprite);
    return add(t);
}

std::shared_ptr<misc::ColorTween> FlxTweenManager::color(const std::shared_ptr<FlxSprite>& sprite,
                                                         double duration, util::FlxColor fromColor,
                                                         util::FlxColor toColor, TweenOptions options) {
    auto t = std::make_shared<misc::ColorTween>(std::move(options), self());
    t->tween(duration, fromColor, toColor, sprite);
    return add(t);
}

std::shared_ptr<motion::LinearMotion> FlxTweenManager::linearMotion(const std::shared_ptr<FlxObject>& object,
                                                                    double fromX, double fromY, double toX,
                                                                    double toY, double durationOrSpeed,
                                                                    bool useDuration, TweenOptions options) {
    auto t = std::make_shared<motion::LinearMotion>(std::move(options), self());
    // The object goes in before setMotion, so the motion already has its target when it starts.
    t->setObject(object);
    t->setMotion(fromX, fromY, toX, toY, durationOrSpeed, useDuration);
    return add(t);
}

std::shared_ptr<motion::QuadMotion> FlxTweenManager::quadMotion(const std::shared_ptr<FlxObject>& object,
                                                                double fromX, double fromY, double controlX,
                                                                double controlY, double toX, double toY,
                                                                double durationOrSpeed, bool useDuration,
                                                                TweenOptions options) {
    auto t = std::make_shared<motion::QuadMotion>(std::move(options), self());
    t->setObject(object);
    t->setMotion(fromX, fromY, controlX, controlY, toX, toY, durationOrSpeed, useDuration);
    return add(t);
}

std::shared_ptr<motion::CubicMotion> FlxTweenManager::cubicMotion(const std::shared_ptr<FlxObject>& object,
                                                                  double fromX, double fromY, double aX,
                                                                  double aY, double bX, double bY, double toX,
                                                                  double toY, double duration,
                                                                  TweenOptions options) {
    auto t = std::make_shared<motion::CubicMotion>(std::move(options), self());
    t->setObject(object);
    t->setMotion(fromX, fromY, aX, aY, bX, bY, toX, toY, duration);
    return add(t);
}

std::shared_ptr<motion::CircularMotion> FlxTweenManager::circularMotion(
    const std::shared_ptr<FlxObject>& object, double centerX, double centerY, double radius, double angle_,
    bool clockwise, double durationOrSpeed, bool useDuration, TweenOptions options) {
    auto t = std::make_shared<motion::CircularMotion>(std::move(options), self());
    t->setObject(object);
    t->setMotion(centerX, centerY, radius, angle_, clockwise, durationOrSpeed, useDuration);
    return add(t);
}

namespace {
// A path that cannot be set up gives its object back before the error leaves the factory.
template <class Path>
void setUpPath(Path& path, const std::shared_ptr<FlxObject>& object,
               const std::vector<std::shared_ptr<math::FlxPoint>>& points, double durationOrSpeed,
               bool useDuration) {
    // Only coordinates are passed on, so the path does not share the caller's points; null points
    // are left out.
    for (const auto& p : points)
        if (p) path.addPoint(p->get_x(), p->get_y());
    path.setObject(object);
    try {
        path.setMotion(durationOrSpeed, useDuration);
    } catch (...) {
        // onEnd runs while the path still holds the object, and so comes before destroy; the
        // rethrow then passes the first error to the caller unchanged.
        path.onEnd();
        path.destroy();
        throw;
    }
}
}  // namespace

std::shared_ptr<motion::LinearPath> FlxTweenManager::linearPath(
    const std::shared_ptr<FlxObject>& object, const std::vector<std::shared_ptr<math::FlxPoint>>& points,
    double durationOrSpeed, bool useDuration, TweenOptions options) {
    auto t = std::make_shared<motion::LinearPath>(std::move(options), self());
    setUpPath(*t, object, points, durationOrSpeed, useDuration);
    return add(t);
}

std::shared_ptr<motion::QuadPath> FlxTweenManager::quadPath(
    const std::shared_ptr<FlxObject>& object, const std::vector<std::shared_ptr<math::FlxPoint>>& points,
    double durationOrSpeed, bool useDuration, TweenOptions options) {
    auto t = std::make_shared<motion::QuadPath>(std::move(options), self());
    setUpPath(*t, object, points, durationOrSpeed, useDuration);
    return add(t);
}

}  // namespace flixel::tweens
