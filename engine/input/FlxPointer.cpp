/*
 * Converts a pointer position from game pixels into camera coordinates and tests it against
 * objects. setGlobalScreenPositionUnsafe stores the global position and calls updatePositions,
 * which derives the cached screen and world values; getPosition, and through it overlaps, reads
 * the world pair. The getters that take a camera compute from the global position at each call
 * instead. Several methods share one static scratch point, so its content lasts only until the
 * next one fills it.
 */
#include "engine/input/FlxPointer.h"

#include "engine/core/DestroyedObjects.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/group/FlxGroup.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/Number.h"

namespace flixel::input {

namespace {

// The result is still null when FlxG::camera is unset, so callers have to check it.
const FlxCamera* cameraOrDefault(const std::shared_ptr<FlxCamera>& camera) {
    return camera ? camera.get() : FlxG::camera.get();
}

}  // namespace

const math::FlxPointPtr& FlxPointer::_cachedPoint() {
    static const math::FlxPointPtr point = math::FlxPoint::make(0, 0);
    return point;
}

void FlxPointer::screenPositionInto(const FlxCamera* c, math::FlxPoint& point) const {
    // Without any camera the game area itself is the view.
    if (!c) {
        point.set_x(_globalScreenX);
        point.set_y(_globalScreenY);
        return;
    }
    // The zoom term keeps the middle of the view in place: with width 640, x 0, zoom 2 and
    // initialZoom 1, global 320 gives (320 + 320) / 2 = 320, while global 0 gives 160. The zoom
    // must not be zero.
    point.set_x(
        ((c->zoom - c->initialZoom) * (static_cast<double>(c->width) * 0.5) + (_globalScreenX - c->x)) /
        c->zoom);
    point.set_y(
        ((c->zoom - c->initialZoom) * (static_cast<double>(c->height) * 0.5) + (_globalScreenY - c->y)) /
        c->zoom);
}

math::FlxPointPtr FlxPointer::getScreenPosition(std::shared_ptr<FlxCamera> camera,
                                                math::FlxPointPtr point) const {
    if (!point) point = math::FlxPoint::get();
    screenPositionInto(cameraOrDefault(camera), *point);
    return point;
}

math::FlxPointPtr FlxPointer::getWorldPosition(std::shared_ptr<FlxCamera> camera,
                                               math::FlxPointPtr point) const {
    if (!point) point = math::FlxPoint::get();
    const FlxCamera* c = cameraOrDefault(camera);
    const auto& cached = _cachedPoint();
    screenPositionInto(c, *cached);
    double scrollX = c && c->scroll ? c->scroll->get_x() : 0;
    double scrollY = c && c->scroll ? c->scroll->get_y() : 0;
    // Read both before writing: the result may be the scratch point itself.
    double worldX = cached->get_x() + scrollX;
    double worldY = cached->get_y() + scrollY;
    point->set_x(worldX);
    point->set_y(worldY);
    return point;
}

math::FlxPointPtr FlxPointer::getPositionInCameraView(std::shared_ptr<FlxCamera> camera,
                                                      math::FlxPointPtr point) const {
    if (!point) point = math::FlxPoint::get();
    const FlxCamera* c = cameraOrDefault(camera);
    if (!c) {
        point->set_x(_globalScreenX);
        point->set_y(_globalScreenY);
        return point;
    }
    // Adds the camera's view offset in place of the zoom term: global 100 with camera x 20, zoom 2
    // and viewOffsetX 160 gives 80 / 2 + 160 = 200.
    point->set_x((_globalScreenX - c->x) / c->zoom + c->viewOffsetX);
    point->set_y((_globalScreenY - c->y) / c->zoom + c->viewOffsetY);
    return point;
}

math::FlxPointPtr FlxPointer::getPosition(math::FlxPointPtr point) const {
    if (!point) point = math::FlxPoint::get();
    // These are the whole-pixel values of the last updatePositions, so later camera scrolling does
    // not show until that runs again.
    point->set(x, y);
    return point;
}

bool FlxPointer::overlaps(const FlxBasicPtr& objectOrGroup, const std::shared_ptr<FlxCamera>& camera) const {
    return overlapsBasic(objectOrGroup.get(), camera);
}

bool FlxPointer::overlapsBasic(const FlxBasic* objectOrGroup,
                               const std::shared_ptr<FlxCamera>& camera) const {
    // A destroyed object or group (one a script still holds) has let its points go: it is nowhere.
    if (!objectOrGroup || wasDestroyed(*objectOrGroup)) return false;
    if (group::FlxGroupBase* group = group::FlxGroupBase::resolveGroup(objectOrGroup)) {
        bool result = false;
        // Every existing member is tested; the walk is not cut short.
        for (int32_t i = 0; i < group->length; ++i) {
            // The exists flag is checked for members only; the object or group the caller passes
            // in is tested whatever its flag says.
            FlxBasic* member = group->rawAt(i);
            if (member && member->exists && overlapsBasic(member, camera)) result = true;
        }
        return result;
    }
    auto* object = dynamic_cast<FlxObject*>(const_cast<FlxBasic*>(objectOrGroup));
    if (!object) return false;
    const auto& cached = _cachedPoint();
    getPosition(cached);
    // With no camera at all there is no screen space; the world test is the same thing then.
    return object->overlapsPoint(cached, camera || FlxG::camera, camera);
}

void FlxPointer::setGlobalScreenPositionUnsafe(double newX, double newY) {
    double scaleX = 1;
    double scaleY = 1;
    // Without a scale mode the scale stays 1; with a scale of 1.5, a newX of 300 is stored as 200.
    if (FlxG::scaleMode && FlxG::scaleMode->scale) {
        scaleX = FlxG::scaleMode->scale->get_x();
        scaleY = FlxG::scaleMode->scale->get_y();
    }
    _globalScreenX = platform::toInt32(newX / scaleX);
    _globalScreenY = platform::toInt32(newY / scaleY);
    updatePositions();
}

void FlxPointer::updatePositions() {
    const auto& cached = _cachedPoint();
    getScreenPosition(FlxG::camera, cached);
    // The screen values must be read out before getWorldPosition runs, as it writes its result
    // into the same scratch point.
    screenX = platform::toInt32(cached->get_x());
    screenY = platform::toInt32(cached->get_y());
    getWorldPosition(FlxG::camera, cached);
    x = platform::toInt32(cached->get_x());
    y = platform::toInt32(cached->get_y());
}

std::string FlxPointer::toString() const {
    return util::FlxStringUtil::getDebugString(
        {util::LabelValuePair::weak("x", x), util::LabelValuePair::weak("y", y)});
}

}  // namespace flixel::input
