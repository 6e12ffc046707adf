#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/addons/ui/Anchor.h"
#include "engine/addons/ui/FlxUIGroup.h"
#include "engine/addons/ui/TooltipStyleDef.h"

namespace platform {
class TextFormat;
}

namespace flixel::addons::ui {

class FlxUIText;

// The tooltip box: a group that lays out an outline, a box, an arrow, a title and a body (in that
// drawing order) next to the object it describes. The box and outline bitmaps are made once per
// look and kept in FlxG.bitmap under keys built from it. Everything stays fixed on the screen
// (scroll factor 0).
class FlxUITooltip : public FlxUIGroup {
public:
    static const std::string DEFAULT_ARROW;

    TooltipStyleDefPtr style;
    AnchorPtr anchor;  // written through set_anchor
    std::string title;
    std::string body;

    // A null anchor places the box left of its object with the tops aligned; the style is fixed
    // with styleFix (a null one becomes the built-in look).
    FlxUITooltip(int32_t width, int32_t height, AnchorPtr anchor = nullptr,
                 TooltipStyleDefPtr style = nullptr);

    void show(FlxObject& target, const std::string& title = "", const std::string& body = "",
              bool autoSizeVertical = true, bool autoSizeHorizontal = true, bool showArrow = true);
    void hide();
    void refresh(int32_t width, int32_t height, const std::string& title, const std::string& body,
                 AnchorPtr anchor, TooltipStyleDefPtr style);
    void refreshBkg(int32_t width, int32_t height, const TooltipStyleDef& style);
    std::shared_ptr<FlxSprite> makeArrowBkg(std::shared_ptr<FlxSprite> sprite);
    // The arrow's placement against the box for a tooltip anchor; also picks the arrow's frame.
    AnchorPtr getArrowAnchor(const AnchorPtr& anchor, AnchorPtr into);
    static std::string getStyleKey(int32_t width, int32_t height, const TooltipStyleDef& style);

    const AnchorPtr& set_anchor(const AnchorPtr& value);
    const TooltipStyleDefPtr& set_style(const TooltipStyleDefPtr& value) { return style = value; }
    const std::string& set_title(const std::string& value) { return title = value; }
    const std::string& set_body(const std::string& value) { return body = value; }
    // The vertical extent of the members other than the texts.
    double get_height() const override;

    // Fills the unset fields from `defaults` (objects shared, not copied), then from the
    // built-in look; returns `style` itself, or a new record when it is null.
    static TooltipStyleDefPtr styleFix(TooltipStyleDefPtr style, const TooltipStyleDefPtr& defaults);
    // A deep copy: new fonts, borders and points.
    static TooltipStyleDefPtr cloneStyle(const TooltipStyleDef& style);
    static void fillFontDefNulls(FontDef& target, const FontDef& source);
    static void fillFormatNulls(platform::TextFormat& target, const platform::TextFormat& source);

    // Members, read by tests and by the tooltip manager.
    std::shared_ptr<FlxSprite> _bkg;
    std::shared_ptr<FlxUIText> _titleText;
    std::shared_ptr<FlxUIText> _bodyText;
    std::shared_ptr<FlxSprite> _arrow;
    std::shared_ptr<FlxSprite> _arrowBkg;  // under the box; null until a style with a border
    AnchorPtr _anchorArrow;

private:
    // The size asked for in the last refresh, from which a show without auto-sizing starts.
    int32_t _requestedWidth = 0;
    int32_t _requestedHeight = 0;
    bool _noArrow = false;  // the arrow image could not be loaded
};

using FlxUITooltipPtr = std::shared_ptr<FlxUITooltip>;

}  // namespace flixel::addons::ui
