#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/FlxSubState.h"

namespace flixel {
class FlxSprite;
namespace text {
class FlxText;
}
}  // namespace flixel

// The rebinding screen over the options screen: the four direction bindings of the keyboard or
// of a gamepad (KeyBinds::gamepad picks), one of which is selected and rebound by the next key or
// button pressed. Every change is written to the save slot at once and reloads player 1's controls.
class KeyBindMenu : public flixel::FlxSubState {
public:
    // Seconds the texts and the backdrop take to fade out when the screen is left; it closes when
    // the backdrop has faded.
    static constexpr double kTextFadeOut = 1;
    static constexpr double kFadeOut = 1.1;

    // An entry without a binding is empty (nullopt); "?" marks the entry waiting for a key.
    using Binding = std::optional<std::string>;

    std::shared_ptr<flixel::text::FlxText> keyTextDisplay;
    std::array<std::string, 4> keyText{"LEFT", "DOWN", "UP", "RIGHT"};
    std::array<std::string, 4> defaultKeys{"A", "S", "W", "D"};
    std::array<std::string, 4> defaultGpKeys{"DPAD_LEFT", "DPAD_DOWN", "DPAD_UP", "DPAD_RIGHT"};
    int32_t curSelected = 0;
    std::array<Binding, 4> keys;
    std::array<Binding, 4> gpKeys;
    Binding tempKey = std::string();
    std::array<std::string, 5> blacklist{"ESCAPE", "ENTER", "BACKSPACE", "SPACE", "TAB"};
    std::shared_ptr<flixel::FlxSprite> blackBox;
    std::shared_ptr<flixel::text::FlxText> infoText;
    std::string state = "select";
    int32_t frames = 0;

    // Buttons the gamepad rebinding refuses: the screen's own gamepad controls.
    static const std::array<std::string, 3> gpBlacklist;

    explicit KeyBindMenu(uint32_t bgColor = 0);

    void create() override;
    void update(double elapsed) override;

    void textUpdate();
    void changeItem(int32_t amount);
    void addKey(const std::string& name);
    void addKeyGamepad(const std::string& name);
    void save();
    void reset();
    void quit();

    // The info line of a mode: what each key or trigger does there.
    static std::string modeText(bool gamepadMode);
};
