/*
 * One windowed and two full-screen states; NORMAL is 2, not zero.
 */
#pragma once

namespace platform {

enum class StageDisplayState { FULL_SCREEN = 0, FULL_SCREEN_INTERACTIVE = 1, NORMAL = 2 };

}  // namespace platform
