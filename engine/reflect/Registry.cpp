#include "engine/reflect/Registry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <new>

namespace flixel::reflect {

void registerCoreProperties();
void registerEngineProperties();
void registerAddonProperties();
void registerMathProperties();
void registerUtilProperties();
void registerInputProperties();
void registerSystemProperties();
void registerDebugProperties();
void registerTweenProperties();
void registerSoundProperties();
void registerGamepadProperties();
void registerUiProperties();
void registerUiLayoutProperties();
void registerUiWidgetProperties();
void registerUiTooltipProperties();
void registerUiCursorProperties();
void registerUiFieldProperties();
void registerUiButtonProperties();
void registerUiScreenProperties();
void registerFrameProperties();
void registerActionProperties();
void registerGamepadIdProperties();
void registerDrawingProperties();

namespace {

struct Tables {
    // Sized for the whole registry up front: no rehash while it registers.
    Tables() {
        byType.reserve(1024);
        byName.reserve(1024);
    }
    std::unordered_map<std::type_index, std::unique_ptr<ClassInfo>> byType;
    std::unordered_map<std::string, ClassInfo*> byName;
    std::map<std::pair<const ClassInfo*, std::type_index>, const ClassInfo*> derivedCache;
};

Tables& tables() {
    static Tables t;
    return t;
}

// The object, given as `from`, seen as `to` (a class derived from `from`); null when it is not one.
// Walks up from `to` and casts on the way back down, so the path needs no list (this runs for
// every object handed to a tween).
void* castDown(const ClassInfo* from, const ClassInfo* to, void* object) {
    if (to == from) return object;
    if (!to || !to->_fromBase) return nullptr;
    void* base = castDown(from, to->base(), object);
    return base ? to->_fromBase(base) : nullptr;
}

// How many registered bases a class has; counted here, so the order in which classes are declared
// does not matter.
int depthOf(const ClassInfo* c) {
    int depth = 0;
    for (const ClassInfo* b = c->base(); b; b = b->base()) ++depth;
    return depth;
}

}  // namespace

ClassInfo& Registry::registerType(const std::type_info& type) {
    auto& slot = tables().byType[std::type_index(type)];
    if (!slot) slot = std::make_unique<ClassInfo>(std::type_index(type));
    return *slot;
}

void Registry::addAlias(ClassInfo& info, const std::string& name) {
    auto [it, added] = tables().byName.emplace(name, &info);
    if (!added) throw platform::Error("The class name " + name + " is declared twice");
}

void Registry::setName(ClassInfo& info, const std::string& name) {
    if (!info._name.empty())
        throw platform::Error("The class " + name + " is declared twice" +
                              (name == info._name ? std::string() : " (first as " + info._name + ")"));
    auto [it, added] = tables().byName.emplace(name, &info);
    if (!added) throw platform::Error("The class name " + name + " is declared twice");
    info._name = name;
    tables().derivedCache.clear();
}

void Registry::checkNewMember(const ClassInfo& info, const std::string& name, bool isStatic) {
    // "new" is the constructor: taken once one is declared.
    const bool taken = name == "new" && isStatic ? static_cast<bool>(info._factory)
                       : isStatic                ? (info._staticIndex.find(name, info._statics) ||
                                     info._staticMethodIndex.find(name, info._staticMethods))
                                                 : (info._index.find(name, info._properties) ||
                                     info._methodIndex.find(name, info._methods));
    if (taken)
        throw platform::Error("The member " + info._name + "." + name + " is declared twice" +
                              (isStatic ? " (static)" : ""));
}

ObjectRef ClassInfo::create(const std::vector<platform::Dynamic>& args) const {
    if (!_factory) return ObjectRef();
    std::vector<Value> values(args.begin(), args.end());
    return createWith(values);
}

ObjectRef ClassInfo::createWith(const std::vector<Value>& args) const {
    if (!_factory) return ObjectRef();
    if (static_cast<int>(args.size()) < _factoryMin ||
        (_factoryMax >= 0 && static_cast<int>(args.size()) > _factoryMax))
        detail::badArgCount(*this, "new", _factoryMin, _factoryMax, args.size());
    try {
        return _factory(args.data(), args.size());
    } catch (const detail::KindError& e) {
        throw platform::Error(_name + ".new: " + e.what());
    }
}

std::vector<const ClassInfo*> Registry::classes() {
    ensureBuiltins();
    std::vector<const ClassInfo*> all;
    for (const auto& [type, info] : tables().byType)
        if (!info->_name.empty()) all.push_back(info.get());
    return all;
}

std::vector<std::string> Registry::classNames() {
    ensureBuiltins();
    std::vector<std::string> names;
    for (const auto& [name, info] : tables().byName) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

const ClassInfo* Registry::findClass(const std::string& dottedName) {
    ensureBuiltins();
    auto it = tables().byName.find(dottedName);
    return it == tables().byName.end() ? nullptr : it->second;
}

const ClassInfo* Registry::findType(const std::type_info& type) {
    ensureBuiltins();
    auto it = tables().byType.find(std::type_index(type));
    if (it == tables().byType.end() || it->second->_name.empty()) return nullptr;
    return it->second.get();
}

const ClassInfo* Registry::mostDerived(const ClassInfo& from, void*& object,
                                       const std::type_info& dynamicType) {
    Tables& t = tables();
    const std::pair<const ClassInfo*, std::type_index> key(&from, std::type_index(dynamicType));
    auto cached = t.derivedCache.find(key);
    const ClassInfo* best = nullptr;
    if (cached != t.derivedCache.end()) {
        best = cached->second;
    } else {
        // Most objects are of a registered class; otherwise the deepest registered class it
        // derives from stands for it.
        const ClassInfo* exact = findType(dynamicType);
        if (exact && exact->isA(&from) && castDown(&from, exact, object)) {
            best = exact;
        } else {
            best = from._name.empty() ? nullptr : &from;
            for (auto& [type, info] : t.byType) {
                if (info->_name.empty() || info.get() == &from || !info->isA(&from)) continue;
                if (best && depthOf(info.get()) <= depthOf(best)) continue;
                if (castDown(&from, info.get(), object)) best = info.get();
            }
        }
        t.derivedCache.emplace(key, best);
    }
    if (best && best != &from) object = castDown(&from, best, object);
    return best;
}

void Registry::ensureBuiltins() {
    static std::once_flag once;
    std::call_once(once, [] {
        define<ListRef>("flixel.reflect.List")
            .readOnly("length", &ListRef::length)
            .method("get", &ListRef::get);
        registerCoreProperties();
        registerEngineProperties();
        registerMathProperties();
        registerUtilProperties();
        registerInputProperties();
        registerSystemProperties();
        registerTweenProperties();
        registerSoundProperties();
        registerGamepadProperties();
        registerUiProperties();
        registerUiLayoutProperties();
        registerUiWidgetProperties();
        registerUiTooltipProperties();
        registerUiCursorProperties();
        registerUiFieldProperties();
        registerUiButtonProperties();
        registerUiScreenProperties();
        registerFrameProperties();
        registerActionProperties();
        registerGamepadIdProperties();
        registerDrawingProperties();
        registerDebugProperties();
        registerAddonProperties();
    });
}

const Property* ClassInfo::find(const std::string& name, void*& object) const {
    for (const ClassInfo* c = this; c; c = c->_base) {
        if (const Property* p = c->_index.find(name, c->_properties)) return p;
        if (!c->_toBase) break;
        object = c->_toBase(object);
    }
    return nullptr;
}

const Method* ClassInfo::findMethod(const std::string& name, void*& object) const {
    for (const ClassInfo* c = this; c; c = c->_base) {
        if (const Method* m = c->_methodIndex.find(name, c->_methods)) return m;
        if (!c->_toBase) break;
        object = c->_toBase(object);
    }
    return nullptr;
}

const Method* ClassInfo::findStaticMethod(const std::string& name) const {
    return _staticMethodIndex.find(name, _staticMethods);
}

const Property* ClassInfo::findStatic(const std::string& name) const {
    return _staticIndex.find(name, _statics);
}

bool ClassInfo::isA(const ClassInfo* other) const {
    for (const ClassInfo* c = this; c; c = c->_base)
        if (c == other) return true;
    return false;
}

// ---- ObjectRef ----

ObjectRef::ObjectRef(const platform::Dynamic& value) {
    if (value.isRecord()) {
        _record = value.recordPtr();
        _identity = _record.get();
    }
}

ObjectRef::ObjectRef(std::shared_ptr<platform::DynamicRecord> record) : _record(std::move(record)) {
    _identity = _record.get();
}

ObjectRef ObjectRef::ofClass(const ClassInfo* cls) {
    ObjectRef ref;
    ref._staticsOf = cls;
    ref._identity = cls;
    return ref;
}

ObjectRef ObjectRef::ofClass(const std::string& dottedName) {
    return ofClass(Registry::findClass(dottedName));
}

bool ObjectRef::has(const std::string& name) const {
    return FieldRef(*this, name).exists();
}

Value ObjectRef::get(const std::string& name) const {
    return FieldRef(*this, name).get();
}

void ObjectRef::set(const std::string& name, const Value& value) const {
    FieldRef(*this, name).set(value);
}

Value ObjectRef::call(const std::string& name, const std::vector<platform::Dynamic>& args) const {
    return MethodRef(*this, name).call(args);
}

Value ObjectRef::callWith(const std::string& name, const std::vector<Value>& args) const {
    return MethodRef(*this, name).callWith(args);
}

// ---- Value ----

double Value::toNumber() const {
    if (_dynamic.isNumber()) return _dynamic.asFloat();
    return std::numeric_limits<double>::quiet_NaN();
}

// ---- FieldRef ----

namespace {

// The class a declared member belongs to: the first in the chain whose tables hold it.
template <class M>
const ClassInfo* declaringClass(const ClassInfo* cls, const M* member, bool isMethod) {
    for (const ClassInfo* c = cls; c; c = c->base()) {
        const auto& list = [&]() -> const auto& {
            if constexpr (std::is_same_v<M, Method>) {
                return isMethod ? c->methods() : c->staticMethods();
            } else {
                return isMethod ? c->properties() : c->statics();
            }
        }
        ();
        if (!list.empty() && member >= &list.front() && member <= &list.back()) return c;
    }
    return cls;
}

std::string describe(const ObjectRef& object) {
    if (object.staticsOf()) return object.staticsOf()->name();
    if (object.classInfo()) return object.classInfo()->name();
    if (object.isRecord()) return "the record";
    return "the object";
}

Value invoke(const ClassInfo& cls, const Method& m, const ObjectRef& self, void* target, const Value* args,
             size_t count) {
    if (static_cast<int>(count) < m.minArgs || (m.maxArgs >= 0 && static_cast<int>(count) > m.maxArgs))
        detail::badArgCount(cls, m.name, m.minArgs, m.maxArgs, count);
    try {
        return m.call(self, target, args, count);
    } catch (const detail::KindError& e) {
        // A value the operation's own conversions refused (a list's item, a record).
        throw platform::Error(cls.name() + "." + m.name + ": " + e.what());
    }
}

// Up to this many arguments are converted on the stack.
constexpr size_t INLINE_ARGS = 6;

Value invokePlain(const ClassInfo& cls, const Method& m, const ObjectRef& self, void* target,
                  const std::vector<platform::Dynamic>& args) {
    if (args.size() <= INLINE_ARGS) {
        // Only as many values as there are arguments are made (a call is often a hot path).
        struct Values {
            alignas(Value) unsigned char storage[INLINE_ARGS * sizeof(Value)];
            size_t made = 0;
            Value* data() { return reinterpret_cast<Value*>(storage); }
            ~Values() {
                for (size_t i = 0; i < made; ++i) data()[i].~Value();
            }
        } values;
        for (const platform::Dynamic& a : args) {
            new (values.data() + values.made) Value(a);
            ++values.made;
        }
        return invoke(cls, m, self, target, values.data(), args.size());
    }
    std::vector<Value> values(args.begin(), args.end());
    return invoke(cls, m, self, target, values.data(), values.size());
}

}  // namespace

FieldRef::FieldRef(ObjectRef object, std::string name) : _object(std::move(object)), _name(std::move(name)) {
    if (_object._staticsOf) {
        _property = _object._staticsOf->findStatic(_name);
        if (!_property) _method = _object._staticsOf->findStaticMethod(_name);
        _declaring = _object._staticsOf;
    } else if (_object._class) {
        _target = _object._keep.get();
        _property = _object._class->find(_name, _target);
        if (_property) {
            _declaring = declaringClass(_object._class, _property, true);
        } else {
            _target = _object._keep.get();
            _method = _object._class->findMethod(_name, _target);
            if (_method) _declaring = declaringClass(_object._class, _method, true);
        }
        if (!_property && !_method) _target = nullptr;
    }
}

bool FieldRef::exists() const {
    if (_object._record) return _object._record->has(_name);
    return _property != nullptr || _method != nullptr;
}

Value FieldRef::get() const {
    if (_object._record) {
        const platform::Dynamic& v = _object._record->get(_name);
        return Value(v);
    }
    if (_property) return _property->get(_object, _target);
    if (_method) {
        // A function value bound to the object; it keeps the object alive.
        const ClassInfo* cls = _declaring;
        const Method* m = _method;
        ObjectRef self = _object;
        void* target = _target;
        return Value(platform::Dynamic::function(
            [cls, m, self, target](const std::vector<platform::Dynamic>& args) -> platform::Dynamic {
                return invokePlain(*cls, *m, self, target, args).dynamic();
            }));
    }
    return Value();
}

void FieldRef::set(const Value& value) const {
    if (_object._record) {
        if (value.isObject() && !value.dynamic().isRecord())
            throw platform::Error("Cannot store an engine object in the record field \"" + _name + "\"");
        _object._record->set(_name, value.dynamic());
        return;
    }
    if (_object.isNull()) throw platform::Error("Cannot set the field \"" + _name + "\" of null");
    if (_method)
        throw platform::Error("The operation \"" + _name + "\" of " + describe(_object) +
                              " cannot be written");
    if (!_property)
        throw platform::Error("The object does not have the property \"" + _name + "\" (" +
                              describe(_object) + ")");
    if (!_property->set)
        throw platform::Error("The property \"" + _name + "\" of " + describe(_object) + " is read-only");
    try {
        _property->set(_target, value);
    } catch (const detail::KindError& e) {
        throw platform::Error("Invalid value for the property \"" + _name + "\" of " + describe(_object) +
                              ": " + e.what());
    }
}

// ---- MethodRef ----

MethodRef::MethodRef(ObjectRef object, std::string name)
    : _object(std::move(object)), _name(std::move(name)) {
    if (_object._staticsOf) {
        _method = _object._staticsOf->findStaticMethod(_name);
        _class = _object._staticsOf;
    } else if (_object._class) {
        _target = _object._keep.get();
        _method = _object._class->findMethod(_name, _target);
        _class = _method ? declaringClass(_object._class, _method, true) : _object._class;
    }
}

Value MethodRef::call(const std::vector<platform::Dynamic>& args) const {
    if (!_method) callWith(nullptr, 0);  // raises
    return invokePlain(*_class, *_method, _object, _target, args);
}

Value MethodRef::callWith(const std::vector<Value>& args) const {
    return callWith(args.data(), args.size());
}

Value MethodRef::callWith(const Value* args, size_t count) const {
    if (!_method) {
        if (_object.isNull()) throw platform::Error("Cannot call \"" + _name + "\" of null");
        throw platform::Error(describe(_object) + " has no operation \"" + _name + "\"");
    }
    return invoke(*_class, *_method, _object, _target, args, count);
}

// ---- helpers ----

namespace detail {

void wrongKind(const char* expected, const Value& value) {
    const char* got = value.isObject() ? "object" : platform::Dynamic::typeName(value.dynamic().type());
    throw KindError(std::string("expected ") + expected + ", got " + got);
}

void badArgCount(const ClassInfo& cls, const std::string& member, int minArgs, int maxArgs, size_t given) {
    std::string expected;
    if (maxArgs < 0) {
        expected = "at least " + std::to_string(minArgs);
    } else if (minArgs == maxArgs) {
        expected = std::to_string(minArgs);
    } else {
        expected = std::to_string(minArgs) + " to " + std::to_string(maxArgs);
    }
    throw platform::Error(cls.name() + "." + member + ": expected " + expected +
                          (maxArgs == 1 && minArgs == 1 ? " argument" : " arguments") + ", got " +
                          std::to_string(given));
}

void badArg(const ClassInfo& cls, const std::string& member, size_t index, const KindError& e) {
    throw platform::Error(cls.name() + "." + member + ": argument " + std::to_string(index + 1) + ": " +
                          e.what());
}

}  // namespace detail

std::vector<std::string> splitPath(std::string_view path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t dot = path.find('.', start);
        if (dot == std::string_view::npos) {
            parts.emplace_back(path.substr(start));
            break;
        }
        parts.emplace_back(path.substr(start, dot - start));
        start = dot + 1;
    }
    return parts;
}

platform::Dynamic record(std::initializer_list<std::pair<std::string, platform::Dynamic>> fields) {
    platform::Dynamic r = platform::Dynamic::record();
    for (const auto& [name, value] : fields) r.set(name, value);
    return r;
}

}  // namespace flixel::reflect
