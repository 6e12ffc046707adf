#pragma once

#include <cstdint>

namespace flixel::input::actions {

// What the action manager does with its sets before each screen change.
enum class ResetPolicy : int32_t { NONE, ALL_SETS, DEFAULT_SET_ONLY };

}  // namespace flixel::input::actions
