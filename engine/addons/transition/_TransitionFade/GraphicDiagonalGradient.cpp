/*
 * Loads the engine's embedded gradient picture by its asset key; the size arguments are unnamed
 * and change nothing.
 */
#include "engine/addons/transition/_TransitionFade/GraphicDiagonalGradient.h"

#include "engine/addons/transition/EmbeddedImage.h"

namespace flixel::addons::transition::_TransitionFade {

std::shared_ptr<platform::BitmapData> GraphicDiagonalGradient::create(int32_t, int32_t) {
    return loadEmbeddedImage(assetKey);
}

}  // namespace flixel::addons::transition::_TransitionFade
