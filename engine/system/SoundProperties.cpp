
/*
 * Describes the sound and sound group classes to the reflection registry, so that their members
 * can be reached by name. Each register function builds its definition as one chain of member
 * pointers, with small adapters where a by-name value needs converting first. C++ default
 * arguments do not travel with a member pointer, so the defaults are spelled out beside each
 * method. Definitions hold no sound state of their own: reads and writes land on the object they
 * are given.
 */
#include "engine/core/FlxObject.h"
#include "engine/effects/FlxFlicker.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/reflect/Registry.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/system/sound/FlxSoundGroup.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxTimer.h"

namespace flixel::reflect {

namespace {

// A sound by name is an asset key (or null).
system::FlxSoundAsset soundAsset(const Value& v) {
    // Null gives an empty asset and a string becomes an asset key; other kinds end in wrongKind.
    // No return follows that call, so this relies on wrongKind not coming back.
    if (v.isNull()) return {};
    if (v.dynamic().isString()) return system::FlxSoundAsset(v.dynamic().asString());
    detail::wrongKind("String", v);
}

}  // namespace

// Sounds.
void registerSound() {
    using system::FlxSound;
    // Values such as volume, pan, time and group go through their get_ and set_ pair, so a write
    // by name runs the same setter as a direct call. Turning one of them into a plain field would
    // bypass that setter.
    define<FlxSound>("flixel.system.FlxSound")
        .extends<FlxBasic>()
        // The display kit's sound, channel and transform, handles: the sound's own fields and
        // operations drive them.
        .readOnly("_sound", [](const FlxSound& s) { return s.sound(); })
        .readOnly("_channel", [](const FlxSound& s) { return s.channel(); })
        .readOnly("_transform", [](const FlxSound& s) { return s.transform(); })
        .constructorOf<>()
        .method("cleanup", &FlxSound::cleanup, defaults(true))
        .method("updateTransform", &FlxSound::updateTransform)
        .field("x", &FlxSound::x)
        .field("y", &FlxSound::y)
        .field("persist", &FlxSound::persist)
        .field("name", &FlxSound::name)
        .field("artist", &FlxSound::artist)
        .field("amplitude", &FlxSound::amplitude)
        .field("amplitudeLeft", &FlxSound::amplitudeLeft)
        .field("amplitudeRight", &FlxSound::amplitudeRight)
        .field("autoDestroy", &FlxSound::autoDestroy)
        .field("onComplete", &FlxSound::onComplete)
        .field("looped", &FlxSound::looped)
        .field("loopTime", &FlxSound::loopTime)
        .field("endTime", &FlxSound::endTime)
        .field("fadeTween", &FlxSound::fadeTween)
        .readOnly("playing", &FlxSound::get_playing)
        .property("time", &FlxSound::get_time, &FlxSound::set_time)
        .readOnly("length", &FlxSound::get_length)
        .property("volume", &FlxSound::get_volume, &FlxSound::set_volume)
        .property("pan", &FlxSound::get_pan, &FlxSound::set_pan)
        .property("group", &FlxSound::get_group, &FlxSound::set_group)
        .method(
            "loadEmbedded",
            [](FlxSound& s, const Value& sound, bool looped, bool autoDestroy,
               FlxSound::Callback onComplete) {
                // The three defaults line up with the last three parameters, so the sound itself
                // must be given: a call with just a key passes looped false, autoDestroy false and
                // no callback.
                return s.loadEmbedded(soundAsset(sound), looped, autoDestroy, std::move(onComplete));
            },
            defaults(false, false, nullptr))
        .method("loadStream", &FlxSound::loadStream, defaults(false, false, nullptr, nullptr))
        .method("play", &FlxSound::play, defaults(false, 0.0, nullptr))
        .method("pause", &FlxSound::pause)
        .method("resume", &FlxSound::resume)
        .method("stop", &FlxSound::stop)
        .method("fadeIn", &FlxSound::fadeIn, defaults(1, 0, 1, nullptr))
        .method("fadeOut", &FlxSound::fadeOut, defaults(1, 0, nullptr))
        .method("volumeTween", &FlxSound::volumeTween)
        .method("proximity", &FlxSound::proximity, defaults(true))
        .method("setPosition", &FlxSound::setPosition, defaults(0, 0))
        .method("getActualVolume", &FlxSound::getActualVolume)
        .method("reset", &FlxSound::reset)
        .method("update", &FlxSound::update)
        .method("kill", &FlxSound::kill)
        .method("destroy", &FlxSound::destroy)
        .method("onFocus", &FlxSound::onFocus)
        .method("onFocusLost", &FlxSound::onFocusLost)
        .method("get_time", &FlxSound::get_time)
        .method("set_time", &FlxSound::set_time)
        .method("get_volume", &FlxSound::get_volume)
        .method("set_volume", &FlxSound::set_volume)
        .method("get_pan", &FlxSound::get_pan)
        .method("set_pan", &FlxSound::set_pan)
        .method("toString", &FlxSound::toString);
}

// Sound groups.
void registerSoundGroup() {
    using namespace input::gamepad;

    using system::FlxSoundGroup;
    // The sounds are read-only by name, so membership changes go through add and remove. A group
    // made with no argument gets 1.
    define<FlxSoundGroup>("flixel.system.FlxSoundGroup")
        .constructorOf<double>(defaults(1))
        .property("volume", &FlxSoundGroup::get_volume, &FlxSoundGroup::set_volume)
        .readOnly("sounds", &FlxSoundGroup::sounds)
        .method("add", &FlxSoundGroup::add)
        .method("remove", &FlxSoundGroup::remove)
        .method("pause", &FlxSoundGroup::pause)
        .method("resume", &FlxSoundGroup::resume)
        .method("get_volume", &FlxSoundGroup::get_volume)
        .method("set_volume", &FlxSoundGroup::set_volume);
}

}  // namespace flixel::reflect
