/*
 * Drives the math, random, path and velocity classes through the reflection layer, naming classes
 * and members as strings, and checks the results, the setter side effects and the errors.
 * Independent cases are rows of a table handed to runTable. Cases where one object's state carries
 * over between calls are written out by hand with ObjectRef and Registry, mostly keeping a direct
 * C++ pointer to the same object so that a change made by name can be read back natively. In those
 * tests the order of statements matters, since later expectations build on earlier writes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/FlxSprite.h"
#include "engine/input/touch/FlxTouch.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/util/FlxPath.h"
#include "tests/engine/reflect/ByNameTable.h"

using namespace bynametable;

namespace {

// Records its setter calls, as a game's own point would.
class CountingPoint : public flixel::math::FlxPoint {
public:
    // Counts x writes only: set_y is not overridden, so a call that changes both coordinates adds
    // one.
    int writes = 0;
    double set_x(double v) override {
        // Counts first, then forwards to the base setter, so the point stores and returns its
        // value as a plain FlxPoint would.
        ++writes;
        return FlxPoint::set_x(v);
    }
};

}  // namespace

// A row gives class, member, operation, arguments, expected result, expected error text (nullptr
// when none) and the constructor arguments of the object acted on. Trailing fields may be left
// out. The error text can be just a fragment of the message, such as "argument 1".
TEST(MathProperties, PointsVectorsAndRectanglesByName) {
    // Some results worked out: add with only 10 on (1, 2) gives (11, 2), since the missing y
    // counts as 0. Truncating (3, 4), of length 5, to 1 divides both by 5, giving (0.6, 0.8), and
    // a 90 degree turn maps (x, y) to (-y, x), so (-4, 3). A rectangle 1, 2, 3, 4 has right 1 + 3
    // = 4 and bottom 2 + 4 = 6. Errors raised under the FlxVector name still name FlxPoint.
    const std::vector<Row> rows = {
        // Points: made, read, written and operated on by name.
        {"flixel.math.FlxPoint", "new", Op::New, {3, 4}, rec({{"x", 3}, {"y", 4}})},
        {"flixel.math.FlxPoint", "new", Op::New, {}, rec({{"x", 0}, {"y", 0}})},
        {"flixel.math.FlxPoint", "x", Op::Set, {7.5}, 7.5, nullptr, {1, 2}},
        {"flixel.math.FlxPoint", "add", Op::Call, {10, 20}, rec({{"x", 11}, {"y", 22}}), nullptr, {1, 2}},
        {"flixel.math.FlxPoint", "add", Op::Call, {10}, rec({{"x", 11}, {"y", 2}}), nullptr, {1, 2}},
        {"flixel.math.FlxPoint", "scale", Op::Call, {2}, rec({{"x", 2}, {"y", 4}}), nullptr, {1, 2}},
        {"flixel.math.FlxPoint", "inCoords", Op::Call, {0, 0, 5, 5}, true, nullptr, {1, 2}},
        {"flixel.math.FlxPoint", "toString", Op::Call, {}, "(x: 1 | y: 2)", nullptr, {1, 2}},
        {"flixel.math.FlxPoint",
         "get",
         Op::StaticCall,
         {5, 6},
         rec({{"x", 5}, {"y", 6}, {"_inPool", false}})},
        {"flixel.math.FlxPoint", "weak", Op::StaticCall, {}, rec({{"_weak", true}})},
        // Wrong count or kind: a clear error naming the class and the member.
        {"flixel.math.FlxPoint",
         "add",
         Op::Call,
         {1, 2, 3},
         {},
         "flixel.math.FlxPoint.add: expected 0 to 2 arguments, got 3",
         {1, 2}},
        {"flixel.math.FlxPoint",
         "scale",
         Op::Call,
         {},
         {},
         "flixel.math.FlxPoint.scale: expected 1 argument, got 0"},
        {"flixel.math.FlxPoint",
         "add",
         Op::Call,
         {"far"},
         {},
         "flixel.math.FlxPoint.add: argument 1: expected Float, got String"},
        {"flixel.math.FlxPoint",
         "new",
         Op::New,
         {1, 2, 3},
         {},
         "flixel.math.FlxPoint.new: expected 0 to 2 arguments"},
        {"flixel.math.FlxPoint", "x", Op::Set, {"left"}, {}, "\"x\" of flixel.math.FlxPoint: expected Float"},
        {"flixel.math.FlxPoint",
         "nothing",
         Op::Call,
         {},
         {},
         "flixel.math.FlxPoint has no operation \"nothing\""},
        // Vector operations and properties, under the vector's name too.
        {"flixel.math.FlxVector", "length", Op::Get, {}, 5, nullptr, {3, 4}},
        {"flixel.math.FlxVector", "length", Op::Set, {10}, 10, nullptr, {3, 4}},
        {"flixel.math.FlxVector", "normalize", Op::Call, {}, rec({{"x", 0.6}, {"y", 0.8}}), nullptr, {3, 4}},
        {"flixel.math.FlxVector", "isZero", Op::Call, {}, false, nullptr, {3, 4}},
        {"flixel.math.FlxVector", "truncate", Op::Call, {1}, rec({{"x", 0.6}, {"y", 0.8}}), nullptr, {3, 4}},
        {"flixel.math.FlxVector",
         "rotateByDegrees",
         Op::Call,
         {90},
         rec({{"x", -4}, {"y", 3}}),
         nullptr,
         {3, 4}},
        {"flixel.math.FlxVector", "negateNew", Op::Call, {}, rec({{"x", -3}, {"y", -4}}), nullptr, {3, 4}},
        {"flixel.math.FlxVector", "EPSILON", Op::StaticGet, {}, 1e-7},
        {"flixel.math.FlxVector",
         "truncate",
         Op::Call,
         {true},
         {},
         "flixel.math.FlxPoint.truncate: argument 1: expected Float, got Bool",
         {3, 4}},
        // Rectangles: the side properties run their setters.
        {"flixel.math.FlxRect", "new", Op::New, {1, 2, 3, 4}, rec({{"x", 1}, {"right", 4}, {"bottom", 6}})},
        {"flixel.math.FlxRect", "left", Op::Set, {0}, 0, nullptr, {1, 2, 3, 4}},
        {"flixel.math.FlxRect", "width", Op::Get, {}, 3, nullptr, {1, 2, 3, 4}},
        {"flixel.math.FlxRect",
         "setSize",
         Op::Call,
         {5, 6},
         rec({{"width", 5}, {"height", 6}}),
         nullptr,
         {1, 2, 3, 4}},
        {"flixel.math.FlxRect", "union", Op::Call, {nullptr}, {}, "argument 1", {1, 2, 3, 4}},
        {"flixel.math.FlxRect", "isEmpty", Op::Get, {}, true},
        {"flixel.math.FlxRect", "get", Op::StaticCall, {1, 1, 2, 2}, rec({{"right", 3}})},
    };
    runTable(rows);
}

// One point runs through the whole test: it starts at (0, 0), becomes (4, 0), then (5, 1), and
// ends at (8, 9). Each expectation relies on the calls before it.
TEST(MathProperties, ObjectArgumentsAndSettersByName) {
    auto a = std::make_shared<CountingPoint>();
    // The reference shares ownership with a, so writes made by name show up in the native checks
    // below.
    ObjectRef ref(a);
    // The subclass reports the name of its base, yet calls made under that name must still reach
    // its override.
    EXPECT_EQ(ref.classInfo()->name(), "flixel.math.FlxPoint");
    ref.set("x", 4);  // the virtual setter runs
    EXPECT_EQ(a->writes, 1);
    // Adding (1, 1) to (4, 0) must also go through the virtual setter, which takes the count from
    // 1 to 2.
    ref.callWith("addPoint", {Value(ObjectRef(flixel::math::FlxPoint::get(1, 1)))});
    EXPECT_EQ(a->get_x(), 5);
    EXPECT_EQ(a->writes, 2);
    // The point is now at (5, 1), so (5, 3) lies exactly 2 below it.
    EXPECT_NEAR(ref.callWith("distanceTo", {Value(ObjectRef(flixel::math::FlxPoint::get(5, 3)))}).toNumber(),
                2, 1e-12);
    // A number where a point is expected is refused, not dereferenced.
    EXPECT_THROW(ref.call("addPoint", {Dynamic(3)}), platform::Error);

    // A rectangle from two points, by name.
    ObjectRef rect = Registry::findClass("flixel.math.FlxRect")->create({});
    // The first point is to the right of the second, so the corners have to be sorted: x runs from
    // 1 to 4 and y from 1 to 5. Without sorting, the width would be -3.
    rect.callWith("fromTwoPoints", {Value(ObjectRef(flixel::math::FlxPoint::get(4, 1))),
                                    Value(ObjectRef(flixel::math::FlxPoint::get(1, 5)))});
    EXPECT_EQ(rect.get("width").toNumber(), 3);
    EXPECT_EQ(rect.get("height").toNumber(), 4);

    // Reading an operation gives a function value bound to the object.
    Dynamic fn = ref.get("set").dynamic();
    ASSERT_TRUE(fn.isFunction());
    // No object is passed here; the change to a proves that the function value carries its target
    // with it.
    fn.call({Dynamic(8), Dynamic(9)});
    EXPECT_EQ(a->get_y(), 9);
    EXPECT_THROW(fn.call({Dynamic("a")}), platform::Error);
}

TEST(MathProperties, RandomNumbersAndHelpersByName) {
    // With seed 42 the first draw is 42 * 48271 = 2,027,382. Divided by 2^31 - 1 that is about
    // 0.000944073, the float row, and so small a fraction falls on 0 in the range 0 to 9. Of the
    // weights 0, 0, 1 only index 2 can be picked. wrap counts both ends, so 0 to 9 holds ten
    // values and 12 becomes 2; a null limit in bound leaves that side open.
    const std::vector<Row> rows = {
        {"flixel.math.FlxRandom", "new", Op::New, {42}, rec({{"initialSeed", 42}, {"currentSeed", 42}})},
        {"flixel.math.FlxRandom", "initialSeed", Op::Set, {0}, 1, nullptr, {42}},  // clamped by the setter
        {"flixel.math.FlxRandom", "currentSeed", Op::Set, {500}, 500, nullptr, {42}},
        {"flixel.math.FlxRandom", "generate", Op::Call, {}, 42.0 * 48271, nullptr, {42}},
        {"flixel.math.FlxRandom", "int", Op::Call, {0, 9}, 0, nullptr, {42}},
        {"flixel.math.FlxRandom", "float", Op::Call, {}, 0.000944073, nullptr, {42}},
        {"flixel.math.FlxRandom", "bool", Op::Call, {100}, true, nullptr, {42}},
        {"flixel.math.FlxRandom", "weightedPick", Op::Call, {Dynamic::array({0, 0, 1})}, 2, nullptr, {42}},
        {"flixel.math.FlxRandom", "rangeBound", Op::StaticCall, {0}, 1},
        {"flixel.math.FlxRandom",
         "int",
         Op::Call,
         {0, 9, 3},
         {},
         "flixel.math.FlxRandom.int: argument 3",
         {42}},
        {"flixel.math.FlxRandom", "weightedPick", Op::Call, {}, {}, "expected 1 argument, got 0", {42}},
        {"flixel.math.FlxRandom", "new", Op::New, {"seed"}, {}, "flixel.math.FlxRandom.new: argument 1"},
        {"flixel.math.FlxMath", "bound", Op::StaticCall, {15, 0, 10}, 10},
        {"flixel.math.FlxMath", "bound", Op::StaticCall, {15, nullptr, 20}, 15},
        {"flixel.math.FlxMath", "lerp", Op::StaticCall, {0, 10, 0.25}, 2.5},
        {"flixel.math.FlxMath", "wrap", Op::StaticCall, {12, 0, 9}, 2},
        {"flixel.math.FlxMath", "roundDecimal", Op::StaticCall, {1.23456, 2}, 1.23},
        {"flixel.math.FlxMath",
         "lerp",
         Op::StaticCall,
         {0, 10},
         {},
         "flixel.math.FlxMath.lerp: expected 3 arguments"},
        {"flixel.math.FlxMath", "EPSILON", Op::StaticGet, {}, Dynamic()},  // constants are not reachable
        {"flixel.math.FlxAngle", "wrapAngle", Op::StaticCall, {190}, -170},
        {"flixel.math.FlxAngle", "asDegrees", Op::StaticCall, {M_PI / 2}, 90},
        {"flixel.math.FlxAngle", "asRadians", Op::StaticCall, {180}, M_PI},
        {"flixel.math.FlxAngle", "TO_DEG", Op::StaticGet, {}, 180 / M_PI},
        {"flixel.math.FlxAngle", "get_TO_RAD", Op::StaticCall, {}, M_PI / 180},
        {"flixel.math.FlxAngle", "getPolarCoords", Op::StaticCall, {0, 2}, rec({{"x", 2}, {"y", 90}})},
        {"flixel.math.FlxVelocity", "computeVelocity", Op::StaticCall, {10, 0, 5, 100, 1}, 5},
        {"flixel.math.FlxVelocity", "velocityFromAngle", Op::StaticCall, {0, 3}, rec({{"x", 3}, {"y", 0}})},
        {"flixel.math.FlxMatrix", "new", Op::New, {2, 0, 0, 2, 5, 0}, rec({{"a", 2}, {"tx", 5}})},
        {"flixel.math.FlxMatrix", "transformX", Op::Call, {1, 1}, 7, nullptr, {2, 0, 0, 2, 5, 0}},
    };
    runTable(rows);

    // The random draws follow the same sequence as direct calls.
    flixel::math::FlxRandom direct(7);
    // Both generators start from seed 7 and must be drawn from in step: one extra draw on either
    // side would shift every later comparison.
    ObjectRef byName = Registry::findClass("flixel.math.FlxRandom")->create({7});
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(byName.call("int", {0, 100}).dynamic(), Dynamic(direct.int_(0, 100)));
    // Continues the same sequence after the four integers; from here on only the generator held by
    // name is used.
    EXPECT_EQ(byName.call("sign").dynamic(), Dynamic(direct.sign()));
    // Lists come in as arrays: excluded values are never drawn, and a picked list comes back whole.
    for (int i = 0; i < 20; ++i)
        EXPECT_GE(byName.call("int", {0, 9, Dynamic::array({0, 1, 2, 3, 4})}).toNumber(), 5);
    // The outer array is the list to pick from and holds a single item, itself an array, so the
    // pick is certain whatever the seed.
    Dynamic picked =
        byName.call("getObject_Array_String", {Dynamic::array({Dynamic::array({"a", "b"})})}).dynamic();
    ASSERT_TRUE(picked.isArray());
    EXPECT_EQ(picked.at(1), Dynamic("b"));
}

TEST(MathProperties, PathsByName) {
    using flixel::util::FlxPath;
    const flixel::reflect::ClassInfo* cls = Registry::findClass("flixel.util.FlxPath");
    ASSERT_NE(cls, nullptr);
    // The nodes arrive as plain records with x and y, and are turned into points on the way into
    // the path.
    ObjectRef path = cls->create({Dynamic::array({rec({{"x", 1}, {"y", 2}}), rec({{"x", 5}, {"y", 2}})})});
    auto p = path.as<FlxPath>();
    ASSERT_TRUE(p);
    // Stops the test here if there is no node list, as the next line dereferences it.
    ASSERT_TRUE(p->get_nodes());
    EXPECT_EQ(p->get_nodes()->size(), 2u);
    path.call("add", {9, 9});
    // The nodes are the path's own points: a write through the list reaches the path.
    const auto nodes = path.get("nodes").asObject().as<flixel::reflect::ListRef>();
    ASSERT_TRUE(nodes);
    EXPECT_EQ(nodes->length(), 3);
    EXPECT_EQ(nodes->get(2).asObject().get("x").toNumber(), 9);
    nodes->get(0).asObject().set("x", 4);
    EXPECT_EQ(p->get_nodes()->at(0)->get_x(), 4);
    // Gives the path its own list back. A setter that emptied the nodes before reading the new
    // ones would leave none, so the count must stay 3.
    path.set("nodes", path.get("nodes"));
    EXPECT_EQ(p->get_nodes()->size(), 3u);
    EXPECT_EQ(path.call("tail").asObject().get("y").toNumber(), 9);
    // An array of records is accepted by the setter as well, and replaces the three nodes instead
    // of adding to them.
    path.set("nodes", Dynamic::array({rec({{"x", 0}, {"y", 0}})}));
    EXPECT_EQ(p->get_nodes()->size(), 1u);
    EXPECT_EQ(ObjectRef::ofClass("flixel.util.FlxPath").get("YOYO").dynamic(), Dynamic(FlxPath::YOYO));
    // The node list is optional: creating with no arguments still yields a path.
    EXPECT_TRUE(cls->create({}).as<FlxPath>());

    // The path moves the object it is given by name; anything else is refused.
    auto sprite = std::make_shared<flixel::FlxSprite>();
    path.set("object", Value(ObjectRef(sprite)));
    // Compares pointers, so the path must hold this very sprite and not a copy.
    EXPECT_EQ(p->get_object(), sprite);
    EXPECT_THROW(path.set("object", Dynamic(1)), platform::Error);
    EXPECT_THROW(path.call("setProperties", {"fast"}), platform::Error);
}

// The helpers that take a sprite, a touch or a display-kit rectangle, as objects by name.
TEST(MathProperties, SpriteTouchAndRectangleHelpersByName) {
    // The sprite's position feeds the distance and movement checks below, and its velocity is
    // written by moveTowardsTouch.
    auto sprite = std::make_shared<flixel::FlxSprite>(10, 20);
    sprite->facing = flixel::FlxObject::DOWN;
    const Value s{ObjectRef(sprite)};
    ObjectRef velocity = ObjectRef::ofClass("flixel.math.FlxVelocity");
    ObjectRef v = velocity.callWith("velocityFromFacing", {s, Value(10)}).asObject();
    ASSERT_FALSE(v.isNull());
    EXPECT_NEAR(v.get("x").toNumber(), 0, 1e-9);  // cos(pi / 2) * 10, a tiny non-zero value
    EXPECT_NEAR(v.get("y").toNumber(), 10, 1e-9);
    // Hands the point back to its pool, so v is not read after this.
    v.call("put");

    // A touch 30 to the right of the sprite's pivot (its origin is 0, 0 for a sprite without a graphic).
    auto touch = std::make_shared<flixel::input::touch::FlxTouch>();
    // 40 - 10 = 30 across and 20 - 20 = 0 down, so the distance is purely horizontal and the move
    // below has no y part.
    touch->screenX = 40;
    touch->screenY = 20;
    ObjectRef math = ObjectRef::ofClass("flixel.math.FlxMath");
    EXPECT_EQ(math.callWith("distanceToTouch", {s, Value(ObjectRef(touch))}).toNumber(), 30);
    EXPECT_EQ(math.callWith("isDistanceToTouchWithin", {s, Value(ObjectRef(touch)), Value(31)}).dynamic(),
              Dynamic(true));
    // The direction to the touch is straight right, so the whole speed of 60 goes into x.
    velocity.callWith("moveTowardsTouch", {s, Value(ObjectRef(touch)), Value(60)});
    EXPECT_NEAR(sprite->velocity->get_x(), 60, 1e-9);
    EXPECT_NEAR(sprite->velocity->get_y(), 0, 1e-9);

    const Value rect(Registry::findClass("openfl.geom.Rectangle")->create({0, 0, 2, 2}));
    // The point (1, 2) lies on the bottom edge of a rectangle 2 high, so edges count as inside; x
    // = 3 in the next check is beyond the right edge.
    EXPECT_EQ(math.callWith("pointInRectangle", {Value(1), Value(2), rect}).dynamic(), Dynamic(true));
    EXPECT_EQ(math.callWith("pointInRectangle", {Value(3), Value(1), rect}).dynamic(), Dynamic(false));
    EXPECT_THROW(math.callWith("pointInRectangle", {Value(1), Value(1), Value(3)}), platform::Error);
    // Comes last, as the checks above still use the sprite.
    sprite->destroy();
}
