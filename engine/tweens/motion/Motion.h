#pragma once

#include <memory>

#include "engine/tweens/FlxTween.h"

namespace flixel::tweens::motion {

// The base of the tweens that move an object along a line, curve, circle or path. The object is
// immovable (not pushed by collisions) while it is driven, and placed at the point (x, y).
class Motion : public FlxTween {
public:
    double x = 0;
    double y = 0;
    std::shared_ptr<FlxObject> _object;
    bool _wasObjectImmovable = false;

    Motion(TweenOptions options = {}, std::shared_ptr<FlxTweenManager> manager = nullptr);

    Motion& setObject(std::shared_ptr<FlxObject> object);
    // Moves the object to (x, y).
    void postUpdate();

    void destroy() override;
    // Places the object at the point of the previous update; kinds then compute the new point.
    void update(double elapsed) override;
    // Gives the object its former immovable flag back.
    void onEnd() override;
    bool isTweenOf(const reflect::ObjectRef& object, const std::string* field = nullptr) const override;
};

}  // namespace flixel::tweens::motion
