#include "engine/group/FlxGroup.h"

#include <unordered_set>
#include <vector>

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
