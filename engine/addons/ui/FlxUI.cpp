/*
 * Keeps a layout's registry of named widgets, groups, tags and variables, and connects the layout
 * to its event receiver and to the active state. Lookups try the layout's own index first and may
 * then climb through _superIndexUI, so a nested layout can shadow its parent's names. Instance
 * events go up through _ptr, whereas the helpers built on getLeafUIState address the innermost
 * open state. Focus changes and a new tongue travel the other way, down through the group members
 * and into nested layouts. destroy drops the indexes and links before the base class tears down
 * the members.
 */
#include "engine/addons/ui/FlxUI.h"

#include <algorithm>
#include <cctype>

#include "engine/addons/ui/FlxUIDropDownMenu.h"
#include "engine/addons/ui/U.h"
#include "engine/addons/ui/interfaces/IFlxUIClickable.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxState.h"
#include "engine/core/FlxSubState.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"

namespace flixel::addons::ui {

using interfaces::IFlxUIWidget;
using interfaces::IFlxUIWidgetPtr;
using platform::Dynamic;

FlxUI::FlxUI(const Xml& data, interfaces::IEventGetter* ptr, FlxUI* superIndex,
             std::shared_ptr<interfaces::IFireTongue> tongue, const std::string&,
             const std::optional<Variables>& uiVars)
    : FlxUIGroup(0, 0) {
    _ptr_tongue = std::move(tongue);
    _ptr = ptr;
    if (superIndex) setSuperIndex(superIndex);
    if (uiVars) _variable_index = *uiVars;
    // Loading comes last, so it starts with the receiver, parent index, tongue and variables
    // already in place.
    if (data) load(data);
}

FlxUI::~FlxUI() = default;

void FlxUI::_onFinishLoad() {
    if (_ptr) _ptr->getEvent("finish_load", this, Dynamic(), Dynamic());
}

// The child gets this layout as both event receiver and parent index, so its events pass through
// here and its recursive lookups continue here. Both are raw pointers, so the child must not use
// them once this layout is gone.
FlxUIPtr FlxUI::createUI(const Xml& data) {
    return std::make_shared<FlxUI>(data, this, this, _ptr_tongue, liveFilePath.value_or(""), std::nullopt);
}

// --- registry ---

bool FlxUI::addAsset(const IFlxUIWidgetPtr& asset, const std::string& key, const std::string& group_name,
                     bool recursive) {
    if (!_asset_index) _asset_index.emplace();
    // Only this layout's own index is checked. A key used by a parent is accepted and hides the
    // parent's widget from lookups that start here.
    if (_asset_index->count(key) != 0) return false;
    FlxUIGroupPtr g = getGroup(group_name, recursive);
    std::shared_ptr<FlxSprite> sprite = interfaces::asSprite(asset);
    // An unknown group name is no failure: the sprite becomes a direct member of the layout
    // instead.
    if (g)
        g->add(sprite);
    else
        add(sprite);
    (*_asset_index)[key] = asset;
    return true;
}

IFlxUIWidgetPtr FlxUI::getAsset(const std::string& key, bool recursive) const {
    if (_asset_index) {
        auto it = _asset_index->find(key);
        // A key stored with a null widget ends the search here too; the parent is not asked.
        // hasAsset agrees, since it tests the key and not the widget.
        if (it != _asset_index->end()) return it->second;
    }
    if (recursive && _superIndexUI) return _superIndexUI->getAsset(key, recursive);
    return nullptr;
}

bool FlxUI::hasAsset(const std::string& key, bool recursive) const {
    if (_asset_index && _asset_index->count(key) != 0) return true;
    if (recursive && _superIndexUI) return _superIndexUI->hasAsset(key, recursive);
    return false;
}

FlxUIGroupPtr FlxUI::getGroup(const std::string& key, bool recursive) const {
    if (_group_index) {
        auto it = _group_index->find(key);
        if (it != _group_index->end()) return it->second;
    }
    if (recursive && _superIndexUI) return _superIndexUI->getGroup(key, recursive);
    return nullptr;
}

// A given widget takes precedence over the key, which is looked up only when thing is null. The
// search covers this layout's own named groups, so a widget added directly to the layout yields
// null.
FlxUIGroupPtr FlxUI::getAssetGroup(const std::string& key, const IFlxUIWidgetPtr& thing) const {
    IFlxUIWidgetPtr widget = thing;
    if (!widget && key.empty()) return nullptr;
    if (!widget) widget = getAsset(key);
    if (!widget || !_group_index) return nullptr;
    std::shared_ptr<FlxSprite> sprite = interfaces::asSprite(widget);
    for (const auto& [name_, g] : *_group_index)
        if (g && sprite && g->hasThis(sprite)) return g;
    return nullptr;
}

std::vector<IFlxUIWidgetPtr> FlxUI::getAllAssets() const {
    std::vector<IFlxUIWidgetPtr> out;
    if (_asset_index)
        for (const auto& [name_, w] : *_asset_index) out.push_back(w);
    return out;
}

// Walks the index in the same order as getAllAssets, so the two results match position by position
// while the registry stays unchanged.
std::vector<std::string> FlxUI::getAssetKeys() const {
    std::vector<std::string> out;
    if (_asset_index)
        for (const auto& [name_, w] : *_asset_index) out.push_back(name_);
    return out;
}

// An unknown tag gives nullopt, while a known tag whose names no longer resolve gives an empty
// list. Tags store names and are resolved at each call, so a widget put in by replaceAsset appears
// under the old one's tags.
std::optional<std::vector<IFlxUIWidgetPtr>> FlxUI::getAssetsWithTag(const std::string& tag) const {
    if (!_tag_index) return std::nullopt;
    auto it = _tag_index->find(tag);
    if (it == _tag_index->end() || it->second.empty()) return std::nullopt;
    std::vector<IFlxUIWidgetPtr> out;
    for (const std::string& name_ : it->second)
        if (IFlxUIWidgetPtr w = getAsset(name_)) out.push_back(w);
    return out;
}

void FlxUI::_addTags(const std::vector<std::string>& tags, const std::string& name_) {
    if (!_tag_index) _tag_index.emplace();
    for (const std::string& tag : tags) {
        auto& names = (*_tag_index)[tag];
        if (std::find(names.begin(), names.end(), name_) == names.end()) names.push_back(name_);
    }
}

// Swaps a widget under its existing key, looking in this layout's own index and not in a parent's.
// Null comes back for an unknown key and also after a swap that destroyed the old widget;
// otherwise the caller receives the old widget.
IFlxUIWidgetPtr FlxUI::replaceAsset(const std::string& key, const IFlxUIWidgetPtr& replace, bool center_x,
                                    bool center_y, bool destroy_old) {
    IFlxUIWidgetPtr old = getAsset(key, false);
    if (!old) return nullptr;
    std::shared_ptr<FlxSprite> oldSprite = interfaces::asSprite(old);
    std::shared_ptr<FlxSprite> newSprite = interfaces::asSprite(replace);
    if (oldSprite && newSprite) {
        // Centring shifts by half the size difference: an old sprite at x 100 and 80 wide,
        // replaced by one 60 wide, puts the new one at 100 + (80 - 60) * 0.5 = 110.
        newSprite->set_x(center_x ? oldSprite->x + (oldSprite->get_width() - newSprite->get_width()) * 0.5
                                  : oldSprite->x);
        newSprite->set_y(center_y ? oldSprite->y + (oldSprite->get_height() - newSprite->get_height()) * 0.5
                                  : oldSprite->y);
    }
    // This must precede the destroy below, so that the group no longer holds the old sprite by
    // then.
    replaceInGroup(oldSprite, newSprite);
    (*_asset_index)[key] = replace;
    if (destroy_old) {
        if (oldSprite) oldSprite->destroy();
        return nullptr;
    }
    return old;
}

namespace {

// Puts the replacement in the old sprite's slot; true when the slot was found.
bool replaceInMembers(group::FlxTypedGroup<FlxSprite>& g, const std::shared_ptr<FlxSprite>& old,
                      const std::shared_ptr<FlxSprite>& replace, bool splice) {
    for (size_t i = 0; i < g.members.size(); ++i) {
        if (g.members[i] != old) continue;
        // A null replacement means plain removal. Either call may change members, so the loop
        // returns at once instead of going on.
        if (replace)
            g.replace(old, replace);
        else
            g.remove(old, splice);
        return true;
    }
    return false;
}

}  // namespace

void FlxUI::replaceInGroup(const std::shared_ptr<FlxSprite>& old, const std::shared_ptr<FlxSprite>& replace,
                           bool splice) {
    if (!old) return;
    // Named groups are tried first and the first hit ends the search; the layout's direct members
    // are the last resort.
    if (_group_index)
        for (const auto& [name_, g] : *_group_index)
            if (g && g->group && replaceInMembers(*g->group, old, replace, splice)) return;
    if (group) replaceInMembers(*group, old, replace, splice);
}

// --- events ---

void FlxUI::getEvent(const std::string& name_, IFlxUIWidget* sender, const Dynamic& data,
                     const Dynamic& params) {
    if (!_ptr) return;
    _ptr->getEvent(name_, sender, data, params);
    // Other events stop after going up. Only "post_load" is also sent down to nested layouts, and
    // the flag breaks the cycle that follows: a child made by createUI passes the event back to
    // this layout, which must not start the loop again.
    if (name_ != "post_load" || !_asset_index || _passingPostLoad) return;
    _passingPostLoad = true;
    // Copy first: a receiver may change the registry.
    std::vector<IFlxUIWidgetPtr> assets = getAllAssets();
    for (const IFlxUIWidgetPtr& w : assets)
        if (auto nested = std::dynamic_pointer_cast<FlxUI>(w))
            nested->getEvent("post_load", sender, data, Dynamic());
    _passingPostLoad = false;
}

Dynamic FlxUI::getRequest(const std::string& name_, IFlxUIWidget* sender, const Dynamic& data,
                          const Dynamic& params) {
    if (!_ptr) return Dynamic();
    return _ptr->getRequest(name_, sender, data, params);
}

IFlxUIWidgetPtr FlxUI::getWidgetRequest(const std::string& name_, IFlxUIWidget* sender,
                                        const WidgetRequest& request) {
    if (!_ptr) return nullptr;
    return _ptr->getWidgetRequest(name_, sender, request);
}

// Follows subState down to the innermost open state. The result is null when that state does not
// implement IFlxUIState, even if one beneath it does; the helpers below then do nothing or return
// their defaults.
interfaces::IFlxUIState* FlxUI::getLeafUIState() {
    std::shared_ptr<FlxState> leaf = FlxG::get_state();
    if (!leaf) return nullptr;
    while (leaf->subState) leaf = leaf->subState;
    return dynamic_cast<interfaces::IFlxUIState*>(leaf.get());
}

void FlxUI::event(const std::string& name, IFlxUIWidget* sender, const Dynamic& data, const Dynamic& params) {
    if (interfaces::IFlxUIState* leaf = getLeafUIState()) leaf->getEvent(name, sender, data, params);
}

Dynamic FlxUI::request(const std::string& name, IFlxUIWidget* sender, const Dynamic& data,
                       const Dynamic& params) {
    if (interfaces::IFlxUIState* leaf = getLeafUIState()) return leaf->getRequest(name, sender, data, params);
    return Dynamic();
}

void FlxUI::forceFocus(bool focused, const IFlxUIWidgetPtr& thing) {
    if (interfaces::IFlxUIState* leaf = getLeafUIState()) leaf->forceFocus(focused, thing);
}

std::shared_ptr<interfaces::IFireTongue> FlxUI::__getTongue() {
    if (interfaces::IFlxUIState* leaf = getLeafUIState()) return leaf->get_tongue();
    return nullptr;
}

bool FlxUI::get_isRoot() const {
    interfaces::IFlxUIState* leaf = getLeafUIState();
    // The cast converts the leaf to the same base type as _ptr, so that both pointers refer to the
    // same subobject when compared.
    return _ptr != nullptr && leaf != nullptr && _ptr == static_cast<interfaces::IEventGetter*>(leaf);
}

// --- focus, translation, text ---

IFlxUIWidgetPtr FlxUI::set_focus(IFlxUIWidgetPtr widget) {
    // The old focus is released before the new one is set. In the reverse order, moving from one
    // drop-down to another would lift the suppression the new menu had just applied.
    if (_focus) onFocusLost(_focus);
    _focus = std::move(widget);
    if (_focus) onFocus(_focus);
    return _focus;
}

// Only an open drop-down menu silences the other widgets: every clickable of the layout, inside
// groups and nested layouts too, skips its input until the menu lets the focus go.
void FlxUI::onFocus(const IFlxUIWidgetPtr& widget) {
    if (!dynamic_cast<FlxUIDropDownMenu*>(widget.get()) || !group) return;
    std::vector<std::shared_ptr<FlxSprite>> members = group->members;
    for (const auto& m : members) setWidgetSuppression(m, widget.get(), true);
}

void FlxUI::onFocusLost(const IFlxUIWidgetPtr& widget) {
    if (!dynamic_cast<FlxUIDropDownMenu*>(widget.get()) || !group) return;
    std::vector<std::shared_ptr<FlxSprite>> members = group->members;
    // Null exempts no widget, so the flag is cleared on the menu as well.
    for (const auto& m : members) setWidgetSuppression(m, nullptr, false);
}

void FlxUI::setWidgetSuppression(const std::shared_ptr<FlxSprite>& asset, IFlxUIWidget* butNotThisOne,
                                 bool suppressed) {
    if (!asset) return;
    if (auto* clickable = dynamic_cast<interfaces::IFlxUIClickable*>(asset.get())) {
        // The null test matters when lifting: a clickable that is not an IFlxUIWidget casts to
        // null, equals the null passed by onFocusLost, and would otherwise stay suppressed.
        if (dynamic_cast<IFlxUIWidget*>(asset.get()) != butNotThisOne || butNotThisOne == nullptr)
            clickable->set_skipButtonUpdate(suppressed);
        // A clickable is treated as one unit; if it is also a group, its members are not visited.
        return;
    }
    if (auto g = std::dynamic_pointer_cast<FlxUIGroup>(asset)) {
        if (!g->group) return;
        // Iterating over a copy keeps the loop valid should a setter change the group.
        std::vector<std::shared_ptr<FlxSprite>> members = g->group->members;
        for (const auto& m : members) setWidgetSuppression(m, butNotThisOne, suppressed);
    }
}

std::shared_ptr<interfaces::IFireTongue> FlxUI::set_tongue(std::shared_ptr<interfaces::IFireTongue> tongue) {
    _ptr_tongue = std::move(tongue);
    if (group) _tongueSet(group->members, _ptr_tongue);
    return _ptr_tongue;
}

void FlxUI::_tongueSet(const std::vector<std::shared_ptr<FlxSprite>>& list,
                       const std::shared_ptr<interfaces::IFireTongue>& tongue) {
    for (const auto& m : list) {
        // A nested layout is a FlxUIGroup too, so it has to be tested first; the group branch
        // would reach its members without updating its own tongue pointer.
        if (auto nested = std::dynamic_pointer_cast<FlxUI>(m))
            nested->set_tongue(tongue);
        else if (auto g = std::dynamic_pointer_cast<FlxUIGroup>(m); g && g->group)
            _tongueSet(g->group->members, tongue);
    }
}

std::string FlxUI::getText(const std::string& flag, const std::string& context, bool safe,
                           const std::string& code) const {
    std::string text;
    if (_ptr_tongue)
        text = _ptr_tongue->get(flag, context, safe);
    else if (getTextFallback)
        text = getTextFallback(flag, context, safe);
    else
        return flag;
    return formatFromCode(text, code);
}

// Asks the active state's tongue and not _ptr_tongue, so the answer can change with the open
// state. Without a tongue the given name is used unchanged.
std::string FlxUI::font(const std::string& str, const std::string& style, const std::string& extension) {
    std::shared_ptr<interfaces::IFireTongue> tongue = __getTongue();
    return U::font(tongue ? tongue->getFont(str) : str, style, extension);
}

int32_t FlxUI::fontSize(const std::string& str, int32_t size) {
    std::shared_ptr<interfaces::IFireTongue> tongue = __getTongue();
    return tongue ? tongue->getFontSize(str, size) : size;
}

std::string FlxUI::fontStr(const std::string& str, const std::string& style) {
    std::shared_ptr<interfaces::IFireTongue> tongue = __getTongue();
    return U::fontStr(tongue ? tongue->getFont(str) : str, style);
}

// Works byte by byte and leaves the text alone for an unlisted code. From "new game", "u" makes
// "NEW GAME", "fu" makes "New game" and "fu_" makes "New Game".
std::string FlxUI::formatFromCode(const std::string& text, const std::string& code) {
    // The cast is required: toupper and tolower are undefined for negative char values other than
    // EOF, which bytes above 127 can be.
    auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
    auto lowerc = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    std::string out = text;
    if (code == "u") {
        std::transform(out.begin(), out.end(), out.begin(), upper);
    } else if (code == "l") {
        std::transform(out.begin(), out.end(), out.begin(), lowerc);
    } else if (code == "fu") {
        if (!out.empty()) out[0] = upper(out[0]);
    } else if (code == "fu_") {
        for (size_t i = 0; i < out.size(); ++i)
            if (i == 0 || out[i - 1] == ' ') out[i] = upper(out[i]);
    }
    return out;
}

// --- parent, variables, mode ---

void FlxUI::setVariable(const std::string& key, const std::string& value) {
    // Writes to this layout alone; a parent's variable of the same name is hidden from lookups
    // starting here, not changed.
    if (!_variable_index) _variable_index.emplace();
    (*_variable_index)[key] = value;
}

std::optional<std::string> FlxUI::getVariable(const std::string& key, bool recursive) const {
    if (_variable_index) {
        auto it = _variable_index->find(key);
        if (it != _variable_index->end()) return it->second;
    }
    if (recursive && _superIndexUI) return _superIndexUI->getVariable(key, recursive);
    return std::nullopt;
}

const std::string& FlxUI::set_currMode(const std::string& mode) {
    setMode(mode);
    // Returns what setMode left in _curr_mode, not the argument.
    return _curr_mode;
}

// --- clean-up and life cycle ---

void FlxUI::cleanup() {
    // Removes the listed bitmaps from the shared cache by key. The list itself is dropped
    // afterwards, so addToCleanup ignores further keys until a new list exists.
    if (_assetsToCleanUp && FlxG::bitmap)
        for (const std::string& key : *_assetsToCleanUp) FlxG::bitmap->removeByKey(key);
    _assetsToCleanUp.reset();
    _scaledAssets.reset();
}

void FlxUI::addToCleanup(const std::string& key) {
    if (!_assetsToCleanUp) return;
    if (std::find(_assetsToCleanUp->begin(), _assetsToCleanUp->end(), key) == _assetsToCleanUp->end())
        _assetsToCleanUp->push_back(key);
}

void FlxUI::destroy() {
    _group_index.reset();
    _asset_index.reset();
    _tag_index.reset();
    _definition_index.reset();
    _variable_index.reset();
    _mode_index.reset();
    // With _ptr cleared, events and requests that arrive during the base teardown or later return
    // at once.
    _ptr = nullptr;
    _superIndexUI = nullptr;
    _ptr_tongue = nullptr;
    cursorLists.reset();
    _failure_checks.reset();
    _assetsToCleanUp.reset();
    _scaledAssets.reset();
    _focus = nullptr;
    FlxUIGroup::destroy();
}

void FlxUI::update(double elapsed) {
    if (do_safe_input_delay) {
        // Counts the global frame time, not the elapsed argument, and the comparison is strict.
        // From 0, with a delay of 0.5 and frames of 0.25, the first two updates are skipped and
        // the third, at 0.75, ends the delay and updates the members in the same call.
        _safe_input_delay_elapsed += FlxG::elapsed;
        if (_safe_input_delay_elapsed > safe_input_delay_time)
            do_safe_input_delay = false;
        else
            return;
    }
    FlxUIGroup::update(elapsed);
}

}  // namespace flixel::addons::ui
