/*
 * Offers a gamepad's analog values under fixed names, each getter passing its logical id to one of
 * three lookups. Nothing is cached, so each read asks the gamepad again.
 */
#pragma once

#include <cstdint>

#include "engine/input/gamepad/FlxGamepadInputID.h"

namespace flixel::input::gamepad {
class FlxGamepad;
}

namespace flixel::input::gamepad::lists {

// Stick, trigger and pointer values after the gamepad's dead zone.
class FlxGamepadAnalogValueList {
public:
    explicit FlxGamepadAnalogValueList(FlxGamepad* gamepad_) : gamepad(gamepad_) {}

    // Not owned: the list never deletes it, so the gamepad must outlive the list or be set to null
    // here.
    FlxGamepad* gamepad;

    double getAxis(int32_t id) const;
    double getXAxis(int32_t id) const;
    double getYAxis(int32_t id) const;

    // A stick id covers two axes, so the getter's choice of getXAxis or getYAxis picks one.
    double get_LEFT_STICK_X() const { return getXAxis(FlxGamepadInputID::LEFT_ANALOG_STICK); }
    double get_LEFT_STICK_Y() const { return getYAxis(FlxGamepadInputID::LEFT_ANALOG_STICK); }
    double get_RIGHT_STICK_X() const { return getXAxis(FlxGamepadInputID::RIGHT_ANALOG_STICK); }
    double get_RIGHT_STICK_Y() const { return getYAxis(FlxGamepadInputID::RIGHT_ANALOG_STICK); }
    // Triggers and pointer coordinates are single values with an id each, so they go through
    // getAxis.
    double get_LEFT_TRIGGER() const { return getAxis(FlxGamepadInputID::LEFT_TRIGGER); }
    double get_RIGHT_TRIGGER() const { return getAxis(FlxGamepadInputID::RIGHT_TRIGGER); }
    double get_POINTER_X() const { return getAxis(FlxGamepadInputID::POINTER_X); }
    double get_POINTER_Y() const { return getAxis(FlxGamepadInputID::POINTER_Y); }
};

}  // namespace flixel::input::gamepad::lists
