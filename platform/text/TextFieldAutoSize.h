#pragma once

#include <cstdint>

namespace platform {

// How a text field sizes itself to its text: NONE keeps the size given; LEFT keeps the left edge
// and grows to the right (and down).
enum class TextFieldAutoSize : int32_t { CENTER = 0, LEFT = 1, NONE = 2, RIGHT = 3 };

}  // namespace platform
