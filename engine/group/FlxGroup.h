#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/FlxBasic.h"
#include "engine/util/FlxSignal.h"

namespace flixel::group {

class FlxGroupBase;

// Implemented by containers that keep their members in an inner group (the sprite group), so the
// overlap code can walk them as a group.
class IFlxGroupHolder {
public:
    virtual ~IFlxGroupHolder() = default;
    virtual FlxGroupBase* get_innerGroup() const = 0;
};

// The untyped face of every typed group: what the overlap tests and the quad tree walk.
class FlxGroupBase : public FlxBasic {
public:
    // Number of slots in use; the list's own length after every group operation.
    int32_t length = 0;

    // Entry i as a basic object; null for an empty slot or an index outside the list.
    virtual FlxBasicPtr basicAt(int32_t index) const = 0;
    virtual FlxBasic* rawAt(int32_t index) const = 0;

    using OverlapCallback = std::function<bool(const FlxBasicPtr& member, double x, double y,
                                               bool inScreenSpace, const std::shared_ptr<FlxCamera>& camera)>;
    // True as soon as the callback answers true for one member, in index order.
    static bool overlaps(const OverlapCallback& callback, FlxGroupBase* group, double x, double y,
                         bool inScreenSpace, const std::shared_ptr<FlxCamera>& camera);
    // The object itself when it is a group, the inner group of a sprite group, else null.
    static FlxGroupBase* resolveGroup(const FlxBasic* object);

    // Recursion of the walks into nested groups, whatever their member type.
    virtual void forEachBasic(const std::function<void(const FlxBasicPtr&)>& function, bool recurse,
                              int filter) = 0;

protected:
    FlxGroupBase() = default;
    // Whether adding the object would make this group contain itself (the object is this group,
    // or a group that holds it at any depth): such an add is refused, with a log line.
    bool wouldHoldItself(const FlxBasic* object) const;
    static void refuseCycle();
    enum WalkFilter { ALL = 0, ALIVE = 1, DEAD = 2, EXISTS = 3 };
    static bool passes(const FlxBasic& b, int filter) {
        switch (filter) {
            case ALIVE:
                return b.exists && b.alive;
            case DEAD:
                return !b.alive;
            case EXISTS:
                return b.exists;
            default:
                return true;
        }
    }
};

// Where each member of a large group sits, which of its slots are empty and how far from the start
// every member still exists, so add, remove and recycle need no walk over the members. The group
// keeps it through its own operations; each use first compares the list's storage and size with
// what the index last saw and builds it again on a difference. Code that edits `members` directly
// without changing its size calls the group's membersChanged() afterwards.
class MemberIndex {
public:
    // Groups below this size walk their members: the walk is as quick, and the index costs memory.
    static constexpr size_t kFrom = 32;

    // The slot recorded for the member, or -1.
    int32_t find(const void* member) const;
    // Records a member that has no slot recorded yet.
    void insert(const void* member, int32_t slot);
    void erase(const void* member);
    // Every slot from `from` on moved by `by` (an erase or insert in the middle of the list).
    void shift(int32_t from, int32_t by);

    // Empty slots: every empty slot of the list is among them, so the lowest one that is still
    // empty is the list's first empty slot (entries filled since are dropped as they come up).
    void pushFree(int32_t slot);
    bool hasFree() const { return !_free.empty(); }
    int32_t lowestFree() const { return _free.front(); }
    void popFree();

    void clear(size_t capacity);

    // What the index was made from: the list's storage and size when it last agreed with it.
    const void* data = nullptr;
    size_t size = 0;
    bool stale = true;
    // Two slots hold one member (a replace, or an edit of the list): the walks answer instead.
    bool duplicates = false;
    // Every member before this slot existed when the existence count was `existsEpoch`.
    int32_t existingBefore = 0;
    uint64_t existsEpoch = 0;

private:
    struct Entry {
        const void* member;
        int32_t slot;
    };
    size_t home(const void* member) const;
    void grow();
    std::vector<Entry> _table;  // open addressing, a power of two long, at most half full
    size_t _count = 0;
    std::vector<int32_t> _free;  // a min-heap of slots
};

template <class T>
class FlxTypedGroupIterator {
public:
    using Filter = std::function<bool(const std::shared_ptr<T>&)>;
    FlxTypedGroupIterator(const std::vector<std::shared_ptr<T>>& groupMembers, Filter filter = nullptr)
        : _groupMembers(groupMembers),
          _filter(std::move(filter)),
          _length(static_cast<int32_t>(groupMembers.size())) {}

    bool hasNext() {
        while (_cursor < _length && _cursor < static_cast<int32_t>(_groupMembers.size())) {
            const auto& entry = _groupMembers[static_cast<size_t>(_cursor)];
            if (entry && (!_filter || _filter(entry))) break;
            ++_cursor;
        }
        return _cursor < _length && _cursor < static_cast<int32_t>(_groupMembers.size());
    }

    std::shared_ptr<T> next() { return hasNext() ? _groupMembers[static_cast<size_t>(_cursor++)] : nullptr; }

private:
    const std::vector<std::shared_ptr<T>>& _groupMembers;
    Filter _filter;
    int32_t _cursor = 0;
    int32_t _length = 0;
};

// An ordered container of engine objects; itself an engine object, so groups nest. Entries may be
// null (empty slots). A bounded group (maxSize > 0) that is full turns recycle into a ring.
template <class T = FlxBasic>
class FlxTypedGroup : public FlxGroupBase {
    static_assert(std::is_base_of_v<FlxBasic, T>, "group members are engine objects");

public:
    using Ptr = std::shared_ptr<T>;
    using Factory = std::function<Ptr()>;

    std::vector<Ptr> members;

    explicit FlxTypedGroup(int32_t maxSize = 0) {
        set_maxSize(maxSize);
        flixelType = TYPE_GROUP;
    }

    int32_t get_maxSize() const { return _maxSize; }

    int32_t set_maxSize(int32_t value) {
        // The bound keeps its magnitude; -2^31 has none as an Int and stands for the largest.
        _maxSize = value == INT32_MIN ? INT32_MAX : std::abs(value);
        if (_marker >= _maxSize) _marker = 0;
        if (_maxSize == 0 || _destroyed || _maxSize >= length) return _maxSize;
        for (int32_t i = _maxSize; i < length && i < size(); ++i) {
            Ptr member = members[static_cast<size_t>(i)];
            if (member) {
                signalRemoved(member);
                member->destroy();
            }
        }
        if (size() > _maxSize) members.resize(static_cast<size_t>(_maxSize));
        length = size();
        membersChanged();
        return _maxSize;
    }

    util::FlxSignal1<Ptr>& get_memberAdded() {
        if (!_memberAdded) _memberAdded = std::make_unique<util::FlxSignal1<Ptr>>();
        return *_memberAdded;
    }
    util::FlxSignal1<Ptr>& get_memberRemoved() {
        if (!_memberRemoved) _memberRemoved = std::make_unique<util::FlxSignal1<Ptr>>();
        return *_memberRemoved;
    }

    void destroy() override {
        FlxBasic::destroy();
        if (_memberAdded) _memberAdded->destroy();
        if (_memberRemoved) _memberRemoved->destroy();
        if (!_destroyed) {
            for (int32_t i = 0; i < length && i < size(); ++i) {
                Ptr member = members[static_cast<size_t>(i)];
                if (member) member->destroy();
            }
            members.clear();
            _index = nullptr;
            _destroyed = true;
            // The list is gone; no walk may index into it any more.
            length = 0;
        }
    }

    void kill() override {
        for (int32_t i = 0; i < length && i < size(); ++i) {
            Ptr member = members[static_cast<size_t>(i)];
            if (member && member->exists) member->kill();
        }
        FlxBasic::kill();
    }

    void revive() override {
        for (int32_t i = 0; i < length && i < size(); ++i) {
            Ptr member = members[static_cast<size_t>(i)];
            if (member && !member->exists) member->revive();
        }
        FlxBasic::revive();
    }

    void update(double elapsed) override {
        // Bounds read every step: a member's update may add or remove members.
        for (int32_t i = 0; i < length && i < size(); ++i) {
            prefetchAhead(i, std::min(length, size()));
            T* member = members[static_cast<size_t>(i)].get();
            if (member && member->exists && member->active) member->update(elapsed);
        }
    }

    void draw() override;  // defined in FlxGroup.inl, which needs the camera

    // Large groups are bound by memory, not work: ask for members a few places ahead, so their
    // misses overlap the work on the ones before them.
    // The object itself comes first; a few places later, with its lines arrived, the blocks it
    // points to.
    void prefetchAhead(int32_t i, int32_t n) const {
        // The member's first lines as the group knows it, at most ten (a sprite's frame and drawing
        // fields end there; what follows is cold); a member of a larger class asks for the rest
        // of its hot fields in its prefetchParts.
        constexpr int kObjectLines = static_cast<int>(std::clamp<size_t>((sizeof(T) + 63) / 64, 4, 10));
        if (i + kObjectDistance < n) {
            if (const T* ahead = members[static_cast<size_t>(i + kObjectDistance)].get()) {
                const char* p = reinterpret_cast<const char*>(static_cast<const FlxBasic*>(ahead));
                for (int line = 0; line < kObjectLines; ++line) __builtin_prefetch(p + 64 * line);
            }
        }
        if (i + kPartsDistance < n) {
            if (const T* ahead = members[static_cast<size_t>(i + kPartsDistance)].get())
                ahead->prefetchParts();
        }
    }
    static constexpr int32_t kObjectDistance = 8;
    static constexpr int32_t kPartsDistance = 4;

    Ptr add(Ptr object) {
        if (!object) return nullptr;
        if (indexOf(object) >= 0) return object;
        if (wouldHoldItself(object.get())) {
            refuseCycle();
            return nullptr;
        }
        int32_t index = getFirstNull();
        if (index != -1) {
            members[static_cast<size_t>(index)] = object;
            if (index >= length) length = index + 1;
            placed(index, object.get());
        } else {
            if (_maxSize > 0 && length >= _maxSize) return object;
            members.push_back(object);
            length++;
            placed(size() - 1, object.get());
        }
        signalAdded(object);
        return object;
    }

    Ptr insert(int32_t position, Ptr object) {
        if (!object) return nullptr;
        if (indexOf(object) >= 0) return object;
        if (wouldHoldItself(object.get())) {
            refuseCycle();
            return nullptr;
        }
        if (position >= 0 && position < length && position < size() &&
            !members[static_cast<size_t>(position)]) {
            members[static_cast<size_t>(position)] = object;
            placed(position, object.get());
            signalAdded(object);
            return object;
        }
        if (_maxSize > 0 && length >= _maxSize) return object;
        size_t at = position < 0 ? 0 : std::min(static_cast<size_t>(position), members.size());
        MemberIndex* ix = index();
        members.insert(members.begin() + static_cast<std::ptrdiff_t>(at), object);
        length++;
        if (ix) {
            ix->shift(static_cast<int32_t>(at), 1);
            placed(static_cast<int32_t>(at), object.get());
        }
        signalAdded(object);
        return object;
    }

    Ptr remove(const Ptr& object, bool splice = false) {
        if (_destroyed || !object) return nullptr;
        int32_t index = indexOf(object);
        if (index < 0) return nullptr;
        Ptr keep = object;
        MemberIndex* ix = this->index();
        if (splice) {
            members.erase(members.begin() + index);
            length--;
            if (ix) {
                ix->erase(keep.get());
                ix->shift(index + 1, -1);
                if (index < ix->existingBefore) ix->existingBefore--;
                agree(*ix);
            }
        } else {
            members[static_cast<size_t>(index)] = nullptr;
            if (ix) {
                ix->erase(keep.get());
                ix->pushFree(index);
            }
        }
        signalRemoved(keep);
        return keep;
    }

    Ptr replace(const Ptr& oldObject, Ptr newObject) {
        int32_t index = indexOf(oldObject);
        if (index < 0) return nullptr;
        Ptr old = oldObject;
        MemberIndex* ix = this->index();
        members[static_cast<size_t>(index)] = newObject;
        if (ix) {
            if (old) ix->erase(old.get());
            if (!newObject)
                ix->pushFree(index);
            else if (ix->find(newObject.get()) >= 0)
                ix->stale = true;  // now in two slots: built again, the walks answer
            else
                placed(index, newObject.get());
        }
        signalRemoved(old);
        signalAdded(newObject);
        return newObject;
    }

    // After code outside the group edited `members` in place (an order changed, a slot written):
    // the index is built again at its next use.
    void membersChanged() {
        if (_index) _index->stale = true;
    }

    void clear() {
        length = 0;
        if (_memberRemoved) {
            for (size_t i = 0; i < members.size(); ++i)
                if (members[i]) _memberRemoved->dispatch(members[i]);
        }
        while (!members.empty()) members.pop_back();
        membersChanged();
    }

    // The class is a template argument (void: none given). The factory wins over the class.
    template <class C = void>
    Ptr recycle(Factory factory = nullptr, bool force = false, bool revive = true) {
        if (_maxSize > 0 && length >= _maxSize) {
            // Full: hand out the slots in turn. Empty slots are passed over so a caller never
            // receives null from a group that still holds members.
            for (int32_t tries = 0; tries < _maxSize; ++tries) {
                int32_t slot = _marker;
                if (++_marker >= _maxSize) _marker = 0;
                if (slot >= size()) continue;
                Ptr entry = members[static_cast<size_t>(slot)];
                if (!entry) continue;
                if (revive) entry->revive();
                return entry;
            }
            return recycleCreateObject<C>(std::move(factory));
        }
        if (_maxSize <= 0) {
            Ptr basic = getFirstAvailable<C>(force);
            if (basic) {
                if (revive) basic->revive();
                return basic;
            }
        }
        return recycleCreateObject<C>(std::move(factory));
    }

    template <class C = void>
    Ptr recycleCreateObject(Factory factory = nullptr) {
        Ptr object;
        if (factory) {
            object = factory();
        } else if constexpr (!std::is_void_v<C>) {
            static_assert(std::is_base_of_v<T, C>, "recycled class must be a member class");
            object = std::make_shared<C>();
        }
        if (object) add(object);
        return object;
    }

    int32_t getFirstNull() const {
        const int32_t n = std::min(length, size());
        if (MemberIndex* ix = index()) {
            // The lowest empty slot of the whole list; the first empty one is inside the length or none is.
            while (ix->hasFree()) {
                const int32_t slot = ix->lowestFree();
                if (slot < size() && !members[static_cast<size_t>(slot)]) return slot < n ? slot : -1;
                ix->popFree();
            }
            return -1;
        }
        for (int32_t i = 0; i < n; ++i)
            if (!members[static_cast<size_t>(i)]) return i;
        return -1;
    }

    Ptr getFirstExisting() const {
        return firstWhere([](const T& m) { return m.exists; });
    }
    Ptr getFirstAlive() const {
        return firstWhere([](const T& m) { return m.exists && m.alive; });
    }
    Ptr getFirstDead() const {
        return firstWhere([](const T& m) { return !m.alive; });
    }

    // With force, the member's own class must be the given class exactly (so with force and no
    // class nothing qualifies).
    template <class C = void>
    Ptr getFirstAvailable(bool force = false) const {
        const int32_t n = std::min(length, size());
        MemberIndex* ix = index();
        // The walk starts past the members that all still exist, when no object stopped existing since.
        const uint64_t epoch = FlxBasic::existenceEnds();
        int32_t i = ix && ix->existsEpoch == epoch ? std::min(ix->existingBefore, n) : 0;
        int32_t firstGone = -1;
        for (; i < n; ++i) {
            const Ptr& m = members[static_cast<size_t>(i)];
            if (!m || m->exists) continue;
            if (firstGone < 0) firstGone = i;
            bool fits;
            if constexpr (std::is_void_v<C>) {
                fits = !force;
            } else {
                fits = dynamic_cast<const C*>(m.get()) && (!force || typeid(*m) == typeid(C));
            }
            if (fits) break;
        }
        if (ix) {
            ix->existingBefore = firstGone >= 0 ? firstGone : i;
            ix->existsEpoch = epoch;
        }
        return i < n ? members[static_cast<size_t>(i)] : nullptr;
    }

    int32_t countLiving() const {
        return countWhere([](const T& m) { return m.exists && m.alive; });
    }
    int32_t countDead() const {
        return countWhere([](const T& m) { return !m.alive; });
    }

    // The random source is the global generator; startIndex below 0 is raised to 0, a length
    // below 1 means the whole group. May give an empty slot.
    Ptr getRandom(int32_t startIndex = 0, int32_t length = 0) const;  // defined in FlxGroup.inl

    using Function = std::function<void(const Ptr&)>;

    void forEach(const Function& function, bool recurse = false) { walk(function, recurse, ALL); }
    void forEachAlive(const Function& function, bool recurse = false) { walk(function, recurse, ALIVE); }
    void forEachDead(const Function& function, bool recurse = false) { walk(function, recurse, DEAD); }
    void forEachExists(const Function& function, bool recurse = false) { walk(function, recurse, EXISTS); }

    template <class C>
    void forEachOfType(const std::function<void(const std::shared_ptr<C>&)>& function, bool recurse = false) {
        for (int32_t i = 0; i < length && i < size(); ++i) {
            Ptr member = members[static_cast<size_t>(i)];
            if (!member) continue;
            if (recurse) {
                if (FlxGroupBase* g = resolveGroup(member.get()))
                    g->forEachBasic(
                        [&function](const FlxBasicPtr& b) {
                            if (auto c = std::dynamic_pointer_cast<C>(b)) function(c);
                        },
                        true, ALL);
            }
            if (auto c = std::dynamic_pointer_cast<C>(member)) function(c);
        }
    }

    // The function is called with (order, a, b) and answers below 0 to put a first. Empty slots
    // are passed too.
    void sort(const std::function<int(int, const Ptr&, const Ptr&)>& function, int order = -1) {
        std::stable_sort(members.begin(), members.end(),
                         [&](const Ptr& a, const Ptr& b) { return function(order, a, b) < 0; });
        membersChanged();
    }

    FlxTypedGroupIterator<T> iterator(typename FlxTypedGroupIterator<T>::Filter filter = nullptr) const {
        return FlxTypedGroupIterator<T>(members, std::move(filter));
    }

    FlxBasicPtr basicAt(int32_t index) const override {
        if (index < 0 || index >= size()) return nullptr;
        return members[static_cast<size_t>(index)];
    }
    FlxBasic* rawAt(int32_t index) const override {
        if (index < 0 || index >= size()) return nullptr;
        return members[static_cast<size_t>(index)].get();
    }

    void forEachBasic(const std::function<void(const FlxBasicPtr&)>& function, bool recurse,
                      int filter) override {
        for (int32_t i = 0; i < length && i < size(); ++i) {
            Ptr member = members[static_cast<size_t>(i)];
            if (!member || !passes(*member, filter)) continue;
            if (recurse)
                if (FlxGroupBase* g = resolveGroup(member.get())) g->forEachBasic(function, true, filter);
            function(member);
        }
    }

    int32_t indexOf(const Ptr& object) const {
        if (object) {
            if (MemberIndex* ix = index()) {
                const int32_t slot = ix->find(object.get());
                if (slot < 0) return -1;
                if (slot < size() && members[static_cast<size_t>(slot)] == object) return slot;
                ix->stale = true;  // moved without the group knowing: the walk below answers
            }
        }
        for (size_t i = 0; i < members.size(); ++i)
            if (members[i] == object) return static_cast<int32_t>(i);
        return -1;
    }
    bool contains(const Ptr& object) const { return indexOf(object) >= 0; }

protected:
    void walk(const Function& function, bool recurse, int filter) {
        for (int32_t i = 0; i < length && i < size(); ++i) {
            Ptr member = members[static_cast<size_t>(i)];
            if (!member || !passes(*member, filter)) continue;
            if (recurse) {
                if (FlxGroupBase* g = resolveGroup(member.get()))
                    g->forEachBasic(
                        [&function](const FlxBasicPtr& b) {
                            if (auto t = std::dynamic_pointer_cast<T>(b)) function(t);
                        },
                        true, filter);
            }
            function(member);
        }
    }

    template <class P>
    Ptr firstWhere(P predicate) const {
        for (int32_t i = 0; i < length && i < size(); ++i) {
            const Ptr& member = members[static_cast<size_t>(i)];
            if (member && predicate(*member)) return member;
        }
        return nullptr;
    }

    template <class P>
    int32_t countWhere(P predicate) const {
        if (length < 1) return -1;
        int32_t count = -1;
        for (int32_t i = 0; i < length && i < size(); ++i) {
            const Ptr& member = members[static_cast<size_t>(i)];
            if (!member) continue;
            if (count < 0) count = 0;
            if (predicate(*member)) count++;
        }
        return count;
    }

    void signalAdded(const Ptr& object) {
        if (_memberAdded) _memberAdded->dispatch(object);
    }
    void signalRemoved(const Ptr& object) {
        if (_memberRemoved) _memberRemoved->dispatch(object);
    }

    int32_t size() const { return static_cast<int32_t>(members.size()); }

    // The index as it agrees with the list, built first when it does not; null for a small group
    // (or one holding a member twice), whose operations walk the list.
    MemberIndex* index() const {
        if (!_index) {
            if (members.size() < MemberIndex::kFrom) return nullptr;
            _index = std::make_unique<MemberIndex>();
        }
        MemberIndex& ix = *_index;
        if (ix.stale || ix.data != members.data() || ix.size != members.size()) {
            ix.clear(members.size());
            ix.duplicates = false;
            for (size_t i = 0; i < members.size(); ++i) {
                const T* m = members[i].get();
                if (!m)
                    ix.pushFree(static_cast<int32_t>(i));
                else if (ix.find(m) >= 0)
                    ix.duplicates = true;
                else
                    ix.insert(m, static_cast<int32_t>(i));
            }
            ix.existingBefore = 0;
            agree(ix);
            ix.stale = ix.duplicates;
        }
        return ix.duplicates ? nullptr : &ix;
    }
    // The list changed through the group: the index, if it was in use, agrees with it again.
    void agree(MemberIndex& ix) const {
        ix.data = members.data();
        ix.size = members.size();
    }
    // The member was put in the slot by the group (the index, if any, agreed before).
    void placed(int32_t slot, const T* member) {
        if (!_index || _index->stale) return;
        MemberIndex& ix = *_index;
        ix.insert(member, slot);
        if (ix.hasFree() && ix.lowestFree() == slot) ix.popFree();
        if (!member->exists && slot < ix.existingBefore) ix.existingBefore = slot;
        agree(ix);
    }

    int32_t _maxSize = 0;
    int32_t _marker = 0;
    bool _destroyed = false;
    std::unique_ptr<util::FlxSignal1<Ptr>> _memberAdded;
    std::unique_ptr<util::FlxSignal1<Ptr>> _memberRemoved;
    mutable std::unique_ptr<MemberIndex> _index;
};

using FlxGroup = FlxTypedGroup<FlxBasic>;

}  // namespace flixel::group

#include "engine/group/FlxGroup.inl"
