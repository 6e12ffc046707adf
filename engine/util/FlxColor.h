/*
 * Defines a colour as one packed 32-bit number, with accessors that present it as channels,
 * fractions or CMYK, HSB and HSL components. All writes to single channels end in one private
 * helper that clamps the value and replaces one byte. Static factories and harmony methods return
 * new colours, while the set methods change the object in place. The named constants and the small
 * result structs come after the class because they need its complete type.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace flixel::util {

class FlxColor;

// The class only names these structs as return types, so a declaration is enough here. They hold
// colours by value and can only be defined once the class is complete.
struct HarmonySet;
struct TriadSet;

// A 32-bit ARGB colour (alpha in bits 24-31, then red, green, blue), passed by value and
// convertible to and from a 32-bit integer. Channel fractions are channel / 255; a fraction
// becomes a channel as floor(f * 255 + 0.5), clamped to 0..255.
class FlxColor {
public:
    // Only declared at this point: the class is still incomplete, so its own constants get their
    // values below it.
    static const FlxColor TRANSPARENT, WHITE, GRAY, BLACK, GREEN, LIME, YELLOW, ORANGE, RED, PURPLE, BLUE,
        BROWN, PINK, MAGENTA, CYAN;

    constexpr FlxColor() = default;
    // Neither integer constructor is explicit, so plain numbers turn into colours wherever one is
    // expected. The signed form keeps the bit pattern: -1 becomes 0xFFFFFFFF, opaque white.
    constexpr FlxColor(int32_t value) : _value(static_cast<uint32_t>(value)) {}
    constexpr FlxColor(uint32_t value) : _value(value) {}
    // An alpha of 128 or more sets the sign bit, so such colours convert to negative numbers. Use
    // bits() where order or an unsigned literal matters.
    constexpr operator int32_t() const { return static_cast<int32_t>(_value); }
    // The bits as an unsigned number (handy for comparisons with 0xAARRGGBB literals).
    constexpr uint32_t bits() const { return _value; }

    // Construction.
    static FlxColor _new(int32_t value = 0) { return FlxColor(value); }
    static FlxColor fromInt(int32_t value) { return FlxColor(value); }
    FlxColor getThis() const { return *this; }
    static FlxColor fromRGB(int32_t red, int32_t green, int32_t blue, int32_t alpha = 255);
    static FlxColor fromRGBFloat(double red, double green, double blue, double alpha = 1);
    static FlxColor fromCMYK(double cyan, double magenta, double yellow, double black, double alpha = 1);
    static FlxColor fromHSB(double hue, double saturation, double brightness, double alpha = 1);
    static FlxColor fromHSL(double hue, double saturation, double lightness, double alpha = 1);
    // A "0x" or "#" prefixed hexadecimal colour (6 or 8 digits) or a colour name; nothing otherwise.
    static std::optional<FlxColor> fromString(std::string_view text);
    static std::vector<FlxColor> getHSBColorWheel(int32_t alpha = 255);

    // Setters: change the colour in place and return it.
    FlxColor& setRGB(int32_t red, int32_t green, int32_t blue, int32_t alpha = 255);
    FlxColor& setRGBFloat(double red, double green, double blue, double alpha = 1);
    FlxColor& setCMYK(double cyan, double magenta, double yellow, double black, double alpha = 1);
    // Unlike setRGB, setRGBFloat and setCMYK, the hue-based setters have no default alpha, so the
    // caller must decide what happens to it.
    FlxColor& setHSB(double hue, double saturation, double brightness, double alpha);
    FlxColor& setHSL(double hue, double saturation, double lightness, double alpha);
    // The common last step of setHSB and setHSL. Chroma and match are fractions, and their sum is
    // the largest channel.
    FlxColor& setHSChromaMatch(double hue, double saturation, double chroma, double match, double alpha);

    // Channels.
    int32_t get_red() const { return static_cast<int32_t>((_value >> 16) & 0xFF); }
    int32_t get_green() const { return static_cast<int32_t>((_value >> 8) & 0xFF); }
    int32_t get_blue() const { return static_cast<int32_t>(_value & 0xFF); }
    int32_t get_alpha() const { return static_cast<int32_t>((_value >> 24) & 0xFF); }
    // Out-of-range values are clamped when stored, but the return value is the argument as given.
    int32_t set_red(int32_t value) { return setChannel(16, value); }
    int32_t set_green(int32_t value) { return setChannel(8, value); }
    int32_t set_blue(int32_t value) { return setChannel(0, value); }
    int32_t set_alpha(int32_t value) { return setChannel(24, value); }

    double get_redFloat() const { return get_red() / 255.0; }
    double get_greenFloat() const { return get_green() / 255.0; }
    double get_blueFloat() const { return get_blue() / 255.0; }
    double get_alphaFloat() const { return get_alpha() / 255.0; }
    double set_redFloat(double value);
    double set_greenFloat(double value);
    double set_blueFloat(double value);
    double set_alphaFloat(double value);

    // CMYK, HSB and HSL models.
    double get_cyan() const;
    // Inks are fractions, not percentages, and are worked out from the current channels at each
    // call.
    double get_magenta() const;
    double get_yellow() const;
    double get_black() const;
    double set_cyan(double value);
    double set_magenta(double value);
    double set_yellow(double value);
    double set_black(double value);
    // In degrees, whereas saturation, brightness and lightness are fractions.
    double get_hue() const;
    double get_saturation() const;
    double get_brightness() const;
    double get_lightness() const;
    double set_hue(double value);
    double set_saturation(double value);
    double set_brightness(double value);
    double set_lightness(double value);
    double maxColor() const;
    double minColor() const;

    // Arithmetic (results are opaque).
    static FlxColor add(FlxColor lhs, FlxColor rhs);
    static FlxColor subtract(FlxColor lhs, FlxColor rhs);
    static FlxColor multiply(FlxColor lhs, FlxColor rhs);
    static FlxColor interpolate(FlxColor color1, FlxColor color2, double factor = 0.5);
    static std::vector<FlxColor> gradient(FlxColor color1, FlxColor color2, int32_t steps,
                                          const std::function<double(double)>& ease = nullptr);

    // Flips the three colour bytes and keeps alpha: 0xFF336699 becomes 0xFFCC9966.
    FlxColor getInverted() const { return FlxColor((_value & 0xFF000000u) | (~_value & 0x00FFFFFFu)); }
    // Alpha becomes 0, so the result suits code that wants plain RGB numbers; drawn as ARGB it
    // would be fully transparent. 0xFFFF8000 becomes 0x00FF8000.
    FlxColor to24Bit() const { return FlxColor(_value & 0x00FFFFFFu); }
    FlxColor getDarkened(double factor = 0.2) const;
    FlxColor getLightened(double factor = 0.2) const;

    FlxColor getComplementHarmony() const;
    // The threshold is in degrees and may be negative or larger than a full turn, as the resulting
    // hues are wrapped.
    HarmonySet getAnalogousHarmony(int32_t threshold = 30) const;
    HarmonySet getSplitComplementHarmony(int32_t threshold = 30) const;
    TriadSet getTriadicHarmony() const;

    std::string toHexString(bool withAlpha = true, bool withPrefix = true) const;
    std::string toWebString() const;
    std::string getColorInfo() const;

    static int32_t boundChannel(int32_t value) { return value > 255 ? 255 : (value < 0 ? 0 : value); }

    // The colour names fromString knows, in their declared order.
    static const std::vector<std::pair<std::string, FlxColor>>& colorLookup();

private:
    // The target byte is cleared before the new one is merged in; without that, old bits would
    // remain. Clamping first keeps the value within its 8 bits, so neighbouring channels stay
    // intact. On 0xFF000000, setting red to 300 stores 0xFFFF0000 and returns 300.
    int32_t setChannel(int shift, int32_t value) {
        _value = (_value & ~(0xFFu << shift)) | (static_cast<uint32_t>(boundChannel(value)) << shift);
        return value;
    }
    double hslSaturation() const;

    // Zero makes a default-constructed colour equal to TRANSPARENT.
    uint32_t _value = 0;
};

// Filled by position, so the field order matters: the source colour, then the hue reduced by the
// threshold, then the hue increased by it. The split complement counts both from the opposite hue.
struct HarmonySet {
    FlxColor original, warmer, colder;
};

// Holds the source colour first, then the two that follow it at steps of about 120 degrees.
struct TriadSet {
    FlxColor color1, color2, color3;
};

// Being inline, these definitions can be included by many source files and still name one object
// each. They are constexpr, so they are ready before any run-time initialisation uses them.
inline constexpr FlxColor FlxColor::TRANSPARENT{0x00000000u};
inline constexpr FlxColor FlxColor::WHITE{0xFFFFFFFFu};
inline constexpr FlxColor FlxColor::GRAY{0xFF808080u};
inline constexpr FlxColor FlxColor::BLACK{0xFF000000u};
// GREEN is the half-strength green, with channel 128; the full 255 is LIME.
inline constexpr FlxColor FlxColor::GREEN{0xFF008000u};
inline constexpr FlxColor FlxColor::LIME{0xFF00FF00u};
inline constexpr FlxColor FlxColor::YELLOW{0xFFFFFF00u};
inline constexpr FlxColor FlxColor::ORANGE{0xFFFFA500u};
inline constexpr FlxColor FlxColor::RED{0xFFFF0000u};
inline constexpr FlxColor FlxColor::PURPLE{0xFF800080u};
inline constexpr FlxColor FlxColor::BLUE{0xFF0000FFu};
inline constexpr FlxColor FlxColor::BROWN{0xFF8B4513u};
inline constexpr FlxColor FlxColor::PINK{0xFFFFC0CBu};
inline constexpr FlxColor FlxColor::MAGENTA{0xFFFF00FFu};
inline constexpr FlxColor FlxColor::CYAN{0xFF00FFFFu};

}  // namespace flixel::util
