/*
 * Draws a stage dancer that swings between two one-shot animations cut from a single atlas prefix.
 * The constructor registers both moves when the atlas is there, and each call of dance flips
 * danceDir and plays the matching one.
 */
#include "play/BackgroundDancer.h"

#include "content/Paths.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "platform/Trace.h"
#include "platform/assets/Assets.h"
#include "util/CoolUtil.h"

std::string BackgroundDancer::pictureId() {
    return Paths::getPath("images/limo/limoDancer.png", platform::AssetType::IMAGE, std::string("week4"));
}

BackgroundDancer::BackgroundDancer(double x_, double y_) : FlxSprite(x_, y_) {
    const Paths::Library lib(std::string("week4"));
    // Without its atlas the dancer is the placeholder square and has no moves to play.
    if (!platform::Assets::exists(pictureId())) {
        TRACE("Dancer atlas missing, drawn as the placeholder: limo/limoDancer");
    } else if (auto frames_ = Paths::getSparrowAtlas("limo/limoDancer", lib)) {
        set_frames(frames_);
        // The left move takes frames 0 to 14 and the right move 15 to 29; at 24 frames a second
        // each lasts 15 / 24 = 0.625 seconds and then holds, as neither loops.
        animation->addByIndices("danceLeft", "bg dancer sketch PINK", CoolUtil::numberArray(15), "", 24,
                                false);
        animation->addByIndices("danceRight", "bg dancer sketch PINK", CoolUtil::numberArray(30, 15), "", 24,
                                false);
        animation->play("danceLeft");
    }
    set_antialiasing(true);
}

void BackgroundDancer::dance() {
    danceDir = !danceDir;
    if (animation) animation->play(danceDir ? "danceRight" : "danceLeft", true);
}
