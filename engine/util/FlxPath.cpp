/*
 * Steers an object through a list of points by setting its velocity on each update. start() stores
 * the list and mode, restart() picks the first node and step direction, and update() measures the
 * distance, calls advancePath() when the node is within reach, and aims at the resulting node. One
 * scratch point, shared by all paths, carries the object's position from computePoint() to
 * calculateVelocity(), so the two must run back to back. The object is made immovable while the
 * path runs, and onEnd() puts its earlier setting back.
 */
#include "engine/util/FlxPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FlxObject.h"
#include "engine/util/FlxDestroyUtil.h"

namespace flixel::util {

using math::FlxPoint;
using math::FlxPointPtr;

namespace {
FlxPoint& scratchPoint() {
    // Shared by every path; rewritten by every update.
    static FlxPointPtr point = FlxPoint::get();
    return *point;
}
}  // namespace

FlxPath::FlxPath(const Nodes& nodes) : _nodes(std::make_shared<Nodes>(nodes)) {}

// The returned reference holds good only until the next computePoint() call on any path.
FlxPoint& FlxPath::computePoint(FlxObject& object, bool autoCenter) {
    FlxPoint& p = scratchPoint();
    if (autoCenter)
        p.set(object.x + object.get_width() * 0.5, object.y + object.get_height() * 0.5);
    else
        p.set(object.x, object.y);
    return p;
}

FlxPath& FlxPath::reset() {
    autoCenter = true;
    return *this;
}

// The sign of the speed is dropped; direction comes from the mode. nodeIndex and _inc are
// untouched here, as restart() derives them.
FlxPath& FlxPath::setProperties(double speed_, int32_t mode, bool autoRotate) {
    speed = std::fabs(speed_);
    _mode = mode;
    _autoRotate = autoRotate;
    return *this;
}

FlxPath& FlxPath::start(NodesPtr nodes, double speed_, int32_t mode, bool autoRotate, bool nodesAsReference) {
    // A null list keeps the current nodes, so start() can rerun a path with new settings. The mode
    // must be set before restart(), which reads it.
    if (nodes) _nodes = nodesAsReference ? nodes : std::make_shared<Nodes>(*nodes);
    setProperties(speed_, mode, autoRotate);
    if (nodeCount() > 0) restart();
    return *this;
}

FlxPath& FlxPath::restart() {
    finished = false;
    _firstUpdate = true;
    active = nodeCount() > 0;
    if (active) {
        // The axis flags are masked off so that only the direction is compared: LOOP_BACKWARD with
        // HORIZONTAL_ONLY is 0x010100 and becomes 0x000100. With 5 nodes that starts at index 4,
        // stepping by -1.
        int32_t direction = _mode & ~(HORIZONTAL_ONLY | VERTICAL_ONLY);
        if (direction == BACKWARD || direction == LOOP_BACKWARD) {
            nodeIndex = nodeCount() - 1;
            _inc = -1;
        } else {
            nodeIndex = 0;
            _inc = 1;
        }
    }
    return *this;
}

// Places the object on the chosen node and then aims at the following one. On a 4-node forward
// path, index 9 is clamped to 3, and since no node follows, the path ends there.
FlxPath& FlxPath::setNode(int32_t index) {
    nodeIndex = index < 0 ? 0 : std::min(index, nodeCount() - 1);
    advancePath(true);
    return *this;
}

void FlxPath::update(double elapsed) {
    auto object = get_object();
    if (!object) return;
    if (!validIndex(nodeIndex)) {
        // The list was emptied or shortened under a running path: stop rather than read past it.
        cancel();
        return;
    }
    if (_firstUpdate) {
        // Saved before it is overwritten; the other way round, onEnd() would restore true every
        // time.
        _wasObjectImmovable = object->immovable;
        object->set_immovable(true);
        _firstUpdate = false;
    }
    bool horizontalOnly = (_mode & HORIZONTAL_ONLY) != 0;
    bool verticalOnly = (_mode & VERTICAL_ONLY) != 0;

    FlxPoint& p = computePoint(*object, autoCenter);
    FlxPointPtr node = (*_nodes)[static_cast<size_t>(nodeIndex)];
    double dx = node->get_x() - p.get_x();
    double dy = node->get_y() - p.get_y();
    double distance = horizontalOnly ? std::fabs(dx)
                      : verticalOnly ? std::fabs(dy)
                                     : std::sqrt(dx * dx + dy * dy);
    // Reach is the distance covered in this frame: at speed 100 and 0.02 seconds it is 2, so a
    // node 1.5 away is snapped to rather than overshot.
    if (distance < speed * elapsed) node = advancePath();

    // advancePath() may have run onComplete, which can swap or destroy the object, so it is
    // fetched again.
    object = get_object();
    if (!object || speed == 0) return;

    // Measured again because the snap may have moved the object and a callback may have rewritten
    // the scratch point.
    FlxPoint& q = computePoint(*object, autoCenter);
    if (node && q.equals(node))
        object->velocity->set(0, 0);
    else if (node)
        calculateVelocity(node, horizontalOnly, verticalOnly);

    if (_autoRotate) {
        object->angularVelocity = 0;
        object->angularAcceleration = 0;
        object->set_angle(angle);
    }
    // onEnd() has already run inside advancePath(), but the steering above may have set a velocity
    // since, for example when a horizontal-only path ends at a different y. cancel() clears it,
    // and its second onEnd() finds no saved immovable flag to restore.
    if (finished) cancel();
}

void FlxPath::calculateVelocity(const FlxPointPtr& node, bool horizontalOnly, bool verticalOnly) {
    auto object = get_object();
    if (!object) return;
    // Reads the position left by the caller's computePoint() instead of computing it.
    const FlxPoint& p = scratchPoint();
    auto& velocity = object->velocity;
    // Purely horizontal movement. From (10, 20) to (50, 20) at speed 100 the velocity is (100, 0)
    // and the angle 90. Under HORIZONTAL_ONLY the y velocity is left as it was.
    if (horizontalOnly || p.get_y() == node->get_y()) {
        velocity->set_x(node->get_x() > p.get_x() ? speed : -speed);
        angle = velocity->get_x() < 0 ? -90 : 90;
        if (!horizontalOnly) velocity->set_y(0);
    } else if (verticalOnly || p.get_x() == node->get_x()) {
        velocity->set_y(node->get_y() > p.get_y() ? speed : -speed);
        angle = velocity->get_y() < 0 ? 0 : 180;
        if (!verticalOnly) velocity->set_x(0);
    } else {
        angle = p.angleBetween(node);
        // Starts from straight up, which is angle 0, and turns by the heading, so the length stays
        // equal to speed on diagonals.
        velocity->set(0, -speed);
        velocity->rotate(FlxPoint::weak(0, 0), angle);
    }
}

FlxPointPtr FlxPath::advancePath(bool snap) {
    // Snapping uses the node being left, so it must come before nodeIndex moves.
    if (snap && validIndex(nodeIndex)) {
        if (auto object = get_object()) {
            const FlxPointPtr& node = (*_nodes)[static_cast<size_t>(nodeIndex)];
            if ((_mode & VERTICAL_ONLY) == 0) {
                object->set_x(node->get_x());
                // Shifts back by half the width so the centre lands on the node: x 100 with width
                // 30 ends at 85.
                if (autoCenter) object->set_x(object->x - object->get_width() * 0.5);
            }
            if ((_mode & HORIZONTAL_ONLY) == 0) {
                object->set_y(node->get_y());
                if (autoCenter) object->set_y(object->y - object->get_height() * 0.5);
            }
        }
    }

    bool callComplete = false;
    nodeIndex += _inc;
    int32_t count = nodeCount();
    if ((_mode & BACKWARD) != 0) {
        if (nodeIndex < 0) {
            nodeIndex = 0;
            onEnd();
            callComplete = true;
        }
    } else if ((_mode & LOOP_FORWARD) != 0) {
        if (nodeIndex >= count) {
            nodeIndex = 0;
            callComplete = true;
        }
    } else if ((_mode & LOOP_BACKWARD) != 0) {
        if (nodeIndex < 0) {
            nodeIndex = std::max(count - 1, 0);
            callComplete = true;
        }
    } else if ((_mode & YOYO) != 0) {
        if (_inc > 0 && nodeIndex >= count) {
            // Turns round without aiming at the end node twice: with 4 nodes, index 4 becomes 2,
            // and later -1 becomes 1. A single node stays at index 0.
            nodeIndex = std::max(count - 2, 0);
            _inc = -_inc;
            callComplete = true;
        } else if (_inc <= 0 && nodeIndex < 0) {
            nodeIndex = count <= 1 ? std::max(count - 1, 0) : 1;
            _inc = -_inc;
            callComplete = true;
        }
    } else if (nodeIndex >= count) {
        nodeIndex = count - 1;
        onEnd();
        callComplete = true;
    }

    // Looping and yoyo modes get here at every wrap or turn, not just once. The index is settled
    // first, so a callback that calls restart() has its new nodeIndex used by the return below.
    if (callComplete && onComplete) {
        // A copy: the callback may replace or clear onComplete.
        Callback callback = onComplete;
        callback(*this);
    }
    return validIndex(nodeIndex) ? (*_nodes)[static_cast<size_t>(nodeIndex)] : nullptr;
}

FlxPath& FlxPath::cancel() {
    onEnd();
    if (auto object = get_object()) object->velocity->set(0, 0);
    return *this;
}

void FlxPath::onEnd() {
    finished = true;
    active = false;
    if (_wasObjectImmovable) {
        if (auto object = get_object()) object->set_immovable(*_wasObjectImmovable);
    }
    // Emptied so that a repeated onEnd() does not overwrite an immovable value set after the path
    // ended.
    _wasObjectImmovable.reset();
}

void FlxPath::destroy() {
    // putArray() empties the list in place, so a list given by reference is emptied for its other
    // holders too.
    if (_nodes) FlxDestroyUtil::putArray(*_nodes);
    _nodes = nullptr;
    _object.reset();
    onComplete = nullptr;
}

FlxPath& FlxPath::add(double x, double y) {
    if (!_nodes) _nodes = std::make_shared<Nodes>();
    _nodes->push_back(FlxPoint::get(x, y));
    return *this;
}

FlxPath& FlxPath::addAt(double x, double y, int32_t index) {
    if (index < 0) return *this;
    if (!_nodes) _nodes = std::make_shared<Nodes>();
    // An index past the end is clamped to the size and so appends.
    auto at = std::min(static_cast<size_t>(index), _nodes->size());
    _nodes->insert(_nodes->begin() + static_cast<std::ptrdiff_t>(at), FlxPoint::get(x, y));
    return *this;
}

FlxPath& FlxPath::addPoint(const FlxPointPtr& node, bool asReference) {
    if (!_nodes) _nodes = std::make_shared<Nodes>();
    _nodes->push_back(asReference ? node : FlxPoint::get(node->get_x(), node->get_y()));
    return *this;
}

FlxPath& FlxPath::addPointAt(const FlxPointPtr& node, int32_t index, bool asReference) {
    if (index < 0) return *this;
    if (!_nodes) _nodes = std::make_shared<Nodes>();
    auto at = std::min(static_cast<size_t>(index), _nodes->size());
    _nodes->insert(_nodes->begin() + static_cast<std::ptrdiff_t>(at),
                   asReference ? node : FlxPoint::get(node->get_x(), node->get_y()));
    return *this;
}

FlxPointPtr FlxPath::remove(const FlxPointPtr& node) {
    if (!_nodes) return nullptr;
    auto it = std::find(_nodes->begin(), _nodes->end(), node);
    if (it == _nodes->end()) return nullptr;
    FlxPointPtr removed = *it;
    _nodes->erase(it);
    return removed;
}

FlxPointPtr FlxPath::removeAt(int32_t index) {
    int32_t count = nodeCount();
    if (count == 0) return nullptr;
    int32_t i;
    // With 5 nodes, 7 removes index 4, -2 removes index 3, and -9 is clamped to index 0.
    if (index >= count - 1)
        i = count - 1;
    else if (index < 0)
        i = std::max(count + index, 0);
    else
        i = index;
    FlxPointPtr removed = (*_nodes)[static_cast<size_t>(i)];
    _nodes->erase(_nodes->begin() + i);
    return removed;
}

FlxPointPtr FlxPath::head() const {
    return nodeCount() > 0 ? _nodes->front() : nullptr;
}
FlxPointPtr FlxPath::tail() const {
    return nodeCount() > 0 ? _nodes->back() : nullptr;
}

const FlxPath::NodesPtr& FlxPath::set_nodes(NodesPtr nodes) {
    if (nodes) _nodes = std::move(nodes);
    return _nodes;
}

std::shared_ptr<FlxObject> FlxPath::get_object() const {
    // The locked pointer keeps the object alive for as long as the caller holds the result.
    auto object = _object.lock();
    return object && object->velocity ? object : nullptr;
}

std::shared_ptr<FlxObject> FlxPath::set_object(std::shared_ptr<FlxObject> object) {
    _object = object;
    return object;
}

}  // namespace flixel::util
