#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/math/FlxPoint.h"
#include "platform/Number.h"
#include "platform/geom/Rectangle.h"

namespace flixel::math {

class FlxRect;

namespace detail {
// The object itself, whether given directly or through a (smart) pointer.
template <class T>
decltype(auto) ref(const T& v) {
    if constexpr (requires {
                      v.get();
                      *v;
                  })
        return *v;
    else if constexpr (std::is_pointer_v<T>)
        return *v;
    else
        return (v);
}
// A sprite's pivot: its position plus its origin.
template <class S>
double pivotX(const S& s) {
    return ref(s).x + ref(s).origin->get_x();
}
template <class S>
double pivotY(const S& s) {
    return ref(s).y + ref(s).origin->get_y();
}
// FlxG's mouse screen position; (0, 0) before the mouse exists.
void mouseScreenPosition(double& x, double& y);
}  // namespace detail

// Numeric constants and small stateless helpers. Float-to-integer conversions follow
// platform::toInt32 (truncation toward zero).
class FlxMath {
public:
    static constexpr double MIN_VALUE_FLOAT = 5e-324;
    static constexpr double MAX_VALUE_FLOAT = 1.79e+308;
    static constexpr int32_t MIN_VALUE_INT = -2147483647;
    static constexpr int32_t MAX_VALUE_INT = 2147483647;
    static constexpr double SQUARE_ROOT_OF_TWO = 1.41421356237;
    static constexpr double EPSILON = 1e-7;

    // floor(value * 10^precision + 0.5) / 10^precision, all in floating point.
    static double roundDecimal(double value, int32_t precision);
    // An absent bound does not limit; max is applied last.
    static double bound(double value, std::optional<double> min = std::nullopt,
                        std::optional<double> max = std::nullopt) {
        double v = value;
        if (min && v < *min) v = *min;
        if (max && v > *max) v = *max;
        return v;
    }
    static double lerp(double a, double b, double ratio) { return (b - a) * ratio + a; }
    static bool inBounds(double value, std::optional<double> min = std::nullopt,
                         std::optional<double> max = std::nullopt) {
        return (!min || value >= *min) && (!max || value <= *max);
    }
    static bool isOdd(double n) { return (platform::toInt32(n) & 1) != 0; }
    static bool isEven(double n) { return (platform::toInt32(n) & 1) == 0; }
    static int32_t numericComparison(double num1, double num2) {
        if (num2 > num1) return -1;
        if (num2 < num1) return 1;
        return 0;
    }
    static bool pointInCoordinates(double pointX, double pointY, double rectX, double rectY, double rectWidth,
                                   double rectHeight);
    // A weak rectangle is not returned to its pool.
    static bool pointInFlxRect(double pointX, double pointY, const std::shared_ptr<FlxRect>& rect);
    // True without a rectangle; else the mouse's world (x, y) or screen position against it.
    static bool mouseInFlxRect(bool useWorldCoords, const std::shared_ptr<FlxRect>& rect = nullptr);
    static bool pointInRectangle(double pointX, double pointY, const platform::Rectangle& rect) {
        return pointX >= rect.x && pointX <= rect.right() && pointY >= rect.y && pointY <= rect.bottom();
    }
    static int32_t maxAdd(int32_t value, int32_t amount, int32_t max, int32_t min = 0);
    // Throws platform::Error("Mod by 0 Error.") when max - min + 1 is 0.
    static int32_t wrap(int32_t value, int32_t min, int32_t max);
    static double remapToRange(double value, double start1, double stop1, double start2, double stop2);
    static double dotProduct(double ax, double ay, double bx, double by) { return ax * bx + ay * by; }
    static double vectorLength(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

    // Distances between sprite pivots (x + origin.x, y + origin.y) and other positions. A sprite is
    // any object with x, y and an origin point (FlxSprite), given directly or through a pointer; a
    // touch is anything with screenX and screenY. The within-tests compare squared lengths.
    template <class A, class B>
    static int32_t distanceBetween(const A& spriteA, const B& spriteB) {
        return distanceTo(spriteA, detail::pivotX(spriteB), detail::pivotY(spriteB));
    }
    template <class A, class B>
    static bool isDistanceWithin(const A& spriteA, const B& spriteB, double distance,
                                 bool includeEqual = false) {
        return within(spriteA, detail::pivotX(spriteB), detail::pivotY(spriteB), distance, includeEqual);
    }
    // A weak target goes back to its pool after it was read.
    template <class S>
    static int32_t distanceToPoint(const S& sprite, const FlxPointPtr& target) {
        int32_t d = distanceTo(sprite, target->get_x(), target->get_y());
        target->putWeak();
        return d;
    }
    template <class S>
    static bool isDistanceToPointWithin(const S& sprite, const FlxPointPtr& target, double distance,
                                        bool includeEqual = false) {
        bool result = within(sprite, target->get_x(), target->get_y(), distance, includeEqual);
        target->putWeak();
        return result;
    }
    template <class S>
    static int32_t distanceToMouse(const S& sprite) {
        double mx, my;
        detail::mouseScreenPosition(mx, my);
        return distanceTo(sprite, mx, my);
    }
    template <class S>
    static bool isDistanceToMouseWithin(const S& sprite, double distance, bool includeEqual = false) {
        double mx, my;
        detail::mouseScreenPosition(mx, my);
        return within(sprite, mx, my, distance, includeEqual);
    }
    template <class S, class T>
    static int32_t distanceToTouch(const S& sprite, const T& touch) {
        return distanceTo(sprite, detail::ref(touch).screenX, detail::ref(touch).screenY);
    }
    template <class S, class T>
    static bool isDistanceToTouchWithin(const S& sprite, const T& touch, double distance,
                                        bool includeEqual = false) {
        return within(sprite, detail::ref(touch).screenX, detail::ref(touch).screenY, distance, includeEqual);
    }

    // Characters after the decimal point of the number's "%.15g" text (exponent included).
    static int32_t getDecimals(double number);
    static bool equal(double a, double b, double diff = EPSILON) { return std::fabs(a - b) <= diff; }
    static int32_t signOf(double f) { return f < 0 ? -1 : 1; }
    static bool sameSign(double a, double b) { return signOf(a) == signOf(b); }
    static double fastSin(double n) {
        n *= 0.3183098862;
        if (n > 1)
            n -= platform::toInt32(std::ceil(n)) & ~1;
        else if (n < -1)
            n += platform::toInt32(std::ceil(-n)) & ~1;
        if (n > 0) return (((3.6 * n - 7.2) * n + 0.5) * n + 3.1) * n;
        return (3.1 - ((3.6 * n + 7.2) * n + 0.5) * n) * n;
    }
    static double fastCos(double n) { return fastSin(n + 1.570796327); }
    static double sinh(double n) { return (std::exp(n) - std::exp(-n)) * 0.5; }
    static int32_t maxInt(int32_t a, int32_t b) { return a > b ? a : b; }
    static int32_t minInt(int32_t a, int32_t b) { return a < b ? a : b; }
    // 32-bit wrap: absInt(-2147483648) is -2147483648.
    static int32_t absInt(int32_t value) {
        return value < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(value)) : value;
    }

private:
    template <class S>
    static int32_t distanceTo(const S& sprite, double x, double y) {
        double dx = detail::pivotX(sprite) - x;
        double dy = detail::pivotY(sprite) - y;
        return platform::toInt32(std::sqrt(dx * dx + dy * dy));
    }
    template <class S>
    static bool within(const S& sprite, double x, double y, double distance, bool includeEqual) {
        double dx = detail::pivotX(sprite) - x;
        double dy = detail::pivotY(sprite) - y;
        double d2 = dx * dx + dy * dy;
        return includeEqual ? d2 <= distance * distance : d2 < distance * distance;
    }
};

}  // namespace flixel::math
