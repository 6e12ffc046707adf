/*
 * Works on bitmaps pixel by pixel or by copying whole areas: merge and replaceColor change a
 * bitmap the caller passes in, while compare, addSpacesAndBorders and generateRotations build new
 * ones. addSpacesAndBorders first lays the frames out with gaps and then hands the sheet to
 * copyBorderPixels, so both must place frames by the same formula. Points and rectangles that come
 * from the engine's pools are read first and then released with putWeak. The one piece of shared
 * state is the work matrix, which is reset for each rotated copy.
 */
#include "engine/util/FlxBitmapDataUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "platform/Number.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace flixel::util {

math::FlxMatrix FlxBitmapDataUtil::matrix;

// Weighted average of two channel values in doubles: source 200, dest 100 and multiplier 64 give
// (200 * 64 + 100 * 192) / 256 = 125. The result is not limited to 0..255 here; merge does that.
int32_t FlxBitmapDataUtil::mergeColorComponent(int32_t source, int32_t dest, int32_t multiplier) {
    return platform::toInt32(
        (static_cast<double>(source) * multiplier + static_cast<double>(dest) * (256.0 - multiplier)) / 256);
}

void FlxBitmapDataUtil::merge(const platform::BitmapData& source, platform::Rectangle& r,
                              platform::BitmapData& dest, platform::Point& p, int32_t redMultiplier,
                              int32_t greenMultiplier, int32_t blueMultiplier, int32_t alphaMultiplier) {
    const double sw = source.get_width(), sh = source.get_height();
    const double dw = dest.get_width(), dh = dest.get_height();
    // With no overlap at all, the method leaves before touching the caller's rectangle and point.
    if (p.x >= dw || p.y >= dh || r.x >= sw || r.y >= sh || r.x + r.width <= 0 || r.y + r.height <= 0) return;

    // Each pass fixes what it sees; a few passes always settle it (the cap guards odd values).
    for (int pass = 0;
         pass < 16 && (r.x + r.width > sw || r.y + r.height > sh || r.x < 0 || r.y < 0 || p.x < 0 || p.y < 0);
         ++pass) {
        if (r.x + r.width > sw) r.width = sw - r.x;
        if (r.y + r.height > sh) r.height = sh - r.y;
        // Cutting off the part left of the source moves the target point by the same amount, so
        // the remaining pixels land where they would have: r.x = -5, width 20 and p.x = 10 become
        // 0, 15 and 15.
        if (r.x < 0) {
            p.x -= r.x;
            r.width += r.x;
            r.x = 0;
        }
        if (r.y < 0) {
            p.y -= r.y;
            r.height += r.y;
            r.y = 0;
        }
        // Tested again because the shift above may have pushed the point past the target's far
        // side.
        if (p.x >= dw || p.y >= dh) return;
        // The reverse case: columns that would fall left of the target are skipped in the source,
        // so p.x = -4 moves r.x right by 4 and takes 4 off the width.
        if (p.x < 0) {
            r.x -= p.x;
            r.width += p.x;
            p.x = 0;
        }
        if (p.y < 0) {
            r.y -= p.y;
            r.height += p.y;
            p.y = 0;
        }
    }
    // Written as negated comparisons so that a NaN size also ends here.
    if (!(r.width > 0) || !(r.height > 0)) return;

    // Halves go up, so 2.5 becomes 3; a width below 0.5 becomes 0 and the loops then copy nothing.
    auto round = [](double v) { return platform::floorInt(v + 0.5); };
    const int32_t sx = round(r.x), sy = round(r.y), w = round(r.width), h = round(r.height);
    const int32_t dx = round(p.x), dy = round(p.y);
    auto mix = [](uint32_t s, uint32_t d, int shift, int32_t m) {
        int32_t c = mergeColorComponent(static_cast<int32_t>((s >> shift) & 0xFF),
                                        static_cast<int32_t>((d >> shift) & 0xFF), m);
        // Bounded before the shift, since weights outside 0..256 can leave the byte range: source
        // 200, dest 100 and weight 512 give 300, whose ninth bit would spill into the neighbouring
        // channel.
        return static_cast<uint32_t>(FlxColor::boundChannel(c)) << shift;
    };
    dest.lock();
    for (int32_t i = 0; i < w; ++i) {
        for (int32_t j = 0; j < h; ++j) {
            uint32_t s = source.getPixel32(sx + i, sy + j);
            uint32_t d = dest.getPixel32(dx + i, dy + j);
            uint32_t out = mix(s, d, 16, redMultiplier) | mix(s, d, 8, greenMultiplier) |
                           mix(s, d, 0, blueMultiplier) | mix(s, d, 24, alphaMultiplier);
            dest.setPixel32(dx + i, dy + j, out);
        }
    }
    dest.unlock();
}

std::variant<int32_t, std::shared_ptr<platform::BitmapData>> FlxBitmapDataUtil::compare(
    const std::shared_ptr<platform::BitmapData>& a, const std::shared_ptr<platform::BitmapData>& b) {
    // Holds for two null pointers too, so the test below only sees a single missing bitmap.
    if (a == b) return 0;
    if (!a || !b) return -3;  // nothing to compare a bitmap with
    if (a->get_width() != b->get_width()) return -3;
    if (a->get_height() != b->get_height()) return -4;
    // Starts fully transparent, so pixels that match need no write and stay 0.
    auto diff = std::make_shared<platform::BitmapData>(a->get_width(), a->get_height(), true, 0x00000000u);
    bool different = false;
    for (int32_t x = 0; x < a->get_width(); ++x) {
        for (int32_t y = 0; y < a->get_height(); ++y) {
            FlxColor p1(a->getPixel32(x, y)), p2(b->getPixel32(x, y));
            if (p1.bits() == p2.bits()) continue;
            different = true;
            uint32_t pixel;
            // A colour difference takes precedence: it is stored as opaque, and any alpha
            // difference of the same pixel is not recorded. getDiff wraps negative results, so red
            // 10 against 30 is stored as 236.
            if (p1.get_red() != p2.get_red() || p1.get_green() != p2.get_green() ||
                p1.get_blue() != p2.get_blue()) {
                pixel = 0xFF000000u | static_cast<uint32_t>(getDiff(p1.get_red(), p2.get_red())) << 16 |
                        static_cast<uint32_t>(getDiff(p1.get_green(), p2.get_green())) << 8 |
                        static_cast<uint32_t>(getDiff(p1.get_blue(), p2.get_blue()));
            } else {
                // Only alpha differs here, so the difference goes into the alpha byte over white:
                // 0x80 against 0xFF gives 0x81FFFFFF.
                pixel = static_cast<uint32_t>(getDiff(p1.get_alpha(), p2.get_alpha())) << 24 | 0x00FFFFFFu;
            }
            diff->setPixel32(x, y, pixel);
        }
    }
    if (!different) return 0;
    return diff;
}

// Four bytes per pixel, multiplied unsigned because signed overflow is undefined in C++. From 2^31
// bytes on the result can turn negative: 32768 x 16384 gives -2147483648.
double FlxBitmapDataUtil::getMemorySize(const platform::BitmapData& bitmapData) {
    // The product wraps as 32-bit integer arithmetic does.
    uint32_t bytes =
        static_cast<uint32_t>(bitmapData.get_width()) * static_cast<uint32_t>(bitmapData.get_height()) * 4u;
    return static_cast<double>(static_cast<int32_t>(bytes));
}

std::optional<std::vector<std::shared_ptr<math::FlxPoint>>> FlxBitmapDataUtil::replaceColor(
    platform::BitmapData& bitmapData, FlxColor color, FlxColor newColor, bool fetchPositions,
    const std::shared_ptr<math::FlxRect>& rect) {
    std::optional<std::vector<std::shared_ptr<math::FlxPoint>>> positions;
    // Created up front, so a caller that asked for positions gets an empty list, not an absent
    // one, when no pixel matched.
    if (fetchPositions) positions.emplace();

    int32_t startX = 0, startY = 0, endX = bitmapData.get_width(), endY = bitmapData.get_height();
    if (rect) {
        int32_t rx = platform::toInt32(rect->x), ry = platform::toInt32(rect->y);
        int32_t rw = platform::toInt32(rect->width), rh = platform::toInt32(rect->height);
        // The fields are copied out first, as a weak rectangle may be reused by others once
        // released.
        rect->putWeak();
        startX = std::max(rx, 0);
        startY = std::max(ry, 0);
        // Added in 64 bits so a huge rectangle cannot overflow. The end comes from the unclipped
        // start: x = -3 with width 10 covers columns 0 to 6.
        endX = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(rx) + rw, endX));
        endY = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(ry) + rh, endY));
    }

    bool changed = false;
    bitmapData.lock();
    for (int32_t y = startY; y < endY; ++y) {
        for (int32_t x = startX; x < endX; ++x) {
            // All 32 bits must match, so the same colour with another alpha is left alone.
            if (bitmapData.getPixel32(x, y) != color.bits()) continue;
            bitmapData.setPixel32(x, y, newColor.bits());
            changed = true;
            if (fetchPositions) positions->push_back(math::FlxPoint::get(x, y));
        }
    }
    bitmapData.unlock();
    if (changed && !positions) positions.emplace();
    return positions;
}

std::shared_ptr<platform::BitmapData> FlxBitmapDataUtil::addSpacesAndBorders(
    const platform::BitmapData& bitmapData, const std::shared_ptr<math::FlxPoint>& frameSize,
    const std::shared_ptr<math::FlxPoint>& spacing, const std::shared_ptr<math::FlxPoint>& border,
    const std::shared_ptr<math::FlxRect>& region) {
    platform::Rectangle area(0, 0, bitmapData.get_width(), bitmapData.get_height());
    if (region) {
        area = platform::Rectangle(region->x, region->y, region->width, region->height);
        region->putWeak();
    }
    // Without a frame size the whole area counts as one frame.
    int32_t fw = platform::toInt32(area.width), fh = platform::toInt32(area.height);
    if (frameSize) {
        fw = platform::toInt32(frameSize->get_x());
        fh = platform::toInt32(frameSize->get_y());
        frameSize->putWeak();
    }
    // A frame of no size holds no frame (instead of dividing by zero).
    int32_t nx = fw > 0 ? platform::toInt32(area.width / fw) : 0;
    // Only whole frames count: an area 100 wide with frames of 32 gives three, and the last 4
    // columns are not copied.
    int32_t ny = fh > 0 ? platform::toInt32(area.height / fh) : 0;
    int32_t sx = 0, sy = 0, bx = 0, by = 0;
    if (spacing) {
        sx = platform::toInt32(spacing->get_x());
        sy = platform::toInt32(spacing->get_y());
        spacing->putWeak();
    }
    if (border) {
        bx = platform::toInt32(border->get_x());
        by = platform::toInt32(border->get_y());
        border->putWeak();
    }

    // In doubles: spacing and borders come from points a script may set to anything, and a size
    // outside the Int range is held at its end for the bitmap to refuse.
    auto held = [](double v) {
        // NaN is handled apart because clamp passes it through and converting it to an integer is
        // undefined.
        return std::isnan(v) ? 0 : static_cast<int32_t>(std::clamp<double>(v, INT32_MIN, INT32_MAX));
    };
    // Gaps lie between frames, borders on both sides of each. Area 100, three frames, spacing 2
    // and border 1 give 100 + 4 + 6 = 110; the uncopied remainder of the area stays as transparent
    // space at the far side.
    int32_t width = held(area.width + (nx - 1.0) * sx + 2.0 * nx * bx);
    int32_t height = held(area.height + (ny - 1.0) * sy + 2.0 * ny * by);
    auto result =
        std::make_shared<platform::BitmapData>(std::max(width, 0), std::max(height, 0), true, 0x00000000u);
    result->lock();
    platform::Rectangle frame(0, 0, fw, fh);
    platform::Point to;
    for (int32_t i = 0; i < nx; ++i) {
        for (int32_t j = 0; j < ny; ++j) {
            frame.x = area.x + static_cast<double>(i) * fw;
            frame.y = area.y + static_cast<double>(j) * fh;
            // One step spans a frame, its two borders and one gap, and the added border skips the
            // frame's own leading one: with frame 32, spacing 2 and border 1, frame 1 starts at 36
            // + 1 = 37.
            to.setTo(i * (fw + sx + 2.0 * bx) + bx, j * (fh + sy + 2.0 * by) + by);
            result->copyPixels(bitmapData, frame, to);
        }
    }
    result->unlock();
    // Must follow the frame copies, as the borders are made from the frames' edge pixels already
    // in the result.
    copyBorderPixels(*result, fw, fh, sx, sy, bx, by, nx, ny);
    return result;
}

// Expects frames already placed with empty room around them, and fills that room in place. Columns
// are copied over the full height and rows over the full width, so the second pass also picks up
// the side borders and thereby fills the corners. A border of zero or less makes no copies in its
// direction.
platform::BitmapData& FlxBitmapDataUtil::copyBorderPixels(platform::BitmapData& bitmapData,
                                                          int32_t frameWidth, int32_t frameHeight,
                                                          int32_t spaceX, int32_t spaceY, int32_t borderX,
                                                          int32_t borderY, int32_t horizontalFrames,
                                                          int32_t verticalFrames) {
    // Positions in doubles, as the sizes may be anything an Int holds. A border copy past the
    // bitmap's side lands outside it, so the copies stop there; and a bitmap W pixels wide holds
    // at most W frames side by side (H above each other).
    const int32_t W = bitmapData.get_width(), H = bitmapData.get_height();
    const int32_t columns = std::min(horizontalFrames, W), rows = std::min(verticalFrames, H);
    const int32_t bordersX = std::min(borderX, W), bordersY = std::min(borderY, H);
    bitmapData.lock();
    platform::Rectangle column(0, 0, 1, H);
    platform::Point to;
    for (int32_t i = 0; i < columns; ++i) {
        // Left edge of frame i, behind its border. With frame width 32 and border 2, frame 0 has
        // its edge at 2, copied to 1 and 0; its right edge at 33 is then copied to 34 and 35.
        column.x = i * (static_cast<double>(frameWidth) + 2.0 * borderX + spaceX) + borderX;
        for (int32_t k = 0; k < bordersX; ++k) {
            to.setTo(column.x - k - 1, 0);
            bitmapData.copyPixels(bitmapData, column, to);
        }
        column.x += frameWidth - 1.0;
        for (int32_t k = 0; k < bordersX; ++k) {
            to.setTo(column.x + k + 1, 0);
            bitmapData.copyPixels(bitmapData, column, to);
        }
    }
    platform::Rectangle row(0, 0, W, 1);
    for (int32_t j = 0; j < rows; ++j) {
        row.y = j * (static_cast<double>(frameHeight) + 2.0 * borderY + spaceY) + borderY;
        for (int32_t k = 0; k < bordersY; ++k) {
            to.setTo(0, row.y - k - 1);
            bitmapData.copyPixels(bitmapData, row, to);
        }
        row.y += frameHeight - 1.0;
        for (int32_t k = 0; k < bordersY; ++k) {
            to.setTo(0, row.y + k + 1);
            bitmapData.copyPixels(bitmapData, row, to);
        }
    }
    bitmapData.unlock();
    return bitmapData;
}

std::shared_ptr<platform::BitmapData> FlxBitmapDataUtil::generateRotations(const platform::BitmapData& brush,
                                                                           int32_t rotations,
                                                                           bool antiAliasing,
                                                                           bool autoBuffer) {
    int32_t size = std::max(brush.get_width(), brush.get_height());
    // A turned square needs up to about 1.41 times its side, so 1.5 keeps it within its cell: a 20
    // pixel brush gets 30 pixel cells, while its diagonal is about 28.3.
    if (autoBuffer) size = platform::toInt32(size * 1.5);
    // The grid is kept near square. For 10 rotations it has 3 rows and 4 columns, so 12 cells: the
    // loops fill the two extra ones as well, with the angle running on to 360 and 396 degrees. A
    // count of zero or less gives no cells.
    int32_t rows = rotations > 0 ? platform::toInt32(std::sqrt(static_cast<double>(rotations))) : 0;
    int32_t columns = rows > 0 ? platform::ceilInt(static_cast<double>(rotations) / rows) : 0;
    double step = rotations != 0 ? 360.0 / rotations : 0;

    // Many rotations of a big brush overflow an Int: held at its end for the bitmap to refuse.
    auto side = [size](int32_t n) {
        return static_cast<int32_t>(std::min<int64_t>(int64_t(n) * size, INT32_MAX));
    };
    auto result = std::make_shared<platform::BitmapData>(side(columns), side(rows), true, 0x00000000u);
    int32_t centerX = platform::toInt32(brush.get_width() * 0.5);
    int32_t centerY = platform::toInt32(brush.get_height() * 0.5);
    int32_t half = platform::toInt32(size * 0.5);
    double angle = 0;
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c) {
            // The order matters: the brush's centre is brought to the origin so that it turns
            // about itself, and only then is it moved to the middle of its cell. With size 30, row
            // 1 and column 2 put the centre at (75, 45).
            matrix.identity();
            matrix.translate(-centerX, -centerY);
            matrix.rotate(angle * M_PI / 180);
            matrix.translate(c * size + half, r * size + half);
            result->draw(brush, &matrix, nullptr, std::nullopt, nullptr, antiAliasing);
            angle += step;
        }
    }
    return result;
}

}  // namespace flixel::util
