#pragma once

#include <cstdint>
#include <memory>

#include <optional>

#include "engine/core/FlxBasic.h"
#include "engine/math/FlxPoint.h"
#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform {
class BitmapData;
}

namespace flixel {

namespace math {
class FlxRect;
}
namespace graphics::frames {
class FlxFrame;
}
namespace graphics::tile {
class FlxGraphicsShader;
}

// The minimal camera until the camera work lands: a view rectangle with a scroll position and a
// background colour, and the few operations the core calls. It draws nothing.
class FlxCamera : public FlxBasic {
public:
    // Cameras used by objects without a camera list of their own; a group swaps it while its
    // members draw.
    static FlxCameraListPtr defaultCameras;
    static double defaultZoom;

    double x = 0;
    double y = 0;
    int32_t width = 0;
    int32_t height = 0;
    double zoom = 1;
    double initialZoom = 1;
    double viewOffsetX = 0;
    double viewOffsetY = 0;
    double viewWidth = 0;
    double viewHeight = 0;
    math::FlxPointPtr scroll;
    uint32_t bgColor = 0xFF000000u;
    bool useBgAlphaBlending = false;
    bool pixelPerfectRender = false;

    // A width or height of 0 takes the game's size; a zoom of 0 the default zoom.
    FlxCamera(double x = 0, double y = 0, int32_t width = 0, int32_t height = 0, double zoom = 0);
    ~FlxCamera() override;

    void destroy() override;
    void update(double elapsed) override;
    virtual void onResize();
    // Fills the view with a colour (blit: the camera bitmap; tile: a rectangle one pixel larger
    // than the view on each side).
    virtual void fill(uint32_t color, bool blendAlpha = true, double fxAlpha = 1.0);
    // True when the box from the point with that size lies partly inside the view (strict).
    bool containsPoint(const math::FlxPointPtr& point, double width = 0, double height = 0) const;
    // Moves the rectangle into view coordinates in blit mode; unchanged in tile mode.
    std::shared_ptr<math::FlxRect> transformRect(const std::shared_ptr<math::FlxRect>& rect) const;

    // Where sprites hand over their frames: a transformed draw, and (blit mode) a plain copy at a
    // point. The placeholder draws nothing.
    virtual void drawPixels(const std::shared_ptr<graphics::frames::FlxFrame>& frame,
                            const std::shared_ptr<platform::BitmapData>& pixels, const platform::Matrix& matrix,
                            const platform::ColorTransform* transform = nullptr,
                            std::optional<platform::BlendMode> blend = std::nullopt, bool smoothing = false,
                            const std::shared_ptr<graphics::tile::FlxGraphicsShader>& shader = nullptr) {}
    virtual void copyPixels(const std::shared_ptr<graphics::frames::FlxFrame>& frame,
                            const std::shared_ptr<platform::BitmapData>& pixels, const platform::Rectangle& sourceRect,
                            const platform::Point& destPoint, const platform::ColorTransform* transform = nullptr,
                            std::optional<platform::BlendMode> blend = std::nullopt, bool smoothing = false,
                            const std::shared_ptr<graphics::tile::FlxGraphicsShader>& shader = nullptr) {}

protected:
    void updateView();
};

using FlxCameraPtr = std::shared_ptr<FlxCamera>;

}  // namespace flixel
