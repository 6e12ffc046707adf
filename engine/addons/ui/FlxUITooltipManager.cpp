/*
 * Decides when a tooltip appears and for which object, using one shared FlxUITooltip for all
 * entries. add() registers a button as it is, and gives any other object an invisible button that
 * follows it and catches the mouse. update() counts hover time per entry; past the delay, show()
 * dresses the shared box with that entry's style and anchor, and hide() takes it off the screen.
 * current is the list index of the shown entry, or -1, so code that changes the list has to keep
 * it in step.
 */
#include "engine/addons/ui/FlxUITooltipManager.h"

#include <algorithm>

#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/FlxUIGroup.h"
#include "engine/addons/ui/FlxUIState.h"
#include "engine/addons/ui/FlxUISubState.h"
#include "engine/addons/ui/interfaces/IFlxUIButton.h"
#include "engine/core/FlxG.h"
#include "platform/Trace.h"

namespace flixel::addons::ui {

namespace {

interfaces::IFlxUIButton* buttonOf(const FlxObject* thing) {
    return dynamic_cast<interfaces::IFlxUIButton*>(const_cast<FlxObject*>(thing));
}

void copyGeometry(const FlxObject& from, FlxSprite& to) {
    to.set_x(from.x);
    to.set_y(from.y);
    to.set_width(from.get_width());
    to.set_height(from.get_height());
}

}  // namespace

// btnInput is taken from the member btn, as btn_ has been moved from by then. A delay of -1 means
// the entry sets none, and the manager's delay applies alone.
FlxUITooltipEntry::FlxUITooltipEntry(std::shared_ptr<FlxSprite> btn_, TooltipDefPtr data_,
                                     std::shared_ptr<FlxObject> obj_)
    : obj(std::move(obj_)), btn(std::move(btn_)), btnInput(buttonOf(btn.get())), data(std::move(data_)) {
    if (data) {
        if (!data->delay) data->delay = -1;
        if (!data->moving) data->moving = false;
    }
}

// Anchor and style are cleared in the TooltipDef itself, so whoever else holds that record sees
// them gone too.
void FlxUITooltipEntry::destroy() {
    obj = nullptr;
    btn = nullptr;
    btnInput = nullptr;
    count = 0;
    if (data) {
        data->anchor = nullptr;
        data->style = nullptr;
    }
    data = nullptr;
}

// A state takes precedence: with both given, subState is dropped. The defaults are cloned from the
// tooltip's built-in look before any entry restyles it.
FlxUITooltipManager::FlxUITooltipManager(FlxUIState* state_, FlxUISubState* subState_)
    : tooltip(std::make_shared<FlxUITooltip>(100, 50)),
      lastPosition(math::FlxPoint::make(0, 0)),
      state(state_),
      subState(state_ ? nullptr : subState_) {
    defaultAnchor = tooltip->anchor->clone();
    defaultStyle = FlxUITooltip::cloneStyle(*tooltip->style);
}

void FlxUITooltipManager::addToScreen(const std::shared_ptr<FlxSprite>& sprite) {
    if (state)
        state->add(sprite);
    else if (subState)
        subState->add(sprite);
}

void FlxUITooltipManager::removeFromScreen(const std::shared_ptr<FlxSprite>& sprite) {
    if (state)
        state->remove(sprite, true);
    else if (subState)
        subState->remove(sprite, true);
}

void FlxUITooltipManager::init() {
    FlxUIPtr ui = state ? state->_ui : (subState ? subState->_ui : nullptr);
    if (!ui) return;
    if (!ui->getDefinition("default:tooltip")) return;
    TooltipDefPtr data = ui->_loadTooltipData(Xml());
    defaultStyle = FlxUITooltip::cloneStyle(*data->style);
    if (tooltip) tooltip->set_style(defaultStyle);
}

void FlxUITooltipManager::add(const std::shared_ptr<FlxObject>& thing, const TooltipDefPtr& data) {
    if (!thing || !data) {
        TRACE(std::string("FlxUITooltipManager.add: refused a tooltip without ") +
              (thing ? "data" : "a thing"));
        return;
    }
    if (buttonOf(thing.get())) {
        auto button = std::dynamic_pointer_cast<FlxSprite>(thing);
        const int32_t i = findBtn(thing.get());
        // Adding a known thing again swaps its data and restarts its hover time; its enabled and
        // sticky settings stay as they were.
        if (i != -1) {
            list[i]->data = data;
            list[i]->count = 0;
            return;
        }
        list.push_back(std::make_unique<FlxUITooltipEntry>(button, data, nullptr));
        return;
    }
    const int32_t i = findObj(thing.get());
    if (i != -1) {
        FlxUITooltipEntry& e = *list[i];
        e.data = data;
        e.count = 0;
        copyGeometry(*thing, *e.btn);
        e.btn->scrollFactor->set(thing->scrollFactor->get_x(), thing->scrollFactor->get_y());
        return;
    }
    auto wrapper = std::make_shared<FlxUIButton>(0, 0, std::string(), nullptr, false, true);
    wrapper->resize(thing->get_width(), thing->get_height());
    copyGeometry(*thing, *wrapper);
    // Without the same scroll factor the invisible button would slide away from the thing as the
    // camera scrolls.
    wrapper->scrollFactor->set(thing->scrollFactor->get_x(), thing->scrollFactor->get_y());
    addToScreen(wrapper);
    list.push_back(std::make_unique<FlxUITooltipEntry>(wrapper, data, thing));
}

void FlxUITooltipManager::remove(const std::shared_ptr<FlxObject>& thing) {
    if (!thing) return;
    const int32_t i = buttonOf(thing.get()) ? findBtn(thing.get()) : findObj(thing.get());
    if (i == -1) return;
    // Must come before the entry leaves the list, since hide() compares i with current and then
    // resets it to -1.
    if (i == current) hide(i);
    std::unique_ptr<FlxUITooltipEntry> e = std::move(list[i]);
    list.erase(list.begin() + i);
    // The shown entry keeps its index name as the list closes up.
    if (current > i) --current;
    if (e->obj && e->btn) {
        // The invisible button was ours: it leaves the screen with the entry.
        std::shared_ptr<FlxSprite> wrapper = e->btn;
        removeFromScreen(wrapper);
        wrapper->destroy();
    }
    e->destroy();
}

void FlxUITooltipManager::clear() {
    while (!list.empty()) {
        list.back()->destroy();
        list.pop_back();
    }
}

int32_t FlxUITooltipManager::findThing(const FlxObject* thing) const {
    if (!thing) return -1;
    const bool isButton = buttonOf(thing) != nullptr;
    for (size_t i = 0; i < list.size(); ++i) {
        const FlxUITooltipEntry& e = *list[i];
        if (e.obj.get() == thing || (isButton && e.btn.get() == thing)) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t FlxUITooltipManager::findBtn(const FlxObject* button) const {
    if (!button) return -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->btn.get() == button) return static_cast<int32_t>(i);
    return -1;
}

int32_t FlxUITooltipManager::findObj(const FlxObject* object) const {
    // The null check matters: entries of buttons hold a null obj, and a null search would match
    // the first of them.
    if (!object) return -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->obj.get() == object) return static_cast<int32_t>(i);
    return -1;
}

bool FlxUITooltipManager::enableTooltipFor(const FlxObject* thing, bool enabled) {
    const int32_t i = findThing(thing);
    if (i == -1) return false;
    list[i]->enabled = enabled;
    return true;
}

void FlxUITooltipManager::stickyTooltipFor(const FlxObject* thing, bool sticky) {
    const int32_t i = findThing(thing);
    if (i != -1) list[i]->sticky = sticky;
}

void FlxUITooltipManager::showTooltipFor(const FlxObject* thing, bool show_) {
    const int32_t i = findThing(thing);
    if (i == -1) return;
    if (show_) {
        // Forgetting the current entry makes show() lay the tooltip out in full instead of just
        // moving it.
        current = -1;
        show(i);
    } else {
        hide(i);
    }
}

// A group with a tooltip of its own answers for itself; without one, its children are asked in
// depth if checkChildren is set. The -1 tests matter because current is -1 too while nothing is
// shown.
bool FlxUITooltipManager::doesCurrentTooltipBelongTo(const FlxObject* thing, bool checkChildren) const {
    if (!thing) return false;
    if (auto* group = dynamic_cast<const FlxUIGroup*>(thing)) {
        const int32_t i = findObj(thing);
        if (i != -1) return i == current;
        if (!checkChildren) return false;
        for (const auto& m : const_cast<FlxUIGroup*>(group)->get_members())
            if (m && doesCurrentTooltipBelongTo(m.get(), true)) return true;
        return false;
    }
    if (dynamic_cast<const FlxUIButton*>(thing)) {
        const int32_t i = findBtn(thing);
        return i != -1 && i == current;
    }
    const int32_t i = findObj(thing);
    return i != -1 && i == current;
}

void FlxUITooltipManager::update(double elapsed) {
    const size_t n = list.size();
    // Both bounds are needed: entries added during the pass wait for the next one, and a list that
    // shrinks meanwhile ends the pass early.
    for (size_t k = 0; k < n && k < list.size(); ++k) {
        const int32_t i = static_cast<int32_t>(k);
        FlxUITooltipEntry& e = *list[k];
        if (!e.enabled) {
            if (i == current) hide(i);
            e.count = 0;
            continue;
        }
        if (e.obj) {
            // The thing may have moved or been hidden since the last pass, so its button is
            // brought in line before the tests below read it.
            copyGeometry(*e.obj, *e.btn);
            e.btn->set_visible(e.obj->visible);
        }
        bool counted = true;
        // A sticky entry skips this, so leaving the button neither hides its tooltip nor resets
        // its time.
        if (!e.sticky && (!e.btn->visible || !e.btnInput || e.btnInput->get_justMousedOut() ||
                          e.btnInput->get_mouseIsOut())) {
            e.count = 0;
            hide(i);
            counted = false;
        }
        if (counted && e.btnInput && e.btnInput->get_mouseIsOver()) e.count += elapsed;
        // Whichever limit is passed first counts: with a manager delay of 0.5 and an entry delay
        // of 0.2, a count of 0.25 is enough. An entry delay of -1 leaves just the manager's.
        const bool due =
            e.count > delay || (e.data && e.data->delay && *e.data->delay >= 0 && e.count > *e.data->delay);
        if (!due) continue;
        if (i != current)
            show(i);
        else if (e.data && e.data->moving.value_or(false))
            show(i);
    }
}

// Has two paths. For the entry already shown it moves the box by the distance its button has gone;
// for another one it sets style, anchor and texts and lays everything out.
void FlxUITooltipManager::show(int32_t i) {
    if (i < 0 || i >= static_cast<int32_t>(list.size()) || !tooltip) return;
    FlxUITooltipEntry& e = *list[i];
    if (!e.btn || !e.btn->visible || (e.obj && !e.obj->visible) || !e.data) return;
    if (i == current) {
        // A button going from x 100 to 104 moves the tooltip by 4, which keeps a flip or fixed
        // position settled earlier.
        const double dx = e.btn->x - lastPosition->get_x();
        const double dy = e.btn->y - lastPosition->get_y();
        lastPosition->set_x(e.btn->x);
        lastPosition->set_y(e.btn->y);
        tooltip->set_x(tooltip->x + dx);
        tooltip->set_y(tooltip->y + dy);
        return;
    }
    current = i;
    TooltipDef& d = *e.data;
    // Filling gaps from the defaults is done once per record and marked in init, so replacing
    // defaultStyle later does not reach a record already shown.
    if (!d.init.value_or(false)) {
        d.style = FlxUITooltip::styleFix(d.style, defaultStyle);
        d.init = true;
    }
    bool autoV = true, autoH = true;
    if (d.style) {
        // The style goes in before the anchor, because set_anchor() reads the border size and
        // colours from it.
        tooltip->set_style(d.style);
        autoV = d.style->autoSizeVertical.value_or(false);
        autoH = d.style->autoSizeHorizontal.value_or(false);
    }
    if (d.anchor)
        tooltip->set_anchor(d.anchor);
    else if (defaultAnchor)
        tooltip->set_anchor(defaultAnchor);
    addToScreen(tooltip);
    const std::string title = d.title.value_or(std::string());
    const std::string body = d.body.value_or(std::string());
    tooltip->show(*e.btn, title, body, autoV, autoH);
    if (_fixedPosition && _fixedPosition->anchor && _fixedPosition->object)
        _fixedPosition->anchor->anchorThing(*tooltip, *_fixedPosition->object);
    // Flips once at most: the second placement is not tested again, even if it still crosses an
    // edge.
    if (autoFlipAnchor && checkAutoFlip(*tooltip, _fixedPosition ? _fixedPosition->anchor : nullptr)) {
        if (_fixedPosition && _fixedPosition->anchor && _fixedPosition->object)
            _fixedPosition->anchor->anchorThing(*tooltip, *_fixedPosition->object);
        else
            tooltip->show(*e.btn, title, body, autoV, autoH, _showTooltipArrow);
    }
    lastPosition->set(e.btn->x, e.btn->y);
}

void FlxUITooltipManager::hide(int32_t i) {
    if (i != current || i == -1) return;
    if (tooltip) {
        tooltip->hide();
        removeFromScreen(tooltip);
    }
    current = -1;
}

bool FlxUITooltipManager::checkAutoFlip(FlxUITooltip& box, AnchorPtr anchor) {
    // Touching the edge still fits. On a screen 800 wide, a box at 750 with a width of 100 ends at
    // 850 and is flipped on x.
    const bool flipX = box.x < 0 || box.x + box.get_width() > FlxG::width;
    const bool flipY = box.y < 0 || box.y + box.get_height() > FlxG::height;
    if (!flipX && !flipY) return false;
    if (!anchor) anchor = box.anchor;
    if (!anchor) return false;
    anchor->getFlipped(flipX, flipY, anchor);
    return true;
}

const std::shared_ptr<TooltipFixedPosition>& FlxUITooltipManager::set_fixedPosition(
    std::shared_ptr<TooltipFixedPosition> value) {
    _fixedPosition = std::move(value);
    if (tooltip && tooltip->visible) show(current);
    return _fixedPosition;
}

bool FlxUITooltipManager::set_showTooltipArrow(bool value) {
    _showTooltipArrow = value;
    if (tooltip && tooltip->visible) {
        if (tooltip->_arrowBkg) tooltip->_arrowBkg->set_visible(value);
        tooltip->_arrow->set_visible(value);
    }
    return value;
}

const FlxCameraListPtr& FlxUITooltipManager::set_cameras(FlxCameraListPtr value) {
    // Has to come before the move below, which empties value.
    if (tooltip) tooltip->set_cameras(value);
    cameras = std::move(value);
    return cameras;
}

// With the list empty and tooltip null, a later update(), show() or hide() does nothing.
void FlxUITooltipManager::destroy() {
    for (auto& e : list) e->destroy();
    list.clear();
    tooltip = nullptr;
    lastPosition = nullptr;
    state = nullptr;
    subState = nullptr;
    defaultAnchor = nullptr;
    defaultStyle = nullptr;
    current = -1;
}

}  // namespace flixel::addons::ui
