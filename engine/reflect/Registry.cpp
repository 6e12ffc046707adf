/*
 * Keeps the tables that let engine classes be reached by name, and runs reads, writes and calls
 * through them. Declarations fill one ClassInfo per C++ type, and each member name goes into a
 * hash index that points into the class's member lists. FieldRef and MethodRef resolve a name
 * once, walking from the class to its bases and shifting the object pointer to match, then reuse
 * the result. Failures of the standard kinds leave as platform::Error carrying the member's name.
 * A second table links plain records to engine objects, so that an object can travel as a Dynamic;
 * it alone takes a lock.
 */
#include "engine/reflect/Registry.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <new>

namespace flixel::reflect {

namespace {

struct Tables {
    // Sized for the whole registry up front: no rehash while it registers.
    Tables() {
        byType.reserve(1024);
        byName.reserve(1024);
    }
    // The descriptions live in the nodes (their addresses never change); the names are keyed by
    // views of the class's own name or of an alias kept below.
    std::unordered_map<std::type_index, ClassInfo> byType;
    // The keys do not own their text, so a class's _name must not change once it is in here.
    std::unordered_map<std::string_view, ClassInfo*> byName;
    // A deque, because appending to it leaves the strings already stored where they are. A vector
    // would move them as it grows and leave the views in byName dangling.
    std::deque<std::string> aliases;
    // Results of mostDerived by starting class and dynamic type, including null for "no registered
    // class fits". setName empties it.
    std::map<std::pair<const ClassInfo*, std::type_index>, const ClassInfo*> derivedCache;
};

Tables& tables() {
    // Built on first use, so registration that runs from another file's static initialisers finds
    // it ready.
    static Tables t;
    return t;
}

// The object, given as `from`, seen as `to` (a class derived from `from`); null when it is not one.
// Walks up from `to` and casts on the way back down, so the path needs no list (this runs for
// every object handed to a tween).
void* castDown(const ClassInfo* from, const ClassInfo* to, void* object) {
    if (to == from) return object;
    // No way back down from the base means that no path leads to `from`. For a chain C, B, A with
    // `from` = A and `to` = C, the recursion reaches A, then applies B's cast and after it C's.
    if (!to || !to->_fromBase) return nullptr;
    void* base = castDown(from, to->base(), object);
    return base ? to->_fromBase(base) : nullptr;
}

// What an engine member raised, as the registry's error: the registry's own error passes as it is
// and every other exception of the standard kinds gets the member's name (`where`). Exceptions of
// no standard kind (a script engine's own unwinding) pass untouched.
[[noreturn]] void rethrowAsError(const std::string& where) {
    // Rethrows the exception being handled to sort it by type, so this must be called from inside
    // a catch block; with no exception in flight, `throw;` ends the program. The handlers for
    // std::bad_function_call and std::bad_alloc must stay ahead of the one for std::exception,
    // their base, or they would never be reached.
    try {
        throw;
    } catch (const platform::Error&) {
        throw;
    } catch (const std::bad_function_call&) {
        throw platform::Error(where + ": a callback that is not set was called");
    } catch (const std::bad_alloc&) {
        throw platform::Error(where + ": out of memory");
    } catch (const std::exception& e) {
        throw platform::Error(where + ": " + e.what());
    }
}

// How many registered bases a class has; counted here, so the order in which classes are declared
// does not matter.
int depthOf(const ClassInfo* c) {
    int depth = 0;
    for (const ClassInfo* b = c->base(); b; b = b->base()) ++depth;
    return depth;
}

}  // namespace

// Returns the record already there or makes an empty one, so a type can be referred to before it
// is declared. Until setName runs, its _name is empty, and classes, findType and mostDerived pass
// over it.
ClassInfo& Registry::registerType(const std::type_info& type) {
    const std::type_index key(type);
    return tables().byType.try_emplace(key, key).first->second;
}

void Registry::addAlias(ClassInfo& info, std::string_view name) {
    Tables& t = tables();
    if (t.byName.count(name))
        throw platform::Error("The class name " + std::string(name) + " is declared twice");
    // The alias is stored first and the key is a view of that stored copy, not of the caller's
    // text. The class keeps its main name, which error messages go on using.
    t.byName.emplace(t.aliases.emplace_back(name), &info);
}

void Registry::setName(ClassInfo& info, std::string_view name) {
    // One type takes one name. A second, different name is reported with the first, as in "The
    // class B is declared twice (first as A)".
    if (!info._name.empty())
        throw platform::Error("The class " + std::string(name) + " is declared twice" +
                              (name == info._name ? std::string() : " (first as " + info._name + ")"));
    Tables& t = tables();
    if (t.byName.count(name))
        throw platform::Error("The class name " + std::string(name) + " is declared twice");
    // Must come before the insertion below, whose key is a view of this very string.
    info._name = name;
    t.byName.emplace(info._name, &info);
    // A newly named class may be a closer match than an answer cached earlier.
    t.derivedCache.clear();
}

namespace {

[[noreturn]] void declaredTwice(const ClassInfo& info, std::string_view name, bool isStatic) {
    throw platform::Error("The member " + info._name + "." + std::string(name) + " is declared twice" +
                          (isStatic ? " (static)" : ""));
}

// "new" among the statics is the constructor: taken once one is declared.
bool takesConstructorName(const ClassInfo& info, std::string_view name, bool isStatic) {
    return isStatic && name == "new" && info._factory;
}

}  // namespace

// Tests a name without adding it. Statics and instance members have separate indexes, so the same
// name may stand once in each, but a property and a method on the same side clash.
void Registry::checkNewMember(const ClassInfo& info, std::string_view name, bool isStatic) {
    const detail::NameIndex::Hit hit = isStatic
                                           ? info._staticIndex.find(name, info._statics, info._staticMethods)
                                           : info._index.find(name, info._properties, info._methods);
    if (hit.property || hit.method || takesConstructorName(info, name, isStatic))
        declaredTwice(info, name, isStatic);
}

namespace detail {

namespace {

// Layout of a slot: the name's hash in the upper 32 bits, this flag in bit 31, and the position in
// its list plus one in the lower 31. The plus one keeps a used slot from being 0, which marks an
// empty one. A method at position 2 has 0x80000003 as its lower half.
constexpr uint64_t METHOD_BIT = 1ull << 31;

// The slot must be in use, since 0 would wrap to a huge position, and the two lists must be the
// ones the index was built over.
std::string_view nameAt(uint64_t slot, const std::vector<Property>& properties,
                        const std::vector<Method>& methods) {
    const size_t position = (slot & (METHOD_BIT - 1)) - 1;
    return (slot & METHOD_BIT) ? std::string_view(methods[position].name)
                               : std::string_view(properties[position].name);
}

}  // namespace

uint32_t NameIndex::hash(std::string_view name) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    // The unsigned char keeps bytes above 127 from being sign-extended. The 64-bit result is then
    // folded, upper half onto lower, into the 32 bits a slot can hold.
    for (unsigned char ch : name) h = (h ^ ch) * 1099511628211ull;
    return static_cast<uint32_t>(h ^ (h >> 32));
}

// Probes from the hash's home slot to the next empty one. The loop ends because add keeps at least
// half of the slots empty. The mask works as a remainder because the size is a power of two: with
// 16 slots, the probe after 15 is (15 + 1) & 15 = 0. The pointers in the hit lead into the lists,
// so they hold only until another member is added there.
NameIndex::Hit NameIndex::find(std::string_view name, uint32_t hash, const std::vector<Property>& properties,
                               const std::vector<Method>& methods) const {
    Hit hit;
    if (_slots.empty()) return hit;
    const size_t mask = _slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const uint64_t slot = _slots[i];
        if (slot == 0) return hit;
        // Comparing the stored hash first avoids reading the names of most slots that do not
        // match.
        if (static_cast<uint32_t>(slot >> 32) != hash || nameAt(slot, properties, methods) != name) continue;
        const size_t position = (slot & (METHOD_BIT - 1)) - 1;
        if (slot & METHOD_BIT) {
            hit.method = &methods[position];
        } else {
            hit.property = &properties[position];
        }
        return hit;
    }
}

bool NameIndex::add(std::string_view name, bool isMethod, size_t position,
                    const std::vector<Property>& properties, const std::vector<Method>& methods) {
    // Keeps the table at most half full: 16 slots take eight members, and the ninth gives (8 + 1)
    // * 2 = 18 > 16 and doubles them. It also makes the first 16 slots, so the mask below is never
    // taken from an empty table.
    if ((_count + 1) * 2 > _slots.size()) grow();
    const uint32_t hash = NameIndex::hash(name);
    const size_t mask = _slots.size() - 1;
    size_t i = hash & mask;
    for (; _slots[i] != 0; i = (i + 1) & mask)
        if (static_cast<uint32_t>(_slots[i] >> 32) == hash && nameAt(_slots[i], properties, methods) == name)
            return false;
    _slots[i] = (static_cast<uint64_t>(hash) << 32) | (isMethod ? METHOD_BIT : 0) | (position + 1);
    ++_count;
    return true;
}

// Doubles the table; the stored hashes place the members again without reading their names.
void NameIndex::grow() {
    std::vector<uint64_t> old(_slots.empty() ? 16 : _slots.size() * 2, 0);
    // After the swap `old` holds the former slots and _slots the new, zeroed ones.
    old.swap(_slots);
    const size_t mask = _slots.size() - 1;
    for (uint64_t slot : old) {
        if (slot == 0) continue;
        size_t i = static_cast<uint32_t>(slot >> 32) & mask;
        while (_slots[i] != 0) i = (i + 1) & mask;
        _slots[i] = slot;
    }
}

// Appends a property to the instance or static list. The index entry is made first, with
// list.size() as its position, so the new element must go at the very end of the list. A refused
// name throws before the list is touched. An empty setter makes the property read-only, which
// FieldRef::set tests.
void addProperty(ClassInfo& info, std::string_view name, Getter&& get, Setter&& set, bool isStatic) {
    std::vector<Property>& list = isStatic ? info._statics : info._properties;
    NameIndex& index = isStatic ? info._staticIndex : info._index;
    const std::vector<Method>& methods = isStatic ? info._staticMethods : info._methods;
    if (takesConstructorName(info, name, isStatic) || !index.add(name, false, list.size(), list, methods))
        declaredTwice(info, name, isStatic);
    Property& p = list.emplace_back();
    p.name = name;
    p.get = std::move(get);
    p.set = std::move(set);
}

void addMethod(ClassInfo& info, std::string_view name, int params, Defaults&& defaults, Invoker call,
               StoredFunction&& function, bool isStatic) {
    std::vector<Method>& list = isStatic ? info._staticMethods : info._methods;
    NameIndex& index = isStatic ? info._staticIndex : info._index;
    const std::vector<Property>& properties = isStatic ? info._statics : info._properties;
    if (takesConstructorName(info, name, isStatic) || !index.add(name, true, list.size(), properties, list))
        declaredTwice(info, name, isStatic);
    Method& m = list.emplace_back();
    m.name = name;
    // A negative count leaves the argument limits as Method initialises them.
    if (params >= 0) {
        const size_t n = static_cast<size_t>(params);
        m.maxArgs = params;
        // Parameters without a default are required: three parameters with one default need at
        // least two arguments. The inner min stops surplus defaults from driving the unsigned
        // subtraction below zero.
        m.minArgs = static_cast<int>(n - std::min(n, defaults.values.size()));
        m.defaults = std::move(defaults.values);
    }
    // The address stays good because ClassInfo records live in map nodes.
    m.owner = &info;
    m.call = call;
    m.function = std::move(function);
}

void setConstructor(ClassInfo& info, int params, Defaults&& defaults, Factory&& make) {
    // One constructor per class. Once _factory is set below, a later static named "new" is refused
    // as well.
    if (info._factory) declaredTwice(info, "new", true);
    if (params >= 0) {
        const size_t n = static_cast<size_t>(params);
        info._factoryMax = params;
        info._factoryMin = static_cast<int>(n - std::min(n, defaults.values.size()));
        info._factoryDefaults = std::move(defaults.values);
    } else {
        info._factoryMin = 0;
        // A maximum of -1 means no upper limit; createWith and badArgCount both read it that way.
        info._factoryMax = -1;
    }
    info._factory = std::move(make);
}

// The two functions convert an object pointer to the base and back. They are needed because a base
// part may lie at another address than the whole object, so one void pointer cannot serve both
// classes.
void setBase(ClassInfo& info, ClassInfo& base, void* (*toBase)(void*), void* (*fromBase)(void*)) {
    info._base = &base;
    info._toBase = toBase;
    info._fromBase = fromBase;
}

// The nearest class with a destroyed check decides, and the pointer is shifted to that class
// before its check sees it. A chain without such a check, or a null object, counts as not
// destroyed.
bool isDestroyed(const ClassInfo* cls, const void* object) {
    void* p = const_cast<void*>(object);
    for (const ClassInfo* c = cls; c && p; c = c->_base) {
        if (c->_destroyed) return c->_destroyed(p);
        if (!c->_toBase) break;
        p = c->_toBase(p);
    }
    return false;
}

}  // namespace detail

ObjectRef ClassInfo::create(const std::vector<platform::Dynamic>& args) const {
    if (!_factory) return ObjectRef();
    std::vector<Value> values(args.begin(), args.end());
    return createWith(values);
}

ObjectRef ClassInfo::createWith(const std::vector<Value>& args) const {
    // A class without a constructor gives an empty reference, whereas a wrong number of arguments
    // raises an error.
    if (!_factory) return ObjectRef();
    if (static_cast<int>(args.size()) < _factoryMin ||
        (_factoryMax >= 0 && static_cast<int>(args.size()) > _factoryMax))
        detail::badArgCount(*this, "new", _factoryMin, _factoryMax, args.size());
    try {
        return _factory(*this, args.data(), args.size());
    } catch (const detail::KindError& e) {
        throw platform::Error(_name + ".new: " + e.what());
    } catch (...) {
        rethrowAsError(_name + ".new");
    }
}

// Lists declared classes once each, in no fixed order; aliases show up only in classNames, which
// sorts its result.
std::vector<const ClassInfo*> Registry::classes() {
    ensureBuiltins();
    std::vector<const ClassInfo*> all;
    for (const auto& [type, info] : tables().byType)
        if (!info._name.empty()) all.push_back(&info);
    return all;
}

std::vector<std::string> Registry::classNames() {
    ensureBuiltins();
    std::vector<std::string> names;
    for (const auto& [name, info] : tables().byName) names.emplace_back(name);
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
    if (it == tables().byType.end() || it->second._name.empty()) return nullptr;
    return &it->second;
}

// Finds the registered class that best describes an object known so far only as `from`. On entry
// `object` points to its `from` part; on return it points to the part of the class returned. With
// no fitting class the result is null and the pointer is unchanged.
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
            // Scans the whole table, which is why the answer is cached. A candidate must derive
            // from `from`, lie deeper than the best so far and pass the cast on the actual object.
            // With fitting classes at depths 1 and 2, the one at depth 2 wins in whatever order
            // the map yields them.
            for (auto& [type, info] : t.byType) {
                if (info._name.empty() || &info == &from || !info.isA(&from)) continue;
                if (best && depthOf(&info) <= depthOf(best)) continue;
                if (castDown(&from, &info, object)) best = &info;
            }
        }
        t.derivedCache.emplace(key, best);
    }
    // Done on a cached answer too: the cache stores the class, while the pointer belongs to this
    // object.
    if (best && best != &from) object = castDown(&from, best, object);
    return best;
}

// Looks for a property from this class upwards; a method of that name does not stop the walk.
// `object` is shifted at each step to match the class being searched, and it stays shifted when
// nothing is found, so the caller must not reuse it then.
const Property* ClassInfo::find(const std::string& name, void*& object) const {
    const uint32_t hash = detail::NameIndex::hash(name);
    for (const ClassInfo* c = this; c; c = c->_base) {
        if (const Property* p = c->_index.find(name, hash, c->_properties, c->_methods).property) return p;
        if (!c->_toBase) break;
        object = c->_toBase(object);
    }
    return nullptr;
}

const Method* ClassInfo::findMethod(const std::string& name, void*& object) const {
    const uint32_t hash = detail::NameIndex::hash(name);
    for (const ClassInfo* c = this; c; c = c->_base) {
        if (const Method* m = c->_index.find(name, hash, c->_properties, c->_methods).method) return m;
        if (!c->_toBase) break;
        object = c->_toBase(object);
    }
    return nullptr;
}

const Method* ClassInfo::findStaticMethod(const std::string& name) const {
    // Searches this class alone; statics of a base are not seen through a derived class.
    return _staticIndex.find(name, _statics, _staticMethods).method;
}

const Property* ClassInfo::findStatic(const std::string& name) const {
    return _staticIndex.find(name, _statics, _staticMethods).property;
}

// A class counts as its own descendant, and a null `other` gives false.
bool ClassInfo::isA(const ClassInfo* other) const {
    for (const ClassInfo* c = this; c; c = c->_base)
        if (c == other) return true;
    return false;
}

// ---- handles ----

namespace {

// The handle records given out for engine objects, by address. An entry whose record is gone is
// dropped when the table has doubled since the last sweep, so the table stays within twice the
// handles alive.
struct Handles {
    std::mutex lock;
    std::unordered_map<const platform::DynamicRecord*,
                       std::pair<std::weak_ptr<platform::DynamicRecord>, ObjectRef>>
        byRecord;
    size_t sweepAt = 64;
    // Set with the first handle and never cleared. While it is false, building an ObjectRef from a
    // record skips the lock.
    std::atomic<bool> any{false};
};

Handles& handles() {
    static Handles* h = new Handles;  // kept to the end: values are still released while statics go
    return *h;
}

}  // namespace

namespace detail {

// Gives an engine object a form that fits in a Dynamic: a fresh record whose address leads back to
// the object. Values that already are records, or are no objects, pass as they are. Two calls for
// one object give two different records.
platform::Dynamic plainOf(const Value& value) {
    if (value.dynamic().isRecord() || !value.isObject()) return value.dynamic();
    platform::Dynamic handle = platform::Dynamic::record();
    std::shared_ptr<platform::DynamicRecord> record = handle.recordPtr();
    Handles& h = handles();
    std::lock_guard<std::mutex> hold(h.lock);
    if (h.byRecord.size() >= h.sweepAt) {
        for (auto it = h.byRecord.begin(); it != h.byRecord.end();)
            it = it->second.first.expired() ? h.byRecord.erase(it) : std::next(it);
        // With 50 handles left the next sweep waits for 100 entries; with 10 left the floor of 64
        // applies.
        h.sweepAt = std::max<size_t>(64, h.byRecord.size() * 2);
    }
    // Assigning also replaces a stale entry left under the same address. The entry holds an
    // ObjectRef, so dropping the record does not release that reference until a sweep or such a
    // replacement.
    h.byRecord[record.get()] = {record, value.asObject()};
    h.any.store(true, std::memory_order_release);
    return handle;
}

}  // namespace detail

// ---- ObjectRef ----

ObjectRef::ObjectRef(const platform::Dynamic& value) {
    // Anything but a record gives an empty reference. A record is first taken as itself, then
    // swapped for the engine object if it turns out to be a handle.
    if (!value.isRecord()) return;
    _record = value.recordPtr();
    _identity = _record.get();
    Handles& h = handles();
    if (!h.any.load(std::memory_order_acquire)) return;
    std::lock_guard<std::mutex> hold(h.lock);
    auto it = h.byRecord.find(_record.get());
    // An address can be reused after a record is freed. The entry counts only if its weak pointer
    // still leads to this very record; otherwise the value stays a plain record.
    if (it == h.byRecord.end() || it->second.first.lock() != _record) return;
    *this = it->second.second;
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

// This and the members below resolve the name anew on each call; where one member is used
// repeatedly, a kept FieldRef or MethodRef saves the lookup.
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
    // Text is not parsed: whatever is not already a number gives NaN.
    if (_dynamic.isNumber()) return _dynamic.asFloat();
    return std::numeric_limits<double>::quiet_NaN();
}

// ---- FieldRef ----

namespace {

std::string describe(const ObjectRef& object) {
    if (object.staticsOf()) return object.staticsOf()->name();
    if (object.classInfo()) return object.classInfo()->name();
    if (object.isRecord()) return "the record";
    return "the object";
}

// `whole` is the object as its own class (self.classInfo()) sees it.
Value invoke(const ClassInfo& cls, const Method& m, const ObjectRef& self, const void* whole, void* target,
             const Value* args, size_t count) {
    // What destroy released is gone: only destroy itself (safe twice) is still called.
    if (self.classInfo() && m.name != "destroy" && detail::isDestroyed(self.classInfo(), whole))
        throw platform::Error(cls.name() + "." + m.name + ": the " + self.classInfo()->name() +
                              " has been destroyed");
    // The destroyed check comes first, so a dead object is reported as such even when the argument
    // count is wrong too.
    if (static_cast<int>(count) < m.minArgs || (m.maxArgs >= 0 && static_cast<int>(count) > m.maxArgs))
        detail::badArgCount(cls, m.name, m.minArgs, m.maxArgs, count);
    try {
        return m.call(m, self, target, args, count);
    } catch (const detail::KindError& e) {
        // A value the operation's own conversions refused (a list's item, a record).
        throw platform::Error(cls.name() + "." + m.name + ": " + e.what());
    } catch (...) {
        rethrowAsError(cls.name() + "." + m.name);
    }
}

// Up to this many arguments are converted on the stack.
constexpr size_t INLINE_ARGS = 6;

Value invokePlain(const ClassInfo& cls, const Method& m, const ObjectRef& self, const void* whole,
                  void* target, const std::vector<platform::Dynamic>& args) {
    if (args.size() <= INLINE_ARGS) {
        // Only as many values as there are arguments are made (a call is often a hot path).
        struct Values {
            // Raw bytes, so that no Value is built for an unused place.
            alignas(Value) unsigned char storage[INLINE_ARGS * sizeof(Value)];
            size_t made = 0;
            Value* data() { return reinterpret_cast<Value*>(storage); }
            ~Values() {
                for (size_t i = 0; i < made; ++i) data()[i].~Value();
            }
        } values;
        for (const platform::Dynamic& a : args) {
            // The count goes up only after the constructor has succeeded; if one throws, the
            // destructor destroys just those already made.
            new (values.data() + values.made) Value(a);
            ++values.made;
        }
        return invoke(cls, m, self, whole, target, values.data(), args.size());
    }
    std::vector<Value> values(args.begin(), args.end());
    return invoke(cls, m, self, whole, target, values.data(), values.size());
}

}  // namespace

// Resolves the name once for later use. For a record nothing is resolved here, as its fields are
// looked up at each access. If a derived class has a method and its base a property of the same
// name, the property wins. The member pointers stay valid only while no further members are
// declared on that class.
FieldRef::FieldRef(ObjectRef object, std::string name) : _object(std::move(object)), _name(std::move(name)) {
    if (const ClassInfo* cls = _object._staticsOf) {
        const detail::NameIndex::Hit hit = cls->_staticIndex.find(_name, cls->_statics, cls->_staticMethods);
        _property = hit.property;
        _method = hit.method;
        _declaring = cls;
    } else if (_object._class) {
        // One walk up the chain: a property anywhere in it comes first, else the nearest operation.
        const uint32_t hash = detail::NameIndex::hash(_name);
        void* instance = _object._keep.get();
        void* methodTarget = nullptr;
        const ClassInfo* methodClass = nullptr;
        for (const ClassInfo* c = _object._class; c; c = c->_base) {
            const detail::NameIndex::Hit hit = c->_index.find(_name, hash, c->_properties, c->_methods);
            if (hit.property) {
                _property = hit.property;
                _declaring = c;
                _target = instance;
                return;
            }
            // Keeps the nearest method, with the pointer as it stands at this level, while the
            // walk goes on looking for a property.
            if (hit.method && !_method) {
                _method = hit.method;
                methodClass = c;
                methodTarget = instance;
            }
            if (!c->_toBase) break;
            instance = c->_toBase(instance);
        }
        if (_method) {
            _declaring = methodClass;
            _target = methodTarget;
        }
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
    if (_property) {
        try {
            return _property->get(_object, _target);
        } catch (...) {
            rethrowAsError(describe(_object) + "." + _name);
        }
    }
    if (_method) {
        // A function value bound to the object; it keeps the object alive.
        const ClassInfo* cls = _declaring;
        // Copied into locals so that the lambda does not capture `this`; the function may outlive
        // this FieldRef. The destroyed check runs at each call, not when the function is made.
        const Method* m = _method;
        ObjectRef self = _object;
        void* target = _target;
        return Value(platform::Dynamic::function(
            [cls, m, self, target](const std::vector<platform::Dynamic>& args) -> platform::Dynamic {
                return invokePlain(*cls, *m, self, self._keep.get(), target, args).dynamic();
            }));
    }
    // Reading an unknown name gives an empty Value, while writing one raises an error.
    return Value();
}

void FieldRef::set(const Value& value) const {
    if (_object._record) {
        // A record field holds a Dynamic, so an object that has no record form is refused.
        if (value.isObject() && !value.dynamic().isRecord())
            throw platform::Error("Cannot store an engine object in the record field \"" + _name + "\"");
        _object._record->set(_name, value.dynamic());
        return;
    }
    if (_object.isNull()) throw platform::Error("Cannot set the field \"" + _name + "\" of null");
    // For an instance, _method is set only if the walk found no property, so a name that has both
    // is still writable.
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
    } catch (...) {
        rethrowAsError(describe(_object) + "." + _name);
    }
}

// ---- MethodRef ----

MethodRef::MethodRef(ObjectRef object, std::string name)
    : _object(std::move(object)), _name(std::move(name)) {
    // Looks for methods only, so a property of the same name in a nearer class does not hide one,
    // unlike in FieldRef. _class ends up as the class that declares the method, and errors name
    // that one. A record resolves to nothing here, so functions stored in its fields are not
    // called this way.
    if (_object._staticsOf) {
        _method = _object._staticsOf->findStaticMethod(_name);
        _class = _object._staticsOf;
    } else if (_object._class) {
        _class = _object._class;
        const uint32_t hash = detail::NameIndex::hash(_name);
        void* instance = _object._keep.get();
        for (const ClassInfo* c = _object._class; c; c = c->_base) {
            if (const Method* m = c->_index.find(_name, hash, c->_properties, c->_methods).method) {
                _method = m;
                _class = c;
                _target = instance;
                break;
            }
            if (!c->_toBase) break;
            instance = c->_toBase(instance);
        }
    }
}

Value MethodRef::call(const std::vector<platform::Dynamic>& args) const {
    if (!_method) callWith(nullptr, 0);  // raises
    return invokePlain(*_class, *_method, _object, _object._keep.get(), _target, args);
}

Value MethodRef::callWith(const std::vector<Value>& args) const {
    return callWith(args.data(), args.size());
}

Value MethodRef::callWith(const Value* args, size_t count) const {
    if (!_method) {
        if (_object.isNull()) throw platform::Error("Cannot call \"" + _name + "\" of null");
        throw platform::Error(describe(_object) + " has no operation \"" + _name + "\"");
    }
    // Passes the object twice: the whole one for the destroyed check, and _target, shifted to the
    // declaring class, for the call itself.
    return invoke(*_class, *_method, _object, _object._keep.get(), _target, args, count);
}

// ---- helpers ----

namespace detail {

int32_t intOf(const Value& value) {
    const platform::Dynamic& d = value.dynamic();
    if (!d.isNumber()) wrongKind("Int", value);
    // NaN and the infinities have no integer value, and converting them to int is undefined in
    // C++, so they are refused before asInt.
    if (d.isFloat() && !std::isfinite(d.asFloat()))
        throw KindError(std::string("expected Int, got ") +
                        (std::isnan(d.asFloat()) ? "NaN" : "an infinity"));
    return d.asInt();
}

void wrongKind(const char* expected, const Value& value) {
    const char* got = value.isObject() ? "object" : platform::Dynamic::typeName(value.dynamic().type());
    // The message holds no member name; the code that catches the KindError adds it.
    throw KindError(std::string("expected ") + expected + ", got " + got);
}

// Words the limits: -1 as the maximum with 2 required gives "at least 2 arguments", 0 and 2 give
// "0 to 2 arguments", and 1 and 1 give "1 argument".
void badArgCount(const ClassInfo& cls, std::string_view member, int minArgs, int maxArgs, size_t given) {
    std::string expected;
    if (maxArgs < 0) {
        expected = "at least " + std::to_string(minArgs);
    } else if (minArgs == maxArgs) {
        expected = std::to_string(minArgs);
    } else {
        expected = std::to_string(minArgs) + " to " + std::to_string(maxArgs);
    }
    throw platform::Error(cls.name() + "." + std::string(member) + ": expected " + expected +
                          (maxArgs == 1 && minArgs == 1 ? " argument" : " arguments") + ", got " +
                          std::to_string(given));
}

void badArg(const ClassInfo& cls, std::string_view member, size_t index, const KindError& e) {
    // `index` counts from 0, the message from 1.
    throw platform::Error(cls.name() + "." + std::string(member) + ": argument " + std::to_string(index + 1) +
                          ": " + e.what());
}

}  // namespace detail

// Splits at each dot and keeps empty parts: "a.b" gives "a" and "b", "a." gives "a" and an empty
// part, and an empty path gives one empty part. The result is never empty.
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
