/*
 * Builds the row of four arrows for one side of the play field. Each pass of the loop creates a
 * sprite, loads either the pixel or the normal skin with its static, pressed and confirm
 * animations, and then places it. Outside story mode the arrow also fades in. The finished sprite
 * is shared by its side's group and the common strumLineNotes group.
 */
#include <memory>

#include "content/Paths.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/reflect/Registry.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/misc/VarTween.h"
#include "play/PlayState.h"
#include "play/PlayStateChangeables.h"

using flixel::FlxG;
using Indices = flixel::animation::FlxAnimationController::Indices;
using flixel::FlxSprite;

namespace {

// Frame numbers within the pixel sheet. Lane i rests on frame i, is pressed with i + 4 and i + 8,
// and confirms with i + 12 and i + 16.
struct PixelLane {
    int32_t staticFrame;
    std::array<int32_t, 2> pressed;
    std::array<int32_t, 2> confirm;
    double confirmRate;
};
// The up lane's confirm runs at 12 frames a second, the others at 24.
constexpr PixelLane kPixelLanes[4] = {
    {0, {4, 8}, {12, 16}, 24},
    {1, {5, 9}, {13, 17}, 24},
    {2, {6, 10}, {14, 18}, 12},
    {3, {7, 11}, {15, 19}, 24},
};

// Frame name prefixes in the normal atlas; each must match the names there for its animation to
// have frames.
struct NormalLane {
    const char* staticPrefix;
    const char* pressed;
    const char* confirm;
};
// The up lane shows the atlas's fourth static frame and the right lane its third.
constexpr NormalLane kNormalLanes[4] = {
    {"arrow static instance 1", "left press instance 1", "left confirm instance 1"},
    {"arrow static instance 2", "down press instance 1", "down confirm instance 1"},
    {"arrow static instance 4", "up press instance 1", "up confirm instance 1"},
    {"arrow static instance 3", "right press instance 1", "right confirm instance 1"},
};

}  // namespace

// The side number also scales the horizontal position, so it should be 0 or 1. Each call adds new
// arrows and does not clear earlier ones.
void PlayState::generateStaticArrows(int32_t player) {
    for (int32_t i = 0; i < 4; ++i) {
        // Optimize leaves the side of player 0 without arrows.
        if (PlayStateChangeables::Optimize && player == 0) continue;
        auto babyArrow = std::make_shared<FlxSprite>(0, strumLine ? strumLine->y : 0);

        if (Note::noteStyle() == "pixel") {
            babyArrow->loadGraphic(Paths::image("weeb/pixelUI/arrows-pixels"), true, 17, 17);
            babyArrow->animation->add("green", Indices{6});
            babyArrow->animation->add("red", Indices{7});
            babyArrow->animation->add("blue", Indices{5});
            babyArrow->animation->add("purplel", Indices{4});
            // The size is cut to whole pixels: a 17 pixel frame at a zoom of 6 becomes 102 wide.
            babyArrow->setGraphicSize(static_cast<int32_t>(babyArrow->get_width() * daPixelZoom));
            babyArrow->updateHitbox();
            babyArrow->set_antialiasing(false);

            const PixelLane& lane = kPixelLanes[i];
            babyArrow->set_x(babyArrow->x + Note::swagWidth * i);
            babyArrow->animation->add("static", Indices{lane.staticFrame});
            babyArrow->animation->add("pressed", Indices{lane.pressed[0], lane.pressed[1]}, 12, false);
            babyArrow->animation->add("confirm", Indices{lane.confirm[0], lane.confirm[1]}, lane.confirmRate,
                                      false);
        } else {
            babyArrow->set_frames(Paths::getSparrowAtlas("NOTE_assets"));
            babyArrow->animation->addByPrefix("green", "arrow static instance 1");
            babyArrow->animation->addByPrefix("blue", "arrow static instance 2");
            babyArrow->animation->addByPrefix("purple", "arrow static instance 3");
            babyArrow->animation->addByPrefix("red", "arrow static instance 4");
            babyArrow->set_antialiasing(true);
            babyArrow->setGraphicSize(static_cast<int32_t>(babyArrow->get_width() * 0.7));

            const NormalLane& lane = kNormalLanes[i];
            babyArrow->set_x(babyArrow->x + Note::swagWidth * i);
            babyArrow->animation->addByPrefix("static", lane.staticPrefix);
            babyArrow->animation->addByPrefix("pressed", lane.pressed, 24, false);
            babyArrow->animation->addByPrefix("confirm", lane.confirm, 24, false);
        }

        babyArrow->updateHitbox();
        // A zero scroll factor keeps the arrow fixed while the camera scrolls.
        babyArrow->scrollFactor->set(0, 0);

        if (!isStoryMode) {
            // The resting height is saved before the arrow is raised by 10 pixels, so the tween
            // can bring it back there.
            const double finalY = babyArrow->y;
            babyArrow->set_y(babyArrow->y - 10);
            babyArrow->set_alpha(0);
            flixel::tweens::TweenOptions options;
            options.ease = flixel::tweens::FlxEase::circOut;
            // The lanes start at 0.5, 0.7, 0.9 and 1.1 seconds, so the last fade ends after 2.1.
            options.startDelay = 0.5 + 0.2 * i;
            flixel::tweens::FlxTween::tween(
                babyArrow, flixel::reflect::record({{"y", finalY}, {"alpha", 1.0}}), 1, std::move(options));
        }

        babyArrow->ID = i;
        (player == 0 ? cpuStrums : playerStrums)->add(babyArrow);
        babyArrow->animation->play("static");
        // On a 1280 pixel wide screen, player 1 starts at 50 + 640 = 690 and player 0 at 50, plus
        // the lane spacing already set. Optimize then moves player 1 to 415.
        babyArrow->set_x(babyArrow->x + 50 + FlxG::width / 2.0 * player);
        if (PlayStateChangeables::Optimize) babyArrow->set_x(babyArrow->x - 275);

        // Runs after the static animation has begun, because the offsets depend on the current
        // frame's size.
        for (const auto& spr : cpuStrums->members)
            if (spr) spr->centerOffsets();

        strumLineNotes->add(babyArrow);
    }
}
