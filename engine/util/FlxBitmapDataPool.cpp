/*
 * Keeps returned bitmaps in a doubly linked list, newest at the head, so a request can take over
 * an old bitmap instead of allocating one. A bitmap enters at the head and leaves either for a
 * caller, as the first fit found from the head, or disposed from the tail when room is short.
 * Emptied list nodes move to a second, singly linked list for reuse. All of this state is static
 * and shared by the callers.
 */
#include "engine/util/FlxBitmapDataPool.h"

#include <string>

#include "platform/Error.h"
#include "platform/display/BitmapData.h"

namespace flixel::util {

int32_t FlxBitmapDataPool::maxLength = 8;
int32_t FlxBitmapDataPool::length = 0;
FlxBitmapDataPoolNode* FlxBitmapDataPool::_head = nullptr;
FlxBitmapDataPoolNode* FlxBitmapDataPool::_tail = nullptr;
platform::Rectangle FlxBitmapDataPool::_rect(0, 0, 0, 0);

namespace {
// Unlinked nodes are kept for the next put, so a warm pool allocates nothing.
FlxBitmapDataPoolNode* spare = nullptr;

FlxBitmapDataPoolNode* takeNode() {
    if (!spare) return new FlxBitmapDataPoolNode();
    FlxBitmapDataPoolNode* n = spare;
    spare = n->next;
    return n;
}
// Needs a node already out of the pool's list, since both links are overwritten; dropping bmd
// keeps an idle node from holding a bitmap alive.
void keepNode(FlxBitmapDataPoolNode* n) {
    n->bmd.reset();
    n->prev = nullptr;
    n->next = spare;
    spare = n;
}
}  // namespace

// Both ends are tested separately, so a lone node, head and tail at once, leaves both null.
void FlxBitmapDataPool::unlink(FlxBitmapDataPoolNode* node) {
    if (node->prev) node->prev->next = node->next;
    if (node->next) node->next->prev = node->prev;
    if (node == _head) _head = node->next;
    if (node == _tail) _tail = node->prev;
    --length;
}

std::shared_ptr<platform::BitmapData> FlxBitmapDataPool::get(int32_t width, int32_t height, bool transparent,
                                                             std::optional<uint32_t> fillColor,
                                                             bool exactSize) {
    if (width < 0 || height < 0)
        throw platform::Error("FlxBitmapDataPool.get: invalid size " + std::to_string(width) + "x" +
                              std::to_string(height));
    for (FlxBitmapDataPoolNode* node = _head; node; node = node->next) {
        platform::BitmapData& b = *node->bmd;
        if (b.transparent() != transparent || b.width() < width || b.height() < height) continue;
        if (exactSize && (b.width() != width || b.height() != height)) continue;
        // Moved out first, because keepNode resets the node's pointer.
        std::shared_ptr<platform::BitmapData> bmd = std::move(node->bmd);
        unlink(node);
        keepNode(node);
        if (fillColor) {
            _rect = platform::Rectangle(0, 0, width, height);
            bmd->fillRect(_rect, *fillColor);
        }
        return bmd;
    }
    return std::make_shared<platform::BitmapData>(width, height, transparent,
                                                  fillColor.value_or(0xFFFFFFFFu));
}

void FlxBitmapDataPool::put(std::shared_ptr<platform::BitmapData> bmd) {
    if (!bmd) return;
    if (length >= maxLength && _tail) {
        FlxBitmapDataPoolNode* oldest = _tail;
        oldest->bmd->dispose();
        unlink(oldest);
        keepNode(oldest);
    }
    FlxBitmapDataPoolNode* node = takeNode();
    node->bmd = std::move(bmd);
    node->prev = nullptr;
    node->next = _head;
    if (_head)
        _head->prev = node;
    else
        _tail = node;
    _head = node;
    ++length;
}

void FlxBitmapDataPool::clear() {
    for (FlxBitmapDataPoolNode* node = _head; node;) {
        // Read before keepNode, which redirects next into the spare list.
        FlxBitmapDataPoolNode* next = node->next;
        node->bmd->dispose();
        keepNode(node);
        node = next;
    }
    length = 0;
    _head = _tail = nullptr;
}

int32_t FlxBitmapDataPool::set_maxLength(int32_t value) {
    if (value != maxLength) {
        // A lower limit takes effect at once: going from 8 to 5 with 7 pooled disposes the two
        // oldest.
        while (length > value && _tail) {
            FlxBitmapDataPoolNode* oldest = _tail;
            oldest->bmd->dispose();
            unlink(oldest);
            keepNode(oldest);
        }
    }
    return maxLength = value;
}

}  // namespace flixel::util
