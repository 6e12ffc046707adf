/*
 * Turns attribute text and plain strings into typed values, and compares values by an operator
 * given as text. The attribute readers fetch their text and hand it to a converter such as
 * boolify, pointify or colorOrThrow; the list readers build on xml_strArray. Nothing here carries
 * state from one call to the next. Text that cannot be read usually gives a fallback such as 0,
 * NaN, null or false, while bad colours and bad hex digits raise platform::Error.
 */
#include "engine/addons/ui/U.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/addons/ui/UText.h"
#include "platform/Error.h"
#include "platform/Number.h"

namespace flixel::addons::ui {

using util::FlxColor;

// --- attribute readers ---

std::string U::xml_str(const Xml& data, const std::string& att, bool lower_case,
                       const std::string& default_) {
    // The default is handed back as given; lower_case applies only to text found in the element.
    if (!data || !data.has(att)) return default_;
    std::string value = data.get(att);
    return lower_case ? strings::lower(value) : value;
}

std::string U::xml_name(const Xml& element) {
    if (!element) return "";
    std::string name = strings::lower(element.get("name"));
    // A name that is present but empty also falls through to the id.
    if (name.empty()) name = strings::lower(element.get("id"));
    return name;
}

bool U::xml_bool(const Xml& data, const std::string& att, bool default_) {
    if (!data || !data.has(att)) return default_;
    return boolify(data.get(att));
}

int32_t U::xml_i(const Xml& data, const std::string& att, int32_t default_) {
    if (!data || !data.has(att)) return default_;
    // default_ covers only a missing attribute: a present "abc" gives 0 even when default_ is 5.
    return platform::parseInt(data.get(att)).value_or(0);
}

double U::xml_f(const Xml& data, const std::string& att, double default_) {
    if (!data || !data.has(att)) return default_;
    // Present text without a leading number gives NaN, not default_, so callers must be ready for
    // it.
    return platform::parseFloat(data.get(att));
}

namespace {

[[noreturn]] void hexError(const std::string& text) {
    throw platform::Error("U.parseHex() unable to parse hex String " + text);
}

FlxColor colorOrThrow(const std::string& text) {
    std::optional<FlxColor> c = FlxColor::fromString(text);
    if (!c) hexError(text);
    return *c;
}

}  // namespace

// The unnamed flag has no effect. Empty text skips the parser, so only a non-empty value can
// raise.
std::optional<FlxColor> U::xml_color(const Xml& data, const std::string& att, bool,
                                     std::optional<FlxColor> default_) {
    std::string value = xml_str(data, att, true);
    std::optional<FlxColor> color;
    if (!value.empty()) color = colorOrThrow(value);
    if (!color && default_) return default_;
    return color;
}

math::FlxPointPtr U::xml_pt(const Xml& data, const std::string& att, math::FlxPointPtr default_) {
    if (!data || !data.has(att)) return default_;
    // A present value that pointify refuses gives null rather than default_.
    return pointify(data.get(att));
}

std::optional<std::vector<std::string>> U::xml_strArray(const Xml& data, const std::string& att,
                                                        bool lower_case,
                                                        std::optional<std::vector<std::string>> default_) {
    std::string value = xml_str(data, att, lower_case);
    // An empty attribute counts as absent here, unlike in xml_str, so the result is never a list
    // holding one empty piece.
    if (value.empty()) return default_;
    return strings::split(value, ",");
}

std::optional<std::vector<int32_t>> U::xml_iArray(const Xml& data, const std::string& att) {
    auto pieces = xml_strArray(data, att);
    if (!pieces || pieces->empty()) return std::nullopt;
    std::vector<int32_t> out;
    out.reserve(pieces->size());
    // Each piece yields one number, which keeps positions aligned: "4,x,6" gives 4, 0, 6.
    for (const std::string& p : *pieces) out.push_back(platform::parseInt(p).value_or(0));
    return out;
}

std::optional<std::vector<double>> U::xml_fArray(const Xml& data, const std::string& att) {
    auto pieces = xml_strArray(data, att);
    if (!pieces || pieces->empty()) return std::nullopt;
    std::vector<double> out;
    out.reserve(pieces->size());
    // A piece without a number becomes NaN and keeps its place in the list.
    for (const std::string& p : *pieces) out.push_back(platform::parseFloat(p));
    return out;
}

std::optional<std::vector<FlxColor>> U::xml_colorArray(const Xml& data, const std::string& att, bool) {
    auto pieces = xml_strArray(data, att);
    if (!pieces || pieces->empty()) return std::nullopt;
    std::vector<FlxColor> out;
    out.reserve(pieces->size());
    // One piece that is no colour raises, and the whole list is lost with it.
    for (const std::string& p : *pieces) out.push_back(colorOrThrow(p));
    return out;
}

std::string U::xml_gfx(const Xml& data, const std::string& att, bool) {
    std::string value = xml_str(data, att);
    // An absent or empty attribute stops here and never reaches gfx.
    if (value.empty()) return "";
    return gfx(value);
}

platform::BlendMode U::xml_blend(const Xml& data, const std::string& att) {
    return blendModeFromString(xml_str(data, att, true, "normal"));
}

platform::BlendMode U::blendModeFromString(const std::string& str) {
    using platform::BlendMode;
    static const std::pair<const char*, BlendMode> kModes[] = {
        {"add", BlendMode::ADD},         {"alpha", BlendMode::ALPHA},
        {"darken", BlendMode::DARKEN},   {"difference", BlendMode::DIFFERENCE},
        {"erase", BlendMode::ERASE},     {"hardlight", BlendMode::HARDLIGHT},
        {"invert", BlendMode::INVERT},   {"layer", BlendMode::LAYER},
        {"lighten", BlendMode::LIGHTEN}, {"multiply", BlendMode::MULTIPLY},
        {"normal", BlendMode::NORMAL},   {"overlay", BlendMode::OVERLAY},
        {"screen", BlendMode::SCREEN},   {"subtract", BlendMode::SUBTRACT},
    };
    const std::string name = strings::lower(str);
    for (const auto& [word, mode] : kModes)
        if (name == word) return mode;
    // Unknown words and empty text fall back to normal blending instead of raising.
    return BlendMode::NORMAL;
}

math::FlxPointPtr U::pointify(const std::optional<std::string>& str) {
    if (!str) return nullptr;
    std::string rest = *str;
    for (char drop : {'(', ')', ' ', '=', ':'})
        rest.erase(std::remove(rest.begin(), rest.end(), drop), rest.end());
    // An "x" separates only when there is no comma. "10x20" becomes "10,20", while "1x2x3" becomes
    // three pieces and is refused below.
    if (rest.find(',') == std::string::npos && rest.find('x') != std::string::npos)
        std::replace(rest.begin(), rest.end(), 'x', ',');
    std::vector<std::string> pieces = strings::split(rest, ",");
    if (pieces.size() != 2) return nullptr;
    return math::FlxPoint::make(platform::parseFloat(pieces[0]), platform::parseFloat(pieces[1]));
}

// --- conversions ---

int32_t U::parseHex(const std::string& str, bool, bool safe, int32_t default_) {
    if (std::optional<FlxColor> c = FlxColor::fromString(str)) return *c;
    // With safe set, default_ replaces the exception. hexError never returns, so no return
    // statement has to follow it.
    if (safe) return default_;
    hexError(str);
}

int32_t U::hexChar2dec(const std::string& hex_char) {
    // The only longer text accepted; hex2dec never passes it, since it sends single characters.
    if (hex_char == "10") return 10;
    if (hex_char.size() == 1) {
        const char c = hex_char[0];
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    }
    throw platform::Error("U.hexChar2dec() illegal char(" + hex_char + ")");
}

int32_t U::hex2dec(const std::string& hex_str) {
    // Unsigned arithmetic lets large values wrap without undefined behaviour. "1F" adds 15 * 1 and
    // 1 * 16 to give 31, and "FFFFFFFF" ends as -1. Past eight digits place has wrapped to 0, so
    // further digits add nothing but must still be valid. Empty text gives 0.
    uint32_t sum = 0;
    uint32_t place = 1;
    for (size_t i = hex_str.size(); i-- > 0;) {
        sum += static_cast<uint32_t>(hexChar2dec(std::string(1, hex_str[i]))) * place;
        place *= 16;
    }
    return static_cast<int32_t>(sum);
}

std::vector<int32_t> U::hex2rgb(int32_t hex) {
    // Bits above the low 24 are dropped, and the masks also remove the sign bits that shifting a
    // negative value brings in.
    return {(hex >> 16) & 0xFF, (hex >> 8) & 0xFF, hex & 0xFF};
}

int32_t U::rgb2hex(int32_t r, int32_t g, int32_t b) {
    // Channels are not masked, so each must lie in 0 to 255: a g of 256 would set the lowest bit
    // of red.
    return static_cast<int32_t>((static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
                                static_cast<uint32_t>(b));
}

int32_t U::interpolate(int32_t color1, int32_t color2, double amount) {
    // std::clamp would let NaN through, and converting NaN to an integer below is undefined, so it
    // is replaced first.
    if (std::isnan(amount)) amount = 0;
    amount = std::clamp(amount, 0.0, 1.0);
    const std::vector<int32_t> a = hex2rgb(color1);
    const std::vector<int32_t> b = hex2rgb(color2);
    int32_t out[3];
    // With the weight held in 0 to 1, each channel stays between its two ends and suits rgb2hex.
    // Fractions are cut: 0 to 255 at 0.5 is 127.5, stored as 127. The result's top byte is 0
    // whatever the inputs held.
    for (int i = 0; i < 3; ++i)
        out[i] = static_cast<int32_t>(std::trunc(a[i] * (1 - amount) + b[i] * amount));
    return rgb2hex(out[0], out[1], out[2]);
}

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

size_t skipDigits(const std::string& s, size_t i) {
    while (i < s.size() && isDigit(s[i])) ++i;
    // The first index at or after i that is no digit, or the text's size when digits run to the
    // end.
    return i;
}

// The whole text is digits, then at most one dot, then digits (each part optional).
bool isUnsignedDecimal(const std::string& s, size_t i) {
    i = skipDigits(s, i);
    if (i < s.size() && s[i] == '.') ++i;
    return skipDigits(s, i) == s.size();
}

}  // namespace

bool U::isStrNum(const std::string& str) {
    if (str.empty()) return false;
    // One leading minus is stepped over; a plus sign is refused.
    return isUnsignedDecimal(str, str[0] == '-' ? 1 : 0);
}

bool U::isStrInt(const std::string& str) {
    // No sign is allowed, so "-5" fails here though isStrNum takes it.
    return !str.empty() && skipDigits(str, 0) == str.size();
}

bool U::isStrFloat(const std::string& str) {
    // Digits are required on both sides of the dot: "1.5" passes with dot 1 and end 3, while "15",
    // ".5" and "1." fail.
    const size_t dot = skipDigits(str, 0);
    if (dot == 0 || dot >= str.size() || str[dot] != '.') return false;
    const size_t end = skipDigits(str, dot + 1);
    return end > dot + 1 && end == str.size();
}

double U::perc_to_float(const std::string& str) {
    const size_t last = str.rfind('%');
    // The percent sign must be the very last character, so "50%" gives 0.5 but a trailing space
    // gives NaN.
    if (last == std::string::npos || last != str.size() - 1) return std::nan("");
    const std::string rest = str.substr(0, last);
    // parseFloat alone would accept a leading number and read "5x" as 5, so the whole text is
    // checked first. A minus sign is refused too.
    if (!isUnsignedDecimal(rest, 0)) return std::nan("");
    return platform::parseFloat(rest) / 100;
}

std::string U::padDigits(int32_t number, int32_t digits, const std::string& pad) {
    int32_t count = 0;
    double n = number;
    // Counts decimal digits by repeated division: 42, 4.2, 0.42 gives 2, so a width of 5 adds
    // three pads.
    while (n >= 1) {
        n /= 10;
        ++count;
    }
    // Zero never enters the loop, yet prints as one digit.
    if (number == 0) count = 1;
    std::string out;
    for (int32_t i = count; i < digits; ++i) out += pad;
    return out + platform::formatInt(number);
}

namespace {

// Calls add(value) per value of a list such as "1,3-5,8", and addMissing() for an item without a
// range that has no integer value.
template <class Add, class Missing>
void forEachListed(const std::string& str, Add add, Missing addMissing) {
    for (const std::string& item : strings::split(str, ",")) {
        if (item.find('-') == std::string::npos) {
            if (std::optional<int32_t> v = platform::parseInt(item))
                add(*v);
            else
                addMissing();
            continue;
        }
        std::vector<std::string> ends = strings::split(item, "-");
        // An item with more than one dash, such as "1-2-3", is skipped without a trace in the
        // output.
        if (ends.size() != 2) continue;
        const int64_t start = platform::parseInt(ends[0]).value_or(0);
        // The end is made exclusive in 64 bits, because adding 1 to the largest 32-bit value would
        // overflow. "3-5" runs from 3 up to but not including 6; a reversed "5-3" adds nothing.
        const int64_t end = static_cast<int64_t>(platform::parseInt(ends[1]).value_or(0)) + 1;
        if (start >= 0 && start < end)
            for (int64_t v = start; v < end; ++v) add(static_cast<int32_t>(v));
    }
}

}  // namespace

std::vector<int32_t> U::intStr_to_arr(const std::string& str) {
    std::vector<int32_t> out;
    // An unreadable item still takes a slot: "1,x,3" gives 1, 0, 3 here and "1", "null", "3" in
    // intStr_to_arrStr.
    forEachListed(
        str, [&](int32_t v) { out.push_back(v); }, [&] { out.push_back(0); });
    return out;
}

std::vector<std::string> U::intStr_to_arrStr(const std::string& str) {
    std::vector<std::string> out;
    forEachListed(
        str, [&](int32_t v) { out.push_back(platform::formatInt(v)); }, [&] { out.push_back("null"); });
    return out;
}

bool U::boolify(const std::string& str) {
    const std::string s = strings::lower(str);
    // Other words, "yes" included, count as false.
    return s == "true" || s == "1";
}

std::string U::strCase(const std::string& str, const std::string& code) {
    if (code == "u") return strings::upper(str);
    if (code == "l") return strings::lower(str);
    if (code == "fu") return FU(str);
    if (code == "fu_") return FU_(str);
    // Codes are matched exactly, so an unknown one, or "U" in upper case, leaves the text
    // unchanged.
    return str;
}

std::string U::FU(const std::string& str) {
    // substr(1) throws on empty text, so that case must leave first.
    if (str.empty()) return str;
    return strings::upper(str.substr(0, 1)) + str.substr(1);
}

std::string U::FUL(const std::string& str) {
    if (str.empty()) return str;
    // Unlike FU, this lowers the remainder: "hELLO" gives "Hello", where FU gives "HELLO".
    return strings::upper(str.substr(0, 1)) + strings::lower(str.substr(1));
}

std::string U::FU_(const std::string& str) {
    std::vector<std::string> words = strings::split(str, " ");
    std::string out;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) out += ' ';
        // Double spaces produce an empty word, which FU returns as is, so the original spacing
        // survives.
        out += FU(words[i]);
    }
    return out;
}

// --- comparisons ---

namespace {

// NONE marks an unknown operator and makes compare answer false.
enum class Op { EQ, NE, LT, GT, LE, GE, NONE };

Op opOf(const std::string& op, bool loose) {
    if (op == "==") return Op::EQ;
    if (op == "!=") return Op::NE;
    // The loose spellings are accepted for compareStringVars only; test_int and test_float answer
    // false for "=".
    if (loose && op == "=") return Op::EQ;
    if (loose && op == "!==") return Op::NE;
    if (op == "<") return Op::LT;
    if (op == ">") return Op::GT;
    if (op == "<=") return Op::LE;
    if (op == ">=") return Op::GE;
    return Op::NONE;
}

template <class T>
bool compare(T a, Op op, T b) {
    switch (op) {
        case Op::EQ:
            return a == b;
        case Op::NE:
            return a != b;
        case Op::LT:
            return a < b;
        case Op::GT:
            return a > b;
        case Op::LE:
            return a <= b;
        case Op::GE:
            return a >= b;
        default:
            return false;
    }
}

}  // namespace

bool U::compareStringVars(const std::optional<std::string>& a, const std::optional<std::string>& b,
                          const std::string& type, const std::string& op) {
    const Op o = opOf(op, true);
    const bool equality = o == Op::EQ || o == Op::NE;
    if (type == "bool") {
        // Ordering operators have no meaning for this type, so "<" answers false.
        if (!equality) return false;
        return compare(boolify(a.value_or("")), o, boolify(b.value_or("")));
    }
    // Text without a number reads as NaN, which satisfies only the unequal operators: "abc" ==
    // "abc" is false as "float".
    if (type == "float")
        return compare(platform::parseFloat(a.value_or("")), o, platform::parseFloat(b.value_or("")));
    if (type == "int")
        return compare(platform::parseInt(a.value_or("")).value_or(0), o,
                       platform::parseInt(b.value_or("")).value_or(0));
    if (type == "string") {
        if (!equality) return false;
        // The optionals themselves are compared, so null equals null but differs from empty text.
        // The other types read null as empty text.
        return compare(a, o, b);
    }
    return false;
}

bool U::test_int(int32_t a, const std::string& op, int32_t b) {
    return compare(a, opOf(op, false), b);
}

bool U::test_float(double a, const std::string& op, int32_t b) {
    // A double holds every 32-bit integer exactly, so widening b loses nothing.
    return compare(a, opOf(op, false), static_cast<double>(b));
}

bool U::checkBuildDefine(const std::string& str) {
    // The defines that hold for this build: a 64-bit native desktop program on Linux.
    static const char* const kHolding[] = {"cpp", "desktop", "lime_next", "next", "linux", "sys"};
    // The name is lowered before the search, so table entries must be lower case to be found.
    const std::string name = strings::lower(str);
    for (const char* d : kHolding)
        if (name == d) return true;
    return false;
}

}  // namespace flixel::addons::ui
