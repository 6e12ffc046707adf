/*
 * Defines the one pool shared by label-value pairs; weak overwrites both fields of the pair it
 * takes from there.
 */
#include "engine/util/LabelValuePair.h"

namespace flixel::util {

FlxPool<LabelValuePair> LabelValuePair::_pool;

std::shared_ptr<LabelValuePair> LabelValuePair::weak(const std::string& label,
                                                     const platform::Dynamic& value) {
    std::shared_ptr<LabelValuePair> pair = _pool.get();
    pair->create(label, value);
    return pair;
}

}  // namespace flixel::util
