/*
 * Holds the driven object and the point shared by the motion tweens, placing the object and
 * guarding its immovable flag from setObject() to onEnd().
 */
#include "engine/tweens/motion/Motion.h"

#include "engine/core/FlxObject.h"

namespace flixel::tweens::motion {

Motion::Motion(TweenOptions options, std::shared_ptr<FlxTweenManager> manager_)
    : FlxTween(std::move(options), std::move(manager_)) {}

Motion& Motion::setObject(std::shared_ptr<FlxObject> object) {
    _object = std::move(object);
    if (_object) {
        // The flag is saved before being overwritten, so that onEnd() can restore it.
        _wasObjectImmovable = _object->immovable;
        _object->set_immovable(true);
    }
    return *this;
}

void Motion::postUpdate() {
    if (_object) _object->setPosition(x, y);
}

void Motion::update(double elapsed) {
    FlxTween::update(elapsed);
    postUpdate();
}

void Motion::onEnd() {
    if (_object) _object->set_immovable(_wasObjectImmovable);
    FlxTween::onEnd();
}

bool Motion::isTweenOf(const reflect::ObjectRef& object, const std::string* field) const {
    // The cast to const void* yields the address of the complete object, whichever base the
    // pointer refers to.
    return _object && object.identity() == dynamic_cast<const void*>(_object.get()) &&
           (!field || *field == "x" || *field == "y");
}

void Motion::destroy() {
    FlxTween::destroy();
    _object = nullptr;
}

}  // namespace flixel::tweens::motion
