/*
 * Keeps destroyed list cells on a static free list, threaded through their own next pointers, and
 * hands them out again before allocating new ones.
 */
#include "engine/system/FlxLinkedList.h"

namespace flixel::system {

int32_t FlxLinkedList::_NUM_CACHED_FLX_LIST = 0;
FlxLinkedList* FlxLinkedList::_cachedListsHead = nullptr;

FlxLinkedList* FlxLinkedList::recycle() {
    if (_cachedListsHead) {
        FlxLinkedList* cell = _cachedListsHead;
        _cachedListsHead = cell->next;
        _NUM_CACHED_FLX_LIST--;
        cell->exists = true;
        cell->next = nullptr;
        return cell;
    }
    return new FlxLinkedList();
}

void FlxLinkedList::clearCache() {
    while (_cachedListsHead) {
        FlxLinkedList* cell = _cachedListsHead;
        _cachedListsHead = cell->next;
        delete cell;
    }
    _NUM_CACHED_FLX_LIST = 0;
}

void FlxLinkedList::destroy() {
    // Walk the chain instead of recursing: long lists would go deep.
    FlxLinkedList* cell = this;
    // A cell whose exists is false is already pooled; stopping there keeps it from entering the
    // pool twice.
    while (cell && cell->exists) {
        // Read before next is overwritten with the pool link below.
        FlxLinkedList* following = cell->next;
        cell->object = nullptr;
        cell->exists = false;
        cell->next = _cachedListsHead;
        _cachedListsHead = cell;
        _NUM_CACHED_FLX_LIST++;
        cell = following;
    }
}

}  // namespace flixel::system
