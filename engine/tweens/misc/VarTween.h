#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/Registry.h"
#include "engine/tweens/FlxTween.h"
#include "platform/Dynamic.h"

namespace flixel::tweens::misc {

// Animates numeric fields of one object, named by field names or dotted paths ("scale.x"), from
// their values when the tween begins to act to target values.
class VarTween : public FlxTween {
public:
    struct VarTweenProperty {
        reflect::ObjectRef object;  // the object holding the field: the last one reached along the path
        std::string field;
        double startValue;  // NaN until captured
        double range;       // the target before capture, target minus start after
        reflect::FieldRef accessor;
    };

    reflect::ObjectRef _object;
    platform::Dynamic _properties;
    std::vector<VarTweenProperty> _propertyInfos;

    VarTween(TweenOptions options = {}, std::shared_ptr<FlxTweenManager> manager = nullptr);

    // Resolves every path now; a path through a missing object or a missing or non-numeric field
    // raises here, where the tween is made.
    VarTween& tween(const reflect::ObjectRef& object, const platform::Dynamic& properties, double duration);

    void destroy() override;
    void update(double elapsed) override;
    bool isTweenOf(const reflect::ObjectRef& object, const std::string* field = nullptr) const override;

    void initializeVars();
    void setStartValues();

private:
    void writeValues();
};

}  // namespace flixel::tweens::misc
