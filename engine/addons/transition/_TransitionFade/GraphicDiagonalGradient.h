#pragma once

#include <cstdint>
#include <memory>

namespace platform {
class BitmapData;
}

namespace flixel::addons::transition::_TransitionFade {

// The soft diagonal edge of a diagonal fade: 128 x 128 opaque grey whose value depends on x + y,
// white up to 84, falling smoothly to black at 170 and beyond.
class GraphicDiagonalGradient {
public:
    static constexpr const char* resourceName =
        "__ASSET__:bitmap_flixel_addons_transition__TransitionFade_GraphicDiagonalGradient";
    static constexpr const char* assetKey = "flixel/images/transitions/diagonal_gradient.png";

    // The picture whatever the arguments; null (logged) when the engine image is missing.
    static std::shared_ptr<platform::BitmapData> create(int32_t width = 0, int32_t height = 0);
};

}  // namespace flixel::addons::transition::_TransitionFade
