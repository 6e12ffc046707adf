#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace platform {
class Graphics;
class Sprite;
}  // namespace platform

namespace flixel {
class FlxObject;
class FlxSprite;
}  // namespace flixel

namespace flixel::effects {
class FlxFlicker;
}

namespace flixel::util {

// How a stroke is drawn. Missing fields get their defaults written back by the helpers. The
// platform's vector drawing knows thickness and colour; the hinting, scale, cap, joint and miter
// fields are kept for callers that read them back.
struct LineStyle {
    std::optional<double> thickness;
    std::optional<uint32_t> color;
    std::optional<bool> pixelHinting;
    std::optional<int32_t> scaleMode;
    std::optional<int32_t> capsStyle;
    std::optional<int32_t> jointStyle;
    std::optional<double> miterLimit;
};

// How the drawing is rendered into the sprite; a missing smoothing is written back as false.
struct DrawStyle {
    std::optional<platform::Matrix> matrix;
    std::optional<platform::ColorTransform> colorTransform;
    std::optional<platform::BlendMode> blendMode;
    std::optional<platform::Rectangle> clipRect;
    std::optional<bool> smoothing;
};

// Helpers on sprites and objects: vector drawing into a sprite's pixels (through one shared
// off-screen sprite, so not reentrant), alpha masks, wrapping and bounding in the game area,
// spacing a row of objects, fades and flicker shortcuts. Line and draw styles are passed by
// pointer (null: none) and get their defaults written back.
class FlxSpriteUtil {
public:
    using SpritePtr = std::shared_ptr<FlxSprite>;

    static platform::Sprite& flashGfxSprite();
    static platform::Graphics& flashGfx();

    static FlxSprite& drawLine(FlxSprite& sprite, double startX, double startY, double endX, double endY,
                               LineStyle* lineStyle = nullptr, DrawStyle* drawStyle = nullptr);
    static FlxSprite& drawCurve(FlxSprite& sprite, double startX, double startY, double controlX,
                                double controlY, double anchorX, double anchorY, uint32_t fillColor = 0,
                                LineStyle* lineStyle = nullptr, DrawStyle* drawStyle = nullptr);
    static FlxSprite& drawRect(FlxSprite& sprite, double x, double y, double width, double height,
                               uint32_t fillColor = 0xFFFFFFFFu, LineStyle* lineStyle = nullptr,
                               DrawStyle* drawStyle = nullptr);
    static FlxSprite& drawRoundRect(FlxSprite& sprite, double x, double y, double width, double height,
                                    double ellipseWidth, double ellipseHeight,
                                    uint32_t fillColor = 0xFFFFFFFFu, LineStyle* lineStyle = nullptr,
                                    DrawStyle* drawStyle = nullptr);
    // An x or y of -1 takes the frame's centre; a radius below 1 half the frame's smaller side.
    static FlxSprite& drawCircle(FlxSprite& sprite, double x = -1, double y = -1, double radius = -1,
                                 uint32_t fillColor = 0xFFFFFFFFu, LineStyle* lineStyle = nullptr,
                                 DrawStyle* drawStyle = nullptr);
    static FlxSprite& drawEllipse(FlxSprite& sprite, double x, double y, double width, double height,
                                  uint32_t fillColor = 0xFFFFFFFFu, LineStyle* lineStyle = nullptr,
                                  DrawStyle* drawStyle = nullptr);
    static FlxSprite& drawTriangle(FlxSprite& sprite, double x, double y, double height,
                                   uint32_t fillColor = 0xFFFFFFFFu, LineStyle* lineStyle = nullptr,
                                   DrawStyle* drawStyle = nullptr);
    // An empty list draws nothing.
    static FlxSprite& drawPolygon(FlxSprite& sprite, const std::vector<math::FlxPointPtr>& vertices,
                                  uint32_t fillColor = 0xFFFFFFFFu, LineStyle* lineStyle = nullptr,
                                  DrawStyle* drawStyle = nullptr);

    static void beginDraw(uint32_t fillColor, LineStyle* lineStyle = nullptr);
    static void setLineStyle(LineStyle* lineStyle);
    // Fills in thickness 1 and opaque white; makes a new style into `scratch` when none is given.
    static LineStyle* getDefaultLineStyle(LineStyle* lineStyle, LineStyle& scratch);
    static FlxSprite& endDraw(FlxSprite& sprite, DrawStyle* drawStyle = nullptr);
    static FlxSprite& updateSpriteGraphic(FlxSprite& sprite, DrawStyle* drawStyle = nullptr);

    static FlxSprite& fill(FlxSprite& sprite, uint32_t color);
    // Null when the source or the mask gives no bitmap.
    static SpritePtr alphaMask(const SpritePtr& output, const graphics::FlxGraphicAsset& source,
                               const graphics::FlxGraphicAsset& mask);
    static SpritePtr alphaMaskFlxSprite(FlxSprite& sprite, FlxSprite& mask, const SpritePtr& output);

    static FlxSprite& screenWrap(FlxSprite& sprite, bool left = true, bool right = true, bool top = true,
                                 bool bottom = true);
    static FlxSprite& bound(FlxSprite& sprite, double minX = 0, double maxX = 0, double minY = 0,
                            double maxY = 0);
    // An empty list does nothing.
    static void space(const std::vector<std::shared_ptr<FlxObject>>& objects, double startX, double startY,
                      std::optional<double> horizontalSpacing = std::nullopt,
                      std::optional<double> verticalSpacing = std::nullopt, bool spaceFromBounds = false,
                      std::function<void(FlxObject&, double, double)> position = nullptr);

    static SpritePtr fadeIn(const SpritePtr& sprite, double duration = 1,
                            std::optional<bool> resetAlpha = std::nullopt,
                            std::function<void()> onComplete = nullptr);
    static SpritePtr fadeOut(const SpritePtr& sprite, double duration = 1,
                             std::function<void()> onComplete = nullptr);
    static void alphaTween(FlxSprite& sprite, double value);

    static effects::FlxFlicker* flicker(
        const std::shared_ptr<FlxObject>& object, double duration = 1, double interval = 0.04,
        bool endVisibility = true, bool forceRestart = true,
        std::function<void(effects::FlxFlicker&)> completionCallback = nullptr,
        std::function<void(effects::FlxFlicker&)> progressCallback = nullptr);
    static bool isFlickering(const FlxObject* object);
    static const FlxObject* stopFlickering(const FlxObject* object);
};

}  // namespace flixel::util
