#include "engine/core/FlxCamera.h"

#include "engine/core/FlxG.h"
#include "engine/math/FlxRect.h"

namespace flixel {

// Constant-initialised: the camera front end (made during static initialisation) sets it.
FlxCameraListPtr FlxCamera::defaultCameras;
double FlxCamera::defaultZoom = 1.0;

FlxCamera::FlxCamera(double x_, double y_, int32_t width_, int32_t height_, double zoom_)
    : x(x_), y(y_), scroll(math::FlxPoint::get()) {
    zoom = zoom_ == 0 ? defaultZoom : zoom_;
    initialZoom = zoom;
    width = width_ <= 0 ? static_cast<int32_t>(FlxG::width / zoom) : width_;
    height = height_ <= 0 ? static_cast<int32_t>(FlxG::height / zoom) : height_;
    updateView();
}

FlxCamera::~FlxCamera() = default;

void FlxCamera::destroy() {
    FlxBasic::destroy();
    if (scroll) {
        scroll->put();
        scroll = nullptr;
    }
}

void FlxCamera::update(double) {}

void FlxCamera::onResize() { updateView(); }

void FlxCamera::fill(uint32_t, bool, double) {}

void FlxCamera::updateView() {
    viewWidth = width;
    viewHeight = height;
}

bool FlxCamera::containsPoint(const math::FlxPointPtr& point, double w, double h) const {
    const double px = point->get_x();
    const double py = point->get_y();
    point->putWeak();
    return px + w > viewOffsetX && px < viewOffsetX + viewWidth && py + h > viewOffsetY &&
           py < viewOffsetY + viewHeight;
}

std::shared_ptr<math::FlxRect> FlxCamera::transformRect(const std::shared_ptr<math::FlxRect>& rect) const {
    if (FlxG::renderBlit) {
        rect->x -= viewOffsetX;
        rect->y -= viewOffsetY;
    }
    return rect;
}

}  // namespace flixel
