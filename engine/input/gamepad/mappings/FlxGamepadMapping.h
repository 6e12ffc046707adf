#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/gamepad/FlxGamepadAnalogStick.h"
#include "engine/input/gamepad/FlxGamepadAttachment.h"
#include "engine/input/gamepad/mappings/Manufacturer.h"

namespace flixel::input::gamepad::mappings {

using StickPtr = std::shared_ptr<FlxGamepadAnalogStick>;

// Translation between one controller model's raw ids and the logical ids (FlxGamepadInputID),
// with the model's sticks, flipped and motion axes and input labels. The base maps nothing.
// Models construct through create<T>(), since construction calls the virtual set_attachment and
// initValues, which only reach the model's overrides once the model object exists.
class FlxGamepadMapping {
public:
    FlxGamepadMapping() = default;
    virtual ~FlxGamepadMapping() = default;

    template <class T>
    static std::shared_ptr<T> create(std::optional<FlxGamepadAttachment> attachment = std::nullopt) {
        auto mapping = std::make_shared<T>();
        mapping->construct(attachment);
        return mapping;
    }

    bool supportsMotion = false;
    bool supportsPointer = false;
    StickPtr leftStick;
    StickPtr rightStick;
    FlxGamepadAttachment attachment = FlxGamepadAttachment::NONE;  // written through set_attachment
    std::optional<Manufacturer> manufacturer;

    virtual void initValues() {}
    virtual int32_t getID(int32_t rawID) const;
    virtual int32_t getRawID(int32_t id) const;
    virtual bool isAxisFlipped(int32_t axisID) const;
    virtual bool isAxisForMotion(int32_t axisID) const;
    virtual FlxGamepadAttachment set_attachment(FlxGamepadAttachment value);
    virtual std::optional<std::string> getInputLabel(int32_t id) const;

    // The left stick for LEFT_ANALOG_STICK, the right stick for RIGHT_ANALOG_STICK, else null.
    StickPtr getAnalogStick(int32_t id) const;

    // The base label of a logical id, or nothing for ids without one.
    static std::optional<std::string> baseLabel(int32_t id);

protected:
    // The stick-direction ids of the two sticks, compared in the order up, down, left, right of
    // the left stick and then of the right; NONE when the raw id is none of them.
    int32_t getStickDirectionID(int32_t rawID, bool includeRight = true) const;
    // The raw id of a stick-direction id from the model's own records; -1 for other ids.
    static int32_t getStickDirectionRawID(int32_t id, const StickPtr& left, const StickPtr& right);

private:
    void construct(std::optional<FlxGamepadAttachment> value) {
        if (value) set_attachment(*value);
        initValues();
    }
};

}  // namespace flixel::input::gamepad::mappings
