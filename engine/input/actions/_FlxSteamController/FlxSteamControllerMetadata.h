/*
 * Holds the handle, set number and connection input of one controller, with -1 for a number not
 * yet known.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "engine/input/FlxInput.h"

namespace flixel::input::actions::_FlxSteamController {

// One known Steam controller.
struct FlxSteamControllerMetadata {
    int32_t handle = -1;
    int32_t actionSet = -1;
    bool active = false;
    // Copying a record shares this input object instead of duplicating it.
    std::shared_ptr<FlxInput> connected = std::make_shared<FlxInput>(0);
};

}  // namespace flixel::input::actions::_FlxSteamController
