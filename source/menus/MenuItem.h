#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/FlxSprite.h"
#include "engine/group/FlxSpriteGroup.h"

// One week title of the story menu: glides toward the slot of targetY and, once the week is
// chosen, flashes between its own colours and cyan.
class MenuItem : public flixel::group::FlxTypedSpriteGroup<flixel::FlxSprite> {
public:
    static constexpr uint32_t kFlashColor = 0xFF33FFFF;

    double targetY = 0;
    std::shared_ptr<flixel::FlxSprite> week;
    int32_t flashingInt = 0;
    bool isFlashing = false;
    // One flash period in update frames: a tenth of the frame rate at creation, at least 1.
    int32_t fakeFramerate = 1;

    MenuItem(double x, double y, int32_t weekNum = 0);

    void startFlashing() { isFlashing = true; }
    void update(double elapsed) override;

    // The flash period for a frame time; a zero, negative or very long frame gives 1.
    static int32_t flashPeriod(double frameSeconds);
};
