/*
 * Names two interpolation modes with fixed values, 0 and 1.
 */
#pragma once

namespace platform {

enum class InterpolationMethod { LINEAR_RGB = 0, RGB = 1 };

}  // namespace platform
