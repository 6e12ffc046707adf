#pragma once

#include <memory>
#include <string>

namespace flixel {
class FlxObject;
}

namespace flixel::addons::ui {

// One axis of an anchor: the destination's side that gives the reference point, the placed
// object's edge put on it, and a pixel offset added at the end.
class AnchorPoint {
public:
    double offset = 0;
    std::string side;
    std::string flush;

    AnchorPoint(double offset_, std::string side_, std::string flush_)
        : offset(offset_), side(std::move(side_)), flush(std::move(flush_)) {}
};

using AnchorPointPtr = std::shared_ptr<AnchorPoint>;

class Anchor;
using AnchorPtr = std::shared_ptr<Anchor>;

// Where one object goes against another, per axis. Each anchor owns its two points; anchors
// themselves are shared, so one flipped in place is seen flipped by every holder.
class Anchor {
public:
    static inline const std::string LEFT = "left";
    static inline const std::string RIGHT = "right";
    static inline const std::string TOP = "top";
    static inline const std::string BOTTOM = "bottom";
    static inline const std::string CENTER = "center";

    AnchorPointPtr x;
    AnchorPointPtr y;

    Anchor(double xOffset, double yOffset, const std::string& xSide, const std::string& ySide,
           const std::string& xFlush, const std::string& yFlush)
        : x(std::make_shared<AnchorPoint>(xOffset, xSide, xFlush)),
          y(std::make_shared<AnchorPoint>(yOffset, ySide, yFlush)) {}

    // Moves `thing` through its position setters (x first). Words other than the five place as
    // "left" and "top"; they are compared case-sensitively.
    void anchorThing(FlxObject& thing, const FlxObject& destination) const;
    // "left" <-> "right", "top" <-> "bottom"; anything else unchanged.
    static std::string flipAnchorSide(const std::string& side);
    // Every value is read before any is written, so `into` may be this very anchor (a flip in
    // place). Without `into` a new anchor is returned.
    AnchorPtr getFlipped(bool flipX, bool flipY, const AnchorPtr& into = nullptr) const;
    AnchorPtr clone() const;
    void destroy() {
        x = nullptr;
        y = nullptr;
    }
};

}  // namespace flixel::addons::ui
