#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/FlxPoint.h"
#include "platform/geom/Rectangle.h"

namespace flixel::math {

// A mutable axis-aligned rectangle, pooled exactly as FlxPoint is: always held by std::shared_ptr,
// taken with get() / weak(), returned with put(); a second put() does nothing. Every operation
// taking a rectangle argument marked "returns weak" calls putWeak() on it after reading it; point
// arguments follow the point's protocol. Width and height may be zero or negative; nothing
// normalises them.
class FlxRect : public util::IFlxPooled, public std::enable_shared_from_this<FlxRect> {
public:
    using Pool = util::FlxPool<FlxRect>;

    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    // _inPool and _weak come from IFlxPooled.

    FlxRect(double x_ = 0, double y_ = 0, double width_ = 0, double height_ = 0)
        : x(x_), y(y_), width(width_), height(height_) {}

    static std::shared_ptr<FlxRect> get(double x = 0, double y = 0, double width = 0, double height = 0) {
        auto r = get_pool().get();
        r->set(x, y, width, height);
        r->_inPool = false;
        return r;
    }
    static std::shared_ptr<FlxRect> weak(double x = 0, double y = 0, double width = 0, double height = 0) {
        auto r = get(x, y, width, height);
        r->_weak = true;
        return r;
    }
    static Pool& get_pool();

    void put() override;
    void putWeak() {
        if (_weak && !_inPool) put();
    }
    void destroy() override {}

    // The setters of left and top keep the opposite edge in place.
    double get_left() const { return x; }
    double set_left(double v) {
        width -= v - x;
        return x = v;
    }
    double get_right() const { return x + width; }
    double set_right(double v) {
        width = v - x;
        return v;
    }
    double get_top() const { return y; }
    double set_top(double v) {
        height -= v - y;
        return y = v;
    }
    double get_bottom() const { return y + height; }
    double set_bottom(double v) {
        height = v - y;
        return v;
    }
    // Exactly zero width or height; a negative size is not empty.
    bool get_isEmpty() const { return width == 0 || height == 0; }

    FlxRect& setSize(double w = 0, double h = 0) {
        width = w;
        height = h;
        return *this;
    }
    FlxRect& setPosition(double x_ = 0, double y_ = 0) {
        x = x_;
        y = y_;
        return *this;
    }
    FlxRect& set(double x_ = 0, double y_ = 0, double w = 0, double h = 0) {
        x = x_;
        y = y_;
        width = w;
        height = h;
        return *this;
    }
    FlxRect& copyFrom(const std::shared_ptr<FlxRect>& r);  // returns weak
    // Returns the target; a weak target goes back to the pool, so pass a weak one only when done.
    std::shared_ptr<FlxRect> copyTo(const std::shared_ptr<FlxRect>& r) const;
    FlxRect& copyFromFlash(const platform::Rectangle& fr);
    platform::Rectangle copyToFlash() const { return platform::Rectangle(x, y, width, height); }
    platform::Rectangle& copyToFlash(platform::Rectangle& fr) const;

    // Strict: rectangles touching along an edge do not overlap. Returns weak.
    bool overlaps(const std::shared_ptr<FlxRect>& r) const;
    // Edges included. Returns the weak point.
    bool containsPoint(const std::shared_ptr<FlxPoint>& p) const;
    // Grows to the bounding box of both (`union` is a keyword). Returns weak.
    FlxRect& union_(const std::shared_ptr<FlxRect>& r);
    FlxRect& floor();
    FlxRect& ceil();
    FlxRect& round();
    FlxRect& fromTwoPoints(const std::shared_ptr<FlxPoint>& p1, const std::shared_ptr<FlxPoint>& p2);
    FlxRect& unionWithPoint(const std::shared_ptr<FlxPoint>& p);
    FlxRect& offset(double dx = 0, double dy = 0) {
        x += dx;
        y += dy;
        return *this;
    }
    // Within 1e-7 on all four values. Returns weak.
    bool equals(const std::shared_ptr<FlxRect>& r) const;
    // The overlap written into result (a new pooled rectangle when null). Without overlap the
    // result is left as it was. Returns weak.
    std::shared_ptr<FlxRect> intersection(const std::shared_ptr<FlxRect>& r,
                                          std::shared_ptr<FlxRect> result = nullptr) const;
    // "(x: 1 | y: 2 | w: 3 | h: 4)", numbers rounded to the debugger's precision.
    std::string toString() const;
};

using FlxRectPtr = std::shared_ptr<FlxRect>;

}  // namespace flixel::math
