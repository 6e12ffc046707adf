// Image sources of layout elements: pictures rescaled for the screen's shape, nine-slice grids
// fitted to a rescaled picture, the smoothing and tile words, the scale readers and the lists of
// keys the layout made.

#include <algorithm>
#include <cmath>

#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/U.h"
#include "engine/core/FlxG.h"
#include "engine/system/FlxAssets.h"
#include "platform/Number.h"
#include "platform/display/BitmapData.h"

namespace flixel::addons::ui {

using system::FlxAssets;

// The children named by scaleAttr are tried in document order, and the first one that suits the
// screen decides the result. A continue moves on to the next child, while a break gives up scaling
// and falls through to the plain source at the end. The result is a key for the stored scaled
// picture, the plain path, or empty text when the source attribute is empty.
std::string FlxUI::loadScaledSrc(const Xml& data, const std::string& attr, const std::string& scaleAttr,
                                 int32_t tilesW, int32_t tilesH) {
    const std::string src = U::xml_str(data, attr);
    for (const Xml& scale_ : data.elementsNamed(scaleAttr)) {
        const double ratio = U::xml_f(scale_, "screen_ratio", -1);
        const double tolerance = U::xml_f(scale_, "tolerance", 0.1);
        const double screenRatio = static_cast<double>(FlxG::width) / FlxG::height;
        // A negative ratio, also the value for a missing attribute, suits every screen, and 0
        // suits none. On a 1280 x 720 screen, about 1.778, a child asking for 1.77 passes with the
        // tolerance of 0.1 and one asking for 1.333 is skipped.
        const bool applies = ratio < 0 || (ratio > 0 && std::abs(ratio - screenRatio) <= tolerance);
        if (!applies) continue;

        const std::string name_ = src + U::xml_str(scale_, "suffix");
        const bool smooth = loadSmooth(scale_, true);
        double sx = -1, sy = -1;
        // From here on -1 means "not given". The order of preference is to_height, then scale,
        // then value, then the pair scale_x and scale_y.
        const double toHeight = _loadHeight(scale_, -1, "to_height");
        const double uniform = _loadWidth(scale_, -1, "scale", "none");
        const double value = _loadScale(scale_, -1, "value");
        U::BitmapDataPtr measured = toHeight != -1 ? U::getBmp(U::gfx(src)) : nullptr;
        // A target height of 300 for a picture 200 high gives 1.5 on both axes, which keeps the
        // proportions. If the picture can't be measured, the next two branches are barred by the
        // given to_height and the separate axis factors are read.
        if (measured && measured->height() > 0) {
            sx = sy = toHeight / measured->height();
        } else if (toHeight == -1 && uniform != -1) {
            sx = sy = uniform;
        } else if (toHeight == -1 && value != -1) {
            sx = sy = value;
        } else {
            sx = _loadWidth(scale_, -1, "scale_x", "none");
            sy = _loadHeight(scale_, -1, "scale_y", "none");
        }

        double w = _loadWidth(scale_, -1);
        double h = _loadHeight(scale_, -1);
        // Factors count only when both are positive. They multiply the given size if both sides
        // are given, otherwise the picture's own size: 100 x 50 with a factor of 1.5 becomes 150 x
        // 75. Without factors a side that was not given goes on as -1.
        if (sx > 0 && sy > 0) {
            if (w == -1 || h == -1) {
                U::BitmapDataPtr pic = FlxAssets::getBitmapData(U::gfx(src));
                w = pic ? pic->width() : -1;
                h = pic ? pic->height() : -1;
            }
            w *= sx;
            h *= sy;
        }
        if (w == 0 || h == 0) break;

        std::string key;
        // A tile sheet is scaled tile by tile. Both counts are divisors below, so neither may be 0
        // once the other is above 1.
        if (tilesW > 1 || tilesH > 1) {
            U::BitmapDataPtr pic = FlxAssets::getBitmapData(U::gfx(src));
            if (!pic) break;
            // Both target sides are per tile, so the sheet keeps its number of tiles.
            key =
                U::scaleAndStoreTileset(U::gfx(name_), sy, pic->width() / tilesW, pic->height() / tilesH,
                                        platform::toInt32(w / tilesW), platform::toInt32(h / tilesH), smooth);
        } else {
            std::optional<std::string> scaled = U::loadScaledImage(name_, w, h, smooth);
            // A picture that cannot be scaled leaves the plain source.
            if (!scaled) break;
            key = *scaled;
        }
        // Recorded before returning, so that the list of keys made by the layout includes this
        // picture.
        addToScaledAssets(key);
        return key;
    }
    if (!src.empty()) return U::gfx(src);
    return "";
}

// Fits a nine-slice grid, given for the unscaled picture, to the picture really in use. The grid
// comes back unchanged when both are the same picture, when either can't be measured, or when the
// sizes differ by no more than a thousandth.
std::optional<std::vector<int32_t>> FlxUI::load9SliceSprite_scaleSub(
    std::optional<std::vector<int32_t>> slice9, const Xml& data, const std::string& graphic_,
    const std::string& attr) {
    const std::string value = U::xml_str(data, attr);
    const std::string source = value.empty() ? "" : U::gfx(value);
    if (graphic_ == source || !slice9) return slice9;
    U::BitmapDataPtr scaled = U::getBmp(graphic_);
    U::BitmapDataPtr orig = source.empty() ? nullptr : FlxAssets::getBitmapData(source);
    // Without both pictures there is nothing to measure the grid against.
    if (!scaled || !orig || orig->width() <= 0 || orig->height() <= 0) return slice9;
    const double rx = static_cast<double>(scaled->width()) / orig->width();
    const double ry = static_cast<double>(scaled->height()) / orig->height();
    if (std::abs(1 - rx) <= 0.001 && std::abs(1 - ry) <= 0.001) return slice9;

    std::vector<int32_t>& s = *slice9;
    // The two far lines are turned into distances from the right and bottom edges, so the border
    // on those sides scales like the near one. A grid 10,10,20,20 on 30 x 30, scaled to 60 x 60,
    // becomes 20,20,40,40. The entry count has to be tested before the resize, which makes every
    // grid at least four long.
    const int32_t right = s.size() >= 3 ? orig->width() - s[2] : orig->width();
    const int32_t bottom = s.size() >= 4 ? orig->height() - s[3] : 0;
    if (s.size() < 4) s.resize(4, 0);
    s[0] = platform::toInt32(s[0] * rx);
    s[1] = platform::toInt32(s[1] * ry);
    s[2] = scaled->width() - platform::toInt32(right * rx);
    s[3] = scaled->height() - platform::toInt32(bottom * ry);
    return slice9;
}

// The antialias attribute is consulted only when the text read for smooth comes back empty.
bool FlxUI::loadSmooth(const Xml& data, bool default_) {
    const std::string fallback = default_ ? "true" : "false";
    std::string text = U::xml_str(data, "smooth", true, fallback);
    if (text.empty()) text = U::xml_str(data, "antialias", true, fallback);
    return U::boolify(text);
}

// The result is a pair of flags: 0x10 for horizontal tiling, 0x01 for vertical, 0x11 for both. A
// word that isn't listed, or none, gives 0.
int32_t FlxUI::_loadTileRule(const Xml& data) {
    const std::string word = U::xml_str(data, "tile", true);
    if (word == "h" || word == "horizontal") return 0x10;
    if (word == "v" || word == "vertical") return 0x01;
    if (word == "all" || word == "both" || word == "hv" || word == "true" || word == "vh") return 0x11;
    return 0;
}

// Each key is kept once, in the order of first use. Without a list nothing is recorded.
void FlxUI::addToScaledAssets(const std::string& key) {
    if (!_scaledAssets) return;
    if (std::find(_scaledAssets->begin(), _scaledAssets->end(), key) == _scaledAssets->end())
        _scaledAssets->push_back(key);
}

// The default rounding is "none" because rounding would turn a factor of 1.5 into a whole number.
// A round attribute on the element still takes precedence.
double FlxUI::_loadScale(const Xml& data, double default_, const std::string& str) {
    return _loadHeight(data, default_, str, "none");
}

double FlxUI::_loadScaleX(const Xml& data, double default_) {
    return _loadWidth(data, default_, "scale_x", "none");
}

double FlxUI::_loadScaleY(const Xml& data, double default_) {
    return _loadHeight(data, default_, "scale_y", "none");
}

}  // namespace flixel::addons::ui
