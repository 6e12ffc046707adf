// Placing, aligning, changing and checking widgets of a layout; the attribute readers the element
// loaders share; shortcuts on named widgets and groups.

#include <algorithm>
#include <cmath>

#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUIText.h"
#include "engine/addons/ui/U.h"
#include "engine/addons/ui/UText.h"
#include "engine/addons/ui/interfaces/IHasParams.h"
#include "engine/addons/ui/interfaces/ILabeled.h"
#include "engine/addons/ui/interfaces/IResizable.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/system/FlxAssets.h"
#include "engine/text/FlxText.h"
#include "platform/Error.h"
#include "platform/Number.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace flixel::addons::ui {

using interfaces::IFlxUIWidget;
using interfaces::IFlxUIWidgetPtr;

namespace {

// The sprite of a widget the layout moves; a widget that is none is a document error.
std::shared_ptr<FlxSprite> engineObject(const IFlxUIWidgetPtr& thing, const Xml& data,
                                        const std::string& what) {
    std::shared_ptr<FlxSprite> sprite = interfaces::asSprite(thing);
    if (!sprite)
        throw platform::Error("FlxUI: " + what + " of <" + data.nodeName() + "> \"" + U::xml_name(data) +
                              "\" is no engine object");
    return sprite;
}

}  // namespace

// Sets the position in steps, where a later one overrides an earlier one on the same axis: anchor,
// centring on the screen, centring on another widget. The x and y offsets are added at the end.
// When no step sets an axis, the offset is added to the position the widget already has, so
// calling this twice moves it twice.
void FlxUI::_loadPosition(const Xml& data, const IFlxUIWidgetPtr& thing) {
    std::shared_ptr<FlxSprite> sprite = engineObject(thing, data, "the placed widget");
    const double ox = _loadX(data);
    const double oy = _loadY(data);
    const bool center_x = U::xml_bool(data, "center_x");
    const bool center_y = U::xml_bool(data, "center_y");
    const std::string center_on = U::xml_str(data, "center_on");
    const std::string center_on_x = U::xml_str(data, "center_on_x");
    const std::string center_on_y = U::xml_str(data, "center_on_y");

    std::string ax, ay, xflush, yflush;
    double px = 0, py = 0;
    if (Xml anchor = data.firstElement("anchor")) {
        ax = U::xml_str(anchor, "x");
        ay = U::xml_str(anchor, "y");
        const Rounding round = getRound(anchor);
        // The anchor point is rounded before the flush is taken off, so the result can still be
        // fractional: 100 with a centred widget 33 wide gives 83.5.
        px = doRound(_getAnchorPos(thing.get(), "x", ax), round);
        py = doRound(_getAnchorPos(thing.get(), "y", ay), round);
        xflush = U::xml_str(anchor, "x-flush", true);
        yflush = U::xml_str(anchor, "y-flush", true);
    }
    // An axis the anchor does not name keeps its position, even if a flush is given for it. A
    // flush word not tested below, such as left or top, puts the widget's left or top edge on the
    // anchor point.
    if (!ax.empty() || !ay.empty()) {
        if (xflush == "center")
            px -= sprite->get_width() * 0.5;
        else if (xflush == "right")
            px -= sprite->get_width();
        if (yflush == "bottom" || yflush == "down")
            py -= sprite->get_height();
        else if (yflush == "center")
            py -= sprite->get_height() * 0.5;
        if (!ax.empty()) sprite->set_x(px);
        if (!ay.empty()) sprite->set_y(py);
    }
    // Overrides the anchor's x: a widget 200 wide in a game 800 wide lands at 300.
    if (center_x) sprite->set_x((FlxG::width - sprite->get_width()) * 0.5);
    if (center_y) sprite->set_y((FlxG::height - sprite->get_height()) * 0.5);

    // An unknown key leaves the position alone, while a target that is no sprite throws. A widget
    // 20 wide centred on a target at x 100 and 80 wide goes to 130.
    auto centreOn = [&](const std::string& key, bool onX, bool onY) {
        IFlxUIWidgetPtr other = getAsset(key);
        if (!other) return;
        std::shared_ptr<FlxSprite> t = engineObject(other, data, "the centring target \"" + key + "\"");
        if (onX) sprite->set_x(t->x + (t->get_width() - sprite->get_width()) * 0.5);
        if (onY) sprite->set_y(t->y + (t->get_height() - sprite->get_height()) * 0.5);
    };
    // center_on covers both axes, and the single-axis attributes are ignored when it is given.
    if (!center_on.empty()) {
        centreOn(center_on, true, true);
    } else {
        if (!center_on_x.empty()) centreOn(center_on_x, true, false);
        if (!center_on_y.empty()) centreOn(center_on_y, false, true);
    }
    // Added last because the steps above assign the position outright and would wipe out an
    // earlier offset.
    sprite->set_x(sprite->x + ox);
    sprite->set_y(sprite->y + oy);
}

// An absent attribute writes its default instead of keeping the current state: running this on a
// hidden widget without a visible attribute shows it again, and the ID goes back to 0. Widgets
// that are no FlxBasic are skipped.
void FlxUI::_loadGlobals(const Xml& data, const IFlxUIWidgetPtr& thing) {
    auto* basic = dynamic_cast<FlxBasic*>(thing.get());
    if (!basic) return;
    basic->set_visible(U::xml_bool(data, "visible", true));
    basic->set_active(U::xml_bool(data, "active", true));
    basic->ID = U::xml_i(data, "num_id", 0);
    if (auto* sprite = dynamic_cast<FlxSprite*>(thing.get())) sprite->set_alpha(U::xml_f(data, "alpha", 1));
}

void FlxUI::_loadPointSize(const Xml& data) {
    Xml p = data.firstElement("point_size");
    if (!p) return;
    double px = _loadWidth(p, -1, "x");
    double py = _loadHeight(p, -1, "y");
    // When neither x nor y gives at least 1, value supplies both. It is read as a height, so the
    // horizontal size follows the vertical measure too.
    if (py < 1 && px < 1) {
        py = _loadHeight(p, -1, "value");
        px = py;
    }
    // A size that is not positive leaves the earlier point size of that axis in place.
    if (px > 0) _pointX = px;
    if (py > 0) _pointY = py;
}

// Handles the objects lists one after another, with the same axis, spacing and bounds for each of
// them, so several lists give several rows or columns over the same range.
void FlxUI::_alignThing(const Xml& data, bool) {
    if (!data.hasElement("objects")) throw platform::Error("FlxUI._alignThing(): <objects> node not found!");
    for (const Xml& objects : data.elementsNamed("objects")) {
        const std::vector<std::string> names = strings::split(U::xml_str(objects, "value", true), ",");
        const std::string axis = U::xml_str(data, "axis", true);
        if (axis != "horizontal" && axis != "vertical")
            throw platform::Error("FlxUI._alignThing(): axis must be \"horizontal\" or \"vertical\"!");
        const std::string target = axis == "horizontal" ? "w" : "h";
        const double spacing = _getDataSize(target, U::xml_str(data, "spacing", true), -1);
        const bool resize = U::xml_bool(data, "resize");
        const bool grow = U::xml_bool(data, "grow", true);
        const bool shrink = U::xml_bool(data, "shrink", true);
        // Not a position: x holds the start and y the end of the range along the chosen axis. -1
        // marks a bound that was not given, so a bound of exactly -1 counts as missing as well.
        auto bounds = math::FlxPoint::make(-1, -1);
        if (Xml b = data.firstElement("bounds")) {
            const bool h = axis == "horizontal";
            bounds->set_x(_getDataSize(target, b.get(h ? "left" : "top"), -1));
            bounds->set_y(_getDataSize(target, b.get(h ? "right" : "bottom"), -1));
        }
        // Missing or inverted bounds skip the alignment without a word.
        const bool boundsOk =
            bounds->get_x() != -1 && bounds->get_y() != -1 && bounds->get_y() > bounds->get_x();
        if (boundsOk) _doAlign(names, axis, spacing, resize, bounds, grow, shrink);
        // Runs after the alignment, and also when the bounds made it skip. _loadPosition adds its
        // offsets to the aligned positions, so without an anchor or centring an x offset of 10
        // shifts the whole row by 10.
        if (data.hasElement("anchor") || data.has("x") || data.has("y"))
            for (const std::string& name_ : names)
                if (IFlxUIWidgetPtr thing = getAsset(name_)) _loadPosition(data, thing);
    }
}

// Spreads the widgets from the start of the range, either by changing their size around a fixed
// spacing or by keeping their size and working out the gap. For three widgets over 0 to 300,
// resizing with a spacing of 10 gives (300 - 20) / 3, cut to 93, at 0, 103 and 206. Without
// resizing, widgets 50 wide get a gap of 75 and sit at 0, 125 and 250.
void FlxUI::_doAlign(const std::vector<std::string>& objects, const std::string& axis, double spacing,
                     bool resize, const math::FlxPointPtr& bounds, bool allowGrow, bool allowShrink) {
    const bool vertical = axis == "vertical";
    double total = 0;
    for (const std::string& name_ : objects)
        if (std::shared_ptr<FlxSprite> s = interfaces::asSprite(getAsset(name_)))
            total += vertical ? s->get_height() : s->get_width();
    const double range = bounds->get_y() - bounds->get_x();
    const double spaces = static_cast<double>(objects.size()) - 1;
    double objectSize = 0, gap = 0;
    if (resize) {
        objectSize = (range - spaces * spacing) / static_cast<double>(objects.size());
        gap = spacing;
    } else {
        // Negative when the widgets need more than the range, which makes them overlap: three that
        // total 360 over 300 get -30.
        gap = (range - total) / spaces;
    }
    // Whole pixels keep the positions whole when the start and the spacing are; the remainder is
    // left over at the end of the range.
    objectSize = std::trunc(objectSize);
    // A single widget divides by zero spaces; its gap is never used.
    gap = std::isfinite(gap) ? std::trunc(gap) : 0;
    double pos = bounds->get_x();
    for (const std::string& name_ : objects) {
        IFlxUIWidgetPtr thing = getAsset(name_);
        std::shared_ptr<FlxSprite> s = interfaces::asSprite(thing);
        // A name without a sprite is passed over and does not advance the position.
        if (!s) continue;
        double share = vertical ? s->get_height() : s->get_width();
        if (resize) {
            // The slot has the common size even if the widget cannot be resized or refuses it, so
            // the widgets after it stay evenly spaced.
            share = objectSize;
            if (auto* r = dynamic_cast<interfaces::IResizable*>(thing.get())) {
                const double current = vertical ? s->get_height() : s->get_width();
                // With a common size of 93, a widget 80 wide keeps its 80 when growing is off, and
                // one 120 wide keeps its 120 when shrinking is off.
                const bool refused =
                    (objectSize > current && !allowGrow) || (objectSize < current && !allowShrink);
                if (!refused) {
                    if (vertical)
                        r->resize(s->get_width(), objectSize);
                    else if (axis == "horizontal")
                        r->resize(objectSize, s->get_height());
                }
            }
        }
        if (vertical)
            s->set_y(pos);
        else
            s->set_x(pos);
        pos += share + gap;
    }
}

// Returns true when the stated condition holds, which means the layout has failed its check. A
// missing target or a value that is neither a percentage nor a number counts as no failure.
bool FlxUI::_checkFailure(const Xml& data) {
    const std::string target = U::xml_str(data, "target", true);
    const std::string property = U::xml_str(data, "property", true);
    const std::string compare = U::xml_str(data, "compare", true);
    const std::string value = U::xml_str(data, "value", true);
    std::shared_ptr<FlxSprite> thing = interfaces::asSprite(getAsset(target));
    if (!thing) return false;
    const bool w = property == "w" || property == "width";
    const bool h = property == "h" || property == "height";
    const double actual = w ? thing->get_width() : (h ? thing->get_height() : 0);
    double limit = 0;
    // NaN tells that the value is no percentage. A fraction of 0.5 for a height on a screen 600
    // high makes the limit 300.
    const double perc = U::perc_to_float(value);
    if (!std::isnan(perc))
        limit = h ? perc * screenHeight() : (w ? perc * screenWidth() : 0);
    else if (U::isStrNum(value))
        limit = platform::parseFloat(value);
    else
        return false;
    // by is the distance from the limit on the failing side: a width of 80 checked with < against
    // 100 fails by 20. An unknown operator leaves holds false.
    bool holds = false;
    double by = 0;
    if (compare == "<") {
        holds = actual < limit;
        by = limit - actual;
    } else if (compare == "<=") {
        holds = actual <= limit;
        by = limit - actual;
    } else if (compare == "=" || compare == "==") {
        holds = actual == limit;
        by = std::abs(actual - limit);
    } else if (compare == ">") {
        holds = actual > limit;
        by = actual - limit;
    } else if (compare == ">=") {
        holds = actual >= limit;
        by = actual - limit;
    }
    // Written on failure alone, so after a passed check failed_by still has its earlier value.
    if (holds) failed_by = by;
    return holds;
}

// Applies the attributes present to an existing widget. Text and label change during the loop,
// while width and height are collected, so that one resize gets both whatever their order in the
// element.
void FlxUI::_changeThing(const Xml& data) {
    IFlxUIWidgetPtr thing = getAsset(U::xml_name(data));
    if (!thing) return;
    // -1 means the side was not given.
    double new_width = -1, new_height = -1;
    auto textOf = [&](const std::string& value) {
        return getText(value, U::xml_str(data, "context", true, "ui"), true,
                       U::xml_str(data, "code", true, ""));
    };
    for (const auto& [att, value] : data.attributes()) {
        if (att == "text") {
            if (auto* t = dynamic_cast<FlxUIText*>(thing.get())) t->set_text(textOf(value));
        } else if (att == "label") {
            if (auto* l = dynamic_cast<interfaces::ILabeled*>(thing.get()))
                if (std::shared_ptr<FlxUIText> label = l->getLabel()) label->set_text(textOf(value));
        } else if (att == "width")
            new_width = _loadWidth(data);
        else if (att == "height")
            new_height = _loadHeight(data);
    }
    std::shared_ptr<FlxSprite> sprite = interfaces::asSprite(thing);
    if (auto* r = dynamic_cast<interfaces::IResizable*>(thing.get());
        r && sprite && (new_width != -1 || new_height != -1)) {
        // The side not given is read after the text changes, so it is the widget's size at this
        // moment and not the one from before the loop.
        if (new_width == -1) new_width = sprite->get_width();
        if (new_height == -1) new_height = sprite->get_height();
        r->resize(new_width, new_height);
    }
    // Without a param child the widget keeps its parameters; _changeParamsThing replaces them
    // without that test.
    if (data.hasElement("param"))
        if (auto* p = dynamic_cast<interfaces::IHasParams*>(thing.get())) p->set_params(getParams(data));
}

void FlxUI::_changeParamsThing(const Xml& data) {
    IFlxUIWidgetPtr thing = getAsset(U::xml_name(data));
    // An unknown name gives a null pointer, the cast of null is null, and nothing happens.
    if (auto* p = dynamic_cast<interfaces::IHasParams*>(thing.get())) p->set_params(getParams(data));
}

// --- attribute readers ---

util::FlxColor FlxUI::_loadColor(const Xml& data, const std::string& colorName, util::FlxColor default_) {
    // The colour comes from the attribute of that name or, if the element itself bears the name,
    // from its value attribute. An empty text gives the default, but text that does not parse
    // throws.
    std::string text = U::xml_str(data, colorName);
    if (text.empty() && data.nodeName() == colorName) text = U::xml_str(data, "value");
    if (text.empty()) return default_;
    std::optional<util::FlxColor> c = util::FlxColor::fromString(text);
    if (!c) throw platform::Error("U.parseHex() unable to parse hex String " + text);
    return *c;
}

// Turns a compass word into fractions of width and height, with y growing downwards: se gives 1, 1
// and n gives 0.5, 0. A word not in the table leaves 0, 0, the same as nw.
math::FlxPointPtr FlxUI::_loadCompass(const Xml& data, const std::string& att) {
    const std::string word = U::xml_str(data, att, true, "nw");
    math::FlxPointPtr pt = math::FlxPoint::get(0, 0);
    struct Row {
        const char* word;
        double x, y;
    };
    static const Row kRows[] = {{"nw", 0, 0},    {"ul", 0, 0},     {"n", 0.5, 0},   {"u", 0.5, 0},
                                {"ne", 1, 0},    {"ur", 1, 0},     {"e", 1, 0.5},   {"r", 1, 0.5},
                                {"se", 1, 1},    {"lr", 1, 1},     {"s", 0.5, 1},   {"sw", 0, 1},
                                {"ll", 0, 1},    {"w", 0, 0.5},    {"c", 0.5, 0.5}, {"center", 0.5, 0.5},
                                {"m", 0.5, 0.5}, {"mid", 0.5, 0.5}};
    for (const Row& r : kRows)
        if (word == r.word) {
            pt->set(r.x, r.y);
            break;
        }
    return pt;
}

std::optional<std::string> FlxUI::_loadFontFace(const Xml& data) {
    const std::string face = U::xml_str(data, "font");
    // No value, as opposed to an empty name, tells the caller that the element names no font.
    if (face.empty()) return std::nullopt;
    return font(face, U::xml_str(data, "style"));
}

FontDefPtr FlxUI::_loadFontDef(const Xml& data) {
    FontDefPtr fd = FontDef::fromXML(data);
    // Replaces the size that fromXML set, so the font size is read like the other heights of the
    // layout, with 8 as the default.
    fd->set_size(platform::toInt32(_loadHeight(data, 8, "size")));
    return fd;
}

BorderDefPtr FlxUI::_loadBorder(const Xml& data) {
    BorderDefPtr border = BorderDef::fromXML(data);
    const Rounding round = getRound(data, "floor");
    // Replaces the size from fromXML in the same way, with a default of 1. Rounding comes before
    // the conversion, so it is the rounding mode that decides what becomes of a fraction.
    const double size = _getDataSize("h", U::xml_str(data, "border_size"), 1);
    border->size = platform::toInt32(doRound(size, round));
    return border;
}

// The offsets come from the element, the sides and flushes from its anchor child. Without that
// child the result is null and the offsets are dropped.
AnchorPtr FlxUI::_loadAnchor(const Xml& data) {
    const double xOff = _loadX(data);
    const double yOff = _loadY(data);
    Xml a = data.firstElement("anchor");
    if (!a) return nullptr;
    return std::make_shared<Anchor>(xOff, yOff, U::xml_str(a, "x", true, "right"),
                                    U::xml_str(a, "y", true, "top"), U::xml_str(a, "x-flush", true, "left"),
                                    U::xml_str(a, "y-flush", true, "top"));
}

// Cuts the rectangle, given as x, y, width and height, out of the image into a new bitmap. Returns
// null if there are not four parts, the image is not found or the size is out of range.
std::shared_ptr<platform::BitmapData> FlxUI::_loadBitmapRect(const std::string& source,
                                                             const std::string& rect_str) {
    std::vector<std::string> pieces = strings::split(rect_str, ",");
    if (pieces.size() != 4) return nullptr;
    std::shared_ptr<platform::BitmapData> image = system::FlxAssets::getBitmapData(U::gfx(source));
    if (!image) return nullptr;
    // A part that does not parse counts as 0: for x or y that is the image's edge, for width or
    // height it fails the size test below.
    auto piece = [&](size_t i) { return static_cast<double>(platform::parseInt(pieces[i]).value_or(0)); };
    const platform::Rectangle rect(piece(0), piece(1), piece(2), piece(3));
    const int32_t w = platform::toInt32(rect.width), h = platform::toInt32(rect.height);
    // Without a GL context the texture limit is unknown (0): the bitmap's own limits hold then.
    const int32_t textureSide = platform::BitmapData::maxTextureSize();
    const int32_t side = textureSide > 0 ? std::min(platform::BitmapData::kMaxSide, textureSide)
                                         : platform::BitmapData::kMaxSide;
    // The product is taken in 64 bits because two 32-bit sides can overflow: 50000 by 50000 is 2.5
    // billion, above the 32-bit maximum of about 2.1 billion.
    if (w <= 0 || h <= 0 || w > side || h > side || int64_t(w) * h > platform::BitmapData::kMaxPixels)
        return nullptr;
    auto out = std::make_shared<platform::BitmapData>(w, h, true, 0x00ffffffu);
    out->copyPixels(*image, rect, platform::Point(0, 0), nullptr, nullptr, true);
    return out;
}

// --- shortcuts ---

std::shared_ptr<flixel::text::FlxText> FlxUI::getFlxText(const std::string& key, bool recursive) const {
    // Null both when the key is unknown and when the widget is no text.
    return std::dynamic_pointer_cast<flixel::text::FlxText>(getAsset(key, recursive));
}

// Takes the widget out of its group and out of the index. The local pointer keeps it alive
// meanwhile. With destroy set the result is null even on success; otherwise the widget goes back
// to the caller, still usable.
IFlxUIWidgetPtr FlxUI::removeAsset(const std::string& key, bool destroy) {
    IFlxUIWidgetPtr asset = getAsset(key, false);
    if (!asset) return nullptr;
    std::shared_ptr<FlxSprite> sprite = interfaces::asSprite(asset);
    replaceInGroup(sprite, nullptr, true);
    _asset_index->erase(key);
    if (destroy) {
        if (sprite) sprite->destroy();
        return nullptr;
    }
    return asset;
}

void FlxUI::showAsset(const std::string& key, bool visible_, std::optional<bool> active_) {
    auto* basic = dynamic_cast<FlxBasic*>(getAsset(key, false).get());
    if (!basic) return;
    basic->set_visible(visible_);
    // Unless told otherwise, activity follows visibility, so hiding a widget also deactivates it.
    // Passing true and then false shows it without activating it.
    basic->set_active(active_.value_or(visible_));
}

void FlxUI::showGroup(const std::string& key, bool visible_, std::optional<bool> active_) {
    FlxUIGroupPtr g = getGroup(key, false);
    if (!g) return;
    g->set_visible(visible_);
    g->set_active(active_.value_or(visible_));
}

// Tries the widgets first, and a group of the same key only if none is found. Returns the new
// visibility, so false means either hidden now or not found. Unlike showAsset it leaves active
// alone.
bool FlxUI::toggleShow(const std::string& key) {
    if (auto* basic = dynamic_cast<FlxBasic*>(getAsset(key, false).get())) {
        basic->set_visible(!basic->visible);
        return basic->visible;
    }
    if (FlxUIGroupPtr g = getGroup(key, false)) {
        g->set_visible(!g->visible);
        return g->visible;
    }
    return false;
}

ButtonLabelStyle FlxUI::getLabelStyleFromData(const Xml& data) {
    FontDefPtr f = _loadFontDef(data);
    const util::FlxColor color_ = _loadColor(data);
    std::optional<std::string> align;
    // An absent align stays without a value, so the style can tell it from a given one.
    if (const std::string a = U::xml_str(data, "align"); !a.empty()) align = a;
    return ButtonLabelStyle(f, align, color_, _loadBorder(data));
}

std::optional<ButtonLabelStyle> FlxUI::getLabelStyleFromDefinition(const std::string& key, bool recursive) {
    Xml def = getDefinition(key, recursive);
    // An unknown definition gives no style, not one built from defaults.
    if (!def) return std::nullopt;
    return getLabelStyleFromData(def);
}

// The width of the game area, not of this group.
int32_t FlxUI::thisWidth() {
    return FlxG::width;
}

int32_t FlxUI::thisHeight() {
    return FlxG::height;
}

// Centres on the game area, on the axes asked for. The same pointer comes back even if the widget
// is no sprite and was not moved.
IFlxUIWidgetPtr FlxUI::_center(const IFlxUIWidgetPtr& thing, bool X, bool Y) {
    if (std::shared_ptr<FlxSprite> s = interfaces::asSprite(thing)) {
        if (X) s->set_x((FlxG::width - s->get_width()) * 0.5);
        if (Y) s->set_y((FlxG::height - s->get_height()) * 0.5);
    }
    return thing;
}

// Moves relative to the current position, so repeated calls add up.
void FlxUI::_delta(const IFlxUIWidgetPtr& thing, double X, double Y) {
    if (std::shared_ptr<FlxSprite> s = interfaces::asSprite(thing)) {
        s->set_x(s->x + X);
        s->set_y(s->y + Y);
    }
}

}  // namespace flixel::addons::ui
