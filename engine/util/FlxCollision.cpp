/*
 * Tests whether two sprites, or a sprite and a point, touch by the alpha of their frame pixels,
 * and builds walls around a camera's view. The sprite test places both frames on the camera and
 * intersects their bounds. It fetches pixels only when at least one whole pixel is shared, then
 * scans that region in both bitmaps. Rotated sprites are first drawn into pooled bitmaps, which go
 * back to the pool before the result is returned. The intermediate points, rectangles and matrices
 * live in one shared scratch object, so two sprite tests must not overlap in time.
 */
#include "engine/util/FlxCollision.h"

#include <cmath>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/math/FlxMath.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/tile/FlxTileblock.h"
#include "engine/util/FlxBitmapDataPool.h"
#include "platform/display/BitmapData.h"

namespace flixel::util {

namespace {

// Scratch state shared by every call.
struct Scratch {
    math::FlxPointPtr pointA = math::FlxPoint::make();
    math::FlxPointPtr pointB = math::FlxPoint::make();
    math::FlxPointPtr centerA = math::FlxPoint::make();
    math::FlxPointPtr centerB = math::FlxPoint::make();
    math::FlxMatrix matrixA, matrixB, testMatrix;
    math::FlxRectPtr boundsA = std::make_shared<math::FlxRect>();
    math::FlxRectPtr boundsB = std::make_shared<math::FlxRect>();
    math::FlxRectPtr intersect = std::make_shared<math::FlxRect>();
};

// The object is made on the first call and never deleted, so its points and rectangles keep their
// allocations from one test to the next. Each test must set a field before reading it, since it
// still holds the last test's values.
Scratch& scratch() {
    static Scratch* s = new Scratch();
    return *s;
}

double trunc(double v) {
    return std::trunc(v);
}

// The sprite's frame top-left on the camera.
void placeOnCamera(const FlxSprite& s, const FlxCamera& camera, math::FlxPoint& p) {
    // The scroll share is cut to a whole number before it is subtracted, while the sprite's own
    // position keeps its fraction. With x 100, scroll 33, scroll factor 0.5 and offset 4, the
    // share 16.5 becomes 16 and the result is 80.
    p.set(s.x - trunc(camera.scroll->get_x() * s.scrollFactor->get_x()) - s.offset->get_x(),
          s.y - trunc(camera.scroll->get_y() * s.scrollFactor->get_y()) - s.offset->get_y());
}

// The square that holds the frame at any angle about its origin.
void rotatedBounds(const FlxSprite& s, const math::FlxPoint& p, math::FlxPoint& center,
                   math::FlxRect& bounds) {
    center.set(s.origin->get_x(), s.origin->get_y());
    // The radius is the distance from the frame's top-left corner to the origin. An origin of (8,
    // 6) gives r = 10, so a frame placed at (100, 50) gets a 20 by 20 square at (98, 46).
    const double r = std::sqrt(center.get_x() * center.get_x() + center.get_y() * center.get_y());
    bounds.set(p.get_x() + center.get_x() - r, p.get_y() + center.get_y() - r, 2 * r, 2 * r);
}

// A copy of the sprite's frame pixels rotated about its origin into the centre of its bounds.
std::shared_ptr<platform::BitmapData> rotatedCopy(const FlxSprite& s, const platform::BitmapData& pixels,
                                                  const math::FlxRect& bounds, math::FlxMatrix& m) {
    // The order of these steps matters: the origin is moved to (0, 0), the frame is turned around
    // that point, and the origin is then moved to the middle of the canvas. Rotating first would
    // swing the frame around its corner instead.
    m.identity();
    m.translate(-s.origin->get_x(), -s.origin->get_y());
    m.rotate(s.angle * M_PI / 180);
    m.translate(bounds.width * 0.5, bounds.height * 0.5);
    // The canvas is borrowed from the pool, and the caller has to hand it back with put.
    auto canvas = FlxBitmapDataPool::get(static_cast<int32_t>(std::floor(bounds.width)),
                                         static_cast<int32_t>(std::floor(bounds.height)), true, 0u, false);
    canvas->draw(pixels, &m, nullptr, std::nullopt, nullptr, false);
    return canvas;
}

// The alpha at (x, y), 0 outside the bitmap.
uint32_t alphaAt(const platform::BitmapData& b, int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= b.width() || y >= b.height()) return 0;
    // Pixels are stored row after row with alpha in the top byte. The index is computed as size_t
    // so that the product is not limited to 32 bits.
    return b.pixels()[size_t(y) * size_t(b.width()) + size_t(x)] >> 24;
}

}  // namespace

bool FlxCollision::pixelPerfectCheck(FlxSprite& a, FlxSprite& b, int32_t tolerance,
                                     const std::shared_ptr<FlxCamera>& cameraArg) {
    Scratch& s = scratch();
    // One turned sprite is enough to send both through the rotated path, so that both bounds and
    // both bitmaps are built the same way.
    const bool rotated = a.angle != 0 || b.angle != 0;
    const std::shared_ptr<FlxCamera>& camera = cameraArg ? cameraArg : FlxG::camera;
    if (!camera) return false;
    placeOnCamera(a, *camera, *s.pointA);
    placeOnCamera(b, *camera, *s.pointB);
    if (rotated) {
        rotatedBounds(a, *s.pointA, *s.centerA, *s.boundsA);
        rotatedBounds(b, *s.pointB, *s.centerB, *s.boundsB);
    } else {
        s.boundsA->set(s.pointA->get_x(), s.pointA->get_y(), a.frameWidth, a.frameHeight);
        s.boundsB->set(s.pointB->get_x(), s.pointB->get_y(), b.frameWidth, b.frameHeight);
    }
    s.intersect->set(0, 0, 0, 0);
    s.boundsA->intersection(s.boundsB, s.intersect);
    const math::FlxRect& in = *s.intersect;
    // An overlap thinner than one pixel counts as no contact. This also guarantees that w and h
    // below are at least 1, which the division and modulo by w rely on.
    if (in.width == 0 || in.height == 0 || in.width < 1 || in.height < 1) return false;

    s.matrixA.identity();
    // The negated translation is where the overlap starts inside each sprite's bounds. With A at x
    // 10 and B at x 20, both 16 wide, the overlap starts at 20 and is 6 wide, giving ax = 10 and
    // bx = 0.
    s.matrixA.translate(-(in.x - s.boundsA->x), -(in.y - s.boundsA->y));
    s.matrixB.identity();
    s.matrixB.translate(-(in.x - s.boundsB->x), -(in.y - s.boundsB->y));

    // Frames are refreshed only after the bounds test has passed, so sprites that are far apart
    // cost no drawing. framePixels must be read after this call.
    a.drawFrame();
    b.drawFrame();
    if (!a.framePixels || !b.framePixels) return false;
    std::shared_ptr<platform::BitmapData> pixelsA = a.framePixels;
    std::shared_ptr<platform::BitmapData> pixelsB = b.framePixels;
    const int32_t w = static_cast<int32_t>(trunc(in.width));
    const int32_t h = static_cast<int32_t>(trunc(in.height));
    if (rotated) {
        // Only the local pointers are replaced, so the sprites keep their own framePixels.
        // testMatrix can serve both calls because rotatedCopy resets it first.
        pixelsA = rotatedCopy(a, *pixelsA, *s.boundsA, s.testMatrix);
        pixelsB = rotatedCopy(b, *pixelsB, *s.boundsB, s.testMatrix);
    }
    const int32_t ax = static_cast<int32_t>(trunc(-s.matrixA.tx)),
                  ay = static_cast<int32_t>(trunc(-s.matrixA.ty));
    const int32_t bx = static_cast<int32_t>(trunc(-s.matrixB.tx)),
                  by = static_cast<int32_t>(trunc(-s.matrixB.ty));
    s.boundsA->set(ax, ay, w, h);
    s.boundsB->set(bx, by, w, h);

    // Even pixels first, then odd ones: a hit in a solid area is found after a few reads.
    const uint32_t t = static_cast<uint32_t>(tolerance < 0 ? 0 : tolerance);
    // The count is 64-bit because w * h can exceed the 32-bit range.
    const int64_t n = int64_t(w) * h;
    bool hit = false;
    for (int64_t start = 0; start < 2 && !hit; ++start) {
        for (int64_t i = start; i < n; i += 2) {
            // The running index is split into a column and a row: with w = 6, index 8 is column 2
            // of row 1.
            const int32_t px = static_cast<int32_t>(i % w), py = static_cast<int32_t>(i / w);
            if (alphaAt(*pixelsA, ax + px, ay + py) >= t && alphaAt(*pixelsB, bx + px, by + py) >= t) {
                hit = true;
                break;
            }
        }
    }
    // Only the rotated path took bitmaps from the pool. Without rotation these pointers still
    // refer to the sprites' own frames, which must not be put there.
    if (rotated) {
        FlxBitmapDataPool::put(std::move(pixelsA));
        FlxBitmapDataPool::put(std::move(pixelsB));
    }
    return hit;
}

bool FlxCollision::pixelPerfectPointCheck(int32_t pointX, int32_t pointY, FlxSprite& target,
                                          int32_t tolerance) {
    // The cheap box test comes first and ends the call before any frame is drawn. The point is
    // compared with the target's x and y directly, without camera scroll or offset.
    if (!math::FlxMath::pointInCoordinates(pointX, pointY, std::floor(target.x), std::floor(target.y),
                                           trunc(target.get_width()), trunc(target.get_height())))
        return false;
    // Blit mode makes the frame's copy only when a draw needs it: a dirty sprite's is made here.
    if (FlxG::renderTile || target.dirty) target.drawFrame();
    if (!target.framePixels) return false;
    const uint32_t argb = target.framePixels->getPixel32(static_cast<int32_t>(std::floor(pointX - target.x)),
                                                         static_cast<int32_t>(std::floor(pointY - target.y)));
    double alpha = argb >> 24;
    // In tile mode the sprite's own alpha is applied here: a pixel alpha of 255 at a sprite alpha
    // of 0.5 gives 127.5, cut to 127.
    if (FlxG::renderTile) alpha = trunc(alpha * target.alpha);
    return alpha >= tolerance;
}

std::shared_ptr<group::FlxTypedGroup<FlxSprite>> FlxCollision::createCameraWall(const FlxCamera& c,
                                                                                bool placeOutside, int32_t t,
                                                                                bool adjustWorldBounds) {
    auto walls = std::make_shared<group::FlxTypedGroup<FlxSprite>>();
    const int32_t x = static_cast<int32_t>(std::floor(c.x));
    const int32_t y = static_cast<int32_t>(std::floor(c.y));
    const int32_t w = c.width, h = c.height;
    using tile::FlxTileblock;
    if (placeOutside) {
        walls->add(std::make_shared<FlxTileblock>(x - t, y + t, t, h - 2 * t));
        walls->add(std::make_shared<FlxTileblock>(x + w, y + t, t, h - 2 * t));
        walls->add(std::make_shared<FlxTileblock>(x - t, y - t, w + 2 * t, t));
        walls->add(std::make_shared<FlxTileblock>(x - t, y + h, w + 2 * t, t));
        if (adjustWorldBounds) FlxG::worldBounds->set(x - t, y - t, w + 2 * t, h + 2 * t);
    } else {
        // The side walls are shortened by the thickness at both ends, so the corners belong to the
        // top and bottom walls. For a 100 by 80 view at (0, 0) and thickness 10, the left wall is
        // 10 by 60 at (0, 10) and the bottom one is 100 by 10 at (0, 70).
        walls->add(std::make_shared<FlxTileblock>(x, y + t, t, h - 2 * t));
        walls->add(std::make_shared<FlxTileblock>(x + w - t, y + t, t, h - 2 * t));
        walls->add(std::make_shared<FlxTileblock>(x, y, w, t));
        walls->add(std::make_shared<FlxTileblock>(x, y + h - t, w, t));
        // This overwrites the global world bounds with the view itself. The outside variant grows
        // them by the thickness on each side so that they take in the walls.
        if (adjustWorldBounds) FlxG::worldBounds->set(x, y, w, h);
    }
    return walls;
}

}  // namespace flixel::util
