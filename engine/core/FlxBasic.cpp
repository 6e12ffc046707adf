#include "engine/core/FlxBasic.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/core/DestroyedObjects.h"
#include "engine/core/FlxCamera.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"

namespace flixel {

namespace {

// Destroyed objects that still exist, found by hashing: a group destroys all its members before any
// is freed, so the set may hold many at once, and destroying N objects stays O(N). Open addressing
// in a table whose room is kept (and a second one to rebuild into), so destroy and the destructor
// allocate nothing once it has grown: notes are destroyed during a song's frames.
class DestroyedSet {
public:
    bool contains(const FlxBasic* object) const {
        if (table_.empty()) return false;
        for (size_t i = slot(object);; i = (i + 1) & mask()) {
            if (table_[i] == object) return true;
            if (table_[i] == kEmpty) return false;
        }
    }
    void insert(const FlxBasic* object) {
        if (contains(object)) return;
        if ((size_ + removed_ + 1) * 2 > table_.size()) rebuild();
        size_t i = slot(object);
        while (table_[i] != kEmpty && table_[i] != removedMark()) i = (i + 1) & mask();
        if (table_[i] == removedMark()) --removed_;
        table_[i] = object;
        ++size_;
    }
    bool erase(const FlxBasic* object) {
        if (table_.empty()) return false;
        for (size_t i = slot(object);; i = (i + 1) & mask()) {
            if (table_[i] == kEmpty) return false;
            if (table_[i] != object) continue;
            table_[i] = removedMark();
            --size_;
            ++removed_;
            return true;
        }
    }
    size_t size() const { return size_; }

private:
    static constexpr const FlxBasic* kEmpty = nullptr;
    // A slot whose object left: searches go on past it. No object lives at address 1.
    static const FlxBasic* removedMark() { return reinterpret_cast<const FlxBasic*>(uintptr_t{1}); }

    size_t mask() const { return table_.size() - 1; }
    size_t slot(const FlxBasic* object) const {
        const uint64_t h =
            (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object)) >> 4) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> 20) & mask();
    }
    // Into a table at least four times the live entries (the removed ones dropped), kept after.
    void rebuild() {
        size_t capacity = 16;
        while (capacity < (size_ + 1) * 4) capacity *= 2;
        capacity = std::max(capacity, table_.size());
        spare_.assign(capacity, kEmpty);
        spare_.swap(table_);
        size_ = removed_ = 0;
        for (const FlxBasic* object : spare_)
            if (object != kEmpty && object != removedMark()) {
                size_t i = slot(object);
                while (table_[i] != kEmpty) i = (i + 1) & mask();
                table_[i] = object;
                ++size_;
            }
    }

    std::vector<const FlxBasic*> table_, spare_;
    size_t size_ = 0, removed_ = 0;
};

struct Destroyed {
    std::mutex lock;
    DestroyedSet objects;
    std::atomic<bool> any{false};
};

Destroyed& destroyed() {
    // Kept to the end of the run: objects are still freed while the statics go.
    static Destroyed* d = new Destroyed;
    return *d;
}

}  // namespace

bool wasDestroyed(const FlxBasic& object) {
    Destroyed& d = destroyed();
    if (!d.any.load(std::memory_order_acquire)) return false;
    std::lock_guard<std::mutex> hold(d.lock);
    return d.objects.contains(&object);
}

void forgetDestroyed(const FlxBasic& object) {
    Destroyed& d = destroyed();
    if (!d.any.load(std::memory_order_acquire)) return;
    std::lock_guard<std::mutex> hold(d.lock);
    if (d.objects.erase(&object) && d.objects.size() == 0) d.any.store(false, std::memory_order_release);
}

int32_t FlxBasic::idEnumerator = 0;
std::atomic<uint64_t> FlxBasic::_existenceEnds{0};

FlxBasic::FlxBasic() : ID(idEnumerator++) {}

FlxBasic::~FlxBasic() {
    forgetDestroyed(*this);
}

void FlxBasic::destroy() {
    {
        Destroyed& d = destroyed();
        std::lock_guard<std::mutex> hold(d.lock);
        d.objects.insert(this);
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
