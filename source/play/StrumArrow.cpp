/*
 * Dresses an existing sprite as one lane's strum arrow, reading the atlas, colours and lane
 * prefixes from the caller's table.
 */
#include "play/StrumArrow.h"

#include <string>

#include "content/Paths.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "play/Note.h"

void makeStrumArrow(flixel::FlxSprite& arrow, int32_t lane, const StrumLanes& table) {
    arrow.set_frames(table.library ? Paths::getSparrowAtlas("NOTE_assets", std::string(table.library))
                                   : Paths::getSparrowAtlas("NOTE_assets"));
    for (const StrumLanes::Colour& colour : table.colours)
        arrow.animation->addByPrefix(colour.name, colour.prefix);
    arrow.set_antialiasing(true);
    // The width comes from the atlas frames, so they must be set first; the cast drops the
    // fraction, as 157 * 0.7 = 109.9 gives 109.
    arrow.setGraphicSize(static_cast<int32_t>(arrow.get_width() * 0.7));

    // The index is used as it comes, so lane must be 0 to 3.
    const StrumLanes::Lane& row = table.lanes[static_cast<size_t>(lane)];
    // Added to the current x, so a second call would shift the arrow again; lane 0 stays in place.
    arrow.set_x(arrow.x + Note::swagWidth * lane);
    arrow.animation->addByPrefix("static", row.staticPrefix);
    arrow.animation->addByPrefix("pressed", row.pressed, 24, false);
    arrow.animation->addByPrefix("confirm", row.confirm, 24, false);
}
