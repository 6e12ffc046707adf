/*
 * Cuts graphics or single frames into tile grids, gathers loose frames into a strip, and packs
 * several tile sets into one bitmap. The cutting factories first ask findFrame for an equal
 * collection on the same graphic; otherwise they make one, store copies of the cutting values, and
 * add tiles row by row. Those stored values are what equals compares later, so they have to
 * describe the cut exactly. A collection with neither region nor atlasFrame holds borrowed frames:
 * it is left out of the search, and destroy lets go of its frames first.
 */
#include "engine/graphics/frames/FlxTileFrames.h"

#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/util/FlxBitmapDataUtil.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/display/BitmapData.h"

namespace flixel::graphics::frames {

using math::FlxPoint;
using math::FlxPointPtr;
using math::FlxRect;
using math::FlxRectPtr;

static bool near(double a, double b) {
    return std::fabs(a - b) <= 1e-7;
}

// The arguments are resolved to plain numbers with the defaults used for cutting: the frame's
// rectangle wins over rgn, with neither the whole graphic is meant, and null spacing or border
// counts as zero. size must not be null.
bool FlxTileFrames::equals(const FlxPointPtr& size, const FlxRectPtr& rgn, const FlxFramePtr& frame,
                           const FlxPointPtr& spacing, const FlxPointPtr& b) const {
    // Collections of loose frames stop here, as do those that make has registered but whose fields
    // are not filled in yet. This also keeps the code below from reading a tileSize that is still
    // null.
    if (!region && !atlasFrame) return false;
    double rx, ry, rw, rh;
    if (frame && frame->get_frame()) {
        const auto& r = frame->get_frame();
        rx = r->x, ry = r->y, rw = r->width, rh = r->height;
    } else if (rgn) {
        rx = rgn->x, ry = rgn->y, rw = rgn->width, rh = rgn->height;
    } else {
        rx = 0, ry = 0, rw = parent ? parent->width : 0, rh = parent ? parent->height : 0;
    }
    double sx = spacing ? spacing->get_x() : 0, sy = spacing ? spacing->get_y() : 0;
    double bx = b ? b->get_x() : 0, by = b ? b->get_y() : 0;
    // Compares identity, not content: two frames with equal rectangles still give separate
    // collections.
    if (atlasFrame != frame) return false;
    if (!region || !near(region->x, rx) || !near(region->y, ry) || !near(region->width, rw) ||
        !near(region->height, rh))
        return false;
    if (!near(tileSize->get_x(), size->get_x()) || !near(tileSize->get_y(), size->get_y())) return false;
    if (!near(tileSpacing->get_x(), sx) || !near(tileSpacing->get_y(), sy)) return false;
    return border && near(border->get_x(), bx) && near(border->get_y(), by);
}

FlxTileFramesPtr FlxTileFrames::findFrame(const FlxGraphicPtr& graphic, const FlxPointPtr& size,
                                          const FlxRectPtr& rgn, const FlxFramePtr& frame,
                                          const FlxPointPtr& spacing, const FlxPointPtr& b) {
    for (const auto& c : graphic->getFramesCollections(FlxFrameCollectionType::TILES)) {
        auto tiles = std::dynamic_pointer_cast<FlxTileFrames>(c);
        if (tiles && tiles->equals(size, rgn, frame, spacing, b)) return tiles;
    }
    return nullptr;
}

// Counts whole tiles along one axis. The last tile needs no gap after it, so one spacing is added
// to the extent: for extent 100, tile 32 and spacing 2, 102 / 34 gives 3 tiles. A leftover part of
// a tile is dropped, so extent 99 gives 2. A zero tile size counts as one tile and skips the
// division.
static int32_t count(double tile, double extent, double spacing) {
    if (tile == 0) return 1;
    return static_cast<int32_t>(std::trunc((extent + spacing) / (tile + spacing)));
}

FlxTileFramesPtr FlxTileFrames::fromGraphic(const FlxGraphicPtr& graphic, const FlxPointPtr& size,
                                            FlxRectPtr rgn, FlxPointPtr spacing) {
    if (!graphic || !size) return nullptr;
    if (auto found = findFrame(graphic, size, rgn, nullptr, spacing)) return found;
    if (!rgn) {
        rgn = FlxRect::get(0, 0, graphic->width, graphic->height);
    } else {
        // A zero side reaches to the edge of the graphic, so x 20 in a graphic 128 wide gives 108.
        if (rgn->width == 0) rgn->width = graphic->width - rgn->x;
        if (rgn->height == 0) rgn->height = graphic->height - rgn->y;
    }
    // Rounds down to whole pixels in the caller's own objects, so callers that need their values
    // unchanged must pass copies, as combineTileSets does.
    rgn->set(std::floor(rgn->x), std::floor(rgn->y), std::floor(rgn->width), std::floor(rgn->height));
    size->set(std::floor(size->get_x()), std::floor(size->get_y()));
    if (spacing) spacing->set(std::floor(spacing->get_x()), std::floor(spacing->get_y()));

    auto tiles = make(graphic);
    // Copies are stored because the caller keeps its objects and may change or put them back,
    // while destroy puts these back on its own.
    tiles->region = FlxRect::get(rgn->x, rgn->y, rgn->width, rgn->height);
    tiles->tileSize = FlxPoint::get(size->get_x(), size->get_y());
    tiles->tileSpacing = spacing ? FlxPoint::get(spacing->get_x(), spacing->get_y()) : FlxPoint::get(0, 0);
    double tw = tiles->tileSize->get_x(), th = tiles->tileSize->get_y();
    double sx = tiles->tileSpacing->get_x(), sy = tiles->tileSpacing->get_y();
    int32_t rows = count(th, rgn->height, sy);
    int32_t cols = count(tw, rgn->width, sx);
    // Row by row order is required: getByTilePosition computes its index from it.
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c)
            tiles->addSpriteSheetFrame(FlxRect::get(rgn->x + c * (tw + sx), rgn->y + r * (th + sy), tw, th));
    tiles->numCols = cols;
    tiles->numRows = rows;
    return tiles;
}

FlxTileFramesPtr FlxTileFrames::fromRectangle(const FlxGraphicAsset& source, const FlxPointPtr& size,
                                              FlxRectPtr rgn, FlxPointPtr spacing) {
    auto graphic = FlxG::bitmap->add(source, false);
    if (!graphic) return nullptr;
    return fromGraphic(graphic, size, std::move(rgn), std::move(spacing));
}

// Cuts one frame of a larger sheet. The grid is counted from sourceSize, the frame's full size,
// while region records its rectangle on the sheet for later searches.
FlxTileFramesPtr FlxTileFrames::fromFrame(const FlxFramePtr& frame, const FlxPointPtr& size,
                                          FlxPointPtr spacing) {
    if (!frame || !frame->parent || !size) return nullptr;
    auto graphic = frame->parent;
    if (auto found = findFrame(graphic, size, nullptr, frame, spacing)) return found;
    size->set(std::floor(size->get_x()), std::floor(size->get_y()));
    if (spacing) spacing->set(std::floor(spacing->get_x()), std::floor(spacing->get_y()));
    auto tiles = make(graphic);
    tiles->atlasFrame = frame;
    const auto& fr = frame->get_frame();
    tiles->region = fr ? FlxRect::get(fr->x, fr->y, fr->width, fr->height) : FlxRect::get(0, 0, 0, 0);
    tiles->tileSize = FlxPoint::get(size->get_x(), size->get_y());
    tiles->tileSpacing = spacing ? FlxPoint::get(spacing->get_x(), spacing->get_y()) : FlxPoint::get(0, 0);
    double tw = tiles->tileSize->get_x(), th = tiles->tileSize->get_y();
    double sx = tiles->tileSpacing->get_x(), sy = tiles->tileSpacing->get_y();
    int32_t rows = count(th, frame->sourceSize->get_y(), sy);
    int32_t cols = count(tw, frame->sourceSize->get_x(), sx);
    auto work = FlxRect::get(0, 0, tw, th);
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c) {
            // One rectangle serves all tiles, in coordinates relative to the frame, not to the
            // sheet. subFrameTo must therefore not hold on to it, as it changes on each step and
            // is put back after the loop.
            work->x = (tw + sx) * c;
            work->y = (th + sy) * r;
            tiles->pushFrame(frame->subFrameTo(work));
        }
    work->put();
    tiles->numCols = cols;
    tiles->numRows = rows;
    return tiles;
}

// Accepts the list only if it is non-empty and its frames are non-null, share one graphic and have
// equal source sizes; a single misfit gives null. Nothing is made until the whole list has passed,
// so a refused list leaves no half-filled collection on the graphic.
FlxTileFramesPtr FlxTileFrames::fromFrames(const std::vector<FlxFramePtr>& list) {
    if (list.empty() || !list[0]) return nullptr;
    auto first = list[0];
    for (const auto& f : list) {
        if (!f || f->parent != first->parent || !near(f->sourceSize->get_x(), first->sourceSize->get_x()) ||
            !near(f->sourceSize->get_y(), first->sourceSize->get_y()))
            return nullptr;
    }
    auto tiles = make(first->parent);
    tiles->tileSize = FlxPoint::get(first->sourceSize->get_x(), first->sourceSize->get_y());
    tiles->tileSpacing = FlxPoint::get(0, 0);
    // Loose frames form a single row, so the column number is the position in the list.
    tiles->numCols = static_cast<int32_t>(list.size());
    tiles->numRows = 1;
    for (const auto& f : list) {
        // Adds the very same frame objects, not copies. region and atlasFrame stay null, which
        // marks them as borrowed for destroy. When two frames share a name, the map keeps the
        // later one.
        tiles->frames.push_back(f);
        if (f->name) tiles->framesHash[*f->name] = f;
    }
    return tiles;
}

FlxTileFramesPtr FlxTileFrames::fromAtlasByPrefix(const std::shared_ptr<FlxAtlasFrames>& atlas,
                                                  const std::string& prefix) {
    if (!atlas) return nullptr;
    std::vector<FlxFramePtr> selected;
    for (const auto& f : atlas->frames)
        if (f->name && f->name->starts_with(prefix)) selected.push_back(f);
    if (selected.empty()) return nullptr;
    const std::string& firstName = *selected[0]->name;
    // Finds how many characters to ignore at the end of a name when sorting. For prefix "walk" and
    // first name "walk01.png" the dot is at 6 and the length is 10, so postfix is 4 and "01" is
    // left between the two. The first name's value is used for the whole list; without a dot it is
    // 0.
    size_t dot = firstName.find('.', prefix.size());
    int32_t postfix = dot == std::string::npos ? 0 : static_cast<int32_t>(firstName.size() - dot);
    FlxFrame::sort(selected, static_cast<int32_t>(prefix.size()), postfix);
    return fromFrames(selected);
}

FlxTileFramesPtr FlxTileFrames::fromBitmapAddSpacesAndBorders(const FlxGraphicAsset& source,
                                                              const FlxPointPtr& size,
                                                              const FlxPointPtr& spacing,
                                                              const FlxPointPtr& b, const FlxRectPtr& rgn) {
    auto graphic = FlxG::bitmap->add(source, false);
    if (!graphic || !graphic->bitmap || !size) return nullptr;
    std::string key = FlxG::bitmap->getKeyWithSpacesAndBorders(graphic->key, size, spacing, b, rgn);
    auto rebuilt = FlxG::bitmap->get(key);
    if (!rebuilt) {
        auto bitmap = util::FlxBitmapDataUtil::addSpacesAndBorders(*graphic->bitmap, size, spacing, b, rgn);
        rebuilt = FlxG::bitmap->add(bitmap, false, key);
    }
    // Each tile in the rebuilt sheet has its border on both sides, so the cut uses the larger
    // size: 16 with border 1 is cut as 18. addBorder below then takes the 2 off again, leaving
    // tileSize at 16. The region already went into the rebuild, so none is passed here.
    double bx = b ? std::trunc(b->get_x()) : 0, by = b ? std::trunc(b->get_y()) : 0;
    auto tiles = fromGraphic(rebuilt, FlxPoint::get(size->get_x() + 2 * bx, size->get_y() + 2 * by), nullptr,
                             spacing ? FlxPoint::get(spacing->get_x(), spacing->get_y()) : nullptr);
    if (!b) return tiles;
    return std::dynamic_pointer_cast<FlxTileFrames>(tiles->addBorder(b));
}

// The frame is painted to a bitmap of its own first, so the resulting tiles belong to a graphic
// built from that bitmap, not to frame->parent.
FlxTileFramesPtr FlxTileFrames::fromFrameAddSpacesAndBorders(const FlxFramePtr& frame,
                                                             const FlxPointPtr& size,
                                                             const FlxPointPtr& spacing,
                                                             const FlxPointPtr& b) {
    if (!frame) return nullptr;
    return fromBitmapAddSpacesAndBorders(frame->paint(), size, spacing, b);
}

FlxTileFramesPtr FlxTileFrames::combineTileSets(
    const std::vector<std::shared_ptr<platform::BitmapData>>& bitmaps, const FlxPointPtr& size,
    const FlxPointPtr& spacing, const FlxPointPtr& b) {
    std::vector<FlxTileFramesPtr> sets;
    for (const auto& bmd : bitmaps) {
        auto graphic = FlxG::bitmap->add(bmd, false);
        // Hands over a copy of size, because fromGraphic rounds the point it receives. Bitmaps
        // that give no graphic are left out.
        if (graphic) sets.push_back(fromGraphic(graphic, FlxPoint::get(size->get_x(), size->get_y())));
    }
    return combineTileFrames(sets, spacing, b);
}

FlxTileFramesPtr FlxTileFrames::combineTileFrames(const std::vector<FlxTileFramesPtr>& sets,
                                                  const FlxPointPtr& spacing, const FlxPointPtr& b) {
    // Nothing to pack, or a layout without a whole column, gives no collection.
    if (sets.empty() || !sets[0] || sets[0]->frames.empty()) return nullptr;
    // The first tile of the first set decides the cell size for all sets, cut to whole pixels. cw
    // and ch are that size with the border on both sides.
    int32_t tw = static_cast<int32_t>(sets[0]->frames[0]->sourceSize->get_x());
    int32_t th = static_cast<int32_t>(sets[0]->frames[0]->sourceSize->get_y());
    int32_t sx = spacing ? static_cast<int32_t>(spacing->get_x()) : 0;
    int32_t sy = spacing ? static_cast<int32_t>(spacing->get_y()) : 0;
    int32_t bx = b ? static_cast<int32_t>(b->get_x()) : 0;
    int32_t by = b ? static_cast<int32_t>(b->get_y()) : 0;
    int32_t cw = tw + 2 * bx, ch = th + 2 * by;
    if (cw <= 0 || ch <= 0) return nullptr;
    // Summed in 64 bits, since many large tiles could exceed 32. Spacing is left out of the area.
    int64_t area = 0;
    for (const auto& t : sets)
        if (t) area += static_cast<int64_t>(cw) * ch * t->numCols * t->numRows;
    // The square root of the area gives the side of a square sheet. Five 16x16 tiles have area
    // 1280, side 35.7 and so 2 columns; 1280 / 512 is 2.5, rounded up to 3 rows, with one cell
    // left empty. A single 32x16 tile has side 22.6, which holds no whole column, and gives null.
    int32_t cols = static_cast<int32_t>(std::sqrt(static_cast<double>(area)) / cw);
    if (cols <= 0) return nullptr;
    int32_t rows =
        static_cast<int32_t>(std::ceil(static_cast<double>(area) / (static_cast<double>(cols) * cw * ch)));
    // Gaps lie only between cells: 2 columns of 18 with spacing 2 make 38, not 40.
    int32_t width = cw * cols + sx * (cols - 1);
    int32_t height = ch * rows + sy * (rows - 1);
    auto bitmap = std::make_shared<platform::BitmapData>(width, height, true, 0x00000000);
    auto graphic = FlxG::bitmap->add(bitmap, false);
    auto result = make(graphic);
    result->region = FlxRect::get(0, 0, width, height);
    result->tileSize = FlxPoint::get(tw, th);
    result->tileSpacing = FlxPoint::get(sx, sy);
    result->numCols = cols;
    result->numRows = rows;
    // Points at the tile's own pixels, inside its border, and not at the corner of the cell.
    platform::Point at(bx, by);
    for (const auto& t : sets) {
        if (!t) continue;
        for (const auto& f : t->frames) {
            f->paint(bitmap, &at, true);
            result->addAtlasFrame(FlxRect::get(at.x, at.y, tw, th), FlxPoint::get(tw, th),
                                  FlxPoint::get(0, 0));
            at.x += tw + 2 * bx + sx;
            // With tile 16, border 1, spacing 2 and width 38, x goes 1, 21, 41; 41 is past the
            // width, so the next tile starts a new row at x 1.
            if (at.x >= width) {
                at.x = bx;
                at.y += th + sy + 2 * by;
            }
        }
    }
    // Has to follow the painting loop, as it works on the finished bitmap with the same grid
    // values.
    util::FlxBitmapDataUtil::copyBorderPixels(*bitmap, tw, th, sx, sy, bx, by, cols, rows);
    return result;
}

FlxFramePtr FlxTileFrames::getByTilePosition(int32_t column, int32_t row) const {
    // With 4 columns, row 1 and column 2 give index 6. The 64-bit product cannot overflow, and an
    // index outside the list gives null.
    int64_t index = static_cast<int64_t>(row) * numCols + column;
    if (index < 0 || index >= static_cast<int64_t>(frames.size())) return nullptr;
    return frames[static_cast<size_t>(index)];
}

// The total border grows by b and the tile shrinks by twice b: size 18 with b of 1 becomes 16.
// This collection stays unchanged. On a hit both new points are put back; otherwise the new
// collection keeps them, so they must not be put back there.
std::shared_ptr<FlxFramesCollection> FlxTileFrames::addBorder(const FlxPointPtr& b) {
    auto newBorder = FlxPoint::get(border->get_x() + b->get_x(), border->get_y() + b->get_y());
    auto newSize = FlxPoint::get(tileSize->get_x() - 2 * b->get_x(), tileSize->get_y() - 2 * b->get_y());
    if (auto found = findFrame(parent, newSize, region, atlasFrame, tileSpacing, newBorder)) {
        newSize->put();
        newBorder->put();
        return found;
    }
    auto tiles = make(parent, newBorder);
    tiles->region = region ? FlxRect::get(region->x, region->y, region->width, region->height) : nullptr;
    tiles->atlasFrame = atlasFrame;
    tiles->tileSize = newSize;
    tiles->tileSpacing = FlxPoint::get(tileSpacing->get_x(), tileSpacing->get_y());
    tiles->numCols = numCols;
    tiles->numRows = numRows;
    for (const auto& f : frames) tiles->pushFrame(f->setBorderTo(b));
    return tiles;
}

// The steps depend on their order: the test for borrowed frames reads region and atlasFrame, so
// both must still be set as they were when the collection was built, and the list must be emptied
// before the base class runs its own destroy.
void FlxTileFrames::destroy() {
    // Frames of a collection built from loose frames belong to the collections they came from.
    if (!region && !atlasFrame) frames.clear();
    FlxFramesCollection::destroy();
    atlasFrame = nullptr;
    region = util::FlxDestroyUtil::put(region);
    tileSize = util::FlxDestroyUtil::put(tileSize);
    tileSpacing = util::FlxDestroyUtil::put(tileSpacing);
}

}  // namespace flixel::graphics::frames
