#include "engine/group/FlxGroup.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "engine/group/MemberHome.h"
#include "platform/Trace.h"

namespace flixel::group {

bool FlxGroupBase::overlaps(const OverlapCallback& callback, FlxGroupBase* group, double x, double y,
                            bool inScreenSpace, const std::shared_ptr<FlxCamera>& camera) {
    if (!group) return false;
    for (int32_t i = 0; i < group->length; ++i) {
        FlxBasicPtr member = group->basicAt(i);
        if (member && callback(member, x, y, inScreenSpace, camera)) return true;
    }
    return false;
}

FlxGroupBase* FlxGroupBase::resolveGroup(const FlxBasic* object) {
    if (!object) return nullptr;
    if (object->flixelType == TYPE_GROUP) return dynamic_cast<FlxGroupBase*>(const_cast<FlxBasic*>(object));
    if (object->flixelType == TYPE_SPRITEGROUP) {
        if (auto* holder = dynamic_cast<const IFlxGroupHolder*>(object)) return holder->get_innerGroup();
    }
    return nullptr;
}

bool FlxGroupBase::wouldHoldItself(const FlxBasic* object) const {
    FlxGroupBase* start = resolveGroup(object);
    if (!start) return false;
    // Every group reachable from the object, each visited once; meeting this one is a cycle.
    std::vector<const FlxGroupBase*> open{start};
    std::unordered_set<const FlxGroupBase*> seen{start};
    while (!open.empty()) {
        const FlxGroupBase* g = open.back();
        open.pop_back();
        if (g == this) return true;
        for (int32_t i = 0; i < g->length; ++i)
            if (const FlxGroupBase* inner = resolveGroup(g->rawAt(i)); inner && seen.insert(inner).second)
                open.push_back(inner);
    }
    return false;
}

void FlxGroupBase::refuseCycle() {
    TRACE("FlxGroup.add: refused a group that holds this group (it would contain itself)");
}

}  // namespace flixel::group

namespace flixel::group {

size_t memberHome(const void* member, size_t tableSize) {
    // Fibonacci hashing of the address: its top bits pick the entry.
    const uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(member)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> (64 - std::countr_zero(tableSize)));
}

size_t MemberIndex::home(const void* member) const {
    return memberHome(member, _table.size());
}

int32_t MemberIndex::find(const void* member) const {
    if (_table.empty()) return -1;
    const size_t mask = _table.size() - 1;
    for (size_t i = home(member);; i = (i + 1) & mask) {
        const Entry& e = _table[i];
        if (e.member == member) return e.slot;
        if (!e.member) return -1;
    }
}

void MemberIndex::grow() {
    std::vector<Entry> old = std::move(_table);
    _table.assign(std::max<size_t>(64, old.size() * 2), Entry{nullptr, 0});
    _count = 0;
    for (const Entry& e : old)
        if (e.member) insert(e.member, e.slot);
}

void MemberIndex::insert(const void* member, int32_t slot) {
    if ((_count + 1) * 2 > _table.size()) grow();
    const size_t mask = _table.size() - 1;
    size_t i = home(member);
    while (_table[i].member) i = (i + 1) & mask;
    _table[i] = Entry{member, slot};
    ++_count;
}

void MemberIndex::erase(const void* member) {
    if (_table.empty()) return;
    const size_t mask = _table.size() - 1;
    size_t i = home(member);
    while (_table[i].member != member) {
        if (!_table[i].member) return;
        i = (i + 1) & mask;
    }
    // Backward shift: each later entry of the run that may sit in the hole moves into it.
    for (size_t j = (i + 1) & mask; _table[j].member; j = (j + 1) & mask) {
        const size_t k = home(_table[j].member);
        // The entry at j may move to i when its home is not cyclically in (i, j].
        const bool inside = i <= j ? (i < k && k <= j) : (i < k || k <= j);
        if (!inside) {
            _table[i] = _table[j];
            i = j;
        }
    }
    _table[i] = Entry{nullptr, 0};
    --_count;
}

void MemberIndex::shift(int32_t from, int32_t by) {
    for (Entry& e : _table)
        if (e.member && e.slot >= from) e.slot += by;
    // The same move for every free slot keeps their order, so the heap stays a heap.
    for (int32_t& slot : _free)
        if (slot >= from) slot += by;
}

void MemberIndex::pushFree(int32_t slot) {
    // Slots filled since they were freed are dropped only when they come up: past a bound the
    // index is built again instead.
    if (_free.size() > 2 * size + 64) stale = true;
    _free.push_back(slot);
    std::push_heap(_free.begin(), _free.end(), std::greater<>());
}

void MemberIndex::popFree() {
    std::pop_heap(_free.begin(), _free.end(), std::greater<>());
    _free.pop_back();
}

void MemberIndex::clear(size_t capacity) {
    size_t want = 64;
    while (want < capacity * 2) want *= 2;
    _table.assign(want, Entry{nullptr, 0});
    _count = 0;
    _free.clear();
}

}  // namespace flixel::group
