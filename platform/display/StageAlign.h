/*
 * Anchor positions: four edges and four corners, with no centre.
 */
#pragma once

namespace platform {

enum class StageAlign { BOTTOM = 0, BOTTOM_LEFT, BOTTOM_RIGHT, LEFT, RIGHT, TOP, TOP_LEFT, TOP_RIGHT };

}  // namespace platform
