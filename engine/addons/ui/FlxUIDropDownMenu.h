#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxUI9SliceSprite.h"
#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/FlxUIDropDownHeader.h"
#include "engine/addons/ui/FlxUIDropDownMenuDropDirection.h"
#include "engine/addons/ui/FlxUIGroup.h"
#include "engine/addons/ui/StrNameLabel.h"
#include "engine/addons/ui/interfaces/IFlxUIClickable.h"
#include "engine/addons/ui/interfaces/IHasParams.h"
#include "platform/Dynamic.h"

namespace flixel::addons::ui {

// A single-choice list: a header showing the chosen label, and below it (or above, when it would
// not fit) a panel of item buttons that a header click opens. Choosing an item closes the list,
// calls the callback with the item's id and sends "click_dropdown"; a press anywhere else closes
// it. While open, the list holds the layout's focus, which keeps the other widgets still. A list
// longer than the game area is high shows as many items as fit (shownCount) and scrolls with the
// mouse wheel; only the items shown are drawn, and the panel is only as tall as they are.
class FlxUIDropDownMenu : public FlxUIGroup,
                          public interfaces::IFlxUIClickable,
                          public interfaces::IHasParams {
public:
    static constexpr const char* CLICK_EVENT = "click_dropdown";

    FlxUIDropDownHeaderPtr header;
    // The item buttons: name is the item's id, the label's text its label.
    std::vector<FlxUIButtonPtr> list;
    std::shared_ptr<FlxUI9SliceSprite> dropPanel;
    std::function<void(const std::string&)> callback;

    FlxUIDropDownMenu(double x = 0, double y = 0,
                      const std::optional<std::vector<StrNameLabel>>& dataList = std::nullopt,
                      std::function<void(const std::string&)> callback = nullptr,
                      FlxUIDropDownHeaderPtr header = nullptr,
                      std::shared_ptr<FlxUI9SliceSprite> dropPanel = nullptr,
                      const std::optional<std::vector<FlxUIButtonPtr>>& buttonList = std::nullopt);

    static std::vector<StrNameLabel> makeStrIdLabelArray(const std::vector<std::string>& strings,
                                                         bool useIndexId = false);
    void setData(const std::optional<std::vector<StrNameLabel>>& dataList);
    void selectSomething(const std::string& name, const std::string& label);
    const std::optional<std::string>& get_selectedId() const { return _selectedId; }
    std::optional<std::string> set_selectedId(const std::optional<std::string>& id);
    const std::optional<std::string>& get_selectedLabel() const { return _selectedLabel; }
    std::optional<std::string> set_selectedLabel(const std::optional<std::string>& label);
    void showList(bool open);
    void onDropdown();
    void onClickItem(int32_t index);
    FlxUIButtonPtr makeListButton(int32_t index, const std::string& label, const std::string& name);
    void updateButtonPositions();
    bool dropsUp() const;
    bool exceedsHeight() const;
    double getPanelHeight() const;
    // How many items the open list shows at once, and the first of them.
    size_t shownCount() const;
    size_t get_scroll() const { return _scroll; }
    // Scrolls so the item at `first` is the top one shown (clamped to the list).
    void set_scroll(size_t first);
    FlxUIButtonPtr getBtnByIndex(int32_t index) const;
    FlxUIButtonPtr getBtnById(const std::string& id) const;
    void changeLabelByIndex(int32_t index, const std::string& label);
    void changeLabelById(const std::string& id, const std::string& label);
    FlxUIDropDownMenuDropDirection get_dropDirection() const { return _dropDirection; }
    FlxUIDropDownMenuDropDirection set_dropDirection(FlxUIDropDownMenuDropDirection d);
    bool get_skipButtonUpdate() const override { return _skipButtonUpdate; }
    bool set_skipButtonUpdate(bool b) override;
    const platform::Dynamic& get_params() const override { return _params; }
    const platform::Dynamic& set_params(const platform::Dynamic& p) override { return _params = p; }
    bool isOpen() const { return dropPanel && dropPanel->visible; }

    bool set_visible(bool value) override;
    void update(double elapsed) override;
    void destroy() override;

private:
    double unitWidth() const;
    double unitHeight() const;
    static std::string labelOf(const FlxUIButton& button);
    bool isShown(size_t index) const { return index >= _scroll && index < _scroll + shownCount(); }
    void showItems(bool open);

    std::optional<std::string> _selectedId;
    std::optional<std::string> _selectedLabel;
    FlxUIDropDownMenuDropDirection _dropDirection = FlxUIDropDownMenuDropDirection::Automatic;
    bool _skipButtonUpdate = false;
    platform::Dynamic _params;
    size_t _scroll = 0;
};

using FlxUIDropDownMenuPtr = std::shared_ptr<FlxUIDropDownMenu>;

}  // namespace flixel::addons::ui
