#pragma once

#include <cstdint>

#include "engine/input/actions/FlxInputDevice.h"
#include "engine/input/actions/FlxInputDeviceID.h"
#include "engine/input/actions/FlxInputType.h"
#include "engine/util/IFlxDestroyable.h"

namespace flixel::input::actions {

class FlxAction;

// One source of input (a key, a button, a stick...) and the state in which it counts. The owning
// action calls update and then check once per tick.
class FlxActionInput : public util::IFlxDestroyable {
public:
    FlxActionInput(FlxInputType type_, FlxInputDevice device_, int32_t inputID_, int32_t trigger_,
                   int32_t deviceID_ = FlxInputDeviceID::FIRST_ACTIVE)
        : type(type_), device(device_), deviceID(deviceID_), inputID(inputID_), trigger(trigger_) {}
    ~FlxActionInput() override = default;

    FlxInputType type;
    FlxInputDevice device;
    int32_t deviceID;
    int32_t inputID;
    int32_t trigger;

    bool get_destroyed() const { return _destroyed; }

    virtual void update() {}
    void destroy() override { _destroyed = true; }
    // The asking action lets analog inputs hand it their values.
    virtual bool check(FlxAction* action) {
        (void)action;
        return false;
    }

    // Whether the actual state matches the wanted one: pressed also in the tick of the press,
    // released also in the tick of the release.
    static bool compareState(int32_t wanted, int32_t actual);

protected:
    bool _destroyed = false;
};

}  // namespace flixel::input::actions
