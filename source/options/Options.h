#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Controls;
namespace flixel {
class FlxState;
}

// One row of the options screen. The screen drives every entry through the five virtual
// operations; an entry overrides the ones its kind uses and the rest fail with "stub!".
// Each concrete entry fills display from its own updateDisplay at the end of its constructor,
// where the call reaches the entry itself (a base constructor cannot), so a new row already
// shows the stored setting.
class Option {
public:
    virtual ~Option() = default;

    std::string description;
    std::string display;
    bool acceptValues = false;

    virtual std::string getValue();
    virtual bool press();
    virtual std::string updateDisplay();
    virtual bool left();
    virtual bool right();

    const std::string& getDisplay() const { return display; }
    bool getAccept() const { return acceptValues; }
    const std::string& getDescription() const { return description; }

protected:
    // Only concrete entries are made: a bare entry has no row text to show.
    Option() = default;
};

using OptionPtr = std::shared_ptr<Option>;

// A named list of entries in row order. The list is shared, not copied, so every holder sees the
// same entries.
class OptionCategory {
public:
    OptionCategory(std::string name, std::shared_ptr<std::vector<OptionPtr>> options);

    const std::string& getName() const { return _name; }
    std::shared_ptr<std::vector<OptionPtr>> getOptions() const { return _options; }
    void addOption(OptionPtr option);
    // Removes the first occurrence only; an entry the category lacks changes nothing.
    void removeOption(const OptionPtr& option);

    std::string _name;
    std::shared_ptr<std::vector<OptionPtr>> _options;
};

// --- Entries that switch one saved setting ---------------------------------------------------

// The row texts of a two-state setting: a fixed text per state, or a prefix followed by "on" /
// "off" (upper case for the optimisation entry).
struct ToggleTexts {
    const char* key;
    const char* whenOn;
    const char* whenOff;
};

// A setting stored as a Bool: press stores its negation and shows the new state. Absent, null or
// mistyped values read as false; a number as true when it is not zero.
class SaveToggleOption : public Option {
public:
    bool press() override;
    std::string updateDisplay() override;

    // The stored state as the entries read it.
    static bool stored(const char* key);

protected:
    SaveToggleOption(const ToggleTexts& texts, std::string desc);
    const ToggleTexts& texts_;
};

#define QVG_SAVE_TOGGLE(Name)              \
    class Name : public SaveToggleOption { \
    public:                                \
        explicit Name(std::string desc);   \
    };
QVG_SAVE_TOGGLE(DownscrollOption)
QVG_SAVE_TOGGLE(GhostTapOption)
QVG_SAVE_TOGGLE(ResetButtonOption)
QVG_SAVE_TOGGLE(DistractionsAndEffectsOption)
QVG_SAVE_TOGGLE(CamZoomOption)
QVG_SAVE_TOGGLE(AccuracyOption)
QVG_SAVE_TOGGLE(NPSDisplayOption)
QVG_SAVE_TOGGLE(SongPositionOption)
QVG_SAVE_TOGGLE(CpuStrums)
QVG_SAVE_TOGGLE(FlashingLightsOption)
QVG_SAVE_TOGGLE(ScoreScreen)
QVG_SAVE_TOGGLE(ShowInput)
QVG_SAVE_TOGGLE(Optimization)
#undef QVG_SAVE_TOGGLE

// Also shows or hides the frame-rate counter at once.
class FPSOption : public SaveToggleOption {
public:
    explicit FPSOption(std::string desc);
    bool press() override;
};

// Also sets the counter's colour to white; the colour cycling itself belongs to the screens.
class RainbowFPSOption : public SaveToggleOption {
public:
    explicit RainbowFPSOption(std::string desc);
    bool press() override;
};

// Also writes the new value to the log.
class BotPlay : public SaveToggleOption {
public:
    explicit BotPlay(std::string desc);
    bool press() override;
};

// Flips the program's watermark flag and stores it; the row follows the flag, not the key.
class WatermarkOption : public Option {
public:
    explicit WatermarkOption(std::string desc);
    bool press() override;
    std::string updateDisplay() override;
};

// The accuracy mode, an Int: 1 (complex, also for any value but 0 or 1) or 0 (accurate).
class AccuracyDOption : public Option {
public:
    explicit AccuracyDOption(std::string desc);
    bool press() override;
    std::string updateDisplay() override;
};

// --- Entries stepped with left and right -----------------------------------------------------

// Note scroll speed, 1 to 4 in steps of 0.1; the stored sum is never rounded.
class ScrollSpeedOption : public Option {
public:
    explicit ScrollSpeedOption(std::string desc);
    std::string getValue() override;
    bool press() override { return false; }
    std::string updateDisplay() override { return "Scroll Speed"; }
    bool left() override;
    bool right() override;
};

// Safe frames, 1 to 20: sizes every hit window, applied to the song clock at once.
class Judgement : public Option {
public:
    explicit Judgement(std::string desc);
    std::string getValue() override;
    bool press() override { return true; }
    std::string updateDisplay() override { return "Safe Frames"; }
    bool left() override;
    bool right() override;
};

// The frame-rate cap in steps of ten, applied to the stage at once. Every value it stores lies
// in [kMin, kMax], the range start-up keeps (MarroEngineData), so a cap survives a restart.
class FPSCapOption : public Option {
public:
    static constexpr int32_t kMin = 50;
    static constexpr int32_t kMax = 290;
    // What a step down from below 60 jumps to when the display's rate is unknown (0, as headless
    // windows report); a known rate outside the range is brought into it.
    static constexpr int32_t kFallbackRate = 60;

    explicit FPSCapOption(std::string desc);
    std::string getValue() override;
    bool press() override { return false; }
    std::string updateDisplay() override { return "FPS Cap"; }
    bool left() override;
    bool right() override;

    // The display's refresh rate in Hz, 0 when unknown; tests put their own here.
    static std::function<int32_t()> refreshRate;
    static int32_t windowRefreshRate();

private:
    static void apply();
};

// --- Entries that open other screens ---------------------------------------------------------

// Opens the key-binding screen over the options screen.
class DFJKOption : public Option {
public:
    explicit DFJKOption(std::shared_ptr<Controls> controls);
    bool press() override;
    std::string updateDisplay() override { return "Key Bindings"; }

    std::shared_ptr<Controls> controls;
};

// Leaves for the layout screen.
class CustomizeGameplay : public Option {
public:
    explicit CustomizeGameplay(std::string desc);
    bool press() override;
    std::string updateDisplay() override { return "Customize Gameplay"; }
};

// Leaves for the replay list.
class ReplayOption : public Option {
public:
    explicit ReplayOption(std::string desc);
    bool press() override;
    std::string updateDisplay() override { return "Load replays"; }
};

// Starts an offset-timing play of the first week's song; its end stores the measured offset and
// comes back to a new options screen. A chart that cannot be read is logged and nothing changes.
class OffsetMenu : public Option {
public:
    explicit OffsetMenu(std::string desc);
    bool press() override;
    std::string updateDisplay() override { return "Time your offset"; }
};
