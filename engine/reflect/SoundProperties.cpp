/*
 * Ties C++ members of the sound, key, timer manager and label classes to dotted names in the
 * registry, so that they can be read, written and called by name. One function runs a `define`
 * chain for each class, using member pointers where the C++ signature fits and small lambdas where
 * a value has to be converted first. A sound source passes through a helper that turns the by-name
 * value into an asset. The key class is completed in a loop over its own table, so its statics
 * follow that table.
 */
#include <map>
#include <string>

#include "engine/core/FlxObject.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/reflect/Registry.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/system/sound/FlxSoundGroup.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"
#include "engine/util/LabelValuePair.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundTransform.h"

namespace flixel::reflect {

namespace {

// A sound by name is an asset key (or null).
system::FlxSoundAsset soundAsset(const Value& v) {
    // Null is a valid source and gives an empty asset. It has to be tested first, because the last
    // line raises for whatever is not a string.
    if (v.isNull()) return {};
    if (v.dynamic().isString()) return system::FlxSoundAsset(v.dynamic().asString());
    // This call raises, which is why no return follows it. A number or an object given as a sound
    // ends here, before any sound is touched.
    detail::wrongKind("String", v);
}

}  // namespace

// Sounds, key codes, timer managers and label-value pairs.
void registerSoundProperties() {
    using system::FlxSound;
    // Time, volume and pan can be reached both as properties and as `get_` and `set_` methods.
    // Both forms run the same C++ accessors, so a change in one of those functions shows in both.
    // `defaults` fills the trailing arguments: `fadeOut` called with none runs with 1, 0 and no
    // callback.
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
                // The source is converted before `loadEmbedded` runs, so a value of the wrong kind
                // leaves the sound as it was. The callback came in by value and can be moved on.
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

    // The key codes: one read-only static per name, and the conversions.
    using input::keyboard::FlxKey;
    // The builder is kept in a variable because the chain below is not the end of this class: the
    // loop after it adds one static for each key name.
    auto keys = define<FlxKey>("flixel.input.keyboard.FlxKey");
    keys.staticReadOnly("NONE", [] { return FlxKey::NONE; })
        .staticMethod("fromString", &FlxKey::fromString)
        .staticMethod("toString", &FlxKey::toString)
        // The two tables as records (name to code, and code's text to name), in sorted order.
        .staticReadOnly("fromStringMap",
                        [] {
                            // Copying into a `std::map` fixes the order by name, whatever order
                            // the source table iterates in.
                            const std::map<std::string, int32_t> sorted(FlxKey::fromStringMap().begin(),
                                                                        FlxKey::fromStringMap().end());
                            // The record is built anew on each read, so a caller who changes it
                            // does not change the key table.
                            platform::Dynamic r = platform::Dynamic::record();
                            for (const auto& [name, code] : sorted) r.set(name, platform::Dynamic(code));
                            return r;
                        })
        .staticReadOnly("toStringMap", [] {
            // The sort runs on the numbers, before they become text: 9 comes before 10 here, while
            // sorting the texts would put "10" before "9".
            const std::map<int32_t, std::string> sorted(FlxKey::toStringMap().begin(),
                                                        FlxKey::toStringMap().end());
            platform::Dynamic r = platform::Dynamic::record();
            // Record fields are named by strings, so a code such as 65 is stored under "65".
            for (const auto& [code, name] : sorted) r.set(std::to_string(code), platform::Dynamic(name));
            return r;
        });
    // The getter runs long after the loop has ended, so it captures its own copy of the code and
    // not a reference to the loop's binding.
    for (const auto& [name, code] : FlxKey::entries())
        keys.staticReadOnly(name, [code = code] { return code; });

    using util::FlxTimerManager;
    // The timer list is handed out read only, while `add`, `remove` and `clear` are the manager's
    // own functions, so changes made by name take the same path as changes made in C++.
    define<FlxTimerManager>("flixel.util.FlxTimerManager")
        .extends<FlxBasic>()
        .constructorOf<>()
        .method("destroy", &FlxTimerManager::destroy)
        .method("update", &FlxTimerManager::update)
        .method("add", &FlxTimerManager::add)
        .method("remove", &FlxTimerManager::remove)
        .method("completeAll", &FlxTimerManager::completeAll)
        .method("clear", &FlxTimerManager::clear)
        .method("forEach", &FlxTimerManager::forEach)
        // Its own list, changed through add, remove and clear.
        .readOnly("_timers", &FlxTimerManager::timers);

    using util::LabelValuePair;
    // No constructor is registered here, unlike for the timer manager. The `_pool` getter returns
    // the address of the static pool, so the lambda itself makes no copy of it.
    define<LabelValuePair>("flixel.util.LabelValuePair")
        .field("label", &LabelValuePair::label)
        .field("value", &LabelValuePair::value)
        .staticReadOnly("_pool", [] { return &LabelValuePair::_pool; })
        .staticMethod("weak", &LabelValuePair::weak)
        .method("create", &LabelValuePair::create)
        .method("put", &LabelValuePair::put)
        .method("destroy", &LabelValuePair::destroy);
}

}  // namespace flixel::reflect
