/*
 * Runs a click-driven screen whose state is one open flag per card plus the positions of its
 * sprites. The card index ties everything together: the table row, sprite, flag and link pair of a
 * card share it. Opening and closing are mirrored sequences, one part at once and the rest by
 * timers after 0.5 and 1 second, with tweens doing the moving. Sprites are parked far off screen
 * rather than removed, so create builds them once and later steps only move them. The update polls
 * Escape, then the link buttons, then the cards.
 */
#include "menus/CreditsState.h"

#include "content/Paths.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxTimer.h"
#include "menus/MainMenuState.h"
#include "platform/Trace.h"
#include "song/Conductor.h"
#include "song/MusicBeatState.h"

using flixel::FlxG;
using flixel::FlxSprite;

// The row order must match the arrays in cardSprite and openFlag, and the order in which links is
// filled. The key doubles as the info page's animation name, and the home position is where
// closeCard sends a card back to.
const std::array<CreditShit::Card, 8> CreditShit::kCards = {{
    {"tolv", "Card10", 65, 120, "creditinfo tolvin"},
    {"pelk", "Card20", 380, 120, "creditinfo pelloq"},
    {"lunera", "Card30", 700, 120, "creditinfo lunera"},
    {"zirk", "Card40", 380, 400, "creditinfo zirkonn"},
    {"korr", "Card50", 700, 400, "creditinfo sorrelin"},
    {"velk", "Card60", 1000, 120, "creditinfo velmark"},
    {"resha", "Card7 0", 65, 400, "creditinfo resha"},
    {"vorn", "Card8", 1000, 400, "creditinfo vorn0"},
}};

// Static, so addresses set once serve later instances of the screen too.
std::array<CreditShit::Links, 8> CreditShit::links;

void CreditShit::resetLinks() {
    links = {};
}

namespace {

// Every movement here: one property to an absolute value over a second, expoInOut, no callback.
void glide(const std::shared_ptr<flixel::FlxBasic>& object, const char* property, double to) {
    // A null object is skipped, so a step may name a sprite that was not created.
    if (!object) return;
    flixel::tweens::TweenOptions options;
    options.ease = flixel::tweens::FlxEase::expoInOut;
    auto values = std::make_shared<platform::DynamicRecord>();
    values->set(property, to);
    flixel::tweens::FlxTween::tween(flixel::reflect::ObjectRef(object), platform::Dynamic(values), 1,
                                    options);
}

// True just for the frame in which the button goes down over the sprite, so holding the mouse does
// not trigger it again.
bool pressed(const std::shared_ptr<FlxSprite>& sprite) {
    return sprite && FlxG::mouse && FlxG::mouse->get_justPressed() && FlxG::mouse->overlaps(sprite);
}

}  // namespace

CreditShit::CreditShit() : MusicBeatSubstate() {}

// Returns a reference to the member itself, which lets create store a new sprite through it. There
// is no range check, so i must stay below 8.
std::shared_ptr<FlxSprite>& CreditShit::cardSprite(size_t i) {
    std::shared_ptr<FlxSprite>* all[8] = {&paper,  &paper2, &paper3, &paper4,
                                          &paper5, &paper6, &paper7, &paper8};
    return *all[i];
}

bool& CreditShit::openFlag(size_t i) {
    bool* all[8] = {&tolv, &pelk, &lunera, &zirk, &korr, &velk, &resha, &vorn};
    return *all[i];
}

// When several flags are set the lowest index wins: with pelk and korr open the result is 1.
int CreditShit::firstOpen() {
    for (size_t i = 0; i < kCards.size(); ++i)
        if (openFlag(i)) return static_cast<int>(i);
    return -1;
}

void CreditShit::fancyOpenURL(const std::string& schmancy) {
    MusicBeatState::fancyOpenURL(schmancy);
}

// The step receives the live screen as its argument, so callers capture just the card index and
// never a pointer to the screen. The screen must be owned by a shared_ptr, or the weak pointer is
// empty and the step is skipped.
void CreditShit::after(double seconds, std::function<void(CreditShit&)> step) {
    // Steps are never cancelled; one that comes due after the screen is gone does nothing.
    std::weak_ptr<flixel::FlxBasic> weak = weak_from_this();
    auto timer = std::make_shared<flixel::util::FlxTimer>();
    timer->start(
        seconds,
        [weak, step = std::move(step)](flixel::util::FlxTimer&) {
            if (auto self = weak.lock()) step(static_cast<CreditShit&>(*self));
        },
        1);
}

void CreditShit::create() {
    if (FlxG::mouse) FlxG::mouse->set_visible(true);

    bg = std::make_shared<FlxSprite>(0, 0);
    bg->loadGraphic(Paths::image("credit/CreditBG"));
    bg->setGraphicSize(FlxG::width);
    bg->set_antialiasing(true);
    // The hitbox has to follow the new size before screenCenter, which works from the sprite's
    // width and height.
    bg->updateHitbox();
    bg->screenCenter();
    bg->scrollFactor->set(0, 0);
    add(bg);

    txt = "Click To See Cool People.";
    text = std::make_shared<flixel::text::FlxText>(350, 0, FlxG::width, txt, 36);
    text->set_borderStyle(flixel::text::FlxTextBorderStyle::OUTLINE);
    text->set_borderSize(3);
    text->set_borderColor(flixel::util::FlxColor(0xFF000000u));
    add(text);

    auto pickFrames = Paths::getSparrowAtlas("credit/creditpick");
    for (size_t i = 0; i < kCards.size(); ++i) {
        auto card = std::make_shared<FlxSprite>(0, 0);
        card->set_frames(pickFrames);
        // The animation name is the same for all eight cards; the prefix is what picks each card's
        // own frames.
        card->animation->addByPrefix("tolv", kCards[i].prefix, 24, true);
        card->animation->play("tolv");
        card->set_antialiasing(true);
        card->set_x(kCards[i].homeX);
        card->set_y(kCards[i].homeY);
        card->scale->set(0.5, 0.5);
        // Matches the hitbox to the halved scale, so the mouse test covers the card as drawn.
        card->updateHitbox();
        card->scrollFactor->set(0, 0);
        add(card);
        cardSprite(i) = card;
    }

    infopaper = std::make_shared<FlxSprite>(0, 0);
    infopaper->set_frames(Paths::getSparrowAtlas("credit/creditinfo"));
    for (const Card& c : kCards) infopaper->animation->addByPrefix(c.key, c.infoPrefix, 24, true);
    infopaper->set_antialiasing(true);
    infopaper->set_x(690);
    // Waits above the screen until openCard brings it down to y 100.
    infopaper->set_y(-1000);
    infopaper->scale->set(0.5, 0.5);
    infopaper->updateHitbox();
    infopaper->scrollFactor->set(0, 0);
    add(infopaper);

    auto buttonFrames = Paths::getSparrowAtlas("credit/mediaButtons");
    // An x of 10000 keeps the buttons out of view until a card opens, and closeCard returns them
    // to the same value.
    twittershit = std::make_shared<FlxSprite>(10000, 100);
    twittershit->set_frames(buttonFrames);
    twittershit->animation->addByPrefix("twitter", "twitter white0", 24, true);
    twittershit->animation->addByPrefix("select", "twitter hover0", 24, true);
    twittershit->animation->play("twitter");

    youtubeshit = std::make_shared<FlxSprite>(10000, 400);
    youtubeshit->set_frames(buttonFrames);
    youtubeshit->animation->addByPrefix("youtube", "youtube white0", 24, true);
    youtubeshit->animation->addByPrefix("select", "youtube hover0", 24, true);
    youtubeshit->animation->play("youtube");

    add(twittershit);
    add(youtubeshit);

    TRACE(youtubeshit->toString());
    TRACE(twittershit->toString());
    TRACE(text->toString());
}

// The opened card leaves along y and the others along x, so the two movements never touch the same
// property of one sprite. For card 0, its y goes from 120 to -1000 while card 1 goes from x 380 to
// -9000. With one-second tweens, the page starts down at 1 s and settles at about 2 s.
void CreditShit::openCard(size_t i) {
    infopaper->animation->play(kCards[i].key);
    glide(cardSprite(i), "y", -1000);
    openFlag(i) = true;
    after(0.5, [i](CreditShit& s) {
        glide(s.text, "y", -600);
        for (size_t j = 0; j < kCards.size(); ++j)
            if (j != i) glide(s.cardSprite(j), "x", -9000);
        glide(s.twittershit, "x", 0);
        glide(s.youtubeshit, "x", 0);
    });
    after(1, [](CreditShit& s) { glide(s.infopaper, "y", 100); });
}

// Undoes openCard in the opposite order: the page rises first, the other cards and the hint return
// at 0.5 s, and card k drops to its home y at 1 s.
void CreditShit::closeCard(size_t k) {
    glide(infopaper, "y", -1000);
    after(0.5, [k](CreditShit& s) {
        glide(s.text, "y", 0);
        for (size_t j = 0; j < kCards.size(); ++j)
            if (j != k) glide(s.cardSprite(j), "x", kCards[j].homeX);
        glide(s.twittershit, "x", 10000);
        glide(s.youtubeshit, "x", 10000);
    });
    after(1, [k](CreditShit& s) { glide(s.cardSprite(k), "y", kCards[k].homeY); });
    // Cleared at once rather than when the movement ends, so another Escape during the return
    // leaves for the main menu.
    openFlag(k) = false;
}

void CreditShit::pressLink(const std::shared_ptr<FlxSprite>& button, bool youtube) {
    if (!pressed(button)) return;
    const int open = firstOpen();
    if (open >= 0) {
        // Relies on links having the same order as the cards.
        const Links& l = links[static_cast<size_t>(open)];
        const std::string& address = youtube ? l.youtube : l.twitter;
        if (!address.empty()) fancyOpenURL(address);
    }
    button->animation->play("select");
    // Must equal the idle animation name given in create, since the timer plays it 0.03 s later to
    // end the highlight. The timer holds the button weakly, so it does not keep it alive.
    const std::string rest = youtube ? "youtube" : "twitter";
    std::weak_ptr<FlxSprite> weak = button;
    auto timer = std::make_shared<flixel::util::FlxTimer>();
    timer->start(
        0.03,
        [weak, rest](flixel::util::FlxTimer&) {
            if (auto b = weak.lock(); b && b->animation) b->animation->play(rest);
        },
        1);
}

void CreditShit::update(double elapsed) {
    // Set before the base update below, so that call runs with this frame's music time; without
    // music the last position stands.
    if (FlxG::sound && FlxG::sound->music) Conductor::songPosition = FlxG::sound->music->get_time();

    if (FlxG::keys && FlxG::keys->justPressed->get_ESCAPE()) {
        const int open = firstOpen();
        if (open >= 0) {
            closeCard(static_cast<size_t>(open));
        } else {
            // Undoes the cursor that create made visible.
            if (FlxG::mouse) FlxG::mouse->set_visible(false);
            FlxG::switchState(std::make_shared<MainMenuState>());
        }
    }

    pressLink(twittershit, false);
    pressLink(youtubeshit, true);

    for (size_t i = 0; i < kCards.size(); ++i)
        if (pressed(cardSprite(i))) openCard(i);

    MusicBeatSubstate::update(elapsed);
}
