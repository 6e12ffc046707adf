#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxUIGroup.h"
#include "engine/addons/ui/interfaces/IFlxUIButton.h"
#include "engine/math/FlxPoint.h"

namespace flixel::addons::ui {

class FlxUIButton;

// A window onto a row or column of widgets: from the scroll index on, the widgets that fit in the
// list's width (row) or height (column) are shown, the rest hidden. A previous and a next button
// appear while widgets lie before or after the window, labelled with how many.
class FlxUIList : public FlxUIGroup {
public:
    static constexpr int32_t STACK_HORIZONTAL = 0;
    static constexpr int32_t STACK_VERTICAL = 1;
    static constexpr const char* DEFAULT_MORE_STRING = "<X> more...";

    math::FlxPointPtr prevButtonOffset;
    math::FlxPointPtr nextButtonOffset;
    interfaces::IFlxUIButtonPtr prevButton;
    interfaces::IFlxUIButtonPtr nextButton;
    int32_t amountPrevious = 0;
    int32_t amountNext = 0;
    // While set, refreshList does nothing (changes are batched).
    bool _skipRefresh = false;

    explicit FlxUIList(double x = 0, double y = 0,
                       const std::optional<std::vector<std::shared_ptr<FlxSprite>>>& widgets = std::nullopt,
                       double width = 0, double height = 0,
                       const std::optional<std::string>& moreString = std::nullopt,
                       int32_t stacking = STACK_VERTICAL, double spacing = 0,
                       math::FlxPointPtr prevButtonOffset = nullptr,
                       math::FlxPointPtr nextButtonOffset = nullptr,
                       interfaces::IFlxUIButtonPtr prevButton = nullptr,
                       interfaces::IFlxUIButtonPtr nextButton = nullptr);
    ~FlxUIList() override;

    void refreshList();
    Ptr add(Ptr sprite) override;
    // Adds without laying the list out.
    Ptr safeAdd(Ptr sprite);
    void onClick(int32_t step);
    std::string getMoreString(int32_t n) const;
    // Width and height with one layout.
    void setSize(double width, double height) override;

    int32_t get_scrollIndex() const { return scrollIndex; }
    int32_t set_scrollIndex(int32_t value);
    int32_t get_stacking() const { return stacking; }
    int32_t set_stacking(int32_t value);
    double get_spacing() const { return spacing; }
    double set_spacing(double value);
    const std::string& get_moreString() const { return moreString; }
    const std::string& set_moreString(const std::string& value);
    // The stored size: members are neither measured nor scaled.
    double get_width() const override { return _listWidth; }
    double get_height() const override { return _listHeight; }
    double set_width(double value) override;
    double set_height(double value) override;
    bool set_visible(bool value) override;
    void destroy() override;

private:
    std::shared_ptr<FlxUIButton> makeDefaultButton(int32_t step);
    void hook(const interfaces::IFlxUIButtonPtr& button, int32_t step);

    int32_t scrollIndex = 0;
    int32_t stacking = STACK_VERTICAL;
    double spacing = 0;
    std::string moreString = DEFAULT_MORE_STRING;
    double _listWidth = 0;
    double _listHeight = 0;
    // The buttons reach the list through this cell, cleared when the list goes.
    std::shared_ptr<FlxUIList*> _self;
};

using FlxUIListPtr = std::shared_ptr<FlxUIList>;

}  // namespace flixel::addons::ui
