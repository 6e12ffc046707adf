#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxUIGroup.h"
#include "engine/addons/ui/interfaces/IEventGetter.h"
#include "engine/addons/ui/interfaces/IFlxUIClickable.h"
#include "engine/addons/ui/interfaces/IResizable.h"
#include "engine/math/FlxPoint.h"
#include "engine/ui/FlxTypedButton.h"

namespace flixel::addons::ui {

// A panel with a row of toggle tabs along its top edge and one content group per tab. Clicking a
// tab shows the group of the same name (hiding the others), draws that tab in front of the panel
// and the others behind it, and reports "tab_menu_click". Tabs are kept in name order.
class FlxUITabMenu : public FlxUIGroup,
                     public interfaces::IFlxUIClickable,
                     public interfaces::IResizable,
                     public interfaces::IEventGetter {
public:
    // A tab: any button of the UI library (name, params, toggle, resize through its interfaces).
    using Tab = flixel::ui::FlxTypedButtonBase;
    using TabPtr = std::shared_ptr<Tab>;
    struct NameLabel {
        std::string name;
        std::string label;
    };

    static constexpr const char* STACK_FRONT = "front";
    static constexpr const char* STACK_BACK = "back";
    static constexpr const char* CLICK_EVENT = "tab_menu_click";

    std::shared_ptr<FlxSprite> _back;
    std::vector<TabPtr> _tabs;
    std::vector<FlxUIGroupPtr> _tab_groups;
    bool _stretch_tabs = false;
    std::optional<double> _tab_spacing;
    std::vector<std::string> _tab_stacking;
    math::FlxPointPtr _tab_offset;
    std::string _selected_tab_id;
    int32_t _selected_tab = -1;

    FlxUITabMenu(std::shared_ptr<FlxSprite> back = nullptr,
                 std::optional<std::vector<TabPtr>> tabs = std::nullopt,
                 std::optional<std::vector<NameLabel>> tabsNamesAndLabels = std::nullopt,
                 math::FlxPointPtr tabOffset = nullptr, std::optional<bool> stretchTabs = std::nullopt,
                 std::optional<double> tabSpacing = std::nullopt,
                 std::optional<std::vector<std::string>> tabStacking = std::nullopt);

    int32_t get_numTabs() const { return static_cast<int32_t>(_tabs.size()); }
    int32_t get_selected_tab() const { return _selected_tab; }
    int32_t set_selected_tab(int32_t i) {
        showTabInt(i);
        return _selected_tab;
    }
    const std::string& get_selected_tab_id() const { return _selected_tab_id; }
    const std::string& set_selected_tab_id(const std::string& id) {
        showTabId(id);
        return _selected_tab_id;
    }

    void addGroup(const FlxUIGroupPtr& g);
    void resize(double w, double h) override;
    void distributeTabs(double w = -1);
    void showTabId(const std::string& name);
    void showTabInt(int32_t i);
    TabPtr getTab(const std::optional<std::string>& name = std::nullopt,
                  std::optional<int32_t> index = std::nullopt) const;
    FlxUIGroupPtr getTabGroup(const std::optional<std::string>& name = std::nullopt,
                              std::optional<int32_t> index = std::nullopt) const;
    TabPtr getFirstTab() const { return _tabs.empty() ? nullptr : _tabs.front(); }
    std::shared_ptr<FlxSprite> getBack() const { return _back; }
    void replaceBack(const std::shared_ptr<FlxSprite>& newBack);
    void stackTabs();
    // A strict order by name, so sorting is stable and defined for equal names.
    static bool sortTabs(const TabPtr& a, const TabPtr& b);
    void _onTabEvent(const std::string& name);
    void _showOnlyGroup(const std::string& name);

    bool get_skipButtonUpdate() const override { return _skipButtonUpdate; }
    bool set_skipButtonUpdate(bool b) override;
    double get_width() const override;
    double get_height() const override;
    void destroy() override;

    void getEvent(const std::string&, interfaces::IFlxUIWidget*, const platform::Dynamic&,
                  const platform::Dynamic& = {}) override {}
    platform::Dynamic getRequest(const std::string&, interfaces::IFlxUIWidget*, const platform::Dynamic&,
                                 const platform::Dynamic& = {}) override {
        return {};
    }

    static std::string nameOf(const Tab& tab);

private:
    bool _skipButtonUpdate = false;
};

using FlxUITabMenuPtr = std::shared_ptr<FlxUITabMenu>;

}  // namespace flixel::addons::ui
