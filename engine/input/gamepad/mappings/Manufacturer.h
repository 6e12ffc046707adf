#pragma once

#include <cstdint>

namespace flixel::input::gamepad::mappings {

// The maker of a device; nothing assigns one yet.
enum class Manufacturer : int32_t { GooglePepper, AdobeWindows, Unknown };

}  // namespace flixel::input::gamepad::mappings
