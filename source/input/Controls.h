#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/input/actions/FlxActionDigital.h"
#include "engine/input/actions/FlxActionInput.h"
#include "engine/input/actions/FlxActionSet.h"

// What a player can do: four directions and five commands. The index is the ordinal; it is not a
// lane number (lanes run left, down, up, right).
enum class Control : int32_t { UP, LEFT, RIGHT, DOWN, RESET, ACCEPT, BACK, PAUSE, CHEAT };

const char* toString(Control control);
// The member named exactly (upper case); raises platform::Error naming Control and the text.
Control controlFromName(const std::string& name);

// A tag a control set carries about its keyboard layout; it never chooses keys.
struct KeyboardScheme {
    enum class Kind : int32_t { Solo, Duo, None, Custom };
    Kind kind = Kind::None;
    bool duo = false;  // the payload of Duo

    static KeyboardScheme Solo() { return {Kind::Solo, false}; }
    static KeyboardScheme Duo(bool first) { return {Kind::Duo, first}; }
    static KeyboardScheme None() { return {Kind::None, false}; }
    static KeyboardScheme Custom() { return {Kind::Custom, false}; }
    bool operator==(const KeyboardScheme& o) const {
        return kind == o.kind && (kind != Kind::Duo || duo == o.duo);
    }
};

// The device a binding operation works on: the keyboard, or a gamepad by id (-1: every gamepad).
struct Device {
    enum class Kind : int32_t { Keys, Gamepad };
    Kind kind = Kind::Keys;
    int32_t id = 0;

    static Device Keys() { return {Kind::Keys, 0}; }
    static Device Gamepad(int32_t id) { return {Kind::Gamepad, id}; }
    bool operator==(const Device& o) const { return kind == o.kind && (kind == Kind::Keys || id == o.id); }
};

// A player's control set: 17 digital actions, one group per control. A direction's group holds
// its held, press and release actions; a command has one action, triggered on just pressed.
class Controls : public flixel::input::actions::FlxActionSet {
public:
    using Action = flixel::input::actions::FlxActionDigital;
    using ActionPtr = std::shared_ptr<Action>;
    using Input = flixel::input::actions::FlxActionInput;
    using InputPtr = std::shared_ptr<Input>;
    using ButtonMap = std::vector<std::pair<Control, std::vector<int32_t>>>;

    Controls(const std::string& name, KeyboardScheme scheme = KeyboardScheme::None());

    const ActionPtr _up = std::make_shared<Action>("up");
    const ActionPtr _left = std::make_shared<Action>("left");
    const ActionPtr _right = std::make_shared<Action>("right");
    const ActionPtr _down = std::make_shared<Action>("down");
    const ActionPtr _upP = std::make_shared<Action>("up-press");
    const ActionPtr _leftP = std::make_shared<Action>("left-press");
    const ActionPtr _rightP = std::make_shared<Action>("right-press");
    const ActionPtr _downP = std::make_shared<Action>("down-press");
    const ActionPtr _upR = std::make_shared<Action>("up-release");
    const ActionPtr _leftR = std::make_shared<Action>("left-release");
    const ActionPtr _rightR = std::make_shared<Action>("right-release");
    const ActionPtr _downR = std::make_shared<Action>("down-release");
    const ActionPtr _accept = std::make_shared<Action>("accept");
    const ActionPtr _back = std::make_shared<Action>("back");
    const ActionPtr _pause = std::make_shared<Action>("pause");
    const ActionPtr _reset = std::make_shared<Action>("reset");
    const ActionPtr _cheat = std::make_shared<Action>("cheat");

    std::unordered_map<std::string, ActionPtr> byName;
    std::vector<int32_t> gamepadsAdded;
    KeyboardScheme keyboardScheme = KeyboardScheme::None();

    bool get_UP() const { return _up->check(); }
    bool get_LEFT() const { return _left->check(); }
    bool get_RIGHT() const { return _right->check(); }
    bool get_DOWN() const { return _down->check(); }
    bool get_UP_P() const { return _upP->check(); }
    bool get_LEFT_P() const { return _leftP->check(); }
    bool get_RIGHT_P() const { return _rightP->check(); }
    bool get_DOWN_P() const { return _downP->check(); }
    bool get_UP_R() const { return _upR->check(); }
    bool get_LEFT_R() const { return _leftR->check(); }
    bool get_RIGHT_R() const { return _rightR->check(); }
    bool get_DOWN_R() const { return _downR->check(); }
    bool get_ACCEPT() const { return _accept->check(); }
    bool get_BACK() const { return _back->check(); }
    bool get_PAUSE() const { return _pause->check(); }
    bool get_RESET() const { return _reset->check(); }
    bool get_CHEAT() const { return _cheat->check(); }

    // Registers an action manager with the engine's input front end (at most one of its class).
    static void init();
    void update() override;

    // False for a name no action bears.
    bool checkByName(const std::string& name) const;
    ActionPtr getActionFromControl(Control control) const;
    void forEachBound(Control control, const std::function<void(const ActionPtr&, int32_t)>& func) const;
    std::vector<int32_t> getInputsFor(Control control, Device device, std::vector<int32_t> list = {}) const;
    // "[KEY]" or "(BUTTON)" of the action's first input ("[null]" for a code without a name, ""
    // for an action without inputs); another device kind raises "unhandled device: <kind>".
    static std::string getDialogueName(const ActionPtr& action);
    std::string getDialogueNameFromToken(const std::string& token) const;

    void bindKeys(Control control, const std::vector<int32_t>& keys);
    void unbindKeys(Control control, const std::vector<int32_t>& keys);
    void removeKeyboard();
    static void addKeys(const ActionPtr& action, const std::vector<int32_t>& keys, int32_t state);
    static void removeKeys(const ActionPtr& action, const std::vector<int32_t>& keys);

    void bindButtons(Control control, int32_t id, const std::vector<int32_t>& buttons);
    void unbindButtons(Control control, int32_t id, const std::vector<int32_t>& buttons);
    static void addButtons(const ActionPtr& action, const std::vector<int32_t>& buttons, int32_t state,
                           int32_t id);
    static void removeButtons(const ActionPtr& action, int32_t id, const std::vector<int32_t>& buttons);
    void addGamepad(int32_t id, const ButtonMap& buttons);
    void addGamepadLiteral(int32_t id, const ButtonMap& buttons);
    void addDefaultGamepad(int32_t id);
    void removeGamepad(int32_t id = -1);
    static bool isGamepad(const Input& input, int32_t id);
    static bool isDevice(const Input& input, Device device);

    void replaceBinding(Control control, Device device, std::optional<int32_t> toAdd,
                        std::optional<int32_t> toRemove);
    void copyFrom(const Controls& other, std::optional<Device> device = std::nullopt);
    void copyTo(Controls& other, std::optional<Device> device = std::nullopt) const;
    void mergeKeyboardScheme(KeyboardScheme scheme);
    // Reloads the saved binds; the scheme is not used.
    void setKeyboardScheme(KeyboardScheme scheme, bool reset = true);
    void removeDevice(Device device);

    // Replaces every keyboard and gamepad input by the binds of the save slot.
    void loadKeyBinds();

    // The default gamepad layout.
    static const ButtonMap& defaultGamepadButtons();

private:
    // The control's actions with their trigger states, in group order.
    struct Bound {
        const ActionPtr* action;
        int32_t state;
    };
    std::vector<Bound> group(Control control) const;
    static void removeMatching(const ActionPtr& action, const std::function<bool(const Input&)>& match);
};
