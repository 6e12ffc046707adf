/*
 * Places a rectangle of a graphic back into the full picture it was trimmed or turned from.
 * Setting the region derives its UVs, and cacheFrameMatrix then folds region, angle and offset
 * into stored matrices, so it has to run again whenever one of those changes. Painting readies a
 * target bitmap, then copies pixels for an unturned region or draws through the stored matrix for
 * a turned one. Clipping, sub-framing, bordering and copying write into another frame, new or
 * reused. The painters share the frame's own scratch points, rectangle and matrix, so two paints
 * of one frame must not overlap.
 */
#include "engine/graphics/frames/FlxFrame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/Number.h"
#include "platform/display/BitmapData.h"

namespace flixel::graphics::frames {

using math::FlxMatrix;
using math::FlxPoint;
using math::FlxPointPtr;
using math::FlxRect;
using math::FlxRectPtr;
using util::FlxDestroyUtil;

// The frame has no region yet. The matrix arrays start as zeros, so set_frame and cacheFrameMatrix
// must both run before a matrix is read from it.
FlxFrame::FlxFrame(std::shared_ptr<FlxGraphic> parent_, int32_t angle_, bool flipX_, bool flipY_)
    : parent(std::move(parent_)), angle(angle_), flipX(flipX_), flipY(flipY_) {
    sourceSize = FlxPoint::get(0, 0);
    offset = FlxPoint::get(0, 0);
    hasTileMatrix = FlxG::renderTile;
}

// Handles that point into a frame's own parts without owning them: an owning handle stored inside
// the block it owns would keep that block alive forever.
namespace {
// A destroyed frame has given its points back: it reads as a frame of no size and no offset.
double xOf(const FlxPointPtr& p) {
    return p ? p->get_x() : 0;
}
double yOf(const FlxPointPtr& p) {
    return p ? p->get_y() : 0;
}

template <class T>
std::shared_ptr<T> inPlace(T& part) {
    // Aliasing an empty owner gives a handle with a use count of zero that still tests true, so
    // the null checks here treat it like a pooled handle, and dropping it frees nothing.
    return std::shared_ptr<T>(std::shared_ptr<void>(), &part);
}
}  // namespace

FlxFrame::FlxFrame(std::shared_ptr<FlxGraphic> parent_, OwnParts& parts, const platform::Rectangle& region,
                   int32_t angle_, bool flipX_, bool flipY_)
    : parent(std::move(parent_)),
      angle(angle_),
      flipX(flipX_),
      flipY(flipY_),
      sourceSize(inPlace(parts.sourceSize)),
      offset(inPlace(parts.offset)),
      uv_(inPlace(parts.uv)) {
    hasTileMatrix = FlxG::renderTile;
    parts.frame.set(region.x, region.y, region.width, region.height);
    // Goes last because set_frame takes a pooled rectangle when uv_ is null; with uv_ already
    // pointing into parts, the UVs are written in place.
    set_frame(inPlace(parts.frame));
}

// Keeps the given rectangle itself, not a copy. The UV rectangle holds left, top, right and bottom
// in its x, y, width and height: a 64x32 region at (64, 32) of a 256x128 graphic gives 0.25, 0.25,
// 0.5, 0.5. A null value clears the region but leaves the UVs as they were.
FlxRectPtr FlxFrame::set_frame(FlxRectPtr value) {
    if (value) {
        if (!uv_) uv_ = FlxRect::get(0, 0, 0, 0);
        double w = parent ? parent->width : 0;
        double h = parent ? parent->height : 0;
        uv_->set(value->x / w, value->y / h, (value->x + value->width) / w, (value->y + value->height) / h);
    }
    frame_ = std::move(value);
    return frame_;
}

// Builds the mapping in the order move to origin, turn, shift back, add offset. With angle 90 a
// 30x10 region at (100, 50) has its corner (100, 50) sent to (10, 0) and (130, 60) sent to (0,
// 30), so it shows as 10x30. With blit false the region's position is not subtracted, for input
// that already starts at the region's corner.
FlxMatrix& FlxFrame::prepareBlitMatrix(FlxMatrix& mat, bool blit) const {
    mat.identity();
    double fw = frame_ ? frame_->width : 0;
    double fh = frame_ ? frame_->height : 0;
    if (blit && frame_) mat.translate(-frame_->x, -frame_->y);
    if (angle == 90) {
        mat.rotateByPositive90();
        // The turn sends y to -y along the x axis, leaving the region between -fh and 0; adding fh
        // brings it back to start at 0.
        mat.translate(fh, 0);
    } else if (angle == -90) {
        mat.rotateByNegative90();
        mat.translate(0, fw);
    }
    // Added after the turn because the offset is measured in the upright source picture, not in
    // the stored orientation.
    mat.translate(xOf(offset), yOf(offset));
    return mat;
}

static void store(std::array<double, 6>& out, const FlxMatrix& m) {
    out = {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

// Uses the matrix member as scratch. The blit array is filled in both render modes since the
// painters read it, while prepareMatrix prefers the tile array once that exists.
void FlxFrame::cacheFrameMatrix() {
    prepareBlitMatrix(matrix, true);
    store(blitMatrix, matrix);
    if (FlxG::renderTile) {
        hasTileMatrix = true;
        prepareBlitMatrix(matrix, false);
        store(tileMatrix, matrix);
    }
}

FlxMatrix& FlxFrame::fillBlitMatrix(FlxMatrix& mat) const {
    mat.setTo(blitMatrix[0], blitMatrix[1], blitMatrix[2], blitMatrix[3], blitMatrix[4], blitMatrix[5]);
    return mat;
}

// Turns and mirrors the whole source picture, not just the trimmed region, keeping its top left at
// 0, 0. For a 20x10 source, rotation 90 gives a 10x20 picture, and a horizontal flip then maps x
// to 10 - x. Rotations other than 90 and -90 leave the matrix unturned.
FlxMatrix& FlxFrame::rotateAndFlip(FlxMatrix& mat, int32_t rotation, bool doFlipX, bool doFlipY) const {
    double w = std::trunc(xOf(sourceSize));
    double h = std::trunc(yOf(sourceSize));
    if (rotation == 90) {
        mat.rotateByPositive90();
        mat.translate(yOf(sourceSize), 0);
        // The flips below work on the turned picture, whose width is the source height.
        std::swap(w, h);
    } else if (rotation == -90) {
        mat.rotateByNegative90();
        mat.translate(0, xOf(sourceSize));
        std::swap(w, h);
    }
    if (doFlipX) {
        // Mirroring moves the span 0 to w onto -w to 0, so the shift by w must follow it.
        mat.scale(-1, 1);
        mat.translate(w, 0);
    }
    if (doFlipY) {
        mat.scale(1, -1);
        mat.translate(0, h);
    }
    return mat;
}

FlxMatrix& FlxFrame::prepareMatrix(FlxMatrix& mat, int32_t rotation, bool wantFlipX, bool wantFlipY) const {
    if (FlxG::renderBlit) {
        // In blit mode the requested turn and flips are ignored and the caller gets an identity
        // matrix.
        mat.identity();
        return mat;
    }
    const auto& m = preparedMatrix();
    mat.setTo(m[0], m[1], m[2], m[3], m[4], m[5]);
    // A frame stored mirrored and wanted mirrored needs no flip, so the two flags cancel; a flip
    // is made when they differ.
    bool doFlipX = wantFlipX != flipX;
    bool doFlipY = wantFlipY != flipY;
    if (rotation == 0 && !doFlipX && !doFlipY) return mat;
    return rotateAndFlip(mat, rotation, doFlipX, doFlipY);
}

// Starts from the blit array in either render mode. The flips are applied as given: unlike
// prepareMatrix, it does not combine them with the frame's own, so the caller has to.
FlxMatrix& FlxFrame::prepareTransformedBlitMatrix(FlxMatrix& mat, int32_t rotation, bool doFlipX,
                                                  bool doFlipY) const {
    fillBlitMatrix(mat);
    return rotateAndFlip(mat, rotation, doFlipX, doFlipY);
}

// Two opposite corners are enough because the frame matrices hold only quarter turns, flips and
// shifts, which keep the box upright. Turns and flips can swap which corner comes first, hence the
// minimum and absolute values. The result is the shared rect member, overwritten by the next call,
// so the painters copy it.
platform::Rectangle& FlxFrame::getDrawFrameRect(const FlxMatrix& mat) {
    if (!frame_) {
        rect.setTo(0, 0, 0, 0);
        return rect;
    }
    double x1 = frame_->x, y1 = frame_->y;
    double x2 = frame_->x + frame_->width, y2 = frame_->y + frame_->height;
    double px1 = mat.transformX(x1, y1), py1 = mat.transformY(x1, y1);
    double px2 = mat.transformX(x2, y2), py2 = mat.transformY(x2, y2);
    rect.setTo(std::min(px1, px2), std::min(py1, py2), std::fabs(px2 - px1), std::fabs(py2 - py1));
    return rect;
}

// Gives the painters a bitmap to draw on: the caller's, or a new one of the source size when there
// is none or the caller's was disposed for having another size.
FlxFrame::BitmapDataPtr FlxFrame::checkInputBitmap(BitmapDataPtr bmd, const platform::Point& point,
                                                   int32_t rotation, bool mergeAlpha,
                                                   bool disposeIfNotEqual) {
    int32_t w = platform::toInt32(xOf(sourceSize));
    int32_t h = platform::toInt32(yOf(sourceSize));
    // Any non-zero rotation counts as a quarter turn, so width and height trade places.
    if (rotation != 0) std::swap(w, h);
    if (bmd && disposeIfNotEqual) bmd = FlxDestroyUtil::disposeIfNotEqual(bmd, w, h);
    // With mergeAlpha the old pixels must survive to be blended with; otherwise the frame's area
    // is cleared, so trimmed margins do not show what was there before.
    if (bmd && !mergeAlpha) {
        rect.setTo(point.x, point.y, w, h);
        bmd->fillRect(rect, 0);
    } else if (!bmd) {
        bmd = std::make_shared<platform::BitmapData>(std::max(w, 0), std::max(h, 0), true, 0);
    }
    return bmd;
}

// Draws the frame upright at its offset. The frame's own flipX and flipY are not applied here;
// paintRotatedAndFlipped takes them into account.
FlxFrame::BitmapDataPtr FlxFrame::paint(BitmapDataPtr bmd, const platform::Point* point, bool mergeAlpha,
                                        bool disposeIfNotEqual) {
    if (!point) {
        point1.setTo(0, 0);
        point = &point1;
    }
    // Copied by value because point may refer to one of this frame's scratch points, which are
    // overwritten below.
    const platform::Point at = *point;
    bmd = checkInputBitmap(std::move(bmd), at, 0, mergeAlpha, disposeIfNotEqual);
    // A frame without pixels still returns the prepared bitmap, so the caller gets a picture of
    // the source size.
    if (type == FlxFrameKind::EMPTY || !frame_ || !parent || !parent->bitmap) return bmd;
    if (angle == 0) {
        point2.setTo(xOf(offset) + at.x, yOf(offset) + at.y);
        rect.setTo(frame_->x, frame_->y, frame_->width, frame_->height);
        bmd->copyPixels(*parent->bitmap, rect, point2, nullptr, nullptr, mergeAlpha);
    } else {
        fillBlitMatrix(matrix);
        matrix.translate(at.x, at.y);
        // The whole parent bitmap goes through the matrix, so without this clip the neighbouring
        // frames of the sheet would be drawn too.
        platform::Rectangle clip = getDrawFrameRect(matrix);
        bmd->draw(*parent->bitmap, &matrix, nullptr, std::nullopt, &clip, false);
    }
    return bmd;
}

FlxFrame::BitmapDataPtr FlxFrame::paintRotatedAndFlipped(BitmapDataPtr bmd, const platform::Point* point,
                                                         int32_t rotation, bool wantFlipX, bool wantFlipY,
                                                         bool mergeAlpha, bool disposeIfNotEqual) {
    // Without a turn the size is unchanged and there is nothing to flip, so paint gives the same
    // result; a turned empty frame goes on below to get its swapped size.
    if (type == FlxFrameKind::EMPTY && rotation == 0)
        return paint(std::move(bmd), point, mergeAlpha, disposeIfNotEqual);
    if (!point) {
        point2.setTo(0, 0);
        point = &point2;
    }
    const platform::Point at = *point;
    bmd = checkInputBitmap(std::move(bmd), at, rotation, mergeAlpha, disposeIfNotEqual);
    if (type == FlxFrameKind::EMPTY || !frame_ || !parent || !parent->bitmap) return bmd;
    prepareTransformedBlitMatrix(matrix, rotation, wantFlipX != flipX, wantFlipY != flipY);
    matrix.translate(at.x, at.y);
    platform::Rectangle clip = getDrawFrameRect(matrix);
    bmd->draw(*parent->bitmap, &matrix, nullptr, std::nullopt, &clip, false);
    return bmd;
}

// Readies the frame that the derived results are written to. A reused target must not be this
// frame itself, because its region is dropped here before the caller reads its own.
std::shared_ptr<FlxFrame> FlxFrame::prepareTarget(std::shared_ptr<FlxFrame> target) {
    if (!target) return std::make_shared<FlxFrame>(parent, angle);
    target->parent = parent;
    target->angle = angle;
    // A destroyed target is made whole again.
    if (!target->sourceSize) target->sourceSize = FlxPoint::get(0, 0);
    if (!target->offset) target->offset = FlxPoint::get(0, 0);
    // Returned to the pool here because set_frame just replaces the handle.
    FlxDestroyUtil::put(target->frame_);
    target->frame_ = nullptr;
    return target;
}

// Undoes the turn of prepareBlitMatrix, without the offset. For a 30x10 region at (100, 50) with
// angle 90, r at (2, 5) sized 4x6 has its corners sent to (5, 8) and (11, 4), giving (105, 54)
// sized 6x4. The region must not be null.
void FlxFrame::regionToGraphic(FlxRect& r) {
    double fw = frame_->width, fh = frame_->height;
    double x1 = r.x, y1 = r.y, x2 = r.x + r.width, y2 = r.y + r.height;
    auto map = [&](double& px, double& py) {
        double ox = px, oy = py;
        if (angle == -90) {
            px = fw - oy;
            py = ox;
        } else if (angle == 90) {
            px = oy;
            py = fh - ox;
        }
    };
    map(x1, y1);
    map(x2, y2);
    r.set(std::min(x1, x2) + frame_->x, std::min(y1, y2) + frame_->y, std::fabs(x2 - x1), std::fabs(y2 - y1));
}

// Cuts the visible part down while keeping the source size, so the result still lines up with the
// original picture.
std::shared_ptr<FlxFrame> FlxFrame::clipTo(const FlxRectPtr& clip, std::shared_ptr<FlxFrame> clipped) {
    clipped = prepareTarget(std::move(clipped));
    clipped->sourceSize->set(xOf(sourceSize), yOf(sourceSize));
    clipped->name = name;
    if (type == FlxFrameKind::EMPTY || !frame_) {
        clipped->type = FlxFrameKind::EMPTY;
        clipped->offset->set(0, 0);
        return clipped;
    }
    // A turned region is stored on its side, so its sides are swapped to compare it with clip in
    // upright orientation.
    double bw = angle == 0 ? frame_->width : frame_->height;
    double bh = angle == 0 ? frame_->height : frame_->width;
    auto bounds = FlxRect::get(0, 0, bw, bh);
    // Moves the caller's rectangle into region space for the test; it is moved back before
    // returning. With offset (5, 0), a 20x20 region and clip (0, 0, 15, 15), the clip becomes (-5,
    // 0, 15, 15) and the overlap is (0, 0, 10, 15), placed at offset (5, 0).
    clip->offset(-xOf(offset), -yOf(offset));
    auto r = bounds->intersection(clip, FlxRect::get(0, 0, 0, 0));
    bounds->put();
    if (r->get_isEmpty()) {
        clipped->type = FlxFrameKind::EMPTY;
        r->set(0, 0, 0, 0);
        clipped->set_frame(r);
        clipped->offset->set(0, 0);
    } else {
        clipped->type = FlxFrameKind::REGION;
        // Must come before regionToGraphic, which overwrites r with graphic coordinates.
        clipped->offset->set(r->x + xOf(offset), r->y + yOf(offset));
        regionToGraphic(*r);
        // The frame takes over r, so unlike bounds it is not put back in the pool.
        clipped->set_frame(r);
        clipped->cacheFrameMatrix();
    }
    clip->offset(xOf(offset), yOf(offset));
    return clipped;
}

// Makes a frame whose whole picture is the area of sub, so its source size is that of sub, unlike
// clipTo.
std::shared_ptr<FlxFrame> FlxFrame::subFrameTo(const FlxRectPtr& sub, std::shared_ptr<FlxFrame> subFrame) {
    subFrame = prepareTarget(std::move(subFrame));
    subFrame->sourceSize->set(sub->width, sub->height);
    if (type == FlxFrameKind::EMPTY || !frame_) {
        subFrame->type = FlxFrameKind::EMPTY;
        subFrame->offset->set(0, 0);
        return subFrame;
    }
    double bw = angle == 0 ? frame_->width : frame_->height;
    double bh = angle == 0 ? frame_->height : frame_->width;
    auto bounds = FlxRect::get(0, 0, bw, bh);
    double ox = std::max(xOf(offset), 0.0), oy = std::max(yOf(offset), 0.0);
    sub->offset(-ox, -oy);
    auto r = bounds->intersection(sub, FlxRect::get(0, 0, 0, 0));
    sub->offset(ox, oy);
    bounds->put();
    if (r->get_isEmpty()) {
        subFrame->type = FlxFrameKind::EMPTY;
        r->set(0, 0, 0, 0);
        subFrame->set_frame(r);
        subFrame->offset->set(0, 0);
    } else {
        subFrame->type = FlxFrameKind::REGION;
        // Relies on sub having been moved back already. With offset (15, 0), a 30x30 region and
        // sub (10, 0, 20, 20), the overlap starts at 0 and the new offset is 0 - 10 + 15 = 5.
        subFrame->offset->set(r->x - sub->x + xOf(offset), r->y - sub->y + yOf(offset));
        regionToGraphic(*r);
        subFrame->set_frame(r);
        subFrame->cacheFrameMatrix();
    }
    return subFrame;
}

// Trims the border from both sides: a 20x20 source with border (1, 2) leaves an 18x16 picture
// taken from (1, 2).
std::shared_ptr<FlxFrame> FlxFrame::setBorderTo(const FlxPointPtr& border,
                                                std::shared_ptr<FlxFrame> bordered) {
    auto r = FlxRect::get(border->get_x(), border->get_y(), xOf(sourceSize) - 2 * border->get_x(),
                          yOf(sourceSize) - 2 * border->get_y());
    bordered = subFrameTo(r, std::move(bordered));
    bordered->name = name;
    r->put();
    return bordered;
}

std::shared_ptr<FlxFrame> FlxFrame::copyTo(std::shared_ptr<FlxFrame> clone) {
    clone = prepareTarget(std::move(clone));
    clone->offset->set(xOf(offset), yOf(offset));
    clone->flipX = flipX;
    clone->flipY = flipY;
    clone->sourceSize->set(xOf(sourceSize), yOf(sourceSize));
    // A rectangle of its own, so destroying one frame does not release the region of the other.
    if (frame_) clone->set_frame(FlxRect::get(frame_->x, frame_->y, frame_->width, frame_->height));
    clone->type = type;
    clone->name = name;
    clone->cacheFrameMatrix();
    return clone;
}

// Leaves null handles, which the other methods read as zero size and offset; prepareTarget can
// bring such a frame back into use.
void FlxFrame::destroy() {
    name.reset();
    parent = nullptr;
    sourceSize = FlxDestroyUtil::put(sourceSize);
    offset = FlxDestroyUtil::put(offset);
    frame_ = FlxDestroyUtil::put(frame_);
    uv_ = FlxDestroyUtil::put(uv_);
    hasTileMatrix = false;
}

std::string FlxFrame::toString() const {
    return util::FlxStringUtil::getDebugString(
        {util::LabelValuePair::weak("name", name ? platform::Dynamic(*name) : platform::Dynamic())});
}

// For "walk0012.png" with prefix and postfix lengths of 4, characters 4 to 8 hold "0012", which
// gives 12. The signed 64-bit end lets a postfix longer than the name go negative and return
// nullopt instead of wrapping.
std::optional<int32_t> FlxFrame::numberIn(const std::string& name, int32_t prefixLength,
                                          int32_t postfixLength) {
    int64_t begin = std::max<int32_t>(prefixLength, 0);
    int64_t end = static_cast<int64_t>(name.size()) - postfixLength;
    if (end <= begin) return std::nullopt;
    return platform::parseInt(
        std::string_view(name).substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin)));
}

int32_t FlxFrame::sortByName(const FlxFrame& frame1, const FlxFrame& frame2, int32_t prefixLength,
                             int32_t postfixLength) {
    int32_t n1 = frame1.name ? numberIn(*frame1.name, prefixLength, postfixLength).value_or(0) : 0;
    int32_t n2 = frame2.name ? numberIn(*frame2.name, prefixLength, postfixLength).value_or(0) : 0;
    // Unsigned subtraction wraps where signed overflow would be undefined. The sign therefore
    // gives the order only while the difference fits in 32 bits.
    return static_cast<int32_t>(static_cast<uint32_t>(n1) - static_cast<uint32_t>(n2));
}

// Orders by value, so 2 comes before 10. Frames without a name or number count as 0, and equal
// keys keep their present order.
void FlxFrame::sort(std::vector<std::shared_ptr<FlxFrame>>& frames, int32_t prefixLength,
                    int32_t postfixLength) {
    // Keys compared directly rather than by difference, so numbers far apart cannot wrap.
    std::stable_sort(frames.begin(), frames.end(), [&](const FlxFramePtr& a, const FlxFramePtr& b) {
        int64_t na = a->name ? numberIn(*a->name, prefixLength, postfixLength).value_or(0) : 0;
        int64_t nb = b->name ? numberIn(*b->name, prefixLength, postfixLength).value_or(0) : 0;
        return na < nb;
    });
}

}  // namespace flixel::graphics::frames
