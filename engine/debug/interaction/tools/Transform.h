#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/debug/interaction/tools/Tool.h"

namespace platform {
class Graphics;
}
namespace flixel {
class FlxSprite;
namespace math {
class FlxPoint;
class FlxRect;
}  // namespace math
}  // namespace flixel
namespace flixel::system::debug {
class TooltipOverlay;
}

namespace flixel::system::debug::interaction::tools {

// Outlines the first selected on-screen sprite with four markers: dragging marker 0 rotates it,
// markers 1, 2 and 3 scale it on x, on both axes and on y (10 px of travel per unit of scale),
// with the angle or the new size shown in a tooltip while the drag lasts.
class Transform : public Tool {
public:
    static constexpr int32_t MARKER_ROTATE = 0;
    static constexpr int32_t MARKER_SCALE_X = 1;
    static constexpr int32_t MARKER_SCALE_XY = 2;
    static constexpr int32_t MARKER_SCALE_Y = 3;
    static constexpr double OUTLINE_PADDING = 5;
    static constexpr double MARKER_SIZE = 3;
    static constexpr double MARKER_ROTATE_RADIUS = 2.7;
    static constexpr double MARKER_REACH = 5;
    static constexpr double SCALE_STEP = 10;

    Transform();
    ~Transform() override;

    Tool& init(Interaction& brain) override;
    void update() override;
    void draw() override;
    void activate() override;
    void deactivate() override;
    void destroy() override;

    void updateTargetArea();
    void updateMarkersPosition();
    void updateMarkersRotation(double width, double height);
    void handleInteractionsWithMarkersUI();
    // The cursor shown over a marker; empty for any other index.
    static const std::string& getCursorNameByMarker(int32_t marker);
    void startAction(int32_t marker);
    void stopAction();
    void updateAction();
    void updateRotateAction();
    void updateScaleAction();
    void updateScaleActionDirection();
    void showTooltip(const std::string& message);
    static std::string formatFloat(double value);
    void drawTargetAreaOutline(platform::Graphics& gfx);
    void drawMarkers(platform::Graphics& gfx);

    std::shared_ptr<math::FlxPoint> _actionTargetStartScale;
    double _actionTargetStartAngle = 0;
    std::shared_ptr<math::FlxPoint> _actionStartPoint;
    bool _actionHappening = false;
    int32_t _actionMarker = -1;
    std::shared_ptr<math::FlxPoint> _actionScaleDirection;
    std::shared_ptr<TooltipOverlay> _tooltip;
    std::array<std::shared_ptr<math::FlxPoint>, 4> _markers;
    std::shared_ptr<FlxSprite> _target;
    std::shared_ptr<math::FlxRect> _targetArea;
    std::shared_ptr<math::FlxPoint> _mouseCursor;

private:
    void forgetTarget() { _target = nullptr; }
    bool _listening = false;
};

}  // namespace flixel::system::debug::interaction::tools
