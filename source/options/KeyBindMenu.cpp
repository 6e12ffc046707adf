/*
 * Runs the rebinding screen as a state machine held in the string `state`: "select" moves the
 * cursor, "input" sets the old binding aside, "waiting" takes the answer and "exiting" ignores
 * input during the fade. An update handles one state, so a press that changes the state is not
 * read again by the next one in the same pass. The bindings sit in two arrays in lane order: the
 * constructor reads them from the save record, create() fills the gaps, and save() writes both
 * back and reloads player 1's controls. KeyBinds::gamepad, which outlives the screen, picks the
 * array that is shown and edited.
 */
#include "options/KeyBindMenu.h"

#include "content/Paths.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/gamepad/lists/FlxGamepadButtonList.h"
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/reflect/Registry.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxText.h"
#include "engine/text/FlxTextBorderStyle.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxSave.h"
#include "input/Controls.h"
#include "input/KeyBinds.h"
#include "input/PlayerSettings.h"
#include "options/OptionsMenu.h"
#include "platform/Trace.h"

using flixel::FlxG;
using flixel::input::gamepad::FlxGamepadInputID;
using flixel::input::keyboard::FlxKey;

const std::array<std::string, 3> KeyBindMenu::gpBlacklist{"START", "RIGHT_TRIGGER", "LEFT_TRIGGER"};

namespace {

// Save keys in lane order (left, down, up, right).
constexpr const char* kKeySaves[] = {"leftBind", "downBind", "upBind", "rightBind"};
// Same order as kKeySaves, because one index stands for the same lane in both tables, in keys and
// gpKeys, and in the default and label arrays.
constexpr const char* kPadSaves[] = {"gpleftBind", "gpdownBind", "gpupBind", "gprightBind"};
// The order in which the bindings are written: up, down, left, right.
constexpr int kWriteOrder[] = {2, 1, 0, 3};

// Puts a save object with a record in place before handing out the reference, so callers can get
// and set keys without checks of their own. Data that is not a record is replaced by an empty one.
platform::Dynamic& record() {
    auto& save = FlxG::save;
    if (!save) save = std::make_shared<flixel::util::FlxSave>();
    if (!save->data.isRecord()) save->data = platform::Dynamic::record();
    return save->data;
}

// A null value gives an empty binding; anything else is turned into text, even if it was not
// stored as a string.
KeyBindMenu::Binding readBind(const char* key) {
    const auto& value = record().get(key);
    if (value.isNull()) return std::nullopt;
    return value.toString();
}

platform::Dynamic asValue(const KeyBindMenu::Binding& b) {
    return b ? platform::Dynamic(*b) : platform::Dynamic();
}

// Compares type as well as text: a stored value that is not a string never equals a binding, even
// if readBind() produced that binding from it, so the next save() rewrites it as a string.
bool sameValue(const platform::Dynamic& stored, const KeyBindMenu::Binding& b) {
    if (!b) return stored.isNull();
    return stored.isString() && stored.toString() == *b;
}

std::string shown(const KeyBindMenu::Binding& b) {
    return b ? *b : std::string("null");
}

// Tweens the target's "alpha" by name through reflection, so the target must expose a property of
// that name. The call returns at once; `done` runs when the tween completes.
void fade(const std::shared_ptr<flixel::FlxBasic>& target, double alpha, double duration,
          flixel::tweens::TweenCallback done = nullptr) {
    auto values = std::make_shared<platform::DynamicRecord>();
    values->set("alpha", alpha);
    flixel::tweens::TweenOptions options;
    options.ease = flixel::tweens::FlxEase::expoInOut;
    options.onComplete = std::move(done);
    flixel::tweens::FlxTween::tween(flixel::reflect::ObjectRef(target), platform::Dynamic(values), duration,
                                    options);
}

// The options screen underneath reads no input while this screen is open.
void setOptionsInput(bool accept) {
    if (OptionsMenu::instance) OptionsMenu::instance->acceptInput = accept;
}

void playSound(const char* name) {
    if (FlxG::sound) FlxG::sound->play(Paths::sound(name));
}

// Takes the key away from every entry that holds it (two empties count as equal).
template <size_t N>
void clearClashes(std::array<KeyBindMenu::Binding, N>& list, const KeyBindMenu::Binding& name) {
    for (auto& entry : list)
        if (entry == name) entry.reset();
}

}  // namespace

// Only reads what is stored. Lanes without a stored binding stay empty until create() gives them
// their defaults.
KeyBindMenu::KeyBindMenu(uint32_t bgColor) : flixel::FlxSubState(bgColor) {
    for (size_t i = 0; i < 4; ++i) {
        keys[i] = readBind(kKeySaves[i]);
        gpKeys[i] = readBind(kPadSaves[i]);
    }
}

std::string KeyBindMenu::modeText(bool gamepadMode) {
    // Says what the keys do: the first control saves and leaves, the second restores the keyboard
    // defaults and leaves (saving them); the gamepad's are the left and the right trigger.
    return std::string("Current Mode: ") + (gamepadMode ? "GAMEPAD" : "KEYBOARD") +
           ". Press TAB to switch\n(" + (gamepadMode ? "LEFT Trigger" : "Escape") + " to save, " +
           (gamepadMode ? "RIGHT Trigger" : "Backspace") + " to restore the keyboard defaults. " +
           (gamepadMode ? "START To change a keybind" : "") + ")";
}

void KeyBindMenu::create() {
    for (size_t i = 0; i < 4; ++i) {
        // The defaults go into the arrays only; the record gets them with the next save(), at the
        // latest in quit(). A lane that was saved as empty shows its default again when the screen
        // is next opened.
        if (!keys[i]) keys[i] = defaultKeys[i];
        if (!gpKeys[i]) gpKeys[i] = defaultGpKeys[i];
    }

    using flixel::text::FlxText;
    using flixel::text::FlxTextBorderStyle;
    using flixel::util::FlxColor;

    keyTextDisplay = std::make_shared<FlxText>(-10, 0, 1280, std::string(), 72);
    keyTextDisplay->scrollFactor->set(0, 0);
    keyTextDisplay->setFormat(std::string("VCR OSD Mono"), 42, FlxColor(0xFFFFFFFFu), std::string("center"),
                              FlxTextBorderStyle::OUTLINE, FlxColor(0xFF000000u));
    keyTextDisplay->set_borderSize(2);
    keyTextDisplay->set_borderQuality(3);

    blackBox = std::make_shared<flixel::FlxSprite>(0, 0);
    blackBox->makeGraphic(FlxG::width, FlxG::height, FlxColor(0xFF000000u));
    // Added before both texts, since members are drawn in the order they were added and the
    // backdrop would otherwise cover them.
    add(blackBox);

    infoText = std::make_shared<FlxText>(-10, 580, 1280, modeText(KeyBinds::gamepad), 72);
    infoText->scrollFactor->set(0, 0);
    infoText->setFormat(std::string("VCR OSD Mono"), 24, FlxColor(0xFFFFFFFFu), std::string("center"),
                        FlxTextBorderStyle::OUTLINE, FlxColor(0xFF000000u));
    infoText->set_borderSize(2);
    infoText->set_borderQuality(3);
    infoText->set_alpha(0);
    infoText->screenCenter(flixel::util::FlxAxes::X);
    add(infoText);
    add(keyTextDisplay);

    blackBox->set_alpha(0);
    keyTextDisplay->set_alpha(0);

    fade(keyTextDisplay, 1, 1);
    fade(infoText, 1, 1.4);
    fade(blackBox, 0.7, 1);

    // Paired with setOptionsInput(true) in quit(). A new way of leaving this screen has to go
    // through quit() too, or the options screen stays without input.
    setOptionsInput(false);

    textUpdate();
    flixel::FlxSubState::create();
}

void KeyBindMenu::update(double elapsed) {
    const auto pad = FlxG::gamepads ? FlxG::gamepads->lastActive : nullptr;
    const auto& keyboard = FlxG::keys;
    const auto justPressed = [&](int32_t code) { return keyboard && keyboard->justPressed->check(code); };

    // Counts updates and stops at 11. START is accepted only above 10, so on the pad a START press
    // during the first ten updates does not begin a rebind.
    if (frames <= 10) ++frames;

    if (state == "select") {
        if (justPressed(FlxKey::UP)) {
            playSound("scrollMenu");
            changeItem(-1);
        }
        if (justPressed(FlxKey::DOWN)) {
            playSound("scrollMenu");
            changeItem(1);
        }
        if (justPressed(FlxKey::TAB)) {
            KeyBinds::gamepad = !KeyBinds::gamepad;
            infoText->set_text(modeText(KeyBinds::gamepad));
            textUpdate();
        }
        if (justPressed(FlxKey::ENTER)) {
            playSound("scrollMenu");
            // The entry is not opened to an answer yet: the next update runs "input" and only the
            // one after it "waiting". By then this ENTER is no longer a new press, which matters
            // because ENTER in "waiting" means "use the default".
            state = "input";
        } else if (justPressed(FlxKey::ESCAPE)) {
            quit();
        } else if (justPressed(FlxKey::BACKSPACE)) {
            reset();
        }
        // Tests the state again because the keyboard block above may just have started a rebind or
        // left the screen; pad buttons pressed in the same update must not act on top of that.
        if (pad && state == "select") {
            if (pad->justPressed->get_DPAD_UP()) {
                playSound("scrollMenu");
                changeItem(-1);
                // Pad presses have to redraw the list themselves, as the redraw at the end of
                // update() happens only for keyboard presses.
                textUpdate();
            }
            if (pad->justPressed->get_DPAD_DOWN()) {
                playSound("scrollMenu");
                changeItem(1);
                textUpdate();
            }
            if (pad->justPressed->get_START() && frames > 10) {
                playSound("scrollMenu");
                state = "input";
            } else if (pad->justPressed->get_LEFT_TRIGGER()) {
                quit();
            } else if (pad->justPressed->get_RIGHT_TRIGGER()) {
                reset();
            }
        }
    } else if (state == "input") {
        auto& list = KeyBinds::gamepad ? gpKeys : keys;
        // Keeps the old binding so that ESCAPE can put it back. The "?" put in its place never
        // reaches the record: each path out of "waiting" replaces or clears it before anything is
        // saved.
        tempKey = list[curSelected];
        list[curSelected] = std::string("?");
        textUpdate();
        state = "waiting";
    } else if (state == "waiting") {
        if (KeyBinds::gamepad) {
            // The entry waits for a button. Without a pad only ESCAPE (cancel) acts; a pad that
            // becomes active later can still answer. Keyboard keys never reach the pad list.
            if (justPressed(FlxKey::ESCAPE)) {
                gpKeys[curSelected] = tempKey;
                state = "select";
                playSound("confirmMenu");
            } else if (pad && pad->justPressed->get_START()) {
                // START means "use this lane's default" here. It goes through addKeyGamepad() like
                // any other button, so another lane holding that default loses it.
                addKeyGamepad(defaultGpKeys[curSelected]);
                save();
                state = "select";
            } else if (pad && pad->firstJustPressedRawID() != FlxGamepadInputID::NONE) {
                const int32_t raw = pad->firstJustPressedRawID();
                // The raw number is specific to the pad model; the mapping turns it into the
                // common ID whose name can be saved. Without a mapping the ID is NONE.
                const int32_t id = pad->mapping ? pad->mapping->getID(raw) : FlxGamepadInputID::NONE;
                // A button this pad's mapping does not know has no name to save: keep waiting.
                if (auto name = FlxGamepadInputID::toString(id)) {
                    TRACE(*name);
                    addKeyGamepad(*name);
                    save();
                    state = "select";
                    textUpdate();
                }
            }
        } else {
            if (justPressed(FlxKey::ESCAPE)) {
                keys[curSelected] = tempKey;
                state = "select";
                playSound("confirmMenu");
            } else if (justPressed(FlxKey::ENTER)) {
                // ENTER cannot be bound, so it serves to restore the selected lane's default. With
                // "W" bound to LEFT, pressing it on UP gives "W" back to UP and leaves LEFT empty.
                addKey(defaultKeys[curSelected]);
                save();
                state = "select";
            } else if (keyboard && keyboard->justPressed->get_ANY()) {
                // The key that went down now, not one held since before.
                if (auto name = FlxKey::toString(keyboard->firstJustPressed())) {
                    addKey(*name);
                    save();
                    state = "select";
                }
            }
        }
    } else if (state != "exiting") {
        // An unknown state falls back to selecting. "exiting" is left alone so that no key can act
        // or start a second quit() while the screen fades.
        state = "select";
    }

    // Comes after the state handling so that the list shows the result of this update's key press.
    if (keyboard && keyboard->justPressed->get_ANY()) textUpdate();

    flixel::FlxSubState::update(elapsed);
}

void KeyBindMenu::textUpdate() {
    std::string text = "\n\n";
    for (int32_t i = 0; i < 4; ++i) {
        text += i == curSelected ? "> " : "  ";
        text += keyText[i] + ": ";
        if (KeyBinds::gamepad) {
            TRACE(shown(gpKeys[i]));
            text += shown(gpKeys[i]) + "\n";
        } else {
            // The arrow key is listed for each lane, with the bound key before it: "A / LEFT
            // ARROW". A lane bound to its own arrow shows just "LEFT ARROW", and an empty one
            // "null / LEFT ARROW".
            if (keys[i] != keyText[i]) text += shown(keys[i]) + " / ";
            text += keyText[i] + " ARROW\n";
        }
    }
    // Nothing to draw on until create() has made the text object.
    if (!keyTextDisplay) return;
    keyTextDisplay->set_text(text);
    keyTextDisplay->screenCenter();
}

void KeyBindMenu::changeItem(int32_t amount) {
    // Wraps at both ends: -1 from entry 0 gives -1 and then 3, and +1 from entry 3 gives 4 and
    // then 0.
    curSelected += amount;
    if (curSelected > 3) curSelected = 0;
    if (curSelected < 0) curSelected = 3;
}

void KeyBindMenu::addKey(const std::string& name) {
    std::string listed = "[";
    for (size_t i = 0; i < blacklist.size(); ++i) listed += (i ? "," : "") + blacklist[i];
    TRACE(listed + "]");

    // Has to come before the assignment, or it would wipe the new binding as well. With A, S, W, D
    // bound, giving "S" to LEFT empties DOWN first and results in S, empty, W, D.
    clearClashes(keys, name);
    bool refused = name.find("NUMPAD") != std::string::npos;
    for (const auto& b : blacklist) refused = refused || name == b;
    if (refused) {
        // A refused key leaves the lane empty instead of bringing back tempKey, and the caller's
        // save() stores it that way. The numpad test matches part of the name, so it covers any
        // key with NUMPAD in it.
        keys[curSelected].reset();
        return;
    }
    keys[curSelected] = name;
    playSound("scrollMenu");
}

void KeyBindMenu::addKeyGamepad(const std::string& name) {
    // Works like addKey() on the pad's own list, so a button and a key never clash with each
    // other.
    clearClashes(gpKeys, name);
    for (const auto& b : gpBlacklist) {
        if (name == b) {
            gpKeys[curSelected].reset();
            return;
        }
    }
    gpKeys[curSelected] = name;
    playSound("scrollMenu");
}

void KeyBindMenu::save() {
    auto& data = record();
    bool changed = false;
    const auto write = [&](const char* key, const Binding& value) {
        // Must compare before the set() below overwrites the stored value. One difference among
        // the eight entries is enough for a flush.
        changed = changed || !sameValue(data.get(key), value);
        data.set(key, asValue(value));
    };
    for (int i : kWriteOrder) write(kKeySaves[i], keys[i]);
    for (int i : kWriteOrder) write(kPadSaves[i], gpKeys[i]);
    // Unchanged bindings are already stored: no write.
    if (changed && FlxG::save) FlxG::save->flush();
    // Done on each call, even when nothing was flushed, and after the record holds the new
    // bindings.
    if (PlayerSettings::player1) PlayerSettings::player1->controls->loadKeyBinds();
}

void KeyBindMenu::reset() {
    // Restores the keyboard lanes only, also when the screen is in gamepad mode; quit() then saves
    // them.
    for (size_t i = 0; i < 4; ++i) keys[i] = defaultKeys[i];
    quit();
}

void KeyBindMenu::quit() {
    // Set first so that update() takes no more input while the fades run.
    state = "exiting";
    save();
    setOptionsInput(true);
    // The options screen below stays still until this screen has closed.
    fade(keyTextDisplay, 0, kTextFadeOut);
    // The tween may outlive the screen, so its callback holds a weak pointer: it neither keeps the
    // screen alive nor touches it once it is gone. The backdrop's fade does the closing because it
    // lasts 1.1 seconds against the texts' 1, so the texts have vanished by then.
    std::weak_ptr<flixel::FlxBasic> weak = weak_from_this();
    fade(blackBox, 0, kFadeOut, [weak](flixel::tweens::FlxTween&) {
        if (auto self = std::static_pointer_cast<KeyBindMenu>(weak.lock())) self->close();
    });
    fade(infoText, 0, kTextFadeOut);
}
