// Modes of a layout, node changes per locale, build and window, and the load conditions.

#include <cmath>

#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/U.h"
#include "engine/addons/ui/UText.h"
#include "engine/core/FlxG.h"
#include "platform/Number.h"

namespace flixel::addons::ui {

using interfaces::IFlxUIWidgetPtr;

void FlxUI::setMode(const std::string& mode_id, const std::string& target_id) {
    // Choosing the current mode again does nothing, so its steps aren't repeated.
    if (mode_id == _curr_mode) return;
    Xml mode = getMode(mode_id);
    // Recorded before the steps run, so a call for the same mode made during them returns at once.
    // It is also recorded when no such mode is found.
    _curr_mode = mode_id;
    if (!target_id.empty()) {
        if (auto nested = std::dynamic_pointer_cast<FlxUI>(getAsset(target_id))) nested->setMode(mode_id);
        return;
    }
    if (!mode) return;
    for (const Xml& child : mode.elements()) {
        // Settled at each switch, so a step follows the locale and window size of that moment.
        Xml step = applyNodeConditionals(child);
        // Has three states: without an active attribute it stays empty, and showThing then changes
        // visibility but leaves the active flag as it was.
        std::optional<bool> active_;
        if (!U::xml_str(step, "active", true).empty()) active_ = U::xml_bool(step, "active");
        if (!_loadTest(step)) continue;
        const std::string type = step.nodeName();
        if (type == "align") {
            _alignThing(step);
        } else if (type == "change") {
            _changeThing(step);
        } else if (type == "hide") {
            showThing(U::xml_name(step), false, active_);
        } else if (type == "position") {
            if (IFlxUIWidgetPtr thing = getAsset(U::xml_name(step))) _loadPosition(step, thing);
        } else if (type == "show") {
            showThing(U::xml_name(step), true, active_);
        }
    }
}

// A mode found through _superIndexUI is still carried out by the caller, so its steps act on
// widgets looked up from this UI.
Xml FlxUI::getMode(const std::string& key, bool recursive) const {
    if (_mode_index) {
        auto it = _mode_index->find(key);
        if (it != _mode_index->end()) return it->second;
    }
    if (recursive && _superIndexUI) return _superIndexUI->getMode(key, true);
    return Xml();
}

// The key is one name, a comma-separated list, or "*" for each asset key. A group is tried only if
// no asset of that name was found.
void FlxUI::showThing(const std::string& key, bool visibility, std::optional<bool> active_) {
    auto showOne = [&](const std::string& name_) {
        if (auto* basic = dynamic_cast<FlxBasic*>(getAsset(name_).get())) {
            basic->set_visible(visibility);
            if (active_) basic->set_active(*active_);
        } else if (FlxUIGroupPtr g = getGroup(name_)) {
            g->set_visible(visibility);
            if (active_) g->set_active(*active_);
        }
    };
    if (strings::contains(key, ",")) {
        for (const std::string& name_ : strings::split(key, ",")) showOne(name_);
    } else if (key == "*") {
        for (const std::string& name_ : getAssetKeys())
            if (name_ != "*") showThing(name_, visibility, active_);
    } else {
        showOne(key);
    }
}

// Without a conditional child the same handle comes back, not a copy, so callers must not edit the
// result freely. Otherwise the changes go into a copy and the stored element keeps its original
// values for the next call. They run in the order below and later ones win: width 100 from locale
// and 120 from window gives 120.
Xml FlxUI::applyNodeConditionals(const Xml& info) {
    if (!info.hasElement("locale") && !info.hasElement("quarndef") && !info.hasElement("dorndef") &&
        !info.hasElement("window"))
        return info;
    Xml copy = U::copyXml(info);
    if (copy.hasElement("locale")) copy = applyNodeChanges(copy, "locale");
    // The build-definition changes are written under either name.
    if (copy.hasElement("quarndef")) copy = applyNodeChanges(copy, "quarndef");
    if (copy.hasElement("dorndef")) copy = applyNodeChanges(copy, "dorndef");
    if (copy.hasElement("window")) copy = applyNodeChanges(copy, "window");
    return copy;
}

// Writes into the element it is given, so it must be handed a copy. Each child of the given kind
// whose name matches has its change attributes set on the element, a later match replacing an
// earlier one.
Xml FlxUI::applyNodeChanges(const Xml& element, const std::string& nodeName) {
    Xml data = element;
    std::string compare;
    if (nodeName == "locale") {
        if (!_ptr_tongue) return data;
        compare = strings::lower(_ptr_tongue->get_locale());
    } else if (nodeName == "window") {
        // The name must match exactly; a 1280 by 720 window is written "1280,720".
        compare = platform::formatInt(FlxG::width) + "," + platform::formatInt(FlxG::height);
    }
    const bool buildDefine = nodeName == "quarndef" || nodeName == "dorndef";
    for (const Xml& child : data.elementsNamed(nodeName)) {
        const std::string cname = U::xml_name(child);
        // Build definitions have no single current value, so each child is compared with its own
        // name if that definition is set.
        if (buildDefine) compare = U::checkQuarndef(cname) ? cname : "";
        if (cname != compare) continue;
        for (const Xml& change : child.elementsNamed("change"))
            for (const auto& [k, v] : change.attributes()) data.set(k, v);
    }
    return data;
}

// --- load conditions ---

bool FlxUI::_loadTest(const Xml& data) {
    if (!data) return false;
    if (data.nodeName() == "load_if" && !_loadTestSub(data)) return false;
    // A load_if without content is a condition on its parent, and each one must hold. One with
    // content is a block of its own and doesn't affect the parent.
    for (const Xml& child : data.elementsNamed("load_if"))
        if (!child.hasChildNodes() && !_loadTestSub(child)) return false;
    return true;
}

// Each test that is present must come out as the "is" attribute says. With is="false" every one of
// them must fail; it isn't enough that one does.
bool FlxUI::_loadTestSub(const Xml& data) {
    const bool want = U::xml_bool(data, "is", true);
    const double ratio = U::xml_f(data, "aspect_ratio", -1);
    if (ratio != -1) {
        // The casts prevent integer division, which would turn 1280 / 720 into 1 instead of about
        // 1.78.
        const double screen = static_cast<double>(FlxG::width) / static_cast<double>(FlxG::height);
        const double diff = std::abs(screen - ratio);
        bool met = true;
        // Comparisons with a tolerance that is no number are false, so such a test is met.
        if (data.has("tolerance")) {
            if (diff > U::xml_f(data, "tolerance")) met = false;
        } else if (data.has("tolerance_plus") || data.has("tolerance_minus")) {
            // Here -1 means no limit on that side. For ratio 1.6 on a 1280 by 720 screen the
            // difference is about 0.18, so tolerance_plus 0.1 fails the test, while
            // tolerance_minus alone doesn't apply.
            const double plus = U::xml_f(data, "tolerance_plus", -1);
            const double minus = U::xml_f(data, "tolerance_minus", -1);
            if (screen > ratio && plus != -1 && diff > plus) met = false;
            if (screen < ratio && minus != -1 && diff > minus) met = false;
        }
        if (met != want) return false;
    }
    if (math::FlxPointPtr res = U::xml_pt(data, "resolution")) {
        math::FlxPointPtr tol = U::xml_pt(data, "tolerance");
        // Without a tolerance the size must match exactly. The limit itself still passes: 1270
        // against 1280 with a tolerance of 10 is met.
        const double tx = tol ? tol->get_x() : 0, ty = tol ? tol->get_y() : 0;
        bool met = true;
        if (std::abs(res->get_x() - FlxG::width) > tx)
            met = false;
        else if (std::abs(res->get_y() - FlxG::height) > ty)
            met = false;
        if (met != want) return false;
    }
    // The build definition is named by either attribute.
    std::string define = U::xml_str(data, "quarndef", true);
    if (define.empty()) define = U::xml_str(data, "dorndef", true);
    if (!define.empty()) {
        // With value="false" the test is met when the definition is not set.
        const bool met = U::checkQuarndef(define) == U::xml_bool(data, "value", true);
        if (met != want) return false;
    }
    const std::string variable = U::xml_str(data, "variable");
    if (!variable.empty()) {
        std::optional<VarValue> parsed = parseVarValue(variable);
        // An expression that parseVarValue can't split counts as met.
        const bool met = !parsed || checkVariable(parsed->variable, parsed->value,
                                                  U::xml_str(data, "type", true, "string"), parsed->op);
        if (met != want) return false;
    }
    return true;
}

std::optional<FlxUI::VarValue> FlxUI::parseVarValue(const std::string& varString) {
    static const char* const kOperators[] = {"==", "=", "!=", "!==", "<", ">", "<=", ">="};
    std::string op;
    // Short operators are contained in longer ones, so the longest found is used: "a<=5" contains
    // "=", "<" and "<=", and is split at "<=".
    for (const char* o : kOperators)
        if (strings::contains(varString, o) && std::string(o).size() > op.size()) op = o;
    if (op.empty()) return std::nullopt;
    std::vector<std::string> parts = strings::split(varString, op);
    // More than one occurrence of the operator, as in "a=b=c", gives no result.
    if (parts.size() != 2) return std::nullopt;
    return VarValue{parts[0], parts[1], op};
}

bool FlxUI::checkVariable(const std::string& key, const std::string& value, const std::string& type,
                          const std::string& op, bool recursive) const {
    // A variable that isn't set is compared as empty text.
    std::optional<std::string> current = getVariable(key, recursive);
    return U::compareStringVars(current.value_or(""), value, type, op);
}

}  // namespace flixel::addons::ui
