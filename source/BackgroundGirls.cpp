/*
 * Builds a crowd sprite whose two moves are halves of one frame sequence, and flips between them
 * on each dance call. getScared registers the same two move names from another prefix, so dance
 * never needs to know the mood.
 */
#include "BackgroundGirls.h"

#include <numeric>

#include "Paths.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "platform/Trace.h"
#include "platform/assets/Assets.h"

namespace {

flixel::animation::FlxAnimationController::Indices range(int32_t first, int32_t last) {
    // Both ends count: range(0, 13) gives 14 indices. last must not fall more than one below
    // first, or the negative count turns into a huge size.
    flixel::animation::FlxAnimationController::Indices out(static_cast<size_t>(last - first + 1));
    std::iota(out.begin(), out.end(), first);
    return out;
}

}  // namespace

BackgroundGirls::BackgroundGirls(double x, double y) : FlxSprite(x, y) {
    const Paths::Library lib(std::string("week6"));
    // Without its atlas the crowd is the placeholder square and has no moves to play.
    if (!platform::Assets::exists(Paths::getPath("images/weeb/bgFreaks.png", platform::AssetType::IMAGE, lib))) {
        TRACE("Crowd atlas missing, drawn as the placeholder: weeb/bgFreaks");
        return;
    }
    if (auto frames = Paths::getSparrowAtlas("weeb/bgFreaks", lib)) {
        // Frames go in before the moves, because addMoves returns early without them.
        set_frames(frames);
        addMoves("BG girls group");
        animation->play("danceLeft");
    }
}

// Frame 14 of each prefix belongs to neither move.
void BackgroundGirls::addMoves(const char* prefix) {
    // getScared can also reach this on a placeholder sprite.
    if (!animation || !frames) return;
    animation->addByIndices("danceLeft", prefix, range(0, 13), "", 24, false);
    animation->addByIndices("danceRight", prefix, range(15, 29), "", 24, false);
}

void BackgroundGirls::getScared() {
    addMoves("BG fangirls dissuaded");
    dance();
}

void BackgroundGirls::dance() {
    danceDir = !danceDir;
    if (animation) animation->play(danceDir ? "danceRight" : "danceLeft", true);
}
