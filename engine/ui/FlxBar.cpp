/*
 * Shows a value within a range as a partly filled bar made of an empty picture and a filled one.
 * The value comes from set_value() or from a field of a parent object read in update(), and each
 * set limits it, runs the bound callbacks and refreshes the fill. updateFilledBar() turns the
 * value into a rectangle of the filled picture. With blit rendering that rectangle is copied over
 * the empty picture in the sprite's own pixels; with tile rendering it clips a frame that draw()
 * puts on top of the sprite. The fill direction and size must be known before the range is set, as
 * the pixels per percent depend on them.
 */
#include "engine/ui/FlxBar.h"

#include <cmath>
#include <cstdio>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/util/FlxGradient.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/Error.h"
#include "platform/display/BitmapData.h"

namespace flixel::ui {

using graphics::frames::FlxFrameKind;
using graphics::frames::FlxImageFrame;

namespace {

// Cuts toward zero. Converting NaN to an integer is undefined in C++, so it becomes 0 first.
int32_t trunc32(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int32_t>(v);
}

// Halves go up for negative numbers too: -2.5 gives -2, where std::round would give -3.
double roundHalfUp(double v) {
    return std::floor(v + 0.5);
}

// NaN differs from itself under ==, so without the second test a parent field that is NaN would be
// set again on every frame.
bool sameNumber(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

}  // namespace

// Pads to eight digits so that each colour has one fixed spelling in cache keys, such as
// 0xFF005100.
std::string FlxBar::hexKey(util::FlxColor color) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", color.bits());
    return buf;
}

FlxBar::FlxBar(double x_, double y_, FlxBarFillDirection direction, int32_t width, int32_t height,
               reflect::ObjectRef parentRef, const std::string& variable, double minValue, double maxValue,
               bool showBorder)
    : FlxSprite(x_, y_) {
    barWidth = width;
    barHeight = height;
    _filledBarPoint = platform::Point(0, 0);
    _filledBarRect = platform::Rectangle(0, 0, 0, 0);
    if (FlxG::renderBlit) {
        _zeroOffset = platform::Point(0, 0);
        _emptyBarRect = platform::Rectangle();
        makeGraphic(width, height, util::FlxColor(0u), true);
    } else {
        // Must exist before setRange() below, whose refresh of the fill writes into it.
        _filledFlxRect = math::FlxRect::get(0, 0, 0, 0);
    }
    if (parentRef) {
        parent = std::move(parentRef);
        parentVariable = variable;
    }
    // Comes before setRange(), which picks the width or the height by this direction.
    set_fillDirection(direction);
    createColoredEmptyBar(util::FlxColor(0xFF005100u), showBorder, util::FlxColor(0xFFFFFFFFu));
    createColoredFilledBar(util::FlxColor(0xFF00F400u), showBorder, util::FlxColor(0xFFFFFFFFu));
    setRange(minValue, maxValue);
}

FlxBar::~FlxBar() = default;

void FlxBar::destroy() {
    if (positionOffset) positionOffset->put();
    positionOffset = nullptr;
    if (FlxG::renderTile) {
        // Going through the setter, rather than clearing the field, lowers the use count that the
        // bar holds on the filled graphic.
        set_frontFrames(nullptr);
        _frontFrame = nullptr;
        if (_filledFlxRect) _filledFlxRect->put();
        _filledFlxRect = nullptr;
    } else {
        // These bitmaps were made or cloned for this bar alone, so disposing of them leaves the
        // bitmap cache untouched.
        if (_emptyBar) _emptyBar->dispose();
        if (_filledBar) _filledBar->dispose();
        _emptyBar = nullptr;
        _filledBar = nullptr;
    }
    _filledBarRect = platform::Rectangle();
    _filledBarPoint = platform::Point();
    parent = nullptr;
    _valueField = reflect::FieldRef();
    _xField = reflect::FieldRef();
    _yField = reflect::FieldRef();
    emptyCallback = nullptr;
    filledCallback = nullptr;
    FlxSprite::destroy();
}

// ---- range, value, percent ----

void FlxBar::setRange(double newMin, double newMax) {
    // Written as a negated comparison so that a NaN bound is refused as well as an equal or
    // reversed pair.
    if (!(newMax > newMin)) throw platform::Error("FlxBar: max cannot be less than or equal to min");
    min = newMin;
    max = newMax;
    range = max - min;
    // The amount of value per percent: a range of 0 to 50 with _maxPercent at 100 gives 0.5.
    pct = range / _maxPercent;
    pxPerPercent = (_fillHorizontal ? barWidth : barHeight) / static_cast<double>(_maxPercent);
    // NaN stands for a value not set yet and starts at the minimum. Both branches go through
    // set_value(), so a new range can run the bound callbacks and also refreshes the bar.
    if (std::isnan(_value))
        set_value(min);
    else
        set_value(std::max(min, std::min(_value, max)));
}

// The callbacks run on every call that lands on a bound, even if the value was already there;
// update() avoids repeats by comparing first. They run before the bar is refreshed. The return
// value is the number passed in, not the limited one.
double FlxBar::set_value(double newValue) {
    double v = newValue;
    // NaN has to skip this, because std::min and std::max in this order would turn it into min.
    if (!std::isnan(v)) v = std::max(min, std::min(v, max));
    _value = v;
    if (_value == min && emptyCallback) emptyCallback();
    if (_value == max && filledCallback) filledCallback();
    if (_value == min && killOnEmpty) kill();
    updateBar();
    return newValue;
}

// Rounds down, so 1 in a range of 0 to 3 is 33 when _maxPercent is 100, and the maximum is
// reported only at a full bar.
double FlxBar::get_percent() const {
    if (_value > max) return _maxPercent;
    return std::floor((_value - min) / range * _maxPercent);
}

// Percentages outside 0 to _maxPercent, and NaN, leave the value alone but are still returned.
double FlxBar::set_percent(double newPct) {
    if (newPct >= 0 && newPct <= _maxPercent) set_value(min + newPct * pct);
    return newPct;
}

int32_t FlxBar::set_numDivisions(int32_t newDivisions) {
    // Zero or less falls back to 100, which also keeps updateFilledBar() from dividing by zero.
    _numDivisions = newDivisions > 0 ? newDivisions : 100;
    updateFilledBar();
    return newDivisions;
}

// Records the direction and its axis without refreshing; the fill follows at the next
// updateFilledBar().
FlxBarFillDirection FlxBar::set_fillDirection(FlxBarFillDirection direction) {
    _fillDirection = direction;
    switch (direction) {
        case FlxBarFillDirection::LEFT_TO_RIGHT:
        case FlxBarFillDirection::RIGHT_TO_LEFT:
        case FlxBarFillDirection::HORIZONTAL_INSIDE_OUT:
        case FlxBarFillDirection::HORIZONTAL_OUTSIDE_IN:
            _fillHorizontal = true;
            break;
        default:
            _fillHorizontal = false;
            break;
    }
    return _fillDirection;
}

// ---- parent ----

const reflect::FieldRef& FlxBar::parentField(const std::string& name, reflect::FieldRef& cache) {
    // The accessor is rebuilt when the parent or the field name differs from the cached one, so
    // code that changes either need not clear the cache.
    if (cache.object() != parent || cache.name() != name) cache = reflect::FieldRef(parent, name);
    return cache;
}

void FlxBar::setParent(reflect::ObjectRef parentRef, const std::string& variable, bool track, int32_t offsetX,
                       int32_t offsetY) {
    parent = std::move(parentRef);
    parentVariable = variable;
    // Without track, earlier tracking settings stay as they were.
    if (track) trackParent(offsetX, offsetY);
    updateValueFromParent();
}

void FlxBar::trackParent(int32_t offsetX, int32_t offsetY) {
    fixedPosition = false;
    // The former offset goes back to the pool before its pointer is replaced.
    if (positionOffset) positionOffset->put();
    positionOffset = math::FlxPoint::get(offsetX, offsetY);
    if (parent && parent.has("scrollFactor")) {
        reflect::Value sf = parent.get("scrollFactor");
        if (sf.isObject()) {
            reflect::ObjectRef point = sf.asObject();
            // The scroll factor is copied once, at this call; a later change on the parent is not
            // followed, unlike its position.
            scrollFactor->set(point.get("x").toNumber(), point.get("y").toNumber());
        }
    }
}

void FlxBar::stopTrackingParent(int32_t posX, int32_t posY) {
    // This flag alone stops the following in update(); the offset is kept until the next
    // trackParent() or destroy().
    fixedPosition = true;
    set_x(posX);
    set_y(posY);
}

// An empty callback keeps the one already set, whereas the kill flag is overwritten each time.
void FlxBar::setCallbacks(Callback onEmpty, Callback onFill, bool kill) {
    if (onEmpty) emptyCallback = std::move(onEmpty);
    if (onFill) filledCallback = std::move(onFill);
    killOnEmpty = kill;
}

// A null field counts as 0, which set_value() then limits to the range. update() applies the same
// two steps before comparing, and the two must stay in agreement.
void FlxBar::applyParentValue(const reflect::Value& read) {
    set_value(read.isNull() ? 0.0 : read.toNumber());
}

void FlxBar::updateValueFromParent() {
    if (!parent) return;
    applyParentValue(parentField(parentVariable, _valueField).get());
}

void FlxBar::update(double elapsed) {
    if (parent) {
        // One read and one comparison per frame. The comparison is against the value the read would
        // give once limited to the range, so a field that stays outside the range (or null) is not
        // set again every frame, and the bound callbacks run when the bound is reached, not on
        // every frame spent there.
        reflect::Value read = parentField(parentVariable, _valueField).get();
        double wanted = read.isNull() ? 0.0 : read.toNumber();
        if (!std::isnan(wanted)) wanted = std::max(min, std::min(wanted, max));
        if (!sameNumber(wanted, _value)) applyParentValue(read);
        if (!fixedPosition && positionOffset) {
            set_x(parentField("x", _xField).getNumber() + positionOffset->get_x());
            set_y(parentField("y", _yField).getNumber() + positionOffset->get_y());
        }
    }
    FlxSprite::update(elapsed);
}

// ---- fill ----

void FlxBar::updateBar() {
    // The empty picture goes first: it covers the whole bar and so wipes the former fill, which
    // would otherwise remain when the value drops.
    updateEmptyBar();
    updateFilledBar();
}

void FlxBar::updateEmptyBar() {
    if (!FlxG::renderBlit) return;
    BitmapDataPtr pixels = get_pixels();
    if (pixels && _emptyBar) pixels->copyPixels(*_emptyBar, _emptyBarRect, _zeroOffset);
    dirty = true;
}

// The fill moves in whole divisions. A bar 100 wide with 10 divisions has a step of 10, so a
// fraction of 0.37 gives n = 3 and a length of 30.
void FlxBar::updateFilledBar() {
    _filledBarRect.width = barWidth;
    _filledBarRect.height = barHeight;
    const double fraction = (_value - min) / range;
    const double percent = fraction * _maxPercent;
    const double full = _fillHorizontal ? barWidth : barHeight;
    const double step = full / _numDivisions;
    const int32_t n = trunc32(fraction * full / step);
    const double length = std::floor(n * step + 0.5);
    if (_fillHorizontal)
        _filledBarRect.width = trunc32(length);
    else
        _filledBarRect.height = trunc32(length);

    // At zero, and for a NaN value, nothing is copied or clipped.
    if (percent > 0) {
        switch (_fillDirection) {
            case FlxBarFillDirection::LEFT_TO_RIGHT:
            case FlxBarFillDirection::TOP_TO_BOTTOM:
                break;
            case FlxBarFillDirection::RIGHT_TO_LEFT:
                // Source and destination move together, so the picture is uncovered in place
                // rather than sliding: length 30 of 100 starts both at 70.
                _filledBarRect.x = barWidth - _filledBarRect.width;
                _filledBarPoint.x = barWidth - _filledBarRect.width;
                break;
            case FlxBarFillDirection::BOTTOM_TO_TOP:
                _filledBarRect.y = barHeight - _filledBarRect.height;
                _filledBarPoint.y = barHeight - _filledBarRect.height;
                break;
            case FlxBarFillDirection::HORIZONTAL_INSIDE_OUT:
                // Centres the strip: length 30 of 100 starts at 50 - 15 = 35.
                _filledBarRect.x = trunc32(barWidth * 0.5 - _filledBarRect.width * 0.5);
                _filledBarPoint.x = _filledBarRect.x;
                break;
            case FlxBarFillDirection::HORIZONTAL_OUTSIDE_IN:
                // Here the rectangle shrinks as the value grows: length 30 of 100 leaves 70, with
                // the destination at 15.
                _filledBarRect.width = trunc32(barWidth - length);
                _filledBarPoint.x = trunc32((barWidth - _filledBarRect.width) * 0.5);
                break;
            case FlxBarFillDirection::VERTICAL_INSIDE_OUT:
                _filledBarRect.y = trunc32(barHeight * 0.5 - _filledBarRect.height * 0.5);
                _filledBarPoint.y = _filledBarRect.y;
                break;
            case FlxBarFillDirection::VERTICAL_OUTSIDE_IN:
                _filledBarRect.height = trunc32(barHeight - length);
                _filledBarPoint.y = trunc32((barHeight - _filledBarRect.height) * 0.5);
                break;
        }
        if (FlxG::renderBlit) {
            BitmapDataPtr pixels = get_pixels();
            if (pixels && _filledBar)
                pixels->copyPixels(*_filledBar, _filledBarRect, _filledBarPoint, nullptr, nullptr, true);
        } else if (_frontFrames) {
            _filledFlxRect->set(roundHalfUp(_filledBarRect.x), roundHalfUp(_filledBarRect.y),
                                roundHalfUp(_filledBarRect.width), roundHalfUp(_filledBarRect.height));
            // Below one percent the earlier clip stays in _frontFrame, but draw() then skips it
            // because get_percent() rounds down to 0.
            if (trunc32(percent) >= 1) {
                if (FlxFramePtr source = _frontFrames->get_frame())
                    _frontFrame = source->clipTo(_filledFlxRect, _frontFrame);
            }
        }
    }
    // Tells the sprite that its pixels have changed.
    if (FlxG::renderBlit) dirty = true;
}

// ---- drawing ----

void FlxBar::draw() {
    // The base class draws the empty picture, which has to be down before the fill. With blit
    // rendering that one picture already contains both.
    FlxSprite::draw();
    if (!FlxG::renderTile) return;
    if (alpha == 0 || !(get_percent() > 0) || !_frontFrame || _frontFrame->type == FlxFrameKind::EMPTY)
        return;
    if (!_frontFrame->parent || !_frontFrame->get_frame()) return;  // its picture was destroyed
    const FlxCameraListPtr& cams = get_cameras();
    if (!cams) return;
    for (const auto& camera : *cams) {
        if (!camera || !camera->visible || !camera->exists || !isOnScreen(camera)) continue;
        // _point is reused for each camera, so it is computed afresh here before the offsets are
        // added.
        getScreenPosition(_point, camera);
        _point->add(-offset->get_x(), -offset->get_y());
        math::FlxMatrix m;
        _frontFrame->prepareMatrix(m, 0, flipX, flipY);
        // Shifting by the origin first makes scaling and rotation turn about it; adding the origin
        // to _point afterwards puts the picture back in its place.
        m.translate(-origin->get_x(), -origin->get_y());
        m.scale(scale->get_x(), scale->get_y());
        if (angle != 0) {
            updateTrig();
            m.rotateWithTrig(_cosAngle, _sinAngle);
        }
        _point->add(origin->get_x(), origin->get_y());
        if (isPixelPerfectRender(camera))
            _point->set(std::floor(_point->get_x()), std::floor(_point->get_y()));
        m.translate(_point->get_x(), _point->get_y());
        camera->drawPixels(_frontFrame, nullptr, m, colorTransform.get(), blend, antialiasing, shader);
    }
}

// With tile rendering the call changes nothing and just returns its argument.
FlxSprite::BitmapDataPtr FlxBar::set_pixels(const BitmapDataPtr& pixels) {
    if (FlxG::renderTile) return pixels;
    return FlxSprite::set_pixels(pixels);
}

// ---- images ----

FlxSprite::BitmapDataPtr FlxBar::makeColored(util::FlxColor color_, bool showBorder,
                                             util::FlxColor border) const {
    if (!showBorder) return std::make_shared<platform::BitmapData>(barWidth, barHeight, true, color_.bits());
    // The whole bitmap starts in the border colour and the inside is painted over it, leaving a
    // frame one pixel wide: a bar of 100 by 10 keeps an inside of 98 by 8.
    auto bmd = std::make_shared<platform::BitmapData>(barWidth, barHeight, true, border.bits());
    bmd->fillRect(platform::Rectangle(1, 1, barWidth - 2, barHeight - 2), color_.bits());
    return bmd;
}

FlxSprite::BitmapDataPtr FlxBar::makeGradient(const std::vector<util::FlxColor>& colors, int32_t chunkSize,
                                              int32_t rotation, bool showBorder,
                                              util::FlxColor border) const {
    // Raised to at least 1 before the cast, since a negative number would become a huge unsigned
    // one.
    const uint32_t chunk = static_cast<uint32_t>(std::max(1, chunkSize));
    if (!showBorder)
        return util::FlxGradient::createGradientBitmapData(static_cast<uint32_t>(std::max(1, barWidth)),
                                                           static_cast<uint32_t>(std::max(1, barHeight)),
                                                           colors, chunk, rotation);
    auto bmd = std::make_shared<platform::BitmapData>(barWidth, barHeight, true, border.bits());
    util::FlxGradient::overlayGradientOnBitmapData(bmd, barWidth - 2, barHeight - 2, colors, 1, 1, chunk,
                                                   rotation);
    return bmd;
}

// Names the inputs that shape the gradient, because equal keys share one cached picture. Anything
// new that affects makeGradient() must be added here. The key does not say empty or filled, so
// both halves can share a picture.
std::string FlxBar::gradientKey(const std::vector<util::FlxColor>& colors, int32_t chunkSize,
                                int32_t rotation, bool showBorder, util::FlxColor border) const {
    std::string key = "Gradient:" + std::to_string(barWidth) + "x" + std::to_string(barHeight) + ",colors:[";
    for (const auto& c : colors) key += hexKey(c) + ",";
    key += "],chunkSize: " + std::to_string(chunkSize) + ",rotation: " + std::to_string(rotation);
    if (showBorder) key += ",border: " + hexKey(border);
    return key;
}

void FlxBar::installEmpty(const std::string& key, const std::function<BitmapDataPtr()>& make) {
    if (FlxG::renderTile) {
        // make() runs only when the key is not cached yet, so bars with equal settings share one
        // graphic. With blit rendering it runs every time and the bar keeps the result to itself.
        if (!FlxG::bitmap->checkCache(key)) FlxG::bitmap->add(make(), false, key);
        if (auto g = FlxG::bitmap->get(key)) set_frames(g->get_imageFrame());
    } else {
        _emptyBar = make();
        // The rectangle is set first because updateEmptyBar() copies by it.
        _emptyBarRect.setTo(0, 0, barWidth, barHeight);
        updateEmptyBar();
    }
}

void FlxBar::installFilled(const std::string& key, const std::function<BitmapDataPtr()>& make) {
    if (FlxG::renderTile) {
        if (!FlxG::bitmap->checkCache(key)) FlxG::bitmap->add(make(), false, key);
        if (auto g = FlxG::bitmap->get(key)) set_frontFrames(g->get_imageFrame());
    } else {
        _filledBar = make();
        _filledBarRect.setTo(0, 0, barWidth, barHeight);
        updateFilledBar();
    }
}

FlxBar& FlxBar::createFilledBar(util::FlxColor empty, util::FlxColor fill, bool showBorder,
                                util::FlxColor border) {
    createColoredEmptyBar(empty, showBorder, border);
    createColoredFilledBar(fill, showBorder, border);
    return *this;
}

// For a bar of 100 by 10 the key begins "empty: 100x10:0xFF005100". The leading word keeps it
// apart from a filled bar of the same colour.
FlxBar& FlxBar::createColoredEmptyBar(util::FlxColor empty, bool showBorder, util::FlxColor border) {
    std::string key =
        "empty: " + std::to_string(barWidth) + "x" + std::to_string(barHeight) + ":" + hexKey(empty);
    if (showBorder) key += ",border: " + hexKey(border);
    installEmpty(key, [&] { return makeColored(empty, showBorder, border); });
    return *this;
}

FlxBar& FlxBar::createColoredFilledBar(util::FlxColor fill, bool showBorder, util::FlxColor border) {
    std::string key =
        "filled: " + std::to_string(barWidth) + "x" + std::to_string(barHeight) + ":" + hexKey(fill);
    if (showBorder) key += ",border: " + hexKey(border);
    installFilled(key, [&] { return makeColored(fill, showBorder, border); });
    return *this;
}

FlxBar& FlxBar::createGradientBar(const std::vector<util::FlxColor>& empty,
                                  const std::vector<util::FlxColor>& fill, int32_t chunkSize,
                                  int32_t rotation, bool showBorder, util::FlxColor border) {
    createGradientEmptyBar(empty, chunkSize, rotation, showBorder, border);
    createGradientFilledBar(fill, chunkSize, rotation, showBorder, border);
    return *this;
}

FlxBar& FlxBar::createGradientEmptyBar(const std::vector<util::FlxColor>& empty, int32_t chunkSize,
                                       int32_t rotation, bool showBorder, util::FlxColor border) {
    installEmpty(gradientKey(empty, chunkSize, rotation, showBorder, border),
                 [&] { return makeGradient(empty, chunkSize, rotation, showBorder, border); });
    return *this;
}

FlxBar& FlxBar::createGradientFilledBar(const std::vector<util::FlxColor>& fill, int32_t chunkSize,
                                        int32_t rotation, bool showBorder, util::FlxColor border) {
    installFilled(gradientKey(fill, chunkSize, rotation, showBorder, border),
                  [&] { return makeGradient(fill, chunkSize, rotation, showBorder, border); });
    return *this;
}

FlxBar& FlxBar::createImageBar(const graphics::FlxGraphicAsset& empty, const graphics::FlxGraphicAsset& fill,
                               util::FlxColor emptyBackground, util::FlxColor fillBackground) {
    // The empty picture goes first: with blit rendering it sets the bar's size, which the filled
    // picture then uses.
    createImageEmptyBar(empty, emptyBackground);
    createImageFilledBar(fill, fillBackground);
    return *this;
}

// Replaces the sprite's canvas when its size no longer fits the bar, as after an image has changed
// barWidth or barHeight.
void FlxBar::ensureOwnPixels() {
    if (!graphic || !frame || frame->sourceSize->get_x() != barWidth ||
        frame->sourceSize->get_y() != barHeight)
        makeGraphic(barWidth, barHeight, util::FlxColor(0u), true);
}

FlxBar& FlxBar::createImageEmptyBar(const graphics::FlxGraphicAsset& empty, util::FlxColor emptyBackground) {
    // The background colour serves as a fallback, for no asset here or for one that yields no
    // graphic below; it is not painted behind the image.
    if (std::holds_alternative<std::monostate>(empty)) return createColoredEmptyBar(emptyBackground);
    FlxGraphicPtr g = FlxG::bitmap->add(empty);
    if (!g) return createColoredEmptyBar(emptyBackground);
    if (FlxG::renderTile) {
        set_frames(g->get_imageFrame());
    } else {
        // A clone is needed because destroy() disposes of _emptyBar, which would otherwise destroy
        // the cached bitmap.
        _emptyBar = g->bitmap->clone();
        barWidth = _emptyBar->width();
        barHeight = _emptyBar->height();
        _emptyBarRect.setTo(0, 0, barWidth, barHeight);
        // Must come after the new size and before the copy, which writes into this canvas.
        ensureOwnPixels();
        updateEmptyBar();
    }
    return *this;
}

FlxBar& FlxBar::createImageFilledBar(const graphics::FlxGraphicAsset& fill, util::FlxColor fillBackground) {
    if (std::holds_alternative<std::monostate>(fill)) return createColoredFilledBar(fillBackground);
    FlxGraphicPtr g = FlxG::bitmap->add(fill);
    if (!g) return createColoredFilledBar(fillBackground);
    if (FlxG::renderTile) {
        set_frontFrames(g->get_imageFrame());
    } else {
        _filledBar = g->bitmap->clone();
        _filledBarRect.setTo(0, 0, barWidth, barHeight);
        ensureOwnPixels();
        // The scale is worked out again because the empty image may have changed the bar's size
        // since setRange().
        pxPerPercent = (_fillHorizontal ? barWidth : barHeight) / static_cast<double>(_maxPercent);
        updateFilledBar();
    }
    return *this;
}

// ---- frames properties ----

FlxBar::ImageFramePtr FlxBar::get_frontFrames() const {
    return FlxG::renderTile ? _frontFrames : nullptr;
}

FlxBar::ImageFramePtr FlxBar::set_frontFrames(const ImageFramePtr& value) {
    if (FlxG::renderTile) {
        // The filled image is not the sprite's own graphic, so the bar counts itself as its user:
        // the cache must not release it at a screen switch while the bar still draws it.
        FlxGraphicPtr oldGraphic = _frontFrames ? _frontFrames->parent : nullptr;
        FlxGraphicPtr newGraphic = value ? value->parent : nullptr;
        // The new graphic is counted before the old one is released below, and setting the same
        // graphic again leaves its count alone.
        if (newGraphic && newGraphic != oldGraphic) newGraphic->set_useCount(newGraphic->get_useCount() + 1);
        _frontFrames = value;
        if (value && value->get_frame())
            _frontFrame = value->get_frame()->copyTo(_frontFrame);
        else
            _frontFrame = nullptr;
        if (oldGraphic && oldGraphic != newGraphic) oldGraphic->set_useCount(oldGraphic->get_useCount() - 1);
    } else if (value && value->get_frame()) {
        // Blit rendering keeps bitmaps rather than frames, so the frame is painted into one and
        // takes the image route.
        createImageFilledBar(value->get_frame()->paint());
    }
    return value;
}

FlxBar::ImageFramePtr FlxBar::get_backFrames() const {
    if (!FlxG::renderTile) return nullptr;
    // Gives null when the sprite's frames are of some other kind than a single image.
    return std::dynamic_pointer_cast<FlxImageFrame>(frames);
}

FlxBar::ImageFramePtr FlxBar::set_backFrames(const ImageFramePtr& value) {
    if (FlxG::renderTile)
        set_frames(value);
    else if (value && value->get_frame())
        createImageEmptyBar(value->get_frame()->paint());
    return value;
}

std::string FlxBar::toString() const {
    using util::LabelValuePair;
    std::vector<std::shared_ptr<LabelValuePair>> pairs;
    // The "%" entry is the amount of value per percent, not the percentage currently shown.
    const std::pair<const char*, double> values[] = {{"min", min}, {"max", max},           {"range", range},
                                                     {"%", pct},   {"px/%", pxPerPercent}, {"value", _value}};
    for (const auto& [label, v] : values) pairs.push_back(LabelValuePair::weak(label, platform::Dynamic(v)));
    return util::FlxStringUtil::getDebugString(pairs);
}

}  // namespace flixel::ui
