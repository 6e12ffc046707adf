// Tooltip definitions of layout documents: the "tooltip" element, its title and body texts and
// the box's look.
#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUICheckBox.h"
#include "engine/addons/ui/FlxUITooltipManager.h"
#include "engine/addons/ui/TooltipLimits.h"
#include "engine/addons/ui/UText.h"
#include "platform/Error.h"
#include "platform/Number.h"
#include "platform/display/BitmapData.h"

namespace flixel::addons::ui {

using interfaces::IFlxUIWidgetPtr;

// The definition is read even where no tooltip manager exists, so an oversized width or border is
// still reported. A check box hands over its inner button, which the manager watches directly;
// other things go in as sprites.
void FlxUI::_loadTooltip(const IFlxUIWidgetPtr& thing, const Xml& data) {
    Xml node = data ? data.firstElement("tooltip") : Xml();
    if (!node || !thing) return;
    TooltipDefPtr tt = _loadTooltipData(node);
    interfaces::IFlxUIState* leaf = getLeafUIState();
    std::shared_ptr<FlxUITooltipManager> tooltips = leaf ? leaf->get_tooltips() : nullptr;
    if (!tooltips) return;
    if (auto box = std::dynamic_pointer_cast<FlxUICheckBox>(thing)) {
        if (box->button) tooltips->add(box->button, tt);
        return;
    }
    tooltips->add(interfaces::asSprite(thing), tt);
}

TooltipDefPtr FlxUI::_loadTooltipData(const Xml& tNode) {
    auto tt = std::make_shared<TooltipDef>();
    Xml node = tNode;
    // Two layers are merged in turn: the shared default first, then the definition named by
    // use_def, which is looked up on the merged node. An empty node, as the manager's init()
    // passes, has nothing of its own to add to the default.
    if (Xml def = getDefinition("default:tooltip")) node = consolidateData(node, def, true);
    if (node && node.has("use_def"))
        if (Xml def = getDefinition(U::xml_str(node, "use_def", true)))
            node = consolidateData(node, def, true);
    if (!node) return tt;
    // Text written on the tooltip element itself counts as its title. A title child read after it
    // replaces the offset, font, width and border, but the text only if it has some: text "Save"
    // with a title child without text stays "Save".
    if (node.has("text")) _loadTooltipText(node, "text", *tt);
    if (Xml title = node.firstElement("title")) _loadTooltipText(title, "text", *tt);
    if (Xml body = node.firstElement("body")) _loadTooltipText(body, "text", *tt);
    tt->anchor = _loadAnchor(node);
    _loadTooltipStyle(node, *tt);
    return tt;
}

// The element's name picks the fields to fill: body goes to the body, title and tooltip go to the
// title, and any other name changes nothing in tt.
void FlxUI::_loadTooltipText(const Xml& node, const std::string& field, TooltipDef& tt) {
    const std::string kind = node.nodeName();
    const std::string text = _loadString(node, field);
    auto offset_ = math::FlxPoint::make(_loadX(node, 0), _loadY(node, 0));
    // The text and offset come from the element as written; its look may come from a definition.
    Xml look = node;
    if (node.has("use_def"))
        if (Xml def = getDefinition(U::xml_str(node, "use_def", true))) look = consolidateData(node, def);
    BorderDefPtr border = _loadBorder(look);
    FontDefPtr format = _loadFontDef(look);
    format->format.color = static_cast<uint32_t>(_loadColor(look, "color", util::FlxColor(0xFF000000u)));
    // A missing width becomes -1, which show() takes as no width to set.
    const double asked = _loadWidth(look, -1, "width");
    // Refused here, where the document can report it, rather than when the tooltip is drawn.
    if (asked > platform::BitmapData::kMaxSide)
        throw platform::Error("FlxUI: tooltip " + kind + " width " + platform::formatFloat(asked) +
                              " is more than " + std::to_string(platform::BitmapData::kMaxSide) + " px");
    const double width = platform::toInt32(asked);
    TooltipStyleDef& s = *tt.style;
    if (kind == "body") {
        if (!text.empty()) tt.body = text;
        s.bodyOffset = offset_;
        s.bodyFormat = format;
        s.bodyWidth = width;
        s.bodyBorder = border;
    } else if (kind == "title" || kind == "tooltip") {
        if (!text.empty()) tt.title = text;
        s.titleOffset = offset_;
        s.titleFormat = format;
        s.titleWidth = width;
        s.titleBorder = border;
    }
}

void FlxUI::_loadTooltipStyle(const Xml& node, TooltipDef& tt) {
    TooltipStyleDef& s = *tt.style;
    s.background = U::xml_color(node, "background");
    // A missing border is stored as -1, and the drawing code treats a size that is not above 0 as
    // no border.
    s.borderSize = U::xml_i(node, "border", -1);
    if (*s.borderSize > kMaxTooltipBorder)
        throw platform::Error("FlxUI: tooltip border " + platform::formatFloat(*s.borderSize) +
                              " is more than " + platform::formatFloat(kMaxTooltipBorder) + " px");
    s.borderColor = U::xml_color(node, "border_color");
    if (node.has("arrow")) {
        // An empty value is kept empty; a missing picture is not an error here.
        const std::string arrow = node.get("arrow");
        s.arrow = arrow.empty() ? arrow : U::gfx(arrow);
    } else {
        // Left unset, the arrow name can still be filled in later; refresh() does so with
        // DEFAULT_ARROW.
        s.arrow = std::nullopt;
    }
    s.autoSizeHorizontal = U::xml_bool(node, "auto_size_horizontal", true);
    s.autoSizeVertical = U::xml_bool(node, "auto_size_vertical", true);
    // -1 stands for no pad_all, and the four sides are then read one by one with 0 as default. A
    // pad_all of 6 makes all four sides 6 and leaves pad_left and the rest unread.
    const int32_t padAll = platform::toInt32(_loadHeight(node, -1, "pad_all"));
    if (padAll == -1) {
        s.leftPadding = platform::toInt32(_loadWidth(node, 0, "pad_left"));
        s.rightPadding = platform::toInt32(_loadWidth(node, 0, "pad_right"));
        s.topPadding = platform::toInt32(_loadHeight(node, 0, "pad_top"));
        s.bottomPadding = platform::toInt32(_loadHeight(node, 0, "pad_bottom"));
    } else {
        s.leftPadding = s.rightPadding = s.topPadding = s.bottomPadding = padAll;
    }
}

}  // namespace flixel::addons::ui
