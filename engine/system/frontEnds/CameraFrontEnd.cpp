/*
 * Keeps the cameras in display order, with a second list of default draw targets, and runs their
 * part of each frame. lock() empties the cameras and repaints their backgrounds, so it must come
 * before anything is drawn; render() then draws what tile mode has collected, and unlock() adds
 * the effects last. Adding and removing update the display tree and the lists first and dispatch
 * their signal at the end.
 */
#include "engine/system/frontEnds/CameraFrontEnd.h"

#include <algorithm>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "platform/display/Sprite.h"

namespace flixel::system::frontEnds {

CameraFrontEnd::CameraFrontEnd() {
    // The pointer is shared, not the contents, so later changes to defaults show in defaultCameras
    // at once.
    FlxCamera::defaultCameras = defaults;
}

std::shared_ptr<FlxCamera> CameraFrontEnd::add(std::shared_ptr<FlxCamera> camera, bool defaultDrawTarget) {
    if (!camera) return camera;
    if (FlxG::game && camera->flashSprite) {
        // The camera takes the input container's own index and pushes that container up: with the
        // container at 2, the camera lands at 2 and the container moves to 3. Without a container
        // the index becomes the child count, which puts the camera on top.
        int32_t index =
            FlxG::game->_inputContainer ? FlxG::game->getChildIndex(FlxG::game->_inputContainer) : -1;
        if (index < 0) index = FlxG::game->numChildren();
        FlxG::game->addChildAt(camera->flashSprite, index);
    }
    list->push_back(camera);
    if (defaultDrawTarget) defaults->push_back(camera);
    // Set before the signal, so listeners see the final index: the third camera gets ID 2.
    camera->ID = static_cast<int32_t>(list->size()) - 1;
    cameraAdded.dispatch(camera.get());
    return camera;
}

void CameraFrontEnd::remove(const std::shared_ptr<FlxCamera>& cameraArg, bool destroy) {
    // A copy: the argument may be a reference into the list itself.
    const std::shared_ptr<FlxCamera> camera = cameraArg;
    if (!camera) return;
    auto it = std::find(list->begin(), list->end(), camera);
    if (it == list->end()) return;
    if (FlxG::game && camera->flashSprite && FlxG::game->contains(camera->flashSprite))
        FlxG::game->removeChild(camera->flashSprite);
    list->erase(it);
    auto d = std::find(defaults->begin(), defaults->end(), camera);
    if (d != defaults->end()) defaults->erase(d);
    // Erasing moves the later cameras down one place: in tile mode, when the middle one of 0, 1, 2
    // goes, the last changes its ID from 2 to 1.
    if (FlxG::renderTile)
        for (size_t i = 0; i < list->size(); ++i) (*list)[i]->ID = static_cast<int32_t>(i);
    // The main camera never stays pointing at a removed one.
    if (FlxG::camera == camera) FlxG::camera = list->empty() ? nullptr : list->front();
    // Runs after the camera has left both lists; the local copy keeps the object alive until the
    // listeners are done.
    if (destroy) camera->destroy();
    cameraRemoved.dispatch(camera.get());
}

void CameraFrontEnd::reset(std::shared_ptr<FlxCamera> newCamera) {
    while (!list->empty()) remove(list->front(), true);
    if (!newCamera) newCamera = std::make_shared<FlxCamera>(0, 0, FlxG::width, FlxG::height);
    FlxG::camera = add(newCamera);
    newCamera->ID = 0;
    // Points the static list back at this object's defaults in case it was set to another list
    // meanwhile.
    FlxCamera::defaultCameras = defaults;
}

void CameraFrontEnd::setDefaultDrawTarget(const std::shared_ptr<FlxCamera>& camera, bool value) {
    // Only listed cameras can become draw targets, and the searches keep a camera from being
    // entered twice by repeated calls.
    if (!camera || std::find(list->begin(), list->end(), camera) == list->end()) return;
    auto d = std::find(defaults->begin(), defaults->end(), camera);
    if (value && d == defaults->end())
        defaults->push_back(camera);
    else if (!value && d != defaults->end())
        defaults->erase(d);
}

uint32_t CameraFrontEnd::get_bgColor() const {
    return FlxG::camera ? FlxG::camera->bgColor : 0xFF000000u;
}

uint32_t CameraFrontEnd::set_bgColor(uint32_t color) {
    for (const auto& camera : *list)
        if (camera) camera->bgColor = color;
    return color;
}

void CameraFrontEnd::flash(uint32_t color, double duration, FlxCamera::Callback onComplete, bool force) {
    // The callback is handed to every camera, not once for the whole list; the same holds for
    // fade() and shake().
    for (const auto& camera : *list) camera->flash(color, duration, onComplete, force);
}

void CameraFrontEnd::fade(uint32_t color, double duration, bool fadeIn, FlxCamera::Callback onComplete,
                          bool force) {
    for (const auto& camera : *list) camera->fade(color, duration, fadeIn, onComplete, force);
}

void CameraFrontEnd::shake(double intensity, double duration, FlxCamera::Callback onComplete, bool force,
                           std::optional<util::FlxAxes> axes) {
    for (const auto& camera : *list) camera->shake(intensity, duration, onComplete, force, axes);
}

void CameraFrontEnd::resize() {
    for (size_t i = 0; i < list->size(); ++i)
        if (FlxCamera* camera = (*list)[i].get()) camera->onResize();
}

void CameraFrontEnd::update(double elapsed) {
    for (size_t i = 0; i < list->size(); ++i) {
        FlxCamera* camera = (*list)[i].get();
        if (camera && camera->exists && camera->active) camera->update(elapsed);
    }
}

void CameraFrontEnd::lock() {
    // The frame's draw-call count starts here, before anything of the frame is drawn.
    if (FlxG::renderTile) graphics::tile::FlxDrawBaseItem::drawCalls = 0;
    for (size_t i = 0; i < list->size(); ++i) {
        FlxCamera* camera = (*list)[i].get();
        if (!camera || !camera->exists || !camera->visible) continue;
        if (FlxG::renderBlit) {
            // The buffer follows the camera's size; the background is painted into it.
            camera->checkResize();
            camera->fill(camera->bgColor, camera->useBgAlphaBlending);
            if (camera->screen) camera->screen->dirty = true;
            continue;
        }
        camera->clearDrawStack();
        if (camera->canvas) camera->canvas->graphics.clear();
        // Tile mode passes colour and opacity apart: 0x80FF0000 becomes colour 0x00FF0000 and
        // opacity 128 / 255, about 0.5.
        camera->fill(camera->bgColor & 0x00FFFFFFu, camera->useBgAlphaBlending,
                     static_cast<double>(camera->bgColor >> 24) / 255.0);
    }
}

void CameraFrontEnd::render() {
    if (!FlxG::renderTile) return;
    for (size_t i = 0; i < list->size(); ++i) {
        FlxCamera* camera = (*list)[i].get();
        if (camera && camera->exists && camera->visible) camera->render();
    }
}

void CameraFrontEnd::unlock() {
    for (size_t i = 0; i < list->size(); ++i) {
        FlxCamera* camera = (*list)[i].get();
        if (!camera || !camera->exists || !camera->visible) continue;
        camera->drawFX();
        // The effects may have changed the buffer since lock() marked it, so it is marked again.
        if (FlxG::renderBlit && camera->screen) camera->screen->dirty = true;
    }
}

}  // namespace flixel::system::frontEnds
