/*
 * Adds x and y values and a callback to the shared once-per-tick check. The base check clears both
 * values and passes this action to its inputs, which lets them supply new ones; a true answer then
 * runs the callback. The add methods build an input for one kind of source and put it on the base
 * class's list.
 */
#include "engine/input/actions/FlxActionAnalog.h"

#include "engine/input/actions/FlxActionInputAnalogClickAndDragMouseMotion.h"
#include "engine/input/actions/FlxActionInputAnalogGamepad.h"
#include "engine/input/actions/FlxActionInputAnalogMouseMotion.h"
#include "engine/input/actions/FlxActionInputAnalogMousePosition.h"
#include "platform/Number.h"

namespace flixel::input::actions {

bool FlxActionAnalog::check() {
    const bool result = FlxAction::check();
    if (result && callback) {
        // The callback may replace or clear the member while it runs; the copy keeps the running
        // function alive.
        Callback cb = callback;
        cb(this);
    }
    return result;
}

void FlxActionAnalog::update() {
    _x.reset();
    _y.reset();
    check();
}

void FlxActionAnalog::destroy() {
    // With the callback dropped first, a check made while the inputs are being destroyed cannot
    // reach it.
    callback = nullptr;
    FlxAction::destroy();
}

std::string FlxActionAnalog::toString() const {
    auto text = [](const std::optional<double>& v) {
        // An axis without a value prints as null, which keeps it apart from a real reading of 0;
        // get_x and get_y give 0 for both.
        return v ? platform::formatFloat(*v) : std::string("null");
    };
    return std::string("FlxAction(") + actions::toString(type) + ") name:" + name + " x/y:" + text(_x) + "," +
           text(_y);
}

// Taking only analog inputs and returning the derived type lets calls be chained without losing
// the analog methods.
FlxActionAnalog& FlxActionAnalog::add(const std::shared_ptr<FlxActionInputAnalog>& input) {
    addGenericInput(input);
    return *this;
}

FlxActionAnalog& FlxActionAnalog::addGamepad(int32_t inputID, int32_t trigger, int32_t axis,
                                             int32_t gamepadID) {
    // Each call makes a new object, so repeating it with equal arguments adds a second input; the
    // pointer comparison in addGenericInput does not merge them.
    addGenericInput(std::make_shared<FlxActionInputAnalogGamepad>(inputID, trigger, axis, gamepadID));
    return *this;
}

FlxActionAnalog& FlxActionAnalog::addMouseMotion(int32_t trigger, int32_t axis, int32_t pixelsPerUnit,
                                                 double deadZone, bool invertY, bool invertX) {
    addGenericInput(std::make_shared<FlxActionInputAnalogMouseMotion>(trigger, axis, pixelsPerUnit, deadZone,
                                                                      invertY, invertX));
    return *this;
}

FlxActionAnalog& FlxActionAnalog::addMouseClickAndDragMotion(int32_t buttonID, int32_t trigger, int32_t axis,
                                                             int32_t pixelsPerUnit, double deadZone,
                                                             bool invertY, bool invertX) {
    // The button goes first here, ahead of the trigger, unlike in addMouseMotion.
    addGenericInput(std::make_shared<FlxActionInputAnalogClickAndDragMouseMotion>(
        buttonID, trigger, axis, pixelsPerUnit, deadZone, invertY, invertX));
    return *this;
}

FlxActionAnalog& FlxActionAnalog::addMousePosition(int32_t trigger, int32_t axis) {
    addGenericInput(std::make_shared<FlxActionInputAnalogMousePosition>(trigger, axis));
    return *this;
}

}  // namespace flixel::input::actions
