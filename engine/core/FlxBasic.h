#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/IFlxBasic.h"
#include "engine/util/IFlxDestroyable.h"

namespace flixel {

class FlxCamera;
using FlxCameraList = std::vector<std::shared_ptr<FlxCamera>>;
// Camera lists have identity: a group hands its own list to its members while they draw, and
// an object without a list of its own reports the default list itself.
using FlxCameraListPtr = std::shared_ptr<FlxCameraList>;

// The root of every engine object that takes part in the frame. The four life flags are read
// directly and written through their virtual setters, so containers can pass changes on.
// IFlxBasic is a virtual base, so a sprite that also takes the sprite contract has one of it.
class FlxBasic : public util::IFlxDestroyable,
                 public virtual IFlxBasic,
                 public std::enable_shared_from_this<FlxBasic> {
public:
    // Object kinds, tested by the overlap, collision and group helpers instead of class tests.
    static constexpr int32_t TYPE_BASIC = 0;
    static constexpr int32_t TYPE_OBJECT = 1;
    static constexpr int32_t TYPE_GROUP = 2;
    static constexpr int32_t TYPE_TILEMAP = 3;
    static constexpr int32_t TYPE_SPRITEGROUP = 4;

    static int32_t idEnumerator;

    int32_t ID = 0;
    bool active = true;   // written through set_active
    bool visible = true;  // written through set_visible
    bool alive = true;    // written through set_alive
    bool exists = true;   // written through set_exists (an override counts existenceEnds as it does)
    int32_t flixelType = TYPE_BASIC;

    FlxBasic();
    virtual ~FlxBasic();
    FlxBasic(const FlxBasic&) = delete;
    FlxBasic& operator=(const FlxBasic&) = delete;

    void destroy() override;
    void kill() override;
    void revive() override;
    void update(double elapsed) override;
    void draw() override;
    // Asks for the blocks an update or draw of this object will read (a hint, no effect on
    // state): groups call it a few members ahead.
    virtual void prefetchParts() const {}

    bool set_visible(bool value) override;
    bool set_active(bool value) override;
    bool set_exists(bool value) override;
    bool set_alive(bool value) override;
    int32_t get_ID() const override { return ID; }
    bool get_active() const override { return active; }
    bool get_visible() const override { return visible; }
    bool get_alive() const override { return alive; }
    bool get_exists() const override { return exists; }
    virtual std::shared_ptr<FlxCamera> set_camera(std::shared_ptr<FlxCamera> value);
    virtual FlxCameraListPtr set_cameras(FlxCameraListPtr value);

    // First own camera, else the first default camera, else null.
    std::shared_ptr<FlxCamera> get_camera() const;
    // Own list, else the default list itself (not a copy).
    const FlxCameraListPtr& get_cameras() const;

    std::string toString() const override;

    // How many times an object stopped existing (set_exists(false) on one that existed): while it
    // is unchanged, the members a group saw all existing still exist.
    static uint64_t existenceEnds() { return _existenceEnds.load(std::memory_order_relaxed); }

protected:
    static void countExistenceEnd() { _existenceEnds.fetch_add(1, std::memory_order_relaxed); }

    FlxCameraListPtr _cameras;

private:
    static std::atomic<uint64_t> _existenceEnds;
};

using FlxBasicPtr = std::shared_ptr<FlxBasic>;

}  // namespace flixel
