/*
 * Names the two shapes a gradient fill can take.
 */
#pragma once

namespace platform {

enum class GradientType { LINEAR = 0, RADIAL = 1 };

}  // namespace platform
