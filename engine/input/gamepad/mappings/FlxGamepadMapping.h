#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/input/gamepad/FlxGamepadAnalogStick.h"
#include "engine/input/gamepad/FlxGamepadAttachment.h"
#include "engine/input/gamepad/mappings/Manufacturer.h"

namespace flixel::input::gamepad::mappings {

using StickPtr = std::shared_ptr<FlxGamepadAnalogStick>;

// One row of a model's table: a logical id, the raw id that serves it and the label the model
// shows for it (null: the base label). Both translations read the same rows; `way` says which.
struct MappingRow {
    enum Way : uint8_t {
        BOTH,        // getRawID(id) == raw and getID(raw) == id
        TO_RAW,      // only getRawID(id) == raw (an axis the model reads but never reports as pressed)
        LABEL_ONLY,  // only the label; the model has no raw id for the input
    };
    int32_t id;
    int32_t raw;
    const char* label = nullptr;
    Way way = BOTH;
};

// A device control past the standard layout (share or capture, paddles, touchpad) and the raw id
// the model reports it under. Controls a model does not list are not read, so they never land on
// the raw ids the model uses for its stick directions.
struct ControlRow {
    int32_t control;
    int32_t raw;
};

// Everything a model translates: its rows, its extended controls, and the static stick records
// whose direction ids getRawID answers with (the mapping's own stick fields serve getID).
struct MappingTable {
    std::span<const MappingRow> rows;
    std::span<const ControlRow> controls = {};
    const StickPtr* left = nullptr;
    const StickPtr* right = nullptr;
};

// Translation between one controller model's raw ids and the logical ids (FlxGamepadInputID),
// with the model's sticks, flipped and motion axes and input labels. Models give a table; getID,
// getRawID, getInputLabel and the control translation all read it. The base has none and maps
// nothing.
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

    // The raw id under which the gamepad keeps a device control, -1 for a control the model does
    // not read. The axes and standard buttons keep their index; extended controls need a row.
    int32_t getControlRawID(int32_t control) const;
    // The device control a raw id reads, -1 for raw ids that are no control (stick directions).
    int32_t getRawControl(int32_t rawID) const;

    // The table the translations read; null for a model without one.
    virtual const MappingTable* table() const { return nullptr; }

    // The base label of a logical id, or nothing for ids without one.
    static std::optional<std::string> baseLabel(int32_t id);

protected:
    // The translations of one table, for models that keep a table per attachment.
    int32_t idFromTable(const MappingTable& table, int32_t rawID) const;
    static int32_t rawFromTable(const MappingTable& table, int32_t id);
    // The label a table's own row gives the id, or null.
    static const char* labelFromTable(std::span<const MappingRow> rows, int32_t id);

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
