/*
 * Keeps a tab row, a back panel and content groups as members of one sprite group. Tabs and
 * content are linked by name alone: a click runs _onTabEvent, which has showTabId toggle the tabs,
 * show the matching group and reorder the members, then sends the event. _tabs, _tab_groups and
 * _back point at objects that are also in the member list, so a change to one must be matched in
 * the other. distributeTabs places the tabs and derives the panel's y from the first one.
 */
#include "engine/addons/ui/FlxUITabMenu.h"

#include <algorithm>

#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUI9SliceSprite.h"
#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/interfaces/IFlxUIButton.h"
#include "engine/addons/ui/interfaces/IHasParams.h"
#include "engine/util/FlxStringUtil.h"
#include "platform/Number.h"

namespace flixel::addons::ui {

namespace {

interfaces::IFlxUIButton* buttonOf(const FlxUITabMenu::TabPtr& tab) {
    return dynamic_cast<interfaces::IFlxUIButton*>(tab.get());
}

FlxUITabMenu::TabPtr makeTab(const FlxUITabMenu::NameLabel& record) {
    auto tab = std::make_shared<FlxUIButton>(0, 0, record.label);
    const util::FlxColor white(0x00FFFFFFu);
    tab->up_color = tab->over_color = tab->down_color = white;
    tab->up_toggle_color = tab->over_toggle_color = tab->down_toggle_color = white;
    if (tab->label) {
        tab->label->set_color(white);
        tab->label->setBorderStyle(text::FlxTextBorderStyle::OUTLINE, util::FlxColor(0u), 1, 1);
    }
    tab->name = record.name;
    const std::string back = "flixel/flixel-ui/img/tab_back.png";
    const std::string front = "flixel/flixel-ui/img/tab.png";
    const auto grid = util::FlxStringUtil::toIntArray("6,6,11,11");
    FlxUIButton::Slice9List slices(6, grid);
    // Three back pictures and then three front ones, for the plain and the toggled states, with
    // one copy of the grid per picture.
    tab->loadGraphicSlice9(std::vector<std::string>{back, back, back, front, front, front}, 0, 0, slices, 0,
                           -1, true);
    return tab;
}

}  // namespace

std::string FlxUITabMenu::nameOf(const Tab& tab) {
    // A tab that is not a UI widget counts as named "", so it sorts ahead of the named ones.
    if (auto* w = dynamic_cast<const interfaces::IFlxUIWidget*>(&tab)) return w->name;
    return "";
}

FlxUITabMenu::FlxUITabMenu(std::shared_ptr<FlxSprite> back, std::optional<std::vector<TabPtr>> tabs,
                           std::optional<std::vector<NameLabel>> tabsNamesAndLabels,
                           math::FlxPointPtr tabOffset, std::optional<bool> stretchTabs,
                           std::optional<double> tabSpacing,
                           std::optional<std::vector<std::string>> tabStacking)
    : FlxUIGroup(0, 0) {
    if (!back)
        back = std::make_shared<FlxUI9SliceSprite>(0, 0, std::string("flixel/flixel-ui/img/chrome_flat.png"),
                                                   platform::Rectangle(0, 0, 200, 200));
    _back = back;
    add(_back);

    // Names are used only when no tab list was given; an empty list still counts as given.
    if (!tabs && tabsNamesAndLabels) {
        tabs.emplace();
        for (const auto& record : *tabsNamesAndLabels) tabs->push_back(makeTab(record));
    }
    // Neither tabs nor names: a menu without tabs.
    if (tabs) _tabs = std::move(*tabs);
    _stretch_tabs = stretchTabs.value_or(false);
    _tab_spacing = tabSpacing;
    _tab_stacking = tabStacking.value_or(std::vector<std::string>{STACK_FRONT, STACK_BACK});
    _tab_offset = std::move(tabOffset);

    for (const auto& tab : _tabs) {
        if (!tab) continue;
        add(tab);
        const std::string name_ = nameOf(*tab);
        // The name is captured by value, so a tab renamed later still reports its old name.
        if (tab->onUp) tab->onUp->callback = [this, name_] { _onTabEvent(name_); };
    }
    distributeTabs();
}

bool FlxUITabMenu::sortTabs(const TabPtr& a, const TabPtr& b) {
    return nameOf(*a) < nameOf(*b);
}

void FlxUITabMenu::distributeTabs(double w) {
    if (w == -1) w = _back ? _back->get_width() : 0;
    // Names compare as text, so "tab10" comes before "tab2". Tab indexes follow this order, not
    // the order passed in.
    std::stable_sort(_tabs.begin(), _tabs.end(), sortTabs);
    const size_t n = _tabs.size();
    double tw = 0, rest = 0;
    if (_stretch_tabs && n > 0) {
        // Whole pixels left over go to the first tabs, one each. With w = 200 and 3 tabs, tw is
        // 66.67 and rest is 200 - 66 * 3 = 2, so the steps are 67, 67 and 66, which fill the 200
        // exactly.
        tw = w / static_cast<double>(n);
        rest = w - platform::toInt32(tw) * static_cast<double>(n);
        if (rest < 0) rest = 0;
    }
    double xx = 0, h0 = 0;
    for (size_t i = 0; i < n; ++i) {
        const TabPtr& tab = _tabs[i];
        // Positions are computed afresh from the menu's own x and y, so repeated calls do not add
        // up.
        tab->set_x(x + xx);
        tab->set_y(y);
        if (_tab_offset) {
            tab->set_x(tab->x + _tab_offset->get_x());
            tab->set_y(tab->y + _tab_offset->get_y());
        }
        double step = 0;
        if (_stretch_tabs) {
            double h = tab->get_height();
            if (i > 0) {
                if (auto* b = buttonOf(tab)) b->resize_ratio = -1;
                // Later tabs take the height the first one has after its own resize, which keeps
                // the row even.
                h = h0;
            }
            auto* r = dynamic_cast<interfaces::IResizable*>(tab.get());
            if (rest > 0) {
                if (r) r->resize(tw + 1, h);
                rest -= 1;
                step = platform::toInt32(tw) + 1;
            } else {
                if (r) r->resize(tw, h);
                step = platform::toInt32(tw);
            }
        } else if (_tab_spacing) {
            // Spacing counts only when the tabs are not stretched: a tab 50 wide with a spacing of
            // 4 gives a step of 54.
            step = tab->get_width() + *_tab_spacing;
        } else {
            step = tab->get_width();
        }
        xx += step;
        if (i == 0) h0 = tab->get_height();
    }
    if (auto first = getFirstTab(); first && _back) {
        // The panel overlaps the row by 2 pixels: a first tab at y 10 with height 20 puts it at
        // 28. The tab offset is taken out again below, so an offset of -3 moves the tab to 7 but
        // leaves the panel at 28.
        _back->set_y(first->y + first->get_height() - 2);
        if (_tab_offset) _back->set_y(_back->y - _tab_offset->get_y());
    }
    calcBounds();
}

void FlxUITabMenu::resize(double w, double h) {
    if (auto* r = dynamic_cast<interfaces::IResizable*>(_back.get())) {
        // The tabs go first because the panel gets what the row leaves: h = 300 with a first tab
        // 20 high makes it 280. A panel that cannot be resized keeps its size, and the tabs are
        // spread over its current width.
        distributeTabs(w);
        auto first = getFirstTab();
        r->resize(w, first ? h - first->get_height() : h);
    } else {
        distributeTabs();
    }
}

void FlxUITabMenu::addGroup(const FlxUIGroupPtr& g) {
    if (!g || g.get() == this) return;
    if (!hasThis(g)) {
        // Relative to the menu, and set before add, which shifts a new member by the menu's
        // position. With the menu at y 100 and the panel at 118, the group gets 18.
        g->set_y((_back ? _back->y : 0) - y);
        add(g);
        _tab_groups.push_back(g);
    }
    // Hides the newcomer until a tab selects it. The first group added selects the first tab; for
    // later ones the current selection is shown again, so a group matching it appears and is
    // stacked in its place.
    _showOnlyGroup("");
    if (_tab_groups.size() == 1) {
        if (!_tabs.empty())
            showTabInt(0);
        else
            showTabId("");
    }
    if (_selected_tab != -1) showTabInt(_selected_tab);
}

void FlxUITabMenu::showTabId(const std::string& name_) {
    // The selection is cleared first, so an unknown name leaves every button tab untoggled and the
    // index at -1. If several tabs share the name, all of them are toggled and the last one's
    // index is kept.
    _selected_tab = -1;
    _selected_tab_id.clear();
    for (size_t i = 0; i < _tabs.size(); ++i) {
        auto* b = buttonOf(_tabs[i]);
        if (!b) continue;
        b->set_toggled(false);
        b->forceStateHandler(std::string("out_button"));
        if (nameOf(*_tabs[i]) == name_) {
            b->set_toggled(true);
            _selected_tab_id = name_;
            _selected_tab = static_cast<int32_t>(i);
        }
    }
    _showOnlyGroup(name_);
    stackTabs();
}

void FlxUITabMenu::showTabInt(int32_t i) {
    // An index out of range, -1 included, goes to showTabId with an empty name.
    if (i < 0 || static_cast<size_t>(i) >= _tabs.size())
        showTabId("");
    else
        showTabId(nameOf(*_tabs[static_cast<size_t>(i)]));
}

void FlxUITabMenu::_showOnlyGroup(const std::string& name_) {
    for (const auto& g : _tab_groups) {
        const bool show = g->name == name_;
        g->set_active(show);
        g->set_visible(show);
    }
}

void FlxUITabMenu::stackTabs() {
    if (!group) return;
    auto& members = group->members;
    // Removes a sprite from the draw list so it can be appended again, nearer the front. A sprite
    // that is no longer a member gives false and is not put back. With tab A selected, the members
    // panel, A, B, content become B, panel, A, content.
    auto take = [&members](const std::shared_ptr<FlxSprite>& s) {
        auto it = std::find(members.begin(), members.end(), s);
        if (it == members.end()) return false;
        members.erase(it);
        return true;
    };
    // Back to front: the other tabs, the panel, the selected tabs, the content.
    std::vector<TabPtr> toggled;
    for (const auto& tab : _tabs)
        if (auto* b = buttonOf(tab); b && b->get_toggled() && take(tab)) toggled.push_back(tab);
    if (_back && take(_back)) members.push_back(_back);
    for (const auto& tab : toggled) members.push_back(tab);
    for (const auto& g : _tab_groups)
        if (take(g)) members.push_back(g);
    // The list was edited directly, so the group is told once, after the last move.
    group->membersChanged();
}

FlxUITabMenu::TabPtr FlxUITabMenu::getTab(const std::optional<std::string>& name_,
                                          std::optional<int32_t> index) const {
    if (name_)
        for (const auto& tab : _tabs)
            if (nameOf(*tab) == *name_) return tab;
    // The index is a fallback, tried when no name is given or the name matches nothing.
    if (index && *index >= 0 && static_cast<size_t>(*index) < _tabs.size())
        return _tabs[static_cast<size_t>(*index)];
    return nullptr;
}

FlxUIGroupPtr FlxUITabMenu::getTabGroup(const std::optional<std::string>& name_,
                                        std::optional<int32_t> index) const {
    if (name_)
        for (const auto& g : _tab_groups)
            if (g->name == *name_) return g;
    // Here the index follows the order of addGroup calls, not the name order of the tabs.
    if (index && *index >= 0 && static_cast<size_t>(*index) < _tab_groups.size())
        return _tab_groups[static_cast<size_t>(*index)];
    return nullptr;
}

void FlxUITabMenu::replaceBack(const std::shared_ptr<FlxSprite>& newBack) {
    if (!group || !_back || !newBack) return;
    auto& members = group->members;
    auto it = std::find(members.begin(), members.end(), _back);
    if (it == members.end()) return;
    // The new panel takes over the old one's size, where it can be resized, then its slot in the
    // list and its position. The slot keeps the drawing order, and the old panel is destroyed last
    // because its values are read until then.
    if (auto* r = dynamic_cast<interfaces::IResizable*>(newBack.get()))
        r->resize(_back->get_width(), _back->get_height());
    *it = newBack;
    group->membersChanged();
    newBack->set_x(_back->x);
    newBack->set_y(_back->y);
    auto old = _back;
    _back = newBack;
    old->destroy();
}

void FlxUITabMenu::_onTabEvent(const std::string& name_) {
    // The selection changes before the event goes out, so a listener already finds the new tab
    // selected. Parameters that are not an array are sent as an empty value.
    showTabId(name_);
    platform::Dynamic params;
    if (auto tab = getTab(name_))
        if (auto* p = dynamic_cast<interfaces::IHasParams*>(tab.get()); p && p->get_params().isArray())
            params = p->get_params();
    if (broadcastToFlxUI) FlxUI::event(CLICK_EVENT, this, platform::Dynamic(name_), params);
}

bool FlxUITabMenu::set_skipButtonUpdate(bool b) {
    _skipButtonUpdate = b;
    for (const auto& tab : _tabs)
        if (auto* c = dynamic_cast<interfaces::IFlxUIClickable*>(tab.get())) c->set_skipButtonUpdate(b);
    for (const auto& g : _tab_groups) {
        if (!g->group) continue;
        // Reaches only the direct members of each content group.
        for (const auto& m : g->group->members)
            if (auto* c = dynamic_cast<interfaces::IFlxUIClickable*>(m.get())) c->set_skipButtonUpdate(b);
    }
    return b;
}

double FlxUITabMenu::get_width() const {
    return _back ? _back->get_width() : FlxUIGroup::get_width();
}

double FlxUITabMenu::get_height() const {
    if (!_back) return FlxUIGroup::get_height();
    // From the top of the first tab to the bottom of the panel, so the overlap counts once:
    // without an offset, a tab of 20 and a panel of 280 give 298.
    if (auto first = getFirstTab()) return _back->y + _back->get_height() - first->y;
    return _back->get_height();
}

void FlxUITabMenu::destroy() {
    // The callbacks hold a plain pointer to this menu, and a tab may live on through another
    // shared pointer, so they are cleared before the teardown.
    for (const auto& tab : _tabs)
        if (tab && tab->onUp) tab->onUp->callback = nullptr;
    FlxUIGroup::destroy();
    // The tabs and groups were members; destroying them again does nothing more.
    for (auto it = _tab_groups.rbegin(); it != _tab_groups.rend(); ++it) (*it)->destroy();
    for (auto it = _tabs.rbegin(); it != _tabs.rend(); ++it) (*it)->destroy();
    _tab_groups.clear();
    _tabs.clear();
    _back = nullptr;
}

}  // namespace flixel::addons::ui
