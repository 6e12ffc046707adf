/*
 * Registers the tween classes with the reflection registry, so that easing curves, tweens and
 * managers can be reached and driven by string names. By-name calls pass options as a record,
 * which tweenOptions turns into the C++ struct before the matching typed call is made. The static
 * calls on FlxTween go to the global manager, those on FlxTweenManager to the manager they are
 * called on, and the factories in both sets take the same arguments and defaults. Members bound as
 * fields can be written by name; those bound read-only cannot, which protects state that the
 * tweens index or keep in step themselves.
 */
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/math/FlxPoint.h"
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
    // Starts from the struct's own defaults, so a null record means no ease, no callbacks, zero
    // delays and a null type, which later stands for ONESHOT.
    TweenOptions o;
    if (record.isNull()) return o;
    // Null has already returned, so this reports values such as a number or a string passed where
    // the options record belongs, instead of reading them as options.
    if (!record.isRecord()) detail::wrongKind("Record", Value(record));
    // Kept as a Dynamic, because an integer, a float and a boolean are all allowed here; this
    // function does not convert it.
    o.type = record["type"];
    // Each function value is converted to the C++ function type of its member, so the tween can
    // call functions from scripts and from C++ in the same way.
    o.ease = detail::fromValue<tweens::EaseFunction>(Value(record["ease"]));
    o.onStart = detail::fromValue<tweens::TweenCallback>(Value(record["onStart"]));
    o.onUpdate = detail::fromValue<tweens::TweenCallback>(Value(record["onUpdate"]));
    o.onComplete = detail::fromValue<tweens::TweenCallback>(Value(record["onComplete"]));
    // floatOr supplies 0 for a delay that is not given, the same value as the struct's default:
    // {startDelay: 0.5} yields 0.5 and 0.
    o.startDelay = record["startDelay"].floatOr(0);
    o.loopDelay = record["loopDelay"].floatOr(0);
    return o;
}

// The points of a path tween, given by name as a list handle (a path's own `points`, say).
using PointList = std::vector<std::shared_ptr<math::FlxPoint>>;

// The options record with its type filled in, as the C++ resolveTweenOptions does: a new record for
// null, otherwise the caller's record itself, written only where its type is missing.
platform::Dynamic resolveOptions(const platform::Dynamic& record) {
    // Null is let through because it asks for a fresh record; any other value that is no record is
    // reported before its type is read.
    if (!record.isNull() && !record.isRecord()) detail::wrongKind("Record", Value(record));
    // Only the type passes through this temporary struct, so the default is decided in one place,
    // FlxTween::resolveTweenOptions, and the record's other entries are not looked at.
    TweenOptions o;
    o.type = record["type"];
    FlxTween::resolveTweenOptions(o);
    platform::Dynamic out = record.isNull() ? platform::Dynamic::record() : record;
    // Null gives {type: 8} and {ease: f} gains type 8 in place, while {type: 2} comes back
    // unwritten.
    if (out["type"].isNull()) out.set("type", o.type);
    return out;
}

}  // namespace

// Tweens and easing by name.
void registerTweenProperties() {
    using tweens::FlxEase;
    // The builder is kept in a variable because the loop further down adds the curves to it, after
    // the constants.
    auto ease = define<FlxEase>("flixel.tweens.FlxEase");
    // The constants are bound by address, so renaming or removing a member of FlxEase fails to
    // compile here instead of showing up at a by-name lookup.
    ease.staticField("PI2", &FlxEase::PI2)
        .staticField("EL", &FlxEase::EL)
        .staticField("B1", &FlxEase::B1)
        .staticField("B2", &FlxEase::B2)
        .staticField("B3", &FlxEase::B3)
        .staticField("B4", &FlxEase::B4)
        .staticField("B5", &FlxEase::B5)
        .staticField("B6", &FlxEase::B6)
        .staticField("ELASTIC_AMPLITUDE", &FlxEase::ELASTIC_AMPLITUDE)
        .staticField("ELASTIC_PERIOD", &FlxEase::ELASTIC_PERIOD);
    // The element type admits only plain functions from one double to another, so a curve that
    // needs further parameters cannot be listed. Nothing checks that a name fits the function
    // beside it, and a curve added to FlxEase cannot be found by name until it has a row here.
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

    // Members are bound in three ways. A property such as `active` reads the field but writes
    // through its setter, so a by-name write runs set_active; a plain field such as `ease` is
    // written directly; `finished`, `scale` and the like can only be read. Methods are bound as
    // member pointers, and a call through a pointer to a virtual member reaches the override of
    // the actual tween. The manager is held weakly, so its getter locks it and gives a null
    // pointer once it is gone. No constructor is registered for this base class.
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
                // The target arrives as a Value and is unwrapped to an ObjectRef, since a property
                // tween is not tied to one class of object. The defaults fill the last parameters
                // in order: leaving both out gives a duration of 1 and null options.
                return FlxTween::tween(object.asObject(), values, duration, tweenOptions(options));
            },
            defaults(1, nullptr))
        .staticMethod(
            "num",
            [](double from, double to, double duration, const platform::Dynamic& options,
               std::function<void(double)> fn) {
                // The options stand before the function, so a caller who wants just a function
                // passes null for the options. The function is taken by value and moved on, which
                // spares a copy.
                return FlxTween::num(from, to, duration, tweenOptions(options), std::move(fn));
            },
            defaults(1, nullptr, nullptr))
        .staticMethod(
            "angle",
            [](const std::shared_ptr<FlxSprite>& sprite, double from, double to, double duration,
               const platform::Dynamic& options) {
                // Unlike `tween`, the target is typed as a sprite and the two ends are plain
                // numbers, so no record of values is needed.
                return FlxTween::angle(sprite, from, to, duration, tweenOptions(options));
            },
            defaults(1, nullptr))
        .staticMethod(
            "color",
            [](const std::shared_ptr<FlxSprite>& sprite, double duration, util::FlxColor from,
               util::FlxColor to, const platform::Dynamic& options) {
                // The duration comes before the colours, where `angle` takes it after its two
                // ends, so a call cannot be turned from one into the other by changing the name
                // alone.
                return FlxTween::color(sprite, duration, from, to, tweenOptions(options));
            },
            defaults(1, 0, 0, nullptr))
        .staticMethod(
            "linearMotion",
            [](const std::shared_ptr<FlxObject>& object, double fromX, double fromY, double toX, double toY,
               double durationOrSpeed, bool useDuration, const platform::Dynamic& options) {
                // useDuration says how the number before it is to be read: as a duration when
                // true, as a speed when false. With both left out the motion takes 1 as its
                // duration.
                return FlxTween::linearMotion(object, fromX, fromY, toX, toY, durationOrSpeed, useDuration,
                                              tweenOptions(options));
            },
            defaults(1, true, nullptr))
        .staticMethod(
            "quadMotion",
            [](const std::shared_ptr<FlxObject>& object, double fromX, double fromY, double controlX,
               double controlY, double toX, double toY, double durationOrSpeed, bool useDuration,
               const platform::Dynamic& options) {
                // Six coordinates of one type follow each other: start, control, end. The compiler
                // cannot notice a swap, so the order must match the declaration.
                return FlxTween::quadMotion(object, fromX, fromY, controlX, controlY, toX, toY,
                                            durationOrSpeed, useDuration, tweenOptions(options));
            },
            defaults(1, true, nullptr))
        .staticMethod(
            "cubicMotion",
            [](const std::shared_ptr<FlxObject>& object, double fromX, double fromY, double aX, double aY,
               double bX, double bY, double toX, double toY, double duration,
               const platform::Dynamic& options) {
                // There is no useDuration here, so defaults lists two values instead of three, and
                // the number is a duration in each call.
                return FlxTween::cubicMotion(object, fromX, fromY, aX, aY, bX, bY, toX, toY, duration,
                                             tweenOptions(options));
            },
            defaults(1, nullptr))
        .staticMethod(
            "circularMotion",
            [](const std::shared_ptr<FlxObject>& object, double centerX, double centerY, double radius,
               double angle, bool clockwise, double durationOrSpeed, bool useDuration,
               const platform::Dynamic& options) {
                // Four trailing parameters have defaults, clockwise among them. Being positional,
                // they cannot be skipped: to give a speed of 200 the caller writes false, 200,
                // false after the angle.
                return FlxTween::circularMotion(object, centerX, centerY, radius, angle, clockwise,
                                                durationOrSpeed, useDuration, tweenOptions(options));
            },
            defaults(false, 1, true, nullptr))
        .staticMethod(
            "linearPath",
            [](const std::shared_ptr<FlxObject>& object, const PointList& points, double durationOrSpeed,
               bool useDuration, const platform::Dynamic& options) {
                // The list is read and not kept: the factory copies the coordinates of each point
                // that is not null into the path.
                return FlxTween::linearPath(object, points, durationOrSpeed, useDuration,
                                            tweenOptions(options));
            },
            defaults(1, true, nullptr))
        .staticMethod(
            "quadPath",
            [](const std::shared_ptr<FlxObject>& object, const PointList& points, double durationOrSpeed,
               bool useDuration, const platform::Dynamic& options) {
                // An error from setting the path up comes out through this call, after the object
                // has been given back and with nothing added to the manager.
                return FlxTween::quadPath(object, points, durationOrSpeed, useDuration,
                                          tweenOptions(options));
            },
            defaults(1, true, nullptr))
        .staticMethod("resolveTweenOptions", &resolveOptions)
        .staticMethod(
            "cancelTweensOf",
            [](const Value& object, const std::vector<std::string>& paths) {
                // No paths means the default empty array, which cancels every tween of the object;
                // ["scale.x"] limits it to tweens of that one field.
                FlxTween::cancelTweensOf(object.asObject(), paths);
            },
            defaults(platform::Dynamic::array()))
        .staticMethod(
            "completeTweensOf",
            [](const Value& object, const std::vector<std::string>& paths) {
                // This carries the matching active tweens to their end; those with LOOPING or
                // PINGPONG set are left running.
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
        .field("onComplete", &FlxTween::onComplete)
        .method("setVarsOnEnd", &FlxTween::setVarsOnEnd)
        .method("addChainedTween", &FlxTween::addChainedTween)
        .method("setChain", &FlxTween::setChain)
        .method(
            "isTweenOf",
            [](const FlxTween& t, const Value& object, const std::optional<std::string>& field) {
                // The pointer refers to the string inside `field` and is good for this call only.
                // Without a field it is null, and the question becomes whether the tween animates
                // the object at all.
                return t.isTweenOf(object.asObject(), field ? &*field : nullptr);
            },
            defaults(nullptr))
        .field("_secondsSinceStart", &FlxTween::_secondsSinceStart)
        .field("_delayToUse", &FlxTween::_delayToUse)
        .field("_running", &FlxTween::_running)
        .field("_waitingForRestart", &FlxTween::_waitingForRestart)
        .field("_chainedTweens", &FlxTween::_chainedTweens)
        .field("_nextTweenInChain", &FlxTween::_nextTweenInChain);

    // The property infos are the tween's own list, built by initializeVars; the object and field of
    // each are fixed by it (its accessor is bound to them), so only the numbers are writable.
    using tweens::misc::VarTween;
    // Registered for the entries of VarTween's _propertyInfos list, so that they can be opened by
    // name. The object is wrapped in a Value by a lambda; the other members are bound directly. In
    // VarTween below, the lambda for `tween` names its return type because a plain one would
    // return by value, and tweens cannot be copied.
    define<VarTween::VarTweenProperty>("flixel.tweens.misc._VarTween.VarTweenProperty")
        .readOnly("object", [](const VarTween::VarTweenProperty& p) { return Value(p.object); })
        .readOnly("field", &VarTween::VarTweenProperty::field)
        .field("startValue", &VarTween::VarTweenProperty::startValue)
        .field("range", &VarTween::VarTweenProperty::range);
    // The root object is read-only: the infos keep the objects reached from it when it was set.
    define<VarTween>("flixel.tweens.misc.VarTween")
        .extends<FlxTween>()
        .readOnly("_object", [](const VarTween& t) { return Value(t._object); })
        .field("_properties", &VarTween::_properties)
        .readOnly("_propertyInfos", &VarTween::_propertyInfos)
        .method("tween",
                [](VarTween& t, const Value& object, const platform::Dynamic& properties,
                   double duration) -> VarTween& { return t.tween(object.asObject(), properties, duration); })
        .method("initializeVars", &VarTween::initializeVars)
        .method("setStartValues", &VarTween::setStartValues);
    using tweens::misc::NumTween;
    // No constructor is registered for this or for the property, angle and colour tweens, so by
    // name they come from the factories. The only default of `tween` is the function, so the
    // duration must be given here although `num` defaults it to 1. `value` goes through a getter
    // and cannot be assigned.
    define<NumTween>("flixel.tweens.misc.NumTween")
        .extends<FlxTween>()
        .readOnly("value", [](const NumTween& t) { return t.value; })
        .method("tween", &NumTween::tween, defaults(nullptr))
        .field("_tweenFunction", &NumTween::_tweenFunction)
        .field("_start", &NumTween::_start)
        .field("_range", &NumTween::_range);
    using tweens::misc::AngleTween;
    // `tween` takes both ends, the duration and then the sprite, which may be left out; `sprite`
    // is a plain field and can also be set later. `angle` can only be read, while `_start` and
    // `_range` are writable.
    define<AngleTween>("flixel.tweens.misc.AngleTween")
        .extends<FlxTween>()
        .readOnly("angle", [](const AngleTween& t) { return t.angle; })
        .method("tween", &AngleTween::tween, defaults(nullptr))
        .field("sprite", &AngleTween::sprite)
        .field("_start", &AngleTween::_start)
        .field("_range", &AngleTween::_range);
    using tweens::misc::ColorTween;
    // The argument order of `tween` differs from the `color` factory: the duration comes first,
    // and the sprite comes last and is optional. The factory does the reordering between the two.
    define<ColorTween>("flixel.tweens.misc.ColorTween")
        .extends<FlxTween>()
        .readOnly("color", [](const ColorTween& t) { return t.color; })
        .method("tween", &ColorTween::tween, defaults(nullptr))
        .field("startColor", &ColorTween::startColor)
        .field("endColor", &ColorTween::endColor)
        .field("sprite", &ColorTween::sprite);

    // Motions by name: made with an options record, then set up and given their object.
    using namespace tweens::motion;
    // The object is set through setObject, which remembers its immovable flag for onEnd.
    define<Motion>("flixel.tweens.motion.Motion")
        .extends<FlxTween>()
        .field("x", &Motion::x)
        .field("y", &Motion::y)
        .readOnly("_object", &Motion::_object)
        .field("_wasObjectImmovable", &Motion::_wasObjectImmovable)
        .method("setObject", &Motion::setObject)
        .method("postUpdate", &Motion::postUpdate);
    // Makes the by-name constructor for one motion class. The class travels as a
    // std::type_identity tag, because a generic lambda deduces its type from an argument and the
    // tag needs no motion to be built.
    auto optionsOnly = [](auto tag) {
        using M = typename decltype(tag)::type;
        // The returned lambda captures nothing, so it can outlive this call. No manager is passed
        // to the motion: after setObject and setMotion it has to go through a manager's add to be
        // updated.
        return [](const platform::Dynamic& options) { return std::make_shared<M>(tweenOptions(options)); };
    };
    // get_distance is not const, while the read-only accessor is handed a const motion, hence the
    // cast; the motions are created as non-const objects, so the language allows it. setMotion
    // defaults only useDuration, so the duration or speed must be given.
    define<LinearMotion>("flixel.tweens.motion.LinearMotion")
        .extends<Motion>()
        .constructor(optionsOnly(std::type_identity<LinearMotion>()), defaults(nullptr))
        .readOnly("distance",
                  [](const LinearMotion& m) { return const_cast<LinearMotion&>(m).get_distance(); })
        .method("setMotion", &LinearMotion::setMotion, defaults(true))
        .field("_fromX", &LinearMotion::_fromX)
        .field("_fromY", &LinearMotion::_fromY)
        .field("_moveX", &LinearMotion::_moveX)
        .field("_moveY", &LinearMotion::_moveY)
        .field("_distance", &LinearMotion::_distance);
    // Here get_distance can be bound directly, without the cast that LinearMotion needs.
    // curveLength is static, so it can be called by name without a motion at hand.
    define<QuadMotion>("flixel.tweens.motion.QuadMotion")
        .extends<Motion>()
        .constructor(optionsOnly(std::type_identity<QuadMotion>()), defaults(nullptr))
        .method("setMotion", &QuadMotion::setMotion, defaults(true))
        .readOnly("distance", &QuadMotion::get_distance)
        .staticMethod("curveLength", &QuadMotion::curveLength)
        .field("_distance", &QuadMotion::_distance)
        .field("_fromX", &QuadMotion::_fromX)
        .field("_fromY", &QuadMotion::_fromY)
        .field("_toX", &QuadMotion::_toX)
        .field("_toY", &QuadMotion::_toY)
        .field("_controlX", &QuadMotion::_controlX)
        .field("_controlY", &QuadMotion::_controlY);
    // setMotion is registered without defaults, so all nine arguments are needed: eight
    // coordinates and the duration. No distance is offered by name, in line with a motion that
    // takes no speed.
    define<CubicMotion>("flixel.tweens.motion.CubicMotion")
        .extends<Motion>()
        .constructor(optionsOnly(std::type_identity<CubicMotion>()), defaults(nullptr))
        .method("setMotion", &CubicMotion::setMotion)
        .field("_fromX", &CubicMotion::_fromX)
        .field("_fromY", &CubicMotion::_fromY)
        .field("_toX", &CubicMotion::_toX)
        .field("_toY", &CubicMotion::_toY)
        .field("_aX", &CubicMotion::_aX)
        .field("_aY", &CubicMotion::_aY)
        .field("_bX", &CubicMotion::_bX)
        .field("_bY", &CubicMotion::_bY);
    // `circumference` comes from a getter and has no setter, while `angle` is a writable field.
    // setMotion needs six arguments, clockwise included, although the factory defaults that one to
    // false; only useDuration may be left out.
    define<CircularMotion>("flixel.tweens.motion.CircularMotion")
        .extends<Motion>()
        .constructor(optionsOnly(std::type_identity<CircularMotion>()), defaults(nullptr))
        .field("angle", &CircularMotion::angle)
        .readOnly("circumference", &CircularMotion::get_circumference)
        .method("setMotion", &CircularMotion::setMotion, defaults(true))
        .field("_radius", &CircularMotion::_radius)
        .field("_centerX", &CircularMotion::_centerX)
        .field("_centerY", &CircularMotion::_centerY)
        .field("_angleStart", &CircularMotion::_angleStart)
        .field("_angleFinish", &CircularMotion::_angleFinish);
    // The paths' points, fractions and segment indices are read-only: update indexes the fractions
    // with the segment index, so they change only through addPoint and updatePath, and the points
    // are the tween's pooled copies, given back to the pool by destroy. A point read by name is the
    // path's own, so moving it moves the path.
    define<LinearPath>("flixel.tweens.motion.LinearPath")
        .extends<Motion>()
        .constructor(optionsOnly(std::type_identity<LinearPath>()), defaults(nullptr))
        .field("distance", &LinearPath::distance)
        .readOnly("points", &LinearPath::points)
        .readOnly("_pointD", &LinearPath::_pointD)
        .readOnly("_pointT", &LinearPath::_pointT)
        .field("_speed", &LinearPath::_speed)
        .readOnly("_index", &LinearPath::_index)
        .readOnly("_last", &LinearPath::_last)
        .readOnly("_prevPoint", &LinearPath::_prevPoint)
        .readOnly("_nextPoint", &LinearPath::_nextPoint)
        .method("addPoint", &LinearPath::addPoint, defaults(0, 0))
        .method("getPoint", &LinearPath::getPoint, defaults(0))
        .method("updatePath", &LinearPath::updatePath)
        .method("setMotion", &LinearPath::setMotion, defaults(true));
    // Follows LinearPath, with the list named `_points` instead of `points`. A path made by name
    // needs its points first: addPoint for each, then setObject and setMotion, the order the
    // factories use. addPoint without arguments adds the point (0, 0), and getPoint without one
    // passes 0.
    define<QuadPath>("flixel.tweens.motion.QuadPath")
        .extends<Motion>()
        .constructor(optionsOnly(std::type_identity<QuadPath>()), defaults(nullptr))
        .readOnly("_points", &QuadPath::_points)
        .field("_distance", &QuadPath::_distance)
        .field("_speed", &QuadPath::_speed)
        .readOnly("_index", &QuadPath::_index)
        .readOnly("_numSegs", &QuadPath::_numSegs)
        .field("_updateCurve", &QuadPath::_updateCurve)
        .readOnly("_curveT", &QuadPath::_curveT)
        .readOnly("_curveD", &QuadPath::_curveD)
        .readOnly("_a", &QuadPath::_a)
        .readOnly("_b", &QuadPath::_b)
        .readOnly("_c", &QuadPath::_c)
        .method("addPoint", &QuadPath::addPoint, defaults(0, 0))
        .method("getPoint", &QuadPath::getPoint, defaults(0))
        .method("updatePath", &QuadPath::updatePath)
        .method("getCurveLength", &QuadPath::getCurveLength)
        .method("setMotion", &QuadPath::setMotion, defaults(true));

    // The manager's list is read-only: tweens enter it through add and the factories and leave it
    // through remove, which keep each tween's manager link in step with it.
    using tweens::FlxTweenManager;
    using TweenPtr = std::shared_ptr<FlxTween>;
    // A manager made by name hooks itself to the state switch like any other, but is not the
    // global one unless it is assigned to `globalManager`. add goes through a lambda because it is
    // a template and has to be bound for one type, here the FlxTween base; its start flag is false
    // by default, which suits tweens that their set-up has already started. remove destroys the
    // tween unless false is passed. forEachTweensOf has no defaults: an empty array must be
    // written out to reach every tween of the object.
    define<FlxTweenManager>("flixel.tweens.FlxTweenManager")
        .extends<FlxBasic>()
        .constructorOf<>()
        .readOnly("_tweens", &FlxTweenManager::_tweens)
        .method("update", &FlxTweenManager::update)
        .method("destroy", &FlxTweenManager::destroy)
        .method("clear", &FlxTweenManager::clear)
        .method("completeAll", &FlxTweenManager::completeAll)
        .method(
            "add", [](FlxTweenManager& m, const TweenPtr& tween, bool start) { return m.add(tween, start); },
            defaults(false))
        .method("remove", &FlxTweenManager::remove, defaults(true))
        .method("forEach", &FlxTweenManager::forEach)
        .method(
            "forEachTweensOf",
            [](FlxTweenManager& m, const Value& object, const std::vector<std::string>& paths,
               const FlxTweenManager::TweenFunction& fn) { m.forEachTweensOf(object.asObject(), paths, fn); })
        .method(
            "cancelTweensOf",
            [](FlxTweenManager& m, const Value& object, const std::vector<std::string>& paths) {
                // Searches this manager's list only: a tween of the same object on another manager
                // goes on.
                m.cancelTweensOf(object.asObject(), paths);
            },
            defaults(platform::Dynamic::array()))
        .method(
            "completeTweensOf",
            [](FlxTweenManager& m, const Value& object, const std::vector<std::string>& paths) {
                // A null object reference raises before any tween is advanced, while a path that
                // leads to no object is passed over in silence.
                m.completeTweensOf(object.asObject(), paths);
            },
            defaults(platform::Dynamic::array()))
        .method(
            "tween",
            [](FlxTweenManager& m, const Value& object, const platform::Dynamic& values, double duration,
               const platform::Dynamic& options) {
                // The tween is put in this manager's list and moves only as this manager is
                // updated, so a manager made by hand must be given its update calls.
                return m.tween(object.asObject(), values, duration, tweenOptions(options));
            },
            defaults(1, nullptr))
        .method(
            "num",
            [](FlxTweenManager& m, double from, double to, double duration, const platform::Dynamic& options,
               std::function<void(double)> fn) {
                // Left out, the function reaches the factory empty; the result can then still be
                // read from the returned tween's `value`.
                return m.num(from, to, duration, tweenOptions(options), std::move(fn));
            },
            defaults(1, nullptr, nullptr))
        .method(
            "angle",
            [](FlxTweenManager& m, const std::shared_ptr<FlxSprite>& sprite, double from, double to,
               double duration, const platform::Dynamic& options) {
                // The manager's list holds a reference of its own, so the caller may ignore the
                // returned tween without ending the animation.
                return m.angle(sprite, from, to, duration, tweenOptions(options));
            },
            defaults(1, nullptr))
        .method(
            "color",
            [](FlxTweenManager& m, const std::shared_ptr<FlxSprite>& sprite, double duration,
               util::FlxColor from, util::FlxColor to, const platform::Dynamic& options) {
                // Both colours default to 0, as in the C++ declaration; the options come last, so
                // giving them means writing out both colours.
                return m.color(sprite, duration, from, to, tweenOptions(options));
            },
            defaults(1, 0, 0, nullptr))
        .method(
            "linearMotion",
            [](FlxTweenManager& m, const std::shared_ptr<FlxObject>& object, double fromX, double fromY,
               double toX, double toY, double durationOrSpeed, bool useDuration,
               const platform::Dynamic& options) {
                // tweenOptions runs before the factory is entered, so a bad options value raises
                // before a motion is made or the object is touched.
                return m.linearMotion(object, fromX, fromY, toX, toY, durationOrSpeed, useDuration,
                                      tweenOptions(options));
            },
            defaults(1, true, nullptr))
        .method(
            "quadMotion",
            [](FlxTweenManager& m, const std::shared_ptr<FlxObject>& object, double fromX, double fromY,
               double controlX, double controlY, double toX, double toY, double durationOrSpeed,
               bool useDuration, const platform::Dynamic& options) {
                // With 5, true after the coordinates the motion gets a duration of 5; with 5,
                // false the same number is a speed.
                return m.quadMotion(object, fromX, fromY, controlX, controlY, toX, toY, durationOrSpeed,
                                    useDuration, tweenOptions(options));
            },
            defaults(1, true, nullptr))
        .method(
            "cubicMotion",
            [](FlxTweenManager& m, const std::shared_ptr<FlxObject>& object, double fromX, double fromY,
               double aX, double aY, double bX, double bY, double toX, double toY, double duration,
               const platform::Dynamic& options) {
                // The argument after the duration is the options record. A boolean there, as
                // linearMotion would take, is no record and is reported by tweenOptions.
                return m.cubicMotion(object, fromX, fromY, aX, aY, bX, bY, toX, toY, duration,
                                     tweenOptions(options));
            },
            defaults(1, nullptr))
        .method(
            "circularMotion",
            [](FlxTweenManager& m, const std::shared_ptr<FlxObject>& object, double centerX, double centerY,
               double radius, double angle, bool clockwise, double durationOrSpeed, bool useDuration,
               const platform::Dynamic& options) {
                // A call with just the object, centre, radius and angle passes clockwise as false
                // and a duration of 1.
                return m.circularMotion(object, centerX, centerY, radius, angle, clockwise, durationOrSpeed,
                                        useDuration, tweenOptions(options));
            },
            defaults(false, 1, true, nullptr))
        .method(
            "linearPath",
            [](FlxTweenManager& m, const std::shared_ptr<FlxObject>& object, const PointList& points,
               double durationOrSpeed, bool useDuration, const platform::Dynamic& options) {
                // Moving one of the caller's points afterwards does not bend the path, because the
                // path was built from copied numbers.
                return m.linearPath(object, points, durationOrSpeed, useDuration, tweenOptions(options));
            },
            defaults(1, true, nullptr))
        .method(
            "quadPath",
            [](FlxTweenManager& m, const std::shared_ptr<FlxObject>& object, const PointList& points,
               double durationOrSpeed, bool useDuration, const platform::Dynamic& options) {
                // Keep the parameters and defaults equal to those of the static `quadPath`, so
                // that a call means the same on the global manager and on this one.
                return m.quadPath(object, points, durationOrSpeed, useDuration, tweenOptions(options));
            },
            defaults(1, true, nullptr));
}

}  // namespace flixel::reflect
