/*
 * Translates between the names of logical gamepad inputs and their numeric ids. Both directions
 * come from the single table kNames, so a new id needs one entry there to work both ways. Each
 * lookup map is built from the table on first use and then kept. NONE is left out of the table and
 * serves as the answer for names that are not found.
 */
#include "engine/input/gamepad/FlxGamepadInputID.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <utility>

namespace flixel::input::gamepad {

namespace {

using ID = FlxGamepadInputID;

// Every named id except NONE.
const std::pair<const char*, int32_t> kNames[] = {
    {"ANY", ID::ANY},
    {"A", ID::A},
    {"B", ID::B},
    {"X", ID::X},
    {"Y", ID::Y},
    {"LEFT_SHOULDER", ID::LEFT_SHOULDER},
    {"RIGHT_SHOULDER", ID::RIGHT_SHOULDER},
    {"BACK", ID::BACK},
    {"START", ID::START},
    {"LEFT_STICK_CLICK", ID::LEFT_STICK_CLICK},
    {"RIGHT_STICK_CLICK", ID::RIGHT_STICK_CLICK},
    {"GUIDE", ID::GUIDE},
    {"DPAD_UP", ID::DPAD_UP},
    {"DPAD_DOWN", ID::DPAD_DOWN},
    {"DPAD_LEFT", ID::DPAD_LEFT},
    {"DPAD_RIGHT", ID::DPAD_RIGHT},
    {"LEFT_TRIGGER_BUTTON", ID::LEFT_TRIGGER_BUTTON},
    {"RIGHT_TRIGGER_BUTTON", ID::RIGHT_TRIGGER_BUTTON},
    {"LEFT_TRIGGER", ID::LEFT_TRIGGER},
    {"RIGHT_TRIGGER", ID::RIGHT_TRIGGER},
    {"LEFT_ANALOG_STICK", ID::LEFT_ANALOG_STICK},
    {"RIGHT_ANALOG_STICK", ID::RIGHT_ANALOG_STICK},
    {"DPAD", ID::DPAD},
    {"TILT_PITCH", ID::TILT_PITCH},
    {"TILT_ROLL", ID::TILT_ROLL},
    {"POINTER_X", ID::POINTER_X},
    {"POINTER_Y", ID::POINTER_Y},
    {"EXTRA_0", ID::EXTRA_0},
    {"EXTRA_1", ID::EXTRA_1},
    {"EXTRA_2", ID::EXTRA_2},
    {"EXTRA_3", ID::EXTRA_3},
    {"LEFT_STICK_DIGITAL_UP", ID::LEFT_STICK_DIGITAL_UP},
    {"LEFT_STICK_DIGITAL_RIGHT", ID::LEFT_STICK_DIGITAL_RIGHT},
    {"LEFT_STICK_DIGITAL_DOWN", ID::LEFT_STICK_DIGITAL_DOWN},
    {"LEFT_STICK_DIGITAL_LEFT", ID::LEFT_STICK_DIGITAL_LEFT},
    {"RIGHT_STICK_DIGITAL_UP", ID::RIGHT_STICK_DIGITAL_UP},
    {"RIGHT_STICK_DIGITAL_RIGHT", ID::RIGHT_STICK_DIGITAL_RIGHT},
    {"RIGHT_STICK_DIGITAL_DOWN", ID::RIGHT_STICK_DIGITAL_DOWN},
    {"RIGHT_STICK_DIGITAL_LEFT", ID::RIGHT_STICK_DIGITAL_LEFT},
};

// The static local is filled once, on the first call, and its initialization is thread-safe in
// C++. The returned reference stays valid until program exit.
const std::unordered_map<std::string, int32_t>& fromStringMap() {
    static const std::unordered_map<std::string, int32_t> map = [] {
        std::unordered_map<std::string, int32_t> m;
        for (const auto& [name, id] : kNames) m.emplace(name, id);
        return m;
    }();
    return map;
}

// emplace keeps the first entry for a key, so if two names ever shared an id, the one listed
// earlier in kNames would be its name.
const std::unordered_map<int32_t, std::string>& toStringMap() {
    static const std::unordered_map<int32_t, std::string> map = [] {
        std::unordered_map<int32_t, std::string> m;
        for (const auto& [name, id] : kNames) m.emplace(id, name);
        return m;
    }();
    return map;
}

}  // namespace

// Case does not matter: "dpad_up" becomes "DPAD_UP" and is found. Nothing else is normalized, so
// "dpad up" with a space gives NONE. The text "NONE" also gives NONE, so a caller cannot tell it
// from an unknown name.
int32_t FlxGamepadInputID::fromString(const std::string& name) {
    std::string upper = name;
    // Taking unsigned char matters, because toupper is undefined for negative values other than
    // EOF, which a plain char can hold.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const auto& map = fromStringMap();
    auto it = map.find(upper);
    return it == map.end() ? NONE : it->second;
}

// An id outside the table, such as NONE, gives nullopt and not an empty string.
std::optional<std::string> FlxGamepadInputID::toString(int32_t id) {
    const auto& map = toStringMap();
    auto it = map.find(id);
    if (it == map.end()) return std::nullopt;
    return it->second;
}

}  // namespace flixel::input::gamepad
