/*
 * Keeps a camera's view geometry, scroll and screen effects, and puts what is drawn through it on
 * the display in one of two ways. With FlxG::renderBlit set, draws paint straight into a pixel
 * buffer shown by a bitmap; otherwise they are gathered into batches that render later replays in
 * draw order. Size, zoom and scale-mode changes pass through shared recalculation helpers, so the
 * view offsets, clip rectangle and inner sprites stay in step. In a step, following moves the
 * scroll, bounds then limit it, and effects advance last. Batches are lent from stores shared by
 * all cameras and go back to them through clearDrawStack.
 */
#include "engine/core/FlxCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/tile/FlxDrawQuadsItem.h"
#include "engine/graphics/tile/FlxDrawTrianglesItem.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/util/FlxColorTransformUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Sprite.h"

namespace flixel {

using graphics::tile::FlxDrawBaseItem;
using graphics::tile::FlxDrawItemType;
using graphics::tile::FlxDrawQuadsItem;
using graphics::tile::FlxDrawTrianglesItem;

// Constant-initialised: the camera front end (made during static initialisation) sets it.
FlxCameraListPtr FlxCamera::defaultCameras;
// The game's zoom once it starts; 1 before, so cameras made without a game are usable.
double FlxCamera::defaultZoom = 1.0;
// Heads of the idle batch lists, linked through nextTyped and shared by all cameras. A batch is
// either here or on one camera's own list; being on both would let two cameras fill the same item.
FlxDrawQuadsItem* FlxCamera::_storageTilesHead = nullptr;
FlxDrawTrianglesItem* FlxCamera::_storageTrianglesHead = nullptr;

namespace {

// Every batch ever made. They are recycled for the rest of the run and never freed; the lists are
// reached through a static pointer so that nothing depends on the order of destruction at exit.
std::vector<std::unique_ptr<FlxDrawQuadsItem>>& allQuadBatches() {
    // The vector owns the batches through unique_ptr, while cameras and the idle lists hold raw
    // pointers. Growth moves the owning pointers but not the items, so those raw pointers stay
    // valid.
    static auto* list = new std::vector<std::unique_ptr<FlxDrawQuadsItem>>();
    return *list;
}
std::vector<std::unique_ptr<FlxDrawTrianglesItem>>& allTriangleBatches() {
    static auto* list = new std::vector<std::unique_ptr<FlxDrawTrianglesItem>>();
    return *list;
}

// Largest useful followLerp at the current update rate: 1 at 60 updates a second, 0.5 at 120. A
// rate of zero or less counts as 60, which avoids dividing by zero.
double maxFollowLerp() {
    return 60.0 / (FlxG::updateFramerate > 0 ? FlxG::updateFramerate : 60);
}

// Tells listeners that the view changed, or does nothing while no camera front end exists. The
// constructor gets here through setScale, so a listener can receive a camera whose bgColor is not
// set yet.
void dispatchResized(FlxCamera* camera) {
    if (FlxG::cameras) FlxG::cameras->cameraResized.dispatch(camera);
}

// Takes the field by reference and nulls it after handing the object back, so a second call on the
// same field does nothing and the object is not put twice.
template <typename T>
void putBack(std::shared_ptr<T>& pooled) {
    if (pooled) pooled->put();
    pooled = nullptr;
}

// The open batch, when the next quad can join it: the last item drawn is a quad batch of the same
// graphic, colouring, blend, smoothing and shader.
inline FlxDrawQuadsItem* openQuadBatchFor(const FlxCamera& camera,
                                          const std::shared_ptr<graphics::FlxGraphic>& graphic, bool colored,
                                          bool hasColorOffsets,
                                          const std::optional<platform::BlendMode>& blend, bool smooth,
                                          const FlxCamera::ShaderPtr& shader) {
    FlxDrawQuadsItem* head = camera._headTiles;
    // When the current item is a quad batch it is also _headTiles, because startQuadBatch pushes a
    // new item on that list and makes it current together. The type test therefore has to come
    // before head is dereferenced. A triangle batch drawn in between makes this fail even for
    // equal settings, which keeps the drawing order intact.
    if (camera._currentDrawItem && camera._currentDrawItem->type == FlxDrawItemType::TILES &&
        head->graphics == graphic && head->colored == colored && head->hasColorOffsets == hasColorOffsets &&
        head->blending == FlxDrawBaseItem::blendToInt(blend) && head->blend == blend &&
        head->antialiasing == smooth && head->shader == shader)
        return head;
    return nullptr;
}

}  // namespace

// Counts batches allocated so far by all cameras. Reusing an idle batch does not raise it, so a
// number that keeps climbing means that more batches are in use at once than before.
size_t FlxCamera::batchesCreated() {
    return allQuadBatches().size() + allTriangleBatches().size();
}

// Builds the sprite tree flashSprite > _scrollRect > bitmap or canvas, then derives the geometry.
// A width or height of zero or less takes the game's size, and a zoom of 0 takes defaultZoom.
FlxCamera::FlxCamera(double x_, double y_, int32_t width_, int32_t height_, double zoom_) {
    flashSprite = std::make_shared<platform::Sprite>();
    _scrollRect = std::make_shared<platform::Sprite>();
    followLerp = maxFollowLerp();

    set_x(x_);
    set_y(y_);
    set_width(width_ <= 0 ? FlxG::width : width_);
    set_height(height_ <= 0 ? FlxG::height : height_);

    _flashRect = platform::Rectangle(0, 0, width, height);
    flashSprite->addChild(_scrollRect);
    // updateScrollRect returns early while no rectangle is set, so this empty one has to be in
    // place before the geometry calls below can give it a size.
    _scrollRect->scrollRect = platform::Rectangle();

    pixelPerfectRender = FlxG::renderBlit;
    if (FlxG::renderBlit) {
        // makeBuffer hands the new buffer to screen, so screen must exist first. The bitmap is
        // made afterwards because it takes the finished buffer.
        screen = std::make_shared<FlxSprite>();
        makeBuffer();
        _flashBitmap = std::make_shared<platform::Bitmap>(buffer);
        _scrollRect->addChild(_flashBitmap);
    } else {
        canvas = std::make_shared<platform::Sprite>();
        _scrollRect->addChild(canvas);
    }

    // Needs the bitmap or canvas made above; without one, only the colour field would be set.
    set_color(0xFFFFFFFFu);

    // The zoom at which the camera covers exactly width by height. Later zooms are measured
    // against it, so it must be set before setScale computes the view offsets.
    initialZoom = zoom_ == 0 ? defaultZoom : zoom_;
    zoom = initialZoom;
    setScale(zoom, zoom);

    updateScrollRect();
    updateFlashOffset();
    updateFlashSpritePosition();
    updateInternalSpritePositions();

    // Falls back to opaque black when the camera is made before the camera front end.
    bgColor = FlxG::cameras ? FlxG::cameras->get_bgColor() : 0xFF000000u;
}

FlxCamera::~FlxCamera() {
    // A camera dropped without destroy still hands its batches back to the shared stores.
    if (_headOfDrawStack || _headTiles || _headTriangles) clearDrawStack();
}

double FlxCamera::scaleModeX() const {
    // The mode's scale is a field a script may write null into.
    return FlxG::scaleMode && FlxG::scaleMode->scale ? FlxG::scaleMode->scale->get_x() : 1.0;
}
double FlxCamera::scaleModeY() const {
    return FlxG::scaleMode && FlxG::scaleMode->scale ? FlxG::scaleMode->scale->get_y() : 1.0;
}

// Replaces the buffer and the scratch bitmap _fill with transparent ones of the current size. Both
// are made together so that fill can copy one over the other using the single rectangle
// _flashRect. The shown bitmap is repointed too, or it would go on displaying the old buffer.
void FlxCamera::makeBuffer() {
    buffer = std::make_shared<platform::BitmapData>(width, height, true, 0);
    screen->set_pixels(buffer);
    screen->origin->set(0, 0);
    if (_flashBitmap) _flashBitmap->bitmapData = buffer;
    _flashRect.width = width;
    _flashRect.height = height;
    if (_fill) _fill->dispose();
    _fill = std::make_shared<platform::BitmapData>(width, height, true, 0);
}

// Brings the buffer up to the camera's size in blit mode. The size setters do not rebuild it
// themselves, so this has to run after a resize and before drawing.
void FlxCamera::checkResize() {
    if (!FlxG::renderBlit || !screen) return;
    if (!buffer || width != buffer->width() || height != buffer->height()) {
        // Held across makeBuffer, which gives screen other pixels; the old graphic can be offered
        // for removal from the bitmap cache only once screen has let go of it.
        const std::shared_ptr<graphics::FlxGraphic> old = screen->graphic;
        makeBuffer();
        if (old && FlxG::bitmap) FlxG::bitmap->removeIfNoUse(old);
    }
    updateBlitMatrix();
}

// Prepares the matrix that shrinks drawings into the buffer when the camera is zoomed out past
// initialZoom. With initialZoom 1, a scale of 0.5 turns it on and a scale of 2 leaves it off,
// since zooming in is done by enlarging the shown bitmap. The move by the view offset comes before
// the scaling because the offset is in unscaled units.
void FlxCamera::updateBlitMatrix() {
    _blitMatrix.identity();
    _blitMatrix.translate(-viewOffsetX, -viewOffsetY);
    _blitMatrix.scale(scaleX, scaleY);
    _useBlitMatrix = scaleX < initialZoom || scaleY < initialZoom;
}

// Takes the display tree apart, returns the batches and pooled objects, and drops the callbacks
// and the target. The pooled fields, scroll among them, are null afterwards, so the camera can no
// longer be updated.
void FlxCamera::destroy() {
    if (flashSprite && _scrollRect && flashSprite->contains(_scrollRect))
        flashSprite->removeChild(_scrollRect);
    if (_flashBitmap && _scrollRect && _scrollRect->contains(_flashBitmap))
        _scrollRect->removeChild(_flashBitmap);
    if (screen) {
        screen->destroy();
        screen = nullptr;
    }
    buffer = nullptr;
    _flashBitmap = nullptr;
    if (_fill) {
        _fill->dispose();
        _fill = nullptr;
    }
    if (canvas) {
        if (_scrollRect && _scrollRect->contains(canvas)) _scrollRect->removeChild(canvas);
        // The count is read once, before children go; removing index 0 that many times empties the
        // canvas, as the rest move down after each removal.
        const int32_t n = canvas->numChildren();
        for (int32_t i = 0; i < n; ++i) canvas->removeChildAt(0);
        canvas = nullptr;
    }
    if (_headOfDrawStack || _headTiles || _headTriangles) clearDrawStack();

    // Every pooled object the camera holds goes back to its pool.
    putBack(_bounds);
    putBack(scroll);
    putBack(targetOffset);
    putBack(deadzone);
    putBack(followLead);
    putBack(_flashOffset);
    putBack(_scrollTarget);
    putBack(_lastTargetPosition);
    putBack(_point);

    target = nullptr;
    flashSprite = nullptr;
    _scrollRect = nullptr;
    _fxFlashComplete = nullptr;
    _fxFadeComplete = nullptr;
    _fxShakeComplete = nullptr;
    FlxBasic::destroy();
}

// ---- view geometry ----

void FlxCamera::setScale(double sx, double sy) {
    scaleX = sx;
    scaleY = sy;
    totalScaleX = scaleX * scaleModeX();
    totalScaleY = scaleY * scaleModeY();
    if (FlxG::renderBlit) {
        updateBlitMatrix();
        if (_flashBitmap) {
            // When zoomed out, the shrinking is already in the buffer's contents through
            // _blitMatrix, so the bitmap stays at initialZoom. Using the total scale here as well
            // would shrink the picture twice.
            _flashBitmap->scaleX = _useBlitMatrix ? initialZoom * scaleModeX() : totalScaleX;
            _flashBitmap->scaleY = _useBlitMatrix ? initialZoom * scaleModeY() : totalScaleY;
        }
    }
    calcOffsetX();
    calcOffsetY();
    updateScrollRect();
    updateInternalSpritePositions();
    dispatchResized(this);
}

// Finds the part of the width that stays visible, in unscaled units. With width 640, initialZoom 1
// and scale 2, the offset is 0.5 * 640 * 1 / 2 = 160, so the view runs from 160 to 480 and is 320
// wide. At scale 0.5 the offset is -320 and the view is 1280 wide.
void FlxCamera::calcOffsetX() {
    viewOffsetX = 0.5 * width * (scaleX - initialZoom) / scaleX;
    viewOffsetWidth = width - viewOffsetX;
    viewWidth = width - 2 * viewOffsetX;
}

void FlxCamera::calcOffsetY() {
    viewOffsetY = 0.5 * height * (scaleY - initialZoom) / scaleY;
    viewOffsetHeight = height - viewOffsetY;
    viewHeight = height - 2 * viewOffsetY;
}

// A value of 0 means defaultZoom. The value returned is the zoom really applied, which can differ
// from the one passed.
double FlxCamera::set_zoom(double value) {
    zoom = value == 0 ? defaultZoom : value;
    setScale(zoom, zoom);
    return zoom;
}

// Run after the window's scale mode changes. Passing the same scale again looks pointless, but
// setScale multiplies it by the mode's new factors and resizes the clip rectangle. The outer
// sprite takes its new place at the next updateFlashSpritePosition.
void FlxCamera::onResize() {
    updateFlashOffset();
    setScale(scaleX, scaleY);
}

// Ignores zero, negative and unchanged values, yet returns what was passed in, so read the width
// field to learn the real size. The view offset is recomputed first because listeners told at the
// end may read it.
int32_t FlxCamera::set_width(int32_t value) {
    if (value > 0 && value != width) {
        width = value;
        calcOffsetX();
        updateFlashOffset();
        updateScrollRect();
        updateInternalSpritePositions();
        dispatchResized(this);
    }
    return value;
}

int32_t FlxCamera::set_height(int32_t value) {
    if (value > 0 && value != height) {
        height = value;
        calcOffsetY();
        updateFlashOffset();
        updateScrollRect();
        updateInternalSpritePositions();
        dispatchResized(this);
    }
    return value;
}

void FlxCamera::setSize(int32_t w, int32_t h) {
    set_width(w);
    set_height(h);
}

double FlxCamera::set_x(double value) {
    x = value;
    updateFlashSpritePosition();
    return value;
}

double FlxCamera::set_y(double value) {
    y = value;
    updateFlashSpritePosition();
    return value;
}

void FlxCamera::setPosition(double px, double py) {
    set_x(px);
    set_y(py);
}

// Half the displayed size in window units. flashSprite is placed at the camera's centre by this
// amount, which makes a rotation set through set_angle turn about the middle and not the top left
// corner.
void FlxCamera::updateFlashOffset() {
    if (!_flashOffset) return;
    _flashOffset->set(width * 0.5 * scaleModeX() * initialZoom, height * 0.5 * scaleModeY() * initialZoom);
}

// Computes the resting place from scratch and so wipes any shake displacement. With x 10, a mode
// scale of 2, width 640 and initialZoom 1, the sprite's x is 20 + 640 = 660.
void FlxCamera::updateFlashSpritePosition() {
    if (!flashSprite || !_flashOffset) return;
    flashSprite->x = x * scaleModeX() + _flashOffset->get_x();
    flashSprite->y = y * scaleModeY() + _flashOffset->get_y();
}

// Sizes the clip to the camera's area on the window and shifts it back by half, cancelling the
// centring of flashSprite. The size uses initialZoom and not the current zoom, since zooming
// changes what is seen inside the area and not the area itself.
void FlxCamera::updateScrollRect() {
    if (!_scrollRect || !_scrollRect->scrollRect) return;
    // The rectangle is edited as a copy and assigned back whole.
    platform::Rectangle rect = *_scrollRect->scrollRect;
    rect.x = 0;
    rect.y = 0;
    rect.width = width * initialZoom * scaleModeX();
    rect.height = height * initialZoom * scaleModeY();
    _scrollRect->scrollRect = rect;
    _scrollRect->x = -0.5 * rect.width;
    _scrollRect->y = -0.5 * rect.height;
}

void FlxCamera::updateInternalSpritePositions() {
    if (_flashBitmap) {
        _flashBitmap->x = 0;
        _flashBitmap->y = 0;
    }
    if (!canvas) return;
    // Pulls the enlarged canvas back so the visible part starts at the clip's left edge. With
    // width 640, zoom 2 and a mode scale of 1, x is -320; the view offset of 160 lands at 160 * 2
    // - 320 = 0.
    canvas->x = -0.5 * width * (scaleX - initialZoom) * scaleModeX();
    canvas->y = -0.5 * height * (scaleY - initialZoom) * scaleModeY();
    canvas->scaleX = totalScaleX;
    canvas->scaleY = totalScaleY;
}

// Tests a w by h box against the visible area. The point is in camera space: scroll is not
// subtracted here. Touching an edge does not count. With a view from 160 to 480, a box at 150 that
// is 20 wide passes because 170 > 160, while one 10 wide does not.
bool FlxCamera::containsPoint(const math::FlxPointPtr& point, double w, double h) const {
    const double px = point->get_x();
    const double py = point->get_y();
    // Both coordinates are read before this, since a weak point may be reused by its pool once it
    // is put back.
    point->putWeak();
    return px + w > viewOffsetX && px < viewOffsetWidth && py + h > viewOffsetY && py < viewOffsetHeight;
}

// ---- following and bounds ----

double FlxCamera::set_followLerp(double value) {
    followLerp = std::clamp(value, 0.0, maxFollowLerp());
    return followLerp;
}

// Sets the target and builds the dead zone, the rectangle in camera space within which the target
// can move without the view moving. Sizes are read now, so a later resize of the camera or target
// does not change the zone. A null target ends the following.
void FlxCamera::follow(std::shared_ptr<FlxObject> newTarget, std::optional<FlxCameraFollowStyle> newStyle,
                       std::optional<double> lerp) {
    style = newStyle.value_or(FlxCameraFollowStyle::LOCKON);
    target = std::move(newTarget);
    set_followLerp(lerp.value_or(maxFollowLerp()));
    // The old look-ahead point and dead zone go back to their pools instead of being dropped.
    putBack(_lastTargetPosition);
    putBack(deadzone);

    const double W = width, H = height;
    switch (*style) {
        case FlxCameraFollowStyle::LOCKON: {
            const double w = target ? target->get_width() : 0;
            const double h = target ? target->get_height() : 0;
            // The zone is exactly the target's size, so the view moves with every movement. It
            // sits a quarter of the target's height above the middle: for a 16 by 16 target in a
            // 640 by 480 camera it is at 312, 228.
            deadzone = math::FlxRect::get((W - w) / 2, (H - h) / 2 - h * 0.25, w, h);
            break;
        }
        case FlxCameraFollowStyle::PLATFORMER: {
            // A tall, narrow zone, raised by a quarter of its height. In a 640 by 480 camera it is
            // 80 by 160 at 280, 120.
            const double w = W / 8, h = H / 3;
            deadzone = math::FlxRect::get((W - w) / 2, (H - h) / 2 - h * 0.25, w, h);
            break;
        }
        case FlxCameraFollowStyle::TOPDOWN: {
            // A centred square based on the longer side: 640 by 480 gives 160 by 160 at 240, 160.
            // The tight style below halves the side to 80.
            const double s = std::max(W, H) / 4;
            deadzone = math::FlxRect::get((W - s) / 2, (H - s) / 2, s, s);
            break;
        }
        case FlxCameraFollowStyle::TOPDOWN_TIGHT: {
            const double s = std::max(W, H) / 8;
            deadzone = math::FlxRect::get((W - s) / 2, (H - s) / 2, s, s);
            break;
        }
        case FlxCameraFollowStyle::SCREEN_BY_SCREEN:
            deadzone = math::FlxRect::get(0, 0, W, H);
            break;
        case FlxCameraFollowStyle::NO_DEAD_ZONE:
            // deadzone stays null here, and updateFollow takes that as the sign to centre on the
            // target at each update.
            break;
    }
}

// Works out where the view should be in _scrollTarget, then moves scroll there at once or by a
// fraction. Bounds are not applied here; update calls updateScroll right after.
void FlxCamera::updateFollow() {
    if (!target) return;
    if (!deadzone) {
        target->getMidpoint(_point);
        _point->add(targetOffset->get_x(), targetOffset->get_y());
        // Centres directly on the midpoint, so neither look-ahead nor followLerp plays a part
        // without a dead zone.
        focusOn(_point);
        return;
    }
    const double tx = target->x + targetOffset->get_x();
    const double ty = target->y + targetOffset->get_y();
    if (style == FlxCameraFollowStyle::SCREEN_BY_SCREEN) {
        // Moves by a whole screen once the target's position leaves the current one. The right
        // edge belongs to the next screen: with scroll 0 and width 640, x 640 flips the view and
        // 639 does not.
        if (tx >= scroll->get_x() + width)
            _scrollTarget->set_x(_scrollTarget->get_x() + width);
        else if (tx < scroll->get_x())
            _scrollTarget->set_x(_scrollTarget->get_x() - width);
        if (ty >= scroll->get_y() + height)
            _scrollTarget->set_y(_scrollTarget->get_y() + height);
        else if (ty < scroll->get_y())
            _scrollTarget->set_y(_scrollTarget->get_y() - height);
    } else {
        // Each pair of tests moves the view just enough to keep the target in the zone. With a
        // zone at 280 that is 80 wide and a 16 wide target at 500, the scroll is held between 500
        // + 16 - 280 - 80 = 156 and 500 - 280 = 220. For a target wider than the zone the second
        // test wins, keeping its right edge inside.
        double edge = tx - deadzone->x;
        if (_scrollTarget->get_x() > edge) _scrollTarget->set_x(edge);
        edge = tx + target->get_width() - deadzone->x - deadzone->width;
        if (_scrollTarget->get_x() < edge) _scrollTarget->set_x(edge);
        edge = ty - deadzone->y;
        if (_scrollTarget->get_y() > edge) _scrollTarget->set_y(edge);
        edge = ty + target->get_height() - deadzone->y - deadzone->height;
        if (_scrollTarget->get_y() < edge) _scrollTarget->set_y(edge);
    }
    // Look-ahead, for sprites only: the target's movement since the last update is multiplied by
    // followLead and added. A move of 3 with a lead of 2 pushes the view 6 further. On the first
    // update the stored position is the current one, so nothing is added.
    if (dynamic_cast<FlxSprite*>(target.get())) {
        if (!_lastTargetPosition) _lastTargetPosition = math::FlxPoint::get(target->x, target->y);
        _scrollTarget->set_x(_scrollTarget->get_x() +
                             (target->x - _lastTargetPosition->get_x()) * followLead->get_x());
        _scrollTarget->set_y(_scrollTarget->get_y() +
                             (target->y - _lastTargetPosition->get_y()) * followLead->get_y());
        _lastTargetPosition->set(target->x, target->y);
    }
    if (followLerp >= maxFollowLerp()) {
        scroll->set(_scrollTarget->get_x(), _scrollTarget->get_y());
    } else {
        // Turns followLerp into the share of the remaining distance covered in this update. At 120
        // updates a second, 0.25 gives 0.5, so a gap of 100 shrinks to 50 and then to 25. The
        // largest followLerp would give 1, the case handled above.
        const double k = followLerp * (FlxG::updateFramerate > 0 ? FlxG::updateFramerate : 60) / 60.0;
        scroll->set(scroll->get_x() + (_scrollTarget->get_x() - scroll->get_x()) * k,
                    scroll->get_y() + (_scrollTarget->get_y() - scroll->get_y()) * k);
    }
}

void FlxCamera::snapToTarget() {
    updateFollow();
    scroll->set(_scrollTarget->get_x(), _scrollTarget->get_y());
}

// Puts the point in the middle of the view by setting scroll, which is the top left corner at the
// initial zoom. Scroll bounds take effect at the next updateScroll.
void FlxCamera::focusOn(const math::FlxPointPtr& point) {
    const double px = point->get_x(), py = point->get_y();
    point->putWeak();
    scroll->set(px - width * 0.5, py - height * 0.5);
}

// Keeps the visible area inside the bounds, each of which may be absent. The margin allows for the
// part hidden by zooming: at zoom 2 and width 640 it is 160, so with bounds 0 to 1000 the scroll
// may run from -160 to 520, showing exactly 0 at one end and 1000 at the other. If the bounds are
// narrower than the view, the maximum is tested last and wins.
void FlxCamera::updateScroll() {
    const double z = zoom / (FlxG::initialZoom != 0 ? FlxG::initialZoom : 1.0);
    const double marginX = (z - 1) * width / (2 * z);
    const double marginY = (z - 1) * height / (2 * z);
    double sx = scroll->get_x(), sy = scroll->get_y();
    if (minScrollX && sx < *minScrollX - marginX) sx = *minScrollX - marginX;
    if (maxScrollX && sx > *maxScrollX + marginX - width) sx = *maxScrollX + marginX - width;
    if (minScrollY && sy < *minScrollY - marginY) sy = *minScrollY - marginY;
    if (maxScrollY && sy > *maxScrollY + marginY - height) sy = *maxScrollY + marginY - height;
    if (sx != scroll->get_x() || sy != scroll->get_y()) scroll->set(sx, sy);
}

// Replaces all four limits, so an empty argument removes that limit. The current scroll is
// corrected at once instead of at the next update.
void FlxCamera::setScrollBounds(std::optional<double> minX, std::optional<double> maxX,
                                std::optional<double> minY, std::optional<double> maxY) {
    minScrollX = minX;
    maxScrollX = maxX;
    minScrollY = minY;
    maxScrollY = maxY;
    updateScroll();
}

// Turns a position and size into limits: x 100 with width 800 becomes a minimum of 100 and a
// maximum of 900. With updateWorld the same rectangle also becomes the world bounds.
void FlxCamera::setScrollBoundsRect(double bx, double by, double bw, double bh, bool updateWorld) {
    if (updateWorld && FlxG::worldBounds) FlxG::worldBounds->set(bx, by, bw, bh);
    setScrollBounds(bx, bx + bw, by, by + bh);
}

// Takes over the bounds, the target and, when there is a target, the dead zone. Follow style,
// lerp, lead, size and zoom stay as they are. The target is shared between the cameras, but the
// dead zone is copied by value so each camera can return its own rectangle to the pool.
FlxCamera& FlxCamera::copyFrom(const FlxCamera& camera) {
    setScrollBounds(camera.minScrollX, camera.maxScrollX, camera.minScrollY, camera.maxScrollY);
    target = camera.target;
    if (target) {
        if (!camera.deadzone) {
            putBack(deadzone);
        } else {
            if (!deadzone) deadzone = math::FlxRect::get();
            deadzone->copyFrom(camera.deadzone);
        }
    }
    return *this;
}

// ---- per step ----

void FlxCamera::update(double elapsed) {
    if (target) updateFollow();
    updateScroll();
    updateFlash(elapsed);
    updateFade(elapsed);
    if (flashSprite) {
        if (filtersEnabled)
            flashSprite->filters = _filters;
        else
            flashSprite->filters.clear();
    }
    updateFlashSpritePosition();
    updateShake(elapsed);
}

void FlxCamera::updateFlash(double elapsed) {
    if (_fxFlashAlpha > 0) {
        // The overlay fades evenly over the duration: with 0.5 seconds and steps of 0.1 it loses
        // 0.2 a step. The duration cannot be zero because flash replaces such values with a tiny
        // one.
        _fxFlashAlpha -= elapsed / _fxFlashDuration;
        if (_fxFlashAlpha <= 0 && _fxFlashComplete) _fxFlashComplete();
    }
}

// Moves the overlay towards 0 when fading in and towards 1 when fading out, clamping at the end.
// After a fade out the alpha stays at 1, so drawFX goes on covering the view until another fade or
// stopFX changes it.
void FlxCamera::updateFade(double elapsed) {
    if (_fxFadeCompleted) return;
    if (_fxFadeIn) {
        _fxFadeAlpha -= elapsed / _fxFadeDuration;
        if (_fxFadeAlpha <= 0) {
            _fxFadeAlpha = 0;
            completeFade();
        }
    } else {
        _fxFadeAlpha += elapsed / _fxFadeDuration;
        if (_fxFadeAlpha >= 1) {
            _fxFadeAlpha = 1;
            completeFade();
        }
    }
}

void FlxCamera::completeFade() {
    // Set before the callback runs, so code called from it already sees the fade as finished.
    _fxFadeCompleted = true;
    if (_fxFadeComplete) _fxFadeComplete();
}

void FlxCamera::updateShake(double elapsed) {
    if (_fxShakeDuration <= 0) return;
    _fxShakeDuration -= elapsed;
    // The last step runs the callback and leaves without moving the sprite, so the camera ends at
    // its resting place.
    if (_fxShakeDuration <= 0) {
        if (_fxShakeComplete) _fxShakeComplete();
        return;
    }
    if (!flashSprite) return;
    const double I = _fxShakeIntensity;
    // Intensity is a fraction of the camera's size: 0.05 on a width of 640 moves the view up to 32
    // either way, before zoom and window scale. Y alone skips this line, and X alone skips the
    // vertical one.
    if (_fxShakeAxes != util::FlxAxes::Y)
        flashSprite->x += FlxG::random->float_(-I * width, I * width) * zoom * scaleModeX();
    if (_fxShakeAxes != util::FlxAxes::X)
        flashSprite->y += FlxG::random->float_(-I * height, I * height) * zoom * scaleModeY();
}

// ---- effects ----

void FlxCamera::flash(uint32_t c, double duration, Callback onComplete, bool force) {
    // A flash already running is kept, and the new callback is dropped, unless force is given.
    // fade and shake follow the same rule.
    if (!force && _fxFlashAlpha > 0) return;
    _fxFlashColor = c;
    _fxFlashDuration = duration <= 0 ? 0.000001 : duration;
    _fxFlashComplete = std::move(onComplete);
    _fxFlashAlpha = 1;
}

void FlxCamera::fade(uint32_t c, double duration, bool fadeIn, Callback onComplete, bool force) {
    if (!_fxFadeCompleted && !force) return;
    _fxFadeColor = c;
    _fxFadeDuration = duration <= 0 ? 0.000001 : duration;
    _fxFadeIn = fadeIn;
    _fxFadeComplete = std::move(onComplete);
    // Starts just short of the end values, so a fade out is already above 0 and drawFX paints it
    // before the first update.
    _fxFadeAlpha = _fxFadeIn ? 0.999999 : 0.000001;
    _fxFadeCompleted = false;
}

void FlxCamera::shake(double intensity, double duration, Callback onComplete, bool force,
                      std::optional<util::FlxAxes> axes) {
    if (!force && _fxShakeDuration > 0) return;
    _fxShakeComplete = std::move(onComplete);
    _fxShakeAxes = axes.value_or(util::FlxAxes::XY);
    _fxShakeIntensity = intensity;
    _fxShakeDuration = duration;
}

void FlxCamera::stopFX() {
    _fxFlashAlpha = 0;
    _fxFadeAlpha = 0;
    _fxShakeDuration = 0;
    // A shake leaves its last displacement on the sprite; this removes it without waiting for the
    // next update.
    updateFlashSpritePosition();
}

// Covers the view with one colour. Blit mode takes the alpha from the top byte of c and ignores
// fxAlpha; the other mode does the reverse, dropping the top byte and using fxAlpha.
void FlxCamera::fill(uint32_t c, bool blendAlpha, double fxAlpha, platform::Graphics* target_) {
    if (FlxG::renderBlit) {
        if (!buffer) return;
        if (blendAlpha) {
            // fillRect overwrites pixels, alpha included, so a see-through colour is first laid on
            // the scratch bitmap and then merged over the buffer.
            _fill->fillRect(_flashRect, c);
            buffer->copyPixels(*_fill, _flashRect, _flashPoint, nullptr, nullptr, true);
        } else {
            buffer->fillRect(_flashRect, c);
        }
        return;
    }
    if (fxAlpha == 0) return;
    platform::Graphics* g = target_ ? target_ : (canvas ? &canvas->graphics : nullptr);
    if (!g) return;
    g->beginFill(c & 0xFFFFFFu, fxAlpha);
    // The canvas is scaled by the zoom, so the rectangle is given in view units. One extra unit on
    // each side keeps rounding from leaving an uncovered line at the edges.
    g->drawRect(viewOffsetX - 1, viewOffsetY - 1, viewWidth + 2, viewHeight + 2);
    g->endFill();
}

// Paints the running effects over the view, so it belongs after the frame's other drawing. The
// fade comes second and covers the flash.
void FlxCamera::drawFX() {
    if (!canvas && !buffer) return;
    // The overlay's alpha: the colour's own (255 when it has none) times the effect's.
    auto overlay = [this](uint32_t c, double fxAlpha) {
        // For 0x80FF0000 at effect alpha 0.5, a is 128 * 0.5 = 64: blit mode fills with 0x40FF0000
        // and canvas mode uses 64 / 255, about 0.25. An alpha byte of 0 counts as 255, so 0xFF0000
        // gives a solid red.
        double a = static_cast<double>(c >> 24);
        if (a == 0) a = 255;
        a *= fxAlpha;
        if (FlxG::renderBlit)
            fill((static_cast<uint32_t>(static_cast<int32_t>(a)) << 24) + (c & 0xFFFFFFu));
        else
            fill(c & 0xFFFFFFu, true, a / 255.0, &canvas->graphics);
    };
    if (_fxFlashAlpha > 0) overlay(_fxFlashColor, _fxFlashAlpha);
    if (_fxFadeAlpha > 0) overlay(_fxFadeColor, _fxFadeAlpha);
}

// ---- appearance ----

double FlxCamera::set_alpha(double value) {
    alpha = std::clamp(value, 0.0, 1.0);
    if (FlxG::renderBlit) {
        if (_flashBitmap) _flashBitmap->alpha = value;
    } else if (canvas) {
        canvas->alpha = value;
    }
    return value;
}

double FlxCamera::set_angle(double value) {
    angle = value;
    if (flashSprite) flashSprite->rotation = value;
    return value;
}

// Tints the whole camera through the colour transform of its bitmap or canvas. The top byte is
// stored but not used: 0xFF8000 gives multipliers of 1, about 0.5 and 0.
uint32_t FlxCamera::set_color(uint32_t value) {
    color = value;
    platform::DisplayObject* shown = FlxG::renderBlit
                                         ? static_cast<platform::DisplayObject*>(_flashBitmap.get())
                                         : static_cast<platform::DisplayObject*>(canvas.get());
    if (!shown) return value;
    platform::ColorTransform& t = shown->transform.colorTransform;
    t.redMultiplier = static_cast<double>((value >> 16) & 0xFF) / 255.0;
    t.greenMultiplier = static_cast<double>((value >> 8) & 0xFF) / 255.0;
    t.blueMultiplier = static_cast<double>(value & 0xFF) / 255.0;
    return value;
}

// In blit mode this smooths the shown bitmap, and the blit draws also combine it with their own
// smoothing flag.
bool FlxCamera::set_antialiasing(bool value) {
    antialiasing = value;
    if (FlxG::renderBlit && _flashBitmap) _flashBitmap->smoothing = value;
    return value;
}

bool FlxCamera::set_visible(bool value) {
    if (flashSprite) flashSprite->visible = value;
    return FlxBasic::set_visible(value);
}

// Only stored here; update hands the list to the sprite while filtersEnabled is set and empties
// the sprite's list otherwise.
void FlxCamera::setFilters(std::vector<std::shared_ptr<platform::BitmapFilter>> filters) {
    _filters = std::move(filters);
}

// Converts a rectangle from camera space to buffer space, changing the object passed in and
// returning the same one. Outside blit mode it comes back untouched, because there the canvas
// itself carries offset and scale.
std::shared_ptr<math::FlxRect> FlxCamera::transformRect(const std::shared_ptr<math::FlxRect>& rect) const {
    if (FlxG::renderBlit && rect) {
        rect->x -= viewOffsetX;
        rect->y -= viewOffsetY;
        if (_useBlitMatrix) {
            rect->x *= zoom;
            rect->y *= zoom;
            rect->width *= zoom;
            rect->height *= zoom;
        }
    }
    return rect;
}

math::FlxPointPtr FlxCamera::transformPoint(const math::FlxPointPtr& point) const {
    if (FlxG::renderBlit && point) {
        point->subtract(viewOffsetX, viewOffsetY);
        if (_useBlitMatrix) point->scale(zoom);
    }
    return point;
}

math::FlxPointPtr FlxCamera::transformVector(const math::FlxPointPtr& vector) const {
    // A vector has a direction and length but no place, so it is scaled like a point but not
    // shifted by the view offset.
    if (FlxG::renderBlit && vector && _useBlitMatrix) vector->scale(zoom);
    return vector;
}

// Gives a display object that lies outside the canvas the scale, scroll and zoom shift that the
// canvas's contents get. It multiplies and subtracts in place, so calling it twice on one object
// applies the change twice.
std::shared_ptr<platform::DisplayObject> FlxCamera::transformObject(
    const std::shared_ptr<platform::DisplayObject>& object) const {
    if (!object) return object;
    object->scaleX *= totalScaleX;
    object->scaleY *= totalScaleY;
    object->x -= scroll->get_x() * totalScaleX;
    object->y -= scroll->get_y() * totalScaleY;
    object->x -= 0.5 * width * (scaleX - initialZoom) * scaleModeX();
    object->y -= 0.5 * height * (scaleY - initialZoom) * scaleModeY();
    return object;
}

// ---- drawing ----

void FlxCamera::drawPixels(const std::shared_ptr<graphics::frames::FlxFrame>& frame,
                           const std::shared_ptr<platform::BitmapData>& pixels,
                           const platform::Matrix& matrix, const platform::ColorTransform* transform,
                           std::optional<platform::BlendMode> blend, bool smoothing,
                           const ShaderPtr& shader) {
    if (FlxG::renderBlit) {
        blitPixels(pixels, matrix, blend, smoothing);
        return;
    }
    if (!frame) return;
    const bool colored = transform && util::FlxColorTransformUtil::hasRGBMultipliers(*transform);
    const bool hasOffsets = transform && util::FlxColorTransformUtil::hasRGBAOffsets(*transform);
    // Checked here first: most quads join the open batch without a call.
    FlxDrawQuadsItem* batch =
        openQuadBatchFor(*this, frame->parent, colored, hasOffsets, blend, smoothing, shader);
    if (!batch) batch = startQuadBatch(frame->parent, colored, hasOffsets, blend, smoothing, shader);
    // Batches are made here and only as this class: addQuad's work, in line.
    batch->appendQuad(*frame, *frame->get_frame(), matrix, transform);
}

void FlxCamera::copyPixels(const std::shared_ptr<graphics::frames::FlxFrame>& frame,
                           const std::shared_ptr<platform::BitmapData>& pixels,
                           const platform::Rectangle& sourceRect, const platform::Point& destPoint,
                           const platform::ColorTransform* transform,
                           std::optional<platform::BlendMode> blend, bool smoothing,
                           const ShaderPtr& shader) {
    if (FlxG::renderBlit) {
        blitCopy(frame, pixels, sourceRect, destPoint, smoothing);
        return;
    }
    if (!frame) return;
    _helperMatrix.identity();
    // Without a matrix from the caller, the quad is only moved: to the destination plus the
    // frame's own offset.
    _helperMatrix.translate(destPoint.x + frame->offset->get_x(), destPoint.y + frame->offset->get_y());
    const bool colored = transform && util::FlxColorTransformUtil::hasRGBMultipliers(*transform);
    const bool hasOffsets = transform && util::FlxColorTransformUtil::hasRGBAOffsets(*transform);
    FlxDrawQuadsItem* batch =
        openQuadBatchFor(*this, frame->parent, colored, hasOffsets, blend, smoothing, shader);
    if (!batch) batch = startQuadBatch(frame->parent, colored, hasOffsets, blend, smoothing, shader);
    batch->appendQuad(*frame, *frame->get_frame(), _helperMatrix, transform);
}

void FlxCamera::drawTriangles(const std::shared_ptr<graphics::FlxGraphic>& graphic,
                              const std::vector<double>& vertices, const std::vector<int32_t>& indices,
                              const std::vector<double>& uvtData, const std::vector<int32_t>* colors,
                              const math::FlxPointPtr& position, std::optional<platform::BlendMode> blend,
                              bool repeat, bool smoothing) {
    // Must be set before either path, as blitTriangles and addTriangles receive the view through
    // _bounds.
    _bounds->set(0, 0, width, height);
    if (FlxG::renderBlit) {
        blitTriangles(graphic, vertices, indices, uvtData, position, repeat, smoothing);
        return;
    }
    const bool isColored = colors && !colors->empty();
    FlxDrawTrianglesItem* batch = startTrianglesBatch(graphic, smoothing, isColored, blend);
    batch->addTriangles(vertices, indices, uvtData, colors, position, _bounds);
}

// ---- blit mode: every draw paints the buffer at once ----

void FlxCamera::blitPixels(const std::shared_ptr<platform::BitmapData>& pixels,
                           const platform::Matrix& matrix, std::optional<platform::BlendMode> blend,
                           bool smoothing) {
    if (!pixels || !buffer) return;
    // Works on a copy, since the caller's matrix is const and may serve other cameras too.
    _helperMatrix.copyFrom(matrix);
    if (_useBlitMatrix) {
        _helperMatrix.concat(_blitMatrix);
        buffer->draw(*pixels, &_helperMatrix, nullptr, std::nullopt, nullptr, smoothing || antialiasing);
    } else {
        _helperMatrix.translate(-viewOffsetX, -viewOffsetY);
        buffer->draw(*pixels, &_helperMatrix, nullptr, blend, nullptr, smoothing || antialiasing);
    }
}

void FlxCamera::blitCopy(const std::shared_ptr<graphics::frames::FlxFrame>& frame,
                         const std::shared_ptr<platform::BitmapData>& pixels,
                         const platform::Rectangle& sourceRect, const platform::Point& destPoint,
                         bool smoothing) {
    if (!buffer) return;
    if (pixels) {
        if (_useBlitMatrix) {
            _helperMatrix.identity();
            _helperMatrix.translate(destPoint.x, destPoint.y);
            _helperMatrix.concat(_blitMatrix);
            buffer->draw(*pixels, &_helperMatrix, nullptr, std::nullopt, nullptr, smoothing || antialiasing);
        } else {
            // The offset is cut to a whole number, 10.7 to 10, because copyPixels moves pixels
            // without resampling.
            _helperPoint.x = destPoint.x - static_cast<int32_t>(viewOffsetX);
            _helperPoint.y = destPoint.y - static_cast<int32_t>(viewOffsetY);
            buffer->copyPixels(*pixels, sourceRect, _helperPoint, nullptr, nullptr, true);
        }
    } else if (frame) {
        frame->paint(buffer, &destPoint, true);
    }
}

namespace {
// Scratch of blit-mode meshes, shared by all cameras (one is drawn at a time).
std::vector<double>& blitVertices() {
    static auto* list = new std::vector<double>();
    return *list;
}
platform::Sprite& trianglesSprite() {
    static auto* sprite = new platform::Sprite();
    return *sprite;
}
}  // namespace

// Moves the mesh to its position, skips it when its bounding box misses the view, and otherwise
// draws it through a shared sprite into the buffer. The box is tested against _bounds, which
// drawTriangles sets first.
void FlxCamera::blitTriangles(const std::shared_ptr<graphics::FlxGraphic>& graphic,
                              const std::vector<double>& vertices, const std::vector<int32_t>& indices,
                              const std::vector<double>& uvtData, const math::FlxPointPtr& position,
                              bool repeat, bool smoothing) {
    const double px = position ? position->get_x() : 0, py = position ? position->get_y() : 0;
    if (position) position->putWeak();
    std::vector<double>& drawVertices = blitVertices();
    drawVertices.clear();
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    // Reads x and y in pairs; a leftover single value is ignored. With no vertices the box stays
    // at 0, 0, fails the strict overlap test below and nothing is drawn.
    for (size_t i = 0; i + 1 < vertices.size(); i += 2) {
        const double vx = px + vertices[i], vy = py + vertices[i + 1];
        drawVertices.push_back(vx);
        drawVertices.push_back(vy);
        if (i == 0) {
            minX = maxX = vx;
            minY = maxY = vy;
        } else {
            minX = std::min(minX, vx);
            maxX = std::max(maxX, vx);
            minY = std::min(minY, vy);
            maxY = std::max(maxY, vy);
        }
    }
    // Only touching the view is not overlapping it.
    const math::FlxRect& view = *_bounds;
    if (!(maxX > view.x && view.x + view.width > minX && maxY > view.y && view.y + view.height > minY)) {
        drawVertices.clear();
        return;
    }
    if (!graphic || !graphic->bitmap || !buffer) return;
    platform::Graphics& g = trianglesSprite().graphics;
    g.clear();
    g.beginBitmapFill(graphic->bitmap, nullptr, repeat, smoothing);
    g.drawTriangles(drawVertices, indices, uvtData);
    g.endFill();
    if (_useBlitMatrix) {
        _helperMatrix.copyFrom(_blitMatrix);
    } else {
        _helperMatrix.identity();
        _helperMatrix.translate(-viewOffsetX, -viewOffsetY);
    }
    buffer->draw(trianglesSprite(), &_helperMatrix);
    // The scratch shape holds no bitmap between draws.
    g.clear();
}

// Returns the open batch if the quad can join it, else starts one. The test is repeated here so
// that direct callers also share batches; drawPixels has already made it.
FlxDrawQuadsItem* FlxCamera::startQuadBatch(const std::shared_ptr<graphics::FlxGraphic>& graphic,
                                            bool colored, bool hasColorOffsets,
                                            std::optional<platform::BlendMode> blend, bool smooth,
                                            const ShaderPtr& shader) {
    const int32_t blendInt = FlxDrawBaseItem::blendToInt(blend);
    if (FlxDrawQuadsItem* open =
            openQuadBatchFor(*this, graphic, colored, hasColorOffsets, blend, smooth, shader))
        return open;
    // Most sprites join the open batch; opening a new one stays out of line so that the check
    // above runs without the frame the setup needs.
    return [&]() __attribute__((noinline)) {
        FlxDrawQuadsItem* item;
        // Takes an idle batch first and allocates only when there is none. The store's head must
        // move on before nextTyped is reused for the camera's own list below.
        if (_storageTilesHead) {
            item = _storageTilesHead;
            _storageTilesHead = item->nextTyped;
            item->reset();
        } else {
            allQuadBatches().push_back(std::make_unique<FlxDrawQuadsItem>());
            item = allQuadBatches().back().get();
        }
        item->graphics = graphic;
        item->antialiasing = smooth;
        item->colored = colored;
        item->hasColorOffsets = hasColorOffsets;
        item->blending = blendInt;
        item->blend = blend;
        item->shader = shader;

        // Each item sits on two lists: nextTyped links this camera's quad batches newest first,
        // for joining and clearing, while next links batches of both kinds oldest first, for
        // rendering.
        item->nextTyped = _headTiles;
        _headTiles = item;
        if (!_headOfDrawStack) _headOfDrawStack = item;
        if (_currentDrawItem) _currentDrawItem->next = item;
        _currentDrawItem = item;
        return item;
    }
    ();
}

FlxDrawTrianglesItem* FlxCamera::startTrianglesBatch(const std::shared_ptr<graphics::FlxGraphic>& graphic,
                                                     bool smoothing, bool isColored,
                                                     std::optional<platform::BlendMode> blend) {
    const int32_t blendInt = FlxDrawBaseItem::blendToInt(blend);
    // As with quads, a current item of this type is also _headTriangles, so the head is known to
    // be there before its settings are compared.
    if (_currentDrawItem && _currentDrawItem->type == FlxDrawItemType::TRIANGLES &&
        _headTriangles->graphics == graphic && _headTriangles->antialiasing == smoothing &&
        _headTriangles->colored == isColored && _headTriangles->blending == blendInt)
        return _headTriangles;
    return getNewDrawTrianglesItem(graphic, smoothing, isColored, blend);
}

// Starts a triangle batch without looking for an open one, taking it from the idle store when
// possible and appending it to the draw order.
FlxDrawTrianglesItem* FlxCamera::getNewDrawTrianglesItem(const std::shared_ptr<graphics::FlxGraphic>& graphic,
                                                         bool smooth, bool colored,
                                                         std::optional<platform::BlendMode> blend) {
    FlxDrawTrianglesItem* item;
    if (_storageTrianglesHead) {
        item = _storageTrianglesHead;
        _storageTrianglesHead = item->nextTyped;
        item->reset();
    } else {
        allTriangleBatches().push_back(std::make_unique<FlxDrawTrianglesItem>());
        item = allTriangleBatches().back().get();
    }
    item->graphics = graphic;
    item->antialiasing = smooth;
    item->colored = colored;
    item->blending = FlxDrawBaseItem::blendToInt(blend);

    item->nextTyped = _headTriangles;
    _headTriangles = item;
    if (!_headOfDrawStack) _headOfDrawStack = item;
    if (_currentDrawItem) _currentDrawItem->next = item;
    _currentDrawItem = item;
    return item;
}

// Hands every batch back to the shared stores and forgets the draw order. The camera must not use
// its old batch pointers afterwards, as another camera may take those items next.
void FlxCamera::clearDrawStack() {
    for (FlxDrawQuadsItem* item = _headTiles; item;) {
        // Read before the item is relinked, since nextTyped is about to point into the idle store.
        FlxDrawQuadsItem* following = item->nextTyped;
        item->reset();
        item->nextTyped = _storageTilesHead;
        _storageTilesHead = item;
        item = following;
    }
    for (FlxDrawTrianglesItem* item = _headTriangles; item;) {
        FlxDrawTrianglesItem* following = item->nextTyped;
        item->reset();
        item->nextTyped = _storageTrianglesHead;
        _storageTrianglesHead = item;
        item = following;
    }
    _currentDrawItem = nullptr;
    _headOfDrawStack = nullptr;
    _headTiles = nullptr;
    _headTriangles = nullptr;
}

// Draws the batches in the order they were started. They stay queued afterwards until
// clearDrawStack runs, so without that call the next render would draw them again. In blit mode
// there is no canvas and nothing to do, as the buffer was painted during the draws.
void FlxCamera::render() {
    if (!canvas) return;
    for (FlxDrawBaseItem* item = _headOfDrawStack; item; item = item->next) item->render(*this);
}

}  // namespace flixel
