#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/addons/ui/CheckStyle.h"
#include "engine/addons/ui/FlxUICheckBox.h"
#include "engine/addons/ui/FlxUIGroup.h"
#include "engine/addons/ui/FlxUIList.h"
#include "engine/addons/ui/interfaces/IFlxUIClickable.h"
#include "engine/addons/ui/interfaces/IHasParams.h"
#include "platform/Dynamic.h"

namespace flixel::addons::ui {

using CheckStylePtr = std::shared_ptr<CheckStyle>;

// One choice out of several: a column of radios (check boxes with a round box and a dot) in a
// scrolling list. A click selects that radio, clears the others, calls back with its id and sends
// "click_radio_group"; selecting from code notifies nobody.
class FlxUIRadioGroup : public FlxUIGroup, public interfaces::IHasParams, public interfaces::IFlxUIClickable {
public:
    using Callback = std::function<void(const std::optional<std::string>& id)>;

    static constexpr const char* CLICK_EVENT = "click_radio_group";

    // The list's own width and height stay as given instead of growing to fit the radios.
    bool fixedSize = false;
    Callback callback;
    std::vector<bool> _list_active;
    FlxUIListPtr _list;
    FlxUICheckBox::Art _box_asset;
    FlxUICheckBox::Art _dot_asset;
    std::vector<std::string> _labels;
    std::vector<std::string> _ids;
    int32_t _label_width = 100;
    int32_t _width = 100;
    int32_t _height = 20;
    double _y_space = 25;
    std::vector<FlxUICheckBoxPtr> _list_radios;

    explicit FlxUIRadioGroup(double x = 0, double y = 0, const std::vector<std::string>& ids = {},
                             const std::vector<std::string>& labels = {}, Callback callback = nullptr,
                             double y_space = 25, int32_t width = 100, int32_t height = 20,
                             int32_t label_width = 100,
                             const std::optional<std::string>& moreString = std::nullopt,
                             math::FlxPointPtr prevButtonOffset = nullptr,
                             math::FlxPointPtr nextButtonOffset = nullptr,
                             interfaces::IFlxUIButtonPtr prevButton = nullptr,
                             interfaces::IFlxUIButtonPtr nextButton = nullptr);

    void updateRadios(const std::vector<std::string>& ids, const std::vector<std::string>& labels);
    void loadGraphics(const FlxUICheckBox::Art& box = {}, const FlxUICheckBox::Art& dot = {});
    bool updateLabel(int32_t i, const std::string& label);
    bool updateId(int32_t i, const std::string& id);
    std::optional<std::string> getLabel(int32_t i) const;
    std::optional<std::string> getId(int32_t i) const;
    bool getIsVisible(int32_t i) const;
    std::vector<FlxUICheckBoxPtr>& getRadios() { return _list_radios; }
    void show(bool visible);
    // Marks per radio whether the active or the inactive style applies.
    void setRadioActive(int32_t i, bool active);
    void updateActives();
    // A style from the first radio's label (none without radios).
    CheckStylePtr makeActiveStyle() const;
    // Scrolls the list; returns a pooled point (radios before, radios after the window).
    math::FlxPointPtr setLineScroll(int32_t index, std::optional<double> lines = std::nullopt);

    int32_t get_numRadios() const { return static_cast<int32_t>(_list_radios.size()); }
    bool get_clickable() const { return _clickable; }
    bool set_clickable(bool value);
    int32_t get_selectedIndex() const { return _selected; }
    // The three select without notifying; -1 (or none) when nothing matches.
    int32_t set_selectedIndex(int32_t value);
    std::optional<std::string> get_selectedId() const;
    std::optional<std::string> set_selectedId(const std::optional<std::string>& id);
    std::optional<std::string> get_selectedLabel() const;
    std::optional<std::string> set_selectedLabel(const std::optional<std::string>& label);
    const CheckStylePtr& get_activeStyle() const { return activeStyle; }
    const CheckStylePtr& set_activeStyle(CheckStylePtr style);
    const CheckStylePtr& get_inactiveStyle() const { return inactiveStyle; }
    const CheckStylePtr& set_inactiveStyle(CheckStylePtr style);
    bool get_skipButtonUpdate() const override { return skipButtonUpdate; }
    bool set_skipButtonUpdate(bool value) override;
    const platform::Dynamic& get_params() const override { return params; }
    const platform::Dynamic& set_params(const platform::Dynamic& value) override { return params = value; }
    double set_width(double value) override;
    double set_height(double value) override;
    void destroy() override;

    void _onCheckBoxEvent(FlxUICheckBox* box);
    bool _onClick(FlxUICheckBox* box, bool notify);

private:
    void _refreshRadios();

    CheckStylePtr activeStyle;
    CheckStylePtr inactiveStyle;
    bool skipButtonUpdate = false;
    platform::Dynamic params;
    int32_t _selected = 0;
    bool _clickable = true;
    // The radios reach the group through this cell, cleared when the group goes.
    std::shared_ptr<FlxUIRadioGroup*> _self;
};

using FlxUIRadioGroupPtr = std::shared_ptr<FlxUIRadioGroup>;

}  // namespace flixel::addons::ui
