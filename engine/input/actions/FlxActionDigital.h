/*
 * Declares the yes-or-no action, whose inputs are joined by or: one passing input is enough for a
 * true answer. It leaves update to the base class, which calls the virtual check and so reaches
 * the callback as well.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/input/IFlxInput.h"
#include "engine/input/actions/FlxAction.h"
#include "engine/input/actions/FlxActionInputDigital.h"
#include "engine/input/actions/FlxInputDeviceID.h"

namespace flixel::input::actions {

// An on-or-off action; the callback runs on every check that answers true.
class FlxActionDigital : public FlxAction {
public:
    using Callback = std::function<void(FlxActionDigital*)>;

    // The name and callback are taken by value and moved into place, so a caller's temporary is
    // not copied again.
    explicit FlxActionDigital(std::string name_ = "", Callback callback_ = nullptr)
        : FlxAction(FlxInputType::DIGITAL, std::move(name_)), callback(std::move(callback_)) {}

    Callback callback;

    bool check() override;
    void destroy() override;

    FlxActionDigital& add(const std::shared_ptr<FlxActionInputDigital>& input);
    FlxActionDigital& addKey(int32_t key, int32_t trigger);
    // Without a gamepadID the input is created with FIRST_ACTIVE instead of one fixed gamepad.
    FlxActionDigital& addGamepad(int32_t inputID, int32_t trigger,
                                 int32_t gamepadID = FlxInputDeviceID::FIRST_ACTIVE);
    FlxActionDigital& addMouse(int32_t buttonID, int32_t trigger);
    FlxActionDigital& addMouseWheel(bool positive, int32_t trigger);
    FlxActionDigital& addInput(IFlxInput* input, int32_t trigger);
};

}  // namespace flixel::input::actions
