#pragma once

#include <memory>
#include <string>

#include "engine/input/FlxInput.h"
#include "engine/input/actions/FlxActionInputDigital.h"

namespace flixel::input::actions {

// A logical gamepad input on one gamepad (by id), the first active one, or all of them.
class FlxActionInputDigitalGamepad : public FlxActionInputDigital {
public:
    FlxActionInputDigitalGamepad(int32_t inputID_, int32_t trigger_,
                                 int32_t gamepadID = FlxInputDeviceID::FIRST_ACTIVE)
        : FlxActionInputDigital(FlxInputDevice::GAMEPAD, inputID_, trigger_, gamepadID),
          input(std::make_unique<FlxInput>(inputID_)) {}

    std::unique_ptr<FlxInput> input;

    void update() override;
    bool check(FlxAction* action) override;
    std::string toString() const;
};

}  // namespace flixel::input::actions
