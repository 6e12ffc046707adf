/*
 * Holds the hit tests and the rounding, clamping and wrapping helpers. The mouse test picks a
 * coordinate pair and passes it through pointInFlxRect to pointInCoordinates, so they share the
 * same inclusive edges. The 32-bit integer helpers add and subtract as uint32_t, because signed
 * overflow is undefined in C++.
 */
#include "engine/math/FlxMath.h"

#include "engine/core/FlxG.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxRect.h"
#include "platform/Error.h"

namespace flixel::math {

void detail::mouseScreenPosition(double& x, double& y) {
    const auto& mouse = FlxG::mouse;
    x = mouse ? mouse->screenX : 0;
    y = mouse ? mouse->screenY : 0;
}

bool FlxMath::mouseInFlxRect(bool useWorldCoords, const std::shared_ptr<FlxRect>& rect) {
    if (!rect) return true;
    const auto& mouse = FlxG::mouse;
    double mx = 0, my = 0;
    if (mouse) {
        mx = useWorldCoords ? mouse->x : mouse->screenX;
        my = useWorldCoords ? mouse->y : mouse->screenY;
    }
    return pointInFlxRect(mx, my, rect);
}

double FlxMath::roundDecimal(double value, int32_t precision) {
    double mult = 1.0;
    for (int32_t i = 0; i < precision; ++i) mult *= 10.0;
    // Adding 0.5 before the floor sends halves upward: 1.25 at precision 1 gives floor(13.0) / 10
    // = 1.3, and -2.5 at precision 0 gives -2. A negative precision leaves mult at 1 and rounds to
    // a whole number.
    return std::floor(value * mult + 0.5) / mult;
}

bool FlxMath::pointInCoordinates(double pointX, double pointY, double rectX, double rectY, double rectWidth,
                                 double rectHeight) {
    return pointX >= rectX && pointX <= rectX + rectWidth && pointY >= rectY && pointY <= rectY + rectHeight;
}

bool FlxMath::pointInFlxRect(double pointX, double pointY, const std::shared_ptr<FlxRect>& rect) {
    // The rectangle must not be null here; mouseInFlxRect handles that case before it calls.
    return pointInCoordinates(pointX, pointY, rect->x, rect->y, rect->width, rect->height);
}

int32_t FlxMath::maxAdd(int32_t value, int32_t amount, int32_t max, int32_t min) {
    auto sum = static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(amount));
    if (sum > max) return max;
    if (sum > min) return sum;
    return min;
}

int32_t FlxMath::wrap(int32_t value, int32_t min, int32_t max) {
    // The range is checked before anything divides by it (the first step below divides too).
    auto range = static_cast<int32_t>(static_cast<uint32_t>(max) - static_cast<uint32_t>(min) + 1u);
    if (range == 0) throw platform::Error("Mod by 0 Error.");
    // The remainder in C++ takes the sign of the dividend, so a value below min is first lifted by
    // whole ranges. With min 0 and max 3, -7 gives k = toInt32(7 / 4 + 1) = 2 and becomes 1.
    if (value < min) {
        int32_t k = platform::toInt32((static_cast<double>(min) - value) / range + 1);
        value = static_cast<int32_t>(static_cast<uint32_t>(value) +
                                     static_cast<uint32_t>(k) * static_cast<uint32_t>(range));
    }
    auto offset = static_cast<int32_t>(static_cast<uint32_t>(value) - static_cast<uint32_t>(min));
    // INT32_MIN % -1 traps in C++; its mathematical remainder is 0.
    int32_t rem = range == -1 ? 0 : offset % range;
    return static_cast<int32_t>(static_cast<uint32_t>(min) + static_cast<uint32_t>(rem));
}

double FlxMath::remapToRange(double value, double start1, double stop1, double start2, double stop2) {
    // The result is not clamped: 15 mapped from 0..10 to 0..100 gives 150. start1 and stop1 must
    // differ, since their difference is the divisor.
    return (stop2 - start2) / (stop1 - start1) * (value - start1) + start2;
}

int32_t FlxMath::getDecimals(double number) {
    std::string text = platform::formatFloat(number);
    auto dot = text.find('.');
    if (dot == std::string::npos) return 0;
    // Only the piece after the first "." counts (the text holds at most one).
    auto rest = text.substr(dot + 1);
    auto next = rest.find('.');
    return static_cast<int32_t>(next == std::string::npos ? rest.size() : next);
}

}  // namespace flixel::math
