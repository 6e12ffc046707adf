/*
 * Turns times, amounts, type names, web addresses, number lists and images into text, and splits
 * text into parts or numbers. Calls share no state beyond constants and regular expressions built
 * once. Several calls are layered: getDomain works on the result of getHost, nameOfType finishes
 * through formatPackage, and both imageToCSV forms load a bitmap and pass it to bitmapToCSV.
 * getDebugString, sortAlphabetically and bitmapToCSV with a colour map also change what the caller
 * passes in.
 */
#include "engine/util/FlxStringUtil.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/core/FlxG.h"
#include "engine/math/FlxMath.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"
#include "engine/util/FlxRegex.h"
#include "platform/display/BitmapData.h"

namespace flixel::util {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

std::string twoDigits(int32_t v) {
    return (v < 10 ? "0" : "") + platform::formatInt(v);
}

// Decodes percent escapes byte by byte: "%41" gives 4 * 16 + 1 = 65, the letter A. A percent sign
// without two hex digits after it is kept as it stands, and a plus becomes a space.
std::string urlDecode(std::string_view s) {
    auto hex = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() + 0 && hex(s[i + 1]) >= 0 && hex(s[i + 2]) >= 0) {
            out += static_cast<char>(hex(s[i + 1]) * 16 + hex(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The pieces are views into `data`, so they must not outlive its text. Empty pieces are kept:
// "1,,2" gives three, and a trailing comma adds an empty last one.
std::vector<std::string_view> splitComma(std::string_view data) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        size_t comma = data.find(',', start);
        if (comma == std::string_view::npos) {
            pieces.push_back(data.substr(start));
            return pieces;
        }
        pieces.push_back(data.substr(start, comma - start));
        start = comma + 1;
    }
}

}  // namespace

std::string FlxStringUtil::formatTicks(int32_t startTicks, int32_t endTicks) {
    // Widened to 64 bits before subtracting, since two distant 32-bit ticks could overflow. The
    // absolute value makes the order of the arguments irrelevant.
    int64_t diff = std::llabs(static_cast<int64_t>(endTicks) - startTicks);
    return platform::formatFloat(static_cast<double>(diff) / 1000) + "s";
}

// The minutes take the whole quotient and the seconds the remainder: 75.5 gives 1 and 15, so
// "1:15". With showMS the fraction is added in hundredths, here ".50".
std::string FlxStringUtil::formatTime(double seconds, bool showMS) {
    std::string out = platform::formatInt(platform::toInt32(seconds / 60)) + ":";
    int32_t whole = platform::toInt32(seconds);
    out += twoDigits(whole % 60);
    if (showMS) {
        out += ".";
        out += twoDigits(platform::toInt32((seconds - whole) * 100));
    }
    return out;
}

std::string FlxStringUtil::formatArray(const platform::Dynamic& array) {
    if (!array.isArray()) return std::string();
    const auto& items = array.asArray();
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ", ";
        out += items[i].toString();
    }
    return out;
}

std::string FlxStringUtil::formatMoney(double amount, bool showDecimal, bool englishStyle) {
    bool isNegative = amount < 0;
    double a = std::fabs(amount);
    // Infinity leaves early because dividing it by 1000 never brings it down to 0, so the grouping
    // loop below would not end.
    if (std::isinf(a)) return (isNegative ? "-" : "") + platform::formatFloat(a);

    // With decimals the amount is rounded to whole cents first (0.29 stays 0.29, 0.999 becomes 1.00).
    double whole = std::floor(a);
    double cents = 0;
    // Without decimals the amount is only cut down: 1.99 gives "1".
    if (showDecimal) {
        double total = std::floor(a * 100 + 0.5);
        whole = std::floor(total / 100);
        cents = total - whole * 100;
    }

    std::string text, separator;
    double n = whole;
    // Takes three digits at a time from the right and puts them in front of the text. For 1234567
    // the text grows from "567" to "234,567" to "1,234,567". The separator stays empty in the
    // first round, so nothing trails the last group.
    while (n > 0) {
        if (!text.empty() && separator.empty()) separator = englishStyle ? "," : ".";
        double group = n - std::floor(n / 1000) * 1000;
        n = std::floor(n / 1000);
        std::string zeros;
        // Only a group with more digits to its left is padded: 1005 gives "1,005", while 5 alone
        // stays "5".
        if (n > 0) {
            if (group < 100) zeros += "0";
            if (group < 10) zeros += "0";
        }
        text = zeros + platform::formatFloat(group) + separator + text;
    }
    // The loop writes nothing for a whole part of 0, so 0.5 would otherwise come out as ".50".
    if (text.empty()) text = "0";

    if (showDecimal) {
        text += englishStyle ? "." : ",";
        if (cents < 10) text += "0";
        text += platform::formatFloat(cents);
    }
    if (isNegative) text = "-" + text;
    return text;
}

std::string FlxStringUtil::formatBytes(double bytes, int32_t precision) {
    static const char* const units[] = {"Bytes", "kB", "MB", "GB", "TB", "PB"};
    size_t curUnit = 0;
    // Divides until the value is below 1024 or the last unit is reached, so very large sizes stay
    // in PB. 1536 takes one step and gives "1.5kB". Rounding comes after the unit is chosen and
    // does not move the value to the next one.
    while (bytes >= 1024 && curUnit < std::size(units) - 1) {
        bytes /= 1024;
        ++curUnit;
    }
    return platform::formatFloat(math::FlxMath::roundDecimal(bytes, precision)) + units[curUnit];
}

// Signs, points and spaces go too: "-1.5" gives "15".
std::string FlxStringUtil::filterDigits(std::string_view input) {
    std::string out;
    for (char ch : input)
        if (ch >= '0' && ch <= '9') out += ch;
    return out;
}

// Each option wraps what is already there, opening in front and closing behind, so the tags nest
// properly: font innermost, then bold, italic and underline outermost.
std::string FlxStringUtil::htmlFormat(std::string_view text, int32_t size, std::string_view color, bool bold,
                                      bool italic, bool underlined) {
    std::string prefix =
        "<font size='" + platform::formatInt(size) + "' color='#" + std::string(color) + "'>";
    std::string suffix = "</font>";
    if (bold) {
        prefix = "<b>" + prefix;
        suffix += "</b>";
    }
    if (italic) {
        prefix = "<i>" + prefix;
        suffix += "</i>";
    }
    if (underlined) {
        prefix = "<u>" + prefix;
        suffix += "</u>";
    }
    return prefix + std::string(text) + suffix;
}

// A missing name stays missing. A single colon is kept; only a pair becomes a dot, and a simple
// name without a dot is returned whole.
std::optional<std::string> FlxStringUtil::formatPackage(const std::optional<std::string>& name, bool simple) {
    if (!name) return std::nullopt;
    std::string out;
    const std::string& s = *name;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == ':' && i + 1 < s.size() && s[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += s[i];
        }
    }
    if (simple) {
        size_t dot = out.rfind('.');
        if (dot != std::string::npos) out = out.substr(dot + 1);
    }
    return out;
}

std::string FlxStringUtil::nameOfType(const std::type_info& type, bool simple) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc that the caller must free; freeing null after a
    // failure does nothing. The raw type name is used when demangling fails.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Template arguments are not part of a class's name.
    size_t angle = name.find('<');
    // Must come before formatPackage: for "a::Box<b::Item>" the simple name would otherwise be cut
    // at the last dot, inside the argument, giving "Item>" instead of "Box".
    if (angle != std::string::npos) name.resize(angle);
    return *formatPackage(name, simple);
}

// The pattern skips an optional scheme and user part and captures the host, leaving out the port.
// The host group is optional itself, so a match can still have no host, which gives an empty
// string. Escapes are decoded before lowering, so decoded letters are lowered as well.
std::string FlxStringUtil::getHost(std::string_view url) {
    static const FlxRegex hostFromUrl(
        "^(?:[a-z][a-z0-9+\\-.]*://"
        ")?(?:[a-z0-9\\-._~%!$&'()*+,;=]+@)?([a-z0-9\\-._~%]{3,}|\\[[a-f0-9:.]+\\])?(?::[0-9]+)?",
        true);
    auto groups = hostFromUrl.match(url);
    if (groups && groups->size() > 1 && (*groups)[1]) return lower(urlDecode(*(*groups)[1]));
    return std::string();
}

// Keeps the last two labels of the host: "a.b.c" gives "b.c". Local names, numeric and bracketed
// hosts, and hosts with a single label give an empty string.
std::string FlxStringUtil::getDomain(std::string_view url) {
    static const FlxRegex isLocalOrNumeric("^(localhost|[0-9.]+|\\[[a-f0-9:.]+\\])$", true);
    static const FlxRegex domainFromHost("^(?:[a-z0-9\\-]+\\.)*([a-z0-9\\-]+\\.[a-z0-9\\-]+)$", true);
    std::string host = getHost(url);
    if (isLocalOrNumeric.test(host)) return std::string();
    auto groups = domainFromHost.match(host);
    if (groups && (*groups)[1]) return lower(*(*groups)[1]);
    return std::string();
}

std::optional<std::vector<int32_t>> FlxStringUtil::toIntArray(std::string_view data) {
    if (data.empty()) return std::nullopt;
    std::vector<int32_t> out;
    // An unreadable piece still fills its place, so positions match the text: "1,x,3" gives 1, 0,
    // 3.
    for (std::string_view piece : splitComma(data)) out.push_back(platform::parseInt(piece).value_or(0));
    return out;
}

std::optional<std::vector<double>> FlxStringUtil::toFloatArray(std::string_view data) {
    if (data.empty()) return std::nullopt;
    std::vector<double> out;
    for (std::string_view piece : splitComma(data)) out.push_back(platform::parseFloat(piece));
    return out;
}

// Only full rows are written: 7 values at width 3 give 2 rows, and the seventh is left out. This
// also keeps `index` within the data. invert swaps 0 and 1 and leaves other values alone.
std::string FlxStringUtil::arrayToCSV(const std::vector<int32_t>& data, int32_t width, bool invert) {
    if (width <= 0) return std::string();
    int32_t rows = platform::toInt32(static_cast<double>(data.size()) / width);
    std::string csv;
    size_t index = 0;
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < width; ++column) {
            int32_t value = data[index++];
            if (invert) {
                if (value == 0)
                    value = 1;
                else if (value == 1)
                    value = 0;
            }
            if (column == 0)
                csv += (row == 0 ? "" : "\n") + platform::formatInt(value);
            else
                csv += ", " + platform::formatInt(value);
        }
    }
    return csv;
}

std::string FlxStringUtil::bitmapToCSV(const std::shared_ptr<platform::BitmapData>& source, bool invert,
                                       int32_t scale, std::vector<FlxColor>* colorMap) {
    if (!source) return std::string();
    std::shared_ptr<platform::BitmapData> bitmap = source;
    // Each source pixel becomes a block of scale by scale pixels in a new bitmap, leaving the
    // source unchanged. A scale below 2 reads the source directly.
    if (scale >= 2) {
        int32_t w = source->get_width(), h = source->get_height();
        bitmap = std::make_shared<platform::BitmapData>(w * scale, h * scale);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                uint32_t rgb = source->getPixel(x, y);
                for (int32_t dy = 0; dy < scale; ++dy)
                    for (int32_t dx = 0; dx < scale; ++dx)
                        bitmap->setPixel(x * scale + dx, y * scale + dy, rgb);
            }
    }
    // Entries are compared whole with the pixels below, so they are cut to 24 bits first.
    if (colorMap)
        for (FlxColor& c : *colorMap) c = c.to24Bit();

    std::string csv;
    int32_t w = bitmap->get_width(), h = bitmap->get_height();
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            uint32_t pixel = bitmap->getPixel(x, y);
            int32_t cell;
            // With a colour map, invert has no effect. The first matching entry wins when colours
            // repeat, and a colour that is not in the map gives -1.
            if (colorMap) {
                cell = -1;
                for (size_t i = 0; i < colorMap->size(); ++i)
                    if ((*colorMap)[i].bits() == pixel) {
                        cell = static_cast<int32_t>(i);
                        break;
                    }
            } else {
                cell = ((!invert && pixel == 0) || (invert && pixel > 0)) ? 1 : 0;
            }
            if (x == 0)
                csv += (y == 0 ? "" : "\n") + platform::formatInt(cell);
            else
                csv += ", " + platform::formatInt(cell);
        }
    }
    return csv;
}

std::string FlxStringUtil::imageToCSV(const std::string& assetId, bool invert, int32_t scale,
                                      std::vector<FlxColor>* colorMap) {
    // Checked first, so a missing asset gives an empty string without a load being tried.
    if (!system::FlxAssets::exists(assetId)) return std::string();
    return bitmapToCSV(system::FlxAssets::getBitmapData(assetId), invert, scale, colorMap);
}

std::string FlxStringUtil::imageToCSV(const graphics::FlxBitmapClass& imageClass, bool invert, int32_t scale,
                                      std::vector<FlxColor>* colorMap) {
    return bitmapToCSV(system::FlxAssets::getBitmapFromClass(imageClass), invert, scale, colorMap);
}

std::string FlxStringUtil::getDebugString(
    const std::vector<std::shared_ptr<LabelValuePair>>& labelValuePairs) {
    int32_t precision = FlxG::debugger ? FlxG::debugger->precision : 3;
    std::string output = "(";
    for (const auto& pair : labelValuePairs) {
        if (!pair) continue;
        output += pair->label + ": ";
        const platform::Dynamic& value = pair->value;
        if (value.isNumber())
            output += platform::formatFloat(math::FlxMath::roundDecimal(value.asFloat(), precision));
        else
            output += value.toString();
        output += " | ";
        // Comes last because `value` refers into the pair, which must not be read once it is back
        // in its pool. Callers must not use their pairs afterwards either.
        pair->put();
    }
    // Drops the last "| " and then the space before it, turning "(x: 1 | " into "(x: 1". With no
    // pairs only the bracket is there, and the result is "()".
    if (output.size() > 2) {
        output.resize(output.size() - 2);
        while (!output.empty() && std::isspace(static_cast<unsigned char>(output.back()))) output.pop_back();
    }
    return output + ")";
}

std::vector<std::string>& FlxStringUtil::sortAlphabetically(std::vector<std::string>& list) {
    // Compares lowered copies, and the stable sort keeps the order of names that differ only in
    // case: b, A, a becomes A, a, b.
    std::stable_sort(list.begin(), list.end(),
                     [](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
    return list;
}

std::string FlxStringUtil::insert(std::string_view s, int32_t pos, std::string_view insertion) {
    // The position is clamped because substr throws past the end: a negative one inserts at the
    // front, one too large appends.
    size_t at = pos < 0 ? 0 : std::min(static_cast<size_t>(pos), s.size());
    return std::string(s.substr(0, at)) + std::string(insertion) + std::string(s.substr(at));
}

std::string FlxStringUtil::remove(std::string_view s, std::string_view part) {
    // An empty part would be found at every position without moving `start`, so the loop would
    // never end.
    if (part.empty()) return std::string(s);
    std::string out;
    size_t start = 0;
    while (true) {
        size_t found = s.find(part, start);
        if (found == std::string_view::npos) break;
        out += s.substr(start, found - start);
        // Continues after the match and never rescans the joined result: removing "ab" from "aabb"
        // leaves "ab".
        start = found + part.size();
    }
    out += s.substr(start);
    return out;
}

}  // namespace flixel::util
