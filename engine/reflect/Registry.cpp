#include "engine/reflect/Registry.h"

#include <cmath>
#include <limits>
#include <map>
#include <mutex>

namespace flixel::reflect {

void registerCoreProperties();
void registerEngineProperties();

namespace {

struct Tables {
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

}  // namespace

ClassInfo& Registry::registerType(const std::type_info& type) {
    auto& slot = tables().byType[std::type_index(type)];
    if (!slot) slot = std::make_unique<ClassInfo>(std::type_index(type));
    return *slot;
}

void Registry::addAlias(ClassInfo& info, const std::string& name) {
    tables().byName[name] = &info;
}

void Registry::setName(ClassInfo& info, const std::string& name) {
    auto& byName = tables().byName;
    if (!info._name.empty()) byName.erase(info._name);
    info._name = name;
    byName[name] = &info;
    tables().derivedCache.clear();
}

ObjectRef ClassInfo::create(const std::vector<platform::Dynamic>& args) const {
    return _factory ? _factory(args) : ObjectRef();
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
                if (best && info->_depth <= best->_depth) continue;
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
        registerCoreProperties();
        registerEngineProperties();
    });
}

const Property* ClassInfo::find(const std::string& name, void*& object) const {
    for (const ClassInfo* c = this; c; c = c->_base) {
        auto it = c->_index.find(name);
        if (it != c->_index.end()) return &c->_properties[it->second];
        if (!c->_toBase) break;
        object = c->_toBase(object);
    }
    return nullptr;
}

const Property* ClassInfo::findStatic(const std::string& name) const {
    auto it = _staticIndex.find(name);
    return it == _staticIndex.end() ? nullptr : &_statics[it->second];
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

// ---- Value ----

double Value::toNumber() const {
    if (_dynamic.isNumber()) return _dynamic.asFloat();
    return std::numeric_limits<double>::quiet_NaN();
}

// ---- FieldRef ----

FieldRef::FieldRef(ObjectRef object, std::string name) : _object(std::move(object)), _name(std::move(name)) {
    if (_object._staticsOf) {
        _property = _object._staticsOf->findStatic(_name);
    } else if (_object._class) {
        _target = _object._keep.get();
        _property = _object._class->find(_name, _target);
        if (!_property) _target = nullptr;
    }
}

bool FieldRef::exists() const {
    if (_object._record) return _object._record->has(_name);
    return _property != nullptr;
}

Value FieldRef::get() const {
    if (_object._record) {
        const platform::Dynamic& v = _object._record->get(_name);
        return Value(v);
    }
    if (!_property) return Value();
    return _property->get(_object, _target);
}

void FieldRef::set(const Value& value) const {
    if (_object._record) {
        if (value.isObject() && !value.dynamic().isRecord())
            throw platform::Error("Cannot store an engine object in the record field \"" + _name + "\"");
        _object._record->set(_name, value.dynamic());
        return;
    }
    if (_object.isNull()) throw platform::Error("Cannot set the field \"" + _name + "\" of null");
    if (!_property) throw platform::Error("The object does not have the property \"" + _name + "\"");
    if (!_property->set) throw platform::Error("The property \"" + _name + "\" is read-only");
    _property->set(_target, value);
}

// ---- helpers ----

namespace detail {

void wrongKind(const char* expected, const Value& value) {
    const char* got = value.isObject() ? "object" : platform::Dynamic::typeName(value.dynamic().type());
    throw platform::Error(std::string("Invalid value for the property: expected ") + expected + ", got " +
                          got);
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
