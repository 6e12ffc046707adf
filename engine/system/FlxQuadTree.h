#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/FlxRect.h"

namespace flixel {
class FlxBasic;
class FlxObject;
}  // namespace flixel

namespace flixel::system {

class FlxLinkedList;

// Finds the pairs of objects whose swept boxes overlap, for FlxG::overlap and FlxG::collide. One
// pass: recycle a root over the world bounds, load, execute, destroy the root. Nodes and list
// cells are pooled. The pass state lives in statics: only one pass runs at a time, and a callback
// must not start another.
class FlxQuadTree : public math::FlxRect {
public:
    using NotifyCallback = std::function<void(FlxObject*, FlxObject*)>;
    using ProcessCallback = std::function<bool(FlxObject*, FlxObject*)>;

    static constexpr int32_t A_LIST = 0;
    static constexpr int32_t B_LIST = 1;
    static int32_t divisions;
    static int32_t _NUM_CACHED_QUAD_TREES;

    bool exists = false;
    FlxQuadTree* next = nullptr;

    static FlxQuadTree* recycle(double x, double y, double width, double height,
                                FlxQuadTree* parent = nullptr);
    static void clearCache();

    FlxQuadTree(double x, double y, double width, double height, FlxQuadTree* parent = nullptr);
    ~FlxQuadTree() override;

    void reset(double x, double y, double width, double height, FlxQuadTree* parent = nullptr);
    void load(FlxBasic* objectOrGroup1, FlxBasic* objectOrGroup2 = nullptr,
              NotifyCallback notifyCallback = nullptr, ProcessCallback processCallback = nullptr);
    void add(FlxBasic* objectOrGroup, int32_t list);
    bool execute();
    // Returns the node, its quadrants and their list cells to their pools.
    void destroy() override;

    // Read access for inspection.
    FlxLinkedList* headA() const { return _headA; }
    FlxLinkedList* headB() const { return _headB; }
    FlxQuadTree* quadrant(int index) const;
    static FlxQuadTree* cachedTreesHead() { return _cachedTreesHead; }

private:
    // Files one object in the list being filled, when it exists and collides.
    void addCollider(FlxObject* object);
    void addObject();
    void addToList();
    bool overlapNode();
    FlxQuadTree* makeQuadrant(FlxQuadTree*& slot, double x, double y);

    static int32_t _min;
    static FlxObject* _object;
    static double _objectLeftEdge, _objectTopEdge, _objectRightEdge, _objectBottomEdge;
    static int32_t _list;
    static bool _useBothLists;
    static ProcessCallback _processingCallback;
    static NotifyCallback _notifyCallback;
    static FlxLinkedList* _iterator;
    static double _objectHullX, _objectHullY, _objectHullWidth, _objectHullHeight;
    static double _checkObjectHullX, _checkObjectHullY, _checkObjectHullWidth, _checkObjectHullHeight;
    static FlxQuadTree* _cachedTreesHead;

    // Pairs already tested in this pass, so a pair held by several nodes is processed once. An
    // open-addressing table kept between passes: a warm pass allocates nothing.
    class PairSet {
    public:
        void clear();
        // False when the pair was already there.
        bool insert(const FlxObject* a, const FlxObject* b);

    private:
        struct Slot {
            const FlxObject* a = nullptr;
            const FlxObject* b = nullptr;
        };
        void grow();
        std::vector<Slot> _slots;
        size_t _count = 0;
    };
    static PairSet _processedPairs;

    bool _canSubdivide = false;
    FlxLinkedList* _headA = nullptr;
    FlxLinkedList* _tailA = nullptr;
    FlxLinkedList* _headB = nullptr;
    FlxLinkedList* _tailB = nullptr;
    FlxQuadTree* _northWestTree = nullptr;
    FlxQuadTree* _northEastTree = nullptr;
    FlxQuadTree* _southEastTree = nullptr;
    FlxQuadTree* _southWestTree = nullptr;
    double _leftEdge = 0, _rightEdge = 0, _topEdge = 0, _bottomEdge = 0;
    double _halfWidth = 0, _halfHeight = 0;
    double _midpointX = 0, _midpointY = 0;
};

}  // namespace flixel::system
