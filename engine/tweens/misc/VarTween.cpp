/*
 * Drives numeric fields of an object through reflection, from the values they hold when the tween
 * starts acting to their targets. tween() resolves each dotted path to a holder object and field
 * accessor, leaving the start values as NaN. The first update past the delay replaces that NaN
 * with the real number, and updates from then on write start plus range times the eased scale. The
 * NaN in the first entry stands for the whole list, so entries must be captured together.
 */
#include "engine/tweens/misc/VarTween.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "platform/Error.h"

namespace flixel::tweens::misc {

namespace {

[[noreturn]] void missingField(const std::string& field) {
    throw platform::Error("The object does not have the property \"" + field + "\"");
}
[[noreturn]] void notNumeric(const std::string& field) {
    throw platform::Error("The property \"" + field + "\" is not numeric.");
}

// The field's current number, raising the messages for a missing or non-numeric field.
double readNumber(const VarTween::VarTweenProperty& info) {
    const reflect::Value v = info.accessor.get();
    if (v.isNull()) missingField(info.field);
    const double n = v.toNumber();
    // Refusing NaN here also keeps the marker reliable: a captured start value can never look like
    // one still to be captured.
    if (std::isnan(n)) notNumeric(info.field);
    return n;
}

}  // namespace

VarTween::VarTween(TweenOptions options, std::shared_ptr<FlxTweenManager> manager_)
    : FlxTween(std::move(options), std::move(manager_)) {}

VarTween& VarTween::tween(const reflect::ObjectRef& object, const platform::Dynamic& properties,
                          double duration_) {
    _object = object;
    _properties = properties;
    _propertyInfos.clear();
    duration = duration_;
    start();
    initializeVars();
    return *this;
}

// For the key "scale.x" the loop fetches the object under "scale" and makes it the holder, leaving
// "x" as the field. A plain name skips the loop and stays on _object. A target that is not a
// number counts as 0.
void VarTween::initializeVars() {
    if (!_properties.isRecord())
        throw platform::Error("Unsupported properties container - use an object containing key/value pairs.");

    _propertyInfos.reserve(_properties.asRecord().entries().size());
    for (const auto& [key, target] : _properties.asRecord().entries()) {
        // The path is walked in place, component by component (most are one plain name).
        std::string_view rest = key;
        reflect::ObjectRef holder = _object;
        for (size_t dot; (dot = rest.find('.')) != std::string_view::npos; rest.remove_prefix(dot + 1)) {
            const std::string part(rest.substr(0, dot));
            const reflect::Value next = holder.get(part);
            if (!next.isObject())
                throw platform::Error("The object does not have the property \"" + part + "\" in \"" + key +
                                      "\"");
            holder = next.asObject();
        }
        const std::string field(rest);
        // The field itself is first read at the first update past the delay, where a missing or
        // non-numeric one raises.
        _propertyInfos.push_back(VarTweenProperty{holder, field, std::numeric_limits<double>::quiet_NaN(),
                                                  target.isNumber() ? target.asFloat() : 0.0,
                                                  reflect::FieldRef(holder, field)});
    }
}

void VarTween::setStartValues() {
    for (VarTweenProperty& info : _propertyInfos) {
        const double value = readNumber(info);
        info.startValue = value;
        info.range -= value;
    }
}

void VarTween::writeValues() {
    for (const VarTweenProperty& info : _propertyInfos)
        info.accessor.set(info.startValue + info.range * scale);
}

void VarTween::update(double elapsed) {
    const double delay = currentDelay();
    if (delay > _secondsSinceStart) {
        FlxTween::update(elapsed);
        // An update that crosses the delay and the whole run at once still lands on the end values.
        if (finished) {
            if (!_propertyInfos.empty() && std::isnan(_propertyInfos[0].startValue)) setStartValues();
            writeValues();
        }
        return;
    }
    // Capturing has to precede writeValues(), which would otherwise put NaN into the fields.
    if (!_propertyInfos.empty() && std::isnan(_propertyInfos[0].startValue)) setStartValues();
    FlxTween::update(elapsed);
    writeValues();
}

// The match is on the object that directly holds the field, so a tween of "scale.x" answers for
// the scale object and "x", not for the object given to tween().
bool VarTween::isTweenOf(const reflect::ObjectRef& object, const std::string* field) const {
    for (const VarTweenProperty& info : _propertyInfos)
        if (info.object == object && (!field || *field == info.field)) return true;
    return false;
}

void VarTween::destroy() {
    FlxTween::destroy();
    _object = reflect::ObjectRef();
    _properties = platform::Dynamic();
    _propertyInfos.clear();
}

}  // namespace flixel::tweens::misc
