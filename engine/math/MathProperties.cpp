
/*
 * Fills the reflection registry with tables that map script names to C++ members of the math
 * types, so that a class or operation known just by its string name can be reached. Each define
 * call opens one class's table, and the chained calls add constructors, methods, fields and
 * properties to it. The values in defaults(...) line up with the last parameters of the bound
 * function, so parameters before them stay required. Most entries bind a member directly, while
 * small lambdas adapt arguments or hand out constants. registerMathProperties and registerMatrix
 * are separate entry points, and each has to run for its own names to exist.
 */
#include "engine/core/FlxSprite.h"
#include "engine/input/touch/FlxTouch.h"
#include "engine/math/FlxAngle.h"
#include "engine/math/FlxCallbackPoint.h"
#include "engine/math/FlxMath.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/math/FlxRect.h"
#include "engine/math/FlxVector.h"
#include "engine/math/FlxVelocity.h"
#include "engine/reflect/Registry.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/util/FlxPath.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace flixel::reflect {

namespace {

// getObject over a list of shared objects: the chosen element itself, or null.
template <class E>
std::shared_ptr<E> pickShared(math::FlxRandom& random, const std::vector<std::shared_ptr<E>>& objects,
                              const std::vector<double>* weights, int32_t startIndex,
                              std::optional<int32_t> endIndex) {
    // The container type is deduced here as a vector of shared pointers, which lets one helper
    // serve both the sound and the group entries further down. Their defaults(nullptr, 0, nullptr)
    // supply a null weights pointer, a start index of 0 and an empty end index, and these go on to
    // getObject unchanged. getObject answers with a pointer to the chosen element, so a null
    // pointer can stand for no choice.
    const auto* picked = random.getObject(objects, weights, startIndex, endIndex);
    // Returning the shared pointer by value gives the caller its own share of ownership, so the
    // object outlives later changes to the list. A null result has two possible causes that the
    // caller can't tell apart: nothing was picked, or the picked slot itself held null.
    return picked ? *picked : nullptr;
}

}  // namespace

// Points, vectors, rectangles, the numeric helpers, the random generator and paths: their
// operations by name (the fields of points and rectangles are declared with the core classes).
void registerMathProperties() {
    using math::FlxPoint;
    using math::FlxRect;
    using math::FlxVector;
    using Obj = std::shared_ptr<FlxSprite>;  // the helpers measure from a sprite's origin

    // A vector is a point: the vector operations are the point's, reached under both names.
    using platform::Point;
    using platform::Rectangle;
    // The display kit's point given as an argument is filled and handed back; none: a new one.
    auto flashPoint = [](std::shared_ptr<Point> fp) { return fp ? fp : std::make_shared<Point>(); };
    // Making a point by name goes through FlxPoint::make, and with no arguments that is make(0,
    // 0). Both pool names return the address of the object behind get_pool, so a script works on
    // the real pool and not on a copy. The names x and y are bound to getter and setter pairs, so
    // a write by name runs set_x or set_y instead of storing into a member. Several vector values,
    // such as length and degrees, are listed twice, as get_ and set_ methods and as properties
    // over the same functions; a new accessor of this kind needs both entries.
    define<FlxPoint>("flixel.math.FlxPoint")
        .method("copyFromFlash", &FlxPoint::copyFromFlash)
        .method(
            "copyToFlash",
            [flashPoint](FlxPoint& p, std::shared_ptr<Point> fp) {
                // The parameter is held by value, so it can be moved into the helper and then take
                // the helper's result. If the caller gave a point, the same object comes back; if
                // not, fp now owns a new one. From here on fp is not null, which the dereference
                // on the next line depends on.
                fp = flashPoint(std::move(fp));
                p.copyToFlash(*fp);
                return fp;
            },
            defaults(nullptr))
        .method("addToFlash",
                [](FlxPoint& p, const std::shared_ptr<Point>& fp) {
                    // Here the point is a required operand: the entry has no default and no
                    // substitute is created, so the caller must pass a point that is not null. The
                    // returned pointer is the caller's own object, not a copy, so a script may
                    // keep using either one.
                    p.addToFlash(*fp);
                    return fp;
                })
        .method("subtractFromFlash",
                [](FlxPoint& p, const std::shared_ptr<Point>& fp) {
                    // The same contract as addToFlash holds: a point that is not null goes in, and
                    // the same shared object comes out.
                    p.subtractFromFlash(*fp);
                    return fp;
                })
        .method("transform", &FlxPoint::transform)
        .field("_weak", &FlxPoint::_weak)
        .field("_inPool", &FlxPoint::_inPool)
        .constructor([](double x, double y) { return FlxPoint::make(x, y); }, defaults(0, 0))
        .staticReadOnly("pool", [] { return &FlxPoint::get_pool(); })
        .staticReadOnly("_pool", [] { return &FlxPoint::get_pool(); })
        .staticMethod("get", &FlxPoint::get, defaults(0, 0))
        .staticMethod("weak", &FlxPoint::weak, defaults(0, 0))
        .method("set_x", &FlxPoint::set_x)
        .method("set_y", &FlxPoint::set_y)
        .method("put", &FlxPoint::put)
        .method("putWeak", &FlxPoint::putWeak)
        .method("destroy", &FlxPoint::destroy)
        .method("set", &FlxPoint::set, defaults(0, 0))
        .method("add", &FlxPoint::add, defaults(0, 0))
        .method("addPoint", &FlxPoint::addPoint)
        .method("addPointWeak", &FlxPoint::addPointWeak)
        .method("subtract", &FlxPoint::subtract, defaults(0, 0))
        .method("subtractPoint", &FlxPoint::subtractPoint)
        .method("subtractPointWeak", &FlxPoint::subtractPointWeak)
        .method("scale", &FlxPoint::scale)
        .method("copyFrom", &FlxPoint::copyFrom)
        .method("copyTo", &FlxPoint::copyTo, defaults(nullptr))
        .method("inCoords", &FlxPoint::inCoords)
        .method("inRect", &FlxPoint::inRect)
        .method("distanceTo", &FlxPoint::distanceTo)
        .method("floor", &FlxPoint::floor)
        .method("ceil", &FlxPoint::ceil)
        .method("round", &FlxPoint::round)
        .method("rotate", &FlxPoint::rotate)
        .method("angleBetween", &FlxPoint::angleBetween)
        .method("toVector", &FlxPoint::toVector)
        .method("equals", &FlxPoint::equals)
        .method("toString", &FlxPoint::toString)
        // The vector operations.
        .method("get_dx", &FlxVector::get_dx)
        .method("get_dy", &FlxVector::get_dy)
        .method("get_length", &FlxVector::get_length)
        .method("set_length", &FlxVector::set_length)
        .method("get_lengthSquared", &FlxVector::get_lengthSquared)
        .method("get_radians", &FlxVector::get_radians)
        .method("set_radians", &FlxVector::set_radians)
        .method("get_degrees", &FlxVector::get_degrees)
        .method("set_degrees", &FlxVector::set_degrees)
        .method("get_rx", &FlxVector::get_rx)
        .method("get_ry", &FlxVector::get_ry)
        .method("get_lx", &FlxVector::get_lx)
        .method("get_ly", &FlxVector::get_ly)
        .method("clone", &FlxVector::clone, defaults(nullptr))
        .method("scaleNew", &FlxVector::scaleNew)
        .method("addNew", &FlxVector::addNew)
        .method("subtractNew", &FlxVector::subtractNew)
        .method("negateNew", &FlxVector::negateNew)
        .method("dotProduct", &FlxVector::dotProduct)
        .method("dotProductWeak", &FlxVector::dotProductWeak)
        .method("dotProdWithNormalizing", &FlxVector::dotProdWithNormalizing)
        .method("isPerpendicular", &FlxVector::isPerpendicular)
        .method("crossProductLength", &FlxVector::crossProductLength)
        .method("crossProductLengthWeak", &FlxVector::crossProductLengthWeak)
        .method("perpProduct", &FlxVector::perpProduct)
        .method("perpProductWeak", &FlxVector::perpProductWeak)
        .method("isParallel", &FlxVector::isParallel)
        .method("isParallelWeak", &FlxVector::isParallelWeak)
        .method("isZero", &FlxVector::isZero)
        .method("zero", &FlxVector::zero)
        .method("normalize", &FlxVector::normalize)
        .method("isNormalized", &FlxVector::isNormalized)
        .method("isValid", &FlxVector::isValid)
        .method("rotateByRadians", &FlxVector::rotateByRadians)
        .method("rotateByDegrees", &FlxVector::rotateByDegrees)
        .method("rotateWithTrig", &FlxVector::rotateWithTrig)
        .method("rightNormal", &FlxVector::rightNormal, defaults(nullptr))
        .method("leftNormal", &FlxVector::leftNormal, defaults(nullptr))
        .method("negate", &FlxVector::negate)
        .method("projectTo", &FlxVector::projectTo, defaults(nullptr))
        .method("projectToNormalized", &FlxVector::projectToNormalized, defaults(nullptr))
        .method("projectToNormalizedWeak", &FlxVector::projectToNormalizedWeak, defaults(nullptr))
        .method("ratio", &FlxVector::ratio)
        .method("ratioWeak", &FlxVector::ratioWeak)
        .method("findIntersection", &FlxVector::findIntersection, defaults(nullptr))
        .method("findIntersectionInBounds", &FlxVector::findIntersectionInBounds, defaults(nullptr))
        .method("truncate", &FlxVector::truncate)
        .method("radiansBetween", &FlxVector::radiansBetween)
        .method("degreesBetween", &FlxVector::degreesBetween)
        .method("sign", &FlxVector::sign)
        .method("dist", &FlxVector::dist)
        .method("distSquared", &FlxVector::distSquared)
        .method("bounce", &FlxVector::bounce, defaults(1))
        .method("bounceWithFriction", &FlxVector::bounceWithFriction, defaults(1, 0))
        .staticReadOnly("_vector1", &FlxVector::_vector1)
        .staticReadOnly("_vector2", &FlxVector::_vector2)
        .staticReadOnly("_vector3", &FlxVector::_vector3)
        .alias("flixel.math.FlxVector")
        .readOnly("dx", &FlxVector::get_dx)
        .readOnly("dy", &FlxVector::get_dy)
        .property("length", &FlxVector::get_length, &FlxVector::set_length)
        .readOnly("lengthSquared", &FlxVector::get_lengthSquared)
        .property("degrees", &FlxVector::get_degrees, &FlxVector::set_degrees)
        .property("radians", &FlxVector::get_radians, &FlxVector::set_radians)
        .readOnly("rx", &FlxVector::get_rx)
        .readOnly("ry", &FlxVector::get_ry)
        .readOnly("lx", &FlxVector::get_lx)
        .readOnly("ly", &FlxVector::get_ly)
        .staticReadOnly("EPSILON", [] { return FlxVector::EPSILON; })
        .staticReadOnly("EPSILON_SQUARED", [] { return FlxVector::EPSILON_SQUARED; })
        .property("x", &FlxPoint::get_x, &FlxPoint::set_x)
        .property("y", &FlxPoint::get_y, &FlxPoint::set_y);

    // A callback point calls back on every write; by name it is made with its callbacks.
    using math::FlxCallbackPoint;
    // Three callbacks are accepted but just two defaults are given, so the first must be passed
    // and the second and third fall back to null. The names set_x, set_y, set, destroy and put are
    // registered again, although FlxPoint has them too, so that they bind to the callback point's
    // own members. Other operations, such as add or floor, are declared in the table of the
    // FlxPoint it extends. A further member that FlxCallbackPoint redefines would need its own
    // entry here to be bound in the same way.
    define<FlxCallbackPoint>("flixel.math.FlxCallbackPoint")
        .constructorOf<FlxCallbackPoint::Callback, FlxCallbackPoint::Callback, FlxCallbackPoint::Callback>(
            defaults(nullptr, nullptr))
        .method("set_x", &FlxCallbackPoint::set_x)
        .method("set_y", &FlxCallbackPoint::set_y)
        .method("set", &FlxCallbackPoint::set, defaults(0, 0))
        .method("destroy", &FlxCallbackPoint::destroy)
        .method("put", &FlxCallbackPoint::put)
        .extends<math::FlxPoint>();

    // Four zero defaults mean that a rectangle made by name without arguments has x, y, width and
    // height of 0. These four are bound as plain fields, while left, right, top and bottom go
    // through accessor functions, so writing an edge runs code and writing x does not. The C++
    // member is union_ because union is a keyword, but the registered name stays "union". As with
    // points, pool and _pool both lead to the one object behind get_pool. Note that copyTo needs
    // its argument here, while the point's copyTo has a null default.
    define<FlxRect>("flixel.math.FlxRect")
        .method("copyFromFlash", &FlxRect::copyFromFlash)
        .method(
            "copyToFlash",
            [](FlxRect& r, std::shared_ptr<Rectangle> fr) {
                // A rectangle is allocated just when the caller gave none, so a script that passes
                // the same one again and again avoids an allocation per call. The test must come
                // before the copy, because copyToFlash is handed the dereferenced pointer.
                if (!fr) fr = std::make_shared<Rectangle>();
                r.copyToFlash(*fr);
                return fr;
            },
            defaults(nullptr))
        .field("_weak", &FlxRect::_weak)
        .field("_inPool", &FlxRect::_inPool)
        .constructorOf<double, double, double, double>(defaults(0, 0, 0, 0))
        .staticReadOnly("pool", [] { return &FlxRect::get_pool(); })
        .staticReadOnly("_pool", [] { return &FlxRect::get_pool(); })
        .staticMethod("get", &FlxRect::get, defaults(0, 0, 0, 0))
        .staticMethod("weak", &FlxRect::weak, defaults(0, 0, 0, 0))
        .method("put", &FlxRect::put)
        .method("putWeak", &FlxRect::putWeak)
        .method("destroy", &FlxRect::destroy)
        .method("get_left", &FlxRect::get_left)
        .method("set_left", &FlxRect::set_left)
        .method("get_right", &FlxRect::get_right)
        .method("set_right", &FlxRect::set_right)
        .method("get_top", &FlxRect::get_top)
        .method("set_top", &FlxRect::set_top)
        .method("get_bottom", &FlxRect::get_bottom)
        .method("set_bottom", &FlxRect::set_bottom)
        .method("get_isEmpty", &FlxRect::get_isEmpty)
        .method("setSize", &FlxRect::setSize, defaults(0, 0))
        .method("setPosition", &FlxRect::setPosition, defaults(0, 0))
        .method("set", &FlxRect::set, defaults(0, 0, 0, 0))
        .method("copyFrom", &FlxRect::copyFrom)
        .method("copyTo", &FlxRect::copyTo)
        .method("overlaps", &FlxRect::overlaps)
        .method("containsPoint", &FlxRect::containsPoint)
        .method("union", &FlxRect::union_)
        .method("floor", &FlxRect::floor)
        .method("ceil", &FlxRect::ceil)
        .method("round", &FlxRect::round)
        .method("fromTwoPoints", &FlxRect::fromTwoPoints)
        .method("unionWithPoint", &FlxRect::unionWithPoint)
        .method("offset", &FlxRect::offset, defaults(0, 0))
        .method("equals", &FlxRect::equals)
        .method("intersection", &FlxRect::intersection, defaults(nullptr))
        .method("toString", &FlxRect::toString)
        .field("x", &FlxRect::x)
        .field("y", &FlxRect::y)
        .field("width", &FlxRect::width)
        .field("height", &FlxRect::height)
        .property("left", &FlxRect::get_left, &FlxRect::set_left)
        .property("right", &FlxRect::get_right, &FlxRect::set_right)
        .property("top", &FlxRect::get_top, &FlxRect::set_top)
        .property("bottom", &FlxRect::get_bottom, &FlxRect::set_bottom)
        .readOnly("isEmpty", &FlxRect::get_isEmpty);

    // Functions only, in the order of the class's declaration; the constants are not reachable by
    // name.
    using math::FlxMath;
    using Touch = std::shared_ptr<input::touch::FlxTouch>;
    // A function template has no single address, so the distance helpers are bound as explicit
    // instances for Obj and Touch. By name they therefore take sprites and touches held in shared
    // pointers, and another object type would need its own instance and name. The limits of bound
    // and inBounds are the last two arguments and default to null, so either can be left out. The
    // default tolerance of equal is read from FlxMath::EPSILON, which keeps calls by name in step
    // with that constant. The Touch alias declared just above is used again by the angle and
    // velocity tables below.
    define<FlxMath>("flixel.math.FlxMath")
        .staticMethod("roundDecimal", &FlxMath::roundDecimal)
        .staticMethod("bound", &FlxMath::bound, defaults(nullptr, nullptr))
        .staticMethod("lerp", &FlxMath::lerp)
        .staticMethod("inBounds", &FlxMath::inBounds, defaults(nullptr, nullptr))
        .staticMethod("isOdd", &FlxMath::isOdd)
        .staticMethod("isEven", &FlxMath::isEven)
        .staticMethod("numericComparison", &FlxMath::numericComparison)
        .staticMethod("pointInCoordinates", &FlxMath::pointInCoordinates)
        .staticMethod("pointInFlxRect", &FlxMath::pointInFlxRect)
        .staticMethod("mouseInFlxRect", &FlxMath::mouseInFlxRect, defaults(nullptr))
        .staticMethod("pointInRectangle", &FlxMath::pointInRectangle)
        .staticMethod("maxAdd", &FlxMath::maxAdd, defaults(0))
        .staticMethod("wrap", &FlxMath::wrap)
        .staticMethod("remapToRange", &FlxMath::remapToRange)
        .staticMethod("dotProduct", &FlxMath::dotProduct)
        .staticMethod("vectorLength", &FlxMath::vectorLength)
        .staticMethod("distanceBetween", &FlxMath::distanceBetween<Obj, Obj>)
        .staticMethod("isDistanceWithin", &FlxMath::isDistanceWithin<Obj, Obj>, defaults(false))
        .staticMethod("distanceToPoint", &FlxMath::distanceToPoint<Obj>)
        .staticMethod("isDistanceToPointWithin", &FlxMath::isDistanceToPointWithin<Obj>, defaults(false))
        .staticMethod("distanceToMouse", &FlxMath::distanceToMouse<Obj>)
        .staticMethod("isDistanceToMouseWithin", &FlxMath::isDistanceToMouseWithin<Obj>, defaults(false))
        .staticMethod("distanceToTouch", &FlxMath::distanceToTouch<Obj, Touch>)
        .staticMethod("isDistanceToTouchWithin", &FlxMath::isDistanceToTouchWithin<Obj, Touch>,
                      defaults(false))
        .staticMethod("getDecimals", &FlxMath::getDecimals)
        .staticMethod("equal", &FlxMath::equal, defaults(FlxMath::EPSILON))
        .staticMethod("signOf", &FlxMath::signOf)
        .staticMethod("sameSign", &FlxMath::sameSign)
        .staticMethod("fastSin", &FlxMath::fastSin)
        .staticMethod("fastCos", &FlxMath::fastCos)
        .staticMethod("sinh", &FlxMath::sinh)
        .staticMethod("maxInt", &FlxMath::maxInt)
        .staticMethod("minInt", &FlxMath::minInt)
        .staticMethod("absInt", &FlxMath::absInt);

    using math::FlxAngle;
    // TO_DEG and TO_RAD are each reachable in two ways, as a value and as a get_ function, and
    // both forms call the same getter, so they can't disagree. The angleBetween family and
    // angleFromFacing share a last flag that is false when left out; the coordinate conversions
    // instead end in an optional object that defaults to null. The four angleBetween entries are
    // template instances for sprites and touches, while the remaining functions are bound without
    // template arguments.
    define<FlxAngle>("flixel.math.FlxAngle")
        .staticMethod("wrapAngle", &FlxAngle::wrapAngle)
        .staticMethod("asDegrees", &FlxAngle::asDegrees)
        .staticMethod("asRadians", &FlxAngle::asRadians)
        .staticMethod("angleBetween", &FlxAngle::angleBetween<Obj, Obj>, defaults(false))
        .staticMethod("angleBetweenPoint", &FlxAngle::angleBetweenPoint<Obj>, defaults(false))
        .staticMethod("angleBetweenMouse", &FlxAngle::angleBetweenMouse<Obj>, defaults(false))
        .staticMethod("angleBetweenTouch", &FlxAngle::angleBetweenTouch<Obj, Touch>, defaults(false))
        .staticMethod("angleFromFacing", &FlxAngle::angleFromFacing, defaults(false))
        .staticMethod("getCartesianCoords", &FlxAngle::getCartesianCoords, defaults(nullptr))
        .staticMethod("getPolarCoords", &FlxAngle::getPolarCoords, defaults(nullptr))
        .staticMethod("get_TO_DEG", &FlxAngle::get_TO_DEG)
        .staticMethod("get_TO_RAD", &FlxAngle::get_TO_RAD)
        .staticReadOnly("TO_DEG", &FlxAngle::get_TO_DEG)
        .staticReadOnly("TO_RAD", &FlxAngle::get_TO_RAD);

    using math::FlxVelocity;
    // The four moveTowards functions take 60 and 0 for their last two arguments when these are
    // left out. The matching accelerateTowards functions have no defaults, so a call by name must
    // give them the full argument list. accelerateFromAngle ends in a flag that defaults to true,
    // unlike the flags of the math and angle helpers above, which default to false. Check the
    // default of each entry before copying a line for a new function.
    define<FlxVelocity>("flixel.math.FlxVelocity")
        .staticMethod("moveTowardsObject", &FlxVelocity::moveTowardsObject<Obj, Obj>, defaults(60, 0))
        .staticMethod("accelerateTowardsObject", &FlxVelocity::accelerateTowardsObject<Obj, Obj>)
        .staticMethod("moveTowardsMouse", &FlxVelocity::moveTowardsMouse<Obj>, defaults(60, 0))
        .staticMethod("moveTowardsTouch", &FlxVelocity::moveTowardsTouch<Obj, Touch>, defaults(60, 0))
        .staticMethod("accelerateTowardsMouse", &FlxVelocity::accelerateTowardsMouse<Obj>)
        .staticMethod("accelerateTowardsTouch", &FlxVelocity::accelerateTowardsTouch<Obj, Touch>)
        .staticMethod("moveTowardsPoint", &FlxVelocity::moveTowardsPoint<Obj>, defaults(60, 0))
        .staticMethod("accelerateTowardsPoint", &FlxVelocity::accelerateTowardsPoint<Obj>)
        .staticMethod("velocityFromAngle", &FlxVelocity::velocityFromAngle)
        .staticMethod("velocityFromFacing", &FlxVelocity::velocityFromFacing<Obj>)
        .staticMethod("computeVelocity", &FlxVelocity::computeVelocity)
        .staticMethod("accelerateFromAngle", &FlxVelocity::accelerateFromAngle<Obj>, defaults(true));

    // Made by name with an optional seed; the Int and Float draws keep their script names.
    using math::FlxRandom;
    // With no seed the constructor gets an empty optional, which stays distinct from a seed of 0.
    // The properties initialSeed and currentSeed run accessor functions, whereas internalSeed is
    // bound as a bare field, so writing it skips the setters. The members int_, float_ and bool_
    // carry an underscore because the plain words are C++ keywords. The default upper limit of int
    // is 2147483647, which is 2^31 - 1 and the largest int32_t. getObject is a template, so each
    // element type has its own registered name: strings bind it directly, and shared objects go
    // through pickShared. _arrayFloatHelper is static and so shared by every generator.
    define<FlxRandom>("flixel.math.FlxRandom")
        .constructorOf<std::optional<int32_t>>(defaults(nullptr))
        .property("initialSeed", &FlxRandom::get_initialSeed, &FlxRandom::set_initialSeed)
        .property("currentSeed", &FlxRandom::get_currentSeed, &FlxRandom::set_currentSeed)
        .field("_hasFloatNormalSpare", &FlxRandom::_hasFloatNormalSpare)
        .field("_floatNormalRand1", &FlxRandom::_floatNormalRand1)
        .field("_floatNormalRand2", &FlxRandom::_floatNormalRand2)
        .field("_twoPI", &FlxRandom::_twoPI)
        .field("_floatNormalRho", &FlxRandom::_floatNormalRho)
        .field("internalSeed", &FlxRandom::internalSeed)
        .staticField("_arrayFloatHelper", &FlxRandom::_arrayFloatHelper)
        .staticMethod("rangeBound", &FlxRandom::rangeBound)
        .staticReadOnly("MULTIPLIER", [] { return FlxRandom::MULTIPLIER; })
        .staticReadOnly("MODULUS", [] { return FlxRandom::MODULUS; })
        .method("getObject_Array_String", &FlxRandom::getObject<std::vector<std::string>>,
                defaults(nullptr, 0, nullptr))
        .method("getObject_flixel_system_FlxSound", &pickShared<system::FlxSound>,
                defaults(nullptr, 0, nullptr))
        .method("getObject_flixel_group_FlxTypedGroup_T", &pickShared<FlxBasic>,
                defaults(nullptr, 0, nullptr))
        .method("resetInitialSeed", &FlxRandom::resetInitialSeed)
        .method("int", &FlxRandom::int_, defaults(0, 2147483647, nullptr))
        .method("float", &FlxRandom::float_, defaults(0, 1, nullptr))
        .method("floatNormal", &FlxRandom::floatNormal, defaults(0, 1))
        .method("bool", &FlxRandom::bool_, defaults(50))
        .method("sign", &FlxRandom::sign, defaults(50))
        .method("weightedPick", &FlxRandom::weightedPick)
        .method("color", &FlxRandom::color, defaults(nullptr, nullptr, nullptr, false))
        .method("generate", &FlxRandom::generate)
        .method("set_initialSeed", &FlxRandom::set_initialSeed)
        .method("get_currentSeed", &FlxRandom::get_currentSeed)
        .method("set_currentSeed", &FlxRandom::set_currentSeed);
}

// Matrices.
void registerMatrix() {
    using math::FlxMatrix;
    // The six defaults 1, 0, 0, 1, 0, 0 follow the order a, b, c, d, tx, ty and form the identity
    // matrix. For the point (5, 7), x becomes 1*5 + 0*7 + 0 = 5 and y becomes 0*5 + 1*7 + 0 = 7,
    // so a matrix made by name without arguments leaves points where they are. Changing the order
    // of the defaults would turn that into a scale, skew or shift. Operations that are not listed
    // here are left to the table of the platform matrix it extends.
    define<FlxMatrix>("flixel.math.FlxMatrix")
        .constructorOf<double, double, double, double, double, double>(defaults(1, 0, 0, 1, 0, 0))
        .field("a", &FlxMatrix::a)
        .field("b", &FlxMatrix::b)
        .field("c", &FlxMatrix::c)
        .field("d", &FlxMatrix::d)
        .field("tx", &FlxMatrix::tx)
        .field("ty", &FlxMatrix::ty)
        .method("rotateWithTrig", &FlxMatrix::rotateWithTrig)
        .method("rotateByPositive90", &FlxMatrix::rotateByPositive90)
        .method("rotateByNegative90", &FlxMatrix::rotateByNegative90)
        .method("rotateBy180", &FlxMatrix::rotateBy180)
        .method("transformX", &FlxMatrix::transformX)
        .method("transformY", &FlxMatrix::transformY)
        .extends<platform::Matrix>();
}

}  // namespace flixel::reflect
