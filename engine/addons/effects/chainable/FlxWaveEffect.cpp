/*
 * Copies a bitmap line by line into a work bitmap with room for the shift, moving each line by a
 * sine value. update advances the phase, calculateOffset turns a line number and that phase into a
 * value of about -1 to 1, and apply scales it by the strength left at that line. apply consumes
 * its input and hands back a clone, so the work bitmap can serve the next call.
 */
#include "engine/addons/effects/chainable/FlxWaveEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/math/FlxMath.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/Number.h"
#include "platform/display/BitmapData.h"

namespace flixel::addons::effects::chainable {

namespace {

// The engine's fast sine approximation, written out here term by term so the wave's values are
// exactly those of this polynomial.
double waveSin(double n) {
    n = n * 0.3183098862;
    // n now counts half turns; taking away an even number brings it into -1 to 1 without changing
    // the sine. For 4 radians, 1.273 becomes -0.727 and the result is about -0.757.
    if (n > 1)
        n -= platform::toInt32(std::ceil(n)) & ~1;
    else if (n < -1)
        n += platform::toInt32(std::ceil(-n)) & ~1;
    if (n > 0) return n * (3.1 + n * (0.5 + n * (-7.2 + n * 3.6)));
    return n * (3.1 - n * (0.5 + n * (7.2 + n * 3.6)));
}

}  // namespace

FlxWaveEffect::FlxWaveEffect(std::optional<FlxWaveMode> mode_, int32_t strength_, double center_,
                             double speed_, int32_t wavelength_, std::optional<FlxWaveDirection> direction_,
                             double interlaceOffset) {
    offset = math::FlxPoint::get();
    mode = mode_.value_or(FlxWaveMode::ALL);
    strength = strength_;
    center = center_;
    speed = speed_;
    wavelength = wavelength_;
    direction = direction_.value_or(FlxWaveDirection::HORIZONTAL);
    set_interlaceOffset(interlaceOffset);
}

void FlxWaveEffect::destroy() {
    offset = util::FlxDestroyUtil::put(offset);
    _pixels = util::FlxDestroyUtil::dispose(_pixels);
    _pixels = nullptr;
}

void FlxWaveEffect::update(double elapsed) {
    // The phase is in radians, so at speed 3 a full cycle takes about 2.1 seconds.
    _time += elapsed * speed;
}

double FlxWaveEffect::set_interlaceOffset(double value) {
    return _interlaceOffset = std::min(std::max(value, 0.0), 1.0);
}

double FlxWaveEffect::calculateOffset(double p) const {
    // A wavelength of 0 would put an infinite phase (NaN on line 0) into every line: keep it calm.
    if (wavelength == 0) return 0;
    double w = 0;
    // Odd lines get an extra part of a turn: 0.5 adds pi, which moves them opposite to the even
    // ones. 0 and 1 are skipped because a whole turn changes nothing.
    if (_interlaceOffset != 0 && _interlaceOffset != 1 && math::FlxMath::isOdd(p))
        w = M_PI * 2 * _interlaceOffset;
    // One wave spans 2 pi times wavelength lines, about 31 for the default 5.
    const double result = waveSin(p / wavelength + _time + w);
    return std::isfinite(result) ? result : 0;
}

std::shared_ptr<platform::BitmapData> FlxWaveEffect::apply(
    const std::shared_ptr<platform::BitmapData>& bitmap) {
    if (!bitmap) return nullptr;
    const bool horizontal = direction == FlxWaveDirection::HORIZONTAL;
    const int32_t hs = horizontal ? strength : 0;
    const int32_t vs = horizontal ? 0 : strength;
    if (offset) offset->set(-hs, -vs);

    const int32_t width = bitmap->width() + 2 * hs;
    const int32_t height = bitmap->height() + 2 * vs;
    if (_pixels && !_pixels->disposed() && _pixels->width() >= width && _pixels->height() >= height) {
        _pixels->fillRect(_pixels->rect(), 0);
    } else {
        util::FlxDestroyUtil::dispose(_pixels);
        _pixels = std::make_shared<platform::BitmapData>(std::max(width, 1), std::max(height, 1), true, 0);
    }

    const int32_t length = horizontal ? bitmap->height() : bitmap->width();
    const double c = center * length;
    for (int32_t p = 0; p < length;) {
        int32_t step = 1;
        double s = strength;
        if (mode == FlxWaveMode::START) {
            // A centre at or before line 0 leaves nothing to wave (and would divide 0 by 0).
            if (c > 0 && p <= c) {
                s = (1 - p / c) * strength;
            } else {
                step = length - p;
                s = 0;
            }
        } else if (mode == FlxWaveMode::END) {
            if (p >= c) {
                s = (1 - (1 - static_cast<double>(p) / length) / (1 - center)) * strength;
            } else {
                step = platform::toInt32(std::ceil(c)) - p;
                s = 0;
            }
        }
        if (step < 1) step = 1;
        const double wave = s == 0 ? 0 : s * calculateOffset(p);
        // Adding strength keeps the shift from going negative: at strength 10 it runs from about 0
        // to 20, with calm lines at 10.
        const double d = (std::isfinite(wave) ? wave : 0) + strength;
        if (horizontal) {
            _flashPoint.setTo(d, p);
            _flashRect.setTo(0, p, bitmap->width(), step);
        } else {
            _flashPoint.setTo(p, d);
            _flashRect.setTo(p, 0, step, bitmap->height());
        }
        _pixels->copyPixels(*bitmap, _flashRect, _flashPoint);
        p += step;
    }

    bitmap->dispose();
    return _pixels->clone();
}

}  // namespace flixel::addons::effects::chainable
