// Size and position texts of layout documents: numbers, percentages of the screen, points,
// references to other widgets' edges, one arithmetic operation, stretches; rounding and bounds.

#include <cmath>
#include <limits>

#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/U.h"
#include "engine/addons/ui/UText.h"
#include "engine/addons/ui/interfaces/IResizable.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "platform/Number.h"

namespace flixel::addons::ui {

using interfaces::IFlxUIWidget;
using interfaces::IFlxUIWidgetPtr;

namespace {

// Stands for "no upper limit" in calcMaxMinSize.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool isWord(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether the text holds word characters, a dot and word characters somewhere.
bool hasReference(const std::string& s) {
    // The loop starts at 1 and stops one short of the end, so both neighbours of the dot exist. A
    // number such as 1.5 matches as well, which is why _getDataSize looks for plain numbers before
    // it asks for references.
    for (size_t i = 1; i + 1 < s.size(); ++i)
        if (s[i] == '.' && isWord(s[i - 1]) && isWord(s[i + 1])) return true;
    return false;
}

bool isHorizontal(const std::string& target) {
    return target == "w" || target == "width";
}

bool isVertical(const std::string& target) {
    return target == "h" || target == "height";
}

}  // namespace

// The forms are tried in a fixed order: number, percentage, stretch, asset, reference, points.
// Text that fits none of them, or can't be resolved as a percentage, stretch or point size, gives
// the default. The target decides which axis of the screen or of a widget is meant.
double FlxUI::_getDataSize(const std::string& target, const std::string& str, double default_) {
    if (U::isStrNum(str)) return platform::parseFloat(str);
    const double perc = U::perc_to_float(str);
    if (!std::isnan(perc)) {
        // A fraction of 0.25 on a screen 720 high gives 180. For the scale targets the fraction
        // itself is the answer, as a factor has no screen side to refer to.
        if (isVertical(target)) return perc * screenHeight();
        if (isHorizontal(target)) return perc * screenWidth();
        if (target == "scale" || target == "scale_x" || target == "scale_y") return perc;
        return default_;
    }
    // Measures the gap between two things: from the far edge of the first (index 0) to the near
    // edge of the second (index 1). With a at x 10 and 50 wide and b at x 200, "stretch:a,b" for a
    // width gives 200 - 60 = 140. If either end is missing or not found, marked by -1, the default
    // is used.
    if (str.starts_with("stretch:")) {
        std::vector<std::string> parts = strings::split(strings::replaceAll(str, "stretch:", ""), ",");
        const double start = _getStretch(0, target, parts[0]);
        const double end = parts.size() > 1 ? _getStretch(1, target, parts[1]) : -1;
        if (start == -1 || end == -1) return default_;
        return end - start;
    }
    // Index 1 means that a bare widget name stands for its left or top edge. To get a size the
    // text has to name it, as in "asset:panel.width".
    if (str.starts_with("asset:")) return _getStretch(1, target, strings::replaceAll(str, "asset:", ""));
    if (hasReference(str)) return _getStretch(1, target, str);
    const size_t pt = str.find("pt");
    // Points count only as a suffix. With _pointX at 2, "12pt" is a width of 24; for targets that
    // are neither width nor height the default is returned.
    if (pt != std::string::npos && pt + 2 == str.size()) {
        const std::string number = str.substr(0, pt);
        if (number.empty() || !U::isStrNum(number)) return default_;
        const double value = platform::parseFloat(number);
        if (isVertical(target)) return value * _pointY;
        if (isHorizontal(target)) return value * _pointX;
    }
    return default_;
}

// Resolves a reference with at most one operation behind it. With the right edge of panel at 110,
// "panel.right+10" is split by _getOperation, looked up as 110 and comes out as 120.
double FlxUI::_getStretch(int32_t index, const std::string& target, const std::string& str) {
    std::string text = str;
    std::optional<Operation> op = _getOperation(text);
    double operand = 0;
    if (op) {
        text = op->before;
        operand = op->operand;
        // An operand in points is converted with the factor of the target's axis; targets other
        // than a width use the vertical one.
        if (op->points) operand *= isHorizontal(target) ? _pointX : _pointY;
    }
    const double value = getAssetProperty(index, target, text);
    // The "not found" mark has to leave before the operation is applied: -1 + 10 would be 9 and
    // pass for a real position.
    if (value == -1) return -1;
    if (!op) return value;
    return _doOperation(value, op->op, operand);
}

// Splits the text at its leftmost operator into a reference, the operator and an operand.
// "panel.x+10" gives "panel.x", "+" and 10. No result means that the caller looks up the whole
// text as it stands.
std::optional<FlxUI::Operation> FlxUI::_getOperation(const std::string& str) {
    static const char* const kOperators[] = {"+", "-", "*", "/", "^"};
    size_t best = std::string::npos;
    const char* which = nullptr;
    for (const char* o : kOperators) {
        const size_t at = str.find(o);
        if (at != std::string::npos && (best == std::string::npos || at < best)) {
            best = at;
            which = o;
        }
    }
    // An operator at the very end has no operand, so the text does not count as an operation.
    if (!which || best == str.size() - 1) return std::nullopt;
    Operation out;
    out.before = str.substr(0, best);
    out.op = which;
    const std::string second = str.substr(best + 1);
    const size_t pt = second.find("pt");
    std::string number = second;
    if (pt != std::string::npos && pt + 2 == second.size()) {
        number = strings::replaceAll(second, "pt", "");
        out.points = true;
    }
    out.operand = platform::parseFloat(number);
    // An operand that is no number is looked up as a reference. The target is empty here, so a
    // widget needs a property that works without an axis, such as panel.width or panel.centerx;
    // the bare name of a sprite gives 0.
    if (std::isnan(out.operand)) out.operand = getAssetProperty(1, "", second);
    // Zero is taken for a failed read unless the operand is written exactly as "0".
    if (out.operand == 0 && second != "0") return std::nullopt;
    return out;
}

// An operator that isn't listed leaves the first value as it is.
double FlxUI::_doOperation(double a, const std::string& op, double b) {
    if (op == "+") return a + b;
    if (op == "-") return a - b;
    if (op == "*") return a * b;
    if (op == "/") return a / b;
    if (op == "^") return std::pow(a, b);
    return a;
}

// Turns an anchor word, percentage or reference into a position. Empty or unreadable text gives 0,
// the left or top edge.
double FlxUI::_getAnchorPos(const IFlxUIWidget*, const std::string& axis, const std::string& str) {
    if (str.empty() || str == "left" || str == "top" || str == "up") return 0;
    if (str == "bottom" || str == "down") return screenHeight();
    if (str == "right") return screenWidth();
    // Center and percentages depend on the axis: on a screen 1280 x 720, "center" is 640 for x and
    // 360 for y, and 0 for any other axis.
    if (str == "center") {
        if (axis == "x") return screenWidth() / 2.0;
        if (axis == "y") return screenHeight() / 2.0;
        return 0;
    }
    const double perc = U::perc_to_float(str);
    if (!std::isnan(perc)) {
        if (axis == "x") return perc * screenWidth();
        if (axis == "y") return perc * screenHeight();
        return 0;
    }
    // The axis is translated into a size target because getAssetProperty picks its direction by
    // width or height. On axis y, "panel.center" therefore gives the vertical middle of the panel.
    if (hasReference(str)) return _getStretch(1, axis == "x" ? "w" : (axis == "y" ? "h" : ""), str);
    return 0;
}

// Looks up one edge, size or middle of a named widget. The index matters only for a name without a
// property: 0 selects the far edge, 1 the near edge. An unknown name gives -1, which _getStretch
// treats as "not found", while an unknown property gives 0.
double FlxUI::getAssetProperty(int32_t index, const std::string& target, const std::string& str) {
    std::string name_ = str;
    std::string property;
    if (const size_t dot = str.find('.'); dot != std::string::npos) {
        name_ = str.substr(0, dot);
        const size_t next = str.find('.', dot + 1);
        // The property ends at a second dot, so "panel.right.more" is read as "panel.right".
        property = str.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1);
    }
    IFlxUIWidgetPtr other = getAsset(name_);
    std::shared_ptr<FlxSprite> sprite = interfaces::asSprite(other);
    // The edge words and plain numbers are tried only after the lookup, so a sprite widget with
    // the name "right" takes precedence over the screen edge.
    if (!sprite) {
        if (name_ == "bottom" || name_ == "down") return screenHeight();
        if (name_ == "right") return screenWidth();
        if (name_ == "left" || name_ == "top" || name_ == "up") return 0;
        if (U::isStrNum(name_)) return platform::parseFloat(name_);
        return -1;
    }
    const double x_ = sprite->x, y_ = sprite->y, w = sprite->get_width(), h = sprite->get_height();
    if (property.empty()) {
        // For a widget at x 10 that is 50 wide, index 0 gives 60 and index 1 gives 10.
        if (isHorizontal(target)) return index == 0 ? x_ + w : (index == 1 ? x_ : 0);
        if (isVertical(target)) return index == 0 ? y_ + h : (index == 1 ? y_ : 0);
        return 0;
    }
    if (property == "left" || property == "x") return x_;
    if (property == "right") return x_ + w;
    if (property == "top" || property == "up" || property == "y") return y_;
    if (property == "bottom" || property == "down") return y_ + h;
    if (property == "width") return w;
    if (property == "height") return h;
    if (property == "halfwidth") return w * 0.5;
    if (property == "halfheight") return h * 0.5;
    if (property == "center") {
        if (isHorizontal(target)) return x_ + w * 0.5;
        if (isVertical(target)) return y_ + h * 0.5;
        return 0;
    }
    // The two properties below name their own axis and answer only when the target has none, as in
    // the operand lookup of _getOperation. With a width or height target they give 0.
    const bool directed = isHorizontal(target) || isVertical(target);
    if (property == "centerx" && !directed) return x_ + w * 0.5;
    if (property == "centery" && !directed) return y_ + h * 0.5;
    return 0;
}

// A missing attribute is replaced by the default written out as text, so the default passes
// through the same reading and rounding as a given value. An unreadable attribute also ends at the
// default, which is then rounded too.
double FlxUI::_loadWidth(const Xml& data, double default_, const std::string& str,
                         const std::string& defaultRound) {
    const std::string text = data.has(str) ? U::xml_str(data, str, true) : platform::formatFloat(default_);
    return doRound(_getDataSize("w", text, default_), getRound(data, defaultRound));
}

double FlxUI::_loadHeight(const Xml& data, double default_, const std::string& str,
                          const std::string& defaultRound) {
    const std::string text = data.has(str) ? U::xml_str(data, str, true) : platform::formatFloat(default_);
    return doRound(_getDataSize("h", text, default_), getRound(data, defaultRound));
}

// The element's own round attribute wins over the caller's default. Note that "0" asks for the
// nearest whole number; no rounding at all is what an unlisted word such as "none" gives.
Rounding FlxUI::getRound(const Xml& data, const std::string& default_) {
    const std::string text = U::xml_str(data, "round", true, default_);
    if (text == "-1" || text == "down" || text == "floor") return Rounding::Floor;
    if (text == "1" || text == "ceil" || text == "ceiling" || text == "up") return Rounding::Ceil;
    if (text == "0" || text == "round" || text == "true") return Rounding::Round;
    return Rounding::None;
}

double FlxUI::doRound(double value, Rounding round) {
    // Truncated to 32 bits as the integer conversion of the runtime does.
    auto toInt = [](double v) { return static_cast<double>(platform::toInt32(v)); };
    // Halves go up, also below zero: 2.5 becomes 3 and -2.5 becomes -2, whereas Floor takes -2.5
    // to -3. Without rounding the value passes untouched, which lets fractions and infinity
    // through.
    switch (round) {
        case Rounding::Floor:
            return toInt(std::floor(value));
        case Rounding::Ceil:
            return toInt(std::ceil(value));
        case Rounding::Round:
            return toInt(std::floor(value + 0.5));
        default:
            return value;
    }
}

// Only one kind of child is used: exact_size before min_size before max_size. If none is there the
// result is empty, so the caller can tell "no bounds" from wide bounds.
std::optional<MaxMinSize> FlxUI::calcMaxMinSize(const Xml& data, std::optional<double> width,
                                                std::optional<double> height) {
    double min_w = 0, min_h = 0, max_w = kInfinity, max_h = kInfinity;
    // The default stands in for unreadable text. The callers pass 0 for a lower bound and infinity
    // for an upper one, values that leave the bound found so far as it is.
    auto sizeOf = [&](const Xml& e, const char* att, const char* target, double default_) {
        return doRound(_getDataSize(target, e.get(att), default_), getRound(e));
    };
    if (data.hasElement("exact_size")) {
        // Of several exact sizes the last one counts. Of several minimum sizes the largest wins,
        // and of several maximum sizes the smallest.
        for (const Xml& e : data.elementsNamed("exact_size")) {
            min_w = max_w = sizeOf(e, "width", "w", 0);
            min_h = max_h = sizeOf(e, "height", "h", 0);
        }
    } else if (data.hasElement("min_size")) {
        for (const Xml& e : data.elementsNamed("min_size")) {
            min_w = std::max(min_w, sizeOf(e, "width", "w", 0));
            min_h = std::max(min_h, sizeOf(e, "height", "h", 0));
        }
    } else if (data.hasElement("max_size")) {
        for (const Xml& e : data.elementsNamed("max_size")) {
            max_w = std::min(max_w, sizeOf(e, "width", "w", kInfinity));
            max_h = std::min(max_h, sizeOf(e, "height", "h", kInfinity));
        }
    } else {
        return std::nullopt;
    }
    // A given width closes in on the bounds from both sides: a minimum of 100 with a width of 150
    // gives 150 for both. The height works alike.
    if (width) {
        min_w = std::max(min_w, *width);
        max_w = std::min(max_w, *width);
    }
    if (height) {
        min_h = std::max(min_h, *height);
        max_h = std::min(max_h, *height);
    }
    // An upper bound of 0 or less is read as "no limit". A given width of 0, for example, first
    // lowers the maximum to 0 and is then lifted to infinity here.
    if (max_w <= 0) max_w = kInfinity;
    if (max_h <= 0) max_h = kInfinity;
    return MaxMinSize{min_w, min_h, max_w, max_h};
}

// Brings a widget's size within the bounds. Widgets that can't be resized, or aren't sprites, are
// left alone, and a bound without a value is not tested.
void FlxUI::_resizeThing(const IFlxUIWidgetPtr& thing, const MaxMinSize& bounds) {
    auto* resizable = dynamic_cast<interfaces::IResizable*>(thing.get());
    std::shared_ptr<FlxSprite> sprite = interfaces::asSprite(thing);
    if (!resizable || !sprite) return;
    double w = sprite->get_width(), h = sprite->get_height();
    bool resize = false;
    // Each axis is corrected at most once, with the lower bound tested first. A width of 80 raised
    // to a minimum of 100 is not compared with the maximum again.
    if (bounds.min_width && w < *bounds.min_width) {
        w = *bounds.min_width;
        resize = true;
    } else if (bounds.max_width && w > *bounds.max_width) {
        w = *bounds.max_width;
        resize = true;
    }
    if (bounds.min_height && h < *bounds.min_height) {
        h = *bounds.min_height;
        resize = true;
    } else if (bounds.max_height && h > *bounds.max_height) {
        h = *bounds.max_height;
        resize = true;
    }
    // One call carries both sides, and an axis within its bounds passes its current size. When
    // nothing changed the widget is not touched.
    if (resize) resizable->resize(w, h);
}

// The point serves as a pair: the ratio in x and the number of its axis in y, 0 for resize_ratio_x
// and 1 for resize_ratio_y. The axis attributes win over the general resize_ratio, which uses the
// caller's axis and is -1 when missing.
math::FlxPointPtr FlxUI::getResizeRatio(const Xml& data, int32_t defaultAxis) {
    if (!U::xml_str(data, "resize_ratio_x", true).empty())
        return math::FlxPoint::make(U::xml_f(data, "resize_ratio_x"), 0);
    if (!U::xml_str(data, "resize_ratio_y", true).empty())
        return math::FlxPoint::make(U::xml_f(data, "resize_ratio_y"), 1);
    return math::FlxPoint::make(U::xml_f(data, "resize_ratio", -1), defaultAxis);
}

// A sprite widget registered as "screen" replaces the game's own size in every percentage and edge
// word. It is looked up on each call, so a resized one takes effect at once.
int32_t FlxUI::screenWidth() const {
    if (std::shared_ptr<FlxSprite> screen = interfaces::asSprite(getAsset("screen")))
        return platform::toInt32(screen->get_width());
    return FlxG::width;
}

double FlxUI::screenHeight() const {
    if (std::shared_ptr<FlxSprite> screen = interfaces::asSprite(getAsset("screen")))
        return platform::toInt32(screen->get_height());
    return FlxG::height;
}

// Moves a widget to the start (-1) or end (1) of its holder's member list. Members are drawn in
// list order, so the first lies at the back and the last in front.
void FlxUI::_sendTo(const IFlxUIWidgetPtr& thing, int32_t dir) {
    std::shared_ptr<FlxSprite> sprite = interfaces::asSprite(thing);
    if (!sprite) return;
    FlxUIGroup* holder = getAssetGroup("", thing).get();
    if (!holder) {
        // A widget of a parent layout is moved within the parent.
        if (!hasThis(sprite)) {
            if (_superIndexUI) _superIndexUI->_sendTo(thing, dir);
            return;
        }
        holder = this;
    }
    // Tested before the erase below, since a direction that isn't known would otherwise end up at
    // the back of the list.
    if (dir != -1 && dir != 1) return;
    auto& members = holder->group->members;
    auto it = std::find(members.begin(), members.end(), sprite);
    if (it == members.end()) return;
    // The local pointer keeps the sprite alive between leaving the list and entering it again.
    members.erase(it);
    if (dir == -1)
        members.insert(members.begin(), sprite);
    else
        members.push_back(sprite);
    // The list was edited directly and not through add or remove, so the group has to be told.
    holder->group->membersChanged();
}

// A key that isn't found changes nothing.
void FlxUI::sendToBack(const std::string& key, bool recursive) {
    if (IFlxUIWidgetPtr thing = getAsset(key, recursive)) _sendTo(thing, -1);
}

void FlxUI::sendToFront(const std::string& key, bool recursive) {
    if (IFlxUIWidgetPtr thing = getAsset(key, recursive)) _sendTo(thing, 1);
}

}  // namespace flixel::addons::ui
