#pragma once

// Template members of the typed group that need the camera; included at the end of FlxGroup.h.

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/math/FlxRandom.h"

namespace flixel::group {

template <class T>
void FlxTypedGroup<T>::draw() {
    // Members without cameras of their own draw into the group's cameras.
    FlxCameraListPtr oldDefault = FlxCamera::defaultCameras;
    FlxCameraListPtr own = get_cameras();
    if (own) FlxCamera::defaultCameras = own;
    for (int32_t i = 0; i < length && i < size(); ++i) {
        prefetchAhead(i, std::min(length, size()));
        T* member = members[static_cast<size_t>(i)].get();
        if (member && member->exists && member->visible) member->draw();
    }
    FlxCamera::defaultCameras = oldDefault;
}

template <class T>
typename FlxTypedGroup<T>::Ptr FlxTypedGroup<T>::getRandom(int32_t startIndex, int32_t count) const {
    if (startIndex < 0) startIndex = 0;
    if (count <= 0) count = length;
    if (members.empty() || !FlxG::random) return nullptr;
    const Ptr* chosen = FlxG::random->getObject(members, nullptr, startIndex, count);
    return chosen ? *chosen : nullptr;
}

}  // namespace flixel::group
