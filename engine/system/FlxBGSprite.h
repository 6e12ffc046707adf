#pragma once

#include "engine/core/FlxSprite.h"

namespace flixel::system {

// A sub-state's background in tile render mode: one pixel of its own, in the background colour,
// stretched over the whole view of each of its cameras.
class FlxBGSprite : public FlxSprite {
public:
    FlxBGSprite();

    void draw() override;
};

}  // namespace flixel::system
