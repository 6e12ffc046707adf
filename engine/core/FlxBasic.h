#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/util/IFlxDestroyable.h"

namespace flixel {

class FlxCamera;
using FlxCameraList = std::vector<std::shared_ptr<FlxCamera>>;
// Camera lists have identity: a group hands its own list to its members while they draw, and
// an object without a list of its own reports the default list itself.
using FlxCameraListPtr = std::shared_ptr<FlxCameraList>;

// The root of every engine object that takes part in the frame. The four life flags are read
// directly and written through their virtual setters, so containers can pass changes on.
class FlxBasic : public util::IFlxDestroyable, public std::enable_shared_from_this<FlxBasic> {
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
    bool exists = true;   // written through set_exists
    int32_t flixelType = TYPE_BASIC;

    FlxBasic();
    virtual ~FlxBasic();
    FlxBasic(const FlxBasic&) = delete;
    FlxBasic& operator=(const FlxBasic&) = delete;

    void destroy() override;
    virtual void kill();
    virtual void revive();
    virtual void update(double elapsed);
    virtual void draw();

    virtual bool set_visible(bool value);
    virtual bool set_active(bool value);
    virtual bool set_exists(bool value);
    virtual bool set_alive(bool value);
    virtual std::shared_ptr<FlxCamera> set_camera(std::shared_ptr<FlxCamera> value);
    virtual FlxCameraListPtr set_cameras(FlxCameraListPtr value);

    // First own camera, else the first default camera, else null.
    std::shared_ptr<FlxCamera> get_camera() const;
    // Own list, else the default list itself (not a copy).
    const FlxCameraListPtr& get_cameras() const;

    virtual std::string toString() const;

protected:
    FlxCameraListPtr _cameras;
};

using FlxBasicPtr = std::shared_ptr<FlxBasic>;

}  // namespace flixel
