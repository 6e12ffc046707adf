#pragma once

#include <cstdint>

namespace platform {

// Paragraph alignment, numbered as the display kit numbers it.
enum class TextFormatAlign : int32_t { CENTER = 0, END = 1, JUSTIFY = 2, LEFT = 3, RIGHT = 4, START = 5 };

}  // namespace platform
