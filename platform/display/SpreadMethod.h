/*
 * Choices for continuing a fill past its range: hold, mirror or repeat.
 */
#pragma once

namespace platform {

enum class SpreadMethod { PAD = 0, REFLECT = 1, REPEAT = 2 };

}  // namespace platform
