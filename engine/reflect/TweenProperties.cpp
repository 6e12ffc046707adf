/*
 * Fills the reflection registry with the tween classes, so that code holding only a name and
 * dynamic values can start, steer and inspect tweens. registerTweenProperties makes all the
 * registrations in one pass, with FlxTween and Motion ahead of the classes that extend them. Calls
 * that take options receive them as a dynamic record, which tweenOptions turns into the typed
 * TweenOptions before the engine sees them. That one conversion is shared by the static tween
 * factories and the motion constructors, so a change to it reaches both.
 */
#include "engine/core/FlxSprite.h"
#include "engine/reflect/Registry.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/FlxTweenManager.h"
#include "engine/tweens/misc/AngleTween.h"
#include "engine/tweens/misc/ColorTween.h"
#include "engine/tweens/misc/NumTween.h"
#include "engine/tweens/misc/VarTween.h"
#include "engine/tweens/motion/CircularMotion.h"
#include "engine/tweens/motion/CubicMotion.h"
#include "engine/tweens/motion/LinearMotion.h"
#include "engine/tweens/motion/LinearPath.h"
#include "engine/tweens/motion/Motion.h"
#include "engine/tweens/motion/QuadMotion.h"
#include "engine/tweens/motion/QuadPath.h"

namespace flixel::reflect {

namespace {

using tweens::FlxTween;
using tweens::TweenOptions;

// An options record by name: {type, ease, onStart, onUpdate, onComplete, startDelay, loopDelay};
// the ease and the callbacks are function values.
TweenOptions tweenOptions(const platform::Dynamic& record) {
    // A null record means that no options were given and yields a default-constructed
    // TweenOptions. The factories and motion constructors below rely on this, since their options
    // argument defaults to nullptr.
    TweenOptions o;
    if (record.isNull()) return o;
    // This check comes before the key lookups, so a number or string passed as options is reported
    // as a wrong kind instead of being read as if it had keys.
    if (!record.isRecord()) detail::wrongKind("Record", Value(record));
    // The type goes across as it was found, with no fallback value chosen here.
    o.type = record["type"];
    // The ease and the three callbacks are wrapped in a Value and converted to their exact
    // function types, so the target type named here must match the member it is assigned to.
    o.ease = detail::fromValue<tweens::EaseFunction>(Value(record["ease"]));
    o.onStart = detail::fromValue<tweens::TweenCallback>(Value(record["onStart"]));
    o.onUpdate = detail::fromValue<tweens::TweenCallback>(Value(record["onUpdate"]));
    o.onComplete = detail::fromValue<tweens::TweenCallback>(Value(record["onComplete"]));
    // Delays fall back to 0 when floatOr finds no number to use. For example, {startDelay: 0.5}
    // gives a startDelay of 0.5 and a loopDelay of 0.
    o.startDelay = record["startDelay"].floatOr(0);
    o.loopDelay = record["loopDelay"].floatOr(0);
    return o;
}

}  // namespace

// Tweens and easing by name.
void registerTweenProperties() {
    using tweens::FlxEase;
    auto ease = define<FlxEase>("flixel.tweens.FlxEase");
    // These settings are registered by address, so access by name works on the same static
    // variables that the C++ code uses.
    ease.staticField("EL", &FlxEase::EL)
        .staticField("ELASTIC_AMPLITUDE", &FlxEase::ELASTIC_AMPLITUDE)
        .staticField("ELASTIC_PERIOD", &FlxEase::ELASTIC_PERIOD);
    // Each row pairs a public name with a plain function pointer, and the loop registers one
    // static method per row: the first makes "linear" call FlxEase::linear. The spelled-out pair
    // type requires a double(double) signature, so an easing with extra parameters would not fit
    // this table.
    for (auto [name, fn] : std::initializer_list<std::pair<const char*, double (*)(double)>>{
             {"linear", &FlxEase::linear},
             {"quadIn", &FlxEase::quadIn},
             {"quadOut", &FlxEase::quadOut},
             {"quadInOut", &FlxEase::quadInOut},
             {"cubeIn", &FlxEase::cubeIn},
             {"cubeOut", &FlxEase::cubeOut},
             {"cubeInOut", &FlxEase::cubeInOut},
             {"quartIn", &FlxEase::quartIn},
             {"quartOut", &FlxEase::quartOut},
             {"quartInOut", &FlxEase::quartInOut},
             {"quintIn", &FlxEase::quintIn},
             {"quintOut", &FlxEase::quintOut},
             {"quintInOut", &FlxEase::quintInOut},
             {"smoothStepIn", &FlxEase::smoothStepIn},
             {"smoothStepOut", &FlxEase::smoothStepOut},
             {"smoothStepInOut", &FlxEase::smoothStepInOut},
             {"smootherStepIn", &FlxEase::smootherStepIn},
             {"smootherStepOut", &FlxEase::smootherStepOut},
             {"smootherStepInOut", &FlxEase::smootherStepInOut},
             {"sineIn", &FlxEase::sineIn},
             {"sineOut", &FlxEase::sineOut},
             {"sineInOut", &FlxEase::sineInOut},
             {"bounceIn", &FlxEase::bounceIn},
             {"bounceOut", &FlxEase::bounceOut},
             {"bounceInOut", &FlxEase::bounceInOut},
             {"circIn", &FlxEase::circIn},
             {"circOut", &FlxEase::circOut},
             {"circInOut", &FlxEase::circInOut},
             {"expoIn", &FlxEase::expoIn},
             {"expoOut", &FlxEase::expoOut},
             {"expoInOut", &FlxEase::expoInOut},
             {"backIn", &FlxEase::backIn},
             {"backOut", &FlxEase::backOut},
             {"backInOut", &FlxEase::backInOut},
             {"elasticIn", &FlxEase::elasticIn},
             {"elasticOut", &FlxEase::elasticOut},
             {"elasticInOut", &FlxEase::elasticInOut},
         })
        ease.staticMethod(name, fn);

    // Defaults fill the trailing parameters: tween called with just object and values runs with
    // duration 1 and null options, and setDelays(2) becomes setDelays(2, 0). Properties such as
    // active and loopDelay read the member but write through the setter, so its effects are kept,
    // while duration, ease and the callbacks are plain fields with no setter. The manager is held
    // weakly, so reading it locks the reference and gives null once the manager is gone.
    define<FlxTween>("flixel.tweens.FlxTween")
        .staticReadOnly("PERSIST", [] { return FlxTween::PERSIST; })
        .staticReadOnly("LOOPING", [] { return FlxTween::LOOPING; })
        .staticReadOnly("PINGPONG", [] { return FlxTween::PINGPONG; })
        .staticReadOnly("ONESHOT", [] { return FlxTween::ONESHOT; })
        .staticReadOnly("BACKWARD", [] { return FlxTween::BACKWARD; })
        .staticProperty(
            "globalManager", &FlxTween::get_globalManager,
            [](std::shared_ptr<tweens::FlxTweenManager> m) { FlxTween::globalManager = std::move(m); })
        .staticMethod(
            "tween",
            [](const Value& object, const platform::Dynamic& values, double duration,
               const platform::Dynamic& options) {
                // The target arrives as a Value and has to be unwrapped to an object; the values
                // record passes through untouched.
                return FlxTween::tween(object.asObject(), values, duration, tweenOptions(options));
            },
            defaults(1, nullptr))
        .staticMethod(
            "num",
            [](double from, double to, double duration, const platform::Dynamic& options,
               std::function<void(double)> fn) {
                // An omitted fn arrives as an empty std::function. It is a by-value parameter, so
                // moving it on saves a copy.
                return FlxTween::num(from, to, duration, tweenOptions(options), std::move(fn));
            },
            defaults(1, nullptr, nullptr))
        .staticMethod(
            "angle",
            [](const std::shared_ptr<FlxSprite>& sprite, double from, double to, double duration,
               const platform::Dynamic& options) {
                return FlxTween::angle(sprite, from, to, duration, tweenOptions(options));
            },
            defaults(1, nullptr))
        .staticMethod(
            "color",
            [](const std::shared_ptr<FlxSprite>& sprite, double duration, util::FlxColor from,
               util::FlxColor to, const platform::Dynamic& options) {
                // Here duration comes before the two end values, whereas num and angle take it
                // after them. Keep this order in step with the defaults below, which supply 1 for
                // duration and 0 for both colors.
                return FlxTween::color(sprite, duration, from, to, tweenOptions(options));
            },
            defaults(1, 0, 0, nullptr))
        .staticMethod(
            "cancelTweensOf",
            [](const Value& object, const std::vector<std::string>& paths) {
                // Leaving out paths passes an empty list on, and cancelTweensOf itself decides
                // what that covers.
                FlxTween::cancelTweensOf(object.asObject(), paths);
            },
            defaults(platform::Dynamic::array()))
        .staticMethod(
            "completeTweensOf",
            [](const Value& object, const std::vector<std::string>& paths) {
                FlxTween::completeTweensOf(object.asObject(), paths);
            },
            defaults(platform::Dynamic::array()))
        .method("destroy", &FlxTween::destroy)
        .method("update", &FlxTween::update)
        .method("start", &FlxTween::start)
        .method("onEnd", &FlxTween::onEnd)
        .method("restart", &FlxTween::restart)
        .method("finish", &FlxTween::finish)
        .method("cancel", &FlxTween::cancel)
        .method("cancelChain", &FlxTween::cancelChain)
        .method("set_active", &FlxTween::set_active)
        .method("set_startDelay", &FlxTween::set_startDelay)
        .method("set_loopDelay", &FlxTween::set_loopDelay)
        .method("setDelays", &FlxTween::setDelays, defaults(0, 0))
        .method("get_percent", &FlxTween::get_percent)
        .method("set_percent", &FlxTween::set_percent)
        .method("then", &FlxTween::then)
        .method("wait", &FlxTween::wait)
        .property("active", &FlxTween::active, &FlxTween::set_active)
        .property("type", &FlxTween::type, &FlxTween::set_type)
        .property("startDelay", &FlxTween::startDelay, &FlxTween::set_startDelay)
        .property("loopDelay", &FlxTween::loopDelay, &FlxTween::set_loopDelay)
        .property("percent", &FlxTween::get_percent, &FlxTween::set_percent)
        .field("duration", &FlxTween::duration)
        .readOnly("finished", &FlxTween::finished)
        .readOnly("scale", &FlxTween::scale)
        .readOnly("backward", &FlxTween::backward)
        .readOnly("executions", &FlxTween::executions)
        .readOnly("manager", [](const FlxTween& t) { return t.manager.lock(); })
        .field("ease", &FlxTween::ease)
        .field("onStart", &FlxTween::onStart)
        .field("onUpdate", &FlxTween::onUpdate)
        .field("onComplete", &FlxTween::onComplete);

    // Adds no members of its own; what can be reached by name comes from FlxTween.
    define<tweens::misc::VarTween>("flixel.tweens.misc.VarTween").extends<FlxTween>();
    // The current value is exposed for reading only, through a lambda that returns it from the
    // tween.
    define<tweens::misc::NumTween>("flixel.tweens.misc.NumTween")
        .extends<FlxTween>()
        .readOnly("value", [](const tweens::misc::NumTween& t) { return t.value; });
    define<tweens::misc::AngleTween>("flixel.tweens.misc.AngleTween")
        .extends<FlxTween>()
        .readOnly("angle", [](const tweens::misc::AngleTween& t) { return t.angle; });
    define<tweens::misc::ColorTween>("flixel.tweens.misc.ColorTween")
        .extends<FlxTween>()
        .readOnly("color", [](const tweens::misc::ColorTween& t) { return t.color; });

    // Motions by name: made with an options record, then set up and given their object.
    using namespace tweens::motion;
    // Holds what the motions below share: the x and y position, the object to move and the
    // postUpdate step.
    define<Motion>("flixel.tweens.motion.Motion")
        .extends<FlxTween>()
        .field("x", &Motion::x)
        .field("y", &Motion::y)
        .method("setObject", &Motion::setObject)
        .method("postUpdate", &Motion::postUpdate);
    // Builds a constructor function for a given motion class. The std::type_identity argument
    // carries the class as a type only, so no motion has to exist to make the call, and decltype
    // recovers it as M.
    auto optionsOnly = [](auto tag) {
        using M = typename decltype(tag)::type;
        // Captures nothing, so it stays valid after registerTweenProperties returns. With the
        // options left out, M is built from default TweenOptions.
        return [](const platform::Dynamic& options) { return std::make_shared<M>(tweenOptions(options)); };
    };
    // Distance is read through get_distance rather than from a member. The getter receives a const
    // reference, and the cast lets it call get_distance even if that is not a const method.
    define<LinearMotion>("flixel.tweens.motion.LinearMotion")
        .extends<Motion>()
        .constructor(optionsOnly(std::type_identity<LinearMotion>()), defaults(nullptr))
        .readOnly("distance",
                  [](const LinearMotion& m) { return const_cast<LinearMotion&>(m).get_distance(); })
        .method("setMotion", &LinearMotion::setMotion, defaults(true));
    define<QuadMotion>("flixel.tweens.motion.QuadMotion")
        .extends<Motion>()
        .constructor(optionsOnly(std::type_identity<QuadMotion>()), defaults(nullptr))
        .method("setMotion", &QuadMotion::setMotion, defaults(true));
    // Unlike the other motions, setMotion has no defaults here, so callers must pass its full
    // argument list.
    define<CubicMotion>("flixel.tweens.motion.CubicMotion")
        .extends<Motion>()
        .constructor(optionsOnly(std::type_identity<CubicMotion>()), defaults(nullptr))
        .method("setMotion", &CubicMotion::setMotion);
    // The angle can be written directly, while circumference is obtained from its getter on each
    // read.
    define<CircularMotion>("flixel.tweens.motion.CircularMotion")
        .extends<Motion>()
        .constructor(optionsOnly(std::type_identity<CircularMotion>()), defaults(nullptr))
        .field("angle", &CircularMotion::angle)
        .readOnly("circumference", &CircularMotion::get_circumference)
        .method("setMotion", &CircularMotion::setMotion, defaults(true));
    // Points left partly unspecified are completed with zeros: addPoint(5) adds (5, 0), and
    // getPoint() asks for index 0.
    define<LinearPath>("flixel.tweens.motion.LinearPath")
        .extends<Motion>()
        .constructor(optionsOnly(std::type_identity<LinearPath>()), defaults(nullptr))
        .field("distance", &LinearPath::distance)
        .method("addPoint", &LinearPath::addPoint, defaults(0, 0))
        .method("getPoint", &LinearPath::getPoint, defaults(0))
        .method("setMotion", &LinearPath::setMotion, defaults(true));
    define<QuadPath>("flixel.tweens.motion.QuadPath")
        .extends<Motion>()
        .constructor(optionsOnly(std::type_identity<QuadPath>()), defaults(nullptr))
        .method("addPoint", &QuadPath::addPoint, defaults(0, 0))
        .method("getPoint", &QuadPath::getPoint, defaults(0))
        .method("setMotion", &QuadPath::setMotion, defaults(true));

    using tweens::FlxTweenManager;
    // Constructed with no arguments, so a separate manager can be created by name and then
    // assigned to FlxTween's globalManager property.
    define<FlxTweenManager>("flixel.tweens.FlxTweenManager")
        .constructorOf<>()
        .method("update", &FlxTweenManager::update)
        .method("clear", &FlxTweenManager::clear);
}

}  // namespace flixel::reflect
