#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlxState.h"
#include "engine/group/FlxGroup.h"

class Character;

namespace flixel {
class FlxCamera;
class FlxObject;
}  // namespace flixel

namespace flixel::text {
class FlxText;
}

// The character offset editor, opened from a song: one character over a checkerboard with a black
// copy of it behind, the name of the animation shown and one line per animation with its draw
// offset. W and S pick an animation, the arrows nudge its offset (by 10 with Shift), Space
// replays it, E and Q zoom, I, J, K and L move the view. The offsets change in memory only:
// Escape goes back to the song and the edits are gone.
class AnimationDebug : public flixel::FlxState {
public:
    // The zoom E and Q stay within; at 0 the camera would fall back to its default zoom.
    static constexpr double kMinZoom = 0.1;
    static constexpr double kMaxZoom = 10;
    static constexpr double kZoomStep = 0.0025;  // per frame while E or Q is held
    static constexpr double kViewSpeed = 150;    // pixels per second while I, J, K or L is held

    static void resetStatics();

    std::shared_ptr<Character> dad;
    std::shared_ptr<Character> dadBG;
    std::shared_ptr<flixel::text::FlxText> textAnim;
    std::shared_ptr<flixel::group::FlxTypedGroup<flixel::text::FlxText>> dumbTexts;
    std::vector<std::string> animList;
    int32_t curAnim = 0;
    bool isDad = true;
    std::string daAnim;
    std::shared_ptr<flixel::FlxObject> camFollow;
    std::shared_ptr<flixel::FlxCamera> camHUD;
    std::shared_ptr<flixel::FlxCamera> camGame;
    std::vector<std::string> flippedChars = {"lomar"};

    explicit AnimationDebug(std::string daAnim = "dad");

    void create() override;
    void update(double elapsed) override;

    // One text line per animation ("idle: [-5,12]"); with pushList the names also go to animList.
    void genBoyOffsets(bool pushList = true);
    // Takes every offset line away, so the group ends empty.
    void updateTexts();

private:
    std::shared_ptr<Character> makeCharacter() const;
    void zoomView();
    void moveView();
    void changeSelection();
    void replaySelection();
    void nudgeSelection();
};
