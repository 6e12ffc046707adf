#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/FlxBasic.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/group/FlxGroup.h"
#include "engine/math/FlxPoint.h"
#include "engine/reflect/Registry.h"
#include "engine/text/FlxText.h"
#include "platform/Dynamic.h"
#include "platform/Error.h"
#include "support/HeadlessGame.h"

namespace bynamesweep {

using flixel::reflect::ClassInfo;
using flixel::reflect::MethodRef;
using flixel::reflect::ObjectRef;
using flixel::reflect::Registry;
using flixel::reflect::Value;
using platform::Dynamic;

// Every registered class, engine and game, as a hostile console line or script would use it: made
// by name, each member written with values it cannot hold, each operation called with no, hostile
// and too many arguments, and all of that again once the object is destroyed. Whatever is refused
// is refused with the registry's error; nothing crashes and no other exception gets out.

inline std::vector<Value> hostileValues() {
    const double inf = std::numeric_limits<double>::infinity();
    Dynamic record = Dynamic::record();
    record.set("x", Dynamic(std::nan("")));
    Dynamic array = Dynamic::array();
    array.push(Dynamic(INT32_MIN));
    return {
        Value(),
        Value(INT32_MIN),
        Value(INT32_MAX),
        Value(-1),
        Value(std::nan("")),
        Value(inf),
        Value(-inf),
        Value(-1e300),
        Value(true),
        Value(std::string()),
        Value(std::string("../../../../etc/passwd")),
        Value(record),
        Value(array),
        Value(Dynamic::function([](const std::vector<Dynamic>&) { return Dynamic(); })),
        // An object where one is taken (a label, a button, a member), of the most common kind.
        Value(ObjectRef(std::make_shared<flixel::FlxSprite>())),
    };
}

// What the second pass (other orders) puts in each number and object place alone: numbers past
// every range, objects of other kinds than a field takes (a group, a text, a point that is no
// engine object, a destroyed sprite) and a text of 4 MiB.
inline std::vector<Value> otherValues() {
    const double inf = std::numeric_limits<double>::infinity();
    auto destroyed = std::make_shared<flixel::FlxSprite>();
    destroyed->destroy();
    return {
        Value(std::nan("")),
        Value(inf),
        Value(-inf),
        Value(1e308),
        Value(-1e308),
        Value(INT32_MIN),
        Value(INT32_MAX),
        Value(std::string(size_t(4) << 20, 'W')),
        Value(ObjectRef(std::make_shared<flixel::group::FlxGroup>())),
        Value(ObjectRef(std::make_shared<flixel::text::FlxText>(0, 0, 0, std::string("other")))),
        Value(ObjectRef(flixel::math::FlxPoint::get(1, 1))),
        Value(ObjectRef(destroyed)),
    };
}

// Classes the sweep still finds a fault in, each with the first one found (the sanitizers stop
// there): skipped until their members refuse what they cannot hold.
inline const std::map<std::string, std::string>& stillFailing() {
    static const std::map<std::string, std::string> classes = {};
    return classes;
}

// The same for the sweep in other orders (sweepInOtherOrders).
inline const std::map<std::string, std::string>& stillFailingInOtherOrders() {
    static const std::map<std::string, std::string> classes = {};
    return classes;
}

// Operations that end the program or reach outside it, which a sweep must not run.
const std::set<std::string> NOT_CALLED = {
    "openURL",  // starts the system's browser
};

inline std::string join(const std::vector<Value>& args) {
    std::string out;
    for (const Value& v : args) {
        std::string one = !v.isObject()              ? v.dynamic().toString()
                          : v.asObject().classInfo() ? v.asObject().classInfo()->name()
                                                     : "object";
        if (one.size() > 40) one = "a text of " + std::to_string(one.size()) + " bytes";
        out += (out.empty() ? "" : ", ") + one;
    }
    return out;
}

class ByNameSweep : public ::testing::TestWithParam<std::string>, protected HeadlessGame {
protected:
    void SetUp() override {
        launch([](flixel::FlxState&) {});
        step();
    }
    void TearDown() override { close(); }

    // Runs one by-name access: the registry's error is an answer, anything else a fault.
    template <class F>
    void attempt(const std::string& what, F&& f) {
        try {
            f();
        } catch (const platform::Error&) {
        } catch (const std::exception& e) {
            ADD_FAILURE() << what << ": " << typeid(e).name() << " \"" << e.what() << "\" got out";
        }
    }

    // What the game does with the object each frame in a group: update it while it exists and is
    // active, draw it on the game's camera while it exists and is visible. Not once it has been
    // destroyed: no group holds it then.
    void runFrame(const ObjectRef& object, const std::string& what) {
        auto basic = object.as<flixel::FlxBasic>();
        if (!basic || destroyed_) return;
        if (basic->exists && basic->active)
            attempt(what + ", then update", [&] { basic->update(flixel::FlxG::elapsed); });
        if (basic->exists && basic->visible)
            attempt(what + ", then draw", [&] {
                auto cameras = basic->get_cameras();
                if (!cameras || cameras->empty()) basic->set_camera(flixel::FlxG::camera);
                basic->draw();
            });
    }

    // The operations a script may call on the object, each with plain arguments (its defaults, or
    // zeros where it has none).
    struct PlainCall {
        std::string name;
        std::vector<Value> args;
    };
    static std::vector<PlainCall> plainCalls(const ClassInfo* cls) {
        std::vector<PlainCall> calls;
        std::set<std::string> seen;
        for (const ClassInfo* c = cls; c; c = c->base())
            for (const auto& m : c->methods()) {
                if (!seen.insert(m.name).second || NOT_CALLED.count(m.name) || m.name == "destroy") continue;
                calls.push_back(
                    {m.name, std::vector<Value>(static_cast<size_t>(std::max(m.minArgs, 0)), Value(0))});
            }
        return calls;
    }
    void callPlainly(const ObjectRef& object, const PlainCall& call, const std::string& what) {
        attempt(what + ", then " + call.name, [&] { MethodRef(object, call.name).callWith(call.args); });
    }

    // Every member written with every hostile value. After each write it takes, the object runs a
    // frame and the next of its operations in turn is called; once a member has had all its values,
    // every operation is called on what the writes left. So what was stored is also used.
    void writeAll(const ObjectRef& object, const ClassInfo* cls, const std::string& label,
                  const std::vector<Value>& values = hostileValues()) {
        const auto calls = plainCalls(cls);
        size_t next = 0;
        for (const ClassInfo* c = cls; c; c = c->base())
            for (const auto& p : c->properties()) {
                if (!p.set) continue;
                bool changed = false;
                for (const Value& v : values) {
                    const std::string what = label + "." + p.name + " = " + join({v});
                    bool taken = false;
                    attempt(what, [&] {
                        object.set(p.name, v);
                        taken = true;
                    });
                    if (!taken) continue;  // a refused write left the object as it was
                    changed = true;
                    runFrame(object, what);
                    if (!calls.empty()) callPlainly(object, calls[next++ % calls.size()], what);
                }
                attempt(label + "." + p.name, [&] { object.get(p.name); });
                if (changed)
                    for (const PlainCall& call : calls)
                        callPlainly(object, call, label + "." + p.name + " written");
            }
    }

    void callAll(const ObjectRef& object, const ClassInfo* cls, const std::string& label, bool hostile) {
        const auto values = hostileValues();
        std::set<std::string> seen;
        for (const ClassInfo* c = cls; c; c = c->base())
            for (const auto& m : c->methods()) {
                if (!seen.insert(m.name).second || NOT_CALLED.count(m.name) || m.name == "destroy") continue;
                callOne(MethodRef(object, m.name), m, label, hostile ? values : std::vector<Value>{});
                runFrame(object, label + "." + m.name);
            }
    }

    void callOne(const MethodRef& ref, const flixel::reflect::Method& m, const std::string& label,
                 const std::vector<Value>& values) {
        const std::string name = label + "." + m.name;
        attempt(name + "()", [&] { ref.callWith({}); });
        const size_t n = m.maxArgs < 0 ? 3 : static_cast<size_t>(m.maxArgs);
        for (const Value& v : values) {
            std::vector<Value> args(n, v);
            attempt(name + "(" + join(args) + ")", [&] { ref.callWith(args); });
        }
        if (m.maxArgs >= 0) {
            std::vector<Value> tooMany(n + 1, Value(0));
            attempt(name + " with too many", [&] { ref.callWith(tooMany); });
        }
    }

    bool destroyed_ = false;  // the swept instance

    // Arguments that make an instance of a class whose constructor takes none of the simple ones
    // (a path and a number, a list of lines, a container); none by default.
    virtual std::vector<Value> madeWith(const std::string& /*cls*/) { return {}; }
    // Runs after the statics' sweep, before the instance is made (a static operation may have put
    // back what the instance is to be made on).
    virtual void beforeMaking() {}

    // An instance by the class's constructor with simple arguments (the program's own, else the
    // fewest of one simple value), with the arguments that made it.
    ObjectRef makePlainly(const ClassInfo* cls, std::vector<Value>& used) {
        ObjectRef made;
        if (const auto args = madeWith(cls->name()); !args.empty()) {
            attempt(cls->name() + ".new(" + join(args) + ")", [&] { made = cls->createWith(args); });
            used = args;
        }
        const std::vector<Value> plain = {Value(0), Value(1), Value(std::string()), Value()};
        const int most = cls->_factoryMax < 0 ? 3 : cls->_factoryMax;
        for (int n = cls->_factoryMin; n <= most && made.isNull(); ++n)
            for (const Value& v : plain) {
                used.assign(static_cast<size_t>(n), v);
                attempt(cls->name() + ".new", [&] { made = cls->createWith(used); });
                if (!made.isNull()) break;
            }
        return made;
    }

    // An instance by the class's constructor, trying simple arguments; hostile ones are tried too.
    ObjectRef make(const ClassInfo* cls) {
        std::vector<Value> used;
        ObjectRef made = makePlainly(cls, used);
        const int most = cls->_factoryMax < 0 ? 3 : cls->_factoryMax;
        for (const Value& v : hostileValues())
            for (int n : {std::max(cls->_factoryMin, 1), most})
                if (n <= most) {
                    std::vector<Value> args(static_cast<size_t>(n), v);
                    attempt(cls->name() + ".new(" + join(args) + ")", [&] {
                        ObjectRef o = cls->createWith(args);
                        if (auto basic = o.as<flixel::FlxBasic>()) basic->destroy();
                    });
                }
        if (cls->_factoryMax >= 0)
            attempt(cls->name() + ".new with too many", [&] {
                cls->createWith(std::vector<Value>(static_cast<size_t>(cls->_factoryMax) + 1, Value(0)));
            });
        return made;
    }

    // The statics: each written with hostile values, each static operation called with them, and a
    // frame run after each, so what is stored is also used.
    void sweepStatics(const ClassInfo* cls) {
        ObjectRef statics = ObjectRef::ofClass(cls);
        const auto values = hostileValues();
        for (const auto& p : cls->statics()) {
            if (!p.set) continue;
            for (const Value& v : values) {
                Value before;
                attempt(cls->name() + "." + p.name, [&] { before = statics.get(p.name); });
                attempt(cls->name() + "." + p.name + " = " + join({v}), [&] { statics.set(p.name, v); });
                step();
                attempt(cls->name() + "." + p.name + " put back", [&] { statics.set(p.name, before); });
            }
        }
        for (const auto& m : cls->staticMethods()) {
            if (NOT_CALLED.count(m.name)) continue;
            callOne(MethodRef(statics, m.name), m, cls->name(), values);
        }
        step();
    }

    // The whole sweep of one class.
    void sweep(const std::string& name) {
        if (auto known = stillFailing().find(name); known != stillFailing().end())
            GTEST_SKIP() << "a known fault: " << known->second;
        const ClassInfo* cls = Registry::findClass(name);
        ASSERT_NE(cls, nullptr);
        sweepStatics(cls);
        if (!cls->creatable()) return;
        beforeMaking();
        ObjectRef object = make(cls);
        if (object.isNull()) return;  // no simple arguments make one
        const ClassInfo* actual = object.classInfo() ? object.classInfo() : cls;
        auto basic = object.as<flixel::FlxBasic>();
        // In the running screen, so that what was written is also updated and drawn.
        if (basic) attempt("add", [&] { game->_state->add(basic); });
        writeAll(object, actual, cls->name());
        callAll(object, actual, cls->name(), true);
        step();
        if (basic) attempt("remove", [&] { game->_state->remove(basic, true); });

        attempt(cls->name() + ".destroy", [&] { object.call("destroy"); });
        destroyed_ = true;
        writeAll(object, actual, cls->name() + " (destroyed)");
        callAll(object, actual, cls->name() + " (destroyed)", false);
        attempt(cls->name() + ".destroy again", [&] { object.call("destroy"); });
    }

    // Argument lists of `count` places, each with one of the values in place `at` and the plain
    // arguments elsewhere (those given, then the defaults, then zeros).
    static std::vector<std::vector<Value>> onePlaceEach(const std::vector<Value>& given,
                                                        const std::vector<Value>& defaults, int minArgs,
                                                        int maxArgs, const std::vector<Value>& values) {
        const size_t count =
            std::max(given.size(), static_cast<size_t>(maxArgs < 0 ? std::max(minArgs, 3) : maxArgs));
        std::vector<Value> plain(count, Value(0));
        for (size_t i = 0; i < count; ++i) {
            if (i < given.size())
                plain[i] = given[i];
            else if (static_cast<int>(i) >= minArgs && i - static_cast<size_t>(minArgs) < defaults.size())
                plain[i] = defaults[i - static_cast<size_t>(minArgs)];
        }
        std::vector<std::vector<Value>> lists;
        for (size_t at = 0; at < count; ++at)
            for (const Value& v : values) {
                lists.push_back(plain);
                lists.back()[at] = v;
            }
        return lists;
    }

    // Each operation with each value alone in each of its places, a frame after each call.
    void callEachPlace(const ObjectRef& object, const ClassInfo* cls, const std::string& label,
                       const std::vector<Value>& values) {
        std::set<std::string> seen;
        for (const ClassInfo* c = cls; c; c = c->base())
            for (const auto& m : c->methods()) {
                if (!seen.insert(m.name).second || NOT_CALLED.count(m.name) || m.name == "destroy") continue;
                const MethodRef ref(object, m.name);
                auto lists = onePlaceEach({}, m.defaults, m.minArgs, m.maxArgs, values);
                if (lists.empty()) lists.emplace_back();  // an operation of no arguments
                for (const auto& args : lists) {
                    const std::string what = label + "." + m.name + "(" + join(args) + ")";
                    attempt(what, [&] { ref.callWith(args); });
                    runFrame(object, what);
                }
            }
    }

    // The sweep again in the orders the first one does not take, with the values of otherValues()
    // each alone in one place: operations on a fresh object before any write, writes past every
    // range and of other kinds of object, each followed by a frame; destroyed twice in a row; then
    // writes and operations on what the destroys left.
    void sweepInOtherOrders(const std::string& name) {
        for (const auto* failing : {&stillFailing(), &stillFailingInOtherOrders()})
            if (auto known = failing->find(name); known != failing->end())
                GTEST_SKIP() << "a known fault: " << known->second;
        const ClassInfo* cls = Registry::findClass(name);
        ASSERT_NE(cls, nullptr);
        if (!cls->creatable()) return;
        beforeMaking();
        const auto values = otherValues();
        std::vector<Value> used;
        ObjectRef object = makePlainly(cls, used);
        for (const auto& args :
             onePlaceEach(used, cls->_factoryDefaults, cls->_factoryMin, cls->_factoryMax, values))
            attempt(name + ".new(" + join(args) + ")", [&] {
                ObjectRef o = cls->createWith(args);
                if (auto basic = o.as<flixel::FlxBasic>()) basic->destroy();
            });
        if (object.isNull()) return;
        const ClassInfo* actual = object.classInfo() ? object.classInfo() : cls;
        auto basic = object.as<flixel::FlxBasic>();
        if (basic) attempt("add", [&] { game->_state->add(basic); });
        callEachPlace(object, actual, name + " (fresh)", values);
        step();
        writeAll(object, actual, name, values);
        step();
        if (basic) attempt("remove", [&] { game->_state->remove(basic, true); });

        attempt(name + ".destroy", [&] { object.call("destroy"); });
        attempt(name + ".destroy again", [&] { object.call("destroy"); });
        destroyed_ = true;
        auto all = hostileValues();
        all.insert(all.end(), values.begin(), values.end());
        writeAll(object, actual, name + " (destroyed twice)", all);
        callEachPlace(object, actual, name + " (destroyed twice)", values);
        step();
    }
};

inline std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

}  // namespace bynamesweep
