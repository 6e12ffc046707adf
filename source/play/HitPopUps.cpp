/*
 * Builds the rating, timing text, combo and digit sprites of a hit, tosses them up to fall again,
 * fades them and takes them back for reuse. show runs its steps in a fixed order, because the
 * text, combo and digits are placed from the rating and the digits use the camera list set during
 * sizing. When a fade ends, its callback hands the sprite to _free, where take finds it for a
 * later hit. Callbacks look their owner up by serial number, since a tween can outlive it. The
 * current timing text and its age belong to the screen; retired texts wait in _timingSpares.
 */
#include "play/HitPopUps.h"

#include <algorithm>

#include "characters/CharacterLook.h"
#include "content/Paths.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/reflect/Registry.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/misc/VarTween.h"
#include "platform/Number.h"
#include "platform/assets/Assets.h"
#include "scoring/Ratings.h"
#include "song/Conductor.h"
#include "util/RecordField.h"

using flixel::FlxG;
using flixel::FlxSprite;
using flixel::FlxSpritePtr;
using flixel::text::FlxText;

namespace {

// Without a generator the lower bound is returned, here and in randomFloat, so the pop-ups still
// move, but always alike.
int32_t randomInt(int32_t lo, int32_t hi) {
    return FlxG::random ? FlxG::random->int_(lo, hi) : lo;
}
double randomFloat(double lo, double hi) {
    return FlxG::random ? FlxG::random->float_(lo, hi) : lo;
}

// The pop-ups alive now, for the fades that name them by number.
std::vector<HitPopUps*>& livePopUps() {
    static std::vector<HitPopUps*> live;
    return live;
}

}  // namespace

HitPopUps::HitPopUps(PopUpScreen& screen) : _screen(screen) {
    static uint32_t lastSerial = 0;
    // A number is not given again the way a freed address can be, so a late callback cannot take a
    // newer object for its owner. Numbers start at 1.
    _serial = ++lastSerial;
    livePopUps().push_back(this);
}

HitPopUps::~HitPopUps() {
    auto& live = livePopUps();
    // From here on bySerial gives null for this number, and fades still running destroy their
    // sprites themselves.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// Null once the owner is gone, which callers must expect.
HitPopUps* HitPopUps::bySerial(uint32_t serial) {
    for (HitPopUps* p : livePopUps())
        if (p->_serial == serial) return p;
    return nullptr;
}

void HitPopUps::show(const Hit& hit) {
    // One record, made at the first hit, serves as the target of all the fades: alpha 0.
    if (!_fadeTo.isRecord()) {
        _fadeTo = flixel::reflect::record({{"alpha", 0}});
        _free.reserve(32);
    }
    auto rating = placeRating(hit);
    styleTimingText(hit);
    // A hidden hit goes through the same steps without showing its text and rating, so its sprites
    // come back to the free list in the same way.
    if (!hit.hidden) _screen.addToScene(_screen.timingText());
    auto comboSpr = placeCombo(*rating, hit.pixel);
    if (!hit.hidden) _screen.addToScene(rating);
    // Must run before showDigits, which gives the digits the camera list made here.
    sizeAndCamera(hit.pixel, *rating, *comboSpr);
    showDigits(hit, *rating);
    fadeRatingAndCombo(rating, comboSpr);
}

FlxSpritePtr HitPopUps::placeRating(const Hit& hit) {
    // A hit without a rating passes -1, and take then loads the picture by the hit's name.
    auto rating = take(hit.rating ? static_cast<int>(*hit.rating) : -1, hit.pixel, hit.name);
    rating->screenCenter();
    rating->set_y(rating->y - 50);
    // With a width of 1280 this is 704 - 125 = 579. A position saved by the player replaces both
    // coordinates below.
    rating->set_x(FlxG::width * 0.55 - 125);
    if (RecordField::truthy(RecordField::saved("changedHit"))) {
        rating->set_x(RecordField::toFloat(RecordField::saved("changedHitX")));
        rating->set_y(RecordField::toFloat(RecordField::saved("changedHitY")));
    }
    // y grows downwards, so the negative speed lifts the sprite and the acceleration pulls it
    // back. At a speed of 165 it turns after 165 / 550 = 0.3 s.
    rating->acceleration->set_y(550);
    rating->velocity->set_y(rating->velocity->get_y() - randomInt(140, 175));
    rating->velocity->set_x(rating->velocity->get_x() - randomInt(0, 10));
    return rating;
}

void HitPopUps::styleTimingText(const Hit& hit) {
    // The timing text of the previous hit is finished with once a newer one replaces it.
    retireTimingText();
    const std::string timingText = platform::formatFloat(hit.msTiming) + "ms";
    _screen.timingText() = takeTimingText(timingText);
    // The age counts the fade updates this text has been through, so a new text starts again at 0.
    _screen.timingTextAge() = 0;
    const auto& text = _screen.timingText();
    // Without a rating the text keeps its white, which takeTimingText restores on spares.
    if (hit.rating) text->set_color(flixel::util::FlxColor(rowOf(*hit.rating).timingColor));
    text->set_borderStyle(flixel::text::FlxTextBorderStyle::OUTLINE);
    text->set_borderSize(1);
    text->set_borderColor(flixel::util::FlxColor(0xFF000000u));
    text->set_text(timingText);
    text->set_size(20);
}

// Needs the timing text of this hit to be in place already, since it is moved here together with
// the combo sprite.
FlxSpritePtr HitPopUps::placeCombo(const FlxSprite& rating, bool pixel) {
    auto comboSpr = take(kCombo, pixel, "combo");
    comboSpr->screenCenter();
    comboSpr->set_x(rating.x);
    comboSpr->set_y(rating.y + 100);
    comboSpr->acceleration->set_y(600);
    comboSpr->velocity->set_y(comboSpr->velocity->get_y() - 150);

    const auto& text = _screen.timingText();
    text->screenCenter();
    text->set_x(comboSpr->x + 100);
    text->set_y(rating.y + 100);
    text->acceleration->set_y(600);
    text->velocity->set_y(text->velocity->get_y() - 150);
    comboSpr->velocity->set_x(comboSpr->velocity->get_x() + randomInt(1, 10));
    // Comes after the combo's own sideways speed is set, so that the text drifts along with it.
    text->velocity->set_x(text->velocity->get_x() + comboSpr->velocity->get_x());
    return comboSpr;
}

void HitPopUps::sizeAndCamera(bool pixel, FlxSprite& rating, FlxSprite& comboSpr) {
    const std::shared_ptr<flixel::FlxCamera> hud = _screen.hudCamera();
    // The one-camera list is shared by the pop-ups and made anew only when the HUD camera changes,
    // not at each hit.
    if (hud && (!_cameras || _cameras->front() != hud))
        _cameras = std::make_shared<flixel::FlxCameraList>(1, hud);
    const double zoom = CharacterLook::pixelZoom;
    // Pixel art is enlarged by the pixel zoom and left unsmoothed. Other pictures are drawn
    // smoothed at 0.7 of their size.
    if (pixel) {
        rating.setGraphicSize(static_cast<int32_t>(rating.get_width() * zoom * 0.7));
        comboSpr.setGraphicSize(static_cast<int32_t>(comboSpr.get_width() * zoom * 0.7));
    } else {
        rating.setGraphicSize(static_cast<int32_t>(rating.get_width() * 0.7));
        rating.set_antialiasing(true);
        comboSpr.setGraphicSize(static_cast<int32_t>(comboSpr.get_width() * 0.7));
        comboSpr.set_antialiasing(true);
    }
    // The hitboxes follow the new sizes, so this has to come after the scaling.
    _screen.timingText()->updateHitbox();
    comboSpr.updateHitbox();
    rating.updateHitbox();
    // Without a HUD camera the sprites keep the null list that take leaves on reused ones.
    if (hud) {
        _screen.timingText()->set_cameras(_cameras);
        comboSpr.set_cameras(_cameras);
        rating.set_cameras(_cameras);
    }
}

// A combo of 7 is shown as 007 and 1234 with all four digits. The combo must not be negative,
// because each character is turned into a picture kind by its distance from '0'.
void HitPopUps::showDigits(const Hit& hit, const FlxSprite& rating) {
    // At least three digits.
    std::string digits = platform::formatInt(hit.combo);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');

    // The fades' callbacks hold the pop-ups' number and the sprite they end; the sprite is the
    // tween's own object, which the tween keeps alive until its end has run.
    const uint32_t serial = _serial;
    const bool onHud = _screen.hudCamera() != nullptr;
    for (size_t i = 0; i < digits.size(); ++i) {
        auto numScore = take(kDigit0 + (digits[i] - '0'), hit.pixel, {});
        numScore->screenCenter();
        // Digits stand 43 pixels apart, starting 50 to the left of the rating: at -50, -7 and 36
        // for three of them.
        numScore->set_x(rating.x + 43.0 * static_cast<double>(i) - 50);
        numScore->set_y(rating.y + 100);
        if (onHud) numScore->set_cameras(_cameras);
        if (hit.pixel) {
            numScore->setGraphicSize(static_cast<int32_t>(numScore->get_width() * CharacterLook::pixelZoom));
        } else {
            numScore->set_antialiasing(true);
            numScore->setGraphicSize(static_cast<int32_t>(numScore->get_width() * 0.5));
        }
        numScore->updateHitbox();
        // Each digit gets its own fall, lift and drift, so the number breaks apart as it moves.
        numScore->acceleration->set_y(randomInt(200, 300));
        numScore->velocity->set_y(numScore->velocity->get_y() - randomInt(140, 160));
        numScore->velocity->set_x(randomFloat(-5, 5));
        _screen.addToScene(numScore);

        flixel::tweens::TweenOptions fade;
        // Twice the delay of the rating and combo: with a crochet of 500 the digits start fading
        // after 1 s and those after 0.5 s.
        fade.startDelay = Conductor::crochet * 0.002;
        // A finished digit leaves the screen and waits for the next hit.
        fade.onComplete = [serial, digit = numScore.get()](flixel::tweens::FlxTween&) {
            const auto sprite = std::static_pointer_cast<FlxSprite>(digit->shared_from_this());
            if (HitPopUps* popUps = bySerial(serial)) {
                // Off the scene before it is released, because the next take may hand the same
                // sprite out again.
                popUps->_screen.takeOffScene(sprite);
                popUps->release(sprite);
            } else {
                // With no owner there is no free list to return to, so the sprite is destroyed
                // here.
                sprite->destroy();
            }
        };
        flixel::tweens::FlxTween::tween(numScore, _fadeTo, 0.2, std::move(fade));
    }
}

void HitPopUps::fadeRatingAndCombo(const FlxSpritePtr& rating, const FlxSpritePtr& comboSpr) {
    const uint32_t serial = _serial;
    flixel::tweens::TweenOptions ratingFade;
    ratingFade.startDelay = Conductor::crochet * 0.001;
    ratingFade.onUpdate = [serial](flixel::tweens::FlxTween&) {
        HitPopUps* popUps = bySerial(serial);
        if (!popUps) return;
        // Looked up at each update, so the fade works on whichever text is current. Several
        // ratings fading at once all dim the same text, and faster.
        if (const auto& text = popUps->_screen.timingText()) {
            // A fixed 0.02 per update, not per second, so how far the text fades depends on the
            // frame rate.
            text->set_alpha(text->alpha - 0.02);
            popUps->_screen.timingTextAge()++;
        }
    };
    // The rating and the combo sprite fade together and end in the same tween step.
    ratingFade.onComplete = [serial, sprite = rating.get()](flixel::tweens::FlxTween&) {
        const auto ratingSpr = std::static_pointer_cast<FlxSprite>(sprite->shared_from_this());
        if (HitPopUps* popUps = bySerial(serial))
            popUps->clearRating(ratingSpr);
        else
            ratingSpr->destroy();
    };
    flixel::tweens::FlxTween::tween(rating, _fadeTo, 0.2, std::move(ratingFade));

    // Same delay and length as the rating's fade, but started after it, so clearCombo sees an age
    // that includes the rating's updates.
    flixel::tweens::TweenOptions comboFade;
    comboFade.startDelay = Conductor::crochet * 0.001;
    comboFade.onComplete = [serial, sprite = comboSpr.get()](flixel::tweens::FlxTween&) {
        const auto combo = std::static_pointer_cast<FlxSprite>(sprite->shared_from_this());
        if (HitPopUps* popUps = bySerial(serial))
            popUps->clearCombo(combo);
        else
            combo->destroy();
    };
    flixel::tweens::FlxTween::tween(comboSpr, _fadeTo, 0.2, std::move(comboFade));
}

void HitPopUps::clearRating(const FlxSpritePtr& rating) {
    // Also reached for the rating of a hidden hit, which show never put on the scene.
    _screen.takeOffScene(rating);
    release(rating);
}

void HitPopUps::clearCombo(const FlxSpritePtr& comboSpr) {
    // show does not put the combo sprite on the scene, so it needs no removal before its release.
    release(comboSpr);
    // After 20 updates the text has lost 0.4 of its alpha and is retired. A younger one stays
    // until a later combo fade or the next hit retires it.
    if (_screen.timingText() && _screen.timingTextAge() >= 20) retireTimingText();
}

void HitPopUps::retireTimingText() {
    // A reference to the screen's own pointer, so setting it to null at the end clears the
    // screen's text as well.
    auto& current = _screen.timingText();
    if (!current) return;
    _screen.takeOffScene(current);
    constexpr size_t kMostSpares = 8;
    // Kept as a spare only if nobody else holds it, since a reused text would change under the
    // other holder. It is taken off the scene first because a reference held there would count
    // too. Beyond eight spares it is destroyed.
    if (current.use_count() == 1 && _timingSpares.size() < kMostSpares)
        _timingSpares.push_back(std::move(current));
    else
        current->destroy();
    current = nullptr;
}

std::shared_ptr<FlxText> HitPopUps::takeTimingText(const std::string& shown) {
    if (_timingSpares.empty()) return std::make_shared<FlxText>(0, 0, 0, std::string("0ms"));
    // A spare that last showed a text of the same shape (signs and points in the same places, digits
    // anywhere else) is most likely as wide, so its picture is drawn over rather than made again.
    const auto sameShape = [&shown](const std::string& last) {
        // "-12.5ms" and "-98.1ms" have the same shape. "12.55ms" is as long but has a digit where
        // the sign stands, so it does not match.
        if (last.size() != shown.size()) return false;
        for (size_t i = 0; i < last.size(); ++i) {
            const bool digit = last[i] >= '0' && last[i] <= '9',
                       shownDigit = shown[i] >= '0' && shown[i] <= '9';
            if (digit != shownDigit || (!digit && last[i] != shown[i])) return false;
        }
        return true;
    };
    // Falls back to the last spare when no shape matches. With several matches the last one wins.
    size_t pick = _timingSpares.size() - 1;
    for (size_t i = 0; i < _timingSpares.size(); ++i)
        if (sameShape(_timingSpares[i]->text)) pick = i;
    // Moved out before the erase, which would otherwise drop the text.
    auto text = std::move(_timingSpares[pick]);
    _timingSpares.erase(_timingSpares.begin() + static_cast<std::ptrdiff_t>(pick));
    // Back to what a new text starts with; the caller sets the rest.
    text->set_text("0ms");
    text->set_color(flixel::util::FlxColor(0xFFFFFFFFu));
    text->set_alpha(1);
    text->set_x(0);
    text->set_y(0);
    text->velocity->set(0, 0);
    text->acceleration->set(0, 0);
    text->set_cameras(nullptr);
    return text;
}

// Reuses the sprite released last, or makes one when none is free. Position and size are not reset
// here, so callers must set both.
FlxSpritePtr HitPopUps::take(int kind, bool pixel, const std::string& name) {
    FlxSpritePtr sprite;
    if (_free.empty()) {
        sprite = std::make_shared<FlxSprite>();
    } else {
        sprite = std::move(_free.back());
        _free.pop_back();
        // Back to what a new sprite starts with; the caller sets the rest.
        sprite->set_alpha(1);
        sprite->velocity->set(0, 0);
        sprite->acceleration->set(0, 0);
        // Needed because a free sprite may come from a smoothed hit, and pixel hits do not set
        // this themselves.
        sprite->set_antialiasing(false);
        sprite->set_cameras(nullptr);
    }
    // Pictures found by name are not held in _graphics. The name "x" in pixel style becomes
    // "weeb/pixelUI/x-pixel".
    if (kind < 0) {
        const std::string part1 = pixel ? "weeb/pixelUI/" : "";
        const std::string part2 = pixel ? "-pixel" : "";
        sprite->loadGraphic(Paths::image(part1 + name + part2));
        return sprite;
    }
    if (const auto& picture = graphic(kind, pixel, false)) sprite->loadGraphic(picture);
    return sprite;
}

std::string HitPopUps::pictureId(int kind, bool pixel) {
    // Kinds below kCombo index kRatings, then comes the combo, then the ten digits. kDigit0 + 7
    // gives "num7", or "weeb/pixelUI/num7-pixel" in pixel style.
    const std::string key = kind < kCombo    ? std::string(kRatings[static_cast<size_t>(kind)].name)
                            : kind == kCombo ? std::string("combo")
                                             : "num" + std::to_string(kind - kDigit0);
    return Paths::image((pixel ? "weeb/pixelUI/" : "") + key + (pixel ? "-pixel" : ""));
}

// Uses the same ids as graphic, so what is decoded ahead is what a hit asks for.
std::vector<std::string> HitPopUps::pictureIds(bool pixel) {
    std::vector<std::string> ids;
    for (int kind = 0; kind < kKinds; ++kind) ids.push_back(pictureId(kind, pixel));
    return ids;
}

const std::shared_ptr<flixel::graphics::FlxGraphic>& HitPopUps::graphic(int kind, bool pixel,
                                                                        bool onlyIfThere) {
    // Plain and pixel pictures have separate slots. The result refers to the slot itself and can
    // be null.
    auto& picture = _graphics[pixel ? 1 : 0][static_cast<size_t>(kind)];
    // A picture the cache has let go of since (its pixels released) is looked up again.
    if (!picture || !picture->bitmap) {
        // Gives back the hold on the old picture before the slot takes a new one, so that each
        // hold is released once.
        unpin(picture);
        const std::string id = pictureId(kind, pixel);
        // Ahead of the first hit, a missing picture is left for that hit to report.
        if (onlyIfThere && !platform::Assets::exists(id, platform::AssetType::IMAGE)) return picture;
        picture = FlxG::bitmap->add(id);
        // The screen's hold counts as a use: otherwise the picture is dropped (and decoded again
        // at the next hit) whenever its last sprite goes back to the free list with another one.
        if (picture) picture->set_useCount(picture->get_useCount() + 1);
    }
    return picture;
}

void HitPopUps::preload(bool pixel) {
    // Fills the slots that take reads, so the first hit finds its pictures already held.
    for (int kind = 0; kind < kKinds; ++kind) graphic(kind, pixel, true);
    // And the first timing text, laid out now.
    if (_timingSpares.empty()) {
        _timingSpares.reserve(8);
        _timingSpares.push_back(std::make_shared<FlxText>(0, 0, 0, std::string("0ms")));
    }
}

// The sprite must be off the scene, done with its tween and not already in the list; otherwise two
// hits could be given the same one.
void HitPopUps::release(const FlxSpritePtr& sprite) {
    if (sprite) _free.push_back(sprite);
}

void HitPopUps::unpin(std::shared_ptr<flixel::graphics::FlxGraphic>& picture) {
    // A destroyed picture's count is left alone. The slot is emptied in either case, so a repeated
    // call cannot lower the count twice.
    if (picture && !picture->destroyed()) picture->set_useCount(picture->get_useCount() - 1);
    picture = nullptr;
}

// Destroys what waits for reuse and gives up the holds on the pictures. Sprites still fading are
// not in _free and are left to their tweens' callbacks.
void HitPopUps::destroy() {
    for (const auto& p : _free) p->destroy();
    _free.clear();
    for (const auto& text : _timingSpares) text->destroy();
    _timingSpares.clear();
    for (auto& set : _graphics)
        for (auto& picture : set) unpin(picture);
}
