#include "engine/addons/ui/FlxUIRadioGroup.h"

#include <cmath>

#include "engine/addons/ui/BorderDef.h"
#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUIAssets.h"
#include "engine/addons/ui/FontDef.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/text/FlxTextAlign.h"
#include "platform/text/TextField.h"

namespace flixel::addons::ui {

namespace {

bool inRange(int32_t i, size_t size) {
    return i >= 0 && static_cast<size_t>(i) < size;
}

}  // namespace

FlxUIRadioGroup::FlxUIRadioGroup(double x_, double y_, const std::vector<std::string>& ids,
                                 const std::vector<std::string>& labels, Callback callback_, double y_space,
                                 int32_t width, int32_t height, int32_t label_width,
                                 const std::optional<std::string>& moreString,
                                 math::FlxPointPtr prevButtonOffset, math::FlxPointPtr nextButtonOffset,
                                 interfaces::IFlxUIButtonPtr prevButton,
                                 interfaces::IFlxUIButtonPtr nextButton)
    : FlxUIGroup(0, 0), _self(std::make_shared<FlxUIRadioGroup*>(this)) {
    _y_space = y_space;
    _width = width;
    _height = height;
    _label_width = label_width;
    callback = std::move(callback_);
    _list = std::make_shared<FlxUIList>(0, 0, std::nullopt, 0, 0, moreString, FlxUIList::STACK_VERTICAL, 0,
                                        std::move(prevButtonOffset), std::move(nextButtonOffset),
                                        std::move(prevButton), std::move(nextButton));
    add(_list);
    updateRadios(ids, labels);
    loadGraphics();
    set_x(x_);
    set_y(y_);
}

void FlxUIRadioGroup::updateRadios(const std::vector<std::string>& ids,
                                   const std::vector<std::string>& labels) {
    _ids = ids;
    _labels = labels;
    for (const auto& radio : _list_radios) radio->set_visible(false);
    _refreshRadios();
}

void FlxUIRadioGroup::loadGraphics(const FlxUICheckBox::Art& box, const FlxUICheckBox::Art& dot) {
    _box_asset =
        std::holds_alternative<std::monostate>(box) ? FlxUICheckBox::Art(FlxUIAssets::IMG_RADIO) : box;
    _dot_asset =
        std::holds_alternative<std::monostate>(dot) ? FlxUICheckBox::Art(FlxUIAssets::IMG_RADIO_DOT) : dot;
    for (auto* art : {&_box_asset, &_dot_asset})
        if (const auto* sprite = std::get_if<std::shared_ptr<FlxSprite>>(art))
            *art = *sprite && (*sprite)->graphic ? (*sprite)->graphic->key : std::string();
    const std::string boxKey = std::get<std::string>(_box_asset);
    const std::string dotKey = std::get<std::string>(_dot_asset);
    for (const auto& radio : _list_radios) {
        radio->box->loadGraphic(boxKey, true);
        radio->mark->loadGraphic(dotKey);
    }
    _refreshRadios();
}

void FlxUIRadioGroup::_refreshRadios() {
    _list->_skipRefresh = true;
    double px = x, py = y;
    double maxX = 0, maxY = 0;
    for (size_t i = 0; i < _ids.size(); ++i) {
        const std::string& id = _ids[i];
        const std::string label = i < _labels.size() ? _labels[i] : "<" + id + ">";
        FlxUICheckBoxPtr radio;
        if (i < _list_radios.size()) {
            radio = _list_radios[i];
            radio->set_visible(true);
            radio->set_text(label);
            if (i == 0) {
                px = radio->x;
                py = radio->y;
            } else {
                radio->set_x(std::trunc(px));
                radio->set_y(std::trunc(py));
            }
        } else {
            auto boxArt =
                std::holds_alternative<std::monostate>(_box_asset) ? FlxUICheckBox::Art() : _box_asset;
            radio = std::make_shared<FlxUICheckBox>(0, 0, boxArt, _dot_asset, label, _label_width,
                                                    platform::Dynamic::array({id, false}));
            radio->broadcastToFlxUI = false;
            std::weak_ptr<FlxUIRadioGroup*> self = _self;
            FlxUICheckBox* raw = radio.get();
            radio->callback = [self, raw] {
                if (auto p = self.lock(); p && *p) (*p)->_onCheckBoxEvent(raw);
            };
            _list->add(radio);
            radio->set_x(std::trunc(px));
            radio->set_y(std::trunc(py));
            radio->set_text(label);
            if (!_list_radios.empty()) {
                const auto& first = _list_radios[0];
                radio->button->copyStyle(*first->button);
                if (!activeStyle) {
                    activeStyle = makeActiveStyle();
                    updateActives();
                }
                radio->button->set_width(first->button->get_width());
                radio->button->set_height(first->button->get_height());
                radio->set_textX(first->get_textX());
                radio->set_textY(first->get_textY());
            }
            _list_radios.push_back(radio);
            _list_active.push_back(true);
        }
        maxX = std::max(maxX, px + radio->get_width());
        maxY = std::max(maxY, py + radio->get_height());
        py += _y_space;
    }
    if (!fixedSize) {
        maxX += 5;
        maxY += 5;
        if (_list->get_width() < maxX) _list->set_width(maxX);
        if (_list->get_height() < maxY) _list->set_height(maxY);
    }
    _list->_skipRefresh = false;
    if (fixedSize) _list->refreshList();
    updateActives();
}

bool FlxUIRadioGroup::updateLabel(int32_t i, const std::string& label) {
    if (!inRange(i, _list_radios.size())) return false;
    if (static_cast<size_t>(i) >= _labels.size()) _labels.resize(static_cast<size_t>(i) + 1);
    _labels[static_cast<size_t>(i)] = label;
    const auto& radio = _list_radios[static_cast<size_t>(i)];
    radio->button->set_width(_label_width);
    radio->set_text(label);
    return true;
}

bool FlxUIRadioGroup::updateId(int32_t i, const std::string& id) {
    if (!inRange(i, _list_radios.size())) return false;
    if (static_cast<size_t>(i) >= _ids.size()) _ids.resize(static_cast<size_t>(i) + 1);
    _ids[static_cast<size_t>(i)] = id;
    return true;
}

std::optional<std::string> FlxUIRadioGroup::getLabel(int32_t i) const {
    if (!inRange(i, _labels.size())) return std::nullopt;
    return _labels[static_cast<size_t>(i)];
}

std::optional<std::string> FlxUIRadioGroup::getId(int32_t i) const {
    if (!inRange(i, _ids.size())) return std::nullopt;
    return _ids[static_cast<size_t>(i)];
}

bool FlxUIRadioGroup::getIsVisible(int32_t i) const {
    return inRange(i, _list_radios.size()) && _list_radios[static_cast<size_t>(i)]->visible;
}

void FlxUIRadioGroup::show(bool value) {
    const auto members = _list->get_members();
    for (const auto& m : members)
        if (m) m->set_visible(value);
}

bool FlxUIRadioGroup::set_clickable(bool value) {
    _clickable = value;
    for (const auto& radio : _list_radios) radio->set_active(value);
    return value;
}

bool FlxUIRadioGroup::set_skipButtonUpdate(bool value) {
    skipButtonUpdate = value;
    for (const auto& radio : _list_radios) radio->set_skipButtonUpdate(value);
    return value;
}

void FlxUIRadioGroup::setRadioActive(int32_t i, bool active_) {
    if (inRange(i, _list_active.size())) _list_active[static_cast<size_t>(i)] = active_;
    updateActives();
}

void FlxUIRadioGroup::updateActives() {
    for (size_t i = 0; i < _list_radios.size(); ++i) {
        const bool active_ = i < _list_active.size() && _list_active[i];
        const auto& radio = _list_radios[i];
        radio->set_active(active_);
        if (active_ && activeStyle)
            activeStyle->applyToCheck(*radio);
        else if (!active_ && inactiveStyle)
            inactiveStyle->applyToCheck(*radio);
    }
}

const CheckStylePtr& FlxUIRadioGroup::set_activeStyle(CheckStylePtr style) {
    activeStyle = std::move(style);
    updateActives();
    return activeStyle;
}

const CheckStylePtr& FlxUIRadioGroup::set_inactiveStyle(CheckStylePtr style) {
    inactiveStyle = std::move(style);
    updateActives();
    return inactiveStyle;
}

CheckStylePtr FlxUIRadioGroup::makeActiveStyle() const {
    if (_list_radios.empty()) return nullptr;
    const auto label = _list_radios[0]->getLabel();
    if (!label) return nullptr;
    const platform::TextFormat format =
        label->textField ? label->textField->get_defaultTextFormat() : platform::TextFormat();
    return std::make_shared<CheckStyle>(util::FlxColor(0x00FFFFFFu), FontDef::copyFromFlxText(*label),
                                        text::FlxTextAlign::fromOpenFL(format.align), label->color,
                                        std::make_shared<BorderDef>(label->borderStyle, label->borderColor,
                                                                    label->borderSize, label->borderQuality));
}

math::FlxPointPtr FlxUIRadioGroup::setLineScroll(int32_t index, std::optional<double> lines) {
    _list->set_scrollIndex(index);
    if (lines && _list->get_stacking() == FlxUIList::STACK_VERTICAL) set_height(*lines * _y_space + 1);
    return math::FlxPoint::get(_list->amountPrevious, _list->amountNext);
}

std::optional<std::string> FlxUIRadioGroup::get_selectedId() const {
    return getId(_selected);
}

std::optional<std::string> FlxUIRadioGroup::get_selectedLabel() const {
    return getLabel(_selected);
}

int32_t FlxUIRadioGroup::set_selectedIndex(int32_t value) {
    _selected = value;
    for (size_t i = 0; i < _list_radios.size(); ++i)
        _list_radios[i]->set_checked(static_cast<int32_t>(i) == value);
    if (!inRange(value, _list_radios.size())) _selected = -1;
    return _selected;
}

std::optional<std::string> FlxUIRadioGroup::set_selectedId(const std::optional<std::string>& id) {
    _selected = -1;
    for (size_t i = 0; i < _list_radios.size(); ++i) {
        const bool match = id && i < _ids.size() && _ids[i] == *id;
        _list_radios[i]->set_checked(match);
        if (match) _selected = static_cast<int32_t>(i);
    }
    return get_selectedId();
}

std::optional<std::string> FlxUIRadioGroup::set_selectedLabel(const std::optional<std::string>& label) {
    _selected = -1;
    for (size_t i = 0; i < _list_radios.size(); ++i) {
        const bool match = label && i < _labels.size() && _labels[i] == *label;
        _list_radios[i]->set_checked(match);
        if (match) _selected = static_cast<int32_t>(i);
    }
    return get_selectedLabel();
}

double FlxUIRadioGroup::set_width(double value) {
    if (fixedSize && _list) _list->set_width(value);
    return FlxUIGroup::set_width(value);
}

double FlxUIRadioGroup::set_height(double value) {
    if (fixedSize && _list) _list->set_height(value);
    return FlxUIGroup::set_height(value);
}

void FlxUIRadioGroup::_onCheckBoxEvent(FlxUICheckBox* box) {
    _onClick(box, true);
}

bool FlxUIRadioGroup::_onClick(FlxUICheckBox* box, bool notify) {
    if (!_clickable) return false;
    for (size_t i = 0; i < _list_radios.size(); ++i) {
        _list_radios[i]->set_checked(false);
        if (_list_radios[i].get() == box) {
            box->set_checked(true);
            _selected = static_cast<int32_t>(i);
        }
    }
    if (notify) {
        if (callback) callback(get_selectedId());
        if (broadcastToFlxUI) {
            const auto id = get_selectedId();
            FlxUI::event(CLICK_EVENT, this, id ? platform::Dynamic(*id) : platform::Dynamic(), params);
        }
    }
    return true;
}

void FlxUIRadioGroup::destroy() {
    for (auto it = _list_radios.rbegin(); it != _list_radios.rend(); ++it)
        if (*it) (*it)->destroy();
    _list_radios.clear();
    _list_active.clear();
    _list = nullptr;
    _ids.clear();
    _labels.clear();
    FlxUIGroup::destroy();
    if (_self) *_self = nullptr;
}

}  // namespace flixel::addons::ui
