/*
 * Makes the post-process and flicker effects usable by name through the reflection registry. Each
 * function defines one class with its members and the defaults for trailing arguments a caller
 * leaves out. Most entries bind the C++ member directly; lambdas adapt the flicker calls whose
 * signature or result differs, or which need a step beforehand.
 */
#include <memory>
#include <string>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxObject.h"
#include "engine/effects/FlxFlicker.h"
#include "engine/effects/postprocess/PostProcess.h"
#include "engine/math/FlxCallbackPoint.h"
#include "engine/reflect/Registry.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/util/FlxPath.h"
#include "engine/util/FlxTimer.h"

namespace flixel::reflect {

// Post-processing effects.
void registerPostProcess() {
    using namespace flixel;

    // Inert here (see the class): made and called by name so code written against it runs.
    using effects::postprocess::PostProcess;
    define<PostProcess>("flixel.effects.postprocess.PostProcess")
        .constructorOf<std::string>(defaults(""))
        .method("enable", &PostProcess::enable, defaults(nullptr))
        .method("update", &PostProcess::update)
        .method("render", &PostProcess::render)
        .method("capture", &PostProcess::capture)
        .method("rebuild", &PostProcess::rebuild)
        .method("setUniform", &PostProcess::setUniform)
        .method("set_to", &PostProcess::set_to, defaults(nullptr));
}

// The flicker effect.
void registerFlicker() {
    using effects::FlxFlicker;
    // Fields are bound to the live members, but the timer's loop count is worked out in start(),
    // so writing duration or interval during a flicker does not change when it ends.
    define<FlxFlicker>("flixel.effects.FlxFlicker")
        .field("object", &FlxFlicker::object)
        .field("endVisibility", &FlxFlicker::endVisibility)
        .field("timer", &FlxFlicker::timer)
        .field("duration", &FlxFlicker::duration)
        .field("interval", &FlxFlicker::interval)
        .field("completionCallback", &FlxFlicker::completionCallback)
        .field("progressCallback", &FlxFlicker::progressCallback)
        // The flicker is the pool's: handed out by reference, not owned by the caller.
        .staticMethod(
            "flicker",
            [](const std::shared_ptr<FlxObject>& object, double duration, double interval, bool endVisibility,
               bool forceRestart, FlxFlicker::Callback onComplete, FlxFlicker::Callback onProgress) {
                // The result is false only for a null object. With forceRestart false, an object
                // already flickering keeps its current flicker and still gives true. With the
                // defaults, 1 / 0.04 gives 25 loops, so the object toggles 25 times and is then
                // left visible.
                return FlxFlicker::flicker(object, duration, interval, endVisibility, forceRestart,
                                           std::move(onComplete), std::move(onProgress)) != nullptr;
            },
            defaults(1, 0.04, true, true, nullptr, nullptr))
        .staticMethod("isFlickering", [](const FlxObject& o) { return FlxFlicker::isFlickering(&o); })
        .staticMethod("stopFlickering", [](const FlxObject& o) { FlxFlicker::stopFlickering(&o); })
        .staticMethod("resetAll", &FlxFlicker::resetAll)
        .staticMethod("registeredCount", &FlxFlicker::registeredCount)
        // A restart by name first cancels the running timer, which would otherwise go on calling
        // this flicker after the pool has taken it back.
        .method(
            "start",
            [](FlxFlicker& f, const std::shared_ptr<FlxObject>& object, double duration, double interval,
               bool endVisibility, FlxFlicker::Callback onComplete, FlxFlicker::Callback onProgress) {
                // start() replaces f.timer with a new one, so the old timer has to be cancelled
                // while it can still be reached from here.
                if (f.timer) f.timer->cancel();
                // Unlike flicker(), this does not enter the object in the registry, nor swap an
                // interval of 0 or less for the step's length: such an interval gives 0 loops,
                // which means repeating until stopped.
                f.start(object, duration, interval, endVisibility, std::move(onComplete),
                        std::move(onProgress));
            },
            defaults(nullptr, nullptr))
        .method("stop", &FlxFlicker::stop)
        .method("release", &FlxFlicker::release)
        .method("destroy", &FlxFlicker::destroy)
        .method("flickerProgress", &FlxFlicker::flickerProgress);
}

}  // namespace flixel::reflect
