// Reading a layout document: indexes, screen region, injects, includes, definitions, defaults,
// variables, modes, groups, the element pass and the end of loading.

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUI9SliceSprite.h"
#include "engine/addons/ui/FlxUIBar.h"
#include "engine/addons/ui/FlxUICheckBox.h"
#include "engine/addons/ui/FlxUIDropDownMenu.h"
#include "engine/addons/ui/FlxUIInputText.h"
#include "engine/addons/ui/FlxUILine.h"
#include "engine/addons/ui/FlxUINumericStepper.h"
#include "engine/addons/ui/FlxUIRadioGroup.h"
#include "engine/addons/ui/FlxUIRegion.h"
#include "engine/addons/ui/FlxUISprite.h"
#include "engine/addons/ui/FlxUITabMenu.h"
#include "engine/addons/ui/FlxUIText.h"
#include "engine/addons/ui/FlxUITileTest.h"
#include "engine/addons/ui/U.h"
#include "engine/addons/ui/UText.h"
#include "engine/core/FlxG.h"
#include "platform/Error.h"
#include "platform/Number.h"
#include "platform/Trace.h"

namespace flixel::addons::ui {

using interfaces::IFlxUIWidget;
using interfaces::IFlxUIWidgetPtr;
using platform::Dynamic;

namespace {

// Injected files may inject others; past this depth an inject is dropped, so a file that injects
// itself ends.
constexpr int32_t kMaxInjectDepth = 16;
// "load_if" blocks inside blocks: deeper ones are dropped rather than recursed into.
constexpr int32_t kMaxBlockDepth = 64;

// Reads a file named by an inject or include; a missing or malformed file gives null with a log
// line naming the element.
Xml readNamedFile(const Xml& element, const std::string& kind) {
    const std::string name = U::xml_name(element);
    // Catches platform::Error and nothing else, so any other exception still ends the load. Both
    // callers take null as "skip this element", which lets the rest of the layout load when one
    // named file is bad.
    try {
        Xml file = U::getXML(name);
        if (!file) TRACE("Layout " + kind + " \"" + name + "\": no such document, skipped");
        return file;
    } catch (const platform::Error& e) {
        TRACE("Layout " + kind + " \"" + name + "\": " + e.what() + ", skipped");
        return Xml();
    }
}

}  // namespace

// Starts from fresh indexes, then goes over the document twice: _loadSub builds and adds the
// widgets, and _postLoad sizes and places them once they exist. The steps before the first pass
// depend on their order, because each reads or removes elements that later steps work on. Null
// data goes straight to _onFinishLoad without _postLoad, so _postLoaded isn't set on that path.
void FlxUI::load(const Xml& data) {
    _group_index.emplace();
    _asset_index.emplace();
    _tag_index.emplace();
    _definition_index.emplace();
    _mode_index.emplace();
    _mode_order.clear();
    // Unlike the other indexes this one survives a reload, so load_if conditions can use variables
    // stored before this call.
    if (!_variable_index) _variable_index.emplace();
    if (!data) {
        _onFinishLoad();
        return;
    }

    // A UI with a _superIndexUI gets no "screen" region of its own. The override is tested before
    // this document's variables are read, so its conditions work with values stored earlier.
    if (!_superIndexUI) {
        auto screen = std::make_shared<FlxUIRegion>(0, 0, FlxG::width, FlxG::height);
        screen->name = "screen";
        addAsset(screen, "screen");
        Xml override_ = data.firstElement("screen_override");
        if (override_ && _loadTest(override_)) {
            _loadPosition(override_, screen);
            screen->set_width(_loadWidth(override_, FlxG::width));
            screen->set_height(_loadHeight(override_, FlxG::height));
        }
    }

    _data = data;
    // Injects come first because what they splice in may be includes, definitions, modes or
    // groups, which the steps below must find. Includes come before the document's own defaults:
    // both write "default:" keys, so the document's entry replaces an included one of the same
    // name.
    _injectFiles(data);
    _includeFiles(data);
    if (data.hasElement("point_size")) _loadPointSize(data);

    for (Xml def : data.elementsNamed("definition")) {
        if (!_loadTest(def)) continue;
        const std::string key = U::xml_name(def);
        // These prefixes name the entries of includes and defaults.
        if (strings::contains(key, "default:") || strings::contains(key, "include:")) continue;
        // Taken out of the document so that the element pass below doesn't try to build it; from
        // here on the index holds it.
        def.detach();
        (*_definition_index)[key] = def;
    }
    for (Xml def : data.elementsNamed("default")) {
        if (!_loadTest(def)) continue;
        def.detach();
        (*_definition_index)["default:" + U::xml_name(def)] = def;
    }
    for (const Xml& var : data.elementsNamed("variable")) {
        // Variables are stored one at a time, so a condition here can use one written further up.
        // The definitions and defaults above were tested before any of these were stored; modes,
        // groups and elements are tested after.
        if (!_loadTest(var)) continue;
        const std::string name_ = U::xml_name(var);
        if (!name_.empty()) (*_variable_index)[name_] = var.get("value");
    }
    for (Xml mode : data.elementsNamed("mode")) {
        if (!_loadTest(mode)) continue;
        const std::string key = U::xml_name(mode);
        // Locale, build and window changes on the mode element itself are settled here, once.
        // Those on its child steps are settled in setMode at each switch.
        Xml changed = applyNodeConditionals(mode);
        mode.detach();
        // A repeated mode name keeps its first place in the order but takes the later content:
        // modes a, b, a give the order a, b with the second a stored. _postLoad walks this order
        // to choose the default mode.
        if (std::find(_mode_order.begin(), _mode_order.end(), key) == _mode_order.end())
            _mode_order.push_back(key);
        (*_mode_index)[key] = changed;
    }
    // Groups are made ahead of the element pass, so an element can name a group that is written
    // after it.
    for (const Xml& g : data.elementsNamed("group")) {
        if (!_loadTest(g)) continue;
        const std::string name_ = U::xml_name(g);
        const std::string custom = g.get("custom");
        FlxUIGroupPtr group_;
        if (!custom.empty())
            group_ = std::dynamic_pointer_cast<FlxUIGroup>(
                getWidgetRequest("ui_get_group:", this, WidgetRequest{Xml(), g, custom}));
        // Reached when no custom group was asked for, and also when the request gave nothing or
        // something that isn't a FlxUIGroup, so the group exists either way.
        if (!group_) group_ = std::make_shared<FlxUIGroup>(0, 0);
        group_->name = name_;
        (*_group_index)[name_] = group_;
        add(group_);
    }

    // Builds what is left in document order. An align or position step met here can work only with
    // widgets built so far, which is why _postLoad goes over the elements again.
    for (const Xml& element : data.elements()) _loadSub(element);
    _postLoad(data);
}

void FlxUI::_injectFiles(const Xml& document) {
    // Xml is a handle, so the edits below change the caller's document; load relies on that, as
    // nothing is returned.
    Xml data = document;
    // Depths of the injects that came in with injected files; those written in the document
    // itself are at depth 0.
    std::vector<std::pair<Xml, int32_t>> depths;
    // Each round removes one inject and puts the file's elements in its place. With children a,
    // inject, b and a file holding x and y, the position is 1, and the result is a, x, y, b.
    // Searching again from the start also finds injects that came in with x or y.
    while (Xml inject = data.firstElement("inject")) {
        int32_t depth = 0;
        for (const auto& [element, d] : depths)
            if (element == inject) depth = d;
        // The position has to be taken before removeChild, since the inject can't be found among
        // the children afterwards.
        const size_t at = [&] {
            std::vector<Xml> children = data.elements();
            return static_cast<size_t>(std::find(children.begin(), children.end(), inject) -
                                       children.begin());
        }();
        data.removeChild(inject);
        // A file that injects itself is expanded at depths 0 to 15, 16 times in all, and the
        // inject at depth 16 is dropped. Removing the inject before this check is what lets the
        // loop end.
        if (depth >= kMaxInjectDepth) {
            TRACE("Layout inject \"" + U::xml_name(inject) + "\": injects nest deeper than " +
                  platform::formatInt(kMaxInjectDepth) + ", dropped");
            continue;
        }
        Xml file = readNamedFile(inject, "inject");
        if (!file) continue;
        size_t index = at;
        for (const Xml& child : file.elements()) {
            // The depth is recorded for the node insertChild returns, because that is the one the
            // next search of the document will find.
            Xml placed = data.insertChild(child, index++);
            if (placed.nodeName() == "inject") depths.emplace_back(placed, depth + 1);
        }
    }
}

// Takes definitions, point_size and defaults from each named file and ignores everything else in
// it, so an include or inject inside an included file isn't followed. When two files define the
// same name, the later one replaces the earlier.
void FlxUI::_includeFiles(const Xml& data) {
    for (const Xml& include : data.elementsNamed("include")) {
        Xml file = readNamedFile(include, "include");
        if (!file) continue;
        // Stored without a load test. A load_if inside such a definition is copied into the
        // element that uses it and is tested there, in _loadThingGetInfo.
        for (Xml def : file.elementsNamed("definition")) {
            def.detach();
            (*_definition_index)["include:" + U::xml_name(def)] = def;
        }
        if (file.hasElement("point_size")) _loadPointSize(file);
        for (Xml def : file.elementsNamed("default")) {
            if (!_loadTest(def)) continue;
            def.detach();
            (*_definition_index)["default:" + U::xml_name(def)] = def;
        }
    }
}

// Builds one element and adds it, or opens a load_if block and does so for its children. The
// iteration argument counts enclosing blocks: those at 0 to 63 are opened, and one at 64 is
// dropped.
void FlxUI::_loadSub(const Xml& data, int32_t iteration) {
    const std::string type = strings::lower(data.nodeName());
    if (type == "load_if") {
        if (iteration >= kMaxBlockDepth) {
            TRACE("Layout \"load_if\" blocks nest deeper than " + platform::formatInt(kMaxBlockDepth) +
                  ", the rest is dropped");
            return;
        }
        if (_loadTest(data))
            for (const Xml& child : data.elements()) _loadSub(child, iteration + 1);
        return;
    }
    const std::string name_ = U::xml_name(data);
    FlxUIGroupPtr target;
    if (data.has("group")) target = getGroup(data.get("group"));
    // _loadThing works on a copy merged with defaults and definitions, while the calls below get
    // the element as written. Null means the element made no widget: it was a step such as align,
    // failed its test or is of a type nobody supplied.
    IFlxUIWidgetPtr thing = _loadThing(type, data);
    if (!thing) return;
    _loadGlobals(data, thing);
    // When two elements share a name, both widgets are added but the index keeps the later one, so
    // lookups by name no longer reach the first.
    if (!name_.empty()) {
        (*_asset_index)[name_] = thing;
        thing->name = name_;
        const std::string tags = U::xml_str(data, "tags");
        // Tags keep their case and blanks.
        if (!tags.empty()) _addTags(strings::split(tags, ","), name_);
    }
    _loadTooltip(thing, data);
    std::shared_ptr<FlxSprite> sprite = interfaces::asSprite(thing);
    // Nothing in load catches this, so such an element ends the whole load.
    if (!sprite)
        throw platform::Error("FlxUI: element <" + data.nodeName() + "> \"" + name_ +
                              "\" is no engine object");
    if (target)
        target->add(sprite);
    else
        add(sprite);
    // A first placement, made while later elements may not exist yet. _postLoadThing puts the
    // widget back to the origin and places it again.
    _loadPosition(data, thing);
}

IFlxUIWidgetPtr FlxUI::_loadThing(const std::string& type, const Xml& data) {
    Xml info = _loadThingGetInfo(data);
    if (!info) return nullptr;
    static const char* const kNothing[] = {"default", "group", "include", "inject", "load_if", "mode"};
    if (type == "align") {
        _alignThing(info, true);
        return nullptr;
    }
    if (type == "change") {
        _changeThing(info);
        return nullptr;
    }
    if (type == "failure") {
        // Removed from the document so that the second pass doesn't meet it. The check waits in
        // _failure_checks until _postLoad has sized and placed everything.
        U::unparentXML(data);
        if (!_failure_checks) _failure_checks.emplace();
        _failure_checks->push_back(info);
        return nullptr;
    }
    if (type == "position") {
        if (IFlxUIWidgetPtr thing = getAsset(U::xml_name(info))) _loadPosition(info, thing);
        return nullptr;
    }
    if (type == "bar") return _loadBar(info);
    if (type == "button") return _loadButton(info);
    if (type == "button_toggle") return _loadButton(info, true, true);
    if (type == "checkbox") return _loadCheckBox(info);
    if (type == "input_text") return _loadInputText(info);
    if (type == "num_stepper" || type == "numeric_stepper" || type == "numstepper")
        return _loadNumericStepper(info);
    if (type == "radio_group") return _loadRadioGroup(info);
    if (type == "dropdown" || type == "dropdown_menu" || type == "pulldown" || type == "pulldown_menu")
        return _loadDropDownMenu(info);
    if (type == "tab_menu") return _loadTabMenu(info);
    if (type == "box") return _loadBox(info);
    if (type == "line") return _loadLine(info);
    if (type == "tile_test") return _loadTileTest(info);
    if (type == "chrome" || type == "nine_slice" || type == "nine_slice_sprite" || type == "nineslice" ||
        type == "nineslicesprite")
        return _load9SliceSprite(info);
    if (type == "region") return _loadRegion(info);
    if (type == "sprite") return _loadSprite(info);
    if (type == "text") return _loadText(info);
    if (type == "layout" || type == "ui") return _loadLayout(info);
    // These names are handled elsewhere or have no widget. They are sorted out here so that
    // getWidgetRequest isn't asked for them.
    for (const char* n : kNothing)
        if (type == n) return nullptr;
    return getWidgetRequest("ui_get:" + type, this, WidgetRequest{info, data, ""});
}

// Merges in layers, where the element's own attributes win over the "default:" entry, and that
// entry wins over the use_def definition. With width 100 in the default and 80 in the definition,
// an element without a width gets 100. Conditionals and the load test run last, so those that come
// from a default or definition count too. Null means the element is not to be loaded.
Xml FlxUI::_loadThingGetInfo(const Xml& data) {
    Xml info = data;
    if (Xml def = getDefinition("default:" + data.nodeName())) {
        info = consolidateData(data, def, true);
        if (!info) info = data;
    }
    const std::string use_def = U::xml_str(info, "use_def", true);
    if (!use_def.empty()) info = consolidateData(info, getDefinition(use_def), false);
    info = applyNodeConditionals(info);
    return _loadTest(info) ? info : Xml();
}

Xml FlxUI::consolidateData(const Xml& data, const Xml& definition, bool combineUniqueChildren) {
    if (!data) return definition;
    if (!definition) return data;
    // The definition is shared by every element that uses it, so the merge goes into a copy.
    Xml copy = U::copyXml(definition);
    copy.setNodeName(data.nodeName());
    for (const auto& [k, v] : data.attributes()) copy.set(k, v);
    // The definition's own name must not pass to the widget: an element without name or id gets an
    // empty one.
    copy.set("name", (data.has("name") || data.has("id")) ? U::xml_name(data) : "");
    for (const Xml& child : data.elements()) {
        const std::string childName = child.nodeName();
        if (combineUniqueChildren) {
            std::vector<Xml> mine = copy.elementsNamed(childName);
            // When both sides have exactly one child of this name, the two become one, with the
            // element's attributes over the definition's.
            if (mine.size() == 1 && data.elementsNamed(childName).size() == 1) {
                for (const auto& [k, v] : child.attributes()) mine[0].set(k, v);
                continue;
            }
        }
        // Each child goes to the front, so the element's children precede the definition's but in
        // reverse: a and b over x give b, a, x.
        copy.insertChild(child, 0);
    }
    return copy;
}

// Searches this UI's own entry, then the _superIndexUI chain including its includes, and last this
// UI's "include:" entry. A definition found up the chain therefore wins over one this UI included.
// The prefix test ends the recursion, as a key that already has "include:" isn't tried again.
Xml FlxUI::getDefinition(const std::string& key, bool recursive) const {
    if (_definition_index) {
        auto it = _definition_index->find(key);
        if (it != _definition_index->end()) return it->second;
    }
    if (recursive && _superIndexUI)
        if (Xml def = _superIndexUI->getDefinition(key, recursive)) return def;
    if (!strings::contains(key, "include:")) return getDefinition("include:" + key, recursive);
    return Xml();
}

// Gives a null Dynamic when there are no param children, but an empty array when there are some
// and each lacks a type or value.
Dynamic FlxUI::getParams(const Xml& data) {
    if (!data.hasElement("param")) return Dynamic();
    std::vector<std::pair<int32_t, Dynamic>> list;
    for (const Xml& param : data.elementsNamed("param")) {
        if (!param.has("type") || !param.has("value")) continue;
        const std::string type = U::xml_str(param, "type", true);
        const std::string text = param.get("value");
        const int32_t sort = U::xml_i(param, "sort", -1);
        Dynamic value;
        if (type == "bool" || type == "boolean") {
            value = U::boolify(text);
        } else if (type == "color" || type == "hex") {
            std::optional<util::FlxColor> c = util::FlxColor::fromString(text);
            if (!c) throw platform::Error("U.parseHex() unable to parse hex String " + text);
            // The colour keeps its bits but becomes signed: 0xFFFF0000 is stored as -65536.
            value = static_cast<int32_t>(static_cast<uint32_t>(*c));
        } else if (type == "float") {
            value = platform::parseFloat(text);
        } else if (type == "int") {
            // Text that is no integer leaves a null value, which is still added, so the parameters
            // after it keep their places.
            if (std::optional<int32_t> i = platform::parseInt(text)) value = *i;
        } else {
            value = text;
        }
        list.emplace_back(sort, std::move(value));
    }
    // The sort must be stable: parameters without a sort attribute share -1 and keep their
    // document order.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return sortParams(a.first, b.first) < 0; });
    platform::DynamicArray out;
    out.reserve(list.size());
    for (auto& [sort, value] : list) out.push_back(std::move(value));
    return Dynamic::array(std::move(out));
}

// The order matters: the default mode is applied over finished positions, and failure checks judge
// the result of that. The first mode in document order marked is_default is used, and the first
// check that fails sets failed and stops the rest.
void FlxUI::_postLoad(const Xml& data) {
    _postLoaded = true;
    for (const Xml& element : data.elements()) _postLoadThing(strings::lower(element.nodeName()), element);
    for (const std::string& key : _mode_order) {
        auto it = _mode_index->find(key);
        if (it != _mode_index->end() && U::xml_bool(it->second, "is_default")) {
            setMode(key);
            break;
        }
    }
    if (_failure_checks) {
        for (const Xml& check : *_failure_checks) {
            if (_checkFailure(check)) {
                failed = true;
                break;
            }
        }
        _failure_checks.reset();
    }
    _onFinishLoad();
}

void FlxUI::_postLoadThing(const std::string& type, const Xml& data, int32_t iteration) {
    if (type == "load_if") {
        if (iteration < kMaxBlockDepth && _loadTest(data))
            for (const Xml& child : data.elements())
                _postLoadThing(strings::lower(child.nodeName()), child, iteration + 1);
        return;
    }
    if (!_loadTest(data)) return;
    const std::string name_ = U::xml_name(data);
    IFlxUIWidgetPtr thing = getAsset(name_);
    const bool isGroup = type == "group";
    if (isGroup) thing = getGroup(name_);
    // Align and change already ran in the first pass; they run again here because widgets written
    // after them now exist.
    if (type == "align") _alignThing(data);
    if (type == "change") _changeThing(data);
    if (type == "position") {
        if (thing) _loadPosition(data, thing);
        return;
    }
    if (type == "cursor") _loadCursor(data);
    if (!thing) return;
    if (!isGroup) {
        std::shared_ptr<FlxSprite> sprite = interfaces::asSprite(thing);
        if (!sprite)
            throw platform::Error("FlxUI: element <" + data.nodeName() + "> \"" + name_ +
                                  "\" is no engine object");
        if (dynamic_cast<interfaces::IResizable*>(thing.get())) {
            std::optional<double> ww = _getDataSize("w", data.get("width"), 0);
            // A size of 0 or equal to the present one means nothing to do on that axis.
            if (*ww == 0 || *ww == sprite->get_width()) ww.reset();
            std::optional<double> hh = _getDataSize("h", data.get("height"), 0);
            if (*hh == 0 || *hh == sprite->get_height()) hh.reset();
            if (std::optional<MaxMinSize> bounds = calcMaxMinSize(data)) {
                // An explicit size is clamped and then used as both minimum and maximum, which
                // forces it. Width 300 with max_width 250 gives 250 for both. If the minimum is
                // above the maximum, the maximum wins because it is tested last.
                if (ww) {
                    if (bounds->min_width && *ww < *bounds->min_width) ww = bounds->min_width;
                    if (bounds->max_width && *ww > *bounds->max_width) ww = bounds->max_width;
                    bounds->min_width = bounds->max_width = ww;
                }
                if (hh) {
                    if (bounds->min_height && *hh < *bounds->min_height) hh = bounds->min_height;
                    if (bounds->max_height && *hh > *bounds->max_height) hh = bounds->max_height;
                    bounds->min_height = bounds->max_height = hh;
                }
                _resizeThing(thing, *bounds);
            }
        }
        // Clears what the first pass set, so that this placement starts from the origin and
        // doesn't build on the earlier one.
        sprite->set_x(0);
        sprite->set_y(0);
        _loadPosition(data, thing);
    }
    const std::string send_to = U::xml_str(data, "send_to", true);
    if (send_to == "back" || send_to == "bottom") _sendTo(thing, -1);
    if (send_to == "front" || send_to == "top") _sendTo(thing, 1);
    // A nested UI whose own _postLoad has already run is left alone, so it isn't finished a second
    // time.
    if (!isGroup)
        if (auto nested = std::dynamic_pointer_cast<FlxUI>(thing); nested && !nested->_postLoaded)
            nested->getEvent("post_load", this, Dynamic(), Dynamic());
}

}  // namespace flixel::addons::ui
