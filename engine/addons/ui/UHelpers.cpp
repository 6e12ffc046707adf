// U's tile layers, key names, geometry tests and by-name fields.
#include <cmath>

#include "engine/addons/ui/FlxUISprite.h"
#include "engine/addons/ui/U.h"
#include "engine/addons/ui/UText.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "platform/Number.h"
#include "platform/display/BitmapData.h"

namespace flixel::addons::ui {

// --- tile layers ---

std::vector<int32_t> U::bmpToArrayIntLayer(int32_t color, const platform::BitmapData& bd) {
    // Goes row by row, so the pixel at x, y lands at index y * width + x. The colour must equal
    // what getPixel returns exactly; a near shade counts as 0.
    std::vector<int32_t> out;
    out.reserve(static_cast<size_t>(bd.width()) * static_cast<size_t>(bd.height()));
    for (int32_t y = 0; y < bd.height(); ++y)
        for (int32_t x = 0; x < bd.width(); ++x)
            out.push_back(bd.getPixel(x, y) == static_cast<uint32_t>(color) ? 1 : 0);
    return out;
}

// Separators stand only between values and between rows, never at the end. A 2 x 2 picture with
// the colour on its diagonal gives "1, 0" and "0, 1" on two lines.
std::string U::bmpToCSVLayer(int32_t color, const platform::BitmapData& bd) {
    std::string out;
    for (int32_t y = 0; y < bd.height(); ++y) {
        if (y > 0) out += '\n';
        for (int32_t x = 0; x < bd.width(); ++x) {
            if (x > 0) out += ", ";
            out += bd.getPixel(x, y) == static_cast<uint32_t>(color) ? '1' : '0';
        }
    }
    return out;
}

// Takes one digit per character and joins the rows: "10" over "01" gives 1, 0, 0, 1. Any other
// character becomes a 0 instead of being skipped, so the comma separated text of bmpToCSVLayer
// does not fit here.
std::vector<int32_t> U::splitBitString(const std::string& str) {
    std::vector<int32_t> out;
    for (const std::string& row : strings::split(str, "\n"))
        for (char c : row) out.push_back(c >= '0' && c <= '9' ? c - '0' : 0);
    return out;
}

// The width is read from the first row alone, so the rows are expected to be equally long. Fewer
// than two rows give 0 x 0, and a first row shorter than two characters leaves the width at 0.
platform::Point U::bitStringDimensions(const std::string& str) {
    platform::Point p(0, 0);
    std::vector<std::string> rows = strings::split(str, "\n");
    if (rows.size() >= 2) {
        p.y = static_cast<double>(rows.size());
        if (rows[0].size() >= 2) p.x = static_cast<double>(rows[0].size());
    }
    return p;
}

// --- key names ---

namespace {

// The tables are searched from the top and the first match counts. The text looked for is in upper
// case, so entries must be too, or they are never found.
struct KeyRow {
    const char* shortText;
    const char* keyName;
};

// Short text to key name.
const KeyRow kFromShort[] = {
    {"", " "},         {"\"", "QUOTE"},     {"*", "NUMMULT"},     {"+", "PLUS"},        {",", "COMMA"},
    {"-", "MINUS"},    {".", "PERIOD"},     {"/", "SLASH"},       {";", "SEMICOLON"},   {"=", "EQUALS"},
    {"[", "LBRACKET"}, {"\\", "BACKSLASH"}, {"]", "RBRACKET"},    {"`", "ACCENT"},      {"0", "ZERO"},
    {"1", "ONE"},      {"2", "TWO"},        {"3", "THREE"},       {"4", "FOUR"},        {"5", "FIVE"},
    {"6", "SIX"},      {"7", "SEVEN"},      {"8", "EIGHT"},       {"9", "NINE"},        {"10", "TEN"},
    {"AT", "ALT"},     {"BK", "BACKSPACE"}, {"CP", "CAPSLOCK"},   {"CT", "CONTROL"},    {"DE", "DELETE"},
    {"DN", "DOWN"},    {"EC", "ESCAPE"},    {"ED", "END"},        {"EN", "ENTER"},      {"HM", "HOME"},
    {"IN", "INSERT"},  {"LT", "LEFT"},      {"NM", "NUMLOCK"},    {"PB", "PAUSEBREAK"}, {"PD", "PAGEDOWN"},
    {"PU", "PAGEUP"},  {"RT", "RIGHT"},     {"SC", "SCROLLLOCK"}, {"SH", "SHIFT"},      {"SP", "SPACE"},
    {"TB", "TAB"},     {"UP", "UP"},        {"N+", "NUMPLUS"},    {"N-", "NUMMINUS"},   {"N.", "NUMDEC"},
    {"N/", "NUMDIV"},  {"N0", "NUM0"},      {"N1", "NUM1"},       {"N2", "NUM2"},       {"N3", "NUM3"},
    {"N4", "NUM4"},    {"N5", "NUM5"},      {"N6", "NUM6"},       {"N7", "NUM7"},       {"N8", "NUM8"},
    {"N9", "NUM9"},
};

// Key name to short text: not the inverse of the table above ("ESC" and "NULL" are read, "N*" is
// written, "*" is not).
const KeyRow kToShort[] = {
    {"`", "ACCENT"},      {"\\", "BACKSLASH"}, {"\"", "QUOTE"},      {" ", "NULL"},      {",", "COMMA"},
    {"=", "EQUALS"},      {"[", "LBRACKET"},   {"-", "MINUS"},       {".", "PERIOD"},    {"+", "PLUS"},
    {"]", "RBRACKET"},    {";", "SEMICOLON"},  {"/", "SLASH"},       {"0", "ZERO"},      {"1", "ONE"},
    {"2", "TWO"},         {"3", "THREE"},      {"4", "FOUR"},        {"5", "FIVE"},      {"6", "SIX"},
    {"7", "SEVEN"},       {"8", "EIGHT"},      {"9", "NINE"},        {"10", "TEN"},      {"AT", "ALT"},
    {"BK", "BACKSPACE"},  {"CP", "CAPSLOCK"},  {"CT", "CONTROL"},    {"DE", "DELETE"},   {"DN", "DOWN"},
    {"ED", "END"},        {"EN", "ENTER"},     {"EC", "ESC"},        {"EC", "ESCAPE"},   {"HM", "HOME"},
    {"IN", "INSERT"},     {"LT", "LEFT"},      {"NM", "NUMLOCK"},    {"PD", "PAGEDOWN"}, {"PU", "PAGEUP"},
    {"PB", "PAUSEBREAK"}, {"RT", "RIGHT"},     {"SC", "SCROLLLOCK"}, {"SH", "SHIFT"},    {"SP", "SPACE"},
    {"TB", "TAB"},        {"UP", "UP"},        {"N.", "NUMDEC"},     {"N/", "NUMDIV"},   {"N-", "NUMMINUS"},
    {"N*", "NUMMULT"},    {"N+", "NUMPLUS"},   {"N0", "NUM0"},       {"N1", "NUM1"},     {"N2", "NUM2"},
    {"N3", "NUM3"},       {"N4", "NUM4"},      {"N5", "NUM5"},       {"N6", "NUM6"},     {"N7", "NUM7"},
    {"N8", "NUM8"},       {"N9", "NUM9"},
};

}  // namespace

// "ct" gives "CONTROL" and an empty text a single space. Text without a row comes back in upper
// case, which lets letter keys pass: "a" gives "A".
std::string U::getFlxKeyTextFromShortText(const std::string& str) {
    const std::string s = strings::upper(str);
    for (const KeyRow& row : kFromShort)
        if (s == row.shortText) return row.keyName;
    return s;
}

// Names without a row come back in upper case. Both "ESC" and "ESCAPE" give "EC", so a name does
// not always survive the way there and back.
std::string U::getShortTextFromFlxKeyText(const std::string& str) {
    const std::string s = strings::upper(str);
    for (const KeyRow& row : kToShort)
        if (s == row.keyName) return row.shortText;
    return s;
}

// --- geometry ---

bool U::aabb_test(const FlxObject& obj1, const FlxObject& obj2) {
    // Compares the doubled distance of the centres with the summed sizes, which spares the
    // halving. Touching edges count as a hit: boxes 10 wide at x 0 and 10 give 20 <= 20.
    const double w1 = obj1.get_width(), h1 = obj1.get_height();
    const double w2 = obj2.get_width(), h2 = obj2.get_height();
    return std::abs((2 * obj2.x + w2) - (2 * obj1.x + w1)) <= w1 + w2 &&
           std::abs((2 * obj2.y + h2) - (2 * obj1.y + h1)) <= h1 + h2;
}

// Multipliers of 1 give the result of aabb_test. Boxes 10 wide at x 0 and 15 have doubled centres
// 30 apart and miss at 20, but with both multipliers at 1.5 the limit is 30 and they meet.
bool U::aabb_test_mult(const FlxObject& obj1, const FlxObject& obj2, double mult1, double mult2) {
    // Growing a box about its centre keeps 2 * left + width, so only the sizes change.
    const double w1 = obj1.get_width() * mult1, h1 = obj1.get_height() * mult1;
    const double w2 = obj2.get_width() * mult2, h2 = obj2.get_height() * mult2;
    const double cx1 = 2 * obj1.x + obj1.get_width(), cy1 = 2 * obj1.y + obj1.get_height();
    const double cx2 = 2 * obj2.x + obj2.get_width(), cy2 = 2 * obj2.y + obj2.get_height();
    return std::abs(cx2 - cx1) <= w1 + w2 && std::abs(cy2 - cy1) <= h1 + h2;
}

bool U::circle_test(double x1, double y1, double r1, double x2, double y2, double r2) {
    // Against the sum of the squared radii, not the square of their sum: circles that merely touch
    // (radii 3 and 4 at distance 7) do not pass.
    return r1 * r1 + r2 * r2 >= (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
}

// Squares are compared to avoid a square root, and the rim belongs to the circle: a point 3 and 4
// away from the centre passes at radius 5, as 25 >= 25.
bool U::point_circle_test(double px, double py, double cx, double cy, double r) {
    return r * r >= (px - cx) * (px - cx) + (py - cy) * (py - cy);
}

// Only obj2 moves. In a box 100 wide at x 20, an object 40 wide goes to 20 + 30 = 50; one wider
// than the box sticks out equally on both sides.
void U::center(const FlxObject& obj1, FlxObject& obj2, bool centerX, bool centerY) {
    if (centerX) obj2.set_x(obj1.x + (obj1.get_width() - obj2.get_width()) * 0.5);
    if (centerY) obj2.set_y(obj1.y + (obj1.get_height() - obj2.get_height()) * 0.5);
}

// The direction points from b to a: with a to the right of b, x is 1. Equal coordinates give 0.
math::FlxPointPtr U::obj_direction(const FlxObject& a, const FlxObject& b) {
    auto sign = [](double d) { return d > 0 ? 1.0 : (d < 0 ? -1.0 : 0.0); };
    return math::FlxPoint::get(sign(a.x - b.x), sign(a.y - b.y));
}

// The table is indexed by x first and then by y, with y growing downwards, so (1, -1) is "NE". The
// range checks guard the index. As x is tested first, (2, 2) gives "NONE", while (0, 2) gives an
// empty text.
std::string U::dirStr(int32_t ix, int32_t iy) {
    static const char* const kCompass[3][3] = {
        // y = -1, 0, 1
        {"NW", "W", "SW"},   // x = -1
        {"N", "NONE", "S"},  // x = 0
        {"NE", "E", "SE"},   // x = 1
    };
    if (ix < -1 || ix > 1) return "NONE";
    if (iy < -1 || iy > 1) return "";
    return kCompass[ix + 1][iy + 1];
}

// Both corners are included and the points come row by row: from 0, 0 to 2, 1 there are six. A
// second corner left of or above the first gives an empty list.
std::vector<math::FlxPointPtr> U::getLocList(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    std::vector<math::FlxPointPtr> out;
    // The counters are 64 bits wide so that they can step past the largest 32-bit end value and
    // stop the loop.
    for (int64_t y = y1; y <= y2; ++y)
        for (int64_t x = x1; x <= x2; ++x)
            out.push_back(math::FlxPoint::get(static_cast<double>(x), static_cast<double>(y)));
    return out;
}

std::shared_ptr<FlxSprite> U::fs(const graphics::FlxGraphicAsset& graphic) {
    auto sprite = std::make_shared<FlxSprite>(0, 0);
    sprite->loadGraphic(graphic);
    return sprite;
}

std::shared_ptr<FlxUISprite> U::fsx(const graphics::FlxGraphicAsset& graphic) {
    auto sprite = std::make_shared<FlxUISprite>(0, 0);
    sprite->loadGraphic(graphic);
    return sprite;
}

// --- housekeeping ---

reflect::Value U::field(const reflect::ObjectRef& object, const std::string& name,
                        const reflect::Value& default_) {
    // A null object gives null, not the default. The default is for an object that lacks the field
    // or holds null in it.
    if (object.isNull()) return reflect::Value();
    if (object.has(name)) {
        reflect::Value v = object.get(name);
        if (!v.isNull()) return v;
    }
    return default_;
}

}  // namespace flixel::addons::ui
