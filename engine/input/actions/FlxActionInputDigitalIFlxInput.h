#pragma once

#include "engine/input/IFlxInput.h"
#include "engine/input/actions/FlxActionInputDigital.h"

namespace flixel::input::actions {

// Any object with the four-state interface; the object is not owned and must outlive the input
// (or the input be destroyed first).
class FlxActionInputDigitalIFlxInput : public FlxActionInputDigital {
public:
    FlxActionInputDigitalIFlxInput(IFlxInput* input_, int32_t trigger_)
        : FlxActionInputDigital(FlxInputDevice::IFLXINPUT_OBJECT, 0, trigger_), input(input_) {}

    IFlxInput* input;

    bool check(FlxAction* action) override;
    void destroy() override {
        FlxActionInputDigital::destroy();
        input = nullptr;
    }
};

}  // namespace flixel::input::actions
