/*
 * Draws a background crowd that sways between two one-shot moves and can change its mood. Both
 * moods use the same two animation names, so dance needs no knowledge of the mood; addMoves
 * decides which atlas prefix the names stand for.
 */
#include "play/BackgroundGirls.h"

#include "content/Paths.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "platform/Trace.h"
#include "platform/assets/Assets.h"
#include "util/CoolUtil.h"

std::string BackgroundGirls::pictureId() {
    return Paths::getPath("images/weeb/bgFreaks.png", platform::AssetType::IMAGE, std::string("week6"));
}

BackgroundGirls::BackgroundGirls(double x_, double y_) : FlxSprite(x_, y_) {
    const Paths::Library lib(std::string("week6"));
    // Without its atlas the crowd is the placeholder square and has no moves to play.
    if (!platform::Assets::exists(pictureId())) {
        TRACE("Crowd atlas missing, drawn as the placeholder: weeb/bgFreaks");
        return;
    }
    if (auto frames_ = Paths::getSparrowAtlas("weeb/bgFreaks", lib)) {
        set_frames(frames_);
        addMoves("BG girls group");
        animation->play("danceLeft");
    }
}

// Frame 14 of each prefix belongs to neither move.
void BackgroundGirls::addMoves(const char* prefix) {
    if (!animation || !frames) return;
    animation->addByIndices("danceLeft", prefix, CoolUtil::numberArray(14), "", 24, false);
    animation->addByIndices("danceRight", prefix, CoolUtil::numberArray(30, 15), "", 24, false);
}

// Registers the second prefix under the names already in use, then dances at once so that the new
// frames show without waiting for the next beat. That call also flips danceDir, like any other
// move.
void BackgroundGirls::getScared() {
    addMoves("BG fangirls dissuaded");
    dance();
}

void BackgroundGirls::dance() {
    danceDir = !danceDir;
    if (animation) animation->play(danceDir ? "danceRight" : "danceLeft", true);
}
