#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/FlxBasic.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/util/FlxAxes.h"
#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform {
class Bitmap;
class BitmapData;
class BitmapFilter;
class DisplayObject;
class Graphics;
class Sprite;
}  // namespace platform

namespace flixel {

class FlxObject;
class FlxSprite;

namespace graphics {
class FlxGraphic;
namespace frames {
class FlxFrame;
}
namespace tile {
class FlxGraphicsShader;
class FlxDrawBaseItem;
class FlxDrawQuadsItem;
class FlxDrawTrianglesItem;
}  // namespace tile
}  // namespace graphics

// How a camera follows its target; each style but the last sets a dead zone.
enum class FlxCameraFollowStyle {
    LOCKON,
    PLATFORMER,
    TOPDOWN,
    TOPDOWN_TIGHT,
    SCREEN_BY_SCREEN,
    NO_DEAD_ZONE
};

// A viewport onto the world: a rectangle of the game area showing the world from `scroll` at a
// zoom, following a target, bounded, shaken, flashed and faded. In tile render mode it is also the
// surface sprites draw on: draws are merged into quad and triangle batches in drawing order and
// handed to the canvas's Graphics once per frame.
//
// In blit render mode every draw paints at once into the camera's own bitmap, `buffer`.
//
// Display objects: flashSprite (positioned at the picture's centre, rotated, shaken) holds
// _scrollRect (clips to the view) which holds canvas (tile mode: scaled by the zoom, receives the
// batches) or _flashBitmap (blit mode: shows the buffer, scaled by the zoom).
//
// Fields with a setter are written through it (set_x, set_zoom, ...); they stay readable fields.
class FlxCamera : public FlxBasic {
public:
    using Callback = std::function<void()>;
    using ShaderPtr = std::shared_ptr<graphics::tile::FlxGraphicsShader>;

    // Cameras used by objects without a camera list of their own; a group swaps it while its
    // members draw. The camera front end keeps its `defaults` list here.
    static FlxCameraListPtr defaultCameras;
    static double defaultZoom;
    static FlxCameraListPtr get_defaultCameras() { return defaultCameras; }
    static FlxCameraListPtr set_defaultCameras(FlxCameraListPtr value) {
        return defaultCameras = std::move(value);
    }

    double x = 0;  // written through set_x
    double y = 0;  // written through set_y
    double scaleX = 1;
    double scaleY = 1;
    double totalScaleX = 1;
    double totalScaleY = 1;
    std::optional<FlxCameraFollowStyle> style;
    std::shared_ptr<FlxObject> target;
    math::FlxPointPtr targetOffset = math::FlxPoint::get();
    double followLerp = 1;  // written through set_followLerp
    math::FlxRectPtr deadzone;
    std::optional<double> minScrollX;
    std::optional<double> maxScrollX;
    std::optional<double> minScrollY;
    std::optional<double> maxScrollY;
    math::FlxPointPtr scroll = math::FlxPoint::get();
    // Blit mode: the camera-sized picture every draw paints into, and a sprite showing it.
    std::shared_ptr<platform::BitmapData> buffer;
    uint32_t bgColor = 0xFF000000u;
    std::shared_ptr<FlxSprite> screen;
    bool useBgAlphaBlending = false;
    std::shared_ptr<platform::Sprite> flashSprite;
    bool pixelPerfectRender = false;
    int32_t width = 0;   // written through set_width
    int32_t height = 0;  // written through set_height
    double zoom = 1;     // written through set_zoom
    double viewOffsetX = 0;
    double viewOffsetY = 0;
    double viewOffsetWidth = 0;
    double viewOffsetHeight = 0;
    double viewWidth = 0;
    double viewHeight = 0;
    double alpha = 1;              // written through set_alpha
    double angle = 0;              // written through set_angle
    uint32_t color = 0xFFFFFFFFu;  // written through set_color
    bool antialiasing = false;     // written through set_antialiasing
    math::FlxPointPtr followLead = math::FlxPoint::get();
    bool filtersEnabled = true;
    double initialZoom = 1;
    // Tile mode: receives the batches and the fills.
    std::shared_ptr<platform::Sprite> canvas;

    // A width or height of 0 or less takes the game's size; a zoom of 0 the default zoom.
    FlxCamera(double x = 0, double y = 0, int32_t width = 0, int32_t height = 0, double zoom = 0);
    ~FlxCamera() override;

    void destroy() override;
    void update(double elapsed) override;
    bool set_visible(bool value) override;

    // ---- view, scroll, zoom, follow ----
    void follow(std::shared_ptr<FlxObject> target, std::optional<FlxCameraFollowStyle> style = std::nullopt,
                std::optional<double> lerp = std::nullopt);
    void updateFollow();
    void snapToTarget();
    void focusOn(const math::FlxPointPtr& point);
    void updateScroll();
    void setScrollBounds(std::optional<double> minX, std::optional<double> maxX, std::optional<double> minY,
                         std::optional<double> maxY);
    void setScrollBoundsRect(double x = 0, double y = 0, double width = 0, double height = 0,
                             bool updateWorld = false);
    double set_followLerp(double value);
    double set_zoom(double value);
    void setScale(double x, double y);
    virtual void onResize();
    int32_t set_width(int32_t value);
    int32_t set_height(int32_t value);
    void setSize(int32_t width, int32_t height);
    void setPosition(double x = 0, double y = 0);
    double set_x(double value);
    double set_y(double value);
    void calcOffsetX();
    void calcOffsetY();
    void updateScrollRect();
    void updateFlashOffset();
    void updateFlashSpritePosition();
    void updateInternalSpritePositions();
    // True when the box from the point (local coordinates) with that size overlaps the visible
    // view (all comparisons strict). A weak point goes back to its pool.
    bool containsPoint(const math::FlxPointPtr& point, double width = 0, double height = 0) const;
    // Whether the box at (x, y) of this size reaches into the view.
    bool containsRect(double x_, double y_, double width_, double height_) const {
        return x_ + width_ > viewOffsetX && x_ < viewOffsetWidth && y_ + height_ > viewOffsetY &&
               y_ < viewOffsetHeight;
    }
    FlxCamera& copyFrom(const FlxCamera& camera);

    // ---- drawing ----
    // A transformed frame (tile mode: a quad in the matching batch).
    virtual void drawPixels(const std::shared_ptr<graphics::frames::FlxFrame>& frame,
                            const std::shared_ptr<platform::BitmapData>& pixels,
                            const platform::Matrix& matrix,
                            const platform::ColorTransform* transform = nullptr,
                            std::optional<platform::BlendMode> blend = std::nullopt, bool smoothing = false,
                            const ShaderPtr& shader = nullptr);
    // An untransformed frame at a point.
    virtual void copyPixels(const std::shared_ptr<graphics::frames::FlxFrame>& frame,
                            const std::shared_ptr<platform::BitmapData>& pixels,
                            const platform::Rectangle& sourceRect, const platform::Point& destPoint,
                            const platform::ColorTransform* transform = nullptr,
                            std::optional<platform::BlendMode> blend = std::nullopt, bool smoothing = false,
                            const ShaderPtr& shader = nullptr);
    // A textured mesh: x, y pairs, three indices per triangle, u, v pairs, optional ARGB colours
    // per vertex, translated by the position (a weak one goes back to its pool).
    void drawTriangles(const std::shared_ptr<graphics::FlxGraphic>& graphic,
                       const std::vector<double>& vertices, const std::vector<int32_t>& indices,
                       const std::vector<double>& uvtData, const std::vector<int32_t>* colors = nullptr,
                       const math::FlxPointPtr& position = nullptr,
                       std::optional<platform::BlendMode> blend = std::nullopt, bool repeat = false,
                       bool smoothing = false);

    graphics::tile::FlxDrawQuadsItem* startQuadBatch(const std::shared_ptr<graphics::FlxGraphic>& graphic,
                                                     bool colored, bool hasColorOffsets = false,
                                                     std::optional<platform::BlendMode> blend = std::nullopt,
                                                     bool smooth = false, const ShaderPtr& shader = nullptr);
    graphics::tile::FlxDrawTrianglesItem* startTrianglesBatch(
        const std::shared_ptr<graphics::FlxGraphic>& graphic, bool smoothing = false, bool isColored = false,
        std::optional<platform::BlendMode> blend = std::nullopt);
    graphics::tile::FlxDrawTrianglesItem* getNewDrawTrianglesItem(
        const std::shared_ptr<graphics::FlxGraphic>& graphic, bool smooth = false, bool colored = false,
        std::optional<platform::BlendMode> blend = std::nullopt);
    // Returns this frame's batches to the shared stores.
    void clearDrawStack();
    // Issues this frame's batches, in creation order, into the canvas.
    void render();

    // ---- frame operations and effects ----
    // Blit mode: a new buffer when the camera's size changed, and the blit matrix brought up to date.
    void checkResize();
    void updateBlitMatrix();
    // Blit mode: the whole buffer in the ARGB colour, blended over by its alpha or replacing it.
    // Tile mode: a rectangle one pixel larger than the view on each side, in the colour's RGB at
    // the given opacity, into `graphics` (the canvas's when null).
    virtual void fill(uint32_t color, bool blendAlpha = true, double fxAlpha = 1.0,
                      platform::Graphics* graphics = nullptr);
    void drawFX();
    void flash(uint32_t color = 0xFFFFFFFFu, double duration = 1, Callback onComplete = nullptr,
               bool force = false);
    void fade(uint32_t color = 0xFF000000u, double duration = 1, bool fadeIn = false,
              Callback onComplete = nullptr, bool force = false);
    void shake(double intensity = 0.05, double duration = 0.5, Callback onComplete = nullptr,
               bool force = true, std::optional<util::FlxAxes> axes = std::nullopt);
    void stopFX();
    void updateFlash(double elapsed);
    void updateFade(double elapsed);
    void completeFade();
    void updateShake(double elapsed);

    double set_alpha(double value);
    double set_angle(double value);
    uint32_t set_color(uint32_t value);
    bool set_antialiasing(bool value);
    void setFilters(std::vector<std::shared_ptr<platform::BitmapFilter>> filters);

    // Blit-mode coordinate helpers; unchanged in tile mode.
    std::shared_ptr<math::FlxRect> transformRect(const std::shared_ptr<math::FlxRect>& rect) const;
    math::FlxPointPtr transformPoint(const math::FlxPointPtr& point) const;
    math::FlxPointPtr transformVector(const math::FlxPointPtr& vector) const;
    // Places a display object that lives in world coordinates where this camera shows that spot
    // (scaled by the camera's total scale, moved by its scroll and zoom); both modes.
    std::shared_ptr<platform::DisplayObject> transformObject(
        const std::shared_ptr<platform::DisplayObject>& object) const;

    // Effect state (read by tests and the front end).
    uint32_t _fxFlashColor = 0;
    double _fxFlashDuration = 0;
    Callback _fxFlashComplete;
    double _fxFlashAlpha = 0;
    uint32_t _fxFadeColor = 0;
    double _fxFadeDuration = 0;
    bool _fxFadeIn = false;
    Callback _fxFadeComplete;
    bool _fxFadeCompleted = true;
    double _fxFadeAlpha = 0;
    double _fxShakeIntensity = 0;
    double _fxShakeDuration = 0;
    Callback _fxShakeComplete;
    util::FlxAxes _fxShakeAxes = util::FlxAxes::XY;

    math::FlxPointPtr _flashOffset = math::FlxPoint::get();
    math::FlxPointPtr _scrollTarget = math::FlxPoint::get();
    math::FlxPointPtr _lastTargetPosition;
    math::FlxPointPtr _point = math::FlxPoint::get();
    std::shared_ptr<platform::Sprite> _scrollRect;
    math::FlxRectPtr _bounds = math::FlxRect::get();
    platform::Rectangle _flashRect;
    platform::Point _flashPoint;
    math::FlxMatrix _helperMatrix;
    platform::Point _helperPoint;
    std::vector<std::shared_ptr<platform::BitmapFilter>> _filters;
    // Blit mode: maps camera space into the buffer when zoomed out below the start zoom.
    math::FlxMatrix _blitMatrix;
    bool _useBlitMatrix = false;
    // Blit mode: scratch for blended fills, and the display object showing the buffer.
    std::shared_ptr<platform::BitmapData> _fill;
    std::shared_ptr<platform::Bitmap> _flashBitmap;

    // This frame's draw stack.
    graphics::tile::FlxDrawBaseItem* _currentDrawItem = nullptr;
    graphics::tile::FlxDrawBaseItem* _headOfDrawStack = nullptr;
    graphics::tile::FlxDrawQuadsItem* _headTiles = nullptr;
    graphics::tile::FlxDrawTrianglesItem* _headTriangles = nullptr;

    // Idle batches shared by all cameras, linked through nextTyped.
    static graphics::tile::FlxDrawQuadsItem* _storageTilesHead;
    static graphics::tile::FlxDrawTrianglesItem* _storageTrianglesHead;
    // How many batches of each kind exist (they live for the rest of the run).
    static size_t batchesCreated();

private:
    // Blit mode: a new buffer (and screen pixels, fill scratch) of the camera's size.
    void makeBuffer();
    void blitPixels(const std::shared_ptr<platform::BitmapData>& pixels, const platform::Matrix& matrix,
                    std::optional<platform::BlendMode> blend, bool smoothing);
    void blitCopy(const std::shared_ptr<graphics::frames::FlxFrame>& frame,
                  const std::shared_ptr<platform::BitmapData>& pixels, const platform::Rectangle& sourceRect,
                  const platform::Point& destPoint, bool smoothing);
    void blitTriangles(const std::shared_ptr<graphics::FlxGraphic>& graphic,
                       const std::vector<double>& vertices, const std::vector<int32_t>& indices,
                       const std::vector<double>& uvtData, const math::FlxPointPtr& position, bool repeat,
                       bool smoothing);
    double scaleModeX() const;
    double scaleModeY() const;
};

using FlxCameraPtr = std::shared_ptr<FlxCamera>;

}  // namespace flixel
