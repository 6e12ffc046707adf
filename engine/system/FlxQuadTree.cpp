/*
 * Finds overlapping pairs of objects by sorting them into ever smaller quadrants and comparing
 * just those that share a node. A pass takes a root from recycle, fills it with load, tests it
 * with execute and returns it with destroy. The object being placed, its edges, the target list,
 * the callbacks and the hulls are static and shared by all nodes, so the recursive methods need no
 * parameters, but two passes cannot be interleaved. Nodes and list cells are pooled, and a set of
 * handled pairs keeps objects that span several quadrants from being reported repeatedly.
 */
#include "engine/system/FlxQuadTree.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/FlxObject.h"
#include "engine/group/FlxGroup.h"
#include "engine/system/FlxLinkedList.h"
#include "platform/Number.h"

namespace flixel::system {

// A higher value lowers the smallest node size worked out in reset and so lets the tree grow
// deeper.
int32_t FlxQuadTree::divisions = 6;
int32_t FlxQuadTree::_NUM_CACHED_QUAD_TREES = 0;
int32_t FlxQuadTree::_min = 0;
FlxObject* FlxQuadTree::_object = nullptr;
double FlxQuadTree::_objectLeftEdge = 0;
double FlxQuadTree::_objectTopEdge = 0;
double FlxQuadTree::_objectRightEdge = 0;
double FlxQuadTree::_objectBottomEdge = 0;
int32_t FlxQuadTree::_list = A_LIST;
bool FlxQuadTree::_useBothLists = false;
FlxQuadTree::ProcessCallback FlxQuadTree::_processingCallback;
FlxQuadTree::NotifyCallback FlxQuadTree::_notifyCallback;
FlxLinkedList* FlxQuadTree::_iterator = nullptr;
double FlxQuadTree::_objectHullX = 0;
double FlxQuadTree::_objectHullY = 0;
double FlxQuadTree::_objectHullWidth = 0;
double FlxQuadTree::_objectHullHeight = 0;
double FlxQuadTree::_checkObjectHullX = 0;
double FlxQuadTree::_checkObjectHullY = 0;
double FlxQuadTree::_checkObjectHullWidth = 0;
double FlxQuadTree::_checkObjectHullHeight = 0;
FlxQuadTree* FlxQuadTree::_cachedTreesHead = nullptr;
FlxQuadTree::PairSet FlxQuadTree::_processedPairs;

void FlxQuadTree::PairSet::clear() {
    // The slots keep their capacity between passes; an empty set skips the sweep over them.
    if (_count == 0) return;
    std::fill(_slots.begin(), _slots.end(), Slot{});
    _count = 0;
}

// Records the ordered pair and returns true if it is new; (a, b) and (b, a) count as two.
// Collisions step on to the next slot. A null a marks a free slot, so a must not be null.
bool FlxQuadTree::PairSet::insert(const FlxObject* a, const FlxObject* b) {
    // At most half the slots are ever used, so the probe below is sure to meet a free one. With 64
    // slots, the 33rd pair makes 66 > 64 and doubles the table.
    if ((_count + 1) * 2 > _slots.size()) grow();
    // Works as a remainder because the size is a power of two: 64, doubled at each growth.
    const size_t mask = _slots.size() - 1;
    size_t h = (reinterpret_cast<uintptr_t>(a) * 0x9E3779B97F4A7C15ull) ^
               (reinterpret_cast<uintptr_t>(b) * 0xC2B2AE3D27D4EB4Full);
    // Aligned pointers end in zero bits, which the odd multipliers preserve; mixing in the high
    // bits spreads the part the mask keeps.
    h ^= h >> 29;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
        Slot& slot = _slots[i];
        if (!slot.a) {
            slot.a = a;
            slot.b = b;
            _count++;
            return true;
        }
        if (slot.a == a && slot.b == b) return false;
    }
}

void FlxQuadTree::PairSet::grow() {
    std::vector<Slot> old = std::move(_slots);
    _slots.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    _count = 0;
    // Slots depend on the table size, so each pair is inserted afresh, which also rebuilds _count.
    // The doubled table has room, so this does not grow again.
    for (const Slot& s : old)
        if (s.a) insert(s.a, s.b);
}

namespace {
// A list starts as one cell with a null object, which is filled before another cell is linked. An
// empty list is therefore a head without an object, which reset and execute check for.
void append(FlxLinkedList*& tail, FlxObject* object) {
    if (tail->object) {
        FlxLinkedList* cell = FlxLinkedList::recycle();
        tail->next = cell;
        tail = cell;
    }
    tail->object = object;
}
}  // namespace

FlxQuadTree* FlxQuadTree::recycle(double x, double y, double width, double height, FlxQuadTree* parent) {
    if (_cachedTreesHead) {
        FlxQuadTree* node = _cachedTreesHead;
        _cachedTreesHead = node->next;
        _NUM_CACHED_QUAD_TREES--;
        node->reset(x, y, width, height, parent);
        return node;
    }
    return new FlxQuadTree(x, y, width, height, parent);
}

void FlxQuadTree::clearCache() {
    while (_cachedTreesHead) {
        FlxQuadTree* node = _cachedTreesHead;
        _cachedTreesHead = node->next;
        node->next = nullptr;
        delete node;
    }
    _NUM_CACHED_QUAD_TREES = 0;
}

FlxQuadTree::FlxQuadTree(double x_, double y_, double width_, double height_, FlxQuadTree* parent)
    : math::FlxRect(0, 0, 0, 0) {
    set(x_, y_, width_, height_);
    reset(x_, y_, width_, height_, parent);
}

// Frees neither the lists nor the child nodes; destroy must have handed them back to their pools
// before.
FlxQuadTree::~FlxQuadTree() = default;

// The indices run clockwise from the north-west; anything but 0, 1 or 2 gives the south-west. The
// result is null while that quadrant has not been made.
FlxQuadTree* FlxQuadTree::quadrant(int index) const {
    switch (index) {
        case 0:
            return _northWestTree;
        case 1:
            return _northEastTree;
        case 2:
            return _southEastTree;
        default:
            return _southWestTree;
    }
}

// Prepares a new or pooled node alike, so it must set every field that an earlier use may have
// left behind.
void FlxQuadTree::reset(double x_, double y_, double width_, double height_, FlxQuadTree* parent) {
    exists = true;
    set(x_, y_, width_, height_);
    next = nullptr;
    _headA = _tailA = FlxLinkedList::recycle();
    _headB = _tailB = FlxLinkedList::recycle();
    if (!parent) {
        // Only a root sets the limit, and its descendants share it: 640 x 480 with 6 divisions
        // gives 1120 / 12, floored to 93.
        _min = platform::floorInt((width_ + height_) / static_cast<double>(2 * divisions));
    } else {
        // Objects in a parent that has quadrants cover it completely, so a quadrant made later
        // must start with them too, or objects placed inside it would never be compared with them.
        if (parent->_headA->object)
            for (FlxLinkedList* cell = parent->_headA; cell; cell = cell->next) append(_tailA, cell->object);
        if (parent->_headB->object)
            for (FlxLinkedList* cell = parent->_headB; cell; cell = cell->next) append(_tailB, cell->object);
    }
    _leftEdge = x;
    _rightEdge = x + width;
    _halfWidth = width * 0.5;
    _midpointX = _leftEdge + _halfWidth;
    _topEdge = y;
    _bottomEdge = y + height;
    _halfHeight = height * 0.5;
    _midpointY = _topEdge + _halfHeight;
    // With the limit at 93, a 160 x 120 node still divides, but an 80 x 60 one does not. One side
    // above the limit is enough.
    _canSubdivide = width > _min || height > _min;
    _northWestTree = _northEastTree = _southEastTree = _southWestTree = nullptr;
}

// Returns the whole subtree and its list cells to the pools. It also clears the shared callbacks,
// releasing what they captured, so each pass has to set them again through load.
void FlxQuadTree::destroy() {
    auto drop = [](auto*& p) {
        if (p) p->destroy();
        p = nullptr;
    };
    drop(_headA);
    drop(_headB);
    _tailA = nullptr;
    _tailB = nullptr;
    drop(_northWestTree);
    drop(_northEastTree);
    drop(_southWestTree);
    drop(_southEastTree);
    _object = nullptr;
    _processingCallback = nullptr;
    _notifyCallback = nullptr;
    exists = false;
    next = _cachedTreesHead;
    _NUM_CACHED_QUAD_TREES++;
    _cachedTreesHead = this;
}

void FlxQuadTree::load(FlxBasic* objectOrGroup1, FlxBasic* objectOrGroup2, NotifyCallback notifyCallback,
                       ProcessCallback processCallback) {
    // Pairs are remembered for one pass; leftovers would hide the same overlaps in the next.
    _processedPairs.clear();
    add(objectOrGroup1, A_LIST);
    if (objectOrGroup2) {
        add(objectOrGroup2, B_LIST);
        _useBothLists = true;
    } else {
        _useBothLists = false;
    }
    _notifyCallback = std::move(notifyCallback);
    _processingCallback = std::move(processCallback);
}

// Flattens nested groups by recursion, so their objects all land in the same list. Missing members
// and those that do not exist are skipped together with everything below them.
void FlxQuadTree::add(FlxBasic* objectOrGroup, int32_t list) {
    _list = list;
    if (!objectOrGroup) return;
    if (group::FlxGroupBase* group = group::FlxGroupBase::resolveGroup(objectOrGroup)) {
        for (int32_t i = 0; i < group->length; ++i) {
            FlxBasic* member = group->rawAt(i);
            if (!member || !member->exists) continue;
            if (group::FlxGroupBase::resolveGroup(member)) {
                add(member, list);
            } else if (auto* object = dynamic_cast<FlxObject*>(member)) {
                addCollider(object);
            }
        }
        _list = list;
        return;
    }
    auto* object = dynamic_cast<FlxObject*>(objectOrGroup);
    if (object) addCollider(object);
}

void FlxQuadTree::addCollider(FlxObject* object) {
    _object = object;
    if (object->exists && object->allowCollisions != 0) {
        // These edges stay fixed while addObject descends, so they are worked out once per object.
        _objectLeftEdge = object->x;
        _objectTopEdge = object->y;
        _objectRightEdge = object->x + object->get_width();
        _objectBottomEdge = object->y + object->get_height();
        addObject();
    }
}

// Quadrants are made on first use, so empty areas cost no nodes.
FlxQuadTree* FlxQuadTree::makeQuadrant(FlxQuadTree*& slot, double qx, double qy) {
    if (!slot) slot = recycle(qx, qy, _halfWidth, _halfHeight, this);
    return slot;
}

// Keeps the object here if it covers the node or the node cannot divide. If it lies strictly
// inside one quadrant it goes there alone, otherwise into each quadrant it overlaps. In a
// divisible root, an object outside the bounds overlaps none and is left out of the pass.
void FlxQuadTree::addObject() {
    if (!_canSubdivide || (_leftEdge >= _objectLeftEdge && _rightEdge <= _objectRightEdge &&
                           _topEdge >= _objectTopEdge && _bottomEdge <= _objectBottomEdge)) {
        addToList();
        return;
    }
    if (_objectLeftEdge > _leftEdge && _objectRightEdge < _midpointX) {
        if (_objectTopEdge > _topEdge && _objectBottomEdge < _midpointY) {
            makeQuadrant(_northWestTree, _leftEdge, _topEdge)->addObject();
            return;
        }
        if (_objectTopEdge > _midpointY && _objectBottomEdge < _bottomEdge) {
            makeQuadrant(_southWestTree, _leftEdge, _midpointY)->addObject();
            return;
        }
    }
    if (_objectLeftEdge > _midpointX && _objectRightEdge < _rightEdge) {
        if (_objectTopEdge > _topEdge && _objectBottomEdge < _midpointY) {
            makeQuadrant(_northEastTree, _midpointX, _topEdge)->addObject();
            return;
        }
        if (_objectTopEdge > _midpointY && _objectBottomEdge < _bottomEdge) {
            makeQuadrant(_southEastTree, _midpointX, _midpointY)->addObject();
            return;
        }
    }
    // In a 640 x 480 root at 0, 0, an object from 300 to 340 across and 100 to 120 down straddles
    // the midpoint 320 and goes into both northern quadrants.
    auto overlapsQuadrant = [](double l, double r, double t, double b) {
        return l < _objectRightEdge && _objectLeftEdge < r && t < _objectBottomEdge && _objectTopEdge < b;
    };
    if (overlapsQuadrant(_leftEdge, _midpointX, _topEdge, _midpointY))
        makeQuadrant(_northWestTree, _leftEdge, _topEdge)->addObject();
    if (overlapsQuadrant(_midpointX, _rightEdge, _topEdge, _midpointY))
        makeQuadrant(_northEastTree, _midpointX, _topEdge)->addObject();
    if (overlapsQuadrant(_midpointX, _rightEdge, _midpointY, _bottomEdge))
        makeQuadrant(_southEastTree, _midpointX, _midpointY)->addObject();
    if (overlapsQuadrant(_leftEdge, _midpointX, _midpointY, _bottomEdge))
        makeQuadrant(_southWestTree, _leftEdge, _midpointY)->addObject();
}

// Passes the object on to the quadrants that exist already; those made later copy it from their
// parent in reset.
void FlxQuadTree::addToList() {
    if (_list == A_LIST)
        append(_tailA, _object);
    else
        append(_tailB, _object);
    if (!_canSubdivide) return;
    if (_northWestTree) _northWestTree->addToList();
    if (_northEastTree) _northEastTree->addToList();
    if (_southEastTree) _southEastTree->addToList();
    if (_southWestTree) _southWestTree->addToList();
}

bool FlxQuadTree::execute() {
    bool result = false;
    if (_headA->object) {
        for (FlxLinkedList* iterator = _headA; iterator; iterator = iterator->next) {
            _object = iterator->object;
            // With one list, starting at the next cell compares each two cells once and not in
            // both orders.
            _iterator = _useBothLists ? _headB : iterator->next;
            // Tested here and not just on adding, since a callback earlier in the pass may have
            // changed the object.
            if (_object && _object->exists && _object->allowCollisions > 0 && _iterator &&
                _iterator->object && overlapNode())
                result = true;
        }
    }
    // Visited even when this node's A list is empty, as smaller objects sit further down.
    if (_northWestTree && _northWestTree->execute()) result = true;
    if (_northEastTree && _northEastTree->execute()) result = true;
    if (_southEastTree && _southEastTree->execute()) result = true;
    if (_southWestTree && _southWestTree->execute()) result = true;
    return result;
}

// Compares _object with the cells from _iterator on and returns true if at least one pair was
// accepted.
bool FlxQuadTree::overlapNode() {
    bool result = false;
    FlxObject* object = _object;
    // The hull covers the last and the current position, so fast movement is not missed: x = 10,
    // last x = 4 and width 16 give a hull from 4 to 26. It is taken once, so a callback that moves
    // the object does not alter it during this loop.
    _objectHullX = std::min(object->x, object->last->get_x());
    _objectHullY = std::min(object->y, object->last->get_y());
    _objectHullWidth = std::abs(object->x - object->last->get_x()) + object->get_width();
    _objectHullHeight = std::abs(object->y - object->last->get_y()) + object->get_height();
    for (; _iterator; _iterator = _iterator->next) {
        FlxObject* checkObject = _iterator->object;
        if (!checkObject || checkObject == object || !checkObject->exists ||
            checkObject->allowCollisions <= 0)
            continue;
        _checkObjectHullX = std::min(checkObject->x, checkObject->last->get_x());
        _checkObjectHullY = std::min(checkObject->y, checkObject->last->get_y());
        _checkObjectHullWidth =
            std::abs(checkObject->x - checkObject->last->get_x()) + checkObject->get_width();
        _checkObjectHullHeight =
            std::abs(checkObject->y - checkObject->last->get_y()) + checkObject->get_height();
        // Strict comparisons: hulls that merely touch do not overlap.
        if (_checkObjectHullX < _objectHullX + _objectHullWidth &&
            _objectHullX < _checkObjectHullX + _checkObjectHullWidth &&
            _checkObjectHullY < _objectHullY + _objectHullHeight &&
            _objectHullY < _checkObjectHullY + _checkObjectHullHeight) {
            // A pair held by several nodes (objects covering more than one quadrant) is tested
            // once per pass.
            if (!_processedPairs.insert(object, checkObject)) continue;
            // Without a processing callback the pair is accepted. A rejected pair is already
            // recorded, so other nodes do not offer it again.
            if (!_processingCallback || _processingCallback(object, checkObject)) {
                result = true;
                if (_notifyCallback) _notifyCallback(object, checkObject);
            }
        }
    }
    return result;
}

}  // namespace flixel::system
