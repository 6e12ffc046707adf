#include "engine/addons/ui/FlxUITileTest.h"

#include <algorithm>

#include "engine/graphics/FlxGraphic.h"
#include "platform/Number.h"
#include "platform/display/BitmapData.h"

namespace flixel::addons::ui {

FlxUITileTest::FlxUITileTest(double x_, double y_, int32_t tileWidth_, int32_t tileHeight_, int32_t tilesWide,
                             int32_t tilesTall, util::FlxColor color1, util::FlxColor color2,
                             bool floorToEven_)
    : FlxUISprite(x_, y_) {
    tileWidth = tileWidth_;
    tileHeight = tileHeight_;
    _tilesWide = tilesWide;
    _tilesTall = tilesTall;
    _color1 = color1;
    _color2 = color2;
    floorToEven = floorToEven_;
    makeTiles(tileWidth_, tileHeight_, tilesWide, tilesTall, color1, color2);
}

math::FlxPointPtr FlxUITileTest::constrain(double w, double h) const {
    // No tiles, no tile size (rather than a division by zero).
    if (_tilesWide <= 0 || _tilesTall <= 0) return math::FlxPoint::get(0, 0);
    const int32_t tw = platform::toInt32(w / _tilesWide), th = platform::toInt32(h / _tilesTall);
    int32_t s = std::min(tw, th);
    if (floorToEven && s > 0 && s % 2 == 1) s -= 1;
    if (baseTileSize > 0) s = (s / baseTileSize) * baseTileSize;
    return math::FlxPoint::get(s, s);
}

void FlxUITileTest::makeTiles(int32_t tileWidth_, int32_t tileHeight_, int32_t tilesWide, int32_t tilesTall,
                              util::FlxColor color1, util::FlxColor color2) {
    math::FlxPointPtr size = constrain(static_cast<double>(tileWidth_) * _tilesWide,
                                       static_cast<double>(tileHeight_) * _tilesTall);
    const int32_t sx = platform::toInt32(size->get_x()), sy = platform::toInt32(size->get_y());
    size->put();
    if (tilesWide <= 0 || tilesTall <= 0) {
        // An empty board: a transparent pixel shown at no size.
        makeGraphic(1, 1, util::FlxColor(0u), false);
        scale->set(0, 0);
        updateHitbox();
        return;
    }
    // A board of its own: the squares are drawn into the bitmap, which a shared graphic of the same
    // size and colour would pass on to every sprite using it.
    makeGraphic(tilesWide, tilesTall, color1, true);
    BitmapDataPtr bmp = get_pixels();
    if (bmp)
        for (int32_t px = 0; px < tilesWide; ++px)
            for (int32_t py = 0; py < tilesTall; ++py)
                if ((px + py) % 2 == 0) bmp->setPixel(px, py, static_cast<uint32_t>(color2) & 0xFFFFFFu);
    set_pixels(bmp);
    scale->set(sx, sy);
    updateHitbox();
}

void FlxUITileTest::resize(double, double) {
    makeTiles(tileWidth, tileHeight, _tilesWide, _tilesTall, _color1, _color2);
}

}  // namespace flixel::addons::ui
