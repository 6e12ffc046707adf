#include "engine/system/frontEnds/CameraFrontEnd.h"

#include <algorithm>

#include "engine/core/FlxG.h"

namespace flixel::system::frontEnds {

CameraFrontEnd::CameraFrontEnd() {
    FlxCamera::defaultCameras = list;
}

std::shared_ptr<FlxCamera> CameraFrontEnd::add(std::shared_ptr<FlxCamera> camera) {
    if (!camera) return camera;
    if (std::find(list->begin(), list->end(), camera) == list->end()) list->push_back(camera);
    return camera;
}

void CameraFrontEnd::remove(const std::shared_ptr<FlxCamera>& camera, bool destroy) {
    auto it = std::find(list->begin(), list->end(), camera);
    if (it == list->end()) return;
    list->erase(it);
    if (destroy && camera) camera->destroy();
    if (FlxG::camera == camera) FlxG::camera = list->empty() ? nullptr : list->front();
}

void CameraFrontEnd::reset(std::shared_ptr<FlxCamera> newCamera) {
    while (!list->empty()) {
        std::shared_ptr<FlxCamera> camera = list->back();
        list->pop_back();
        if (camera && camera != newCamera) camera->destroy();
    }
    if (!newCamera) newCamera = std::make_shared<FlxCamera>(0, 0, FlxG::width, FlxG::height);
    FlxG::camera = add(newCamera);
    FlxCamera::defaultCameras = list;
}

void CameraFrontEnd::resize() {
    for (size_t i = 0; i < list->size(); ++i)
        if (auto& camera = (*list)[i]) camera->onResize();
}

uint32_t CameraFrontEnd::get_bgColor() const {
    return FlxG::camera ? FlxG::camera->bgColor : 0xFF000000u;
}

uint32_t CameraFrontEnd::set_bgColor(uint32_t color) {
    for (size_t i = 0; i < list->size(); ++i)
        if (auto& camera = (*list)[i]) camera->bgColor = color;
    return color;
}

void CameraFrontEnd::lock() {
    for (size_t i = 0; i < list->size(); ++i) {
        FlxCamera* camera = (*list)[i].get();
        if (!camera || !camera->exists || !camera->visible) continue;
        if (FlxG::renderBlit)
            camera->fill(camera->bgColor, camera->useBgAlphaBlending, 1.0);
        else
            camera->fill(camera->bgColor & 0x00FFFFFFu, camera->useBgAlphaBlending,
                         static_cast<double>(camera->bgColor >> 24) / 255.0);
    }
}

void CameraFrontEnd::render() {}

void CameraFrontEnd::unlock() {}

}  // namespace flixel::system::frontEnds
