#include "engine/group/FlxGroup.h"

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

}  // namespace flixel::group
