#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/reflect/Registry.h"
#include "platform/Dynamic.h"

// Tables of by-name accesses: each row names a class, a member and what is done with it, and the
// result expected. An object result is compared field by field against a record.
namespace bynametable {

using flixel::reflect::MethodRef;
using flixel::reflect::ObjectRef;
using flixel::reflect::Registry;
using flixel::reflect::Value;
using platform::Dynamic;

enum class Op {
    Get,         // read the field of an instance
    Set,         // write args[0], then read the field back
    Call,        // call the operation with args
    StaticGet,   // read a static
    StaticSet,   // write args[0] into a static, then read it back
    StaticCall,  // call a static operation
    New,         // make an instance with args
};

struct Row {
    const char* cls;
    const char* member;
    Op op;
    std::vector<Dynamic> args;
    Dynamic expected;  // a number, string, bool, null, or a record of the fields of an object result
    // When set, the access raises a platform::Error whose message contains this text.
    const char* error = nullptr;
    // The instance's constructor arguments (for instance rows).
    std::vector<Dynamic> with = {};
};

inline std::string describe(const Row& r) {
    return std::string(r.cls) + "." + r.member;
}

// Compares a result with the row's expectation (numbers within 1e-9).
inline void expectResult(const Row& r, const Value& got) {
    if (r.expected.isRecord()) {
        ASSERT_TRUE(got.isObject()) << describe(r) << ": expected an object";
        ObjectRef o = got.asObject();
        for (const auto& [field, want] : r.expected.asRecord().entries()) {
            Value v = o.get(field);
            if (want.isNumber())
                EXPECT_NEAR(v.toNumber(), want.asFloat(), 1e-9) << describe(r) << " ." << field;
            else
                EXPECT_EQ(v.dynamic(), want) << describe(r) << " ." << field;
        }
    } else if (r.expected.isNumber()) {
        EXPECT_NEAR(got.toNumber(), r.expected.asFloat(), 1e-9) << describe(r);
    } else {
        EXPECT_EQ(got.dynamic(), r.expected) << describe(r) << " gave " << got.dynamic().toString();
    }
}

inline Value run(const Row& r, const ObjectRef& instance) {
    ObjectRef statics = ObjectRef::ofClass(r.cls);
    switch (r.op) {
        case Op::Get:
            return instance.get(r.member);
        case Op::Set:
            instance.set(r.member, r.args.at(0));
            return instance.get(r.member);
        case Op::Call:
            return MethodRef(instance, r.member).call(r.args);
        case Op::StaticGet:
            return statics.get(r.member);
        case Op::StaticSet:
            statics.set(r.member, r.args.at(0));
            return statics.get(r.member);
        case Op::StaticCall:
            return MethodRef(statics, r.member).call(r.args);
        case Op::New:
            return Value(Registry::findClass(r.cls)->create(r.args));
    }
    return Value();
}

// Runs every row. Instances come from the class's constructor by name unless `make` gives one.
inline void runTable(const std::vector<Row>& rows,
                     const std::function<ObjectRef(const Row&)>& make = nullptr) {
    for (const Row& r : rows) {
        SCOPED_TRACE(describe(r));
        const flixel::reflect::ClassInfo* cls = Registry::findClass(r.cls);
        ASSERT_NE(cls, nullptr) << r.cls << " is not registered";
        ObjectRef instance;
        if (r.op == Op::Get || r.op == Op::Set || r.op == Op::Call) {
            instance = make ? make(r) : ObjectRef();
            if (!instance) instance = cls->create(r.with);
            ASSERT_FALSE(instance.isNull()) << "no instance of " << r.cls;
        }
        if (r.error) {
            try {
                run(r, instance);
                ADD_FAILURE() << describe(r) << ": no error";
            } catch (const platform::Error& e) {
                EXPECT_NE(std::string(e.what()).find(r.error), std::string::npos)
                    << describe(r) << ": \"" << e.what() << "\"";
            }
        } else {
            expectResult(r, run(r, instance));
        }
    }
}

inline Dynamic rec(std::initializer_list<std::pair<std::string, Dynamic>> fields) {
    return flixel::reflect::record(fields);
}

// The numbers of an array read by name (arrays compare by identity, so tests compare these).
inline std::vector<double> numbers(const Value& v) {
    std::vector<double> out;
    if (v.dynamic().isArray())
        for (const Dynamic& d : v.dynamic().asArray()) out.push_back(d.isNumber() ? d.asFloat() : NAN);
    return out;
}

}  // namespace bynametable
