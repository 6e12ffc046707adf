#pragma once

#include <cstdint>

#include "engine/util/IFlxDestroyable.h"

namespace flixel {
class FlxObject;
}

namespace flixel::system {

// A cell of the singly linked lists of the quad tree. Cells come from a pool and go back to it
// when destroyed, so an overlap pass allocates nothing once warm.
class FlxLinkedList : public util::IFlxDestroyable {
public:
    static int32_t _NUM_CACHED_FLX_LIST;
    static FlxLinkedList* _cachedListsHead;

    FlxObject* object = nullptr;  // observer; the object belongs to its group
    FlxLinkedList* next = nullptr;
    bool exists = true;

    static FlxLinkedList* recycle();
    // Frees every cell waiting in the pool.
    static void clearCache();

    // Returns this cell and the cells after it to the pool; nothing for a cell already there.
    void destroy() override;

    FlxLinkedList() = default;
};

}  // namespace flixel::system
