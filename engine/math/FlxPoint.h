#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/util/FlxPool.h"
#include "engine/util/IFlxPooled.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"

namespace flixel::math {

class FlxRect;

// A mutable 2-D point, pooled.
//
// Points are always held by std::shared_ptr. Take one with get() (or weak() for a one-use argument)
// and hand it back with put(); a point made with make(x, y) lives outside the pool until it is put.
// Every operation taking a point argument marked "returns weak" calls putWeak() on it after reading
// it, so `p->addPoint(FlxPoint::weak(1, 2))` leaks nothing. A second put() does nothing (the in-pool
// flag), and the pool hands out the point returned last. Only points made by make(), get() and
// weak() can join the pool (they can find their own handle); any other point (a local variable, a
// point inside an object's block, one made with std::make_shared<FlxPoint>) is left alone by put().
// That keeps the many points objects hold in line at two coordinates and the flags.
//
// Coordinates change only through the virtual set_x / set_y (x first), so a derived point sees every
// change.
class FlxPoint : public util::IFlxPooled {
public:
    using Pool = util::FlxPool<FlxPoint>;
    // A point that can find its own handle, so put() hands it back to the pool.
    class Recyclable;

    FlxPoint(double x = 0, double y = 0);
    virtual ~FlxPoint() = default;

    static std::shared_ptr<FlxPoint> get(double x = 0, double y = 0) {
        auto p = get_pool().get();
        p->set(x, y);
        p->_inPool = false;
        return p;
    }
    static std::shared_ptr<FlxPoint> weak(double x = 0, double y = 0) {
        auto p = get(x, y);
        p->_weak = true;
        return p;
    }
    static Pool& get_pool();
    // A new point outside the pool, which put() adds to it.
    static std::shared_ptr<FlxPoint> make(double x = 0, double y = 0);

    double get_x() const { return x; }
    double get_y() const { return y; }
    // Defined here so a qualified call (p.FlxPoint::set_x) on a point known to be a plain FlxPoint
    // is a plain store.
    virtual double set_x(double value) { return x = value; }
    virtual double set_y(double value) { return y = value; }

    // Pooling.
    void put() override;
    void putWeak() {
        if (_weak) put();
    }
    void destroy() override {}

    // In line: the draw path calls these for every sprite.
    virtual FlxPoint& set(double x_ = 0, double y_ = 0) {
        set_x(x_);
        set_y(y_);
        return *this;
    }
    FlxPoint& add(double x_ = 0, double y_ = 0) {
        set_x(x + x_);
        set_y(y + y_);
        return *this;
    }
    FlxPoint& addPoint(const std::shared_ptr<FlxPoint>& p);  // returns weak
    FlxPoint& addPointWeak(const std::shared_ptr<FlxPoint>& p);
    FlxPoint& subtract(double x = 0, double y = 0);
    FlxPoint& subtractPoint(const std::shared_ptr<FlxPoint>& p);  // returns weak
    FlxPoint& subtractPointWeak(const std::shared_ptr<FlxPoint>& p);
    FlxPoint& scale(double k);
    FlxPoint& copyFrom(const std::shared_ptr<FlxPoint>& p);  // returns weak
    // Writes this point into p, or into a new pooled point when p is null; returns the target.
    std::shared_ptr<FlxPoint> copyTo(std::shared_ptr<FlxPoint> p = nullptr) const;
    FlxPoint& copyFromFlash(const platform::Point& fp);
    platform::Point copyToFlash() const { return platform::Point(x, y); }
    platform::Point& copyToFlash(platform::Point& fp) const;
    platform::Point& addToFlash(platform::Point& fp) const;
    platform::Point& subtractFromFlash(platform::Point& fp) const;

    // Edges inclusive.
    bool inCoords(double rectX, double rectY, double width, double height) const;
    bool inRect(const std::shared_ptr<FlxRect>& rect) const;      // a weak rectangle is not returned
    double distanceTo(const std::shared_ptr<FlxPoint>& p) const;  // returns weak

    FlxPoint& floor();
    FlxPoint& ceil();
    // Halves round up: -2.5 becomes -2.
    FlxPoint& round();
    // Rotates about the pivot with the fast sine and cosine; returns the weak pivot.
    FlxPoint& rotate(const std::shared_ptr<FlxPoint>& pivot, double degrees);
    // Degrees from this point to p: 0 up, clockwise, in (-180, 180]; a fast approximation exact on
    // the axes and diagonals. Returns weak.
    double angleBetween(const std::shared_ptr<FlxPoint>& p) const;
    std::shared_ptr<FlxPoint> toVector() const { return get(x, y); }
    // Within 1e-7 on both axes; returns weak.
    bool equals(const std::shared_ptr<FlxPoint>& p) const;
    FlxPoint& transform(const platform::Matrix& m);
    // "(x: 1 | y: 2)", numbers rounded to the debugger's precision.
    std::string toString() const;

    // _inPool and _weak come from IFlxPooled.

private:
    double x = 0;
    double y = 0;
};

class FlxPoint::Recyclable final : public FlxPoint, public std::enable_shared_from_this<Recyclable> {
public:
    using FlxPoint::FlxPoint;
    void put() override;
};

using FlxPointPtr = std::shared_ptr<FlxPoint>;

}  // namespace flixel::math
