/*
 * Converts colours between packed ARGB and the RGB, CMYK, HSB and HSL models, parses and prints
 * them, and derives new colours from old ones. Each model's setter reduces its input to red,
 * green, blue and alpha fractions, which are rounded and clamped into the packed value. HSB and
 * HSL share one last step that turns hue, chroma and match into channels. No model values are
 * stored: the getters compute them from the 8-bit channels, so setting one component reads the
 * others back, recomputes the whole colour and can pick up rounding. The harmony, lighten and
 * darken methods build on those getters and setters and leave the source colour alone.
 */
#include "engine/util/FlxColor.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "engine/math/FlxMath.h"
#include "engine/util/FlxRegex.h"
#include "platform/Number.h"

namespace flixel::util {

namespace {

// Fraction to channel: floor(f * 255 + 0.5), the number rules' Int conversion, then clamped.
int32_t toChannel(double f) {
    // A fraction of 0.5 gives 127.5 + 0.5, so channel 128. A fraction of 1.2 gives 306, which the
    // clamp brings down to 255.
    return FlxColor::boundChannel(platform::toInt32(std::floor(f * 255 + 0.5)));
}

const FlxRegex& colorRegex() {
    // The pattern is compiled once, on first use. Group 2 holds the digits without their prefix,
    // and three or four pairs mean 6 or 8 of them; fromString relies on both facts.
    static const FlxRegex regex("^(0x|#)(([A-F0-9]{2}){3,4})$", true);
    return regex;
}

const char* const HEX = "0123456789ABCDEF";

void appendHex(std::string& out, int32_t channel) {
    // The high half of the byte is written first and both digits are always present, so 10 becomes
    // 0A.
    out += HEX[(channel >> 4) & 0xF];
    out += HEX[channel & 0xF];
}

// Harmony hues wrap over the whole circle (0..359). The sum of a hue and a threshold (an Int from
// the caller) is taken in 64 bits, so every threshold wraps as its remainder does.
int32_t wrapHue(int64_t hue) {
    // The remainder of a negative number is negative or zero in C++, hence the added 360: -30
    // stays -30, becomes 330 and is kept, while 390 becomes 30, then 390, then 30 again.
    return static_cast<int32_t>((hue % 360 + 360) % 360);
}

}  // namespace

const std::vector<std::pair<std::string, FlxColor>>& FlxColor::colorLookup() {
    // The table is built on the first call and shared by reference afterwards. Names have to be in
    // upper case, because fromString upper-cases its text before comparing.
    static const std::vector<std::pair<std::string, FlxColor>> lookup = {{"TRANSPARENT", TRANSPARENT},
                                                                         {"WHITE", WHITE},
                                                                         {"GRAY", GRAY},
                                                                         {"BLACK", BLACK},
                                                                         {"GREEN", GREEN},
                                                                         {"LIME", LIME},
                                                                         {"YELLOW", YELLOW},
                                                                         {"ORANGE", ORANGE},
                                                                         {"RED", RED},
                                                                         {"PURPLE", PURPLE},
                                                                         {"BLUE", BLUE},
                                                                         {"BROWN", BROWN},
                                                                         {"PINK", PINK},
                                                                         {"MAGENTA", MAGENTA},
                                                                         {"CYAN", CYAN}};
    return lookup;
}

FlxColor FlxColor::fromRGB(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
    FlxColor c;
    return c.setRGB(red, green, blue, alpha);
}

FlxColor FlxColor::fromRGBFloat(double red, double green, double blue, double alpha) {
    FlxColor c;
    return c.setRGBFloat(red, green, blue, alpha);
}

FlxColor FlxColor::fromCMYK(double cyan, double magenta, double yellow, double black, double alpha) {
    FlxColor c;
    return c.setCMYK(cyan, magenta, yellow, black, alpha);
}

// The new colour starts as 0. If the hue is not a finite number the setter changes nothing, and
// that 0, transparent black, is what comes back.
FlxColor FlxColor::fromHSB(double hue, double saturation, double brightness, double alpha) {
    FlxColor c;
    return c.setHSB(hue, saturation, brightness, alpha);
}

FlxColor FlxColor::fromHSL(double hue, double saturation, double lightness, double alpha) {
    FlxColor c;
    return c.setHSL(hue, saturation, lightness, alpha);
}

// Blanks at both ends are dropped, then the text is tried as a hexadecimal colour and after that
// as a name. The order cannot change a result, as no name begins with 0x or #.
std::optional<FlxColor> FlxColor::fromString(std::string_view text) {
    auto isSpace = [](char ch) { return (ch >= 9 && ch <= 13) || ch == 32; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);

    if (auto groups = colorRegex().match(text)) {
        // Group 2 takes part in every successful match, so it can be dereferenced without a check.
        const std::string& digits = *(*groups)[2];
        uint32_t bits = 0;
        for (char ch : digits) {
            // Lower-case letters are raised first, so c and C both give 12. The pattern has
            // admitted only hexadecimal digits, and eight of them fill the 32 bits exactly.
            int d = std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0' : (std::toupper(ch) - 'A' + 10);
            bits = (bits << 4) | static_cast<uint32_t>(d);
        }
        FlxColor color(bits);
        // Six digits leave the alpha byte at 0, so it is set to full here: #FF8000 is read as
        // 0x00FF8000 and becomes 0xFFFF8000. Eight digits carry their own alpha first, which is
        // kept even when it is 0.
        if (digits.size() == 6) color.set_alphaFloat(1);
        return color;
    }

    std::string upper(text);
    // The cast matters because toupper is undefined for negative char values, which bytes above
    // 127 can be.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (const auto& [name, color] : colorLookup())
        if (name == upper) return color;
    return std::nullopt;
}

std::vector<FlxColor> FlxColor::getHSBColorWheel(int32_t alpha) {
    std::vector<FlxColor> wheel;
    wheel.reserve(360);
    for (int32_t i = 0; i < 360; ++i) {
        // The index of an entry is its hue in degrees, at full saturation and brightness. Alpha is
        // given as a channel from 0 to 255 here, not as a fraction.
        FlxColor c = fromHSB(i, 1, 1);
        c.set_alpha(alpha);
        wheel.push_back(c);
    }
    return wheel;
}

FlxColor& FlxColor::setRGB(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
    set_red(red);
    set_green(green);
    set_blue(blue);
    set_alpha(alpha);
    return *this;
}

FlxColor& FlxColor::setRGBFloat(double red, double green, double blue, double alpha) {
    set_redFloat(red);
    set_greenFloat(green);
    set_blueFloat(blue);
    set_alphaFloat(alpha);
    return *this;
}

FlxColor& FlxColor::setCMYK(double cyan, double magenta, double yellow, double black, double alpha) {
    // Each channel is what its ink and the black ink let through. Cyan 0.2 with black 0.5 gives
    // 0.8 * 0.5 = 0.4, which is red 102.
    set_redFloat((1 - cyan) * (1 - black));
    set_greenFloat((1 - magenta) * (1 - black));
    set_blueFloat((1 - yellow) * (1 - black));
    set_alphaFloat(alpha);
    return *this;
}

FlxColor& FlxColor::setHSB(double hue, double saturation, double brightness, double alpha) {
    // Chroma is the spread between the largest and smallest channel, and match is the smallest.
    // Brightness 0.8 with saturation 0.5 gives 0.4 for both, so the channels run from 0.4 to 0.8.
    double chroma = brightness * saturation;
    double match = brightness - chroma;
    return setHSChromaMatch(hue, saturation, chroma, match, alpha);
}

FlxColor& FlxColor::setHSL(double hue, double saturation, double lightness, double alpha) {
    // The available spread is widest at lightness 0.5 and shrinks to nothing at 0 and 1. Lightness
    // 0.75 with saturation 1 gives chroma 0.5 and match 0.5, so the channels run from 0.5 to 1.
    double chroma = (1 - std::fabs(2 * lightness - 1)) * saturation;
    double match = lightness - chroma / 2;
    return setHSChromaMatch(hue, saturation, chroma, match, alpha);
}

// The circle is cut into six sectors of 60 degrees. In each, one channel is at the top, one at
// match and one in between. Hue 30 with chroma 1 and match 0 gives sector 0.5 and mid 0.5, so red
// 1, green 0.5 and blue 0. Saturation is not read, because chroma already contains it.
FlxColor& FlxColor::setHSChromaMatch(double hue, double /*saturation*/, double chroma, double match,
                                     double alpha) {
    // Hues wrap around the circle: -30 is 330.
    hue = std::fmod(hue, 360);
    // fmod keeps the sign of its first argument, so a negative hue needs one more turn.
    if (hue < 0) hue += 360;
    if (hue >= 360) hue -= 360;  // a tiny negative hue can round up to 360
    double sector = hue / 60;
    double mid = chroma * (1 - std::fabs(std::fmod(sector, 2) - 1)) + match;
    double top = chroma + match;
    // fmod turns an infinite hue into NaN as well. Such a hue leaves the colour untouched, and
    // leaving here keeps NaN out of the cast below, where it would be undefined behaviour.
    if (std::isnan(sector)) return *this;
    switch (static_cast<int>(sector)) {
        case 0:
            return setRGBFloat(top, mid, match, alpha);
        case 1:
            return setRGBFloat(mid, top, match, alpha);
        case 2:
            return setRGBFloat(match, top, mid, alpha);
        case 3:
            return setRGBFloat(match, mid, top, alpha);
        case 4:
            return setRGBFloat(mid, match, top, alpha);
        case 5:
            return setRGBFloat(top, match, mid, alpha);
        default:
            return *this;
    }
}

// The return value is the argument, not what was stored: 1.5 sets the channel to 255 and still
// returns 1.5. The other fraction setters do the same.
double FlxColor::set_redFloat(double value) {
    set_red(toChannel(value));
    return value;
}
double FlxColor::set_greenFloat(double value) {
    set_green(toChannel(value));
    return value;
}
double FlxColor::set_blueFloat(double value) {
    set_blue(toChannel(value));
    return value;
}
double FlxColor::set_alphaFloat(double value) {
    set_alpha(toChannel(value));
    return value;
}

// Alpha takes no part in either extreme; HSB and HSL are computed from red, green and blue alone.
double FlxColor::maxColor() const {
    return std::max({get_redFloat(), get_greenFloat(), get_blueFloat()});
}
double FlxColor::minColor() const {
    return std::min({get_redFloat(), get_greenFloat(), get_blueFloat()});
}

double FlxColor::get_black() const {
    return 1 - get_brightness();
}
double FlxColor::get_cyan() const {
    // As black is 1 minus brightness, this is the channel's shortfall from the brightest one,
    // relative to it. With red at 0.4 and brightness 0.8 it is (1 - 0.4 - 0.2) / 0.8 = 0.5.
    return (1 - get_redFloat() - get_black()) / get_brightness();
}
double FlxColor::get_magenta() const {
    return (1 - get_greenFloat() - get_black()) / get_brightness();
}
double FlxColor::get_yellow() const {
    return (1 - get_blueFloat() - get_black()) / get_brightness();
}

double FlxColor::set_cyan(double value) {
    // The other inks are read as arguments, before setCMYK changes any channel, so they all
    // describe the old colour. The same holds for the other component setters.
    setCMYK(value, get_magenta(), get_yellow(), get_black(), get_alphaFloat());
    return value;
}
double FlxColor::set_magenta(double value) {
    setCMYK(get_cyan(), value, get_yellow(), get_black(), get_alphaFloat());
    return value;
}
double FlxColor::set_yellow(double value) {
    setCMYK(get_cyan(), get_magenta(), value, get_black(), get_alphaFloat());
    return value;
}
double FlxColor::set_black(double value) {
    setCMYK(get_cyan(), get_magenta(), get_yellow(), value, get_alphaFloat());
    return value;
}

double FlxColor::get_hue() const {
    double r = get_redFloat(), g = get_greenFloat(), b = get_blueFloat();
    // The channels are treated as three directions 120 degrees apart, and the hue is the angle of
    // their sum. Pure green gives atan2(sqrt(3), -1), which is 120 degrees.
    double h = std::atan2(std::sqrt(3.0) * (g - b), 2 * r - g - b);
    // Greys have no direction: both arguments are 0, atan2 returns 0, and their hue is 0 like that
    // of pure red.
    if (h == 0) return 0;
    double hue = h * 180 / M_PI;
    // atan2 covers -180 to 180 degrees, so the lower half is moved up: pure blue comes out as -120
    // and becomes 240.
    return hue < 0 ? hue + 360 : hue;
}
double FlxColor::get_brightness() const {
    return maxColor();
}
double FlxColor::get_saturation() const {
    return (maxColor() - minColor()) / get_brightness();
}
double FlxColor::get_lightness() const {
    return (maxColor() + minColor()) / 2;
}

// The HSL model's own saturation; 0 for greys, black and white.
double FlxColor::hslSaturation() const {
    double mx = maxColor(), mn = minColor();
    // This is the inverse of the chroma formula in setHSL, since the largest plus the smallest
    // channel is twice the lightness. For 0.8 and 0.4 it gives 0.4 / 0.8 = 0.5. The denominator is
    // 0 for black and white, hence the check before dividing.
    double denominator = 1 - std::fabs(mx + mn - 1);
    return denominator == 0 ? 0 : (mx - mn) / denominator;
}

double FlxColor::set_hue(double value) {
    setHSB(value, get_saturation(), get_brightness(), get_alphaFloat());
    return value;
}
double FlxColor::set_saturation(double value) {
    setHSB(get_hue(), value, get_brightness(), get_alphaFloat());
    return value;
}
double FlxColor::set_brightness(double value) {
    setHSB(get_hue(), get_saturation(), value, get_alphaFloat());
    return value;
}
double FlxColor::set_lightness(double value) {
    // The HSB saturation would not fit here, because the two models disagree: a largest channel of
    // 1 and a smallest of 0.5 mean 0.5 in HSB but 1 in HSL.
    setHSL(get_hue(), hslSaturation(), value, get_alphaFloat());
    return value;
}

FlxColor FlxColor::add(FlxColor lhs, FlxColor rhs) {
    // Sums are clamped per channel, so 200 + 100 gives 255 and does not spill into the next
    // channel. Both input alphas are ignored.
    return fromRGB(lhs.get_red() + rhs.get_red(), lhs.get_green() + rhs.get_green(),
                   lhs.get_blue() + rhs.get_blue());
}

FlxColor FlxColor::subtract(FlxColor lhs, FlxColor rhs) {
    return fromRGB(lhs.get_red() - rhs.get_red(), lhs.get_green() - rhs.get_green(),
                   lhs.get_blue() - rhs.get_blue());
}

FlxColor FlxColor::multiply(FlxColor lhs, FlxColor rhs) {
    return fromRGBFloat(lhs.get_redFloat() * rhs.get_redFloat(), lhs.get_greenFloat() * rhs.get_greenFloat(),
                        lhs.get_blueFloat() * rhs.get_blueFloat());
}

FlxColor FlxColor::interpolate(FlxColor color1, FlxColor color2, double factor) {
    auto mix = [factor](int32_t c1, int32_t c2) {
        // A factor outside 0 to 1 goes past the end colours and is clamped: from 100 to 200 with
        // factor 2 gives 300, stored as 255. Alpha is mixed the same way as the colours.
        return boundChannel(platform::toInt32((c2 - c1) * factor + c1));
    };
    return fromRGB(mix(color1.get_red(), color2.get_red()), mix(color1.get_green(), color2.get_green()),
                   mix(color1.get_blue(), color2.get_blue()), mix(color1.get_alpha(), color2.get_alpha()));
}

std::vector<FlxColor> FlxColor::gradient(FlxColor color1, FlxColor color2, int32_t steps,
                                         const std::function<double(double)>& ease) {
    std::vector<FlxColor> out;
    // Both end colours are included: five steps use 0, 0.25, 0.5, 0.75 and 1. A count of zero or
    // less gives an empty list.
    for (int32_t i = 0; i < steps; ++i) {
        // A single step would divide 0 by 0; it is the first colour.
        double t = steps > 1 ? static_cast<double>(i) / (steps - 1) : 0.0;
        out.push_back(interpolate(color1, color2, ease ? ease(t) : t));
    }
    return out;
}

FlxColor FlxColor::getDarkened(double factor) const {
    factor = std::clamp(factor, 0.0, 1.0);
    FlxColor out = *this;
    // The lightness is scaled towards 0, so 0.5 with factor 0.2 becomes 0.4 and factor 1 gives
    // black.
    out.set_lightness(get_lightness() * (1 - factor));
    return out;
}

FlxColor FlxColor::getLightened(double factor) const {
    factor = std::clamp(factor, 0.0, 1.0);
    FlxColor out = *this;
    // The factor is a share of the distance left to white: 0.5 with factor 0.2 becomes 0.6, and
    // factor 1 gives white.
    out.set_lightness(get_lightness() + (1 - get_lightness()) * factor);
    return out;
}

FlxColor FlxColor::getComplementHarmony() const {
    return fromHSB(wrapHue(platform::toInt32(get_hue()) + 180), get_saturation(), get_brightness(),
                   get_alphaFloat());
}

HarmonySet FlxColor::getAnalogousHarmony(int32_t threshold) const {
    // The hue is widened to 64 bits before the threshold is applied, so even an extreme threshold
    // cannot overflow. Hue 10 with threshold 30 gives 340 and 40.
    const int64_t hue = platform::toInt32(get_hue());
    return {*this, fromHSB(wrapHue(hue - threshold), get_saturation(), get_brightness(), get_alphaFloat()),
            fromHSB(wrapHue(hue + threshold), get_saturation(), get_brightness(), get_alphaFloat())};
}

HarmonySet FlxColor::getSplitComplementHarmony(int32_t threshold) const {
    // The opposite hue is wrapped first and then spread: hue 200 becomes 20, and threshold 30
    // gives 350 and 50.
    const int64_t opposite = wrapHue(int64_t(platform::toInt32(get_hue())) + 180);
    return {*this,
            fromHSB(wrapHue(opposite - threshold), get_saturation(), get_brightness(), get_alphaFloat()),
            fromHSB(wrapHue(opposite + threshold), get_saturation(), get_brightness(), get_alphaFloat())};
}

TriadSet FlxColor::getTriadicHarmony() const {
    FlxColor triad1 = fromHSB(wrapHue(platform::toInt32(get_hue()) + 120), get_saturation(), get_brightness(),
                              get_alphaFloat());
    // The third hue is counted from the second colour as read back from its channels, so any
    // rounding there carries over. Saturation and brightness still come from this colour.
    FlxColor triad2 = fromHSB(wrapHue(platform::toInt32(triad1.get_hue()) + 120), get_saturation(),
                              get_brightness(), get_alphaFloat());
    return {*this, triad1, triad2};
}

std::string FlxColor::toHexString(bool withAlpha, bool withPrefix) const {
    std::string out = withPrefix ? "0x" : "";
    // Alpha is written first, matching the order that fromString reads for eight digits; opaque
    // red is 0xFFFF0000.
    if (withAlpha) appendHex(out, get_alpha());
    appendHex(out, get_red());
    appendHex(out, get_green());
    appendHex(out, get_blue());
    return out;
}

std::string FlxColor::toWebString() const {
    // Alpha is left out, so reading the result back with fromString gives an opaque colour.
    return "#" + toHexString(false, false);
}

std::string FlxColor::getColorInfo() const {
    // The model values are rounded to two decimals for display only.
    auto num = [](double v) { return platform::formatFloat(math::FlxMath::roundDecimal(v, 2)); };
    std::string out = toHexString();
    out += "\nAlpha: " + std::to_string(get_alpha()) + " Red: " + std::to_string(get_red()) +
           " Green: " + std::to_string(get_green()) + " Blue: " + std::to_string(get_blue());
    out += "\nHue: " + num(get_hue()) + " Saturation: " + num(get_saturation()) +
           " Brightness: " + num(get_brightness()) + " Lightness: " + num(get_lightness());
    return out;
}

}  // namespace flixel::util
