// Loaders of the plain widgets: sprites, nine-slice panels, boxes, bars, lines, tile tests and
// texts.

#include <cmath>
#include <limits>

#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUI9SliceSprite.h"
#include "engine/addons/ui/FlxUIBar.h"
#include "engine/addons/ui/FlxUILine.h"
#include "engine/addons/ui/FlxUISprite.h"
#include "engine/addons/ui/FlxUIText.h"
#include "engine/addons/ui/FlxUITileTest.h"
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

// Stands for a side without a limit: such bounds fail both tests of clampSide, so infinity is not
// converted to an integer.
constexpr double kInf = std::numeric_limits<double>::infinity();

// A colour text of a layout: empty gives 0, anything else must be a colour.
util::FlxColor colorOrFail(const std::string& text) {
    if (text.empty()) return util::FlxColor(0u);
    std::optional<util::FlxColor> c = util::FlxColor::fromString(text);
    // A misspelt colour stops the loading with the offending text in the message instead of giving
    // a default colour.
    if (!c) throw platform::Error("U.parseHex() unable to parse hex String " + text);
    return *c;
}

// A minimum wins over a maximum: the maximum is looked at only when the minimum did not apply.
int32_t clampSide(int32_t value, const std::optional<double>& min, const std::optional<double>& max) {
    // With a value of 50, a minimum of 80 and a maximum of 60, the result is 80.
    if (min && *min > value) return platform::toInt32(*min);
    if (max && *max < value) return platform::toInt32(*max);
    return value;
}

}  // namespace

// Takes one of three ways: no src gives a plain rectangle, a src with neither side given uses the
// picture as it is, and a src with at least one side goes through a scaled copy.
std::shared_ptr<FlxUISprite> FlxUI::_loadSprite(const Xml& data) {
    const std::string src = loadScaledSrc(data);
    std::optional<MaxMinSize> bounds = calcMaxMinSize(data);
    // The point carries two values: x is the ratio and y the axis, with -1 meaning not given.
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
            // Without this, a minimum of 0 would turn a side of -1 into 0, since 0 > -1. A minimum
            // of 50 still applies and gives 50, while a maximum of 0 or more leaves -1 alone.
            return side == -1 && m && *m <= 0 ? std::optional<double>() : m;
        };
        w = clampSide(w, minimum(bounds->min_width, w), bounds->max_width);
        h = clampSide(h, minimum(bounds->min_height, h), bounds->max_height);
    }
    std::shared_ptr<FlxUISprite> sprite;
    if (src.empty()) {
        const util::FlxColor color_ = colorOrFail(U::xml_str(data, "color"));
        sprite = std::make_shared<FlxUISprite>(0, 0);
        // A rectangle needs pixels: a side not given (or below 1) is one pixel.
        sprite->makeGraphic(std::max(w, 1), std::max(h, 1), color_);
    } else if (w == -1 && h == -1) {
        // The bounds were applied before this test, so a positive minimum on a side left out leads
        // to the scaled branch instead.
        sprite = std::make_shared<FlxUISprite>(0, 0, src);
    } else {
        if (ratio != -1 && (w == -1 || h == -1)) {
            // Only an unnamed axis is chosen from the side left out; a named axis computes its side
            // from the other one as given, even when that is the -1 left out.
            if (axis == -1) axis = w == -1 ? 0 : 1;
            // Axis 1 computes the height and axis 0 the width, each by dividing the other side by
            // the ratio: w 200 with ratio 2 gives h 100, and h 100 with ratio 2 gives w 50.
            if (axis == 1)
                h = platform::toInt32(w / ratio);
            else if (axis == 0)
                w = platform::toInt32(h / ratio);
        }
        const bool smooth = loadSmooth(data, true);
        // Scaling starts from the raw src attribute rather than from the src loaded above. When it
        // yields no picture, the sprite is made without one.
        std::optional<std::string> image = U::loadScaledImage(U::xml_str(data, "src"), w, h, smooth);
        sprite = image ? std::make_shared<FlxUISprite>(0, 0, *image) : std::make_shared<FlxUISprite>(0, 0);
    }
    sprite->set_resize_point(point);
    sprite->set_resize_ratio(ratio);
    // Stores the axis as resolved above, so one chosen from the side left out is kept for later
    // resizes.
    sprite->resize_ratio_axis = axis;
    // The point goes back to the pool here and must not be used afterwards.
    point->put();
    return sprite;
}

// Returns null when a side is 0 after clamping, so callers have to check the result. With
// scale_src the picture, its slices and its cache key all follow the scaled source.
std::shared_ptr<FlxUI9SliceSprite> FlxUI::_load9SliceSprite(const Xml& data, const std::string& ownerKind) {
    math::FlxPointPtr ratioAxis = getResizeRatio(data);
    const double ratio = ratioAxis->get_x();
    const int32_t axis = platform::toInt32(ratioAxis->get_y());
    const util::FlxColor color_ = _loadColor(data);
    math::FlxPointPtr point = _loadCompass(data, "resize_point");
    std::optional<MaxMinSize> bounds = calcMaxMinSize(data);

    std::string src = U::xml_gfx(data, "src");
    const bool rescaled = data.hasElement("scale_src");
    if (rescaled) {
        const std::string scaled = loadScaledSrc(data, "src", "scale_src");
        // When scaling produced a different source, the original is handed to addToCleanup, as the
        // sprite uses the scaled one.
        if (scaled != src) addToCleanup(src);
        src = scaled;
    }
    // Only a tab menu gets a default picture; other owners go on with an empty src.
    if (src.empty() && ownerKind == "tab_menu") src = "flixel/flixel-ui/img/chrome_flat.png";

    int32_t w = platform::toInt32(_loadWidth(data));
    int32_t h = platform::toInt32(_loadHeight(data));
    if (bounds) {
        w = clampSide(w, bounds->min_width, bounds->max_width);
        h = clampSide(h, bounds->min_height, bounds->max_height);
    }
    // Tested after the clamping, so a minimum above 0 rescues a side of 0. The pooled point has to
    // be released on this way out too.
    if (w == 0 || h == 0) {
        point->put();
        return nullptr;
    }
    const platform::Rectangle rect(0, 0, w, h);
    std::optional<std::vector<int32_t>> slice9 = U::xml_iArray(data, "slice9");
    graphics::FlxGraphicAsset graphic_;
    std::string id;
    if (!src.empty()) graphic_ = src;
    if (rescaled) {
        // The slice coordinates have to be scaled along with the picture, or the corners would be
        // cut in the wrong places.
        slice9 = load9SliceSprite_scaleSub(slice9, data, src);
        graphic_ = std::monostate();
        // The scaled picture is looked up in the bitmap cache by its key. If it isn't there, the
        // graphic stays unset and the sprite gets just the key, through id.
        if (auto cached = FlxG::bitmap->get(src)) graphic_ = cached;
        id = src;
    }
    const bool smooth = U::xml_bool(data, "smooth");
    const int32_t tile = _loadTileRule(data);
    auto sprite = std::make_shared<FlxUI9SliceSprite>(0, 0, graphic_, rect, slice9, tile, smooth, id, ratio,
                                                      point, axis, false, color_);
    point->put();
    return sprite;
}

// Draws a filled rectangle and clears its middle, so the border is what remains. The result is
// cached under a key made of everything that affects the pixels.
std::shared_ptr<FlxUISprite> FlxUI::_loadBox(const Xml& data) {
    const int32_t thickness = platform::toInt32(_loadWidth(data, 1, "thickness"));
    // Without limits in the layout the infinite bounds let both sides through unchanged.
    MaxMinSize bounds = calcMaxMinSize(data).value_or(MaxMinSize{-kInf, -kInf, kInf, kInf});
    int32_t w = clampSide(platform::toInt32(_loadWidth(data)), bounds.min_width, bounds.max_width);
    int32_t h = clampSide(platform::toInt32(_loadHeight(data)), bounds.min_height, bounds.max_height);
    const util::FlxColor color_ = colorOrFail(U::xml_str(data, "color", true, "0xff000000"));
    auto sprite = std::make_shared<FlxUISprite>(0, 0);
    // A 100 by 50 box in 0xff000000 with thickness 2 has the key "100x50:-16777216:2", the colour
    // being written as a signed number. A new attribute that changes the pixels has to be added
    // here, or boxes would share the wrong picture.
    const std::string key = platform::formatInt(w) + "x" + platform::formatInt(h) + ":" +
                            platform::formatInt(static_cast<int32_t>(static_cast<uint32_t>(color_))) + ":" +
                            platform::formatInt(thickness);
    // A cached picture already has its middle cleared, so it is used without drawing again.
    if (FlxG::bitmap->checkCache(key)) {
        sprite->loadGraphic(key);
        return sprite;
    }
    sprite->makeGraphic(std::max(w, 1), std::max(h, 1), color_, false, key);
    // A border as thick as half a side or more leaves no inside: the box is solid.
    const int32_t innerW = w - 2 * thickness;
    // For a 100 by 50 box with thickness 2 the inside is 96 by 46, starting at (2, 2).
    const int32_t innerH = h - 2 * thickness;
    if (innerW > 0 && innerH > 0 && sprite->graphic && sprite->graphic->bitmap)
        sprite->graphic->bitmap->fillRect(platform::Rectangle(thickness, thickness, innerW, innerH), 0);
    return sprite;
}

// Collects the size, fill direction, followed sprite, range and style, then builds the bar. The
// value is set last, once the range and the style are in place.
std::shared_ptr<FlxUIBar> FlxUI::_loadBar(const Xml& data) {
    auto style = std::make_shared<FlxBarStyle>();
    style->emptyImgSrc = "";
    style->filledImgSrc = "";
    int32_t w = platform::toInt32(_loadWidth(data, -1));
    int32_t h = platform::toInt32(_loadHeight(data, -1));
    // A side not given takes the default size's: a bar of -1 pixels draws nothing.
    if (w == -1) w = 100;
    if (h == -1) h = 10;

    using flixel::ui::FlxBarFillDirection;
    const std::string word = U::xml_str(data, "fill_direction", true);
    static const std::pair<const char*, FlxBarFillDirection> kDirections[] = {
        {"bottom_to_top", FlxBarFillDirection::BOTTOM_TO_TOP},
        {"horizontal_inside_out", FlxBarFillDirection::HORIZONTAL_INSIDE_OUT},
        {"horizontal_outside_in", FlxBarFillDirection::HORIZONTAL_OUTSIDE_IN},
        {"left_to_right", FlxBarFillDirection::LEFT_TO_RIGHT},
        {"right_to_left", FlxBarFillDirection::RIGHT_TO_LEFT},
        {"top_to_bottom", FlxBarFillDirection::TOP_TO_BOTTOM},
        {"vertical_inside_out", FlxBarFillDirection::VERTICAL_INSIDE_OUT},
        {"vertical_outside_in", FlxBarFillDirection::VERTICAL_OUTSIDE_IN}};
    // A missing or unknown word keeps this default, since no entry of the table matches it.
    FlxBarFillDirection direction = FlxBarFillDirection::LEFT_TO_RIGHT;
    for (const auto& [name_, d] : kDirections)
        if (word == name_) direction = d;

    // Stays empty when parent_ref is missing or names something that is not a sprite. The named
    // asset has to be findable by getAsset at this moment.
    reflect::ObjectRef followed;
    const std::string parentRef = U::xml_str(data, "parent_ref", true);
    if (!parentRef.empty())
        if (std::shared_ptr<FlxSprite> sprite = interfaces::asSprite(getAsset(parentRef))) followed = sprite;
    const std::string variable = U::xml_str(data, "variable");
    double value = U::xml_f(data, "value", -1);
    const double min = U::xml_f(data, "min", 0);
    const double max = U::xml_f(data, "max", 100);
    // -1 marks a value not given and the bar starts full; an explicit -1 is read the same way.
    if (value == -1) value = max;

    style->borderColor = U::xml_color(data, "border_color");
    // Naming a border colour is what turns the border on; there is no separate switch.
    const bool border = style->borderColor.has_value();
    style->filledColor = U::xml_color(data, "filled_color");
    // The general names color, colors and src act as fallbacks for the filled part: each is read
    // only when its specific attribute gave nothing.
    if (!style->filledColor) style->filledColor = U::xml_color(data, "color");
    style->emptyColor = U::xml_color(data, "empty_color");
    style->filledColors = U::xml_colorArray(data, "filled_colors");
    style->emptyColors = U::xml_colorArray(data, "empty_colors");
    if (!style->filledColors) style->filledColors = U::xml_colorArray(data, "colors");
    style->filledImgSrc = loadScaledSrc(data, "src_filled");
    style->emptyImgSrc = loadScaledSrc(data, "src_empty");
    if (style->filledImgSrc->empty()) style->filledImgSrc = loadScaledSrc(data, "src");
    style->chunkSize = U::xml_i(data, "chunk_size", 1);
    style->gradRotation = U::xml_i(data, "rotation", 90);
    // Opaque red is used just when picture, colour and gradient colours are all missing, so that
    // it doesn't override a chosen look.
    if (style->filledImgSrc->empty() && !style->filledColor && !style->filledColors)
        style->filledColor = util::FlxColor(0xFFFF0000u);

    auto bar = std::make_shared<FlxUIBar>(0, 0, direction, w, h, followed, variable, min, max, border);
    bar->set_style(style);
    bar->resize(bar->barWidth, bar->barHeight);
    bar->set_value(value);
    return bar;
}

// Width and height are clamped like those of the other widgets, but a known axis first pins the
// side across the line to the thickness.
std::shared_ptr<FlxUILine> FlxUI::_loadLine(const Xml& data) {
    const std::string axisWord = U::xml_str(data, "axis", true, "horizontal");
    int32_t thickness = platform::toInt32(_loadWidth(data, -1, "thickness"));
    MaxMinSize bounds = calcMaxMinSize(data).value_or(MaxMinSize{1, 1, kInf, kInf});
    const bool horizontal = axisWord == "h" || axisWord == "horizontal" || axisWord == "horz";
    const bool vertical = axisWord == "v" || axisWord == "vert" || axisWord == "vertical";
    if (horizontal) {
        // Equal minimum and maximum force the height: with thickness 3, a height of 10 is cut to 3
        // and a height of 0 is raised to 3.
        bounds.max_height = thickness;
        bounds.min_height = thickness;
    } else if (vertical) {
        bounds.max_width = thickness;
        bounds.min_width = thickness;
    }
    const int32_t w = clampSide(platform::toInt32(_loadWidth(data)), bounds.min_width, bounds.max_width);
    const int32_t h = clampSide(platform::toInt32(_loadHeight(data)), bounds.min_height, bounds.max_height);
    const util::FlxColor color_ = colorOrFail(U::xml_str(data, "color", true, "0xff000000"));
    // An axis word from neither set draws a vertical line, though its width was not pinned above.
    const LineAxis axis = horizontal ? LineAxis::HORIZONTAL : LineAxis::VERTICAL;
    const int32_t length = horizontal ? w : h;
    if (thickness == -1) thickness = horizontal ? h : w;
    return std::make_shared<FlxUILine>(0, 0, axis, length, thickness, color_);
}

// Finds the largest whole, square tile that fits the area, then shrinks it to the maximum sizes.
// The minimum sizes act on the area before it is divided into tiles.
std::shared_ptr<FlxUITileTest> FlxUI::_loadTileTest(const Xml& data) {
    // At least one tile each way, which also keeps the divisions below from dividing by zero.
    const int32_t tilesW = std::max(1, U::xml_i(data, "tiles_w", 2));
    const int32_t tilesH = std::max(1, U::xml_i(data, "tiles_h", 2));
    double w = _loadWidth(data);
    double h = _loadHeight(data);
    std::optional<MaxMinSize> limits = calcMaxMinSize(data);
    if (limits && limits->min_width && w < *limits->min_width) w = *limits->min_width;
    if (limits && limits->min_height && h < *limits->min_height) h = *limits->min_height;
    int32_t tileW = platform::toInt32(w / tilesW);
    int32_t tileH = platform::toInt32(h / tilesH);
    // The smaller side wins so that both directions fit: 100 by 60 with 4 by 2 tiles gives 25 and
    // 30, so tiles of 25.
    tileW = tileH = std::min(tileW, tileH);
    // Continuing with tiles of 25, a maximum width of 80 is less than 4 * 25, so the tile width
    // drops to 20; the second min() below makes the height follow.
    if (limits && limits->max_width && *limits->max_width < tileW * tilesW)
        tileW = platform::toInt32(*limits->max_width / tilesW);
    if (limits && limits->max_height && *limits->max_height < tileH * tilesH)
        tileH = platform::toInt32(*limits->max_height / tilesH);
    tileW = tileH = std::min(tileW, tileH);
    // Applied last, so the two-pixel floor wins over a maximum size that would ask for smaller
    // tiles.
    tileW = std::max(tileW, 2);
    tileH = std::max(tileH, 2);
    auto colorOf = [&](const char* att, const char* fallback) {
        // Unlike colorOrFail, an unreadable colour becomes 0 here and does not stop the loading.
        return util::FlxColor::fromString(U::xml_str(data, att, true, fallback)).value_or(util::FlxColor(0u));
    };
    auto tiles =
        std::make_shared<FlxUITileTest>(0, 0, tileW, tileH, tilesW, tilesH, colorOf("color1", "0x808080"),
                                        colorOf("color2", "0xc4c4c4"), U::xml_bool(data, "floor_to_even"));
    tiles->baseTileSize = U::xml_i(data, "base_tile_size", -1);
    return tiles;
}

// Builds the field in steps: format and border first, then the height, and the text once more at
// the end.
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
    // An empty attribute leaves the alignment unset rather than passing on an empty word.
    if (std::string a = U::xml_str(data, "align"); !a.empty()) align = a;
    const int32_t size = platform::toInt32(_loadHeight(data, 8, "size", "floor"));
    const util::FlxColor color_ = _loadColor(data);
    BorderDefPtr border = _loadBorder(data);
    auto field = std::make_shared<FlxUIText>(0, 0, w, text, size);
    field->setFormat(font, size, color_, align);
    border->apply(*field);
    field->drawFrame();
    if (data.hasElement("param")) field->set_params(getParams(data));
    // A height of -1 means not given and leaves the field at its own height; otherwise it is
    // resized just when the two differ.
    if (h > 0 && field->get_height() != h) field->resize(field->get_width(), h);
    // Setting a different text first makes the next call a real change, so the field lays the text
    // out again with its final size and border.
    field->set_text(" ");
    field->set_text(text);
    return field;
}

// Looks a text up the way _loadText does, with the context "ui" by default, but takes it from the
// attribute named by att.
std::string FlxUI::_loadString(const Xml& data, const std::string& att) {
    return getText(U::xml_str(data, att), U::xml_str(data, "context", true, "ui"), true,
                   U::xml_str(data, "code", true));
}

}  // namespace flixel::addons::ui
