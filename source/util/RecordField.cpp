/*
 * Converts loosely typed record members into plain values, falling back instead of failing when
 * the type is wrong.
 */
#include "util/RecordField.h"

#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"

using platform::Dynamic;

std::string RecordField::text(const Dynamic& v) {
    return v.toString();
}

int32_t RecordField::floatToInt(double v) {
    // 2^31 itself is already out of range; anything at or below -2^31 - 1 is too.
    if (!(v > -2147483649.0 && v < 2147483648.0)) return 0;
    // The cast is defined because truncation comes first in effect: -2147483648.5 passes the check
    // and becomes -2147483648.
    return static_cast<int32_t>(std::trunc(v));
}

int32_t RecordField::toInt(const Dynamic& v) {
    switch (v.type()) {
        case Dynamic::Type::Int:
            return v.asInt();
        case Dynamic::Type::Float:
            return floatToInt(v.asFloat());
        case Dynamic::Type::Bool:
            return v.asBool() ? 1 : 0;
        // Text is not parsed: "12" gives 0, as null does.
        default:
            return 0;
    }
}

double RecordField::toFloat(const Dynamic& v, double fallback) {
    return v.floatOr(fallback);
}

double RecordField::toFinite(const Dynamic& v, double fallback) {
    const double n = v.floatOr(fallback);
    return std::isfinite(n) ? n : fallback;
}

bool RecordField::truthy(const Dynamic& v) {
    if (v.isBool()) return v.asBool();
    // NaN counts as true, since it compares unequal to 0.
    if (v.isNumber()) return v.asFloat() != 0;
    return false;
}

const Dynamic& RecordField::saved(const std::string& key) {
    // Static, so the reference returned without a usable save stays valid.
    static const Dynamic none;
    const auto& save = flixel::FlxG::save;
    if (!save || !save->data.isRecord()) return none;
    return save->data.get(key);
}
