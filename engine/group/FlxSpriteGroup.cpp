/*
 * Compiles the whole sprite group template once for plain sprites.
 */
#include "engine/group/FlxSpriteGroup.h"

namespace flixel::group {

template class FlxTypedSpriteGroup<FlxSprite>;

}  // namespace flixel::group
