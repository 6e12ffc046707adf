// Loaders of the composite menus: drop-down menus and tab menus, whose parts are built by the
// other element loaders from definitions and children.

#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUI9SliceSprite.h"
#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/FlxUIDropDownHeader.h"
#include "engine/addons/ui/FlxUIDropDownMenu.h"
#include "engine/addons/ui/FlxUIRegion.h"
#include "engine/addons/ui/FlxUISprite.h"
#include "engine/addons/ui/FlxUISpriteButton.h"
#include "engine/addons/ui/FlxUITabMenu.h"
#include "engine/addons/ui/FlxUIText.h"
#include "engine/addons/ui/StrNameLabel.h"
#include "engine/addons/ui/U.h"
#include "platform/Trace.h"

namespace flixel::addons::ui {

using interfaces::IFlxUIWidgetPtr;

namespace {

// The definition a drop-down part names; a name that finds none skips the part with a log line.
Xml partDefinition(const FlxUI& ui, const Xml& data, const char* att) {
    const std::string name = U::xml_str(data, att, true);
    if (name.empty()) return Xml();
    Xml def = ui.getDefinition(name);
    if (!def) TRACE("Drop-down menu: " + std::string(att) + " \"" + name + "\" names no definition, skipped");
    return def;
}

}  // namespace

// Builds each part with the ordinary loaders from a named definition. A part without one stays
// null and is passed on as null, so the header and menu receive only what the element asked for.
std::shared_ptr<FlxUIDropDownMenu> FlxUI::_loadDropDownMenu(const Xml& data) {
    const std::string label = getText(U::xml_str(data, "label"), U::xml_str(data, "context", true, "ui"),
                                      true, U::xml_str(data, "code", true));
    const Xml backDef = partDefinition(*this, data, "back_def");
    const Xml panelDef = partDefinition(*this, data, "panel_def");
    const Xml buttonDef = partDefinition(*this, data, "button_def");
    const Xml labelDef = partDefinition(*this, data, "label_def");

    std::shared_ptr<FlxSprite> back = backDef ? _loadSprite(backDef) : nullptr;
    std::shared_ptr<FlxUI9SliceSprite> panel = panelDef ? _load9SliceSprite(panelDef) : nullptr;
    // The cast succeeds only for a sprite button, so the definition needs a sprite child; a plain
    // text button gives null here. The false keeps params from being set on this inner button.
    std::shared_ptr<FlxUISpriteButton> button =
        buttonDef ? std::dynamic_pointer_cast<FlxUISpriteButton>(_loadButton(buttonDef, false)) : nullptr;
    std::shared_ptr<FlxUIText> text = labelDef ? _loadText(labelDef) : nullptr;
    // The element's own label replaces the definition's text, but an empty one leaves that text in
    // place.
    if (text && !label.empty()) text->set_text(label);

    std::optional<std::vector<StrNameLabel>> dataList;
    std::optional<std::vector<FlxUIButtonPtr>> buttons;
    // "data" children win, and "asset" children are read only when there are none. The list of the
    // form not used stays unset, which differs from an empty list.
    if (data.hasElement("data")) {
        dataList.emplace();
        for (const Xml& item : data.elementsNamed("data"))
            dataList->emplace_back(U::xml_str(item, "name", true), U::xml_str(item, "label"));
    } else if (data.hasElement("asset")) {
        buttons.emplace();
        for (const Xml& item : data.elementsNamed("asset")) {
            const std::string defName = U::xml_str(item, "def", true);
            Xml def = getDefinition(defName);
            if (!def) {
                TRACE("Drop-down menu: asset def \"" + defName + "\" names no definition, skipped");
                continue;
            }
            // The reverse of the header's button: an entry must be a text button, so a definition
            // with a plain sprite label yields no entry.
            if (auto b = std::dynamic_pointer_cast<FlxUIButton>(_loadButton(def, false))) {
                b->name = U::xml_name(item);
                buttons->push_back(b);
            }
        }
    }
    auto header = std::make_shared<FlxUIDropDownHeader>(120, back, text, button);
    return std::make_shared<FlxUIDropDownMenu>(0, 0, dataList, nullptr, header, panel, buttons);
}

// Builds the back, then the tabs, then the menu, and last the pages. The pages come after the menu
// because each is constructed with a pointer to it.
std::shared_ptr<FlxUITabMenu> FlxUI::_loadTabMenu(const Xml& data) {
    Xml definition = getDefinition(U::xml_str(data, "back_def"));
    // Without a back definition the tab menu element describes its own back.
    if (!definition) definition = data;
    const Xml backNode = consolidateData(definition, data);
    const std::string backType = U::xml_str(data, "back_type", true, "chrome");
    std::shared_ptr<FlxSprite> back;
    if (backType == "region")
        back = std::make_shared<FlxUIRegion>();
    else if (backType == "sprite")
        back = _loadSprite(backNode);
    else
        back = _load9SliceSprite(backNode, "tab_menu");

    bool stretch = U::xml_bool(data, "stretch_tabs");
    std::string toggled = "front", untoggled = "back";
    if (Xml stacking = data.firstElement("stacking")) {
        toggled = U::xml_str(stacking, "toggled", true, "front");
        untoggled = U::xml_str(stacking, "untoggled", true, "back");
    }
    // Left unset when the attribute is missing, so the menu can tell "no spacing given" from an
    // explicit 0.
    std::optional<double> spacing;
    if (!U::xml_str(data, "spacing", true).empty()) spacing = _loadWidth(data, 0, "spacing");
    math::FlxPointPtr offset_ =
        math::FlxPoint::get(_loadWidth(data, 0, "tab_x"), _loadHeight(data, 0, "tab_y"));

    std::vector<Xml> tabNodes = data.elementsNamed("tab");
    Xml tabDef;
    if (!tabNodes.empty()) {
        std::string useDef;
        // One definition serves all tabs. If the tabs name different ones, the last name wins; if
        // none is named or found, the first tab becomes the template for the others.
        for (const Xml& t : tabNodes)
            if (std::string u = U::xml_str(t, "use_def"); !u.empty()) useDef = u;
        if (!useDef.empty()) tabDef = getDefinition(useDef);
        if (!tabDef) tabDef = tabNodes.front();
    }
    std::vector<FlxUITabMenu::TabPtr> tabs;
    for (const Xml& t : tabNodes) {
        const std::string name_ = U::xml_name(t);
        // A nameless tab creates no button, but as the first node it may still serve as the
        // template.
        if (name_.empty()) continue;
        const Xml tabNode = consolidateData(t, tabDef);
        // Being toggleable gives the skin six slots instead of three. The owner kind selects the
        // tab pictures when no graphic is given, and white labels when no text is given.
        IFlxUIWidgetPtr widget = _loadButton(tabNode, true, true, "tab_menu");
        widget->name = name_;
        if (auto tab = std::dynamic_pointer_cast<FlxUITabMenu::Tab>(widget)) tabs.push_back(tab);
        _loadTooltip(widget, tabNode);
    }
    if (!tabs.empty()) {
        // Only the shared definition is checked for a "text" child. Without it, every tab label
        // turns white, and those of text buttons also get a border style.
        if (!tabDef || !tabDef.hasElement("text")) {
            for (const FlxUITabMenu::TabPtr& tab : tabs)
                if (auto b = std::dynamic_pointer_cast<FlxUIButton>(tab); b && b->label) {
                    b->label->set_color(util::FlxColor(0xFFFFFFu));
                    b->label->setBorderStyle(text::FlxTextBorderStyle::OUTLINE, util::FlxColor(0u), 0, 0);
                } else if (auto s = std::dynamic_pointer_cast<FlxUISpriteButton>(tab); s && s->label) {
                    s->label->set_color(util::FlxColor(0xFFFFFFu));
                }
        }
        // Tabs without a width in the shared definition are always stretched, even if stretch_tabs
        // is false.
        if (!tabDef || !tabDef.has("width")) stretch = true;
    }
    auto menu = std::make_shared<FlxUITabMenu>(back, tabs, std::nullopt, offset_, stretch, spacing,
                                               std::vector<std::string>{toggled, untoggled});
    for (const Xml& g : data.elementsNamed("group")) {
        auto content = std::make_shared<FlxUI>(g, menu.get(), this, _ptr_tongue);
        // Below the first tab; a menu that places its pages itself (at the top of its back,
        // which lies below the tabs) has the last word.
        if (!tabs.empty()) content->set_y(content->get_y() + tabs.front()->get_height());
        // The page is named before it is added, so the menu receives it with its name in place.
        content->name = U::xml_name(g);
        menu->addGroup(content);
    }
    return menu;
}

}  // namespace flixel::addons::ui
