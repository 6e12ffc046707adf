/*
 * Gives draw batches their common defaults: reset() readies a batch for reuse, dispose() also
 * clears its type, and the base render() counts a draw call without drawing anything.
 */
#include "engine/graphics/tile/FlxDrawBaseItem.h"

#include "engine/graphics/FlxGraphic.h"

namespace flixel::graphics::tile {

int32_t FlxDrawBaseItem::drawCalls = 0;

void FlxDrawBaseItem::reset() {
    graphics = nullptr;
    antialiasing = false;
    next = nullptr;
}

void FlxDrawBaseItem::dispose() {
    graphics = nullptr;
    next = nullptr;
    type = std::nullopt;
}

void FlxDrawBaseItem::render(FlxCamera&) {
    ++drawCalls;
}

void FlxDrawBaseItem::addQuad(const frames::FlxFrame&, const platform::Matrix&,
                              const platform::ColorTransform*) {}

}  // namespace flixel::graphics::tile
