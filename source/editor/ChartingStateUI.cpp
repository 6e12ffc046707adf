#include "editor/ChartingState.h"
#include "engine/addons/ui/FlxInputText.h"
#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/FlxUICheckBox.h"
#include "engine/addons/ui/FlxUIInputText.h"
#include "engine/addons/ui/FlxUINumericStepper.h"
#include "engine/addons/ui/FlxUITabMenu.h"
#include "engine/core/FlxG.h"
#include "engine/group/FlxSpriteGroup.h"
#include "engine/math/FlxPoint.h"
#include "engine/text/FlxText.h"
#include "engine/text/FlxTextBorderStyle.h"

using flixel::FlxG;
using flixel::addons::ui::FlxUI;
using flixel::addons::ui::FlxUITabMenu;

// The tab box and the widgets of its pages that the grid reads. A page's widget that is not made
// (yet) reads as the chart itself: the title as stored, the section's own must-hit flag.

bool ChartingState::titleFocused() const {
    return typingShit && typingShit->hasFocus;
}

namespace {

using SpriteGroup = flixel::group::FlxTypedSpriteGroup<flixel::FlxSprite>;

// Every text field among the group's members (at any depth) loses the keyboard.
void dropFocus(SpriteGroup& group) {
    for (const auto& member : group.group->members) {
        if (!member) continue;
        if (auto* field = dynamic_cast<flixel::addons::ui::FlxInputText*>(member.get())) {
            if (field->hasFocus) field->set_hasFocus(false);
        } else if (auto* inner = dynamic_cast<SpriteGroup*>(member.get())) {
            dropFocus(*inner);
        }
    }
}

}  // namespace

void ChartingState::dropHiddenFocus() {
    for (const auto& p : _pages) {
        // A page not shown takes no typing: its field would swallow the keys out of sight.
        if (p && !(p->visible && p->exists)) dropFocus(*p);
    }
}

bool ChartingState::mustHitChecked() const {
    if (check_mustHitSection) return check_mustHitSection->get_checked();
    return section().get("mustHitSection").boolOr(true);
}

void ChartingState::showSustain(double value) {
    if (stepperSusLength) stepperSusLength->set_value(value);
}

void ChartingState::buildTabBox() {
    const std::vector<FlxUITabMenu::NameLabel> tabs = {
        {"Song", "Song Data"}, {"Section", "Section Data"}, {"Note", "Note Data"}, {"Assets", "Assets"}};
    UI_box = std::make_shared<FlxUITabMenu>(nullptr, std::nullopt, tabs, nullptr, true);
    UI_box->resize(300, 400);
    UI_box->set_x(FlxG::width / 2.0);
    UI_box->set_y(20);
    add(UI_box);
    // The tabs' white labels get an opaque outline: on the light selected tab they would not read.
    for (int32_t i = 0; i < UI_box->get_numTabs(); ++i)
        if (auto* tab = dynamic_cast<flixel::addons::ui::FlxUIButton*>(UI_box->getTab(std::nullopt, i).get()))
            if (tab->label)
                tab->label->setBorderStyle(flixel::text::FlxTextBorderStyle::OUTLINE,
                                           flixel::util::FlxColor(0xFF000000u), 1, 1);

    // One empty page per tab, in the order the pages are filled; the first added shows the
    // menu's first tab in name order ("Assets").
    for (const char* name : {"Song", "Assets", "Section", "Note"}) {
        auto group = std::make_shared<FlxUI>(flixel::addons::ui::Xml(), UI_box.get());
        group->name = name;
        _pages.push_back(group);
        UI_box->addGroup(group);
    }
    addPages();
    UI_box->scrollFactor->set(0, 0);
}

std::shared_ptr<FlxUI> ChartingState::page(const std::string& name) const {
    for (const auto& p : _pages)
        if (p->name == name) return p;
    return nullptr;
}

int32_t ChartingState::selectedTab() const {
    return UI_box ? UI_box->get_selected_tab() : 0;
}

void ChartingState::selectTab(int32_t index) {
    if (UI_box) UI_box->set_selected_tab(index);
}
