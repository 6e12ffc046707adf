/*
 * Runs the clock and life cycle shared by the tweens: start resets the clock, update turns elapsed
 * time into an eased scale, and finish decides by kind whether the tween ends, stays or goes round
 * again. update merely marks a tween as finished; finish is a separate call that runs onComplete
 * and starts the chain. Tweens refer to their manager weakly, so it must be kept alive elsewhere.
 * Queued tweens travel along the chain: each one that ends starts the next and hands it the rest
 * of the list. The static functions build tweens on a shared manager made on first use.
 */
#include "engine/tweens/FlxTween.h"

#include <algorithm>
#include <cmath>

#include "engine/tweens/FlxTweenManager.h"
#include "engine/tweens/misc/NumTween.h"
#include "platform/Number.h"

namespace flixel::tweens {

std::shared_ptr<FlxTweenManager> FlxTween::globalManager;

// Creates the shared manager at the first request, so nothing has to set it up beforehand.
// configure falls back to it when no manager is passed.
std::shared_ptr<FlxTweenManager> FlxTween::get_globalManager() {
    if (!globalManager) globalManager = std::make_shared<FlxTweenManager>();
    return globalManager;
}

namespace {

// The options' type as an integer: floats truncated, booleans 0 or 1, anything else ONESHOT.
int32_t typeFromDynamic(const platform::Dynamic& type) {
    if (type.isInt()) return type.asInt();
    if (type.isFloat()) return platform::toInt32(type.asFloat());
    if (type.isBool()) return type.asBool() ? 1 : 0;
    return FlxTween::ONESHOT;
}

// Callbacks are copied before they run: a callback may destroy the tween, which clears the field
// that holds the running function.
void call(const TweenCallback& callback, FlxTween& tween) {
    if (!callback) return;
    TweenCallback copy = callback;
    copy(tween);
}

}  // namespace

FlxTween::FlxTween(TweenOptions options, std::shared_ptr<FlxTweenManager> manager_) {
    configure(std::move(options), std::move(manager_));
}

// Lets a used tween serve again as if new. The reset must come before configure: with an old
// executions count above zero, set_startDelay would not put the new delay to use and set_loopDelay
// would adjust the clock of the previous run.
void FlxTween::reuse(TweenOptions options, std::shared_ptr<FlxTweenManager> manager_) {
    // Written directly and not through set_active, which would act on a pending restart from the
    // previous use.
    active = false;
    duration = 0;
    type = ONESHOT;
    finished = false;
    scale = 0;
    backward = false;
    executions = 0;
    startDelay = 0;
    loopDelay = 0;
    _secondsSinceStart = 0;
    _delayToUse = 0;
    _running = false;
    _waitingForRestart = false;
    _chainedTweens = nullptr;
    _nextTweenInChain = nullptr;
    configure(std::move(options), std::move(manager_));
}

// Shared by the constructor and reuse. It stores settings but does not start the tween, so start
// must still be called.
void FlxTween::configure(TweenOptions options, std::shared_ptr<FlxTweenManager> manager_) {
    resolveTweenOptions(options);
    set_type(typeFromDynamic(options.type));
    onStart = std::move(options.onStart);
    onUpdate = std::move(options.onUpdate);
    onComplete = std::move(options.onComplete);
    ease = std::move(options.ease);
    set_startDelay(options.startDelay);
    set_loopDelay(options.loopDelay);
    // The tween keeps no ownership here: once the manager is gone, lock gives null, and ending or
    // cancelling skips the removal.
    manager = manager_ ? manager_ : get_globalManager();
}

TweenOptions& FlxTween::resolveTweenOptions(TweenOptions& options) {
    if (options.type.isNull()) options.type = ONESHOT;
    return options;
}

// Keeps type and backward in step, so a new type should be set through here. Zero means ONESHOT,
// and BACKWARD alone has no kind, so it is paired with PERSIST. PINGPONG later flips backward by
// itself without touching type.
int32_t FlxTween::set_type(int32_t value) {
    if (value == 0) {
        value = ONESHOT;
    } else if (value == BACKWARD) {
        value = PERSIST | BACKWARD;
    } else {
        // A kind other than the four known ones would finish again in every later step; it is
        // played once instead.
        const int32_t kind = value & ~BACKWARD;
        if (kind != PERSIST && kind != LOOPING && kind != PINGPONG && kind != ONESHOT)
            value = ONESHOT | (value & BACKWARD);
    }
    type = value;
    backward = (type & BACKWARD) != 0;
    return type;
}

bool FlxTween::set_active(bool value) {
    active = value;
    // Carries out a restart that was put off while the tween was inactive: switching to true
    // starts it now, while switching to false leaves it waiting.
    if (_waitingForRestart) restart();
    return active;
}

// The sign is dropped, so -2 means 2 seconds. Until the first pass has finished, the new delay
// also replaces the one in use, even if the tween is already counting.
double FlxTween::set_startDelay(double value) {
    const double d = std::fabs(value);
    if (executions == 0) _delayToUse = d;
    return startDelay = d;
}

// NaN counts as 0 and the sign is dropped. Before the first pass has finished the value is just
// stored; start takes it up once executions is above zero.
double FlxTween::set_loopDelay(double value) {
    const double d = std::isnan(value) ? 0 : std::fabs(value);
    if (executions > 0) {
        const double into = std::max(0.0, _secondsSinceStart - _delayToUse);
        const double p = duration != 0 ? into / duration : 0;
        const double extra = std::max(0.0, d - loopDelay);
        _delayToUse = d;
        _secondsSinceStart = p * duration + extra;
    }
    return loopDelay = d;
}

FlxTween& FlxTween::setDelays(double startDelay_, double loopDelay_) {
    set_startDelay(startDelay_);
    set_loopDelay(loopDelay_);
    return *this;
}

// Measures time, not the eased scale: with a delay of 1 and a duration of 2, a clock of 2 gives
// 0.5. It is 0 during the delay. A tween of no duration goes straight from 0 to 1 when the delay
// is reached, which also avoids dividing by zero.
double FlxTween::get_percent() const {
    const double into = std::max(0.0, _secondsSinceStart - _delayToUse);
    if (duration == 0) return _secondsSinceStart >= _delayToUse ? 1 : 0;
    return into / duration;
}

// Moves the clock past the delay to the given share: duration 2, delay 1 and value 0.5 set it to
// 2. The scale is not recomputed until the next update.
double FlxTween::set_percent(double value) {
    return _secondsSinceStart = duration * value + _delayToUse;
}

// Resets the clock but not executions, so a tween started again after a completed pass waits
// loopDelay, not startDelay. Clearing _running lets onStart fire again for the new pass. It does
// not add the tween to a manager; doNextTween does that for chained ones.
FlxTween& FlxTween::start() {
    _waitingForRestart = false;
    _secondsSinceStart = 0;
    _delayToUse = executions > 0 ? loopDelay : startDelay;
    // A tween of no duration runs too: its first update past the delay completes it, so its end
    // values, onComplete and chain are not lost.
    active = true;
    _running = false;
    finished = false;
    return *this;
}

// An inactive tween is not woken here. The request is remembered, and set_active(true) carries it
// out.
void FlxTween::restart() {
    if (active)
        start();
    else
        _waitingForRestart = true;
}

void FlxTween::update(double elapsed) {
    _secondsSinceStart += elapsed;
    const double delay = currentDelay();
    // While the delay lasts, scale keeps its previous value and no callback runs.
    if (delay > _secondsSinceStart) return;

    // With no duration there is nothing to divide by, so the tween counts as complete once the
    // delay has passed.
    scale = duration != 0 ? std::max(0.0, _secondsSinceStart - delay) / duration : 1;
    if (ease) scale = ease(scale);
    // Flipped after easing, so a backward tween retraces the same curve: a quadIn at half time
    // gives 0.25 forwards and 0.75 backwards.
    if (backward) scale = 1 - scale;

    // Fires once per pass, as start clears _running. The comparison is strict, so a step landing
    // exactly on the delay leaves onStart to the next one.
    if (_secondsSinceStart > delay && !_running) {
        _running = true;
        call(onStart, *this);
    }
    if (_secondsSinceStart >= delay + duration) {
        // The end value is set exactly, as the clock usually overshoots and some eases do not end
        // at precisely 1. The return means onUpdate is not called for this last step; onComplete
        // follows from finish.
        scale = backward ? 0 : 1;
        finished = true;
        return;
    }
    call(onUpdate, *this);
}

void FlxTween::finish() {
    // Counted before the callback, so onComplete sees the pass that has just ended, and a start
    // from here on uses loopDelay.
    executions++;
    call(onComplete, *this);

    const int32_t kind = type & ~BACKWARD;
    if (kind == PERSIST || kind == ONESHOT) {
        // Both kinds stop and start their chain here. They differ below: ONESHOT is taken out of
        // its manager, while PERSIST stays there and can be started again.
        onEnd();
        _secondsSinceStart = startDelay + duration;
        if (kind == ONESHOT) {
            if (auto m = manager.lock()) m->remove(weak_from_this().lock(), true);
        }
    } else if (kind == LOOPING || kind == PINGPONG) {
        if (duration != 0) {
            // Carries the overshoot into the next pass: with a delay of 1, a duration of 2 and a
            // clock of 3.5, fmod(2.5, 2) leaves 0.5, so scale becomes 0.25.
            _secondsSinceStart = std::fmod(_secondsSinceStart - _delayToUse, duration) + _delayToUse;
            scale = std::max(0.0, _secondsSinceStart - _delayToUse) / duration;
        } else {
            _secondsSinceStart = _delayToUse;
            scale = 0;
        }
        // The exact ends 0 and 1 are left uneased, since some eases return slightly different
        // values there.
        if (ease && scale > 0 && scale < 1) scale = ease(scale);
        if (kind == PINGPONG) {
            // Each pass of a PINGPONG runs the other way, so the scale just computed is turned
            // round too: 0.25 becomes 0.75.
            backward = !backward;
            if (backward) scale = 1 - scale;
        }
        // If the tween is active, start sets the clock to zero but leaves the scale computed above
        // in place until an update gets past the delay.
        restart();
    }
}

void FlxTween::onEnd() {
    setVarsOnEnd();
    processTweenChain();
}

// Also used by then, to stop a tween that is being queued.
void FlxTween::setVarsOnEnd() {
    set_active(false);
    _running = false;
    finished = true;
}

// Ends the tween without calling onComplete, but the chain goes on: onEnd starts the next queued
// tween. Use cancelChain to stop that as well.
void FlxTween::cancel() {
    onEnd();
    if (auto m = manager.lock()) m->remove(weak_from_this().lock(), true);
}

void FlxTween::cancelChain() {
    // Walked rather than recursed, each tween once: a chain written by name may lead back into
    // itself (a tween chained after itself), which would recurse for ever.
    std::vector<std::shared_ptr<FlxTween>> chain;
    // Follows the links to tweens already started from this one. Those still queued are held in
    // the lists of the running tweens, which are cleared below.
    for (auto t = _nextTweenInChain; t && t.get() != this; t = t->_nextTweenInChain) {
        if (std::find(chain.begin(), chain.end(), t) != chain.end()) break;
        chain.push_back(t);
    }
    auto keep = weak_from_this().lock();  // a cancel may drop the manager's hold on this one
    // Goes from the latest tween back to the earliest. Each list is emptied before its cancel,
    // because cancel would otherwise start the next queued tween.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->_chainedTweens = nullptr;
        (*it)->cancel();
    }
    _chainedTweens = nullptr;
    cancel();
}

// The base tween has no target object, so it matches nothing.
bool FlxTween::isTweenOf(const reflect::ObjectRef&, const std::string*) const {
    return false;
}

// Clearing the callbacks releases whatever they captured, which may include this very tween. With
// the manager reset, a later cancel finds no list to remove it from.
void FlxTween::destroy() {
    ease = nullptr;
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    manager.reset();
    _chainedTweens = nullptr;
    _nextTweenInChain = nullptr;
}

// Queues a tween to play after this one; null is ignored. It is stopped and taken out of its
// manager first, or it would run at the same time. This tween is returned, not the queued one, so
// a.then(b).then(c) puts both on a's list, to play in turn.
FlxTween& FlxTween::then(std::shared_ptr<FlxTween> tween) {
    if (!tween) return *this;
    tween->setVarsOnEnd();
    if (auto m = tween->manager.lock()) m->remove(tween, false);
    if (!_chainedTweens) _chainedTweens = std::make_shared<std::vector<std::shared_ptr<FlxTween>>>();
    _chainedTweens->push_back(std::move(tween));
    return *this;
}

// A number tween from 0 to 0 changes nothing but takes up the given time in the chain.
FlxTween& FlxTween::wait(double delay) {
    return then(num(0, 0, delay));
}

void FlxTween::setChain(const std::shared_ptr<std::vector<std::shared_ptr<FlxTween>>>& chain) {
    if (!chain) return;
    if (!_chainedTweens) {
        _chainedTweens = chain;
        return;
    }
    // Joined in a new list, because the given one may be shared with another tween. Its own queue
    // plays first: [x] joined with [c] becomes [x, c].
    auto joined = std::make_shared<std::vector<std::shared_ptr<FlxTween>>>(*_chainedTweens);
    joined->insert(joined->end(), chain->begin(), chain->end());
    _chainedTweens = joined;
}

// Takes the first queued tween off the list and passes on the rest: after a.then(b).then(c), the
// end of a starts b and gives it [c]. The last tween receives an empty list, hence the check for
// one.
void FlxTween::processTweenChain() {
    if (!_chainedTweens || _chainedTweens->empty()) return;
    // Kept in a local: starting the next tween may run code that destroys this one.
    auto next = _chainedTweens->front();
    _chainedTweens->erase(_chainedTweens->begin());
    _nextTweenInChain = next;
    doNextTween(next);
    // Drops just this tween's hold on the list; the next tween now carries it.
    _chainedTweens = nullptr;
}

// A tween that is already running is neither started nor added again, but it still receives the
// rest of the chain.
void FlxTween::doNextTween(const std::shared_ptr<FlxTween>& tween) {
    if (!tween->active) {
        tween->start();
        if (auto m = manager.lock()) {
            // The list that now holds the tween is its manager, so its own end or cancel takes
            // it out of that list (and not out of the one it was made on).
            tween->manager = m;
            m->add(tween);
        }
    }
    if (_chainedTweens) tween->setChain(_chainedTweens);
}

// ---- static entry points ----

std::shared_ptr<misc::VarTween> FlxTween::tween(const reflect::ObjectRef& object,
                                                const platform::Dynamic& values, double duration,
                                                TweenOptions options) {
    // This and the functions below forward to the shared manager, whichever manager other tweens
    // use. The options are moved, so the manager receives them without another copy.
    return get_globalManager()->tween(object, values, duration, std::move(options));
}

std::shared_ptr<misc::NumTween> FlxTween::num(double fromValue, double toValue, double duration,
                                              TweenOptions options,
                                              std::function<void(double)> tweenFunction) {
    return get_globalManager()->num(fromValue, toValue, duration, std::move(options),
                                    std::move(tweenFunction));
}

std::shared_ptr<misc::AngleTween> FlxTween::angle(const std::shared_ptr<FlxSprite>& sprite, double fromAngle,
                                                  double toAngle, double duration, TweenOptions options) {
    return get_globalManager()->angle(sprite, fromAngle, toAngle, duration, std::move(options));
}

std::shared_ptr<misc::ColorTween> FlxTween::color(const std::shared_ptr<FlxSprite>& sprite, double duration,
                                                  util::FlxColor fromColor, util::FlxColor toColor,
                                                  TweenOptions options) {
    return get_globalManager()->color(sprite, duration, fromColor, toColor, std::move(options));
}

std::shared_ptr<motion::LinearMotion> FlxTween::linearMotion(const std::shared_ptr<FlxObject>& object,
                                                             double fromX, double fromY, double toX,
                                                             double toY, double durationOrSpeed,
                                                             bool useDuration, TweenOptions options) {
    return get_globalManager()->linearMotion(object, fromX, fromY, toX, toY, durationOrSpeed, useDuration,
                                             std::move(options));
}

std::shared_ptr<motion::QuadMotion> FlxTween::quadMotion(const std::shared_ptr<FlxObject>& object,
                                                         double fromX, double fromY, double controlX,
                                                         double controlY, double toX, double toY,
                                                         double durationOrSpeed, bool useDuration,
                                                         TweenOptions options) {
    return get_globalManager()->quadMotion(object, fromX, fromY, controlX, controlY, toX, toY,
                                           durationOrSpeed, useDuration, std::move(options));
}

std::shared_ptr<motion::CubicMotion> FlxTween::cubicMotion(const std::shared_ptr<FlxObject>& object,
                                                           double fromX, double fromY, double aX, double aY,
                                                           double bX, double bY, double toX, double toY,
                                                           double duration, TweenOptions options) {
    return get_globalManager()->cubicMotion(object, fromX, fromY, aX, aY, bX, bY, toX, toY, duration,
                                            std::move(options));
}

std::shared_ptr<motion::CircularMotion> FlxTween::circularMotion(const std::shared_ptr<FlxObject>& object,
                                                                 double centerX, double centerY,
                                                                 double radius, double angle_, bool clockwise,
                                                                 double durationOrSpeed, bool useDuration,
                                                                 TweenOptions options) {
    return get_globalManager()->circularMotion(object, centerX, centerY, radius, angle_, clockwise,
                                               durationOrSpeed, useDuration, std::move(options));
}

std::shared_ptr<motion::LinearPath> FlxTween::linearPath(
    const std::shared_ptr<FlxObject>& object, const std::vector<std::shared_ptr<math::FlxPoint>>& points,
    double durationOrSpeed, bool useDuration, TweenOptions options) {
    return get_globalManager()->linearPath(object, points, durationOrSpeed, useDuration, std::move(options));
}

std::shared_ptr<motion::QuadPath> FlxTween::quadPath(
    const std::shared_ptr<FlxObject>& object, const std::vector<std::shared_ptr<math::FlxPoint>>& points,
    double durationOrSpeed, bool useDuration, TweenOptions options) {
    return get_globalManager()->quadPath(object, points, durationOrSpeed, useDuration, std::move(options));
}

// Acts on the tweens of the shared manager; those made on another manager have to be cancelled
// there.
void FlxTween::cancelTweensOf(const reflect::ObjectRef& object, const std::vector<std::string>& fieldPaths) {
    get_globalManager()->cancelTweensOf(object, fieldPaths);
}

void FlxTween::completeTweensOf(const reflect::ObjectRef& object,
                                const std::vector<std::string>& fieldPaths) {
    get_globalManager()->completeTweensOf(object, fieldPaths);
}

}  // namespace flixel::tweens
