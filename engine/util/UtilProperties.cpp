/*
 * Makes the utility classes usable by name: each register function describes some classes to the
 * registry as a chain of entries, pairing a name with a C++ member or an adapter. Member pointers
 * serve where the C++ signature can be used as it is, and lambdas where a value is checked,
 * converted or wrapped on its way in or out. Values given through defaults fill the last
 * parameters, so a call by name may leave those out. Nothing here is registered until its register
 * function is called.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/core/FlxSubState.h"
#include "engine/input/actions/FlxActionSet.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/math/FlxMath.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/reflect/Registry.h"
#include "engine/reflect/SignalEntries.h"
#include "engine/util/FlxBitmapDataPool.h"
#include "engine/util/FlxBitmapDataUtil.h"
#include "engine/util/FlxColor.h"
#include "engine/util/FlxGradient.h"
#include "engine/util/FlxPath.h"
#include "engine/util/FlxPool.h"
#include "engine/util/FlxRange.h"
#include "engine/util/FlxRegex.h"
#include "engine/util/FlxSave.h"
#include "engine/util/FlxSignal.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"
#include "engine/util/FlxUnicodeUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace flixel::reflect {

namespace {

// Describes FlxPool<T> under the given name. Each T makes a separate C++ class, so a pool that
// should be reachable by name needs its own call, but the shared template keeps the entry names
// the same for all of them.
template <class T>
void definePool(const std::string& name) {
    using Pool = util::FlxPool<T>;
    // length and _count are two names for one getter. The lambda for clear discards what the pool
    // hands back, so the call by name returns nothing.
    define<Pool>(name)
        .readOnly("length", &Pool::get_length)
        .readOnly("_count", &Pool::get_length)
        .readOnly("_pool", &Pool::pool)
        .method("get", &Pool::get)
        .method("put", &Pool::put)
        .method("putUnsafe", &Pool::putUnsafe)
        .method("preAllocate", &Pool::preAllocate)
        .method("clear", [](Pool& p) { p.clear(); });
}

// Path nodes written as a list of {x, y} records: the path gets new points.
util::FlxPath::Nodes pointList(const Value& v) {
    const platform::Dynamic& d = v.dynamic();
    // Checked before asArray reads the value, so that a wrong argument is reported with the
    // expected form.
    if (!d.isArray()) detail::wrongKind("Array of {x, y}", v);
    util::FlxPath::Nodes nodes;
    // A coordinate that gives no number counts as 0, so a record with only x set to 5 becomes the
    // point (5, 0). The points are new, so changing a record afterwards does not move the path.
    for (const platform::Dynamic& item : d.asArray())
        nodes.push_back(math::FlxPoint::get(item["x"].floatOr(0), item["y"].floatOr(0)));
    return nodes;
}

// Points found in a bitmap, as {x, y} records (a dynamic list holds no engine object).
Value pointRecords(const std::optional<std::vector<std::shared_ptr<math::FlxPoint>>>& points) {
    // No list at all stays null, which keeps it apart from an empty list, meaning that points were
    // asked for and none were found.
    if (!points) return Value();
    platform::DynamicArray items;
    // Only the coordinates are copied, so writing to a record does not reach the point it came
    // from.
    for (const auto& p : *points) items.push_back(record({{"x", p->get_x()}, {"y", p->get_y()}}));
    return Value(platform::Dynamic(std::move(items)));
}

}  // namespace

// Timers.
void registerTimer() {
    using namespace flixel;

    using util::FlxTimer;
    // The manager is held weakly, so reading it gives null once the manager is gone. active can be
    // written, and since FlxTimerManager::update skips inactive timers, clearing it pauses a timer
    // that stays listed. finished can only be read. Calling start without arguments means a time
    // of 1, no callback and 1 loop. The computed values are offered both as properties and under
    // their get_ names, through the same functions.
    define<FlxTimer>("flixel.util.FlxTimer")
        // Set once by the constructor.
        .readOnly("manager", [](const FlxTimer& t) { return t.manager.lock(); })
        .field("time", &FlxTimer::time)
        .field("loops", &FlxTimer::loops)
        .field("active", &FlxTimer::active)
        .readOnly("finished", &FlxTimer::finished)
        .field("onComplete", &FlxTimer::onComplete)
        // Kept by start and cancel, which add the timer to its manager and take it out.
        .readOnly("_inManager", &FlxTimer::inManager)
        .staticField("globalManager", &FlxTimer::globalManager)
        .readOnly("timeLeft", &FlxTimer::get_timeLeft)
        .readOnly("elapsedTime", &FlxTimer::get_elapsedTime)
        .readOnly("loopsLeft", &FlxTimer::get_loopsLeft)
        .readOnly("elapsedLoops", &FlxTimer::get_elapsedLoops)
        .readOnly("progress", &FlxTimer::get_progress)
        .constructorOf<std::shared_ptr<util::FlxTimerManager>>(defaults(nullptr))
        .method("destroy", &FlxTimer::destroy)
        .method("start", &FlxTimer::start, defaults(1, nullptr, 1))
        .method("reset", &FlxTimer::reset, defaults(-1))
        .method("cancel", &FlxTimer::cancel)
        .method("update", &FlxTimer::update)
        .method("onLoopFinished", &FlxTimer::onLoopFinished)
        .method("get_timeLeft", &FlxTimer::get_timeLeft)
        .method("get_elapsedTime", &FlxTimer::get_elapsedTime)
        .method("get_loopsLeft", &FlxTimer::get_loopsLeft)
        .method("get_elapsedLoops", &FlxTimer::get_elapsedLoops)
        .method("get_progress", &FlxTimer::get_progress);

    using util::FlxPath;
}

// The pools of points, rectangles and label-value pairs.
void registerPools() {
    using math::FlxPoint;
    using math::FlxRect;

    // The names spell out the element type, because a pool of points and a pool of rectangles are
    // different classes to the registry as well as to C++.
    definePool<FlxPoint>("flixel.util.FlxPool_flixel_math_FlxPoint");
    definePool<FlxRect>("flixel.util.FlxPool_flixel_math_FlxRect");
    // This entry describes the class of the object that LabelValuePair gives out as its static
    // _pool.
    definePool<util::LabelValuePair>("flixel.util.FlxPool_flixel_util_LabelValuePair");
}

// Paths.
void registerPath() {
    // Made by name with an optional list of nodes (points).
    using util::FlxPath;
    // mode can only be read as a property; it is chosen through the arguments of setProperties and
    // start. speed, nodeIndex and finished are plain fields, so writing them by name runs no code
    // of the path.
    define<FlxPath>("flixel.util.FlxPath")
        .constructor(
            [](const Value& nodes) {
                // A missing list becomes an empty one, so the constructor receives a list in both
                // cases. A given list goes through pointList and must therefore be made of
                // records.
                return std::make_shared<FlxPath>(nodes.isNull() ? FlxPath::Nodes() : pointList(nodes));
            },
            defaults(nullptr))
        // The path's own points as a list handle; written with a list handle of points (shared
        // with it) or a list of {x, y} records (new points).
        .property("nodes", &FlxPath::get_nodes,
                  [](FlxPath& p, const Value& v) {
                      // The order of the tests matters: null is settled first, then a list handle
                      // is recognised by its type, and whatever is left is handed to pointList,
                      // which reports a value that is not a list.
                      if (v.isNull()) {
                          p.set_nodes(nullptr);
                      } else if (v.asObject().as<ListRef>()) {
                          // fromValue yields a list that is placed in a vector of the path's own,
                          // while the points in it are the ones the handle refers to. Moving such
                          // a point therefore moves the node too.
                          p.set_nodes(std::make_shared<FlxPath::Nodes>(detail::fromValue<FlxPath::Nodes>(v)));
                      } else {
                          // Here even the points are new, so the path shares nothing with the
                          // records it was given.
                          p.set_nodes(std::make_shared<FlxPath::Nodes>(pointList(v)));
                      }
                  })
        .field("onComplete", &FlxPath::onComplete)
        .staticReadOnly("FORWARD", [] { return FlxPath::FORWARD; })
        .staticReadOnly("BACKWARD", [] { return FlxPath::BACKWARD; })
        .staticReadOnly("LOOP_FORWARD", [] { return FlxPath::LOOP_FORWARD; })
        .staticReadOnly("LOOP_BACKWARD", [] { return FlxPath::LOOP_BACKWARD; })
        .staticReadOnly("YOYO", [] { return FlxPath::YOYO; })
        .staticReadOnly("HORIZONTAL_ONLY", [] { return FlxPath::HORIZONTAL_ONLY; })
        .staticReadOnly("VERTICAL_ONLY", [] { return FlxPath::VERTICAL_ONLY; })
        .method("reset", &FlxPath::reset)
        .method("setProperties", &FlxPath::setProperties, defaults(100, FlxPath::FORWARD, false))
        .method(
            "start",
            [](FlxPath& p, const Value& nodes, double speed, int32_t mode, bool autoRotate,
               bool asReference) -> FlxPath& {
                // Null is passed on as a null pointer and not as an empty list, so start can tell
                // the two apart. A given list is always built anew by pointList, so even with
                // asReference set the path refers to this new list and not to the caller's
                // records. The written return type matters: without it the lambda would return a
                // copy of the path instead of the path itself.
                return p.start(nodes.isNull() ? nullptr : std::make_shared<FlxPath::Nodes>(pointList(nodes)),
                               speed, mode, autoRotate, asReference);
            },
            defaults(nullptr, 100, FlxPath::FORWARD, false, false))
        .method("restart", &FlxPath::restart)
        .method("setNode", &FlxPath::setNode)
        .method("update", &FlxPath::update)
        .method("calculateVelocity", &FlxPath::calculateVelocity)
        .method("advancePath", &FlxPath::advancePath, defaults(true))
        .method("cancel", &FlxPath::cancel)
        .method("onEnd", &FlxPath::onEnd)
        .method("destroy", &FlxPath::destroy)
        .method("add", &FlxPath::add)
        .method("addAt", &FlxPath::addAt)
        .method("addPoint", &FlxPath::addPoint, defaults(false))
        .method("addPointAt", &FlxPath::addPointAt, defaults(false))
        .method("remove", &FlxPath::remove)
        .method("removeAt", &FlxPath::removeAt)
        .method("head", &FlxPath::head)
        .method("tail", &FlxPath::tail)
        .method("set_object", &FlxPath::set_object, defaults(nullptr))
        .field("speed", &FlxPath::speed)
        .field("angle", &FlxPath::angle)
        .field("autoCenter", &FlxPath::autoCenter)
        .field("active", &FlxPath::active)
        .field("nodeIndex", &FlxPath::nodeIndex)
        .field("finished", &FlxPath::finished)
        .readOnly("mode", &FlxPath::get_mode)
        .property("object", &FlxPath::get_object, &FlxPath::set_object);
}

// Colours, gradients, bitmap helpers, strings, saves, regular expressions and ranges.
void registerUtilProperties() {
    using platform::BitmapData;
    using platform::Matrix;
    using util::FlxColor;

    // A colour is a plain integer: its operations are statics taking the colour first, and the
    // property accessors come under their get_ and set_ names (a setter gives the changed colour).
    auto colors = define<FlxColor>("flixel.util.FlxColor");
    // Kept in a variable because the accessor macro further down adds to the same entry. The
    // default alpha follows the scale of each function: 255 for fromRGB and setRGB, 1 for the
    // versions that take fractions. setHSB, setHSL and setHSChromaMatch have no defaults, so a
    // call by name gives every argument, alpha included. The lambdas receive the colour by value,
    // so an operation that changes it changes only that copy, and the caller has to keep the
    // returned colour.
    colors.staticMethod("_new", &FlxColor::_new, defaults(0))
        .staticMethod("fromInt", &FlxColor::fromInt)
        .staticMethod("getThis", [](FlxColor c) { return c.getThis(); })
        .staticMethod("fromRGB", &FlxColor::fromRGB, defaults(255))
        .staticMethod("fromRGBFloat", &FlxColor::fromRGBFloat, defaults(1))
        .staticMethod("fromCMYK", &FlxColor::fromCMYK, defaults(1))
        .staticMethod("fromHSB", &FlxColor::fromHSB, defaults(1))
        .staticMethod("fromHSL", &FlxColor::fromHSL, defaults(1))
        .staticMethod("fromString", [](const std::string& text) { return FlxColor::fromString(text); })
        .staticMethod("getHSBColorWheel", &FlxColor::getHSBColorWheel, defaults(255))
        .staticMethod("add", &FlxColor::add)
        .staticMethod("subtract", &FlxColor::subtract)
        .staticMethod("multiply", &FlxColor::multiply)
        .staticMethod("interpolate", &FlxColor::interpolate, defaults(0.5))
        .staticMethod("gradient", &FlxColor::gradient, defaults(nullptr))
        .staticMethod("boundChannel", &FlxColor::boundChannel)
        .staticMethod("getInverted", [](FlxColor c) { return c.getInverted(); })
        .staticMethod("maxColor", [](FlxColor c) { return c.maxColor(); })
        .staticMethod("minColor", [](FlxColor c) { return c.minColor(); })
        .staticMethod("to24Bit", [](FlxColor c) { return c.to24Bit(); })
        .staticMethod(
            "getDarkened", [](FlxColor c, double f) { return c.getDarkened(f); }, defaults(0.2))
        .staticMethod(
            "getLightened", [](FlxColor c, double f) { return c.getLightened(f); }, defaults(0.2))
        .staticMethod("getComplementHarmony", [](FlxColor c) { return c.getComplementHarmony(); })
        .staticMethod(
            "getAnalogousHarmony",
            [](FlxColor c, int32_t t) {
                // The colours are cast to plain integers because a record holds plain values, and
                // integers are also what the other colour entries accept. A result can therefore
                // be passed straight back in as the first argument. Without a second argument the
                // threshold is 30.
                auto h = c.getAnalogousHarmony(t);
                return record({{"original", int32_t(h.original)},
                               {"warmer", int32_t(h.warmer)},
                               {"colder", int32_t(h.colder)}});
            },
            defaults(30))
        .staticMethod(
            "getSplitComplementHarmony",
            [](FlxColor c, int32_t t) {
                // Gives the same three field names as getAnalogousHarmony, so a caller can treat
                // both results alike.
                auto h = c.getSplitComplementHarmony(t);
                return record({{"original", int32_t(h.original)},
                               {"warmer", int32_t(h.warmer)},
                               {"colder", int32_t(h.colder)}});
            },
            defaults(30))
        .staticMethod("getTriadicHarmony",
                      [](FlxColor c) {
                          // Takes no threshold, and its fields are numbered because none of them
                          // is called warmer or colder.
                          auto h = c.getTriadicHarmony();
                          return record({{"color1", int32_t(h.color1)},
                                         {"color2", int32_t(h.color2)},
                                         {"color3", int32_t(h.color3)}});
                      })
        .staticMethod(
            "toHexString", [](FlxColor c, bool alpha, bool prefix) { return c.toHexString(alpha, prefix); },
            defaults(true, true))
        .staticMethod("toWebString", [](FlxColor c) { return c.toWebString(); })
        .staticMethod("getColorInfo", [](FlxColor c) { return c.getColorInfo(); })
        .staticMethod(
            "setRGB",
            [](FlxColor c, int32_t r, int32_t g, int32_t b, int32_t a) { return c.setRGB(r, g, b, a); },
            defaults(255))
        .staticMethod(
            "setRGBFloat",
            [](FlxColor c, double r, double g, double b, double a) { return c.setRGBFloat(r, g, b, a); },
            defaults(1))
        .staticMethod(
            "setCMYK",
            [](FlxColor c, double cy, double m, double y, double k, double a) {
                return c.setCMYK(cy, m, y, k, a);
            },
            defaults(1))
        .staticMethod("setHSB",
                      [](FlxColor c, double h, double s, double b, double a) { return c.setHSB(h, s, b, a); })
        .staticMethod("setHSL",
                      [](FlxColor c, double h, double s, double l, double a) { return c.setHSL(h, s, l, a); })
        .staticMethod("setHSChromaMatch", [](FlxColor c, double h, double s, double ch, double m, double a) {
            // The five values after the colour are passed on in the order they arrive, so the
            // order in a call by name must match this one.
            return c.setHSChromaMatch(h, s, ch, m, a);
        });
    // The component accessors: get_x(colour) and set_x(colour, value).
#define QVG_COLOR_ACCESSORS(name)                                                \
    colors.staticMethod("get_" #name, [](FlxColor c) { return c.get_##name(); }) \
        .staticMethod("set_" #name, [](FlxColor c, decltype(c.get_##name()) v) { \
            c.set_##name(v);                                                     \
            return c;                                                            \
        })
    // For red this makes get_red and set_red. The name is both turned into text and pasted into
    // the C++ calls, so it must be spelled exactly like the accessor's suffix; a misspelt one
    // fails to compile. The setter's value has the type its getter returns, so one macro serves
    // components whatever their type. The setter changes its own copy of the colour and returns
    // it, so calling it without using the result has no effect.
    QVG_COLOR_ACCESSORS(red);
    QVG_COLOR_ACCESSORS(green);
    QVG_COLOR_ACCESSORS(blue);
    QVG_COLOR_ACCESSORS(alpha);
    // The fractional forms are separate names, so a caller picks the scale by the accessor it
    // calls and not by the kind of number it passes.
    QVG_COLOR_ACCESSORS(redFloat);
    QVG_COLOR_ACCESSORS(greenFloat);
    QVG_COLOR_ACCESSORS(blueFloat);
    QVG_COLOR_ACCESSORS(alphaFloat);
    QVG_COLOR_ACCESSORS(cyan);
    QVG_COLOR_ACCESSORS(magenta);
    QVG_COLOR_ACCESSORS(yellow);
    QVG_COLOR_ACCESSORS(black);
    QVG_COLOR_ACCESSORS(hue);
    QVG_COLOR_ACCESSORS(saturation);
    QVG_COLOR_ACCESSORS(brightness);
    QVG_COLOR_ACCESSORS(lightness);
#undef QVG_COLOR_ACCESSORS

    using util::GradientFill;
    // The name used here differs from the C++ type, GradientFill. The matrix accessor states a
    // reference as its return type, so it refers to the matrix inside the fill instead of a
    // temporary copy. alpha and ratio are writable fields.
    define<GradientFill>("flixel.util.GradientMatrix")
        .object("matrix", [](const GradientFill& g) -> const Matrix& { return g.matrix; })
        .field("alpha", &GradientFill::alpha)
        .field("ratio", &GradientFill::ratio);
    using util::FlxGradient;
    // The chunk size defaults to 1 and the rotation to 90 throughout. The two overlay functions
    // have two more optional parameters in front of these, both 0, so a call that sets the chunk
    // size has to give those as well.
    define<FlxGradient>("flixel.util.FlxGradient")
        .staticMethod(
            "createGradientMatrix",
            [](int32_t w, int32_t h, const std::vector<FlxColor>& stops, uint32_t chunk, int32_t rotation) {
                // The C++ function returns the fill by value. It is moved into a shared object
                // here so that it can be handed out as an object that lives as long as someone
                // holds it.
                return std::make_shared<GradientFill>(
                    FlxGradient::createGradientMatrix(w, h, stops, chunk, rotation));
            },
            defaults(1, 90))
        .staticMethod("createGradientBitmapData", &FlxGradient::createGradientBitmapData,
                      defaults(1, 90, true))
        .staticMethod("createGradientFlxSprite", &FlxGradient::createGradientFlxSprite, defaults(1, 90, true))
        .staticMethod("createGradientArray", &FlxGradient::createGradientArray, defaults(1, 90, true))
        .staticMethod("overlayGradientOnBitmapData", &FlxGradient::overlayGradientOnBitmapData,
                      defaults(0, 0, 1, 90, true))
        .staticMethod("overlayGradientOnFlxSprite", &FlxGradient::overlayGradientOnFlxSprite,
                      defaults(0, 0, 1, 90, true));

    using util::FlxBitmapDataUtil;
    define<FlxBitmapDataUtil>("flixel.util.FlxBitmapDataUtil")
        .staticProperty("matrix", &FlxBitmapDataUtil::matrix,
                        [](const Value& v) {
                            // The conversion gives null for any other kind of object, so the test
                            // has to come before the dereference two lines below.
                            auto m = v.asObject().as<math::FlxMatrix>();
                            if (!m) detail::wrongKind("flixel.math.FlxMatrix", v);
                            // Copies the numbers into the one static matrix. Changing the caller's
                            // matrix afterwards has no effect here; it has to be assigned again.
                            FlxBitmapDataUtil::matrix = *m;
                        })
        .staticMethod("merge", &FlxBitmapDataUtil::merge)
        .staticMethod("mergeColorComponent", &FlxBitmapDataUtil::mergeColorComponent)
        // Equal bitmaps give 0, bitmaps of other sizes a negative code, others the difference bitmap.
        .staticMethod(
            "compare",
            [](const std::shared_ptr<BitmapData>& a, const std::shared_ptr<BitmapData>& b) -> Value {
                // The result is either a number or a bitmap, so both are wrapped in a Value, the
                // one return type that can carry either.
                auto r = FlxBitmapDataUtil::compare(a, b);
                if (auto* code = std::get_if<int32_t>(&r)) return Value(*code);
                // Runs only when the result is not a number, as std::get throws if the variant
                // holds another type than the one asked for. The bitmap goes out as an object
                // reference and its pixels are not copied.
                return Value(ObjectRef(std::get<std::shared_ptr<BitmapData>>(r)));
            })
        .staticMethod("getDiff", &FlxBitmapDataUtil::getDiff)
        .staticMethod("getMemorySize", &FlxBitmapDataUtil::getMemorySize)
        .staticMethod(
            "replaceColor",
            [](BitmapData& bmd, FlxColor color, FlxColor newColor, bool fetch,
               const std::shared_ptr<math::FlxRect>& r) {
                // The bitmap comes in by reference, so the caller's own bitmap is the one worked
                // on. Without the last two arguments fetch is false and no rectangle is given. The
                // optional list of points goes through pointRecords, so an absent list is returned
                // as null.
                return pointRecords(FlxBitmapDataUtil::replaceColor(bmd, color, newColor, fetch, r));
            },
            defaults(false, nullptr))
        .staticMethod("addSpacesAndBorders", &FlxBitmapDataUtil::addSpacesAndBorders,
                      defaults(nullptr, nullptr, nullptr, nullptr))
        .staticMethod("copyBorderPixels", &FlxBitmapDataUtil::copyBorderPixels)
        .staticMethod("generateRotations", &FlxBitmapDataUtil::generateRotations);

    using util::FlxBitmapDataPool;
    using util::FlxBitmapDataPoolNode;
    // Nodes need an entry of their own because _head and _tail of the pool below give them out.
    define<FlxBitmapDataPoolNode>("flixel.util._FlxBitmapDataPool.FlxBitmapDataPoolNode")
        // The pool walks these links and the bitmap on every get: read-only by name, so no script
        // can loop the list or leave a node without its bitmap.
        .readOnly("bmd", &FlxBitmapDataPoolNode::bmd)
        .readOnly("prev", &FlxBitmapDataPoolNode::prev)
        .readOnly("next", &FlxBitmapDataPoolNode::next);
    // maxLength is read straight from the static but written through set_maxLength, so an
    // assignment and a direct call to the setter run the same code. length, _head and _tail are
    // read-only, since they have to agree with one another and are changed by get, put and clear.
    define<FlxBitmapDataPool>("flixel.util.FlxBitmapDataPool")
        .staticReadOnly("_rect", &FlxBitmapDataPool::_rect)
        .staticMethod("get", &FlxBitmapDataPool::get, defaults(true, nullptr, false))
        .staticMethod("put", &FlxBitmapDataPool::put)
        .staticMethod("clear", &FlxBitmapDataPool::clear)
        .staticMethod("set_maxLength", &FlxBitmapDataPool::set_maxLength)
        .staticProperty("maxLength", &FlxBitmapDataPool::maxLength, &FlxBitmapDataPool::set_maxLength)
        .staticReadOnly("length", &FlxBitmapDataPool::length)
        .staticReadOnly("_head", &FlxBitmapDataPool::_head)
        .staticReadOnly("_tail", &FlxBitmapDataPool::_tail);

    // Texts take and give plain strings by name.
    using util::FlxStringUtil;
    // The class name of an object by name: its registered class's (empty for null or a record).
    auto className = [](const Value& v, bool simple) {
        // Works from the registered class and not from the C++ type, so the names returned are the
        // ones used in this registry. A value without class information is caught here, before its
        // type name would be read.
        const ClassInfo* cls = v.asObject().classInfo();
        return cls ? FlxStringUtil::getClassName(cls->_type, simple) : std::string();
    };
    // Most lambdas below only fix the parameter types, so that plain strings and numbers can be
    // passed by name. sortAlphabetically takes its list by value, so the caller's list keeps its
    // order. isNullOrEmpty takes an optional string, which lets null through as a valid argument
    // and answers true for it.
    define<FlxStringUtil>("flixel.util.FlxStringUtil")
        .staticMethod("formatStringMap",
                      [](const platform::Dynamic& map) {
                          // A value that is not a record gives an empty string, since asRecord is
                          // called only after the test.
                          return map.isRecord() ? FlxStringUtil::formatStringMap(map.asRecord().entries())
                                                : std::string();
                      })
        .staticMethod("getClassName", className, defaults(false))
        .staticMethod(
            "sameClassName",
            [className](const Value& a, const Value& b, bool simple) {
                // Compares names and not class objects. Two values without a class both have the
                // empty name and therefore count as equal. simple defaults to true here but to
                // false in getClassName, so comparing the results of two plain getClassName calls
                // is not the same test.
                return className(a, simple) == className(b, simple);
            },
            defaults(true))
        .staticMethod("formatPackage", &FlxStringUtil::formatPackage)
        .staticMethod("toIntArray", [](const std::string& data) { return FlxStringUtil::toIntArray(data); })
        .staticMethod("getDebugString", &FlxStringUtil::getDebugString)
        .staticMethod("formatTicks", &FlxStringUtil::formatTicks)
        .staticMethod("formatTime", &FlxStringUtil::formatTime, defaults(false))
        .staticMethod("formatArray",
                      [](const platform::Dynamic& array) { return FlxStringUtil::formatArray(array); })
        .staticMethod("formatMoney", &FlxStringUtil::formatMoney, defaults(true, true))
        .staticMethod("formatBytes", &FlxStringUtil::formatBytes, defaults(2))
        .staticMethod("filterDigits", [](const std::string& s) { return FlxStringUtil::filterDigits(s); })
        .staticMethod(
            "htmlFormat",
            [](const std::string& text, int32_t size, const std::string& color, bool bold, bool italic,
               bool underlined) {
                // With only a text given, the size is 12, the colour is the string FFFFFF without
                // a prefix, and the three style flags are off.
                return FlxStringUtil::htmlFormat(text, size, color, bold, italic, underlined);
            },
            defaults(12, "FFFFFF", false, false, false))
        .staticMethod("getHost", [](const std::string& url) { return FlxStringUtil::getHost(url); })
        .staticMethod("getDomain", [](const std::string& url) { return FlxStringUtil::getDomain(url); })
        .staticMethod("toFloatArray",
                      [](const std::string& data) { return FlxStringUtil::toFloatArray(data); })
        .staticMethod("arrayToCSV", &FlxStringUtil::arrayToCSV, defaults(false))
        .staticMethod("bitmapToCSV", &FlxStringUtil::bitmapToCSV, defaults(false, 1, nullptr))
        .staticMethod(
            "imageToCSV",
            [](const std::string& id, bool invert, int32_t scale) {
                // Has no counterpart to the last optional argument of bitmapToCSV; only invert and
                // scale can be left out, as false and 1.
                return FlxStringUtil::imageToCSV(id, invert, scale);
            },
            defaults(false, 1))
        .staticMethod("sortAlphabetically",
                      [](std::vector<std::string> list) { return FlxStringUtil::sortAlphabetically(list); })
        .staticMethod("isNullOrEmpty", [](const std::optional<std::string>& s) { return !s || s->empty(); })
        .staticMethod("contains", [](const std::string& s,
                                     const std::string& part) { return FlxStringUtil::contains(s, part); })
        .staticMethod("insert",
                      [](const std::string& s, int32_t pos, const std::string& insertion) {
                          // The result is returned as a new value: the text comes in as a constant
                          // reference, so the caller's string stays as it was.
                          return FlxStringUtil::insert(s, pos, insertion);
                      })
        .staticMethod("remove", [](const std::string& s, const std::string& part) {
            // Follows the same rule as insert, so the caller has to keep the returned string.
            return FlxStringUtil::remove(s, part);
        });

    // The save slot: its data record is shared, so fields written into it by name are saved.
    using util::FlxSave;
    // A save is created without arguments, and bind is a separate call whose last argument may be
    // left out. isBound can only be read, so a script cannot mark a save as bound by assignment.
    // flush and close take the same optional arguments, 0 and null.
    define<FlxSave>("flixel.util.FlxSave")
        .constructorOf<>()
        .field("data", &FlxSave::data)
        .field("name", &FlxSave::name)
        .field("path", &FlxSave::path)
        .readOnly("isBound", &FlxSave::isBound)
        .method("bind", &FlxSave::bind, defaults(nullptr))
        .method("flush", &FlxSave::flush, defaults(0, nullptr))
        .method("flushLater", &FlxSave::flushLater)
        .method("close", &FlxSave::close, defaults(0, nullptr))
        .method("erase", &FlxSave::erase)
        .method("destroy", &FlxSave::destroy);

    using util::FlxUnicodeUtil;
    // uEquals has two overloads, so its address alone would be ambiguous; the lambda settles on
    // the one that compares text. The C++ functions take string views, which do not own their
    // characters, so the adapters take real strings that stay alive for the whole call.
    define<FlxUnicodeUtil>("flixel.util.FlxUnicodeUtil")
        .staticMethod("uLength", [](const std::string& s) { return FlxUnicodeUtil::uLength(s); })
        .staticMethod("uEquals", [](const std::string& a,
                                    const std::string& b) { return FlxUnicodeUtil::uEquals(a, b); })
        .staticMethod("uSub", [](const std::string& s, int32_t pos,
                                 int32_t len) { return FlxUnicodeUtil::uSub(s, pos, len); })
        .staticMethod("uCharCodeAt", [](const std::string& s, int32_t index) {
            // Returns an optional, which is empty for a negative index or one at or past the
            // number of code points. For a text of 3 code points the valid indices are 0 to 2.
            return FlxUnicodeUtil::uCharCodeAt(s, index);
        });

    // Patterns made by name; a match gives the groups (a group that took no part reads as null).
    using util::FlxRegex;
    // Case matters unless the second argument says otherwise. The three operations take the
    // pattern as a constant reference, so one object can be kept and used on many texts.
    define<FlxRegex>("flixel.util.FlxRegex")
        .constructor([](const std::string& pattern,
                        bool ignoreCase) { return std::make_shared<FlxRegex>(pattern, ignoreCase); },
                     defaults(false))
        .method("match", [](const FlxRegex& r, const std::string& text) { return r.match(text); })
        .method("test", [](const FlxRegex& r, const std::string& text) { return r.test(text); })
        .method("replace", [](const FlxRegex& r, const std::string& text, const std::string& with) {
            // The changed text is the return value; the one passed in is left alone.
            return r.replace(text, with);
        });

    // Ranges of numbers, the only kind made by name.
    using Range = util::FlxRange<double>;
    // A template has no entry as such, only a concrete type can be described, so the element type
    // is fixed to double. The end is an optional that defaults to null, so a range can be made or
    // set with a start alone.
    define<Range>("flixel.util.FlxRange")
        .constructorOf<double, std::optional<double>>(defaults(nullptr))
        .field("start", &Range::start)
        .field("end", &Range::end)
        .field("active", &Range::active)
        .method("set", &Range::set, defaults(nullptr))
        .method("equals", &Range::equals)
        .method("toString", &Range::toString);
}

// Signals, one entry per kind of listener.
void registerSignals() {
    // The engine's signals: each dispatched by name, and listened to with a function value, one
    // entry for each kind of listener.
    defineSignal<>("flixel.util.FlxSignal");
    // The template arguments are the C++ types of the values a listener receives, and the text is
    // the name scripts use for that signal. Both have to be kept in step by hand, as nothing
    // compares them. Every list of arguments makes a distinct C++ type, so a signal with a new
    // kind of listener needs a line of its own.
    defineSignal<std::shared_ptr<FlxSubState>>("flixel.util.FlxTypedSignal<flixel.FlxSubState>");
    defineSignal<std::shared_ptr<FlxState>>("flixel.util.FlxTypedSignal<flixel.FlxState>");
    defineSignal<std::shared_ptr<FlxBasic>>("flixel.util.FlxTypedSignal<flixel.FlxBasic>");
    // A listener of this kind receives two integers, in the order the signal was dispatched with.
    defineSignal<int32_t, int32_t>("flixel.util.FlxTypedSignal<Int,Int>");
    // Cameras travel as raw pointers, unlike the shared pointers around this line. The difference
    // is part of the signal's type, so changing it here would describe another type. A raw pointer
    // also does not keep the camera alive for a listener that stores it.
    defineSignal<FlxCamera*>("flixel.util.FlxTypedSignal<flixel.FlxCamera>");
    defineSignal<std::shared_ptr<input::gamepad::FlxGamepad>>(
        "flixel.util.FlxTypedSignal<flixel.input.gamepad.FlxGamepad>");
    // The three arguments have different types, so their order here must be the order in the name.
    defineSignal<input::actions::FlxInputDevice, int32_t, std::string>(
        "flixel.util.FlxTypedSignal<flixel.input.FlxInputDevice,Int,String>");
    // The vector on the C++ side is called Array in the name.
    defineSignal<std::vector<std::shared_ptr<input::actions::FlxActionSet>>>(
        "flixel.util.FlxTypedSignal<Array<flixel.input.actions.FlxActionSet>>");
}

// Timer managers and label-value pairs.
void registerTimerManager() {
    using util::FlxTimerManager;
    // The entries of FlxBasic are taken over through extends, so only what the manager adds or
    // overrides is listed. add and remove work on the list alone and leave a timer's _inManager
    // flag as it is; a timer's own start and cancel keep the two in step. clear does reset the
    // flag of the timers it drops.
    define<FlxTimerManager>("flixel.util.FlxTimerManager")
        .extends<FlxBasic>()
        .constructorOf<>()
        .method("destroy", &FlxTimerManager::destroy)
        .method("update", &FlxTimerManager::update)
        .method("add", &FlxTimerManager::add)
        .method("remove", &FlxTimerManager::remove)
        .method("completeAll", &FlxTimerManager::completeAll)
        .method("clear", &FlxTimerManager::clear)
        .method("forEach", &FlxTimerManager::forEach)
        // Its own list, changed through add, remove and clear.
        .readOnly("_timers", &FlxTimerManager::timers);

    using util::LabelValuePair;
    // _pool is given as an address, so names reach the one shared pool and not a copy of it.
    // create overwrites both fields and returns the same pair. After put the pair belongs to the
    // pool, which empties its label and value, so a caller should read what it needs before that
    // and not use the pair afterwards.
    define<LabelValuePair>("flixel.util.LabelValuePair")
        .field("label", &LabelValuePair::label)
        .field("value", &LabelValuePair::value)
        .staticReadOnly("_pool", [] { return &LabelValuePair::_pool; })
        .staticMethod("weak", &LabelValuePair::weak)
        .method("create", &LabelValuePair::create)
        .method("put", &LabelValuePair::put)
        .method("destroy", &LabelValuePair::destroy);
}

}  // namespace flixel::reflect
