#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <new>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Dynamic.h"
#include "platform/Error.h"

// Reaching the fields of engine objects by name ("x", "scale.x"), for tweens, scripts and layouts.
//
// Each class declares the properties that may be reached by name, with a getter and, unless it is
// read-only, a setter; a write by name runs the setter exactly as an ordinary assignment does.
// Only declared properties are reachable, and nothing is created by name but through a class's
// declared constructor (`constructor`, `ClassInfo::create`). A class is registered
// under its full dotted name and inherits the properties of its registered base:
//
//     reflect::define<FlxObject>("flixel.FlxObject")
//         .extends<FlxBasic>()
//         .property("x", &FlxObject::x, &FlxObject::set_x)   // read the field, write through the setter
//         .field("mass", &FlxObject::mass)                   // plain field, read and written directly
//         .property("width", &FlxObject::get_width, &FlxObject::set_width)
//         .object("scrollFactor", &FlxObject::scrollFactor); // an object a path may walk through
//
// Statics are declared the same way (`staticField`, `staticProperty`, `staticReadOnly`) and are
// reached through the class itself: `ObjectRef::ofClass("flixel.FlxG").set("updateFramerate", 30)`.
//
// Values pass as platform::Dynamic; an object-valued property reads as an ObjectRef. Look-ups by
// name happen once, when a FieldRef is made; reading and writing through it afterwards is a call
// through the stored accessor.
namespace flixel {
class FlxBasic;
namespace math {
class FlxPoint;
}
}  // namespace flixel

namespace flixel::reflect {

class ClassInfo;
class Value;

struct Property;
struct Method;

namespace detail {
// The members of a class by name: its properties and operations together (or its statics and
// static operations), so a name is checked and added in one probe. An open-addressed table of
// (hash, kind and position in the class's list); adding a member stores one number (no node and no
// copy of the name), and a look-up compares names only where the hashes agree.
class NameIndex {
public:
    struct Hit {
        const Property* property = nullptr;
        const Method* method = nullptr;
    };
    // `hash` is hash(name): a look-up through a class chain hashes the name once.
    static uint32_t hash(std::string_view name);
    Hit find(std::string_view name, uint32_t hash, const std::vector<Property>& properties,
             const std::vector<Method>& methods) const;
    Hit find(std::string_view name, const std::vector<Property>& properties,
             const std::vector<Method>& methods) const {
        return find(name, hash(name), properties, methods);
    }
    // Indexes the member about to be added at `position` of its list; false when the name is taken.
    bool add(std::string_view name, bool isMethod, size_t position, const std::vector<Property>& properties,
             const std::vector<Method>& methods);

private:
    void grow();

    std::vector<uint64_t> _slots;  // 0: empty; else hash << 32 | kind << 31 | position + 1
    uint32_t _count = 0;
};
}  // namespace detail

namespace detail {
// The roots of the engine's registered hierarchies. An object of a class that was never declared
// (a game's own sprite subclass) is reached through its root and seen as its deepest declared base.
struct NoRoot {};
inline NoRoot rootOf(const void*) {
    return {};
}
inline const FlxBasic* rootOf(const FlxBasic* p) {
    return p;
}
inline const math::FlxPoint* rootOf(const math::FlxPoint* p) {
    return p;
}
}  // namespace detail

// Something with named fields: an instance of a registered class, or a dynamic record. It keeps
// what it refers to alive, as a reference held by a game object would; an object reached through
// a field of another keeps its parent alive instead.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    // An instance, described by the most derived registered class it belongs to.
    template <class T, std::enable_if_t<std::is_class_v<T>, int> = 0>
    ObjectRef(const std::shared_ptr<T>& object);
    // A record (or the object a handle record stands for, see detail::plainOf); any other kind
    // of dynamic value gives a null reference.
    ObjectRef(const platform::Dynamic& value);
    ObjectRef(std::shared_ptr<platform::DynamicRecord> record);
    // The statics of a registered class (null when no class has that name).
    static ObjectRef ofClass(const ClassInfo* cls);
    static ObjectRef ofClass(const std::string& dottedName);

    // An instance that is not owned by a shared_ptr (or whose owner outlives every use of the
    // reference): not kept alive.
    template <class T>
    static ObjectRef borrow(T* object) {
        return of(std::shared_ptr<T>(std::shared_ptr<T>(), object));
    }
    // An object living inside another (a member held by value): keeps the owner alive.
    template <class T>
    static ObjectRef member(const ObjectRef& owner, T* object) {
        return of(std::shared_ptr<T>(owner._keep, object));
    }

    // A pointer into the object (a member it holds) that keeps the object alive as this does.
    template <class T>
    std::shared_ptr<T> alias(T* inside) const {
        return std::shared_ptr<T>(_keep, inside);
    }

    bool isNull() const { return _keep.get() == nullptr && !_record && !_staticsOf; }
    // The class whose statics this reference stands for, or null.
    const ClassInfo* staticsOf() const { return _staticsOf; }
    explicit operator bool() const { return !isNull(); }
    bool isRecord() const { return _record != nullptr; }
    // The class describing the object; null for records and for instances of unregistered classes.
    const ClassInfo* classInfo() const { return _class; }
    // The address of the whole object: two references to the same object compare equal.
    const void* identity() const { return _identity; }
    bool operator==(const ObjectRef& other) const { return _identity == other._identity; }
    bool operator!=(const ObjectRef& other) const { return _identity != other._identity; }

    // The object as a T, when its class is T or derives from it (or, for an unregistered class,
    // when it was given as a T); null otherwise.
    template <class T>
    std::shared_ptr<T> as() const;
    const std::shared_ptr<platform::DynamicRecord>& record() const { return _record; }

    // Whether the object has a field of that name (a record: whether the field is set).
    bool has(const std::string& name) const;
    // Reads by name; a missing field reads as null.
    Value get(const std::string& name) const;
    // Writes by name through the setter. Raises platform::Error for a missing or read-only field
    // or a value of the wrong kind.
    void set(const std::string& name, const Value& value) const;
    // Calls an operation by name (see MethodRef); raises platform::Error when there is none.
    Value call(const std::string& name, const std::vector<platform::Dynamic>& args = {}) const;
    Value callWith(const std::string& name, const std::vector<Value>& args) const;

private:
    friend class ClassInfo;
    friend class FieldRef;
    friend class MethodRef;
    template <class T>
    static ObjectRef of(const std::shared_ptr<T>& object);

    std::shared_ptr<void> _keep;  // points at the object as its class expects (aliasing owner)
    const ClassInfo* _class = nullptr;
    const void* _identity = nullptr;
    std::shared_ptr<platform::DynamicRecord> _record;
    const ClassInfo* _staticsOf = nullptr;
};

// What a read by name gives: a plain dynamic value or an object.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(platform::Dynamic value) : _dynamic(std::move(value)) {}
    Value(ObjectRef object) : _object(std::move(object)) {}
    template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
    Value(T v) : _dynamic(v) {}
    Value(const char* v) : _dynamic(v) {}
    Value(std::string v) : _dynamic(std::move(v)) {}

    bool isNull() const { return _object.isNull() && _dynamic.isNull(); }
    // Records count as objects, so a path can walk through them.
    bool isObject() const { return !_object.isNull() || _dynamic.isRecord(); }
    ObjectRef asObject() const { return _object.isNull() ? ObjectRef(_dynamic) : _object; }
    // The plain value (null for an instance).
    const platform::Dynamic& dynamic() const { return _dynamic; }
    // The value as a number: NaN for anything that is not a number (booleans included).
    double toNumber() const;

private:
    platform::Dynamic _dynamic;
    ObjectRef _object;
};

// A list of objects reached by name (a group's members, a manager's list): its length and its
// elements by index, each the list's own object, so a write to an element's field changes the
// element in the list. Registered as "flixel.reflect.List" with `length` and `get(index)`. It
// keeps the list's owner alive; the list itself is not written through it.
class ListRef {
public:
    int32_t length() const { return _list ? static_cast<int32_t>(_length(_list.get())) : 0; }
    // The element at `index`; null outside the list (a negative index included).
    Value get(int32_t index) const {
        if (!_list || index < 0 || static_cast<size_t>(index) >= _length(_list.get())) return Value();
        return _at(_list, static_cast<size_t>(index));
    }

    // Internal: made by the conversions below.
    std::shared_ptr<const void> _list;
    size_t (*_length)(const void* list) = nullptr;
    Value (*_at)(const std::shared_ptr<const void>& list, size_t index) = nullptr;
};

// One declared property. The accessors take a pointer to the declaring class.
struct Property {
    std::string name;
    std::function<Value(const ObjectRef& self, void* object)> get;
    std::function<void(void* object, const Value& value)> set;  // empty: read-only
};

namespace detail {
// The function an operation was declared with, kept in place when it is small and trivially
// copyable (a member function pointer, a function pointer, a lambda with a few plain captures),
// else in a block of its own.
struct StoredFunction {
    template <class F>
    static constexpr bool inPlace = sizeof(F) <= 16 &&
                                    alignof(F) <= alignof(void*) && std::is_trivially_copyable_v<F>;

    template <class F>
    static StoredFunction of(const F& f) {
        StoredFunction s;
        if constexpr (inPlace<F>) {
            new (s._bytes) F(f);
        } else {
            s._held = std::make_shared<const F>(f);
        }
        return s;
    }
    template <class F>
    const F& get() const {
        if constexpr (inPlace<F>) {
            return *std::launder(reinterpret_cast<const F*>(_bytes));
        } else {
            return *static_cast<const F*>(_held.get());
        }
    }

    alignas(void*) unsigned char _bytes[16] = {};
    std::shared_ptr<const void> _held;
};
}  // namespace detail

// One declared operation. `call` takes the operation itself (it holds the declared function), a
// pointer to the declaring class (ignored for statics) and the arguments; the count has been
// checked against minArgs..maxArgs (maxArgs < 0: any number). Missing trailing arguments take
// `defaults`.
struct Method {
    std::string name;
    int minArgs = 0;
    int maxArgs = -1;
    std::vector<Value> defaults;
    const ClassInfo* owner = nullptr;  // the declaring class, for messages
    Value (*call)(const Method& m, const ObjectRef& self, void* object, const Value* args,
                  size_t count) = nullptr;
    detail::StoredFunction function;
};

// A registered class: its dotted name, its own properties and its registered base.
class ClassInfo {
public:
    const std::string& name() const { return _name; }
    const ClassInfo* base() const { return _base; }
    // Own properties only, in declaration order.
    const std::vector<Property>& properties() const { return _properties; }
    // Statics, in declaration order (not inherited). Their accessors ignore the object pointer.
    const std::vector<Property>& statics() const { return _statics; }
    const Property* findStatic(const std::string& name) const;
    // Own operations and static operations, in declaration order.
    const std::vector<Method>& methods() const { return _methods; }
    const std::vector<Method>& staticMethods() const { return _staticMethods; }
    // An operation here or in a base (`object` adjusted as for find), or a static one of this class.
    const Method* findMethod(const std::string& name, void*& object) const;
    const Method* findStaticMethod(const std::string& name) const;
    // Whether the class declares a constructor.
    bool creatable() const { return static_cast<bool>(_factory); }
    // Where the class was declared by name: the define<T>() call (its file as the compiler was
    // given it, absolute or relative to the build folder). Empty for a class not declared.
    const std::source_location& declaredAt() const { return _declaredAt; }

    // Finds a property here or in a base; `object` (a pointer to this class) is adjusted to the
    // class that declares it.
    const Property* find(const std::string& name, void*& object) const;
    bool isA(const ClassInfo* other) const;
    // A new instance made from the arguments by the class's declared constructor; null when the
    // class declares none. Raises platform::Error for arguments the constructor does not take.
    ObjectRef create(const std::vector<platform::Dynamic>& args) const;
    // The same with arguments that may be objects.
    ObjectRef createWith(const std::vector<Value>& args) const;

    // Internal: used by the builder and by ObjectRef.
    ClassInfo(std::type_index type) : _type(type) {}
    std::type_index _type;
    std::string _name;
    std::source_location _declaredAt;
    const ClassInfo* _base = nullptr;
    void* (*_toBase)(void*) = nullptr;
    // For polymorphic classes: the object as this class, given as its base, or null when it is not
    // one of these.
    void* (*_fromBase)(void*) = nullptr;
    std::vector<Property> _properties;
    std::vector<Method> _methods;
    detail::NameIndex _index;  // properties and operations
    std::vector<Property> _statics;
    std::vector<Method> _staticMethods;
    detail::NameIndex _staticIndex;  // statics and static operations
    // The constructor: takes the class, the arguments and the defaults of the trailing ones.
    std::function<ObjectRef(const ClassInfo& cls, const Value* args, size_t count)> _factory;
    std::vector<Value> _factoryDefaults;
    int _factoryMin = 0;
    int _factoryMax = -1;
    // Whether an object of this class (given as this class) has been destroyed; empty when the
    // class does not tell (a base's answer then stands).
    std::function<bool(const void* object)> _destroyed;
};

// The class table.
class Registry {
public:
    // The description of T, made empty on first use (registration order does not matter).
    template <class T>
    static ClassInfo& classOf() {
        static ClassInfo& info = registerType(typeid(T));
        return info;
    }
    // The registered class of that dotted name, or null.
    static const ClassInfo* findClass(const std::string& dottedName);
    // The class registered for exactly this dynamic type, or null.
    static const ClassInfo* findType(const std::type_info& type);
    // The deepest registered class the object belongs to, given as a pointer to its static class
    // `from`; `object` is adjusted to that class. Cached per static and dynamic type.
    static const ClassInfo* mostDerived(const ClassInfo& from, void*& object,
                                        const std::type_info& dynamicType);
    // Runs the engine's own registrations once (the static library would otherwise drop them).
    static void ensureBuiltins();

    // Internal.
    static ClassInfo& registerType(const std::type_info& type);
    // Names a class once: a class declared twice, or a name taken by another class, raises
    // platform::Error (each class is declared in one place).
    static void setName(ClassInfo& info, std::string_view name);
    // A second dotted name for a registered class (a type that is another class under its own name).
    static void addAlias(ClassInfo& info, std::string_view name);
    // Raises platform::Error when the class already declares a member of that name (statics and
    // instance members are separate).
    static void checkNewMember(const ClassInfo& info, std::string_view name, bool isStatic);
    // Every dotted name a class is found under (aliases included), sorted.
    static std::vector<std::string> classNames();
    // Every registered class once, in no particular order.
    static std::vector<const ClassInfo*> classes();
};

namespace detail {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Value classes that stand for an integer (colours): made from one and convertible back.
template <class D>
constexpr bool isIntLike =
    std::is_class_v<D>&& std::is_constructible_v<D, int32_t>&& std::is_convertible_v<D, int32_t>;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsFunction : std::false_type {};
template <class R, class... A>
struct IsFunction<std::function<R(A...)>> : std::true_type {};

// Classes passed by reference (an FlxPoint&) rather than by value: anything that is not a plain
// value type of the conversions below.
template <class D>
constexpr bool isObjectClass =
    std::is_class_v<D> && !std::is_same_v<D, Value> && !std::is_same_v<D, platform::Dynamic> &&
    !std::is_same_v<D, std::string> && !std::is_same_v<D, std::string_view> && !IsSharedPtr<D>::value &&
    !IsOptional<D>::value && !IsVector<D>::value && !IsFunction<D>::value && !isIntLike<D>;

// The elements of a list that reads as a list handle: objects, held by value or shared.
template <class E>
struct IsSharedObject : std::false_type {};
template <class E>
struct IsSharedObject<std::shared_ptr<E>> : std::is_class<E> {};
template <class L>
struct IsSharedObjectList : std::false_type {};
template <class E, class A>
struct IsSharedObjectList<std::vector<std::shared_ptr<E>, A>> : std::is_class<E> {};
template <class L>
struct IsObjectList : std::false_type {};
template <class E, class A>
struct IsObjectList<std::vector<E, A>> : std::bool_constant<isObjectClass<E> || IsSharedObject<E>::value> {};
// A shared pointer to a list of objects (a camera list), and one to a list of shared objects.
template <class P>
struct IsSharedObjectListPtr : std::false_type {};
template <class L>
struct IsSharedObjectListPtr<std::shared_ptr<L>> : IsObjectList<std::remove_cv_t<L>> {};
template <class P>
struct IsSharedSharedListPtr : std::false_type {};
template <class L>
struct IsSharedSharedListPtr<std::shared_ptr<L>> : IsSharedObjectList<std::remove_cv_t<L>> {};
template <class R>
Value toValue(const ObjectRef& owner, R&& r);

// A list handle over `list` (a std::vector of objects, kept alive by the pointer).
template <class L>
Value listOf(std::shared_ptr<const void> list) {
    auto handle = std::make_shared<ListRef>();
    handle->_list = std::move(list);
    handle->_length = [](const void* l) { return static_cast<const L*>(l)->size(); };
    handle->_at = [](const std::shared_ptr<const void>& l, size_t i) -> Value {
        const auto& items = *static_cast<const L*>(l.get());
        using E = typename L::value_type;
        if constexpr (IsSharedPtr<E>::value) {
            if (!items[i]) return Value();
            return Value(ObjectRef(items[i]));
        } else {
            return Value(
                ObjectRef(std::shared_ptr<E>(std::const_pointer_cast<void>(l), const_cast<E*>(&items[i]))));
        }
    };
    return Value(ObjectRef(std::shared_ptr<ListRef>(std::move(handle))));
}

// A function value calling an engine callback with arguments converted as an operation's are.
template <class R, class... A>
platform::Dynamic callableOf(const std::function<R(A...)>& f);

// Converts what a getter returns into a Value. `owner` keeps a member held by value alive.
template <class R>
Value toValue(const ObjectRef& owner, R&& r) {
    using D = std::remove_cv_t<std::remove_reference_t<R>>;
    if constexpr (std::is_same_v<D, Value>) {
        return r;
    } else if constexpr (std::is_same_v<D, platform::Dynamic> || std::is_same_v<D, std::string> ||
                         std::is_same_v<D, bool>) {
        return Value(platform::Dynamic(r));
    } else if constexpr (std::is_same_v<D, std::string_view>) {
        return Value(platform::Dynamic(std::string(r)));
    } else if constexpr (std::is_enum_v<D>) {
        return Value(platform::Dynamic(static_cast<int32_t>(r)));
    } else if constexpr (std::is_integral_v<D>) {
        return Value(platform::Dynamic(static_cast<int32_t>(r)));
    } else if constexpr (std::is_floating_point_v<D>) {
        return Value(platform::Dynamic(static_cast<double>(r)));
    } else if constexpr (std::is_class_v<D> && std::is_convertible_v<D, int32_t> && !IsSharedPtr<D>::value) {
        // Value classes that stand for an integer (colours).
        return Value(platform::Dynamic(static_cast<int32_t>(r)));
    } else if constexpr (IsOptional<D>::value) {
        if (!r) return Value();
        return toValue(owner, *r);
    } else if constexpr (IsSharedObjectListPtr<D>::value) {
        // A shared list of objects (a camera list): a list handle over it, keeping it alive.
        if (!r) return Value();
        return listOf<std::remove_cv_t<typename D::element_type>>(std::shared_ptr<const void>(r, r.get()));
    } else if constexpr (IsSharedPtr<D>::value) {
        if (!r) return Value();
        return Value(ObjectRef(r));
    } else if constexpr (IsObjectList<D>::value) {
        // Lists of objects read as a list handle over the list itself (a copy when the getter
        // hands out a temporary).
        if constexpr (std::is_lvalue_reference_v<R>) {
            return listOf<D>(owner.alias(static_cast<const void*>(&r)));
        } else {
            return listOf<D>(std::make_shared<const D>(std::move(r)));
        }
    } else if constexpr (IsVector<D>::value) {
        // Lists of plain values read as arrays (a copy).
        platform::DynamicArray items;
        items.reserve(r.size());
        for (const auto& item : r) items.push_back(toValue(owner, item).dynamic());
        return Value(platform::Dynamic(std::move(items)));
    } else if constexpr (IsFunction<D>::value) {
        // A callback reads as a function value calling it (null when none is set).
        if (!r) return Value();
        return Value(callableOf(r));
    } else if constexpr (std::is_pointer_v<D> &&
                         !std::is_class_v<std::remove_cv_t<std::remove_pointer_t<D>>>) {
        if (!r) return Value();
        return toValue(owner, *r);
    } else if constexpr (std::is_pointer_v<D> &&
                         (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<D>>, std::string> ||
                          IsVector<std::remove_cv_t<std::remove_pointer_t<D>>>::value)) {
        if (!r) return Value();
        return toValue(owner, *r);
    } else if constexpr (std::is_pointer_v<D>) {
        if (!r) return Value();
        using P = std::remove_cv_t<std::remove_pointer_t<D>>;
        return Value(ObjectRef::member(owner, const_cast<P*>(r)));
    } else if constexpr (std::is_class_v<D> && std::is_lvalue_reference_v<R>) {
        return Value(ObjectRef::member(owner, const_cast<D*>(&r)));
    } else {
        static_assert(std::is_class_v<D> && !std::is_class_v<D>,
                      "no conversion of this property type to a dynamic value");
        return Value();
    }
}

// A value of the wrong kind for a property or an argument; whoever knows the member adds its name.
class KindError : public platform::Error {
public:
    using platform::Error::Error;
};
[[noreturn]] void wrongKind(const char* expected, const Value& value);
// A number for an integer member: NaN and the infinities, which no integer holds, are refused; a
// finite number is truncated as the number rules say.
int32_t intOf(const Value& value);

template <class V>
std::remove_cv_t<std::remove_reference_t<V>> fromValue(const Value& v);

// A value handed to a function value: an engine object goes as a handle, an empty record that
// stands for the object wherever the registry is given it back (ObjectRef(handle) is the object)
// and keeps it alive while the record lives.
platform::Dynamic plainOf(const Value& value);

// A callback given by name: a function value, called with the engine's arguments as dynamics.
template <class R, class... A>
std::function<R(A...)> toCallback(const Value& v) {
    const platform::Dynamic& d = v.dynamic();
    if (v.isNull()) return {};
    if (!d.isFunction()) wrongKind("Function", v);
    return [d](A... a) -> R {
        platform::Dynamic result = d.call({plainOf(toValue(ObjectRef(), a))...});
        if constexpr (!std::is_void_v<R>) return fromValue<R>(Value(result));
    };
}
template <class F>
struct CallbackOf;
template <class R, class... A>
struct CallbackOf<std::function<R(A...)>> {
    static std::function<R(A...)> from(const Value& v) { return toCallback<R, A...>(v); }
};

// Converts a written value to the setter's parameter type.
template <class V>
std::remove_cv_t<std::remove_reference_t<V>> fromValue(const Value& v) {
    using D = std::remove_cv_t<std::remove_reference_t<V>>;
    const platform::Dynamic& d = v.dynamic();
    if constexpr (std::is_same_v<D, Value>) {
        return v;
    } else if constexpr (std::is_same_v<D, platform::Dynamic>) {
        return d;
    } else if constexpr (std::is_same_v<D, bool>) {
        if (!d.isBool()) wrongKind("Bool", v);
        return d.asBool();
    } else if constexpr (std::is_enum_v<D>) {
        return static_cast<D>(intOf(v));
    } else if constexpr (std::is_integral_v<D>) {
        // A computed number stored into an integer field is truncated as the number rules say.
        return static_cast<D>(intOf(v));
    } else if constexpr (std::is_floating_point_v<D>) {
        if (!d.isNumber()) wrongKind("Float", v);
        return static_cast<D>(d.asFloat());
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (!d.isString()) wrongKind("String", v);
        return d.asString();
    } else if constexpr (IsOptional<D>::value) {
        if (v.isNull()) return D();
        return D(fromValue<typename D::value_type>(v));
    } else if constexpr (isIntLike<D>) {
        return D(intOf(v));
    } else if constexpr (IsSharedSharedListPtr<D>::value) {
        // A new list with the elements of a list handle.
        if (v.isNull()) return D();
        return std::make_shared<std::remove_cv_t<typename D::element_type>>(
            fromValue<std::remove_cv_t<typename D::element_type>>(v));
    } else if constexpr (IsSharedObjectList<D>::value) {
        auto list = v.asObject().template as<ListRef>();
        if (!list) wrongKind("flixel.reflect.List", v);
        D items;
        for (int32_t i = 0; i < list->length(); ++i)
            items.push_back(fromValue<typename D::value_type>(list->get(i)));
        return items;
    } else if constexpr (IsSharedPtr<D>::value) {
        if (v.isNull()) return D();
        auto p = v.asObject().template as<typename D::element_type>();
        if (!p) wrongKind("object of the property's class", v);
        return p;
    } else if constexpr (IsVector<D>::value) {
        if (!d.isArray()) wrongKind("Array", v);
        D items;
        items.reserve(d.size());
        for (const platform::Dynamic& item : d.asArray())
            items.push_back(fromValue<typename D::value_type>(Value(item)));
        return items;
    } else if constexpr (IsFunction<D>::value) {
        return CallbackOf<D>::from(v);
    } else {
        static_assert(IsSharedPtr<D>::value, "no conversion of a dynamic value to this setter's type");
    }
}

// One converted argument of an operation called by name, kept for the length of the call.
template <class A>
struct Arg {
    using D = std::remove_cv_t<std::remove_reference_t<A>>;
    static constexpr bool byObject = isObjectClass<D>;
    std::conditional_t<byObject, std::shared_ptr<D>, D> held;
    explicit Arg(const Value& v) {
        if constexpr (byObject) {
            held = v.asObject().template as<D>();
            if (!held) wrongKind("object of the parameter's class", v);
        } else {
            held = fromValue<D>(v);
        }
    }
    decltype(auto) get() {
        if constexpr (byObject) {
            return static_cast<D&>(*held);
        } else {
            return static_cast<D&>(held);
        }
    }
};
// Pointer parameters are optional: null passes a null pointer.
template <class P>
struct Arg<P*> {
    using D = std::remove_cv_t<P>;
    static constexpr bool byObject = isObjectClass<D>;
    std::conditional_t<byObject, std::shared_ptr<D>, std::optional<D>> held;
    explicit Arg(const Value& v) {
        if (v.isNull()) return;
        if constexpr (byObject) {
            held = v.asObject().template as<D>();
            if (!held) wrongKind("object of the parameter's class", v);
        } else {
            held = fromValue<D>(v);
        }
    }
    P* get() {
        if constexpr (byObject) {
            return held.get();
        } else {
            return held ? &*held : nullptr;
        }
    }
};

template <class R, class... A>
platform::Dynamic callableOf(const std::function<R(A...)>& f) {
    return platform::Dynamic::function([f](const std::vector<platform::Dynamic>& args) -> platform::Dynamic {
        if (args.size() != sizeof...(A))
            throw platform::Error("The callback takes " + std::to_string(sizeof...(A)) + " arguments, got " +
                                  std::to_string(args.size()));
        return [&]<size_t... I>(std::index_sequence<I...>)->platform::Dynamic {
            std::tuple<Arg<A>...> held{Arg<A>(Value(args[I]))...};
            if constexpr (std::is_void_v<R>) {
                f(std::get<I>(held).get()...);
                return {};
            } else {
                return toValue(ObjectRef(), f(std::get<I>(held).get()...)).dynamic();
            }
        }
        (std::index_sequence_for<A...>());
    });
}

// The signature of what an operation is declared with: a member function pointer, a function
// pointer or a lambda.
template <class M>
struct MemberSig;
template <class C, class R, class... A>
struct MemberSig<R (C::*)(A...)> {
    using Class = C;
    using Ret = R;
    using Params = std::tuple<A...>;
};
template <class C, class R, class... A>
struct MemberSig<R (C::*)(A...) const> : MemberSig<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct MemberSig<R (C::*)(A...) noexcept> : MemberSig<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct MemberSig<R (C::*)(A...) const noexcept> : MemberSig<R (C::*)(A...)> {};

template <class F, class = void>
struct FnSig {
    static constexpr bool member = false;
    using Ret = typename MemberSig<decltype(&F::operator())>::Ret;
    using Params = typename MemberSig<decltype(&F::operator())>::Params;
};
template <class R, class... A>
struct FnSig<R (*)(A...)> {
    static constexpr bool member = false;
    using Ret = R;
    using Params = std::tuple<A...>;
};
template <class R, class... A>
struct FnSig<R (*)(A...) noexcept> : FnSig<R (*)(A...)> {};
template <class F>
struct FnSig<F, std::enable_if_t<std::is_member_function_pointer_v<F>>> {
    static constexpr bool member = true;
    using Ret = typename MemberSig<F>::Ret;
    using Params = typename MemberSig<F>::Params;
};

template <class Tuple>
struct DropFirst {
    using type = std::tuple<>;
};
template <class First, class... Rest>
struct DropFirst<std::tuple<First, Rest...>> {
    using type = std::tuple<Rest...>;
};

// "flixel.math.FlxPoint.add"-style names in error messages.
[[noreturn]] void badArgCount(const ClassInfo& cls, std::string_view member, int minArgs, int maxArgs,
                              size_t given);
[[noreturn]] void badArg(const ClassInfo& cls, std::string_view member, size_t index, const KindError& e);

// The trailing arguments an operation may be called without, and what they stand for.
struct Defaults {
    std::vector<Value> values;
};

// What a declaration stores. The builder's templates only wrap the declared accessor or function;
// the rest (the checks, the lists, the name index) is this one shared core in Registry.cpp, so each
// declaration's own code stays a few instructions (registration runs once, from code that is
// touched once).
using Getter = std::function<Value(const ObjectRef& self, void* object)>;
using Setter = std::function<void(void* object, const Value& value)>;
using Invoker = Value (*)(const Method& m, const ObjectRef& self, void* object, const Value* args,
                          size_t count);
using Factory = std::function<ObjectRef(const ClassInfo& cls, const Value* args, size_t count)>;
// Raises platform::Error when the class declares the name already (see ClassBuilder).
void addProperty(ClassInfo& info, std::string_view name, Getter&& get, Setter&& set, bool isStatic);
// `params` < 0: the operation takes the argument list as it is (any number).
void addMethod(ClassInfo& info, std::string_view name, int params, Defaults&& defaults, Invoker call,
               StoredFunction&& function, bool isStatic);
void setConstructor(ClassInfo& info, int params, Defaults&& defaults, Factory&& make);
void setBase(ClassInfo& info, ClassInfo& base, void* (*toBase)(void*), void* (*fromBase)(void*));
// Whether the object, as its class `cls` sees it, has been destroyed (the nearest class of the chain
// that tells; false when none does).
bool isDestroyed(const ClassInfo* cls, const void* object);

// Calls `fn` with `self` (when given) and the converted arguments; missing trailing arguments
// take the declared defaults.
template <class Params, class F, class Self, size_t... I>
Value invokeWith(const ClassInfo& cls, std::string_view name, const F& fn, Self* self, const ObjectRef& owner,
                 const Value* args, size_t count, const std::vector<Value>& defaults,
                 std::index_sequence<I...>) {
    constexpr size_t n = sizeof...(I);
    const size_t firstDefault = n - defaults.size();
    auto at = [&](size_t i) -> const Value& { return i < count ? args[i] : defaults[i - firstDefault]; };
    auto make = [&](auto tag, size_t i) {
        using A = typename decltype(tag)::type;
        try {
            // An object parameter takes null only where its declared default is null: the
            // operations dereference the others.
            // A callback parameter likewise: the operations call it.
            using P = std::remove_cv_t<std::remove_reference_t<A>>;
            if constexpr (IsSharedPtr<P>::value || IsFunction<P>::value) {
                if (at(i).isNull() && !(i >= firstDefault && defaults[i - firstDefault].isNull()))
                    wrongKind(IsFunction<P>::value ? "Function" : "object of the parameter's class", at(i));
            }
            return Arg<A>(at(i));
        } catch (const KindError& e) {
            badArg(cls, name, i, e);
        }
    };
    (void)make;
    std::tuple<Arg<std::tuple_element_t<I, Params>>...> held{
        make(std::type_identity<std::tuple_element_t<I, Params>>(), I)...};
    auto run = [&]() -> decltype(auto) {
        if constexpr (std::is_same_v<Self, void>) {
            return std::invoke(fn, std::get<I>(held).get()...);
        } else {
            return std::invoke(fn, *self, std::get<I>(held).get()...);
        }
    };
    using R = decltype(run());
    if constexpr (std::is_void_v<R>) {
        run();
        return Value();
    } else {
        return toValue(owner, run());
    }
}

template <class Params>
constexpr size_t paramCount = std::tuple_size_v<Params>;

// The parameter type of a setter: a member function taking one argument or a callable (T&, V).
template <class S>
struct SetterArg : SetterArg<decltype(&S::operator())> {};
template <class C, class R, class A>
struct SetterArg<R (C::*)(A)> {
    using type = A;
};
template <class C, class R, class A>
struct SetterArg<R (C::*)(A) const> {
    using type = A;
};
template <class C, class R, class Self, class A>
struct SetterArg<R (C::*)(Self, A) const> {
    using type = A;
};
template <class C, class R, class Self, class A>
struct SetterArg<R (C::*)(Self, A)> {
    using type = A;
};
template <class R, class Self, class A>
struct SetterArg<R (*)(Self, A)> {
    using type = A;
};
template <class R, class A>
struct SetterArg<R (*)(A)> {
    using type = A;
};

}  // namespace detail

// Declares the reachable properties of T. See the example at the top of this file.
//
// Registration runs once per process, so what costs there is the code itself (each declaration is
// its own template instantiation, touched once): these members only wrap what is declared into a
// function object and hand it to the shared core (detail::addProperty and the others).
template <class T>
class ClassBuilder {
public:
    // Raises platform::Error when T, or another class under that name, is declared already.
    explicit ClassBuilder(std::string_view dottedName,
                          const std::source_location& where = std::source_location::current())
        : _info(Registry::classOf<T>()) {
        Registry::setName(_info, dottedName);
        _info._declaredAt = where;
    }

    // T's registered base: its properties are reachable on T (T may override them by name).
    template <class Base>
    ClassBuilder& extends() {
        static_assert(std::is_base_of_v<Base, T>, "not a base class");
        void* (*fromBase)(void*) = nullptr;
        if constexpr (std::is_polymorphic_v<Base>) {
            fromBase = [](void* p) -> void* { return dynamic_cast<T*>(static_cast<Base*>(p)); };
        }
        detail::setBase(
            _info, Registry::classOf<Base>(),
            [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); }, fromBase);
        return *this;
    }

    // A plain public field: read and written directly.
    template <class M, class C>
    ClassBuilder& field(std::string_view name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "a field of another class");
        return property(name, member, [member](T& self, const M& v) { self.*member = v; });
    }

    // A property: the getter is a data member, a const member function or a callable (const T&);
    // the setter a member function or a callable (T&, value).
    template <class G, class S>
    ClassBuilder& property(std::string_view name, G getter, S setter) {
        using V = typename detail::SetterArg<std::decay_t<S>>::type;
        detail::addProperty(
            _info, name, makeGetter(getter),
            [setter](void* object, const Value& value) {
                std::invoke(setter, *static_cast<T*>(object), detail::fromValue<V>(value));
            },
            false);
        return *this;
    }

    // How to tell that an object of the class has been destroyed: from then on its operations by
    // name (all but destroy) raise instead of reaching what destroy released. Derived classes
    // inherit the test.
    ClassBuilder& destroyedWhen(bool (*destroyed)(const T&)) {
        _info._destroyed = [destroyed](const void* object) {
            return destroyed(*static_cast<const T*>(object));
        };
        return *this;
    }

    // Another dotted name under which the class is found.
    ClassBuilder& alias(std::string_view dottedName) {
        Registry::addAlias(_info, dottedName);
        return *this;
    }

    // A static variable: read and written directly.
    template <class M>
    ClassBuilder& staticField(std::string_view name, M* variable) {
        return staticProperty(name, variable, [variable](const M& v) { *variable = v; });
    }
    // A static read through a static variable or a function without arguments, written through a
    // function of one argument.
    template <class G, class S>
    ClassBuilder& staticProperty(std::string_view name, G getter, S setter) {
        using V = typename detail::SetterArg<std::decay_t<S>>::type;
        detail::addProperty(
            _info, name, makeStaticGetter(getter),
            [setter](void*, const Value& value) { std::invoke(setter, detail::fromValue<V>(value)); }, true);
        return *this;
    }
    template <class G>
    ClassBuilder& staticReadOnly(std::string_view name, G getter) {
        detail::addProperty(_info, name, makeStaticGetter(getter), detail::Setter(), true);
        return *this;
    }

    template <class G>
    ClassBuilder& readOnly(std::string_view name, G getter) {
        detail::addProperty(_info, name, makeGetter(getter), detail::Setter(), false);
        return *this;
    }

    // An object-valued property that paths may walk through ("scale" of "scale.x"). The getter
    // returns a shared_ptr, a pointer or a reference to a member object.
    template <class G>
    ClassBuilder& object(std::string_view name, G getter) {
        return readOnly(name, getter);
    }

    // An operation, called by name (MethodRef, ObjectRef::call) or read by name as a function value
    // bound to the object (and keeping it alive). `fn` is a member function of T or of a base, or a
    // callable whose first parameter is the object (T&); the other parameters are converted from
    // the arguments, whose count and kinds are checked. `defaults` stands for the trailing
    // parameters a caller may leave out. A callable (T&, const std::vector<Dynamic>&) -> Dynamic
    // gets the arguments as they are.
    template <class F>
    ClassBuilder& method(std::string_view name, F fn, detail::Defaults defaults = {}) {
        using Sig = detail::FnSig<F>;
        detail::Invoker call;
        if constexpr (!Sig::member && std::is_same_v<typename Sig::Params,
                                                     std::tuple<T&, const std::vector<platform::Dynamic>&>>) {
            call = [](const Method& m, const ObjectRef&, void* object, const Value* args,
                      size_t count) -> Value {
                std::vector<platform::Dynamic> plain;
                plain.reserve(count);
                for (size_t i = 0; i < count; ++i) plain.push_back(args[i].dynamic());
                return Value(m.function.get<F>()(*static_cast<T*>(object), plain));
            };
            detail::addMethod(_info, name, -1, std::move(defaults), call, detail::StoredFunction::of(fn),
                              false);
        } else {
            using Params = std::conditional_t<Sig::member, typename Sig::Params,
                                              typename detail::DropFirst<typename Sig::Params>::type>;
            call = [](const Method& m, const ObjectRef& self, void* object, const Value* args, size_t count) {
                return detail::invokeWith<Params>(*m.owner, m.name, m.function.get<F>(),
                                                  static_cast<T*>(object), self, args, count, m.defaults,
                                                  std::make_index_sequence<detail::paramCount<Params>>());
            };
            detail::addMethod(_info, name, static_cast<int>(detail::paramCount<Params>), std::move(defaults),
                              call, detail::StoredFunction::of(fn), false);
        }
        return *this;
    }

    // A static operation: every parameter of `fn` is converted from the arguments.
    template <class F>
    ClassBuilder& staticMethod(std::string_view name, F fn, detail::Defaults defaults = {}) {
        using Params = typename detail::FnSig<F>::Params;
        const detail::Invoker call = [](const Method& m, const ObjectRef& self, void*, const Value* args,
                                        size_t count) {
            return detail::invokeWith<Params>(*m.owner, m.name, m.function.get<F>(),
                                              static_cast<void*>(nullptr), self, args, count, m.defaults,
                                              std::make_index_sequence<detail::paramCount<Params>>());
        };
        detail::addMethod(_info, name, static_cast<int>(detail::paramCount<Params>), std::move(defaults),
                          call, detail::StoredFunction::of(fn), true);
        return *this;
    }

    // How an instance is made by name (ClassInfo::create): `fn` returns a shared_ptr to a new T and
    // takes either the argument list as it is (const std::vector<Dynamic>&) or parameters
    // converted as an operation's are.
    template <class F>
    ClassBuilder& constructor(F fn, detail::Defaults defaults = {}) {
        using Params = typename detail::FnSig<F>::Params;
        if constexpr (std::is_same_v<Params, std::tuple<const std::vector<platform::Dynamic>&>>) {
            detail::setConstructor(_info, -1, std::move(defaults),
                                   [fn](const ClassInfo&, const Value* args, size_t count) -> ObjectRef {
                                       std::vector<platform::Dynamic> plain;
                                       plain.reserve(count);
                                       for (size_t i = 0; i < count; ++i) plain.push_back(args[i].dynamic());
                                       return ObjectRef(fn(plain));
                                   });
        } else {
            detail::setConstructor(_info, static_cast<int>(detail::paramCount<Params>), std::move(defaults),
                                   [fn](const ClassInfo& cls, const Value* args, size_t count) {
                                       return detail::invokeWith<Params>(
                                                  cls, "new", fn, static_cast<void*>(nullptr), ObjectRef(),
                                                  args, count, cls._factoryDefaults,
                                                  std::make_index_sequence<detail::paramCount<Params>>())
                                           .asObject();
                                   });
        }
        return *this;
    }
    // The constructor T(A...), with the trailing parameters in `defaults` optional.
    template <class... A>
    ClassBuilder& constructorOf(detail::Defaults defaults = {}) {
        return constructor([](A... a) { return std::make_shared<T>(a...); }, std::move(defaults));
    }

private:
    template <class G>
    static detail::Getter makeGetter(G getter) {
        return [getter](const ObjectRef& self, void* object) -> Value {
            T& obj = *static_cast<T*>(object);
            if constexpr (std::is_member_object_pointer_v<G>) {
                return detail::toValue(self, obj.*getter);
            } else {
                return detail::toValue(self, std::invoke(getter, std::as_const(obj)));
            }
        };
    }

    template <class G>
    static detail::Getter makeStaticGetter(G getter) {
        return [getter](const ObjectRef& self, void*) -> Value {
            if constexpr (std::is_pointer_v<G> && !std::is_function_v<std::remove_pointer_t<G>>) {
                return detail::toValue(self, *getter);
            } else {
                return detail::toValue(self, std::invoke(getter));
            }
        };
    }

    ClassInfo& _info;
};

// The call's place is kept in the class's description (ClassInfo::declaredAt).
template <class T>
ClassBuilder<T> define(std::string_view dottedName,
                       const std::source_location& where = std::source_location::current()) {
    return ClassBuilder<T>(dottedName, where);
}

// The values of an operation's trailing parameters when a caller leaves them out:
// .method("add", &FlxPoint::add, defaults(0, 0)). Null stands for an empty optional or pointer.
template <class... D>
detail::Defaults defaults(const D&... values) {
    return detail::Defaults{{Value(values)...}};
}

// An operation of one object (or a static one of a class, through ObjectRef::ofClass), looked up
// once; calling it later costs the argument conversions and one call.
class MethodRef {
public:
    MethodRef() = default;
    // A missing operation gives a reference whose exists() is false and whose call raises.
    MethodRef(ObjectRef object, std::string name);

    bool exists() const { return _method != nullptr; }
    const ObjectRef& object() const { return _object; }
    const std::string& name() const { return _name; }
    // Raises platform::Error naming the class and the operation when the count or the kind of an
    // argument is not what it takes.
    Value call(const std::vector<platform::Dynamic>& args = {}) const;
    // Arguments that may be objects.
    Value callWith(const std::vector<Value>& args) const;
    Value callWith(const Value* args, size_t count) const;

private:
    ObjectRef _object;
    std::string _name;
    const Method* _method = nullptr;
    const ClassInfo* _class = nullptr;  // the class that declares it, for messages
    void* _target = nullptr;
};

// A field of one object, looked up once; reading and writing it later costs one accessor call.
class FieldRef {
public:
    FieldRef() = default;
    // Looks the field up now. A missing field gives a reference whose exists() is false and which
    // reads as null.
    FieldRef(ObjectRef object, std::string name);

    const ObjectRef& object() const { return _object; }
    const std::string& name() const { return _name; }
    bool exists() const;
    Value get() const;
    // NaN when the field is missing or not a number.
    double getNumber() const { return get().toNumber(); }
    // Raises platform::Error for a missing or read-only field or a value of the wrong kind.
    void set(const Value& value) const;

private:
    ObjectRef _object;
    std::string _name;
    const Property* _property = nullptr;
    const Method* _method = nullptr;  // an operation of that name, read as a bound function value
    const ClassInfo* _declaring = nullptr;
    void* _target = nullptr;  // the object as the declaring class expects it
};

// Splits a dotted path into its components.
std::vector<std::string> splitPath(std::string_view path);

// A record with the given fields, in order: reflect::record({{"x", 100}, {"scale.x", 2}}).
platform::Dynamic record(std::initializer_list<std::pair<std::string, platform::Dynamic>> fields);

// ---- templates ----

template <class T>
ObjectRef ObjectRef::of(const std::shared_ptr<T>& object) {
    ObjectRef ref;
    if (!object) return ref;
    Registry::ensureBuiltins();
    using U = std::remove_cv_t<T>;
    U* p = const_cast<U*>(object.get());
    const ClassInfo& stat = Registry::classOf<U>();
    void* typed = p;
    const ClassInfo* cls = nullptr;
    if constexpr (std::is_polymorphic_v<U>) {
        ref._identity = dynamic_cast<const void*>(p);
        using Root = decltype(detail::rootOf(p));
        if constexpr (std::is_pointer_v<Root>) {
            using R = std::remove_cv_t<std::remove_pointer_t<Root>>;
            typed = const_cast<R*>(detail::rootOf(p));
            cls = Registry::mostDerived(Registry::classOf<R>(), typed, typeid(*p));
            if (!cls) typed = p;
        } else {
            cls = Registry::mostDerived(stat, typed, typeid(*p));
            // Given as an interface without an entry (an input manager): the object as its own
            // class, when that is registered.
            if (!cls) {
                cls = Registry::findType(typeid(*p));
                if (cls) typed = const_cast<void*>(dynamic_cast<const void*>(p));
            }
        }
    } else {
        ref._identity = p;
        cls = stat._name.empty() ? nullptr : &stat;
    }
    ref._class = cls;
    ref._keep = std::shared_ptr<void>(object, typed);
    return ref;
}

template <class T, std::enable_if_t<std::is_class_v<T>, int>>
ObjectRef::ObjectRef(const std::shared_ptr<T>& object) : ObjectRef(of(object)) {}

template <class T>
std::shared_ptr<T> ObjectRef::as() const {
    if (!_keep) return nullptr;
    const ClassInfo& want = Registry::classOf<std::remove_cv_t<T>>();
    void* p = _keep.get();
    for (const ClassInfo* c = _class; c; c = c->_base) {
        if (c == &want) return std::shared_ptr<T>(_keep, static_cast<T*>(p));
        if (!c->_toBase) break;
        p = c->_toBase(p);
    }
    return nullptr;
}

}  // namespace flixel::reflect
