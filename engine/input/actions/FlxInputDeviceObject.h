/*
 * Pairs a device kind with an id and an optional model name, for passing around or printing.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/input/actions/FlxInputDevice.h"

namespace flixel::input::actions {

// A description of one device.
struct FlxInputDeviceObject {
    FlxInputDeviceObject(FlxInputDevice device_, int32_t id_, std::string model_ = "")
        : device(device_), id(id_), model(std::move(model_)) {}

    FlxInputDevice device;
    int32_t id;
    std::string model;

    std::string toString() const {
        // The qualifier is needed because this member function hides the namespace's toString.
        // Output looks like {device:GAMEPAD,id:0,model:}.
        return std::string("{device:") + actions::toString(device) + ",id:" + std::to_string(id) +
               ",model:" + model + "}";
    }
};

}  // namespace flixel::input::actions
