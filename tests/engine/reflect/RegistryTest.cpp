/*
 * Exercises the registry on small classes declared here, and on a few entries of the engine.
 * Declarations made through define are read back through ObjectRef and FieldRef, which find
 * members by name at run time, and the results are compared with the C++ objects behind them.
 * Registration is shared by the whole program and a repeated declaration throws, so the common
 * classes are declared once and the other tests use types and names of their own. The later tests
 * fill the name tables and look for names that are absent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/FlxPoint.h"
#include "engine/reflect/Registry.h"

using flixel::reflect::define;
using flixel::reflect::FieldRef;
using flixel::reflect::ObjectRef;
using flixel::reflect::Registry;
using flixel::reflect::Value;
using platform::Dynamic;

namespace {

// Appears in Thing both by value and behind a shared_ptr, the two ways a member object is declared
// here.
struct Vec {
    double x = 0;
    double y = 0;
};

class Thing {
public:
    // Makes Thing polymorphic, which lets typeid see a BigThing behind a Thing pointer. Without a
    // virtual member, typeid would report the static type.
    virtual ~Thing() = default;
    double speed = 1;
    int32_t count = 0;
    bool enabled = true;
    double hidden = 7;  // not declared: unreachable by name
    Vec offset;         // held by value
    // Created with the object, so reading it by name gives an object and not null.
    std::shared_ptr<Vec> shared = std::make_shared<Vec>();

    double get_alpha() const { return _alpha; }
    // Clamps into 0 to 1 and returns the stored value, so 1.5 is kept as 1. The counter goes up on
    // each call, which lets a test tell a write through the setter from a direct store.
    double set_alpha(double v) {
        ++alphaWrites;
        return _alpha = std::clamp(v, 0.0, 1.0);
    }
    int alphaWrites = 0;

private:
    double _alpha = 1;
};

// Adds members of its own to those of Thing, so tests can tell whether a look-up reached the
// derived class or its base.
class BigThing : public Thing {
public:
    std::string label = "big";
    double speed2 = 5;
};

// Derived but not registered: stands in as a BigThing.
class HugeThing : public BigThing {};

// SetUp calls this before each test, but a class can be declared only once per process, hence the
// guard.
void registerTestClasses() {
    static bool done = false;
    if (done) return;
    // Set before the declarations: if one of them throws, later tests don't repeat the ones that
    // succeeded and fail on duplicates.
    done = true;
    define<Vec>("test.Vec").field("x", &Vec::x).field("y", &Vec::y);
    // Covers the kinds of declaration: plain fields, a getter and setter pair, member objects, and
    // a value computed by a function with nothing to write to. The field hidden is left out on
    // purpose.
    define<Thing>("test.Thing")
        .field("speed", &Thing::speed)
        .field("count", &Thing::count)
        .field("enabled", &Thing::enabled)
        .property("alpha", &Thing::get_alpha, &Thing::set_alpha)
        .object("offset", &Thing::offset)
        .object("shared", &Thing::shared)
        .readOnly("double", [](const Thing& t) { return t.speed * 2; });
    // Thing's members are not repeated; extends makes them reachable through a BigThing.
    define<BigThing>("test.BigThing")
        .extends<Thing>()
        .field("label", &BigThing::label)
        .field("speed2", &BigThing::speed2);
}

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { registerTestClasses(); }
};

}  // namespace

TEST_F(RegistryTest, ReadsAndWritesDeclaredFieldsAndProperties) {
    auto t = std::make_shared<Thing>();
    ObjectRef ref(t);
    EXPECT_EQ(ref.get("speed").dynamic(), Dynamic(1.0));
    ref.set("speed", 2.5);
    EXPECT_EQ(t->speed, 2.5);
    ref.set("count", 3.9);  // numbers stored into integer fields are truncated
    EXPECT_EQ(t->count, 3);
    ref.set("enabled", false);
    EXPECT_FALSE(t->enabled);
    // A write by name goes through the setter.
    ref.set("alpha", 1.5);
    // The 1.5 written by name arrives as 1, so the setter's clamp was applied.
    EXPECT_EQ(t->get_alpha(), 1);
    EXPECT_EQ(t->alphaWrites, 1);
    // Computed at the time of reading: speed was set to 2.5 above, and 2.5 * 2 is 5.
    EXPECT_EQ(ref.get("double").toNumber(), 5);
}

// Reading an unknown name is harmless and gives null, or NaN as a number, while writing one
// throws.
TEST_F(RegistryTest, UndeclaredFieldsAreUnreachable) {
    auto t = std::make_shared<Thing>();
    ObjectRef ref(t);
    EXPECT_FALSE(ref.has("hidden"));
    EXPECT_TRUE(ref.get("hidden").isNull());
    // NaN compares unequal even to itself, so it has to be tested with isnan.
    EXPECT_TRUE(std::isnan(FieldRef(ref, "hidden").getNumber()));
    EXPECT_THROW(ref.set("hidden", 1), platform::Error);
    EXPECT_THROW(ref.set("double", 1), platform::Error);      // read-only
    EXPECT_THROW(ref.set("speed", "fast"), platform::Error);  // wrong kind
    EXPECT_EQ(t->hidden, 7);
}

TEST_F(RegistryTest, ClassesAreFoundByDottedNameAndInheritTheirBase) {
    ASSERT_NE(Registry::findClass("test.BigThing"), nullptr);
    // Compares pointers: the base link leads to the same entry that a look-up by name returns.
    EXPECT_EQ(Registry::findClass("test.BigThing")->base(), Registry::findClass("test.Thing"));
    // The last part of a dotted name is not enough to find a class.
    EXPECT_EQ(Registry::findClass("BigThing"), nullptr);
    EXPECT_NE(Registry::findClass("flixel.math.FlxPoint"), nullptr);

    auto b = std::make_shared<BigThing>();
    ObjectRef ref(b);
    // alpha is declared on Thing, so this write has to go through the base's setter on a BigThing.
    ref.set("alpha", 0.25);
    ref.set("label", "x");
    EXPECT_EQ(b->get_alpha(), 0.25);
    EXPECT_EQ(b->label, "x");
}

TEST_F(RegistryTest, TheDynamicClassDecidesEvenThroughABasePointer) {
    std::shared_ptr<Thing> asBase = std::make_shared<BigThing>();
    // The handle is made from a pointer to Thing, yet it must report the class of the object it
    // points at.
    ObjectRef ref(asBase);
    EXPECT_EQ(ref.classInfo()->name(), "test.BigThing");
    EXPECT_EQ(ref.get("label").dynamic(), Dynamic("big"));

    // An unregistered subclass is seen as its deepest registered base.
    std::shared_ptr<Thing> huge = std::make_shared<HugeThing>();
    ObjectRef hugeRef(huge);
    EXPECT_EQ(hugeRef.classInfo()->name(), "test.BigThing");
    hugeRef.set("speed2", 9);
    EXPECT_EQ(std::static_pointer_cast<BigThing>(huge)->speed2, 9);
    EXPECT_EQ(hugeRef.as<BigThing>().get(), huge.get());
    // Asking for an unrelated class gives a null pointer instead of throwing.
    EXPECT_EQ(hugeRef.as<Vec>(), nullptr);
}

TEST_F(RegistryTest, ObjectValuedPropertiesAreObjectsWithIdentity) {
    auto t = std::make_shared<Thing>();
    ObjectRef ref(t);
    Value offset = ref.get("offset");
    ASSERT_TRUE(offset.isObject());
    // The two handles are obtained in different ways and are still equal, because equality goes by
    // the object they refer to.
    EXPECT_EQ(offset.asObject(), ObjectRef::borrow(&t->offset));
    offset.asObject().set("x", 4);
    EXPECT_EQ(t->offset.x, 4);
    EXPECT_EQ(ref.get("shared").asObject(), ObjectRef(t->shared));
    EXPECT_TRUE(std::isnan(offset.toNumber()));

    // A member held by value keeps its owner alive.
    ObjectRef kept = offset.asObject();
    std::weak_ptr<Thing> weak = t;
    // Releases the three other holders, t, ref and offset. If one of them stayed, the object would
    // live on and the check would say nothing about kept.
    t.reset();
    ref = ObjectRef();
    offset = Value();
    EXPECT_FALSE(weak.expired());
    kept.set("y", 2);
    // This was the last holder, so the Thing must be destroyed now; a handle that leaked its owner
    // would fail the next check.
    kept = ObjectRef();
    EXPECT_TRUE(weak.expired());
}

TEST_F(RegistryTest, RecordsAreObjectsToo) {
    Dynamic rec = flixel::reflect::record({{"a", 1}, {"inner", flixel::reflect::record({{"b", 2}})}});
    ObjectRef ref(rec);
    EXPECT_TRUE(ref.isRecord());
    EXPECT_TRUE(ref.has("a"));
    EXPECT_FALSE(ref.has("zz"));
    EXPECT_TRUE(ref.get("zz").isNull());
    ASSERT_TRUE(ref.get("inner").isObject());
    ref.get("inner").asObject().set("b", 5);
    // The write went through a handle on the inner record and shows in rec, so records are shared
    // and not copied on reading.
    EXPECT_EQ(rec["inner"]["b"], Dynamic(5));
    EXPECT_EQ(ref, ObjectRef(rec));
    // A number is neither an object nor a record, and its handle is null.
    EXPECT_TRUE(ObjectRef(Dynamic(3)).isNull());
}

TEST_F(RegistryTest, FieldRefResolvesOnceAndFollowsTheValue) {
    auto t = std::make_shared<BigThing>();
    FieldRef f(ObjectRef(t), "alpha");
    ASSERT_TRUE(f.exists());
    f.set(0.5);
    EXPECT_EQ(f.getNumber(), 0.5);
    // Changes the value behind the reference's back; the next read must give 0.75 and not the 0.5
    // written before.
    t->set_alpha(0.75);
    EXPECT_EQ(f.getNumber(), 0.75);
    EXPECT_FALSE(FieldRef(ObjectRef(t), "nothing").exists());
    // A null object is accepted when the reference is made; it just does not exist, and only the
    // write below throws.
    EXPECT_FALSE(FieldRef(ObjectRef(), "x").exists());
    EXPECT_THROW(FieldRef(ObjectRef(), "x").set(1), platform::Error);
}

TEST_F(RegistryTest, EnginePointsAreRegistered) {
    auto p = flixel::math::FlxPoint::get(1, 2);
    ObjectRef ref(p);
    ref.set("x", 10);
    EXPECT_EQ(p->get_x(), 10);
    EXPECT_EQ(ref.get("y").toNumber(), 2);
    // Hands the point back to its pool, so it has to follow the last use of p and ref.
    p->put();
}

TEST_F(RegistryTest, SplitsPaths) {
    EXPECT_EQ(flixel::reflect::splitPath("a.b.c"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(flixel::reflect::splitPath("x"), (std::vector<std::string>{"x"}));
    // Empty parts are kept: two dots give three parts even with nothing between them.
    EXPECT_EQ(flixel::reflect::splitPath("a..b"), (std::vector<std::string>{"a", "", "b"}));
}

namespace {
// Not registered when a clash of names is tried, so the type itself can't be the cause of the
// error.
struct Twice {
    double a = 0;
    double b = 0;
};

}  // namespace

// A class or a class name declared twice is an error at registration, never a silent replacement
// of the first declaration (each class is declared in one place).
TEST_F(RegistryTest, DeclaringAClassTwiceIsAnError) {
    EXPECT_THROW(define<Thing>("test.ThingAgain"), platform::Error);
    // The refused name must not be left behind as an entry.
    EXPECT_EQ(Registry::findClass("test.ThingAgain"), nullptr);
    // The failed call must not register Twice either, since a later test declares it as test.Twice
    // and expects that to succeed.
    EXPECT_THROW(define<Twice>("test.Thing"), platform::Error);
    EXPECT_EQ(Registry::findClass("test.Thing")->name(), "test.Thing");
    EXPECT_THROW(define<Twice>("flixel.FlxSprite"), platform::Error);
}

namespace {
struct Holder {
    double a = 0;
    std::function<double(double, double)> combine;
    std::vector<std::shared_ptr<Vec>> shared;
    std::vector<Vec> held;
};
}  // namespace

// A member declared twice in one class is an error too; statics are a separate table.
TEST_F(RegistryTest, DeclaringAMemberTwiceIsAnError) {
    // Properties and operations share one set of names, and so do static properties and static
    // operations. The instance and static sets are separate, which is why the static a below is
    // accepted.
    auto twice = define<Twice>("test.Twice");
    twice.field("a", &Twice::a);
    // The pointer is to a different member, but the repeated name alone decides.
    EXPECT_THROW(twice.field("a", &Twice::b), platform::Error);
    EXPECT_THROW(twice.method("a", [](Twice& t) { return t.b; }), platform::Error);
    twice.staticReadOnly("a", [] { return 1; });
    EXPECT_THROW(twice.staticMethod("a", [] { return 2; }), platform::Error);
    twice.constructorOf<>();
    EXPECT_THROW(twice.constructorOf<>(), platform::Error);
}

namespace {
struct Many {
    double values[60] = {};
};
}  // namespace

// A class's name table grows as it declares members: every member stays found under its own name,
// and a name repeated among the properties and operations still raises once the table has grown.
TEST_F(RegistryTest, EveryMemberOfALargeClassIsFoundAndNoneTwice) {
    auto many = define<Many>("test.Many");
    for (int i = 0; i < 60; ++i) {
        // i is captured by value because the function is called long after the loop has ended.
        // Together with the operations, the class reaches 120 names.
        many.readOnly("value" + std::to_string(i), [i](const Many& m) { return m.values[i]; });
        many.method("times" + std::to_string(i), [i](Many& m, double k) { return m.values[i] * k; });
    }
    for (int i = 0; i < 60; i += 7) {
        // Declares a property under an operation's name, and the next check does the reverse, for
        // i = 0, 7, up to 56.
        EXPECT_THROW(many.readOnly("times" + std::to_string(i), [](const Many&) { return 0; }),
                     platform::Error);
        EXPECT_THROW(many.method("value" + std::to_string(i), [](Many&) { return 0; }), platform::Error);
    }
    auto m = std::make_shared<Many>();
    // A different value in each slot makes a look-up that lands on the wrong member visible.
    for (int i = 0; i < 60; ++i) m->values[i] = i;
    ObjectRef ref(m);
    for (int i = 0; i < 60; ++i) {
        EXPECT_EQ(ref.get("value" + std::to_string(i)).toNumber(), i);
        EXPECT_EQ(ref.call("times" + std::to_string(i), {Dynamic(2)}).toNumber(), 2 * i);
    }
    EXPECT_FALSE(ref.has("value60"));
    // The refused duplicates must not have been added, and operations are not counted here.
    EXPECT_EQ(Registry::findClass("test.Many")->properties().size(), 60u);
}

// Callbacks read as callable function values; lists of objects as list handles over the list
// itself, whose elements are the list's own objects.
TEST_F(RegistryTest, CallbacksAndListsOfObjectsByName) {
    define<Holder>("test.Holder")
        .field("combine", &Holder::combine)
        .readOnly("shared", &Holder::shared)
        .readOnly("held", &Holder::held)
        .readOnly("copy", [](const Holder& t) { return t.held; });
    auto t = std::make_shared<Holder>();
    ObjectRef ref(t);
    // An empty std::function reads as null, not as a function that fails when called.
    EXPECT_TRUE(ref.get("combine").isNull());
    t->combine = [](double a, double b) { return a * 10 + b; };
    const Dynamic fn = ref.get("combine").dynamic();
    ASSERT_TRUE(fn.isFunction());
    // 4 * 10 + 2 is 42; swapped arguments would give 24. Too few arguments, or one of the wrong
    // kind, throw below.
    EXPECT_EQ(fn.call({Dynamic(4), Dynamic(2)}), Dynamic(42.0));
    EXPECT_THROW(fn.call({Dynamic(4)}), platform::Error);
    EXPECT_THROW(fn.call({Dynamic("x"), Dynamic(2)}), platform::Error);

    // The second element is null on purpose: it counts towards the length of 2 and reads as null.
    t->shared = {std::make_shared<Vec>(), nullptr};
    t->held.resize(3);
    ObjectRef shared = ref.get("shared").asObject();
    ASSERT_NE(shared.classInfo(), nullptr);
    EXPECT_EQ(shared.classInfo()->name(), "flixel.reflect.List");
    EXPECT_EQ(shared.get("length").toNumber(), 2);
    shared.call("get", {Dynamic(0)}).asObject().set("x", 5);
    EXPECT_EQ(t->shared[0]->x, 5);
    EXPECT_TRUE(shared.call("get", {Dynamic(1)}).isNull());
    // Index 2 is just past the end and -1 lies before the start; both answer null, like the null
    // element.
    EXPECT_TRUE(shared.call("get", {Dynamic(2)}).isNull());
    EXPECT_TRUE(shared.call("get", {Dynamic(-1)}).isNull());

    ObjectRef held = ref.get("held").asObject();
    EXPECT_EQ(held.get("length").toNumber(), 3);
    ObjectRef second = held.call("get", {Dynamic(1)}).asObject();
    // Written directly in C++ after the handle was taken, so second must refer to the element in
    // the list and not to a copy.
    t->held[1].y = 7;
    EXPECT_EQ(second.get("y").toNumber(), 7);
    // The handle keeps the owner alive; a list handed out by value is a copy.
    ObjectRef copy = ref.get("copy").asObject();
    // From here on, t and ref no longer hold the Holder, and second can still read its element.
    t.reset();
    ref = ObjectRef();
    EXPECT_EQ(second.get("y").toNumber(), 7);
    copy.call("get", {Dynamic(1)}).asObject().set("y", 1);
    EXPECT_EQ(second.get("y").toNumber(), 7);
}

namespace {
// Each N makes a distinct type, so each size can be declared under a name of its own.
template <int N>
struct Sized {
    double values[N] = {};
};

// Declares N properties and N static ones, then asks for 2 * N absent names through each kind of
// look-up. Each N and each name can be used once, because a second declaration throws.
template <int N>
void expectMissingNamesEndOn(const char* name) {
    // The same checks run for three classes; this adds the class name to their failures.
    SCOPED_TRACE(name);
    auto sized = define<Sized<N>>(name);
    for (int i = 0; i < N; ++i) {
        sized.readOnly("value" + std::to_string(i), [i](const Sized<N>& s) { return s.values[i]; });
        sized.staticReadOnly("static" + std::to_string(i), [i] { return i; });
    }
    auto s = std::make_shared<Sized<N>>();
    s->values[N - 1] = 3;
    ObjectRef ref(s);
    EXPECT_EQ(ref.get("value" + std::to_string(N - 1)).toNumber(), 3);
    const auto* cls = Registry::findClass(name);
    // Inside a helper, a failed ASSERT leaves only the helper, and the calling test goes on with
    // the next size.
    ASSERT_NE(cls, nullptr);
    void* object = s.get();
    // Names whose probes start all over the table.
    for (int i = 0; i < 2 * N; ++i) {
        const std::string missing = "missing" + std::to_string(i);
        EXPECT_FALSE(ref.has(missing));
        EXPECT_TRUE(ref.get(missing).isNull());
        EXPECT_EQ(cls->findMethod(missing, object), nullptr);
        EXPECT_EQ(cls->findStatic(missing), nullptr);
        EXPECT_EQ(cls->findStaticMethod(missing), nullptr);
    }
}
}  // namespace

// A class with as many members as a name table has slots (16, 32, 64): a name it does not have
// is still answered. A fault here hangs the look-up, which the test runner's time-out reports.
TEST_F(RegistryTest, AMissingNameIsAnsweredOnAClassOfTableSize) {
    expectMissingNamesEndOn<16>("test.Sized16");
    expectMissingNamesEndOn<32>("test.Sized32");
    expectMissingNamesEndOn<64>("test.Sized64");
}
