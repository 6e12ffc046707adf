/*
 * Adds a callback to the shared once-per-tick check, for actions that only answer yes or no. Each
 * add method wraps its source, such as a key or a mouse button, in an input object and stores it
 * through addGenericInput, so the base check treats all sources alike.
 */
#include "engine/input/actions/FlxActionDigital.h"

#include "engine/input/actions/FlxActionInputDigitalGamepad.h"
#include "engine/input/actions/FlxActionInputDigitalIFlxInput.h"
#include "engine/input/actions/FlxActionInputDigitalKeyboard.h"
#include "engine/input/actions/FlxActionInputDigitalMouse.h"
#include "engine/input/actions/FlxActionInputDigitalMouseWheel.h"

namespace flixel::input::actions {

bool FlxActionDigital::check() {
    const bool result = FlxAction::check();
    // A cached true counts too: an update and then a check in one tick ask the inputs once but run
    // the callback twice.
    if (result && callback) {
        Callback cb = callback;  // the callback may clear or replace itself
        cb(this);
    }
    return result;
}

void FlxActionDigital::destroy() {
    // Clearing this before the inputs go keeps a late check from calling out of an action being
    // torn down.
    callback = nullptr;
    FlxAction::destroy();
}

FlxActionDigital& FlxActionDigital::add(const std::shared_ptr<FlxActionInputDigital>& input) {
    addGenericInput(input);
    return *this;
}

FlxActionDigital& FlxActionDigital::addKey(int32_t key, int32_t trigger) {
    addGenericInput(std::make_shared<FlxActionInputDigitalKeyboard>(key, trigger));
    return *this;
}

FlxActionDigital& FlxActionDigital::addGamepad(int32_t inputID, int32_t trigger, int32_t gamepadID) {
    addGenericInput(std::make_shared<FlxActionInputDigitalGamepad>(inputID, trigger, gamepadID));
    return *this;
}

FlxActionDigital& FlxActionDigital::addMouse(int32_t buttonID, int32_t trigger) {
    addGenericInput(std::make_shared<FlxActionInputDigitalMouse>(buttonID, trigger));
    return *this;
}

FlxActionDigital& FlxActionDigital::addMouseWheel(bool positive, int32_t trigger) {
    addGenericInput(std::make_shared<FlxActionInputDigitalMouseWheel>(positive, trigger));
    return *this;
}

FlxActionDigital& FlxActionDigital::addInput(IFlxInput* input, int32_t trigger) {
    // The raw pointer is passed on as given, with no null test here.
    addGenericInput(std::make_shared<FlxActionInputDigitalIFlxInput>(input, trigger));
    return *this;
}

}  // namespace flixel::input::actions
