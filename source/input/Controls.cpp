/*
 * Ties the game's controls to digital actions and manages the keys and gamepad buttons that
 * trigger them. The group method maps a control to its actions and their trigger states, and
 * binding, unbinding and lookup by control go through it. Removal by device instead walks the
 * whole action set, using removeMatching with a test on each input. loadKeyBinds ties this
 * together: it clears the present bindings and builds them again from the saved binds and fixed
 * keys, so it needs the actions to be registered first. gamepadsAdded and keyboardScheme record
 * which devices and scheme the set has taken on.
 */
#include "input/Controls.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/FlxG.h"
#include "engine/input/actions/FlxActionManager.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "input/KeyBinds.h"
#include "platform/Error.h"

using flixel::input::actions::FlxInputDevice;
using flixel::input::gamepad::FlxGamepadInputID;
using flixel::input::keyboard::FlxKey;

namespace {

// Trigger states handed to addKey and addGamepad; the numbers must stay equal to flixel's own
// input states, where 0 means released.
constexpr int32_t PRESSED = 1;
constexpr int32_t JUST_PRESSED = 2;
constexpr int32_t JUST_RELEASED = -1;

// Both name lookups below search this table, so a new control needs a row here: without one,
// toString gives an empty text and controlFromName throws.
constexpr std::array<std::pair<Control, const char*>, 9> kControlNames{{
    {Control::UP, "UP"},
    {Control::LEFT, "LEFT"},
    {Control::RIGHT, "RIGHT"},
    {Control::DOWN, "DOWN"},
    {Control::RESET, "RESET"},
    {Control::ACCEPT, "ACCEPT"},
    {Control::BACK, "BACK"},
    {Control::PAUSE, "PAUSE"},
    {Control::CHEAT, "CHEAT"},
}};

bool contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

const char* toString(Control control) {
    for (const auto& [c, name] : kControlNames)
        if (c == control) return name;
    return "";
}

// The match is exact and case-sensitive, so "up" throws while "UP" is found.
Control controlFromName(const std::string& name) {
    for (const auto& [c, n] : kControlNames)
        if (name == n) return c;
    throw platform::Error("Control has no member named " + name);
}

// The order matters: the actions are added first, byName is then filled from the set's list, and
// loadKeyBinds comes last because it walks that list to clear old keys.
Controls::Controls(const std::string& name_, KeyboardScheme) : FlxActionSet(name_) {
    for (const ActionPtr* action : {&_up, &_left, &_right, &_down, &_upP, &_leftP, &_rightP, &_downP, &_upR,
                                    &_leftR, &_rightR, &_downR, &_accept, &_back, &_pause, &_reset, &_cheat})
        add(*action);
    for (const auto& action : *digitalActions) byName[action->name] = action;
    loadKeyBinds();
}

// Registers a new action manager with flixel's input front end; without a front end the call does
// nothing.
void Controls::init() {
    if (flixel::FlxG::inputs)
        flixel::FlxG::inputs->add(std::make_shared<flixel::input::actions::FlxActionManager>());
}

void Controls::update() {
    FlxActionSet::update();
}

// A direction has three actions (held, just pressed, just released), the other controls one that
// fires on the press. The held action must stay first, because getActionFromControl takes the
// front entry. The entries point at this object's own fields, so they must not outlive it.
std::vector<Controls::Bound> Controls::group(Control control) const {
    switch (control) {
        case Control::UP:
            return {{&_up, PRESSED}, {&_upP, JUST_PRESSED}, {&_upR, JUST_RELEASED}};
        case Control::LEFT:
            return {{&_left, PRESSED}, {&_leftP, JUST_PRESSED}, {&_leftR, JUST_RELEASED}};
        case Control::RIGHT:
            return {{&_right, PRESSED}, {&_rightP, JUST_PRESSED}, {&_rightR, JUST_RELEASED}};
        case Control::DOWN:
            return {{&_down, PRESSED}, {&_downP, JUST_PRESSED}, {&_downR, JUST_RELEASED}};
        case Control::RESET:
            return {{&_reset, JUST_PRESSED}};
        case Control::ACCEPT:
            return {{&_accept, JUST_PRESSED}};
        case Control::BACK:
            return {{&_back, JUST_PRESSED}};
        case Control::PAUSE:
            return {{&_pause, JUST_PRESSED}};
        case Control::CHEAT:
            return {{&_cheat, JUST_PRESSED}};
    }
    return {};
}

// An unknown name reads as not triggered instead of raising an error.
bool Controls::checkByName(const std::string& name_) const {
    auto it = byName.find(name_);
    return it != byName.end() && it->second->check();
}

// Needs a control that group handles, since front() on an empty list is undefined.
Controls::ActionPtr Controls::getActionFromControl(Control control) const {
    return *group(control).front().action;
}

void Controls::forEachBound(Control control,
                            const std::function<void(const ActionPtr&, int32_t)>& func) const {
    if (!func) throw platform::Error("forEachBound needs a function");
    for (const auto& bound : group(control)) func(*bound.action, bound.state);
}

// Appends to the list passed in and returns it, keeping what it already held. Reading the
// control's first action is enough, because bindKeys and bindButtons give the same inputs to each
// action of a control.
std::vector<int32_t> Controls::getInputsFor(Control control, Device device, std::vector<int32_t> list) const {
    const auto& inputs = getActionFromControl(control)->inputs;
    if (!inputs) return list;
    for (const auto& input : *inputs) {
        const bool match = device.kind == Device::Kind::Keys ? input->device == FlxInputDevice::KEYBOARD
                                                             : input->deviceID == device.id;
        if (match) list.push_back(input->inputID);
    }
    return list;
}

// Only the first input is named: a key in square brackets, such as [SPACE], a gamepad button in
// parentheses. An action that is null or has no inputs gives an empty text, an id without a name
// shows as "null", and other devices throw.
std::string Controls::getDialogueName(const ActionPtr& action) {
    if (!action || !action->inputs || action->inputs->empty()) return "";
    const auto& input = action->inputs->front();
    switch (input->device) {
        case FlxInputDevice::KEYBOARD: {
            const auto& names = FlxKey::toStringMap();
            auto it = names.find(input->inputID);
            return "[" + (it == names.end() ? std::string("null") : it->second) + "]";
        }
        case FlxInputDevice::GAMEPAD:
            return "(" + FlxGamepadInputID::toString(input->inputID).value_or("null") + ")";
        default:
            throw platform::Error(std::string("unhandled device: ") +
                                  flixel::input::actions::toString(input->device));
    }
}

std::string Controls::getDialogueNameFromToken(const std::string& token) const {
    std::string upper = token;
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return getDialogueName(getActionFromControl(controlFromName(upper)));
}

// Each key is added once per action with that action's state: two keys on UP make six inputs, two
// each for held, just pressed and just released.
void Controls::bindKeys(Control control, const std::vector<int32_t>& keys) {
    for (const auto& bound : group(control)) addKeys(*bound.action, keys, bound.state);
}

void Controls::unbindKeys(Control control, const std::vector<int32_t>& keys) {
    for (const auto& bound : group(control)) removeKeys(*bound.action, keys);
}

void Controls::addKeys(const ActionPtr& action, const std::vector<int32_t>& keys, int32_t state) {
    for (int32_t key : keys) action->addKey(key, state);
}

void Controls::removeMatching(const ActionPtr& action, const std::function<bool(const Input&)>& match) {
    if (!action->inputs) return;
    auto& inputs = *action->inputs;
    // Backwards, so removal keeps the walk valid; inputs are detached, not destroyed.
    for (size_t i = inputs.size(); i-- > 0;) {
        // The index is tested again because the list is edited during the walk and may have become
        // shorter than i.
        if (i < inputs.size() && match(*inputs[i])) {
            // A copy of the pointer, since a reference into the list could go stale while remove
            // edits it.
            InputPtr input = inputs[i];
            action->remove(input, false);
        }
    }
}

// The device is tested along with the id, as a gamepad button may have the same number as a key.
// The trigger state plays no part.
void Controls::removeKeys(const ActionPtr& action, const std::vector<int32_t>& keys) {
    removeMatching(action, [&](const Input& input) {
        return input.device == FlxInputDevice::KEYBOARD && contains(keys, input.inputID);
    });
}

void Controls::removeKeyboard() {
    for (const auto& action : *digitalActions)
        removeMatching(action, [](const Input& input) { return input.device == FlxInputDevice::KEYBOARD; });
}

void Controls::bindButtons(Control control, int32_t id, const std::vector<int32_t>& buttons) {
    for (const auto& bound : group(control)) addButtons(*bound.action, buttons, bound.state, id);
}

void Controls::unbindButtons(Control control, int32_t id, const std::vector<int32_t>& buttons) {
    for (const auto& bound : group(control)) removeButtons(*bound.action, id, buttons);
}

void Controls::addButtons(const ActionPtr& action, const std::vector<int32_t>& buttons, int32_t state,
                          int32_t id) {
    for (int32_t button : buttons) action->addGamepad(button, state, id);
}

void Controls::removeButtons(const ActionPtr& action, int32_t id, const std::vector<int32_t>& buttons) {
    removeMatching(
        action, [&](const Input& input) { return isGamepad(input, id) && contains(buttons, input.inputID); });
}

// Takes the id off the list first, so that adding a pad again does not list it twice. Inputs
// already bound to that pad are left in place.
void Controls::addGamepad(int32_t id, const ButtonMap& buttons) {
    auto it = std::find(gamepadsAdded.begin(), gamepadsAdded.end(), id);
    if (it != gamepadsAdded.end()) gamepadsAdded.erase(it);
    addGamepadLiteral(id, buttons);
}

// Lists the pad without looking for an earlier entry; controls absent from the map get no button
// from it.
void Controls::addGamepadLiteral(int32_t id, const ButtonMap& buttons) {
    gamepadsAdded.push_back(id);
    for (const auto& [control, list] : buttons) bindButtons(control, id, list);
}

// Built on the first call and shared afterwards, so callers get a reference that stays valid.
// CHEAT has no button here.
const Controls::ButtonMap& Controls::defaultGamepadButtons() {
    static const ButtonMap map = {
        {Control::ACCEPT, {FlxGamepadInputID::A}},
        {Control::BACK, {FlxGamepadInputID::B}},
        {Control::UP, {FlxGamepadInputID::DPAD_UP, FlxGamepadInputID::LEFT_STICK_DIGITAL_UP}},
        {Control::DOWN, {FlxGamepadInputID::DPAD_DOWN, FlxGamepadInputID::LEFT_STICK_DIGITAL_DOWN}},
        {Control::LEFT, {FlxGamepadInputID::DPAD_LEFT, FlxGamepadInputID::LEFT_STICK_DIGITAL_LEFT}},
        {Control::RIGHT, {FlxGamepadInputID::DPAD_RIGHT, FlxGamepadInputID::LEFT_STICK_DIGITAL_RIGHT}},
        {Control::PAUSE, {FlxGamepadInputID::START}},
        {Control::RESET, {FlxGamepadInputID::Y}},
    };
    return map;
}

void Controls::addDefaultGamepad(int32_t id) {
    addGamepadLiteral(id, defaultGamepadButtons());
}

// Walks the actions directly, so the pad's buttons go whichever control or state they were bound
// with.
void Controls::removeGamepad(int32_t id) {
    for (const auto& action : *digitalActions)
        removeMatching(action, [id](const Input& input) { return isGamepad(input, id); });
    auto it = std::find(gamepadsAdded.begin(), gamepadsAdded.end(), id);
    if (it != gamepadsAdded.end()) gamepadsAdded.erase(it);
}

// An id of -1 asks for any gamepad. It is a wildcard only in the question: an input whose own
// deviceID is -1 does not match id 0.
bool Controls::isGamepad(const Input& input, int32_t id) {
    return input.device == FlxInputDevice::GAMEPAD && (id == -1 || id == input.deviceID);
}

bool Controls::isDevice(const Input& input, Device device) {
    return device.kind == Device::Kind::Keys ? input.device == FlxInputDevice::KEYBOARD
                                             : isGamepad(input, device.id);
}

void Controls::replaceBinding(Control control, Device device, std::optional<int32_t> toAdd,
                              std::optional<int32_t> toRemove) {
    // Equal ids, or two empty ones, change nothing, even when that input is not bound yet. Past
    // this point either side may still be empty, which makes the call a plain add or a plain
    // removal.
    if (toAdd == toRemove) return;
    if (device.kind == Device::Kind::Keys) {
        if (toRemove) unbindKeys(control, {*toRemove});
        if (toAdd) bindKeys(control, {*toAdd});
    } else {
        if (toRemove) unbindButtons(control, device.id, {*toRemove});
        if (toAdd) bindButtons(control, device.id, {*toAdd});
    }
}

// Adds to the present bindings without clearing them. Actions are paired by name, and those this
// set lacks are skipped; with no device given, inputs of every kind are taken.
void Controls::copyFrom(const Controls& other, std::optional<Device> device) {
    for (const auto& [name_, action] : other.byName) {
        auto mine = byName.find(name_);
        if (mine == byName.end() || !action->inputs) continue;
        for (const auto& input : *action->inputs)
            if (!device || isDevice(*input, *device)) mine->second->addGenericInput(input);
    }
    if (!device) {
        for (int32_t id : other.gamepadsAdded)
            if (!contains(gamepadsAdded, id)) gamepadsAdded.push_back(id);
        mergeKeyboardScheme(other.keyboardScheme);
    } else if (device->kind == Device::Kind::Keys) {
        mergeKeyboardScheme(other.keyboardScheme);
    } else {
        gamepadsAdded.push_back(device->id);
    }
}

void Controls::copyTo(Controls& other, std::optional<Device> device) const {
    other.copyFrom(*this, device);
}

// An unset scheme changes nothing, and an unset own scheme takes the incoming one. Two set schemes
// become Custom, even when they are the same.
void Controls::mergeKeyboardScheme(KeyboardScheme scheme) {
    if (scheme.kind == KeyboardScheme::Kind::None) return;
    keyboardScheme = keyboardScheme.kind == KeyboardScheme::Kind::None ? scheme : KeyboardScheme::Custom();
}

void Controls::setKeyboardScheme(KeyboardScheme, bool) {
    loadKeyBinds();
}

// For the keyboard this goes back to the saved binds and fixed keys, which also sets up pad 0
// again; a gamepad just loses its inputs.
void Controls::removeDevice(Device device) {
    if (device.kind == Device::Kind::Keys)
        loadKeyBinds();
    else
        removeGamepad(device.id);
}

void Controls::loadKeyBinds() {
    // Old inputs go first, otherwise each reload would add a second set on top of the previous
    // one.
    removeKeyboard();
    if (!gamepadsAdded.empty()) removeGamepad();
    KeyBinds::keyCheck();

    const auto button = [](const char* key) {
        return FlxGamepadInputID::fromString(KeyBinds::savedText(key));
    };
    const auto key = [](const char* saveKey) { return FlxKey::fromString(KeyBinds::savedText(saveKey)); };
    // Only pad 0 is set up, with the directions on their saved buttons; RESET and CHEAT get no
    // button here.
    addGamepad(0, {
                      {Control::UP, {button("gpupBind")}},
                      {Control::LEFT, {button("gpleftBind")}},
                      {Control::DOWN, {button("gpdownBind")}},
                      {Control::RIGHT, {button("gprightBind")}},
                      {Control::ACCEPT, {FlxGamepadInputID::A}},
                      {Control::BACK, {FlxGamepadInputID::B}},
                      {Control::PAUSE, {FlxGamepadInputID::START}},
                  });
    // Each direction takes its saved key plus the matching arrow key, so the arrows work whatever
    // was saved.
    bindKeys(Control::UP, {key("upBind"), FlxKey::UP});
    bindKeys(Control::DOWN, {key("downBind"), FlxKey::DOWN});
    bindKeys(Control::LEFT, {key("leftBind"), FlxKey::LEFT});
    bindKeys(Control::RIGHT, {key("rightBind"), FlxKey::RIGHT});
    bindKeys(Control::ACCEPT, {FlxKey::Z, FlxKey::SPACE, FlxKey::ENTER});
    bindKeys(Control::BACK, {FlxKey::BACKSPACE, FlxKey::ESCAPE});
    // ENTER also belongs to ACCEPT and ESCAPE to BACK, so one press can trigger two actions, and
    // the code that checks them must choose.
    bindKeys(Control::PAUSE, {FlxKey::P, FlxKey::ENTER, FlxKey::ESCAPE});
    // RESET has just its saved key, with no fixed one beside it.
    bindKeys(Control::RESET, {key("killBind")});
}
