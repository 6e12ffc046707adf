#include "engine/core/FlxBasic.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "engine/core/DestroyedObjects.h"
#include "engine/core/FlxCamera.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"

namespace flixel {

namespace {

// Destroyed objects are freed soon after as a rule, so the list stays short: a plain list, its
// room kept, that destroy and the destructor reach without allocating once it has grown.
struct DestroyedList {
    std::mutex lock;
    std::vector<const FlxBasic*> objects;
    std::atomic<bool> any{false};
};

DestroyedList& destroyedList() {
    // Kept to the end of the run: objects are still freed while the statics go.
    static DestroyedList* list = new DestroyedList;
    return *list;
}

}  // namespace

bool wasDestroyed(const FlxBasic& object) {
    DestroyedList& d = destroyedList();
    if (!d.any.load(std::memory_order_acquire)) return false;
    std::lock_guard<std::mutex> hold(d.lock);
    return std::find(d.objects.begin(), d.objects.end(), &object) != d.objects.end();
}

void forgetDestroyed(const FlxBasic& object) {
    DestroyedList& d = destroyedList();
    if (!d.any.load(std::memory_order_acquire)) return;
    std::lock_guard<std::mutex> hold(d.lock);
    auto it = std::find(d.objects.begin(), d.objects.end(), &object);
    if (it == d.objects.end()) return;
    *it = d.objects.back();
    d.objects.pop_back();
    if (d.objects.empty()) d.any.store(false, std::memory_order_release);
}

int32_t FlxBasic::idEnumerator = 0;
std::atomic<uint64_t> FlxBasic::_existenceEnds{0};

FlxBasic::FlxBasic() : ID(idEnumerator++) {}

FlxBasic::~FlxBasic() {
    forgetDestroyed(*this);
}

void FlxBasic::destroy() {
    {
        DestroyedList& d = destroyedList();
        std::lock_guard<std::mutex> hold(d.lock);
        if (std::find(d.objects.begin(), d.objects.end(), this) == d.objects.end()) d.objects.push_back(this);
        d.any.store(true, std::memory_order_release);
    }
    set_exists(false);
    _cameras = nullptr;
}

void FlxBasic::kill() {
    set_alive(false);
    set_exists(false);
}

void FlxBasic::revive() {
    set_alive(true);
    set_exists(true);
}

void FlxBasic::update(double) {}
void FlxBasic::draw() {}

bool FlxBasic::set_visible(bool value) {
    return visible = value;
}
bool FlxBasic::set_active(bool value) {
    return active = value;
}
bool FlxBasic::set_exists(bool value) {
    if (exists && !value) countExistenceEnd();
    return exists = value;
}
bool FlxBasic::set_alive(bool value) {
    return alive = value;
}

std::shared_ptr<FlxCamera> FlxBasic::get_camera() const {
    if (_cameras && !_cameras->empty()) return (*_cameras)[0];
    const FlxCameraListPtr& defaults = FlxCamera::defaultCameras;
    if (defaults && !defaults->empty()) return (*defaults)[0];
    return nullptr;
}

std::shared_ptr<FlxCamera> FlxBasic::set_camera(std::shared_ptr<FlxCamera> value) {
    if (!_cameras)
        _cameras = std::make_shared<FlxCameraList>(FlxCameraList{value});
    else if (_cameras->empty())
        _cameras->push_back(value);
    else
        (*_cameras)[0] = value;
    return value;
}

const FlxCameraListPtr& FlxBasic::get_cameras() const {
    return _cameras ? _cameras : FlxCamera::defaultCameras;
}

FlxCameraListPtr FlxBasic::set_cameras(FlxCameraListPtr value) {
    _cameras = value;
    return value;
}

std::string FlxBasic::toString() const {
    using util::LabelValuePair;
    return util::FlxStringUtil::getDebugString(
        {LabelValuePair::weak("active", active), LabelValuePair::weak("visible", visible),
         LabelValuePair::weak("alive", alive), LabelValuePair::weak("exists", exists)});
}

}  // namespace flixel
