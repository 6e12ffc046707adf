/*
 * Orders and prints name and label pairs, with both sort functions going through one shared
 * comparison.
 */
#include "engine/addons/ui/StrNameLabel.h"

#include "engine/util/FlxStringUtil.h"

namespace flixel::addons::ui {

namespace {
int32_t compare(const std::string& a, const std::string& b) {
    // std::string::compare promises only the sign of its result, so it is reduced to -1, 0 or 1.
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
}  // namespace

std::string StrNameLabel::toString() const {
    return util::FlxStringUtil::getDebugString(
        {util::LabelValuePair::weak("name", name), util::LabelValuePair::weak("label", label)});
}

int32_t StrNameLabel::sortByName(const StrNameLabel& a, const StrNameLabel& b) {
    return compare(a.name, b.name);
}

int32_t StrNameLabel::sortByLabel(const StrNameLabel& a, const StrNameLabel& b) {
    return compare(a.label, b.label);
}

}  // namespace flixel::addons::ui
