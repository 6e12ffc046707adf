// Loaders of the plain widgets: sprites, nine-slice panels, boxes, bars, lines, tile tests and
// texts.

#include <cmath>
#include <limits>

#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUI9SliceSprite.h"
#include "engine/addons/ui/FlxUISprite.h"
#include "engine/addons/ui/FlxUIText.h"
#include "engine/addons/ui/U.h"
#include "engine/addons/ui/UText.h"
#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/Error.h"
#include "platform/Number.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"

namespace flixel::addons::ui {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// A colour text of a layout: empty gives 0, anything else must be a colour.
util::FlxColor colorOrFail(const std::string& text) {
    if (text.empty()) return util::FlxColor(0u);
    std::optional<util::FlxColor> c = util::FlxColor::fromString(text);
    if (!c) throw platform::Error("U.parseHex() unable to parse hex String " + text);
    return *c;
}

// A minimum wins over a maximum: the maximum is looked at only when the minimum did not apply.
int32_t clampSide(int32_t value, const std::optional<double>& min, const std::optional<double>& max) {
    if (min && *min > value) return platform::toInt32(*min);
    if (max && *max < value) return platform::toInt32(*max);
    return value;
}

}  // namespace

std::shared_ptr<FlxUISprite> FlxUI::_loadSprite(const Xml& data) {
    const std::string src = loadScaledSrc(data);
    std::optional<MaxMinSize> bounds = calcMaxMinSize(data);
    math::FlxPointPtr ratioAxis = getResizeRatio(data, -1);
    double ratio = ratioAxis->get_x();
    int32_t axis = platform::toInt32(ratioAxis->get_y());
    math::FlxPointPtr point = _loadCompass(data, "resize_point");
    int32_t w = platform::toInt32(_loadWidth(data, -1));
    int32_t h = platform::toInt32(_loadHeight(data, -1));
    if (bounds) {
        // An unbounded minimum reads as 0: it leaves a side not given (-1) to the picture rather
        // than asking for no pixels at all.
        auto minimum = [](const std::optional<double>& m, int32_t side) {
            return side == -1 && m && *m <= 0 ? std::optional<double>() : m;
        };
        w = clampSide(w, minimum(bounds->min_width, w), bounds->max_width);
        h = clampSide(h, minimum(bounds->min_height, h), bounds->max_height);
    }
    std::shared_ptr<FlxUISprite> sprite;
    if (src.empty()) {
        const util::FlxColor color = colorOrFail(U::xml_str(data, "color"));
        sprite = std::make_shared<FlxUISprite>(0, 0);
        // A rectangle needs pixels: a side not given (or below 1) is one pixel.
        sprite->makeGraphic(std::max(w, 1), std::max(h, 1), color);
    } else if (w == -1 && h == -1) {
        sprite = std::make_shared<FlxUISprite>(0, 0, src);
    } else {
        if (ratio != -1 && (w == -1 || h == -1)) {
            // The side given stays; the other follows it by the width-to-height ratio, whatever
            // axis the element named.
            if (w == -1) {
                axis = 0;
                w = platform::toInt32(h * ratio);
            } else {
                axis = 1;
                h = platform::toInt32(w / ratio);
            }
        }
        const bool smooth = loadSmooth(data, true);
        std::optional<std::string> image = U::loadScaledImage(U::xml_str(data, "src"), w, h, smooth);
        sprite = image ? std::make_shared<FlxUISprite>(0, 0, *image) : std::make_shared<FlxUISprite>(0, 0);
    }
    sprite->set_resize_point(point);
    sprite->set_resize_ratio(ratio);
    sprite->resize_ratio_axis = axis;
    point->put();
    return sprite;
}

std::shared_ptr<FlxUI9SliceSprite> FlxUI::_load9SliceSprite(const Xml& data, const std::string& ownerKind) {
    math::FlxPointPtr ratioAxis = getResizeRatio(data);
    const double ratio = ratioAxis->get_x();
    const int32_t axis = platform::toInt32(ratioAxis->get_y());
    const util::FlxColor color = _loadColor(data);
    math::FlxPointPtr point = _loadCompass(data, "resize_point");
    std::optional<MaxMinSize> bounds = calcMaxMinSize(data);

    std::string src = U::xml_gfx(data, "src");
    const bool rescaled = data.hasElement("scale_src");
    if (rescaled) {
        const std::string scaled = loadScaledSrc(data, "src", "scale_src");
        if (scaled != src) addToCleanup(src);
        src = scaled;
    }
    if (src.empty() && ownerKind == "tab_menu") src = "flixel/flixel-ui/img/chrome_flat.png";

    int32_t w = platform::toInt32(_loadWidth(data));
    int32_t h = platform::toInt32(_loadHeight(data));
    if (bounds) {
        w = clampSide(w, bounds->min_width, bounds->max_width);
        h = clampSide(h, bounds->min_height, bounds->max_height);
    }
    if (w == 0 || h == 0) {
        point->put();
        return nullptr;
    }
    const platform::Rectangle rect(0, 0, w, h);
    std::optional<std::vector<int32_t>> slice9 = U::xml_iArray(data, "slice9");
    graphics::FlxGraphicAsset graphic;
    std::string id;
    if (!src.empty()) graphic = src;
    if (rescaled) {
        slice9 = load9SliceSprite_scaleSub(slice9, data, src);
        graphic = std::monostate();
        if (auto cached = FlxG::bitmap->get(src)) graphic = cached;
        id = src;
    }
    const bool smooth = U::xml_bool(data, "smooth");
    const int32_t tile = _loadTileRule(data);
    auto sprite = std::make_shared<FlxUI9SliceSprite>(0, 0, graphic, rect, slice9, tile, smooth, id, ratio,
                                                      point, axis, false, color);
    point->put();
    return sprite;
}

std::shared_ptr<FlxUISprite> FlxUI::_loadBox(const Xml& data) {
    const int32_t thickness = platform::toInt32(_loadWidth(data, 1, "thickness"));
    MaxMinSize bounds = calcMaxMinSize(data).value_or(MaxMinSize{-kInf, -kInf, kInf, kInf});
    int32_t w = clampSide(platform::toInt32(_loadWidth(data)), bounds.min_width, bounds.max_width);
    int32_t h = clampSide(platform::toInt32(_loadHeight(data)), bounds.min_height, bounds.max_height);
    const util::FlxColor color = colorOrFail(U::xml_str(data, "color", true, "0xff000000"));
    auto sprite = std::make_shared<FlxUISprite>(0, 0);
    const std::string key = platform::formatInt(w) + "x" + platform::formatInt(h) + ":" +
                            platform::formatInt(static_cast<int32_t>(static_cast<uint32_t>(color))) + ":" +
                            platform::formatInt(thickness);
    if (FlxG::bitmap->checkCache(key)) {
        sprite->loadGraphic(key);
        return sprite;
    }
    sprite->makeGraphic(std::max(w, 1), std::max(h, 1), color, false, key);
    // A border as thick as half a side or more leaves no inside: the box is solid.
    const int32_t innerW = w - 2 * thickness;
    const int32_t innerH = h - 2 * thickness;
    if (innerW > 0 && innerH > 0 && sprite->graphic && sprite->graphic->bitmap)
        sprite->graphic->bitmap->fillRect(platform::Rectangle(thickness, thickness, innerW, innerH), 0);
    return sprite;
}

std::shared_ptr<FlxUIText> FlxUI::_loadText(const Xml& data) {
    const std::string text = getText(U::xml_str(data, "text"), U::xml_str(data, "context", true, "ui"), true,
                                     U::xml_str(data, "code", true));
    const int32_t w = platform::toInt32(_loadWidth(data, 100));
    const int32_t h = platform::toInt32(_loadHeight(data, -1));
    std::optional<std::string> font = _loadFontFace(data);
    if (U::xml_bool(data, "input"))
        throw platform::Error(
            "FlxUI._loadText(): <text> with input has been deprecated. Use <input_text> instead.");
    std::optional<std::string> align;
    if (std::string a = U::xml_str(data, "align"); !a.empty()) align = a;
    const int32_t size = platform::toInt32(_loadHeight(data, 8, "size", "floor"));
    const util::FlxColor color = _loadColor(data);
    BorderDefPtr border = _loadBorder(data);
    auto field = std::make_shared<FlxUIText>(0, 0, w, text, size);
    field->setFormat(font, size, color, align);
    border->apply(*field);
    field->drawFrame();
    if (data.hasElement("param")) field->set_params(getParams(data));
    if (h > 0 && field->get_height() != h) field->resize(field->get_width(), h);
    field->set_text(" ");
    field->set_text(text);
    return field;
}

std::string FlxUI::_loadString(const Xml& data, const std::string& att) {
    return getText(U::xml_str(data, att), U::xml_str(data, "context", true, "ui"), true,
                   U::xml_str(data, "code", true));
}

}  // namespace flixel::addons::ui
