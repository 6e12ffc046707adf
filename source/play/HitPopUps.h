#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FlxSprite.h"
#include "platform/Dynamic.h"
#include "scoring/Judgement.h"

class PlayState;

namespace flixel {
class FlxCamera;
namespace graphics {
class FlxGraphic;
}
namespace text {
class FlxText;
}
}  // namespace flixel

// The pop-ups of a hit on the song screen: the rating picture, "combo", the combo's digits and
// the timing text (the screen's `currentTimingShown`), flying off and fading out. The screen owns
// one; the sprites and texts are reused (a faded one goes back to a free list) and their pictures
// are resolved once per screen, so showing a hit allocates nothing once warm. The fades name the
// screen by its serial number, never by a pointer they keep.
class HitPopUps {
public:
    // What one hit shows.
    struct Hit {
        // The judgement, none for a recorded name outside the table (shown by its picture name).
        std::optional<Rating> rating;
        const std::string& name;
        // The timing text's value, in ms.
        double msTiming;
        // The chain before this hit.
        int32_t combo;
        bool pixel;
        // In bot play the rating and the timing text stay off the screen.
        bool hidden;
    };

    HitPopUps() = default;
    HitPopUps(const HitPopUps&) = delete;
    HitPopUps& operator=(const HitPopUps&) = delete;

    void show(PlayState& screen, const Hit& hit);
    // Decodes the stage's pictures (and makes a timing text) while the scene is built, not at the
    // first hit.
    void preload(bool pixel);
    // The screen ends: the kept sprites and texts are destroyed and the pictures let go.
    void destroy();

    // The ends of a hit's fades: the rating leaves the screen; the combo sprite goes back, and so
    // does the timing text once it has been up 20 updates.
    void clearRating(PlayState& screen, const std::shared_ptr<flixel::FlxSprite>& rating);
    void clearCombo(PlayState& screen, const std::shared_ptr<flixel::FlxSprite>& comboSpr);
    void release(const std::shared_ptr<flixel::FlxSprite>& sprite);

private:
    // The picture slots: the four ratings in the table's order, combo, then the digits 0-9.
    static constexpr int kCombo = 4;
    static constexpr int kDigit0 = 5;
    static constexpr int kKinds = 15;

    std::shared_ptr<flixel::FlxSprite> placeRating(const Hit& hit);
    void styleTimingText(PlayState& screen, const Hit& hit);
    std::shared_ptr<flixel::FlxSprite> placeCombo(PlayState& screen, const flixel::FlxSprite& rating,
                                                  bool pixel);
    void sizeAndCamera(PlayState& screen, bool pixel, flixel::FlxSprite& rating, flixel::FlxSprite& comboSpr);
    void showDigits(PlayState& screen, const Hit& hit, const flixel::FlxSprite& rating);
    void fadeRatingAndCombo(PlayState& screen, const std::shared_ptr<flixel::FlxSprite>& rating,
                            const std::shared_ptr<flixel::FlxSprite>& comboSpr);

    // Takes the timing text off the screen and finishes with it: kept for a later hit when nothing
    // else holds it (no one can tell it from a new one), destroyed otherwise.
    void retireTimingText(PlayState& screen);
    // A timing text as a new one starts ("0ms" at 0, 0, automatic width), for a hit that will show
    // `shown`.
    std::shared_ptr<flixel::text::FlxText> takeTimingText(const std::string& shown);
    // A pop-up sprite showing `name` (kind is its slot, -1 for a picture outside the set).
    std::shared_ptr<flixel::FlxSprite> take(int kind, bool pixel, const std::string& name);
    // The picture of a pop-up kind, looked up once and held (with onlyIfThere, a picture the
    // content does not have is not asked for).
    const std::shared_ptr<flixel::graphics::FlxGraphic>& graphic(int kind, bool pixel, bool onlyIfThere);
    // Gives back the hold on a picture and forgets the handle.
    static void unpin(std::shared_ptr<flixel::graphics::FlxGraphic>& graphic);

    std::vector<std::shared_ptr<flixel::text::FlxText>> _timingSpares;
    std::vector<std::shared_ptr<flixel::FlxSprite>> _free;
    // [pixel][kind]
    std::array<std::array<std::shared_ptr<flixel::graphics::FlxGraphic>, kKinds>, 2> _graphics;
    std::shared_ptr<flixel::FlxCameraList> _cameras;
    platform::Dynamic _fadeTo;
};
