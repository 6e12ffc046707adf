/*
 * Builds the main menu from one atlas, moves a selection through its entries and opens the chosen
 * screen. An entry's index in optionShit is also its sprite's ID, and curSelected is compared with
 * that ID both to highlight and to accept. Input in update goes through changeItem until accept
 * sets selectedSomethin; a flicker or timer of one second then calls goToState, which asks
 * targetOf for the next screen. Two statics outlast the screen: firstStart picks the entry tweens,
 * and finishedFunnyMove, set when one ends, unlocks moving. Delayed callbacks hold the screen
 * weakly, since it may be gone when they run.
 */
#include "menus/MainMenuState.h"

#include <set>

#include "content/ContentTable.h"
#include "content/Paths.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/effects/FlxFlicker.h"
#include "engine/graphics/DecodedPictures.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/gamepad/lists/FlxGamepadButtonList.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxSave.h"
#include "engine/util/FlxTimer.h"
#include "input/Controls.h"
#include "input/PlayerSettings.h"
#include "menus/CreditsState.h"
#include "menus/FreeplayState.h"
#include "menus/StoryMenuState.h"
#include "menus/TitleState.h"
#include "menus/Youtube.h"
#include "options/OptionsMenu.h"
#include "platform/Trace.h"
#include "util/DocumentRoot.h"
#include "util/Presence.h"
#include "widgets/FooterLine.h"
#include "widgets/MenuBackground.h"

using flixel::FlxG;
using flixel::FlxSprite;

bool MainMenuState::firstStart = true;
bool MainMenuState::finishedFunnyMove = false;
// The texts are matched in targetOf and joined with " basic" and " white" to find atlas frames, so
// renaming one means changing both places. Reordering only moves the rows.
const std::vector<std::string> MainMenuState::kEntries = {"story mode", "freeplay", "credit", "options"};

namespace {

constexpr const char* kMenuAtlas = "GVX_main_menu_assets";

// A missing save or key reads as false, so each setting asked for here is off by default.
bool saved(const char* key) {
    return FlxG::save && FlxG::save->data.get(key).boolOr(false);
}

// An atlas prefix that names no frames leaves its entry blank; it is reported once per run.
void reportMissingPrefix(const std::string& prefix) {
    static std::set<std::string> reported;
    if (reported.insert(prefix).second) TRACE("No frames \"" + prefix + "\" in " + kMenuAtlas);
}

void playSound(const std::string& key) {
    if (FlxG::sound) FlxG::sound->play(Paths::sound(key));
}

}  // namespace

MainMenuState::MainMenuState(flixel::addons::transition::TransitionDataPtr transIn_,
                             flixel::addons::transition::TransitionDataPtr transOut_)
    : MusicBeatState(std::move(transIn_), std::move(transOut_)), optionShit(kEntries) {}

// nightly must be cleared before the engine text is put together, or the old suffix would be
// carried into it. The three names are references to GameVersion's strings, so every reader of
// those sees the reset.
void MainMenuState::resetStatics() {
    firstStart = true;
    finishedFunnyMove = false;
    nightly.clear();
    marroEngineVer = "1.5.4" + nightly;
    gameVer = "0.2.7.1";
}

// Keep these keys in step with the ones create loads; a picture left out gains nothing from the
// prefetch.
std::vector<std::string> MainMenuState::pictures() {
    return {Paths::image("crill/Brillsing3", std::string("shared")), Paths::image("fade"),
            Paths::image("Brill BG"), Paths::image(kMenuAtlas)};
}

void MainMenuState::create() {
    Presence::change("In the Menus", std::nullopt);

    // Music starts only when none is playing, so coming back from another screen does not restart
    // the song.
    if (FlxG::sound && (!FlxG::sound->music || !FlxG::sound->music->get_playing()))
        FlxG::sound->playMusic(Paths::music(std::string(content::music::kMenu)));

    persistentUpdate = persistentDraw = true;

    // The screen's pictures decoded side by side before the sprites below load them.
    flixel::graphics::DecodedPictures::prefetch(pictures());

    charBop = std::make_shared<FlxSprite>(-350, -100);
    charBop->set_frames(Paths::getSparrowAtlas("crill/Brillsing3", std::string("shared")));
    charBop->animation->addByPrefix("idle", "Brill_idleMicsong3", 24);
    charBop->animation->play("idle");
    // Scaled without updateHitbox, so the picture grows around its middle instead of from its top
    // left corner, as the fade below does.
    charBop->setGraphicSize(static_cast<int32_t>(charBop->get_width() * 1.4));
    charBop->set_antialiasing(true);
    charBop->set_flipX(false);

    auto fade = std::make_shared<FlxSprite>(-100, -100);
    fade->loadGraphic(Paths::image("fade"));
    fade->scrollFactor->set(0, 0.1);
    fade->setGraphicSize(static_cast<int32_t>(fade->get_width() * 1.1));
    fade->updateHitbox();
    fade->set_antialiasing(true);

    auto bg = makeMenuBackground("Brill BG");
    bg->scrollFactor->set(0, 0.1);

    // Adding order is drawing order: the fade lies over the character and the background, and the
    // entries and version line, added later, lie over the fade.
    add(bg);
    add(charBop);
    add(fade);

    // A one-pixel target for the camera; nothing in this class moves it after this.
    camFollow = std::make_shared<flixel::FlxObject>(0, 0, 1, 1);
    add(camFollow);

    menuItems = std::make_shared<flixel::group::FlxTypedGroup<FlxSprite>>();
    add(menuItems);
    auto frames = Paths::getSparrowAtlas(kMenuAtlas);
    const bool antialiasing = saved("antialiasing");
    for (size_t i = 0; i < optionShit.size(); ++i) {
        // Rows stand 160 apart: 60, 220, 380 and 540 for the four entries.
        const double rowY = 60 + 160.0 * static_cast<double>(i);
        auto item = std::make_shared<FlxSprite>(0, rowY);
        item->set_frames(frames);
        const std::string basic = optionShit[i] + " basic";
        item->animation->addByPrefix("idle", basic, 24);
        item->animation->addByPrefix("selected", optionShit[i] + " white", 24);
        item->animation->play("idle");
        // No animation by that name means the prefix matched no frames. The entry is hidden but
        // still added, so it can still be selected and the other IDs keep matching their rows.
        if (!item->animation->getByName("idle")) {
            reportMissingPrefix(basic);
            item->set_alpha(0);
        }
        // Ties the sprite to its index; changeItem, accept and goToState all rely on it.
        item->ID = static_cast<int32_t>(i);
        item->screenCenter(flixel::util::FlxAxes::X);
        menuItems->add(item);
        item->scale->set(0.7, 0.7);
        item->scrollFactor->set(0, 0.15);
        item->set_antialiasing(antialiasing);
        if (firstStart) {
            flixel::tweens::TweenOptions options;
            options.ease = flixel::tweens::FlxEase::expoInOut;
            // The screen may be gone when a tween ends; the callback only touches it while it lives.
            std::weak_ptr<flixel::FlxBasic> weak = weak_from_this();
            options.onComplete = [weak](flixel::tweens::FlxTween&) {
                finishedFunnyMove = true;
                // A change of zero moves nothing; it redraws the entries so that the current one
                // shows as selected now that the flag is set.
                if (auto self = weak.lock()) static_cast<MainMenuState*>(self.get())->changeItem();
            };
            auto values = std::make_shared<platform::DynamicRecord>();
            values->set("y", rowY);
            // The sprite already stands at rowY, so what counts is the duration: 1, 1.25, 1.5 and
            // 1.75 s. The first to end unlocks moving.
            flixel::tweens::FlxTween::tween(flixel::reflect::ObjectRef(item), platform::Dynamic(values),
                                            1 + static_cast<double>(i) * 0.25, options);
        } else {
            item->y = rowY;
        }
    }
    // Cleared after the loop, since each entry reads it; clearing it inside would tween only the
    // first.
    firstStart = false;

    const double fpsCap = FlxG::save ? FlxG::save->data.get("fpsCap").floatOr(120) : 120;
    // The follow step shrinks as the frame cap grows, to keep the camera's speed about even: a cap
    // of 60 gives 0.6, 120 gives 0.3 and 240 gives 0.15. A cap of zero or less counts as 120,
    // which avoids dividing by zero.
    if (FlxG::camera) FlxG::camera->follow(camFollow, std::nullopt, 60 / (fpsCap > 0 ? fpsCap : 120) * 0.6);

    std::string version = gameVer;
    if (DocumentRoot::watermarks) version += " GVX - " + marroEngineVer + " Marro Engine";
    versionShit = std::make_shared<flixel::text::FlxText>(5, footer::y(), 0, version, 12);
    versionShit->scrollFactor->set(0, 0);
    footer::format(*versionShit);
    add(versionShit);

    if (PlayerSettings::player1) {
        // Applied on every visit, so a scheme changed in the save takes effect on the next return
        // to this menu.
        if (saved("dfjk"))
            PlayerSettings::player1->controls->setKeyboardScheme(KeyboardScheme::Solo(), true);
        else
            PlayerSettings::player1->controls->setKeyboardScheme(KeyboardScheme::Duo(true), true);
    }

    // On a later visit this highlights the first entry at once; on the first one all stay idle
    // until a tween ends.
    changeItem();
    MusicBeatState::create();
}

void MainMenuState::update(double elapsed) {
    // Forced every frame: the character holds the first frame of its loop.
    if (charBop) charBop->animation->play("idle", true);
    if (FlxG::mouse) FlxG::mouse->enabled = true;

    // Fades the music in by 0.5 a second, so from silence it takes 1.6 s to reach 0.8. The last
    // step may pass that slightly, after which the volume is left alone.
    if (FlxG::sound && FlxG::sound->music && FlxG::sound->music->get_volume() < 0.8)
        FlxG::sound->music->set_volume(FlxG::sound->music->get_volume() + 0.5 * FlxG::elapsed);

    // Once an entry is accepted no input is read, so the selection cannot change during the wait
    // and goToState is not scheduled twice.
    if (!selectedSomethin) {
        if (FlxG::gamepads && FlxG::gamepads->lastActive) {
            const auto& pad = FlxG::gamepads->lastActive;
            if (pad->justPressed->get_DPAD_UP()) {
                playSound("scrollMenu");
                changeItem(-1);
            }
            if (pad->justPressed->get_DPAD_DOWN()) {
                playSound("scrollMenu");
                changeItem(1);
            }
        }
        if (FlxG::keys) {
            if (FlxG::keys->justPressed->get_UP()) {
                playSound("scrollMenu");
                changeItem(-1);
            }
            if (FlxG::keys->justPressed->get_DOWN()) {
                playSound("scrollMenu");
                changeItem(1);
            }
        }
        auto controls = get_controls();
        if (controls && controls->get_BACK()) FlxG::switchState(std::make_shared<TitleState>());
        if (controls && controls->get_ACCEPT()) {
            selectedSomethin = true;
            playSound("confirmMenu");
            const bool flashing = saved("flashing");
            std::weak_ptr<flixel::FlxBasic> weak = weak_from_this();
            auto go = [weak] {
                if (auto self = weak.lock()) static_cast<MainMenuState*>(self.get())->goToState();
            };
            // Only the sprite whose ID matches the selection schedules the switch; the others just
            // fade out.
            for (const auto& item : menuItems->members) {
                if (!item) continue;
                if (item->ID == curSelected) {
                    // With flashing off the entry stays steady and a plain timer gives the same
                    // one-second wait.
                    if (flashing)
                        flixel::effects::FlxFlicker::flicker(item, 1, 0.06, false, false,
                                                             [go](flixel::effects::FlxFlicker&) { go(); });
                    else
                        std::make_shared<flixel::util::FlxTimer>()->start(
                            1, [go](flixel::util::FlxTimer&) { go(); });
                } else {
                    flixel::tweens::TweenOptions options;
                    options.ease = flixel::tweens::FlxEase::quadOut;
                    std::weak_ptr<FlxSprite> sprite = item;
                    // The sprite is held weakly, so the callback does not keep it alive after the
                    // menu has let it go.
                    options.onComplete = [sprite](flixel::tweens::FlxTween&) {
                        if (auto s = sprite.lock()) s->kill();
                    };
                    auto values = std::make_shared<platform::DynamicRecord>();
                    values->set("alpha", 0.0);
                    // The fade lasts 1.3 s but the switch is asked for after 1 s. With quadOut an
                    // entry is then about 95% faded, as 0.3 / 1.3 squared leaves some 5%.
                    flixel::tweens::FlxTween::tween(flixel::reflect::ObjectRef(item),
                                                    platform::Dynamic(values), 1.3, options);
                }
            }
        }
    }

    MusicBeatState::update(elapsed);

    for (const auto& item : menuItems->members) {
        if (!item) continue;
        // Repeated each frame because changeItem refits the hitbox and the selected frames may
        // differ in width. Centring first sets x afresh, so the 300 does not add up: on a screen
        // 1280 wide, an entry 400 wide goes to 440, then 740.
        item->screenCenter(flixel::util::FlxAxes::X);
        item->x += 300;
    }
}

void MainMenuState::beatHit() {
    MusicBeatState::beatHit();
    if (charBop) charBop->animation->play("idle");
}

void MainMenuState::changeItem(int32_t change) {
    // Until the first visit's entry tweens end, a move changes nothing and no entry shows chosen.
    const auto count = static_cast<int32_t>(optionShit.size());
    if (finishedFunnyMove) {
        curSelected += change;
        // Wraps at both ends: with four entries, 3 + 1 becomes 0 and 0 - 1 becomes 3. A larger
        // step past an end also lands on the opposite end, not a matching number of rows in.
        if (curSelected >= count) curSelected = 0;
        if (curSelected < 0) curSelected = count - 1;
    }
    if (!menuItems) return;
    for (const auto& item : menuItems->members) {
        if (!item) continue;
        item->animation->play("idle");
        if (item->ID == curSelected && finishedFunnyMove) item->animation->play("selected");
        // The hitbox is refitted after the animation is chosen, so that it takes the size of the
        // frame now showing.
        item->updateHitbox();
    }
}

std::shared_ptr<flixel::FlxState> MainMenuState::targetOf(const std::string& entry) {
    if (entry == "story mode") {
        TRACE("Story Menu Selected");
        return std::make_shared<Youtube>();
    }
    if (entry == "freeplay") {
        TRACE("Freeplay Menu Selected");
        return std::make_shared<FreeplayState>();
    }
    if (entry == "credit") return std::make_shared<CreditShit>();
    // Whatever is not matched above, "options" included, opens the options menu.
    return std::make_shared<OptionsMenu>();
}

void MainMenuState::goToState() {
    // optionShit is public and may be changed or emptied, so the index is checked before it is
    // used.
    if (curSelected < 0 || curSelected >= static_cast<int32_t>(optionShit.size())) return;
    FlxG::switchState(targetOf(optionShit[static_cast<size_t>(curSelected)]));
}
