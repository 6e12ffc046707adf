#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/FlxPoint.h"
#include "engine/util/IFlxDestroyable.h"

namespace flixel {
class FlxObject;
}

namespace flixel::util {

// Moves one object along a list of nodes at a constant speed by aiming its velocity at the
// current node each frame, snapping it onto a node it would reach within the frame.
//
// The node list is shared (std::shared_ptr), so a list given "as reference" stays the caller's
// list; otherwise the path copies it (the copy holds the same point objects). The path owns the
// points: destroy() returns every one of them to the pool. The object is held weakly: the object
// owns its path, not the other way round.
class FlxPath : public IFlxDestroyable {
public:
    using Nodes = std::vector<math::FlxPointPtr>;
    using NodesPtr = std::shared_ptr<Nodes>;
    using Callback = std::function<void(FlxPath&)>;

    static constexpr int32_t FORWARD = 0x000000;
    static constexpr int32_t BACKWARD = 0x000001;
    static constexpr int32_t LOOP_FORWARD = 0x000010;
    static constexpr int32_t LOOP_BACKWARD = 0x000100;
    static constexpr int32_t YOYO = 0x001000;
    static constexpr int32_t HORIZONTAL_ONLY = 0x010000;
    static constexpr int32_t VERTICAL_ONLY = 0x100000;

    double speed = 0;
    // Heading of the last update in degrees: 0 up, 90 right, 180 down, -90 left.
    double angle = 0;
    bool autoCenter = true;
    bool active = false;
    Callback onComplete;
    int32_t nodeIndex = 0;
    bool finished = false;

    explicit FlxPath(const Nodes& nodes = {});

    FlxPath& reset();
    FlxPath& setProperties(double speed = 100, int32_t mode = FORWARD, bool autoRotate = false);
    FlxPath& start(NodesPtr nodes = nullptr, double speed = 100, int32_t mode = FORWARD,
                   bool autoRotate = false, bool nodesAsReference = false);
    FlxPath& restart();
    FlxPath& setNode(int32_t index);
    void update(double elapsed);
    void calculateVelocity(const math::FlxPointPtr& node, bool horizontalOnly, bool verticalOnly);
    math::FlxPointPtr advancePath(bool snap = true);
    FlxPath& cancel();
    void onEnd();
    void destroy() override;

    FlxPath& add(double x, double y);
    FlxPath& addAt(double x, double y, int32_t index);
    FlxPath& addPoint(const math::FlxPointPtr& node, bool asReference = false);
    FlxPath& addPointAt(const math::FlxPointPtr& node, int32_t index, bool asReference = false);
    // Removes that very point object; it is not returned to the pool.
    math::FlxPointPtr remove(const math::FlxPointPtr& node);
    // An index at or past the end removes the last node; a negative one counts from the end.
    math::FlxPointPtr removeAt(int32_t index);
    math::FlxPointPtr head() const;
    math::FlxPointPtr tail() const;

    const NodesPtr& get_nodes() const { return _nodes; }
    // Takes the list itself; null leaves the list as it is.
    const NodesPtr& set_nodes(NodesPtr nodes);

    // The object the path moves; none once it has been destroyed (its velocity let go), as a
    // script may hand the path a destroyed one.
    std::shared_ptr<FlxObject> get_object() const;
    std::shared_ptr<FlxObject> set_object(std::shared_ptr<FlxObject> object);

    int32_t get_mode() const { return _mode; }

private:
    // The object's reference position (its centre with autoCenter) into the shared scratch point.
    static math::FlxPoint& computePoint(FlxObject& object, bool autoCenter);
    bool validIndex(int32_t i) const { return _nodes && i >= 0 && static_cast<size_t>(i) < _nodes->size(); }
    int32_t nodeCount() const { return _nodes ? static_cast<int32_t>(_nodes->size()) : 0; }

    NodesPtr _nodes;
    int32_t _mode = FORWARD;
    int32_t _inc = 1;
    bool _autoRotate = false;
    std::optional<bool> _wasObjectImmovable;
    bool _firstUpdate = false;
    std::weak_ptr<FlxObject> _object;
};

}  // namespace flixel::util
