#pragma once

#include <cstdint>

namespace flixel::addons::ui {

// The widest tooltip border drawn; a larger one is drawn this wide, and a layout asking for more
// is refused when it is read (as is a text width past the picture side limit).
inline constexpr double kMaxTooltipBorder = 1024;
// The most pixels a tooltip's box picture has.
inline constexpr int64_t kMaxTooltipBoxPixels = int64_t(1) << 24;

}  // namespace flixel::addons::ui
