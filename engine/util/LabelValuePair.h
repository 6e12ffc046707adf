#pragma once

#include <memory>
#include <string>

#include "engine/util/FlxPool.h"
#include "engine/util/IFlxDestroyable.h"
#include "platform/Dynamic.h"

namespace flixel::util {

// One "label: value" entry of a debug string; taken from and returned to a pool, so that the
// toString of engine objects allocates no pairs once warm.
class LabelValuePair : public IFlxDestroyable, public std::enable_shared_from_this<LabelValuePair> {
public:
    static FlxPool<LabelValuePair> _pool;

    // A pair from the pool, filled in; getDebugString returns it.
    static std::shared_ptr<LabelValuePair> weak(const std::string& label, const platform::Dynamic& value);

    LabelValuePair& create(const std::string& label_, const platform::Dynamic& value_) {
        this->label = label_;
        this->value = value_;
        return *this;
    }
    // Back to the pool (which destroys it); a pair already there is not added twice.
    void put() { _pool.put(shared_from_this()); }
    void destroy() override {
        label.clear();
        value = platform::Dynamic();
    }

    std::string label;
    platform::Dynamic value;
};

}  // namespace flixel::util
