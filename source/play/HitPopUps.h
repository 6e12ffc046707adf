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

namespace flixel {
class FlxBasic;
class FlxCamera;
namespace graphics {
class FlxGraphic;
}
namespace text {
class FlxText;
}
}  // namespace flixel

// What the hit pop-ups ask of the screen they stand in; the pop-ups hold this view, not the screen.
class PopUpScreen {
public:
    virtual void addToScene(const std::shared_ptr<flixel::FlxBasic>& basic) = 0;
    // Takes off the scene, closing the gap in its members.
    virtual void takeOffScene(const std::shared_ptr<flixel::FlxBasic>& basic) = 0;
    // The HUD's camera (null while the screen has none).
    virtual std::shared_ptr<flixel::FlxCamera> hudCamera() const = 0;
    // The timing text shown now (the screen's `currentTimingShown`, null when none) and the
    // updates it has been up (`timeShown`).
    virtual std::shared_ptr<flixel::text::FlxText>& timingText() = 0;
    virtual int32_t& timingTextAge() = 0;

protected:
    ~PopUpScreen() = default;
};

// The pop-ups of a hit on the song screen: the rating picture, "combo", the combo's digits and
// the timing text, flying off and fading out. The screen owns one; the sprites and texts are
// reused (a faded one goes back to a free list) and their pictures are resolved once per screen, so
// showing a hit allocates nothing once warm. The fades name the pop-ups by a serial number, never
// by a pointer they keep, and do nothing more once the pop-ups (and their screen) are gone.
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

    explicit HitPopUps(PopUpScreen& screen);
    ~HitPopUps();
    HitPopUps(const HitPopUps&) = delete;
    HitPopUps& operator=(const HitPopUps&) = delete;

    void show(const Hit& hit);
    // Decodes the stage's pictures (and makes a timing text) while the scene is built, not at the
    // first hit.
    void preload(bool pixel);
    // The pictures preload looks up (the stage's look: pixel or not).
    static std::vector<std::string> pictureIds(bool pixel);
    // The screen ends: the kept sprites and texts are destroyed and the pictures let go.
    void destroy();

    // The ends of a hit's fades: the rating leaves the screen; the combo sprite goes back, and so
    // does the timing text once it has been up 20 updates.
    void clearRating(const std::shared_ptr<flixel::FlxSprite>& rating);
    void clearCombo(const std::shared_ptr<flixel::FlxSprite>& comboSpr);
    void release(const std::shared_ptr<flixel::FlxSprite>& sprite);

private:
    // The picture slots: the four ratings in the table's order, combo, then the digits 0-9.
    static constexpr int kCombo = 4;
    static constexpr int kDigit0 = 5;
    static constexpr int kKinds = 15;
    static std::string pictureId(int kind, bool pixel);

    // The live pop-ups of a serial number (null once they are gone).
    static HitPopUps* bySerial(uint32_t serial);

    std::shared_ptr<flixel::FlxSprite> placeRating(const Hit& hit);
    void styleTimingText(const Hit& hit);
    std::shared_ptr<flixel::FlxSprite> placeCombo(const flixel::FlxSprite& rating, bool pixel);
    void sizeAndCamera(bool pixel, flixel::FlxSprite& rating, flixel::FlxSprite& comboSpr);
    void showDigits(const Hit& hit, const flixel::FlxSprite& rating);
    void fadeRatingAndCombo(const std::shared_ptr<flixel::FlxSprite>& rating,
                            const std::shared_ptr<flixel::FlxSprite>& comboSpr);

    // Takes the timing text off the screen and finishes with it: kept for a later hit when nothing
    // else holds it (no one can tell it from a new one), destroyed otherwise.
    void retireTimingText();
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

    PopUpScreen& _screen;
    uint32_t _serial = 0;
    std::vector<std::shared_ptr<flixel::text::FlxText>> _timingSpares;
    std::vector<std::shared_ptr<flixel::FlxSprite>> _free;
    // [pixel][kind]
    std::array<std::array<std::shared_ptr<flixel::graphics::FlxGraphic>, kKinds>, 2> _graphics;
    std::shared_ptr<flixel::FlxCameraList> _cameras;
    platform::Dynamic _fadeTo;
};
