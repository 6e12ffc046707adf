/*
 * Draws vector shapes into the pixels of sprites, and offers helpers to mask, wrap, clamp, space
 * out, fade and flicker game objects. The shapes share one off-screen display sprite: beginDraw
 * clears it and sets line and fill, the shape method adds its path, and endDraw renders the result
 * into the target's bitmap. Because that canvas is shared, one shape must be finished before the
 * next begins. Line and draw styles come in by pointer, may be null, and can have missing fields
 * filled in for the caller to see afterwards.
 */
#include "engine/util/FlxSpriteUtil.h"

#include <algorithm>

#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/effects/FlxFlicker.h"
#include "engine/system/FlxAssets.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/misc/NumTween.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"

namespace flixel::util {

using BitmapDataPtr = std::shared_ptr<platform::BitmapData>;

namespace {
constexpr uint32_t WHITE = 0xFFFFFFFFu;
constexpr uint32_t BLACK = 0xFF000000u;
constexpr uint32_t ALPHA_CHANNEL = 8;

// Scales the top byte to the range 0 to 1: 0x80FF0000 gives 128 / 255, about 0.5.
double alphaOf(uint32_t argb) {
    return ((argb >> 24) & 0xFF) / 255.0;
}
}  // namespace

platform::Sprite& FlxSpriteUtil::flashGfxSprite() {
    // Created on first use and kept until the process ends, so references to it and its graphics
    // stay valid and no destructor runs at exit.
    static platform::Sprite* sprite = new platform::Sprite();
    return *sprite;
}

platform::Graphics& FlxSpriteUtil::flashGfx() {
    return flashGfxSprite().graphics;
}

void FlxSpriteUtil::beginDraw(uint32_t fillColor, LineStyle* lineStyle) {
    // The canvas still holds the previous shape, which would otherwise be rendered again into this
    // sprite.
    flashGfx().clear();
    setLineStyle(lineStyle);
    // Only a colour of exactly 0 means no fill. A value such as 0x00FF0000 still begins one, with
    // alpha 0.
    if (fillColor != 0) flashGfx().beginFill(fillColor & 0xFFFFFF, alphaOf(fillColor));
}

// A null style sets no line at all. A missing colour is drawn black without being written back,
// while the other defaults are stored in the caller's struct. drawLine and drawCurve have already
// put white in by then, so the black default serves the closed shapes.
void FlxSpriteUtil::setLineStyle(LineStyle* ls) {
    if (!ls) return;
    const uint32_t color = ls->color.value_or(BLACK);
    if (!ls->thickness) ls->thickness = 1;
    if (!ls->pixelHinting) ls->pixelHinting = false;
    if (!ls->miterLimit) ls->miterLimit = 3;
    flashGfx().lineStyle(*ls->thickness, color & 0xFFFFFF, alphaOf(color));
}

// Guarantees a visible line for shapes that are little without one. For a null style the result
// points at scratch, so the caller's scratch has to outlive the drawing; otherwise the caller's
// own struct is completed in place.
LineStyle* FlxSpriteUtil::getDefaultLineStyle(LineStyle* ls, LineStyle& scratch) {
    if (!ls) {
        scratch = LineStyle();
        scratch.thickness = 1;
        scratch.color = WHITE;
        return &scratch;
    }
    if (!ls->thickness) ls->thickness = 1;
    if (!ls->color) ls->color = WHITE;
    return ls;
}

FlxSprite& FlxSpriteUtil::endDraw(FlxSprite& sprite, DrawStyle* drawStyle) {
    flashGfx().endFill();
    return updateSpriteGraphic(sprite, drawStyle);
}

// Renders the shared canvas into the sprite's bitmap. Unset matrix, colour transform and clip
// rectangle are passed as null, and a null style falls back to a local default. Without pixels
// nothing is drawn, though the sprite is still marked dirty.
FlxSprite& FlxSpriteUtil::updateSpriteGraphic(FlxSprite& sprite, DrawStyle* ds) {
    DrawStyle plain;
    if (!ds) ds = &plain;
    if (!ds->smoothing) ds->smoothing = false;
    if (BitmapDataPtr pixels = sprite.get_pixels()) {
        pixels->draw(flashGfxSprite(), ds->matrix ? &*ds->matrix : nullptr,
                     ds->colorTransform ? &*ds->colorTransform : nullptr, ds->blendMode,
                     ds->clipRect ? &*ds->clipRect : nullptr, *ds->smoothing);
    }
    sprite.dirty = true;
    return sprite;
}

FlxSprite& FlxSpriteUtil::drawLine(FlxSprite& sprite, double startX, double startY, double endX, double endY,
                                   LineStyle* lineStyle, DrawStyle* drawStyle) {
    LineStyle scratch;
    lineStyle = getDefaultLineStyle(lineStyle, scratch);
    // Fill colour 0, since a single line encloses no area.
    beginDraw(0, lineStyle);
    flashGfx().moveTo(startX, startY);
    flashGfx().lineTo(endX, endY);
    return endDraw(sprite, drawStyle);
}

FlxSprite& FlxSpriteUtil::drawCurve(FlxSprite& sprite, double startX, double startY, double controlX,
                                    double controlY, double anchorX, double anchorY, uint32_t fillColor,
                                    LineStyle* lineStyle, DrawStyle* drawStyle) {
    LineStyle scratch;
    // Completed before beginDraw, which would draw no line for a null style.
    lineStyle = getDefaultLineStyle(lineStyle, scratch);
    beginDraw(fillColor, lineStyle);
    flashGfx().moveTo(startX, startY);
    flashGfx().curveTo(controlX, controlY, anchorX, anchorY);
    return endDraw(sprite, drawStyle);
}

FlxSprite& FlxSpriteUtil::drawRect(FlxSprite& sprite, double x, double y, double width, double height,
                                   uint32_t fillColor, LineStyle* lineStyle, DrawStyle* drawStyle) {
    beginDraw(fillColor, lineStyle);
    flashGfx().drawRect(x, y, width, height);
    return endDraw(sprite, drawStyle);
}

FlxSprite& FlxSpriteUtil::drawRoundRect(FlxSprite& sprite, double x, double y, double width, double height,
                                        double ellipseWidth, double ellipseHeight, uint32_t fillColor,
                                        LineStyle* lineStyle, DrawStyle* drawStyle) {
    beginDraw(fillColor, lineStyle);
    flashGfx().drawRoundRect(x, y, width, height, ellipseWidth, ellipseHeight);
    return endDraw(sprite, drawStyle);
}

FlxSprite& FlxSpriteUtil::drawCircle(FlxSprite& sprite, double x, double y, double radius, uint32_t fillColor,
                                     LineStyle* lineStyle, DrawStyle* drawStyle) {
    // The value -1 stands for the centre on that axis alone, so it cannot be used as a real
    // coordinate. The midpoint includes the sprite's position, which is subtracted because drawing
    // is relative to the bitmap: a midpoint of 116 on a sprite at 100 gives 16.
    if (x == -1 || y == -1) {
        math::FlxPointPtr mid = sprite.getGraphicMidpoint();
        if (x == -1) x = mid->get_x() - sprite.x;
        if (y == -1) y = mid->get_y() - sprite.y;
        // Handed back once both coordinates are read; mid must not be used after this.
        mid->put();
    }
    // A radius below 1 selects the largest circle that fits the frame: 32 by 15 gives 7.5, the
    // division by 2.0 keeping the half.
    if (radius < 1) radius = std::min(sprite.frameWidth, sprite.frameHeight) / 2.0;
    beginDraw(fillColor, lineStyle);
    flashGfx().drawCircle(x, y, radius);
    return endDraw(sprite, drawStyle);
}

FlxSprite& FlxSpriteUtil::drawEllipse(FlxSprite& sprite, double x, double y, double width, double height,
                                      uint32_t fillColor, LineStyle* lineStyle, DrawStyle* drawStyle) {
    beginDraw(fillColor, lineStyle);
    flashGfx().drawEllipse(x, y, width, height);
    return endDraw(sprite, drawStyle);
}

FlxSprite& FlxSpriteUtil::drawTriangle(FlxSprite& sprite, double x, double y, double height,
                                       uint32_t fillColor, LineStyle* lineStyle, DrawStyle* drawStyle) {
    beginDraw(fillColor, lineStyle);
    platform::Graphics& g = flashGfx();
    // The height serves as the base width too. With x and y 0 and height 10 the path runs (5,0),
    // (10,10), (0,10) and back to (5,0), the last step closing the outline.
    g.moveTo(x + height / 2, y);
    g.lineTo(x + height, y + height);
    g.lineTo(x, y + height);
    g.lineTo(x + height / 2, y);
    return endDraw(sprite, drawStyle);
}

FlxSprite& FlxSpriteUtil::drawPolygon(FlxSprite& sprite, const std::vector<math::FlxPointPtr>& vertices,
                                      uint32_t fillColor, LineStyle* lineStyle, DrawStyle* drawStyle) {
    // Returns before the canvas or the sprite is touched; vertices[0] is read below without a
    // further check.
    if (vertices.empty()) return sprite;
    beginDraw(fillColor, lineStyle);
    platform::Graphics& g = flashGfx();
    g.moveTo(vertices[0]->get_x(), vertices[0]->get_y());
    // Unlike drawTriangle, this adds no line back to the first vertex; a caller who wants that
    // side drawn explicitly repeats the vertex at the end of the list.
    for (size_t i = 1; i < vertices.size(); ++i) g.lineTo(vertices[i]->get_x(), vertices[i]->get_y());
    return endDraw(sprite, drawStyle);
}

FlxSprite& FlxSpriteUtil::fill(FlxSprite& sprite, uint32_t color) {
    BitmapDataPtr pixels = sprite.get_pixels();
    if (!pixels) return sprite;
    pixels->fillRect(pixels->rect(), color);
    // The flag is needed only when the frame's picture is a separate bitmap; if it is the one just
    // filled, it already shows the colour.
    if (pixels != sprite.framePixels) sprite.dirty = true;
    return sprite;
}

FlxSpriteUtil::SpritePtr FlxSpriteUtil::alphaMask(const SpritePtr& output,
                                                  const graphics::FlxGraphicAsset& source,
                                                  const graphics::FlxGraphicAsset& mask) {
    BitmapDataPtr data = system::FlxAssets::resolveBitmapData(source);
    BitmapDataPtr maskData = system::FlxAssets::resolveBitmapData(mask);
    // A source or mask that does not resolve gives null and leaves output as it was, whereas
    // alphaMaskFlxSprite returns output in that case.
    if (!data || !maskData) return nullptr;
    // Works on a clone so that the source bitmap, which others may be using, keeps its own alpha.
    // The mask's alpha then replaces the clone's instead of being multiplied with it.
    BitmapDataPtr copy = data->clone();
    copy->copyChannel(*maskData, platform::Rectangle(0, 0, copy->width(), copy->height()),
                      platform::Point(0, 0), ALPHA_CHANNEL, ALPHA_CHANNEL);
    output->set_pixels(copy);
    return output;
}

FlxSpriteUtil::SpritePtr FlxSpriteUtil::alphaMaskFlxSprite(FlxSprite& sprite, FlxSprite& mask,
                                                           const SpritePtr& output) {
    // Has to come before the pixels are read, so that the sprite's drawing is done by then.
    sprite.drawFrame();
    BitmapDataPtr data = sprite.get_pixels();
    BitmapDataPtr maskData = mask.get_pixels();
    if (!data || !maskData) return output;
    BitmapDataPtr copy = data->clone();
    copy->copyChannel(*maskData, platform::Rectangle(0, 0, sprite.get_width(), sprite.get_height()),
                      platform::Point(0, 0), ALPHA_CHANNEL, ALPHA_CHANNEL);
    output->set_pixels(copy);
    return output;
}

// Moves a sprite that has left one screen edge to the opposite one, for the enabled edges only. On
// the left and top it goes once half its frame is outside, so a 32 wide frame wraps at x -16; on
// the right and bottom once its position reaches the screen size. The else matters: a sprite just
// placed at FlxG::width would otherwise meet the right-hand test and be sent to 0 in the same
// call.
FlxSprite& FlxSpriteUtil::screenWrap(FlxSprite& sprite, bool left, bool right, bool top, bool bottom) {
    if (left && sprite.x + sprite.frameWidth / 2.0 <= 0)
        sprite.set_x(FlxG::width);
    else if (right && sprite.x >= FlxG::width)
        sprite.set_x(0);
    if (top && sprite.y + sprite.frameHeight / 2.0 <= 0)
        sprite.set_y(FlxG::height);
    else if (bottom && sprite.y >= FlxG::height)
        sprite.set_y(0);
    return sprite;
}

FlxSprite& FlxSpriteUtil::bound(FlxSprite& sprite, double minX, double maxX, double minY, double maxY) {
    // An upper limit of 0 or less means the screen size, so such a limit cannot be asked for
    // literally.
    if (maxX <= 0) maxX = FlxG::width;
    if (maxY <= 0) maxY = FlxG::height;
    // Turns the limit for the far edge into one for the position: a limit of 640 with a 32 wide
    // frame allows x up to 608.
    maxX -= sprite.frameWidth;
    maxY -= sprite.frameHeight;
    double x = sprite.x < minX ? minX : sprite.x;
    // Applied after the minimum, so the upper limit wins when the frame does not fit: range 0 to
    // 20 with a frame of 32 gives x -12.
    if (x > maxX) x = maxX;
    double y = sprite.y < minY ? minY : sprite.y;
    if (y > maxY) y = maxY;
    sprite.set_x(x);
    sprite.set_y(y);
    return sprite;
}

// Lays objects out in a row, a column or a diagonal, depending on which spacings are given; an
// axis without spacing keeps each object's own coordinate. With startX 10, spacing 5 and widths 20
// and 30, spacing from bounds gives x 10, 35 and 70; without it, 10, 15 and 20. A null first
// object stops everything, while later nulls are skipped and take up no room.
void FlxSpriteUtil::space(const std::vector<std::shared_ptr<FlxObject>>& objects, double startX,
                          double startY, std::optional<double> horizontalSpacing,
                          std::optional<double> verticalSpacing, bool spaceFromBounds,
                          std::function<void(FlxObject&, double, double)> position) {
    if (objects.empty() || !objects[0]) return;
    FlxObject& first = *objects[0];
    double runX = horizontalSpacing ? startX : first.x;
    double prevWidth = horizontalSpacing && spaceFromBounds ? first.get_width() : 0;
    double runY = verticalSpacing ? startY : first.y;
    double prevHeight = verticalSpacing && spaceFromBounds ? first.get_height() : 0;
    // A given position callback replaces the setters, so the caller can, for example, tween to the
    // place instead of jumping there.
    auto place = [&](FlxObject& o, double x, double y) {
        if (position) {
            position(o, x, y);
        } else {
            o.set_x(x);
            o.set_y(y);
        }
    };
    place(first, runX, runY);
    for (size_t i = 1; i < objects.size(); ++i) {
        if (!objects[i]) continue;
        FlxObject& o = *objects[i];
        double x = o.x, y = o.y;
        // Advances the running position as well as x, so the next object is measured from the
        // computed place even if a callback has not moved this one yet.
        if (horizontalSpacing) x = runX = runX + prevWidth + *horizontalSpacing;
        if (verticalSpacing) y = runY = runY + prevHeight + *verticalSpacing;
        place(o, x, y);
        if (spaceFromBounds) {
            prevWidth = o.get_width();
            prevHeight = o.get_height();
        }
    }
}

void FlxSpriteUtil::alphaTween(FlxSprite& sprite, double value) {
    sprite.set_alpha(value);
}

namespace {
// Tweens alpha from its value at the time of the call, so the sprite must not be null and any
// reset has to come first.
FlxSpriteUtil::SpritePtr fadeTo(const FlxSpriteUtil::SpritePtr& sprite, double to, double duration,
                                std::function<void()> onComplete) {
    tweens::TweenOptions options;
    // Wrapped only when set, because calling an empty std::function throws.
    if (onComplete) options.onComplete = [onComplete](tweens::FlxTween&) { onComplete(); };
    // Held weakly so that the tween does not keep the sprite alive; once it is gone, the remaining
    // steps do nothing.
    std::weak_ptr<FlxSprite> target = sprite;
    tweens::FlxTween::num(sprite->alpha, to, duration, std::move(options), [target](double v) {
        if (auto s = target.lock()) FlxSpriteUtil::alphaTween(*s, v);
    });
    return sprite;
}
}  // namespace

FlxSpriteUtil::SpritePtr FlxSpriteUtil::fadeIn(const SpritePtr& sprite, double duration,
                                               std::optional<bool> resetAlpha,
                                               std::function<void()> onComplete) {
    // Must precede fadeTo, which reads the starting alpha. Without the reset a sprite at 0.4 goes
    // from 0.4 to 1 over the full duration.
    if (resetAlpha.value_or(false)) sprite->set_alpha(0);
    return fadeTo(sprite, 1, duration, std::move(onComplete));
}

FlxSpriteUtil::SpritePtr FlxSpriteUtil::fadeOut(const SpritePtr& sprite, double duration,
                                                std::function<void()> onComplete) {
    return fadeTo(sprite, 0, duration, std::move(onComplete));
}

effects::FlxFlicker* FlxSpriteUtil::flicker(const std::shared_ptr<FlxObject>& object, double duration,
                                            double interval, bool endVisibility, bool forceRestart,
                                            std::function<void(effects::FlxFlicker&)> completionCallback,
                                            std::function<void(effects::FlxFlicker&)> progressCallback) {
    return effects::FlxFlicker::flicker(object, duration, interval, endVisibility, forceRestart,
                                        std::move(completionCallback), std::move(progressCallback));
}

bool FlxSpriteUtil::isFlickering(const FlxObject* object) {
    return effects::FlxFlicker::isFlickering(object);
}

const FlxObject* FlxSpriteUtil::stopFlickering(const FlxObject* object) {
    effects::FlxFlicker::stopFlickering(object);
    // Gives the argument back unchanged, so calls can be chained.
    return object;
}

}  // namespace flixel::util
