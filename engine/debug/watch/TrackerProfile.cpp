/*
 * Prints a profile for debugging: each list is turned into a Dynamic array, then both go to
 * getDebugString under their labels.
 */
#include "engine/debug/watch/TrackerProfile.h"

#include "engine/reflect/Registry.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"

namespace flixel::system::debug::watch {

std::string TrackerProfile::toString() const {
    platform::Dynamic vars;
    // An empty list still becomes an empty array; only a null pointer leaves the value null.
    if (variables) {
        platform::DynamicArray items(variables->begin(), variables->end());
        vars = platform::Dynamic(std::move(items));
    }
    platform::Dynamic exts;
    if (extensions) {
        platform::DynamicArray items;
        // A null class stays as a null element, so positions match the extensions list.
        for (const reflect::ClassInfo* c : *extensions)
            items.push_back(c ? platform::Dynamic(c->name()) : nullptr);
        exts = platform::Dynamic(std::move(items));
    }
    return util::FlxStringUtil::getDebugString(
        {util::LabelValuePair::weak("variables", vars), util::LabelValuePair::weak("extensions", exts)});
}

}  // namespace flixel::system::debug::watch
