#include "engine/core/FlxSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/FlxAnimationController.h"
#include "engine/core/DestroyedObjects.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/VirtualTableReads.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/util/FlxBitmapDataUtil.h"
#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/Error.h"
#include "platform/display/BitmapData.h"

// How a sprite keeps its memory. A sprite's own parts and its object's points are one block (cold scratch,
// such as the bounding box or the facing flips, is made on first use); the point and controller handles alias
// into it, and so does the handle of the first animation the sprite's own controller makes (built
// in place inside the controller; the destructor and `destroy` clear the controller, since those
// handles keep the block alive). The controller's table of names (`AnimationTable`) holds one
// entry in line and more in one sorted heap array, so a sprite with one animation has no block
// beyond its two. Beside them it may draw on an `AnimationSet` shared by sprites of one look
// (`useAnimations`), whose definitions become the sprite's animations only when first asked for,
// the first of them in place. Its two callbacks are one pointer each until set
// (`OutOfLineFunction`). Atlas readers make frames through the plain-value `addAtlasFrame`, in blocks of
// the collection (`reserveFrames`); such a frame's size, offset, region and UV handles point into
// its block without owning it, so hold the frame, not only its parts. Animations made by prefix
// share one frame list per frames collection and prefix (`FlxFramesCollection::prefixFrameLists`),
// and those made from a set share the set's: change an animation's list only through the
// controller's appends, which copy a shared list first. Groups ask for each member's object and
// call `prefetchParts()` a few members ahead of update and draw; a class with hot blocks of its
// own overrides it.
//
// Virtual calls skipped. The frame step and the motion step call set_frame's body here and store
// the position directly only when the object's class does not override set_frame / set_x / set_y,
// read from its virtual table with GCC's bound member pointer conversion (`setsFrameItself` in the
// animation controller, `storesPosition` in FlxObject.cpp); `drawsAsSprite` below takes
// draw()'s calcFrame, isOnScreen, isSimpleRender and drawComplex in line the same way. Other
// compilers keep the virtual calls, and so does every compiler while
// engine/core/VirtualTableReads.h's switch is off: the tests of those steps run both roads.
//
// Field order. The data members of FlxBasic, FlxObject, FlxSprite, the animation classes and the
// in-block structs are declared by use (what a frame reads together, the rest after it), so a
// frame touches few cache lines: put a new field beside the fields read with it.

namespace flixel {

using graphics::FlxGraphic;
using graphics::frames::FlxFrameKind;
using graphics::frames::FlxImageFrame;
using graphics::frames::FlxTileFrames;
using math::FlxPoint;
using math::FlxPointPtr;
using math::FlxRect;
using math::FlxRectPtr;
using util::FlxDestroyUtil;

namespace {
// Where a whole frame is painted into a bitmap of its own size.
const platform::Point kOrigin{};
}  // namespace

// What a sprite makes for itself, in one block: drawing reads all of it every frame. Each handle
// shares the block, so a part outlives the sprite while somebody holds it.
struct FlxSprite::OwnParts {
    animation::FlxAnimationController animation;
    FlxPoint offset;
    FlxPoint origin;
    FlxPoint scale{1, 1};
    platform::ColorTransform colorTransform;
    explicit OwnParts(FlxSprite* sprite) : animation(sprite) {}
};

// A new sprite's parts and its object's points together, one allocation and adjacent lines. The
// parts first: the controller starts with what a frame does not read, so a frame reads one run
// after it. In it, update's lines (the animation; the motion points) lie at both ends and
// drawing's in between.
struct FlxSprite::OwnBlock {
    OwnParts parts;
    OwnPoints points;
    explicit OwnBlock(FlxSprite* sprite) : parts(sprite) {}
};

FlxSprite::FlxSprite(double x_, double y_, const graphics::FlxGraphicAsset& simpleGraphic)
    : FlxSprite(std::make_shared<OwnBlock>(this), x_, y_, simpleGraphic) {}

FlxSprite::FlxSprite(const std::shared_ptr<OwnBlock>& block, double x_, double y_,
                     const graphics::FlxGraphicAsset& simpleGraphic)
    : FlxObject(std::shared_ptr<OwnPoints>(block, &block->points), x_, y_) {
    adoptParts(std::shared_ptr<OwnParts>(block, &block->parts));
    set_useFramePixels(FlxG::renderBlit);
    if (!std::holds_alternative<std::monostate>(simpleGraphic)) loadGraphic(simpleGraphic);
}

FlxSprite::FlxSprite(NoSpriteVars, double x_, double y_) : FlxObject(x_, y_) {}

FlxSprite::~FlxSprite() {
    // The controller's animations may live in this sprite's block, which their handles keep
    // alive: clearing them breaks that loop. A controller left behind would point at a dead sprite.
    if (animation && animation->_sprite == this) animation->destroy();
    // A sprite dropped without destroy() gives back its use of the picture, so the cache lets the
    // picture go once no one else uses it (with no cache left there is nothing to give back to).
    if (graphic && FlxG::bitmap) {
        const FlxGraphicPtr held = std::move(graphic);
        held->set_useCount(held->get_useCount() - 1);
    }
    // The picture of its frame pixels is its own and outside the cache: its frames hold it, so
    // only its destroy() lets it go.
    if (_frameGraphic) _frameGraphic->destroy();
}

void FlxSprite::initVars() {
    FlxObject::initVars();
    initSpriteVars();
}

void FlxSprite::initSpriteVars() {
    adoptParts(std::make_shared<OwnParts>(this));
}

void FlxSprite::adoptParts(const std::shared_ptr<OwnParts>& parts) {
    animation = std::shared_ptr<animation::FlxAnimationController>(parts, &parts->animation);
    offset = FlxPointPtr(parts, &parts->offset);
    origin = FlxPointPtr(parts, &parts->origin);
    scale = FlxPointPtr(parts, &parts->scale);
    _halfSize = platform::Point();
    _matrix.identity();
    colorTransform = std::shared_ptr<platform::ColorTransform>(parts, &parts->colorTransform);
}

void FlxSprite::destroy() {
    FlxObject::destroy();
    animation = FlxDestroyUtil::destroy(animation);
    offset = FlxDestroyUtil::put(offset);
    origin = FlxDestroyUtil::put(origin);
    scale = FlxDestroyUtil::put(scale);
    framePixels = FlxDestroyUtil::dispose(framePixels);
    colorTransform = nullptr;
    set_blend(std::nullopt);
    set_frames(nullptr);
    set_graphic(nullptr);
    if (_frame && _frameOwned) _frame->destroy();
    _frame = nullptr;
    _frameOwned = false;
    if (_frameGraphic) _frameGraphic->destroy();
    _frameGraphic = nullptr;
    shader = nullptr;
}

namespace {
// Asks for the lines of a block ahead of use, so their misses overlap instead of queueing.
inline void prefetchLines(const void* p, int lines) {
    if (!p) return;
    const char* c = static_cast<const char*>(p);
    for (int i = 0; i < lines; ++i) __builtin_prefetch(c + 64 * i);
}
}  // namespace

void FlxSprite::prefetchParts() const {
    FlxObject::prefetchParts();
    // A group that knows its members only as a base class asked for the first lines of this
    // object: the frame and drawing fields lie after them, up to the frame pixels' handle (what
    // follows is read by loading, stamping and facing only).
    const char* self = reinterpret_cast<const char*>(static_cast<const FlxBasic*>(this));
    const char* hotEnd = reinterpret_cast<const char*>(&framePixels + 1);
    prefetchLines(self + 256, static_cast<int>((hotEnd - self - 256 + 63) / 64));
    // The sprite's own block starts with its animation controller.
    prefetchLines(animation.get(), static_cast<int>((sizeof(OwnParts) + 63) / 64));
}

void FlxSprite::update(double elapsed) {
    prefetchLines(last.get(), 3);
    if (animation) prefetchLines(animation->get_curAnim().get(), 2);
    FlxObject::update(elapsed);
    updateAnimation(elapsed);
}

void FlxSprite::updateAnimation(double elapsed) {
    if (animation) animation->update(elapsed);
}

FlxSprite& FlxSprite::loadGraphic(const graphics::FlxGraphicAsset& source, bool animated, int32_t width,
                                  int32_t height, bool unique, const std::string& key) {
    auto graph = FlxG::bitmap->add(source, unique, key);
    if (!graph) return *this;
    if (width == 0) width = animated ? std::min(graph->width, graph->height) : graph->width;
    if (!animated) {
        set_frames(graph->get_imageFrame());
        return *this;
    }
    if (height == 0) height = std::min(graph->height, width);
    set_frames(FlxTileFrames::fromGraphic(graph, FlxPoint::get(width, height)));
    return *this;
}

FlxSprite& FlxSprite::loadGraphicFromSprite(FlxSprite& sprite) {
    if (wasDestroyed(sprite)) throw platform::Error("Cannot load the graphic of a destroyed FlxSprite.");
    set_frames(sprite.frames);
    bakedRotationAngle = sprite.bakedRotationAngle;
    if (bakedRotationAngle > 0) {
        set_width(sprite.get_width());
        set_height(sprite.get_height());
        centerOffsets();
    }
    antialiasing = sprite.antialiasing;
    if (animation && sprite.animation) animation->copyFrom(*sprite.animation);
    graphicLoaded();
    set_clipRect(sprite.clipRect);
    return *this;
}

std::shared_ptr<FlxSprite> FlxSprite::clone() {
    auto s = std::make_shared<FlxSprite>();
    s->loadGraphicFromSprite(*this);
    return s;
}

FlxSprite& FlxSprite::loadRotatedGraphic(const graphics::FlxGraphicAsset& source, int32_t rotations,
                                         int32_t frameIndex, bool antiAliasing, bool autoBuffer,
                                         const std::string& key) {
    auto brushGraphic = FlxG::bitmap->add(source, false, key);
    if (!brushGraphic || !brushGraphic->bitmap) return *this;
    BitmapDataPtr brush = brushGraphic->bitmap;
    std::string k = brushGraphic->key;
    if (frameIndex >= 0) {
        int32_t size = brush->height();
        int32_t count = size > 0 ? brush->width() / size : 0;
        // A strip narrower than it is high holds no whole frame.
        if (count <= 0) return *this;
        if (count <= frameIndex) frameIndex = frameIndex % count;
        k += ":" + std::to_string(frameIndex);
        auto square = std::make_shared<platform::BitmapData>(size, size, true, 0);
        _flashRect.setTo(frameIndex * size, 0, size, size);
        square->copyPixels(*brush, _flashRect, kOrigin);
        brush = square;
    }
    k += ":" + std::to_string(rotations) + ":" + (autoBuffer ? "true" : "false");
    auto sheet = FlxG::bitmap->get(k);
    if (!sheet) {
        auto bitmap = util::FlxBitmapDataUtil::generateRotations(*brush, rotations, antiAliasing, autoBuffer);
        sheet = FlxGraphic::fromBitmapData(bitmap, false, k);
    }
    double side = std::max(brush->width(), brush->height());
    if (autoBuffer) side = std::trunc(side * 1.5);
    set_frames(FlxTileFrames::fromGraphic(sheet, FlxPoint::get(side, side)));
    if (autoBuffer) {
        set_width(brush->width());
        set_height(brush->height());
        centerOffsets();
    }
    bakedRotationAngle = 360.0 / rotations;
    animation->createPrerotated();
    return *this;
}

FlxSprite& FlxSprite::loadRotatedFrame(const FlxFramePtr& source, int32_t rotations, bool antiAliasing,
                                       bool autoBuffer) {
    if (!source || !source->parent) return *this;
    std::string k = source->parent->key + ":";
    if (source->name) {
        k += *source->name;
    } else {
        const auto& r = source->get_frame();
        k += util::FlxStringUtil::getDebugString({util::LabelValuePair::weak("x", r ? r->x : 0.0),
                                                  util::LabelValuePair::weak("y", r ? r->y : 0.0),
                                                  util::LabelValuePair::weak("w", r ? r->width : 0.0),
                                                  util::LabelValuePair::weak("h", r ? r->height : 0.0)});
    }
    auto g = FlxG::bitmap->get(k);
    if (!g) g = FlxGraphic::fromBitmapData(source->paint(), false, k);
    return loadRotatedGraphic(g, rotations, -1, antiAliasing, autoBuffer);
}

std::optional<std::vector<FlxPointPtr>> FlxSprite::replaceColor(util::FlxColor c, util::FlxColor newColor,
                                                                bool fetchPositions) {
    if (!graphic || !graphic->bitmap) return std::nullopt;
    auto result = util::FlxBitmapDataUtil::replaceColor(*graphic->bitmap, c, newColor, fetchPositions);
    if (result) dirty = true;
    return result;
}

FlxSprite& FlxSprite::makeGraphic(int32_t width, int32_t height, util::FlxColor c, bool unique,
                                  const std::string& key) {
    auto graph = FlxG::bitmap->create(width, height, c, unique, key);
    if (graph) set_frames(graph->get_imageFrame());
    return *this;
}

FlxSprite& FlxSprite::setFrames(const FlxFramesCollectionPtr& newFrames, bool saveAnimations) {
    if (!saveAnimations || !animation) {
        set_frames(newFrames);
        return *this;
    }
    auto anims = std::move(animation->_animations);
    animation->_animations.clear();
    int32_t index = animation->frameIndex;
    std::string name;
    bool reversed = false;
    int32_t curFrame = 0;
    if (auto cur = animation->get_curAnim()) {
        name = cur->name;
        reversed = cur->reversed;
        curFrame = cur->curFrame;
    }
    set_frames(newFrames);
    set_frame(newFrames ? newFrames->getByIndex(index) : nullptr);
    animation->_animations = std::move(anims);
    if (!name.empty()) animation->play(name, false, reversed, curFrame);
    return *this;
}

void FlxSprite::checkEmptyFrame() {
    // A destroyed sprite (its origin let go) that a holder still draws or sizes loads nothing.
    if (!_frame && origin) loadGraphic(std::string(DEFAULT_GRAPHIC));
}

void FlxSprite::resetFrameSize() {
    if (frame) {
        frameWidth = static_cast<int32_t>(frame->sourceSize->get_x());
        frameHeight = static_cast<int32_t>(frame->sourceSize->get_y());
    }
    _halfSize.setTo(0.5 * frameWidth, 0.5 * frameHeight);
    resetSize();
}

void FlxSprite::resetSize() {
    _flashRect.setTo(0, 0, frameWidth, frameHeight);
}

void FlxSprite::resetSizeFromFrame() {
    set_width(frameWidth);
    set_height(frameHeight);
}

void FlxSprite::resetFrame() {
    set_frame(frame);
}

void FlxSprite::centerOrigin() {
    origin->set(0.5 * frameWidth, 0.5 * frameHeight);
}

void FlxSprite::resetHelpers() {
    resetFrameSize();
    resetSizeFromFrame();
    centerOrigin();
    // Blit mode: the frame's copy is made when a draw or a reader needs it (most draws take the
    // frame from the graphic and need none).
    if (FlxG::renderBlit) dirty = true;
}

void FlxSprite::updateHitbox() {
    set_width(std::fabs(scale->get_x()) * frameWidth);
    set_height(std::fabs(scale->get_y()) * frameHeight);
    offset->set(-0.5 * (get_width() - frameWidth), -0.5 * (get_height() - frameHeight));
    centerOrigin();
}

void FlxSprite::centerOffsets(bool adjustPosition) {
    offset->set_x(0.5 * (frameWidth - get_width()));
    offset->set_y(0.5 * (frameHeight - get_height()));
    if (adjustPosition) {
        set_x(x + offset->get_x());
        set_y(y + offset->get_y());
    }
}

void FlxSprite::setGraphicSize(int32_t width, int32_t height) {
    if (width <= 0 && height <= 0) return;
    double sx = static_cast<double>(width) / frameWidth;
    double sy = static_cast<double>(height) / frameHeight;
    if (width <= 0)
        sx = static_cast<double>(height) / frameHeight;
    else if (height <= 0)
        sy = static_cast<double>(width) / frameWidth;
    scale->set(sx, sy);
}

FlxPointPtr FlxSprite::getGraphicMidpoint(FlxPointPtr point) {
    if (!point) point = FlxPoint::get();
    point->set(x + 0.5 * frameWidth, y + 0.5 * frameHeight);
    return point;
}

void FlxSprite::setFacingFlip(int32_t direction, bool fx, bool fy) {
    if (!_facingFlip) _facingFlip = std::make_unique<std::unordered_map<int32_t, FacingFlip>>();
    (*_facingFlip)[direction] = FacingFlip{fx, fy};
}

void FlxSprite::stamp(FlxSprite& brush, int32_t sx, int32_t sy) {
    // A destroyed brush has let its points and picture go (a script may still hold one).
    if (wasDestroyed(brush) || wasDestroyed(*this))
        throw platform::Error("Cannot stamp to or from a destroyed FlxSprite.");
    brush.drawFrame();
    if (!graphic || !brush.graphic || !graphic->bitmap || !brush.framePixels || !frame || !frame->get_frame())
        throw platform::Error("Cannot stamp to or from a FlxSprite with no graphics.");
    auto& target = *graphic->bitmap;
    const auto& region = frame->get_frame();
    bool simple = (angle == 0 || bakedRotationAngle > 0) && scale->get_x() == 1 && scale->get_y() == 1 &&
                  !blend && pixelPerfectRender.value_or(false);
    if (simple) {
        const platform::Rectangle source(0, 0, brush.framePixels->width(), brush.framePixels->height());
        target.copyPixels(*brush.framePixels, source, platform::Point(sx + region->x, sy + region->y),
                          nullptr, nullptr, true);
    } else {
        _matrix.identity();
        _matrix.translate(-brush.origin->get_x(), -brush.origin->get_y());
        _matrix.scale(brush.scale->get_x(), brush.scale->get_y());
        if (brush.angle != 0) _matrix.rotate(brush.angle * M_PI / 180.0);
        _matrix.translate(sx + region->x + brush.origin->get_x(), sy + region->y + brush.origin->get_y());
        target.draw(*brush.framePixels, &_matrix, nullptr, brush.blend, nullptr, brush.antialiasing);
    }
    if (FlxG::renderBlit) {
        dirty = true;
        calcFrame();
    }
}

bool FlxSprite::pixelsOverlapPoint(const FlxPointPtr& point, int32_t mask,
                                   std::shared_ptr<FlxCamera> camera) {
    if (!camera) camera = FlxG::camera;
    if (!camera || !_frame) {
        point->putWeak();
        return false;
    }
    getScreenPosition(_point, camera)->subtractPoint(offset);
    const platform::Point at(point->get_x() - camera->scroll->get_x() - _point->get_x(),
                             point->get_y() - camera->scroll->get_y() - _point->get_y());
    point->putWeak();
    if (at.x < 0 || at.x > frameWidth || at.y < 0 || at.y > frameHeight) return false;
    // Tile mode keeps no frame pixels unless asked; paint them for the test.
    dirty = dirty || !framePixels;
    auto bitmap = updateFramePixels();
    if (!bitmap) return false;
    uint32_t pixel = bitmap->getPixel32(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y));
    return static_cast<double>(pixel >> 24) * alpha >= mask;
}

int32_t FlxSprite::set_facing(int32_t direction) {
    if (_facingFlip) {
        auto it = _facingFlip->find(direction);
        if (it != _facingFlip->end()) {
            set_flipX(it->second.x);
            set_flipY(it->second.y);
        }
    }
    return facing = direction;
}

bool FlxSprite::set_flipX(bool value) {
    if (FlxG::renderTile) _facingHorizontalMult = value ? -1 : 1;
    if (value != flipX) dirty = true;
    return flipX = value;
}

bool FlxSprite::set_flipY(bool value) {
    if (FlxG::renderTile) _facingVerticalMult = value ? -1 : 1;
    if (value != flipY) dirty = true;
    return flipY = value;
}

double FlxSprite::set_alpha(double value) {
    if (value == alpha) return value;
    alpha = std::min(std::max(value, 0.0), 1.0);
    updateColorTransform();
    return alpha;
}

util::FlxColor FlxSprite::set_color(util::FlxColor c) {
    if (c.bits() == color.bits()) return c;
    color = c;
    updateColorTransform();
    return color;
}

std::optional<platform::BlendMode> FlxSprite::set_blend(std::optional<platform::BlendMode> value) {
    return blend = value;
}

FlxSprite::BitmapDataPtr FlxSprite::get_pixels() const {
    return graphic ? graphic->bitmap : nullptr;
}

FlxSprite::BitmapDataPtr FlxSprite::set_pixels(const BitmapDataPtr& pixels) {
    std::string key = FlxG::bitmap->findKeyForBitmap(pixels);
    FlxGraphicPtr g;
    if (!key.empty()) {
        g = FlxG::bitmap->get(key);
    } else {
        key = FlxG::bitmap->getUniqueKey();
        g = FlxG::bitmap->add(pixels, false, key);
    }
    if (g) set_frames(g->get_imageFrame());
    return pixels;
}

FlxSprite::FlxFramesCollectionPtr FlxSprite::set_frames(const FlxFramesCollectionPtr& value) {
    if (animation) animation->destroyAnimations();
    if (value) {
        set_graphic(value->parent);
        frames = value;
        set_frame(value->frames.empty() ? nullptr : value->frames[0]);
        numFrames = value->get_numFrames();
        resetHelpers();
        bakedRotationAngle = 0;
        if (animation) animation->set_frameIndex(0);
        graphicLoaded();
    } else {
        frames = nullptr;
        set_frame(nullptr);
        set_graphic(nullptr);
    }
    return value;
}

FlxSprite::FlxFramePtr FlxSprite::set_frame(const FlxFramePtr& value) {
    showFrame(value);
    return frame;
}

void FlxSprite::showFrame(const FlxFramePtr& value) {
    frame = value;
    if (value) {
        frameWidth = static_cast<int32_t>(value->sourceSize->get_x());
        frameHeight = static_cast<int32_t>(value->sourceSize->get_y());
        _halfSize.setTo(0.5 * frameWidth, 0.5 * frameHeight);
        _flashRect.setTo(0, 0, frameWidth, frameHeight);
    } else if (frames && numFrames > 0 && !frames->frames.empty()) {
        frame = frames->frames[0];
    } else {
        return;  // frame is null, as set_frame returns
    }
    dirty = true;
    if (FlxG::renderTile && _frameGraphic) {
        _frameGraphic->destroy();
        _frameGraphic = nullptr;
    }
    if (clipRect) {
        _frame = frame->clipTo(clipRect, _frameOwned ? _frame : nullptr);
        _frameOwned = true;
    } else {
        // Without a clip the drawn frame is the frame itself: nothing here writes to it.
        if (_frameOwned && _frame) _frame->destroy();
        _frame = frame;
        _frameOwned = false;
    }
}

FlxSprite::FlxGraphicPtr FlxSprite::set_graphic(const FlxGraphicPtr& value) {
    auto old = graphic;
    if (value && value != old) value->set_useCount(value->get_useCount() + 1);
    graphic = value;
    if (old && old != value) old->set_useCount(old->get_useCount() - 1);
    return value;
}

// ---- drawing ----

namespace {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
// Whether the sprite's class keeps FlxSprite's own calcFrame, isOnScreen, isSimpleRender and
// drawComplex (read from its virtual table, as the frame step does for set_frame): draw() then
// takes their bodies in line instead of calling through the table.
inline bool drawsAsSprite(FlxSprite& sprite) {
    if (!virtualTableReads::active()) return false;
    using CalcFrame = void (*)(FlxSprite*, bool);
    using OnScreen = bool (*)(FlxSprite*, const std::shared_ptr<FlxCamera>&);
    using Draw = void (*)(FlxSprite*, const std::shared_ptr<FlxCamera>&);
    return reinterpret_cast<CalcFrame>(sprite.*(&FlxSprite::calcFrame)) ==
               reinterpret_cast<CalcFrame>(&FlxSprite::calcFrame) &&
           reinterpret_cast<OnScreen>(sprite.*(&FlxSprite::isOnScreen)) ==
               reinterpret_cast<OnScreen>(&FlxSprite::isOnScreen) &&
           reinterpret_cast<OnScreen>(sprite.*(&FlxSprite::isSimpleRender)) ==
               reinterpret_cast<OnScreen>(&FlxSprite::isSimpleRender) &&
           reinterpret_cast<Draw>(sprite.*(&FlxSprite::drawComplex)) ==
               reinterpret_cast<Draw>(&FlxSprite::drawComplex);
}
#pragma GCC diagnostic pop
#else
inline bool drawsAsSprite(FlxSprite&) {
    return false;
}
#endif
}  // namespace

namespace {
// The sine and cosine of the angle, worked out again only when it differs from the one they are of
// (a NaN angle each time, as NaN differs from itself).
inline void refreshTrig(double angle, double& trigAngle, double& sinAngle, double& cosAngle) {
    if (!(angle == trigAngle)) {
        double r = angle * M_PI / 180.0;
        sinAngle = std::sin(r);
        cosAngle = std::cos(r);
        trigAngle = angle;
    }
}
}  // namespace

void FlxSprite::updateTrig() {
    refreshTrig(angle, _trigAngle, _sinAngle, _cosAngle);
}

namespace {
// isPixelPerfectRender in line: the object's own choice, else the camera's (the current camera's for none).
inline bool pixelPerfectOn(const FlxObject& object, const FlxCamera* camera) {
    if (object.pixelPerfectRender.has_value()) return *object.pixelPerfectRender;
    if (!camera) camera = FlxG::camera.get();
    return camera ? camera->pixelPerfectRender : false;
}
}  // namespace

bool FlxSprite::onScreenAsSprite(const FlxCamera& cam) const {
    const FlxCamera* camera = &cam;
    const math::FlxPoint& off = *offset;
    const math::FlxPoint& sc = *scale;
    const double minX = x - off.get_x() - camera->scroll->get_x() * scrollFactor->get_x();
    const double minY = y - off.get_y() - camera->scroll->get_y() * scrollFactor->get_y();
    if ((angle == 0 || bakedRotationAngle > 0) && sc.get_x() == 1 && sc.get_y() == 1)
        return camera->containsRect(minX, minY, frameWidth, frameHeight);
    const math::FlxPoint& org = *origin;
    double radiusX = _halfSize.x;
    double radiusY = _halfSize.y;
    if (org.get_x() != radiusX)
        radiusX = std::max(std::fabs(frameWidth - org.get_x()), std::fabs(org.get_x()));
    if (org.get_y() != radiusY)
        radiusY = std::max(std::fabs(frameHeight - org.get_y()), std::fabs(org.get_y()));
    const double radius =
        std::max(radiusX * std::fabs(sc.get_x()), radiusY * std::fabs(sc.get_y())) * 1.41421356237;
    return camera->containsRect(minX + org.get_x() - radius, minY + org.get_y() - radius, 2 * radius,
                                2 * radius);
}

bool FlxSprite::isOnScreen(const std::shared_ptr<FlxCamera>& cameraArg) {
    const FlxCamera* camera = cameraArg ? cameraArg.get() : FlxG::camera.get();
    return camera && onScreenAsSprite(*camera);
}

namespace {
// Whether the frame's picture is its graphic's rectangle as it stands (not trimmed, turned or
// mirrored, wholly inside the graphic): blit mode then draws it, tinted, from the graphic itself
// instead of from a tinted copy of the sprite's own.
bool drawsStraightFromGraphic(const graphics::frames::FlxFrame& f, bool flipX, bool flipY) {
    if (flipX || flipY || f.type != FlxFrameKind::REGION || f.angle != 0) return false;
    const math::FlxRect* r = f.get_frame().get();
    const platform::BitmapData* bitmap = f.parent ? f.parent->bitmap.get() : nullptr;
    if (!r || !bitmap || !f.offset || !f.sourceSize) return false;
    return f.offset->get_x() == 0 && f.offset->get_y() == 0 && f.sourceSize->get_x() == r->width &&
           f.sourceSize->get_y() == r->height && r->x == std::floor(r->x) && r->y == std::floor(r->y) &&
           r->width == std::floor(r->width) && r->height == std::floor(r->height) && r->x >= 0 && r->y >= 0 &&
           r->width >= 1 && r->height >= 1 && r->x + r->width <= bitmap->width() &&
           r->y + r->height <= bitmap->height();
}

// What the camera's blit of a sprite's tinted copy does (FlxCamera::blitPixels), from the frame's
// rectangle of its graphic, each pixel tinted as the copy's would be.
void blitStraightFromGraphic(FlxCamera& camera, const graphics::frames::FlxFrame& f,
                             const platform::Matrix& matrix, const platform::ColorTransform* tint,
                             std::optional<platform::BlendMode> blend, bool smoothing) {
    if (!camera.buffer) return;
    const math::FlxRect& r = *f.get_frame();
    const platform::Rectangle region(r.x, r.y, r.width, r.height);
    math::FlxMatrix m;
    m.copyFrom(matrix);
    if (camera._useBlitMatrix) {
        m.concat(camera._blitMatrix);
        camera.buffer->drawRegion(*f.parent->bitmap, region, m, tint, std::nullopt, nullptr,
                                  smoothing || camera.antialiasing);
    } else {
        m.translate(-camera.viewOffsetX, -camera.viewOffsetY);
        camera.buffer->drawRegion(*f.parent->bitmap, region, m, tint, blend, nullptr,
                                  smoothing || camera.antialiasing);
    }
}
}  // namespace

inline void FlxSprite::drawComplexAsSprite(const std::shared_ptr<FlxCamera>& camera) {
    const graphics::frames::FlxFrame& drawn = *_frame;
    bool doFlipX = drawn.flipX != flipX;
    bool doFlipY = drawn.flipY != flipY;
    if (const animation::FlxAnimation* anim = animation ? animation->get_curAnim().get() : nullptr) {
        doFlipX = doFlipX != anim->flipX;
        doFlipY = doFlipY != anim->flipY;
    }
    // A local matrix: the sprite's own scratch matrix would cost a cache line per sprite per frame.
    math::FlxMatrix m;
    if (!FlxG::renderBlit && doFlipX == drawn.flipX && doFlipY == drawn.flipY) {
        // prepareMatrix with nothing to flip or turn: the frame's matrix as it is.
        const std::array<double, 6>& f = drawn.preparedMatrix();
        m.setTo(f[0], f[1], f[2], f[3], f[4], f[5]);
    } else {
        drawn.prepareMatrix(m, 0, doFlipX, doFlipY);
    }
    const math::FlxPoint& org = *origin;
    const double originX = org.get_x(), originY = org.get_y();
    m.translate(-originX, -originY);
    m.scale(scale->get_x(), scale->get_y());
    if (bakedRotationAngle <= 0) {
        refreshTrig(angle, _trigAngle, _sinAngle, _cosAngle);  // updateTrig, in line
        if (angle != 0) m.rotateWithTrig(_cosAngle, _sinAngle);
    }
    if (ownScratchPoint()) {
        // _point->add(origin), then the translation by the point, without the setters' calls.
        math::FlxPoint& point = _ownPoints->point;
        const double px = point.get_x() + originX, py = point.get_y() + originY;
        point.FlxPoint::set_x(px);
        point.FlxPoint::set_y(py);
        m.translate(px, py);
    } else {
        _point->add(originX, originY);
        m.translate(_point->get_x(), _point->get_y());
    }
    if (pixelPerfectOn(*this, camera.get())) {
        m.tx = std::floor(m.tx);
        m.ty = std::floor(m.ty);
    }
    // Blit mode, the frame's pixels not copied yet (see draw): straight from the graphic when the
    // frame allows, else the copy is made now.
    if (FlxG::renderBlit && dirty) {
        if (drawsStraightFromGraphic(drawn, doFlipX, doFlipY)) {
            blitStraightFromGraphic(*camera, drawn, m, useColorTransform ? colorTransform.get() : nullptr,
                                    blend, antialiasing);
            return;
        }
        updateFramePixels();
    }
    camera->drawPixels(_frame, framePixels, m, colorTransform.get(), blend, antialiasing, shader);
}

void FlxSprite::drawComplex(const std::shared_ptr<FlxCamera>& camera) {
    drawComplexAsSprite(camera);
}

void FlxSprite::draw() {
    prefetchLines(offset.get(), 5);
    prefetchLines(_point.get(), 2);
    if (animation) prefetchLines(animation->get_curAnim().get(), 2);
    if (!_frame) checkEmptyFrame();
    // Nothing to draw: no picture could be loaded, the frame is empty or the sprite transparent.
    if (!_frame || alpha == 0 || _frame->type == FlxFrameKind::EMPTY) return;
    const bool asSprite = drawsAsSprite(*this);
    if (dirty) {
        // calcFrame's body: with a frame its checkEmptyFrame has nothing to do. In blit mode the
        // frame's tinted copy is made only when a draw needs it (most draw from the graphic).
        if (!asSprite)
            calcFrame(useFramePixels);
        else if (FlxG::renderTile && useFramePixels)
            updateFramePixels();
    }
    // get_cameras, read in place.
    const FlxCameraListPtr& cams = _cameras ? _cameras : FlxCamera::defaultCameras;
    if (!cams) return;
    for (const auto& camera : *cams) {
        if (!camera || !camera->visible || !camera->exists) continue;
        if (!(asSprite ? onScreenAsSprite(*camera) : isOnScreen(camera))) continue;
        // The screen position as getScreenPosition gives it, less the offset, computed here
        // without the pooled-point round trip: this runs for every sprite on every camera.
        double px = x;
        double py = y;
        if (pixelPerfectPosition) {
            px = std::floor(px);
            py = std::floor(py);
        }
        const math::FlxPoint& scroll = *camera->scroll;
        px = px - scroll.get_x() * scrollFactor->get_x() - offset->get_x();
        py = py - scroll.get_y() * scrollFactor->get_y() - offset->get_y();
        // The object's own scratch point is a plain point: no setter of a derived one to call.
        if (ownScratchPoint()) {
            _ownPoints->point.FlxPoint::set_x(px);
            _ownPoints->point.FlxPoint::set_y(py);
        } else {
            _point->set(px, py);
        }
        if (asSprite ? !FlxG::renderTile && isSimpleRenderBlit(camera) : isSimpleRender(camera)) {
            if (dirty && asSprite) updateFramePixels();
            drawSimple(camera);
        } else if (asSprite)
            drawComplexAsSprite(camera);
        else
            drawComplex(camera);
    }
}

bool FlxSprite::isSimpleRender(const std::shared_ptr<FlxCamera>& camera) {
    if (FlxG::renderTile) return false;
    return isSimpleRenderBlit(camera);
}

bool FlxSprite::isSimpleRenderBlit(const std::shared_ptr<FlxCamera>& camera) {
    bool result =
        (angle == 0 || bakedRotationAngle > 0) && scale->get_x() == 1 && scale->get_y() == 1 && !blend;
    if (!result) return false;
    return camera ? isPixelPerfectRender(camera) : pixelPerfectRender.value_or(false);
}

void FlxSprite::drawSimple(const std::shared_ptr<FlxCamera>& camera) {
    if (isPixelPerfectRender(camera)) _point->floor();
    camera->copyPixels(_frame, framePixels, _flashRect, platform::Point(_point->get_x(), _point->get_y()),
                       colorTransform.get(), blend, antialiasing);
}

bool FlxSprite::checkFlipX() const {
    // A sprite without a frame yet has only its own flag.
    bool doFlip = _frame ? _frame->flipX != flipX : flipX;
    if (animation && animation->get_curAnim()) doFlip = doFlip != animation->get_curAnim()->flipX;
    return doFlip;
}

bool FlxSprite::checkFlipY() const {
    // A sprite without a frame yet has only its own flag.
    bool doFlip = _frame ? _frame->flipY != flipY : flipY;
    if (animation && animation->get_curAnim()) doFlip = doFlip != animation->get_curAnim()->flipY;
    return doFlip;
}

void FlxSprite::drawFrame(bool force) {
    if (FlxG::renderBlit) {
        if (force || dirty) {
            dirty = true;
            calcFrame();
        }
    } else {
        dirty = true;
        calcFrame(true);
    }
}

void FlxSprite::calcFrame(bool runOnCpp) {
    checkEmptyFrame();
    if (FlxG::renderTile && !runOnCpp) return;
    updateFramePixels();
}

FlxSprite::BitmapDataPtr FlxSprite::updateFramePixels() {
    if (!_frame || !dirty) return framePixels;
    if (FlxG::renderTile && _frameGraphic) {
        dirty = false;
        return framePixels;
    }
    bool doFlipX = checkFlipX();
    bool doFlipY = checkFlipY();
    if (!doFlipX && !doFlipY && _frame->type == FlxFrameKind::REGION)
        framePixels = _frame->paint(framePixels, &kOrigin, false, true);
    else
        framePixels = _frame->paintRotatedAndFlipped(framePixels, &kOrigin, 0, doFlipX, doFlipY, false, true);
    if (useColorTransform && colorTransform) framePixels->colorTransform(_flashRect, *colorTransform);
    if (FlxG::renderTile && useFramePixels) {
        if (_frameGraphic) _frameGraphic->destroy();
        _frameGraphic = FlxGraphic::fromBitmapData(framePixels, false, "", false);
        _frame = _frameGraphic->get_imageFrame()->get_frame()->copyTo(_frameOwned ? _frame : nullptr);
        _frameOwned = true;
    }
    dirty = false;
    return framePixels;
}

bool FlxSprite::set_useFramePixels(bool value) {
    if (FlxG::renderBlit) return useFramePixels = true;
    if (value == useFramePixels) return value;
    useFramePixels = value;
    set_frame(frame);
    if (value) updateFramePixels();
    return value;
}

void FlxSprite::updateColorTransform() {
    if (!colorTransform) colorTransform = std::make_shared<platform::ColorTransform>();
    useColorTransform = alpha != 1 || (color.bits() & 0xFFFFFFFFu) != 0xFFFFFF;
    if (useColorTransform) {
        colorTransform->redMultiplier = color.get_red() / 255.0;
        colorTransform->greenMultiplier = color.get_green() / 255.0;
        colorTransform->blueMultiplier = color.get_blue() / 255.0;
        colorTransform->alphaMultiplier = alpha;
    } else {
        colorTransform->redMultiplier = colorTransform->greenMultiplier = colorTransform->blueMultiplier =
            colorTransform->alphaMultiplier = 1;
    }
    dirty = true;
}

void FlxSprite::setColorTransform(double rm, double gm, double bm, double am, int32_t ro, int32_t go,
                                  int32_t bo, int32_t ao) {
    auto channel = [](double v) {
        return std::min(255, std::max(0, static_cast<int32_t>(std::floor(v * 255 + 0.5))));
    };
    set_color(util::FlxColor(static_cast<uint32_t>((channel(rm) << 16) | (channel(gm) << 8) | channel(bm))));
    set_alpha(am);
    if (!colorTransform) colorTransform = std::make_shared<platform::ColorTransform>();
    *colorTransform = platform::ColorTransform(rm, gm, bm, am, ro, go, bo, ao);
    useColorTransform = alpha != 1 || color.bits() != 0xFFFFFF || ro != 0 || go != 0 || bo != 0;
    dirty = true;
}

FlxRectPtr FlxSprite::set_clipRect(const FlxRectPtr& rect) {
    if (rect)
        rect->set(std::floor(rect->x + 0.5), std::floor(rect->y + 0.5), std::floor(rect->width + 0.5),
                  std::floor(rect->height + 0.5));
    clipRect = rect;
    if (frames && animation) set_frame(frames->getByIndex(animation->frameIndex));
    return rect;
}

double FlxSprite::set_angle(double value) {
    if (value == angle) {
        angle = value;
        return value;
    }
    angle = value;  // FlxObject's set_angle, without the call
    // A zero-length update changes something only for a prerotated sprite, or for a current
    // animation whose timer is already past its delay (its rate was raised since): a moving,
    // turning sprite skips the call every frame.
    if (animation) {
        const animation::FlxAnimation* cur = animation->get_curAnim().get();
        if (!cur || cur->_frameTimer > cur->delay) animation->update(0);
    }
    return value;
}

}  // namespace flixel
