#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/FlxBasic.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"

namespace flixel {

namespace math {
class FlxRect;
}
namespace util {
class FlxPath;
enum class FlxAxes;
}  // namespace util

// A positioned box with motion, collision properties and overlap tests.
class FlxObject : public FlxBasic {
public:
    static bool defaultPixelPerfectPosition;
    static constexpr double SEPARATE_BIAS = 4.0;

    // One hexadecimal digit per side.
    static constexpr int32_t LEFT = 0x0001;
    static constexpr int32_t RIGHT = 0x0010;
    static constexpr int32_t UP = 0x0100;
    static constexpr int32_t DOWN = 0x1000;
    static constexpr int32_t NONE = 0;
    static constexpr int32_t CEILING = UP;
    static constexpr int32_t FLOOR = DOWN;
    static constexpr int32_t WALL = LEFT | RIGHT;
    static constexpr int32_t ANY = LEFT | RIGHT | UP | DOWN;

    // Reads are direct; writes of x, y, angle, moves, immovable and pixelPerfectRender go through
    // their setters. Width and height are read through get_width / get_height.
    //
    // Laid out by use, so that a frame touches few cache lines of an object: first what both
    // update and drawing read (the position and angle, the handle of the object's own points, the
    // flags), then what only the motion step reads and writes, then what only drawing reads, and
    // last what collisions, paths' owners and game code use. A sprite's frame step and drawing
    // fields follow these.
    double x = 0;
    double y = 0;
    double angle = 0;

protected:
    struct OwnPoints;
    std::shared_ptr<OwnPoints> _ownPoints;

public:
    std::optional<bool> pixelPerfectRender;
    bool pixelPerfectPosition = true;
    bool moves = true;
    int32_t touching = NONE;
    int32_t wasTouching = NONE;
    int32_t allowCollisions = ANY;  // written through set_allowCollisions
    math::FlxPointPtr last;
    math::FlxPointPtr velocity;
    math::FlxPointPtr acceleration;
    math::FlxPointPtr drag;
    math::FlxPointPtr maxVelocity;
    double angularVelocity = 0;
    double angularAcceleration = 0;
    double angularDrag = 0;
    double maxAngular = 10000;
    std::shared_ptr<util::FlxPath> path;  // written through set_path
    math::FlxPointPtr scrollFactor;

protected:
    math::FlxPointPtr _point;

public:
    bool immovable = false;
    bool collisonXDrag = true;

protected:
    double _width = 0;
    double _height = 0;

public:
    double mass = 1;
    double elasticity = 0;
    double health = 1;

    // Calls FlxObject::initVars; a subclass that extends initVars calls its own part from its own
    // constructor (a base constructor cannot reach the subclass's override).
    FlxObject(double x = 0, double y = 0, double width = 0, double height = 0);
    ~FlxObject() override;

    void destroy() override;
    void update(double elapsed) override;
    void prefetchParts() const override;

    virtual void initVars();
    void initMotionVars();
    void updateMotion(double elapsed);

    virtual bool overlaps(const FlxBasicPtr& objectOrGroup, bool inScreenSpace = false,
                          const std::shared_ptr<FlxCamera>& camera = nullptr);
    virtual bool overlapsAt(double x, double y, const FlxBasicPtr& objectOrGroup, bool inScreenSpace = false,
                            const std::shared_ptr<FlxCamera>& camera = nullptr);
    // A weak point is handed back to its pool.
    virtual bool overlapsPoint(const math::FlxPointPtr& point, bool inScreenSpace = false,
                               const std::shared_ptr<FlxCamera>& camera = nullptr);
    bool overlapsCallback(const FlxBasicPtr& objectOrGroup, double x, double y, bool inScreenSpace,
                          const std::shared_ptr<FlxCamera>& camera);
    bool overlapsAtCallback(const FlxBasicPtr& objectOrGroup, double x, double y, bool inScreenSpace,
                            const std::shared_ptr<FlxCamera>& camera);
    bool inWorldBounds() const;

    // Each fills the given point or rectangle, or a new pooled one the caller must put back.
    virtual math::FlxPointPtr getScreenPosition(const math::FlxPointPtr& point = nullptr,
                                                const std::shared_ptr<FlxCamera>& camera = nullptr);
    math::FlxPointPtr getPosition(math::FlxPointPtr point = nullptr) const;
    math::FlxPointPtr getMidpoint(math::FlxPointPtr point = nullptr) const;
    std::shared_ptr<math::FlxRect> getHitbox(std::shared_ptr<math::FlxRect> rect = nullptr) const;
    // The scratch rectangle, overwritten by the next call.
    std::shared_ptr<math::FlxRect> getBoundingBox(const std::shared_ptr<FlxCamera>& camera);

    virtual void reset(double x, double y);
    virtual bool isOnScreen(const std::shared_ptr<FlxCamera>& camera = nullptr);
    bool isPixelPerfectRender(const std::shared_ptr<FlxCamera>& camera = nullptr) const;
    bool isTouching(int32_t direction) const { return (touching & direction) > 0; }
    bool justTouched(int32_t direction) const {
        return (touching & direction) > 0 && (wasTouching & direction) <= 0;
    }
    void hurt(double damage);
    FlxObject& screenCenter(util::FlxAxes axes);
    FlxObject& screenCenter();

    virtual void setPosition(double x = 0, double y = 0);
    virtual void setSize(double width, double height);

    virtual double set_x(double value);
    virtual double set_y(double value);
    virtual double set_width(double value);
    virtual double set_height(double value);
    virtual double get_width() const;
    virtual double get_height() const;
    bool get_solid() const { return (allowCollisions & ANY) > NONE; }
    virtual bool set_solid(bool value);
    virtual double set_angle(double value);
    virtual bool set_moves(bool value);
    virtual bool set_immovable(bool value);
    virtual std::optional<bool> set_pixelPerfectRender(std::optional<bool> value);
    int32_t set_allowCollisions(int32_t value) { return allowCollisions = value; }
    std::shared_ptr<util::FlxPath> set_path(std::shared_ptr<util::FlxPath> value);

    std::string toString() const override;

    // Collision separation, one axis at a time (horizontal first).
    static bool separate(FlxObject* object1, FlxObject* object2);
    static bool separateX(FlxObject* object1, FlxObject* object2);
    static bool separateY(FlxObject* object1, FlxObject* object2);
    static double computeOverlapX(FlxObject* object1, FlxObject* object2, bool checkMaxOverlap = true);
    static double computeOverlapY(FlxObject* object1, FlxObject* object2, bool checkMaxOverlap = true);
    static bool updateTouchingFlags(FlxObject* object1, FlxObject* object2);
    static bool updateTouchingFlagsX(FlxObject* object1, FlxObject* object2);
    static bool updateTouchingFlagsY(FlxObject* object1, FlxObject* object2);

protected:
    // The points an object makes for itself, in one block: they are read together every frame.
    // Each handle shares the block, so a point outlives the object while it is held.
    struct OwnPoints {
        math::FlxPoint point;
        math::FlxPoint scrollFactor{1, 1};
        math::FlxPoint last;
        math::FlxPoint velocity;
        math::FlxPoint acceleration;
        math::FlxPoint drag;
        math::FlxPoint maxVelocity{10000, 10000};
    };
    // For subclasses that make the points inside a larger block of their own.
    FlxObject(std::shared_ptr<OwnPoints> points, double x, double y, double width = 0, double height = 0);
    // getBoundingBox's scratch, made by its first call: few objects ever ask.
    std::shared_ptr<math::FlxRect> _rect;

private:
    bool overlapsObject(FlxObject& other, double atX, double atY, bool inScreenSpace,
                        const std::shared_ptr<FlxCamera>& camera);
};

using FlxObjectPtr = std::shared_ptr<FlxObject>;

}  // namespace flixel
