/*
 * Gives by-name access to the engine's system classes: the global access point and the front ends
 * behind it, signals, scale modes, collision cells, the splash, the sound tray, text formats and
 * asset helpers. One function runs a series of `define` calls that tie dotted names to C++
 * members. Calls by name arrive with loosely typed values, so the helpers at the top turn a value
 * into a class, an input manager, a sound or a graphic, and raise for the wrong kind before the
 * C++ function runs. Some setters of the global access point refuse null, because the engine keeps
 * using the object they hold.
 */
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/core/FlxSubState.h"
#include "engine/effects/postprocess/PostProcess.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/input/FlxKeyManager.h"
#include "engine/input/FlxSwipe.h"
#include "engine/input/actions/FlxActionManager.h"
#include "engine/input/actions/FlxActionSet.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/touch/FlxTouchManager.h"
#include "engine/math/FlxRandom.h"
#include "engine/math/FlxRect.h"
#include "engine/reflect/Registry.h"
#include "engine/reflect/SignalEntries.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/FlxBGSprite.h"
#include "engine/system/FlxLinkedList.h"
#include "engine/system/FlxQuadTree.h"
#include "engine/system/FlxSplash.h"
#include "engine/system/FlxVersion.h"
#include "engine/system/GraphicVirtualInput.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/BitmapLogFrontEnd.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/ConsoleFrontEnd.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "engine/system/frontEnds/LogFrontEnd.h"
#include "engine/system/frontEnds/PluginFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/frontEnds/VCRFrontEnd.h"
#include "engine/system/frontEnds/WatchFrontEnd.h"
#include "engine/system/replay/CodeValuePair.h"
#include "engine/system/replay/MouseRecord.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/system/scaleModes/RatioScaleMode.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/system/sound/FlxSoundGroup.h"
#include "engine/system/ui/FlxSoundTray.h"
#include "engine/system/ui/FlxSystemButton.h"
#include "engine/text/FlxTextAlign.h"
#include "engine/text/FlxTextFormat.h"
#include "engine/util/FlxSave.h"
#include "engine/util/FlxSignal.h"
#include "engine/util/FlxTimer.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundTransform.h"
#include "platform/text/Font.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace flixel::reflect {

namespace {

// A class given by name: its dotted name or its statics (ObjectRef::ofClass).
const ClassInfo* classNamed(const Value& type) {
    // A statics handle is tried first and a name second, so the splash class given as its statics
    // and the text "flixel.system.FlxSplash" lead to the same ClassInfo. A null from `staticsOf`
    // means the value is no class's statics, and the search goes on below.
    if (const ClassInfo* cls = type.asObject().staticsOf()) return cls;
    // What is neither statics nor text is refused here, so the lookup below can rely on having a
    // string.
    if (!type.dynamic().isString()) detail::wrongKind("String (a class name)", type);
    const ClassInfo* cls = Registry::findClass(type.dynamic().asString());
    // An unknown name raises instead of giving null. The plugin calls therefore use the result
    // unchecked, and a misspelt class name shows up as an error, not as a plugin that is not
    // there.
    if (!cls) throw platform::Error("No class is named " + type.dynamic().asString());
    return cls;
}

// Goes by the registry's class information, not by C++ types, so the answer depends on how the
// object's class was registered. An empty pointer, or an object without class information, counts
// as no match; the `own &&` test also keeps `isA` from being called through a null pointer.
bool isInstance(const std::shared_ptr<FlxBasic>& object, const ClassInfo* cls) {
    const ClassInfo* own = object ? ObjectRef(object).classInfo() : nullptr;
    return own && own->isA(cls);
}

// An input manager given by name, as the front end lists it.
std::shared_ptr<input::IFlxInputManager> managerOf(const Value& value) {
    // `as` asks for one concrete class at a time, so the known managers are tried in turn and the
    // first that fits is returned as the common interface. A new kind of manager needs a line of
    // its own here before `add` and `replace` of the input front end accept it by name.
    const ObjectRef o = value.asObject();
    if (auto m = o.as<input::FlxKeyManager>()) return m;
    if (auto m = o.as<input::mouse::FlxMouse>()) return m;
    if (auto m = o.as<input::touch::FlxTouchManager>()) return m;
    if (auto m = o.as<input::gamepad::FlxGamepadManager>()) return m;
    if (auto m = o.as<input::actions::FlxActionManager>()) return m;
    // Reached when none of the five classes fits. It raises, so callers never get an empty manager
    // from this function.
    detail::wrongKind("an input manager", value);
}

// The fastest update rate taken by name: a step of a millisecond.
constexpr int32_t MAX_UPDATE_RATE = 1000;

// A sound by name is an asset key (or null).
system::FlxSoundAsset soundKey(const Value& v) {
    // Null gives an empty asset and no error. `load` depends on this: its sound argument defaults
    // to null, so calling it with no arguments comes through here.
    if (v.isNull()) return {};
    if (v.dynamic().isString()) return system::FlxSoundAsset(v.dynamic().asString());
    detail::wrongKind("String", v);
}

// A graphic by name: an asset key, a graphic or a bitmap.
graphics::FlxGraphicAsset graphicKey(const Value& v) {
    // Text is taken as an asset key before the value is looked at as an object. The object cases
    // that follow rely on `as` giving null for another type, so each falls through to the next
    // until one fits.
    if (v.dynamic().isString()) return v.dynamic().asString();
    if (auto g = v.asObject().as<graphics::FlxGraphic>()) return g;
    if (auto b = v.asObject().as<platform::BitmapData>()) return b;
    if (auto c = v.asObject().as<graphics::FlxBitmapClass>()) return c;
    detail::wrongKind("String, flixel.graphics.FlxGraphic or openfl.display.BitmapData", v);
}

// A graphic source that may be absent (null resolves to nothing).
graphics::FlxGraphicAsset sourceOrNone(const Value& v) {
    // Null has to be caught before `graphicKey`, which has no case that turns it into an empty
    // asset. The asset helpers use this function, while the bitmap front end's `add` calls
    // `graphicKey` directly because it needs a real source.
    if (v.isNull()) return {};
    return graphicKey(v);
}

}  // namespace

// The version record and the front ends reached through FlxG.
void registerSystemProperties() {
    using system::FlxVersion;
    // The constructor has no defaults, so a by-name caller gives all three numbers. `sha` is a
    // static field: it belongs to the class and is shared by every version object.
    define<FlxVersion>("flixel.system.FlxVersion")
        .constructorOf<int32_t, int32_t, int32_t>()
        .field("major", &FlxVersion::major)
        .field("minor", &FlxVersion::minor)
        .field("patch", &FlxVersion::patch)
        .staticField("sha", &FlxVersion::sha)
        .method("toString", &FlxVersion::toString);

    // A sub-state's background sprite (made by the sub-state in tile mode).
    define<system::FlxBGSprite>("flixel.system.FlxBGSprite").extends<FlxSprite>().constructorOf<>();

    // The debug front ends keep their settings and accept every call; most calls do nothing.
    using system::frontEnds::LogFrontEnd;
    // `redirectTraces` can be used as a property or through its `get_` and `set_` methods. Both
    // ways run the same accessors, so whatever the setter does is not skipped by assigning the
    // property.
    define<LogFrontEnd>("flixel.system.frontEnds.LogFrontEnd")
        .constructorOf<>()
        .property("redirectTraces", &LogFrontEnd::get_redirectTraces, &LogFrontEnd::set_redirectTraces)
        .method("add", &LogFrontEnd::add)
        .method("warn", &LogFrontEnd::warn)
        .method("error", &LogFrontEnd::error)
        .method("notice", &LogFrontEnd::notice)
        .method(
            "advanced",
            [](LogFrontEnd& l, const platform::Dynamic& data, const platform::Dynamic&, bool fireOnce) {
                // The second by-name argument is accepted but has no name and is not used: the C++
                // function gets null in its place. It still holds its position, so a caller who
                // wants `fireOnce` has to give something before it, as in data, null, true.
                l.advanced(data, nullptr, fireOnce);
            },
            defaults(nullptr, false))
        .method("clear", &LogFrontEnd::clear)
        .method("get_redirectTraces", &LogFrontEnd::get_redirectTraces)
        .method("set_redirectTraces", &LogFrontEnd::set_redirectTraces)
        .staticMethod(
            "processTraceData",
            [](const platform::Dynamic& value, const std::optional<std::vector<platform::Dynamic>>& params) {
                // The C++ function takes a pointer to the list, with null for no list. The pointer
                // refers to the lambda's own argument and is valid for the length of this call
                // only. A list that is present but empty still gives a pointer, so it differs from
                // an absent one.
                LogFrontEnd::processTraceData(value, params ? &*params : nullptr);
            },
            defaults(nullptr));

    using system::frontEnds::ConsoleFrontEnd;
    // `autoPause` and `stepAfterCommand` are plain fields, so setting them by name stores the
    // value and runs nothing else.
    define<ConsoleFrontEnd>("flixel.system.frontEnds.ConsoleFrontEnd")
        .constructorOf<>()
        .field("autoPause", &ConsoleFrontEnd::autoPause)
        .field("stepAfterCommand", &ConsoleFrontEnd::stepAfterCommand)
        .method("registerFunction", &ConsoleFrontEnd::registerFunction)
        .method("registerObject", &ConsoleFrontEnd::registerObject)
        .method("registerClass", &ConsoleFrontEnd::registerClass)
        .method("registerEnum", &ConsoleFrontEnd::registerEnum);

    using system::frontEnds::WatchFrontEnd;
    define<WatchFrontEnd>("flixel.system.frontEnds.WatchFrontEnd")
        .constructorOf<>()
        .method("add", &WatchFrontEnd::add, defaults(""))
        .method("remove", &WatchFrontEnd::remove)
        .method("addQuick", &WatchFrontEnd::addQuick)
        .method("removeQuick", &WatchFrontEnd::removeQuick)
        .method("addExpression", &WatchFrontEnd::addExpression, defaults(""))
        .method("removeExpression", &WatchFrontEnd::removeExpression)
        .method("addMouse", &WatchFrontEnd::addMouse)
        .method("removeMouse", &WatchFrontEnd::removeMouse);

    using system::frontEnds::BitmapLogFrontEnd;
    // `clearAt` called without an index passes -1 on. That is no position in a list, so its
    // handling is left to the C++ function, and this default has to change together with it.
    define<BitmapLogFrontEnd>("flixel.system.frontEnds.BitmapLogFrontEnd")
        .constructorOf<>()
        .method("add", &BitmapLogFrontEnd::add, defaults(""))
        .method("clear", &BitmapLogFrontEnd::clear)
        .method("clearAt", &BitmapLogFrontEnd::clearAt, defaults(-1))
        .method("viewCache", &BitmapLogFrontEnd::viewCache);

    using system::frontEnds::DebuggerFrontEnd;
    // The two `Changed` members are given with `object` and not with `field`: by-name code works
    // on the member in place, for instance to add a listener, and is offered no entry that
    // replaces it. `drawDebug` and `visible` are written through their setters, under the property
    // name as well as under `set_`.
    define<DebuggerFrontEnd>("flixel.system.frontEnds.DebuggerFrontEnd")
        .constructorOf<>()
        .field("precision", &DebuggerFrontEnd::precision)
        .field("toggleKeys", &DebuggerFrontEnd::toggleKeys)
        .object("drawDebugChanged", &DebuggerFrontEnd::drawDebugChanged)
        .object("visibilityChanged", &DebuggerFrontEnd::visibilityChanged)
        .property("drawDebug", &DebuggerFrontEnd::get_drawDebug, &DebuggerFrontEnd::set_drawDebug)
        .property("visible", &DebuggerFrontEnd::get_visible, &DebuggerFrontEnd::set_visible)
        .method("setLayout", &DebuggerFrontEnd::setLayout)
        .method("resetLayout", &DebuggerFrontEnd::resetLayout)
        // No debugger window: no button is made and any icon or callback is accepted.
        .method(
            "addButton",
            [](DebuggerFrontEnd&, int32_t, const Value&, const Value&, bool, bool) { return Value(); },
            defaults(nullptr, nullptr, false, false))
        .method(
            "removeButton", [](DebuggerFrontEnd&, const Value&, bool) {}, defaults(true))
        .method(
            "track",
            [](DebuggerFrontEnd& d, const platform::Dynamic& object, const std::string& name) {
                // The call is passed on, but nothing from it is handed back. By-name callers get
                // null, as they do from `addButton`, so code that stores the result has to cope
                // with null.
                d.track(object, name);
                return Value();
            },
            defaults(""))
        .method("addTrackerProfile", [](DebuggerFrontEnd&, const Value&) {})
        .method("get_drawDebug", &DebuggerFrontEnd::get_drawDebug)
        .method("set_drawDebug", &DebuggerFrontEnd::set_drawDebug)
        .method("get_visible", &DebuggerFrontEnd::get_visible)
        .method("set_visible", &DebuggerFrontEnd::set_visible);

    using system::frontEnds::VCRFrontEnd;
    // No constructor is registered here. `paused` is a plain field, so writing it by name changes
    // the flag without running `pause` or `resume`; code that needs what those functions do has to
    // call them.
    define<VCRFrontEnd>("flixel.system.frontEnds.VCRFrontEnd")
        .field("paused", &VCRFrontEnd::paused)
        .field("stepRequested", &VCRFrontEnd::stepRequested)
        .method("pause", &VCRFrontEnd::pause)
        .method("resume", &VCRFrontEnd::resume);

    using system::frontEnds::InputFrontEnd;
    // The lambdas below exist because `add` and `replace` work on the common manager interface,
    // while by-name code holds a keyboard, a mouse or another concrete manager. `managerOf` makes
    // that step.
    define<InputFrontEnd>("flixel.system.frontEnds.InputFrontEnd")
        // The managers as their own classes (the keyboard, the mouse, ...).
        .readOnly("list", &InputFrontEnd::list)
        .field("resetOnStateSwitch", &InputFrontEnd::resetOnStateSwitch)
        .method("add",
                [](InputFrontEnd& f, const Value& manager) {
                    // `managerOf` raises for a wrong value before `add` runs, so the list stays as
                    // it was. The caller gets back the very value that was passed in, which keeps
                    // its concrete class, and not the interface pointer.
                    f.add(managerOf(manager));
                    return manager;
                })
        .method("replace",
                [](InputFrontEnd& f, const Value& oldManager, const Value& newManager) {
                    // Both values are converted before `replace` is called, so a wrong second
                    // value cannot leave the first manager already taken out. The result is the
                    // new manager on success and null when `replace` reports that nothing was
                    // replaced.
                    return f.replace(managerOf(oldManager), managerOf(newManager)) ? newManager : Value();
                })
        .method("reset", &InputFrontEnd::reset)
        .method("update", &InputFrontEnd::update)
        .method("onFocus", &InputFrontEnd::onFocus)
        .method("onFocusLost", &InputFrontEnd::onFocusLost)
        .method("onStateSwitch", &InputFrontEnd::onStateSwitch)
        .method("destroy", &InputFrontEnd::destroy);

    // The other front ends reached through FlxG.
    using system::frontEnds::SoundFrontEnd;
    using GroupPtr = SoundFrontEnd::GroupPtr;
    // `volume` is a property and goes through its setter, whereas `muted` is a plain field:
    // assigning it by name does not run `toggleMuted`. The sound list is read only as an entry.
    define<SoundFrontEnd>("flixel.system.frontEnds.SoundFrontEnd")
        .field("music", &SoundFrontEnd::music)
        .field("muted", &SoundFrontEnd::muted)
        .field("volumeUpKeys", &SoundFrontEnd::volumeUpKeys)
        .field("volumeDownKeys", &SoundFrontEnd::volumeDownKeys)
        .field("muteKeys", &SoundFrontEnd::muteKeys)
        .field("soundTrayEnabled", &SoundFrontEnd::soundTrayEnabled)
        .field("defaultMusicGroup", &SoundFrontEnd::defaultMusicGroup)
        .field("defaultSoundGroup", &SoundFrontEnd::defaultSoundGroup)
        .field("volumeHandler", &SoundFrontEnd::volumeHandler)
        .readOnly("list", &SoundFrontEnd::list)
        .method("stream", &SoundFrontEnd::stream, defaults(1, false, nullptr, true, nullptr, nullptr))
        .property("volume", &SoundFrontEnd::get_volume, &SoundFrontEnd::set_volume)
        .method(
            "playMusic",
            [](SoundFrontEnd& f, const Value& music, double volume, bool looped, GroupPtr group) {
                // Music loops unless the caller says otherwise: `looped` defaults to true here but
                // to false in `load` and `play`. The lambda returns nothing, so by-name callers
                // get no sound from this call.
                f.playMusic(soundKey(music), volume, looped, std::move(group));
            },
            defaults(1, true, nullptr))
        .method(
            "load",
            [](SoundFrontEnd& f, const Value& sound, double volume, bool looped, GroupPtr group,
               bool autoDestroy, bool autoPlay) {
                // Six defaults cover all six arguments, so even the sound may be left out.
                // `autoDestroy` and `autoPlay` both default to false: a sound loaded with a key
                // alone is neither started nor given up unless the caller asks for it.
                return f.load(soundKey(sound), volume, looped, std::move(group), autoDestroy, autoPlay);
            },
            defaults(nullptr, 1, false, nullptr, false, false))
        .method("cache", &SoundFrontEnd::cache)
        .method("cacheAll", &SoundFrontEnd::cacheAll)
        .method(
            "play",
            [](SoundFrontEnd& f, const Value& sound, double volume, bool looped, GroupPtr group,
               bool autoDestroy, SoundFrontEnd::Callback onComplete) {
                // With a key alone this runs at volume 1, not looped, with a null group,
                // `autoDestroy` true and no callback. The `autoDestroy` default is the opposite of
                // the one in `load`, so code that wants to keep and replay a sound has to pass
                // false here or use `load`.
                return f.play(soundKey(sound), volume, looped, std::move(group), autoDestroy,
                              std::move(onComplete));
            },
            defaults(1, false, nullptr, true, nullptr))
        .method("pause", &SoundFrontEnd::pause)
        .method("resume", &SoundFrontEnd::resume)
        .method("destroy", &SoundFrontEnd::destroy, defaults(false))
        .method("toggleMuted", &SoundFrontEnd::toggleMuted)
        .method("changeVolume", &SoundFrontEnd::changeVolume)
        .method("showSoundTray", &SoundFrontEnd::showSoundTray)
        .method("update", &SoundFrontEnd::update)
        .method("onFocusLost", &SoundFrontEnd::onFocusLost)
        .method("onFocus", &SoundFrontEnd::onFocus)
        .method("get_volume", &SoundFrontEnd::get_volume)
        .method("set_volume", &SoundFrontEnd::set_volume)
        .method("loadSavedPrefs", &SoundFrontEnd::loadSavedPrefs);

    using system::frontEnds::CameraFrontEnd;
    // The colour defaults are in alpha, red, green, blue order: `flash` starts from opaque white
    // and `fade` from opaque black, both with a duration of 1. `bgColor` goes through its
    // accessors, while `useBufferLocking` is a plain field. A by-name `shake` without arguments
    // runs with intensity 0.05, duration 0.5, no callback and `force` true.
    define<CameraFrontEnd>("flixel.system.frontEnds.CameraFrontEnd")
        // The cameras' own lists (FlxCamera::defaultCameras is the very list `defaults`): handed out
        // as lists, changed through add, remove and reset.
        .readOnly("list", &CameraFrontEnd::list)
        .readOnly("defaults", &CameraFrontEnd::defaults)
        .object("_cameraRect", &CameraFrontEnd::_cameraRect)
        .object("cameraAdded", &CameraFrontEnd::cameraAdded)
        .object("cameraRemoved", &CameraFrontEnd::cameraRemoved)
        .object("cameraResized", &CameraFrontEnd::cameraResized)
        .field("useBufferLocking", &CameraFrontEnd::useBufferLocking)
        .property("bgColor", &CameraFrontEnd::get_bgColor, &CameraFrontEnd::set_bgColor)
        .method("add", &CameraFrontEnd::add, defaults(true))
        .method("remove", &CameraFrontEnd::remove, defaults(true))
        .method("reset", &CameraFrontEnd::reset, defaults(nullptr))
        .method("setDefaultDrawTarget", &CameraFrontEnd::setDefaultDrawTarget)
        .method("flash", &CameraFrontEnd::flash, defaults(0xFFFFFFFFu, 1, nullptr, false))
        .method("fade", &CameraFrontEnd::fade, defaults(0xFF000000u, 1, false, nullptr, false))
        .method(
            "shake",
            [](CameraFrontEnd& f, double intensity, double duration, FlxCamera::Callback onComplete,
               bool force) { f.shake(intensity, duration, std::move(onComplete), force); },
            defaults(0.05, 0.5, nullptr, true))
        .method("resize", &CameraFrontEnd::resize)
        .method("update", &CameraFrontEnd::update)
        .method("lock", &CameraFrontEnd::lock)
        .method("render", &CameraFrontEnd::render)
        .method("unlock", &CameraFrontEnd::unlock);

    using system::frontEnds::BitmapFrontEnd;
    // `size` goes through a lambda that narrows the count to a 32-bit integer, the integer width
    // used by the other numbers registered here. `get`, `checkCache` and the removing calls are
    // bound directly, so their arguments have to be of the C++ types; only `add` takes the looser
    // kinds of source.
    define<BitmapFrontEnd>("flixel.system.frontEnds.BitmapFrontEnd")
        .readOnly("maxTextureSize", &BitmapFrontEnd::get_maxTextureSize)
        // Made on first use (a cached graphic), hence the getter on the front end as it is.
        .readOnly("whitePixel",
                  [](const BitmapFrontEnd& f) { return const_cast<BitmapFrontEnd&>(f).get_whitePixel(); })
        .method("getKeyForClass", &BitmapFrontEnd::getKeyForClass)
        .method("onContext", &BitmapFrontEnd::onContext)
        .method(
            "onAssetsReload",
            [](BitmapFrontEnd& f, const Value&) {
                // The by-name argument is ignored, so the call works with null, with any value or
                // with none. The handler needs a real event, so one is made here; it lives on the
                // stack and ends with this call.
                platform::Event e("assetsReload");
                f.onAssetsReload(e);
            },
            defaults(nullptr))
        .method("size", [](const BitmapFrontEnd& f) { return static_cast<int32_t>(f.size()); })
        .method(
            "add",
            [](BitmapFrontEnd& f, const Value& graphic, bool unique, const std::string& key) {
                // `graphicKey` accepts a key, a graphic, a bitmap or a bitmap class, and raises
                // for other kinds before the cache is touched. Left out, `unique` is false and the
                // key is empty.
                return f.add(graphicKey(graphic), unique, key);
            },
            defaults(false, ""))
        .method("addGraphic", &BitmapFrontEnd::addGraphic)
        .method("get", &BitmapFrontEnd::get)
        .method("checkCache", &BitmapFrontEnd::checkCache)
        .method("create", &BitmapFrontEnd::create, defaults(false, ""))
        .method("generateKey", &BitmapFrontEnd::generateKey, defaults(false))
        .method("getUniqueKey", &BitmapFrontEnd::getUniqueKey, defaults("pixels"))
        .method("getKeyWithSpacesAndBorders", &BitmapFrontEnd::getKeyWithSpacesAndBorders, defaults(nullptr))
        .method("findKeyForBitmap", &BitmapFrontEnd::findKeyForBitmap)
        .method("remove", &BitmapFrontEnd::remove)
        .method("removeKey", &BitmapFrontEnd::removeKey)
        .method("removeByKey", &BitmapFrontEnd::removeByKey)
        .method("removeIfNoUse", &BitmapFrontEnd::removeIfNoUse)
        .method("clearCache", &BitmapFrontEnd::clearCache)
        .method("release", &BitmapFrontEnd::release)
        .method("releaseUnused", &BitmapFrontEnd::releaseUnused)
        .method("clearUnused", &BitmapFrontEnd::clearUnused)
        .method("reset", &BitmapFrontEnd::reset)
        .method("dumpCache", &BitmapFrontEnd::dumpCache)
        .method("undumpCache", &BitmapFrontEnd::undumpCache);

    using system::frontEnds::PluginFrontEnd;
    // `add` and `remove` are wrapped so that the argument is fixed as a shared pointer to the
    // common base, whatever the plugin's own class is. `get` and `removeType` search by class
    // information instead and share `classNamed` and `isInstance`.
    define<PluginFrontEnd>("flixel.system.frontEnds.PluginFrontEnd")
        .readOnly("list", &PluginFrontEnd::list)
        .method("add",
                [](PluginFrontEnd& f, const std::shared_ptr<FlxBasic>& plugin) { return f.add(plugin); })
        .method("remove",
                [](PluginFrontEnd& f, const std::shared_ptr<FlxBasic>& plugin) { return f.remove(plugin); })
        // By the plugin's class: its dotted name, or the class itself (FlxG's statics style).
        .method("get",
                [](const PluginFrontEnd& f, const Value& type) -> std::shared_ptr<FlxBasic> {
                    // The class is resolved before the list is looked at, so an unknown name
                    // raises even when there are no plugins.
                    const ClassInfo* cls = classNamed(type);
                    // The search runs in list order and stops at the first match, so with two
                    // plugins of one class the one nearer the front is returned.
                    for (const auto& plugin : f.list)
                        if (isInstance(plugin, cls)) return plugin;
                    // Null means that the class exists but no plugin in the list belongs to it.
                    return nullptr;
                })
        .method("removeType",
                [](PluginFrontEnd& f, const Value& type) {
                    // As in `get`, a bad class value raises first, so the list is not changed by a
                    // call that fails.
                    const ClassInfo* cls = classNamed(type);
                    bool removed = false;
                    // The walk goes from the end to the start, because erasing an entry shifts the
                    // later ones down; those have been visited already. The test compares before
                    // it decrements: with three entries the body sees 2, 1 and 0, and with an
                    // empty list it is not entered.
                    for (size_t i = f.list.size(); i-- > 0;) {
                        if (isInstance(f.list[i], cls)) {
                            // Erasing drops the list's shared pointer and keeps the order of the
                            // remaining plugins. `destroy` is not called here, so a plugin that is
                            // also held elsewhere lives on outside the list. The cast is there
                            // because iterator offsets are signed.
                            f.list.erase(f.list.begin() + static_cast<std::ptrdiff_t>(i));
                            removed = true;
                        }
                    }
                    // True when at least one plugin was taken out. All matches go, not just the
                    // first.
                    return removed;
                })
        .method("update", &PluginFrontEnd::update)
        .method("draw", &PluginFrontEnd::draw);

    // The engine's signals: each dispatched by name, and listened to with a function value, one
    // entry for each kind of listener.
    defineSignal<>("flixel.util.FlxSignal");
    // Signals with different listener arguments are different C++ types, so each argument list
    // needs a line of its own, and the dotted name spells out the same arguments. A signal with a
    // new argument list has to be added here before by-name code can add listeners to it or
    // dispatch it.
    defineSignal<std::shared_ptr<FlxSubState>>("flixel.util.FlxTypedSignal<flixel.FlxSubState>");
    defineSignal<std::shared_ptr<FlxState>>("flixel.util.FlxTypedSignal<flixel.FlxState>");
    defineSignal<std::shared_ptr<FlxBasic>>("flixel.util.FlxTypedSignal<flixel.FlxBasic>");
    // Two integers are passed on as two separate values in the same order: dispatched with 800 and
    // 600, a function value is called with 800 first and 600 second.
    defineSignal<int32_t, int32_t>("flixel.util.FlxTypedSignal<Int,Int>");
    // The one entry here with a raw pointer as its argument. `listenerArg` looks up the camera's
    // shared owner, so the function value gets an owning handle that it may keep after the
    // dispatch. A null camera arrives as null.
    defineSignal<FlxCamera*>("flixel.util.FlxTypedSignal<flixel.FlxCamera>");
    defineSignal<std::shared_ptr<input::gamepad::FlxGamepad>>(
        "flixel.util.FlxTypedSignal<flixel.input.gamepad.FlxGamepad>");
    // The three arguments are converted one by one and reach the function value in this order, so
    // a function value that listens here has to expect the device first, then the number, then the
    // text.
    defineSignal<input::actions::FlxInputDevice, int32_t, std::string>(
        "flixel.util.FlxTypedSignal<flixel.input.FlxInputDevice,Int,String>");
    // The vector is copied for each function value that is called, so a listener that changes its
    // list does not affect the next listener. The sets in it are shared pointers, however, so
    // changes to a set itself are seen by all.
    defineSignal<std::vector<std::shared_ptr<input::actions::FlxActionSet>>>(
        "flixel.util.FlxTypedSignal<Array<flixel.input.actions.FlxActionSet>>");
    using system::frontEnds::SignalFrontEnd;
    // The last two entries are second names for existing signals: `stateSwitched` returns the
    // address of `preStateSwitch`, and `gameStarted` that of `postGameStart`. A listener added
    // under one name is therefore found and removed under the other, and adding it under both
    // names does not reach two signals.
    define<SignalFrontEnd>("flixel.system.frontEnds.SignalFrontEnd")
        .object("preStateSwitch", &SignalFrontEnd::preStateSwitch)
        .object("postStateSwitch", &SignalFrontEnd::postStateSwitch)
        .object("preGameReset", &SignalFrontEnd::preGameReset)
        .object("postGameReset", &SignalFrontEnd::postGameReset)
        .object("preGameStart", &SignalFrontEnd::preGameStart)
        .object("postGameStart", &SignalFrontEnd::postGameStart)
        .object("preUpdate", &SignalFrontEnd::preUpdate)
        .object("postUpdate", &SignalFrontEnd::postUpdate)
        .object("preDraw", &SignalFrontEnd::preDraw)
        .object("postDraw", &SignalFrontEnd::postDraw)
        .object("focusGained", &SignalFrontEnd::focusGained)
        .object("focusLost", &SignalFrontEnd::focusLost)
        .object("preStateCreate", &SignalFrontEnd::preStateCreate)
        .object("gameResized", &SignalFrontEnd::gameResized)
        .object("stateSwitched", [](const SignalFrontEnd& f) { return &f.preStateSwitch; })
        .object("gameStarted", [](const SignalFrontEnd& f) { return &f.postGameStart; });

    // Replay records.
    using system::replay::CodeValuePair;
    using system::replay::MouseRecord;
    // Both constructor arguments default to 0, so a pair can be made by name without arguments and
    // filled in through its fields.
    define<CodeValuePair>("flixel.system.replay.CodeValuePair")
        .constructorOf<int32_t, int32_t>(defaults(0, 0))
        .field("code", &CodeValuePair::code)
        .field("value", &CodeValuePair::value);
    // Unlike the pair above, this constructor has no defaults: all four numbers have to be given.
    define<MouseRecord>("flixel.system.replay.MouseRecord")
        .constructorOf<int32_t, int32_t, int32_t, int32_t>()
        .field("x", &MouseRecord::x)
        .field("y", &MouseRecord::y)
        .field("button", &MouseRecord::button)
        .field("wheel", &MouseRecord::wheel);

    using system::scaleModes::BaseScaleMode;
    using system::scaleModes::RatioScaleMode;
    // The two alignments are written through their `set_` functions, so the work of the setter is
    // not skipped. `deviceSize`, `gameSize`, `scale` and `offset` are entered as fields; assigning
    // them by name does not run the `update` functions listed below, which have to be called
    // separately if wanted.
    define<BaseScaleMode>("flixel.system.scaleModes.BaseScaleMode")
        .constructorOf<>()
        .field("deviceSize", &BaseScaleMode::deviceSize)
        .field("gameSize", &BaseScaleMode::gameSize)
        .field("scale", &BaseScaleMode::scale)
        .field("offset", &BaseScaleMode::offset)
        .property("horizontalAlign", &BaseScaleMode::horizontalAlign, &BaseScaleMode::set_horizontalAlign)
        .property("verticalAlign", &BaseScaleMode::verticalAlign, &BaseScaleMode::set_verticalAlign)
        .method("onMeasure", &BaseScaleMode::onMeasure)
        .method("updateGameSize", &BaseScaleMode::updateGameSize)
        .method("updateDeviceSize", &BaseScaleMode::updateDeviceSize)
        .method("updateScaleOffset", &BaseScaleMode::updateScaleOffset)
        .method("updateOffsetX", &BaseScaleMode::updateOffsetX)
        .method("updateOffsetY", &BaseScaleMode::updateOffsetY)
        .method("updateGamePosition", &BaseScaleMode::updateGamePosition);
    // `extends` brings in the base entries, so only what differs is listed. Made by name without
    // an argument, the mode gets false for its constructor flag.
    define<RatioScaleMode>("flixel.system.scaleModes.RatioScaleMode")
        .extends<BaseScaleMode>()
        .constructorOf<bool>(defaults(false))
        .field("fillScreen", &RatioScaleMode::fillScreen);

    // The quad tree's and linked list's settings; their nodes are the collision pass's own.
    using system::FlxQuadTree;
    // `divisions`, `cachedTreesHead` and the cache counter are statics, shared by all trees, so
    // setting `divisions` by name is not limited to one tree. The list constants are returned by
    // value from lambdas, and no constructor is registered for the tree.
    define<FlxQuadTree>("flixel.system.FlxQuadTree")
        .extends<math::FlxRect>()
        .field("exists", &FlxQuadTree::exists)
        .staticField("divisions", &FlxQuadTree::divisions)
        .staticMethod("clearCache", &FlxQuadTree::clearCache)
        // The tree's links read as the cells they point at; the tree rewires them itself.
        .readOnly("next", &FlxQuadTree::next)
        .readOnly("headA", &FlxQuadTree::headA)
        .readOnly("headB", &FlxQuadTree::headB)
        .method("quadrant", &FlxQuadTree::quadrant)
        .method("execute", &FlxQuadTree::execute)
        .method("destroy", &FlxQuadTree::destroy)
        .staticReadOnly("A_LIST", [] { return FlxQuadTree::A_LIST; })
        .staticReadOnly("B_LIST", [] { return FlxQuadTree::B_LIST; })
        .staticReadOnly("_NUM_CACHED_QUAD_TREES", &FlxQuadTree::_NUM_CACHED_QUAD_TREES)
        .staticReadOnly("cachedTreesHead", &FlxQuadTree::cachedTreesHead);
    using system::FlxLinkedList;
    // As with the tree, the cache head and its counter are statics shared by all cells, and the
    // links are read only. Only `exists` can be written by name.
    define<FlxLinkedList>("flixel.system.FlxLinkedList")
        .field("exists", &FlxLinkedList::exists)
        .staticMethod("clearCache", &FlxLinkedList::clearCache)
        // The cell's object is an observer: by name it reads as that object while it lives.
        .readOnly("object",
                  [](const FlxLinkedList& l) -> std::shared_ptr<FlxObject> {
                      // The pointer has to be tested first: a cell may hold no object, and
                      // `weak_from_this` cannot be called through null.
                      if (!l.object) return nullptr;
                      // Locking gives an owning pointer, so by-name code can hold the object after
                      // the cell has let go of it; without a shared owner the result is null.
                      // `weak_from_this` comes from the FlxBasic base, so the pointer is cast back
                      // to FlxObject.
                      return std::static_pointer_cast<FlxObject>(l.object->weak_from_this().lock());
                  })
        .readOnly("next", &FlxLinkedList::next)
        .method("destroy", &FlxLinkedList::destroy)
        .staticReadOnly("_NUM_CACHED_FLX_LIST", &FlxLinkedList::_NUM_CACHED_FLX_LIST)
        .staticReadOnly("_cachedListsHead", &FlxLinkedList::_cachedListsHead);

    using system::FlxSplash;
    // `muted` and `nextState` are statics, so they can be set by name before any splash exists.
    // The `_cached` values and the timing and colour lists belong to one splash and are plain
    // writable fields.
    define<FlxSplash>("flixel.system.FlxSplash")
        .extends<FlxState>()
        .staticField("muted", &FlxSplash::muted)
        .staticField("nextState", &FlxSplash::nextState)
        .field("_times", &FlxSplash::_times)
        .field("_colors", &FlxSplash::_colors)
        .field("_curPart", &FlxSplash::_curPart)
        .field("_cachedBgColor", &FlxSplash::_cachedBgColor)
        .field("_cachedTimestep", &FlxSplash::_cachedTimestep)
        .field("_cachedAutoPause", &FlxSplash::_cachedAutoPause)
        .readOnly("_text", &FlxSplash::_text)
        // The logo and its drawing surface, handles; the drawing steps as operations of the splash.
        .readOnly("_sprite", &FlxSplash::_sprite)
        .readOnly("_gfx", &FlxSplash::_gfx)
        .readOnly("_functions",
                  [](const FlxSplash& s) {
                      // The list is made anew on each read, in the order of the splash's own
                      // steps. Changing it by name does not change what the splash runs.
                      platform::DynamicArray steps;
                      // The steps hold a weak pointer, so a function value that is kept for long
                      // does not keep the splash alive. The cast removes const because the steps
                      // are non-const operations and a const splash would give a pointer to a
                      // const object.
                      const std::weak_ptr<FlxBasic> self = const_cast<FlxSplash&>(s).weak_from_this();
                      for (auto step : s._functions)
                          steps.push_back(platform::Dynamic::function(
                              [self, step](const std::vector<platform::Dynamic>&) -> platform::Dynamic {
                                  // The shared pointer from `lock` keeps the splash alive until
                                  // the step has finished, even if the step drops the last other
                                  // owner. The cast is needed because the weak pointer is typed as
                                  // the common base.
                                  auto splash = std::dynamic_pointer_cast<FlxSplash>(self.lock());
                                  // A step called after its splash has ended raises here and does
                                  // not run on a destroyed object.
                                  if (!splash) throw platform::Error("The splash is gone");
                                  ((*splash).*step)();
                                  // The steps yield nothing, but a function value has to return
                                  // something, so the caller gets null. Arguments passed to a step
                                  // are ignored.
                                  return {};
                              }));
                      return platform::Dynamic(std::move(steps));
                  })
        .method("timerCallback", &FlxSplash::timerCallback)
        .method("onComplete", &FlxSplash::onComplete)
        .method("drawGreen", &FlxSplash::drawGreen)
        .method("drawYellow", &FlxSplash::drawYellow)
        .method("drawRed", &FlxSplash::drawRed)
        .method("drawBlue", &FlxSplash::drawBlue)
        .method("drawLightBlue", &FlxSplash::drawLightBlue)
        .staticReadOnly("SOUND_ID", [] { return std::string(FlxSplash::SOUND_ID); });

    using system::ui::FlxSoundTray;
    // `savePreferences` is static and can be called without a tray. `show` takes false when its
    // argument is left out.
    define<FlxSoundTray>("flixel.system.ui.FlxSoundTray")
        .field("active", &FlxSoundTray::active)
        .method("update", &FlxSoundTray::update)
        .method("show", &FlxSoundTray::show, defaults(false))
        .method("screenCenter", &FlxSoundTray::screenCenter)
        .staticMethod("savePreferences", &FlxSoundTray::savePreferences)
        // Its countdown and its bars are its own, moved by show and update.
        .readOnly("_timer", &FlxSoundTray::timer)
        .readOnly("_bars", &FlxSoundTray::bars);

    using text::FlxTextAlign;
    // The getters turn each constant into a `std::string`, so the reader gets text of its own. The
    // alignments are therefore plain strings by name, and `toOpenFL` and `fromOpenFL` convert
    // between them and the codes.
    define<FlxTextAlign>("flixel.text.FlxTextAlign")
        .staticReadOnly("LEFT", [] { return std::string(FlxTextAlign::LEFT); })
        .staticReadOnly("CENTER", [] { return std::string(FlxTextAlign::CENTER); })
        .staticReadOnly("RIGHT", [] { return std::string(FlxTextAlign::RIGHT); })
        .staticReadOnly("JUSTIFY", [] { return std::string(FlxTextAlign::JUSTIFY); })
        // The display kit's alignment codes as their numbers.
        .staticMethod("fromOpenFL", &FlxTextAlign::fromOpenFL)
        .staticMethod("toOpenFL", &FlxTextAlign::toOpenFL);
    using text::FlxTextFormat;
    // All four constructor arguments are optionals that default to null, which means not given.
    // That differs from false or from colour 0: a null second argument sets no value, while false
    // sets one explicitly.
    define<FlxTextFormat>("flixel.text.FlxTextFormat")
        .constructorOf<std::optional<util::FlxColor>, std::optional<bool>, std::optional<bool>,
                       std::optional<util::FlxColor>>(defaults(nullptr, nullptr, nullptr, nullptr))
        .field("borderColor", &FlxTextFormat::borderColor)
        // The display kit's text format, a handle.
        .object("format", &FlxTextFormat::format);

    // The display kit's objects the engine's fields hold, as handles: reached and handed on by
    // name, with nothing of their own.
    define<platform::BitmapFilter>("openfl.filters.BitmapFilter");
    define<platform::Bitmap>("openfl.display.Bitmap");
    // The display kit's containers, as far as the document root needs them by name.
    define<platform::DisplayObjectContainer>("openfl.display.DisplayObjectContainer")
        .method(
            "addChild",
            [](platform::DisplayObjectContainer& c, std::shared_ptr<platform::DisplayObjectContainer> child) {
                // Null is refused here with a message that names the call, so the container is not
                // asked to add a missing child.
                if (!child) throw platform::Error("addChild needs a display object");
                // The parameter's type limits children added by name to containers and classes
                // derived from it, such as the sprite registered below. The child is a shared
                // pointer, so the caller's own handle stays valid.
                c.addChild(child);
            })
        .readOnly("numChildren", [](const platform::DisplayObjectContainer& c) { return c.numChildren(); });
    // The constructor entry lets by-name code make a container of its own; the container class
    // above has none. `addChild` and `numChildren` come in through `extends`.
    define<platform::Sprite>("openfl.display.Sprite")
        .extends<platform::DisplayObjectContainer>()
        .constructorOf<>();
    define<platform::Graphics>("openfl.display.Graphics");
    // This class and the two after it are what the `_sound`, `_channel` and `_transform` entries
    // of a sound hand out. They have no entries of their own, so playback is controlled through
    // the sound.
    define<platform::Sound>("openfl.media.Sound");
    define<platform::SoundChannel>("openfl.media.SoundChannel");
    define<platform::SoundTransform>("openfl.media.SoundTransform");
    define<platform::TextFormat>("openfl.text.TextFormat");

    // The asset helpers: the font names are plain statics; a graphic source is an asset key, a
    // graphic, a bitmap or a bitmap class.
    using system::FlxAssets;
    // The two font fields can be set by name, while their `_ID` counterparts are read only and
    // returned as fresh strings. The two `resolve` calls go through `sourceOrNone`, so they accept
    // null as a source; a value of an unsuitable kind still raises.
    define<FlxAssets>("flixel.system.FlxAssets")
        .staticField("FONT_DEFAULT", &FlxAssets::FONT_DEFAULT)
        .staticField("FONT_DEBUGGER", &FlxAssets::FONT_DEBUGGER)
        .staticReadOnly("FONT_DEFAULT_ID", [] { return std::string(FlxAssets::FONT_DEFAULT_ID); })
        .staticReadOnly("FONT_DEBUGGER_ID", [] { return std::string(FlxAssets::FONT_DEBUGGER_ID); })
        .staticMethod("registerDefaultFonts", &FlxAssets::registerDefaultFonts)
        .staticMethod("clearProvider", &FlxAssets::clearProvider)
        .staticMethod("exists", &FlxAssets::exists)
        .staticMethod("existsFont", &FlxAssets::existsFont)
        .staticMethod("getFont", &FlxAssets::getFont)
        .staticMethod("getText", &FlxAssets::getText)
        .staticMethod("getBitmapData", &FlxAssets::getBitmapData)
        .staticMethod("getBitmapFromClass", &FlxAssets::getBitmapFromClass)
        .staticMethod("getSound", &FlxAssets::getSound)
        .staticMethod("resolveBitmapData",
                      [](const Value& source) { return FlxAssets::resolveBitmapData(sourceOrNone(source)); })
        .staticMethod(
            "resolveKey",
            [](const Value& source, const std::optional<std::string>& key) {
                // The key is optional: left out or null it arrives as no key at all, which the C++
                // function can tell apart from a text that was given.
                return FlxAssets::resolveKey(sourceOrNone(source), key);
            },
            defaults(nullptr))
        .staticMethod("getVirtualInputFrames", &FlxAssets::getVirtualInputFrames);
    using system::GraphicVirtualInput;
    // Only statics are registered, so by-name code does not make objects of this class. `create`
    // called without arguments passes 0 and 0 on.
    define<GraphicVirtualInput>("flixel.system.GraphicVirtualInput")
        .staticReadOnly("resourceName", [] { return std::string(GraphicVirtualInput::resourceName); })
        .staticReadOnly("assetKey", [] { return std::string(GraphicVirtualInput::assetKey); })
        .staticMethod("create", &GraphicVirtualInput::create, defaults(0, 0))
        .staticMethod("bitmapClass", &GraphicVirtualInput::bitmapClass);
    using system::VirtualInputData;
    define<VirtualInputData>("flixel.system.VirtualInputData")
        .staticReadOnly("assetKey", [] { return std::string(VirtualInputData::assetKey); })
        .staticMethod("text", &VirtualInputData::text);

    // The global access point: statics only, the fields in the order of their declaration, then
    // the computed properties, then the operations (the order its list of statics gives). The
    // plain ones code may set are written directly, the others through their setters or not at all.
    define<FlxG>("flixel.FlxG")
        .staticField("autoPause", &FlxG::autoPause)
        .staticField("fixedTimestep", &FlxG::fixedTimestep)
        .staticField("timeScale", &FlxG::timeScale)
        .staticField("worldDivisions", &FlxG::worldDivisions)
        .staticProperty("camera", &FlxG::camera,
                        [](const std::shared_ptr<FlxCamera>& camera) {
                            // What draws and tests against the screen without a camera of its own.
                            if (!camera) throw platform::Error("FlxG.camera cannot be null");
                            // The null test comes before the assignment, so a refused value leaves
                            // the current camera in place. The pointer is stored directly and no
                            // further setter runs.
                            FlxG::camera = camera;
                        })
        .staticField("VERSION", &FlxG::VERSION)
        .staticReadOnly("game", &FlxG::game)
        .staticProperty("updateFramerate", &FlxG::updateFramerate,
                        [](int32_t rate) {
                            // A frame runs every step it is late by: past a step a millisecond a
                            // frame would run thousands of them.
                            if (rate > MAX_UPDATE_RATE || rate < -MAX_UPDATE_RATE)
                                throw platform::Error("FlxG.updateFramerate: " + std::to_string(rate) +
                                                      " steps a second is more than " +
                                                      std::to_string(MAX_UPDATE_RATE));
                            // The limit itself is allowed: 1000 and -1000 pass, while 1001 and
                            // -1001 raise and leave the rate as it was. Rates within the range,
                            // zero and negative ones included, go to the setter as given. The
                            // setter is called instead of writing the field so that its other work
                            // is done too.
                            FlxG::set_updateFramerate(rate);
                        })
        .staticProperty("drawFramerate", &FlxG::drawFramerate, &FlxG::set_drawFramerate)
        .staticReadOnly("renderMethod", &FlxG::renderMethod)
        .staticReadOnly("renderBlit", &FlxG::renderBlit)
        .staticReadOnly("renderTile", &FlxG::renderTile)
        .staticField("elapsed", &FlxG::elapsed)
        .staticField("maxElapsed", &FlxG::maxElapsed)
        .staticReadOnly("width", &FlxG::width)
        .staticReadOnly("height", &FlxG::height)
        .staticProperty("scaleMode", &FlxG::scaleMode,
                        [](const std::shared_ptr<system::scaleModes::BaseScaleMode>& mode) {
                            // Every resize of the window measures through it.
                            if (!mode) throw platform::Error("FlxG.scaleMode cannot be null");
                            // The mode goes through the setter and not straight into the field,
                            // unlike the camera and the world bounds, so what the engine does on a
                            // change of mode also happens for changes made by name. A refused null
                            // leaves the old mode in use.
                            FlxG::set_scaleMode(mode);
                        })
        .staticProperty("worldBounds", &FlxG::worldBounds,
                        [](const std::shared_ptr<math::FlxRect>& bounds) {
                            // Every overlap and collision lays its tree over the bounds.
                            if (!bounds) throw platform::Error("FlxG.worldBounds cannot be null");
                            // This replaces the rectangle object and does not copy its numbers.
                            // By-name code that still holds the earlier rectangle can go on
                            // changing it, but the world no longer follows it; it has to read
                            // `worldBounds` again.
                            FlxG::worldBounds = bounds;
                        })
        .staticReadOnly("save", &FlxG::save)
        .staticReadOnly("random", &FlxG::random)
        .staticProperty("mouse", &FlxG::mouse, &FlxG::set_mouse)
        .staticReadOnly("touches", &FlxG::touches)
        .staticReadOnly("swipes", &FlxG::swipes)
        .staticReadOnly("keys", &FlxG::keys)
        .staticReadOnly("gamepads", &FlxG::gamepads)
        .staticReadOnly("inputs", &FlxG::inputs)
        .staticReadOnly("console", &FlxG::console)
        .staticReadOnly("log", &FlxG::log)
        .staticReadOnly("bitmapLog", &FlxG::bitmapLog)
        .staticReadOnly("watch", &FlxG::watch)
        .staticReadOnly("debugger", &FlxG::debugger)
        .staticReadOnly("vcr", &FlxG::vcr)
        .staticReadOnly("bitmap", &FlxG::bitmap)
        .staticReadOnly("cameras", &FlxG::cameras)
        .staticReadOnly("plugins", &FlxG::plugins)
        .staticReadOnly("initialWidth", &FlxG::initialWidth)
        .staticReadOnly("initialHeight", &FlxG::initialHeight)
        .staticReadOnly("initialZoom", &FlxG::initialZoom)
        .staticReadOnly("sound", &FlxG::sound)
        .staticReadOnly("signals", &FlxG::signals)
        .staticProperty("fullscreen", &FlxG::get_fullscreen, &FlxG::set_fullscreen)
        .staticReadOnly("stage", &FlxG::get_stage)
        .staticReadOnly("state", &FlxG::get_state)
        .staticReadOnly("onMobile", &FlxG::get_onMobile)
        .staticMethod("init", &FlxG::init)
        .staticMethod("reset", &FlxG::reset)
        .staticMethod("initRenderMethod", &FlxG::initRenderMethod)
        .staticMethod("overlap", &FlxG::overlap, defaults(nullptr, nullptr, nullptr, nullptr))
        .staticMethod("collide", &FlxG::collide, defaults(nullptr, nullptr, nullptr))
        .staticMethod("pixelPerfectOverlap", &FlxG::pixelPerfectOverlap, defaults(255, nullptr))
        .staticMethod("switchState", &FlxG::switchState)
        .staticMethod("resetState", &FlxG::resetState)
        .staticMethod("resetGame", &FlxG::resetGame)
        .staticMethod("resizeGame", &FlxG::resizeGame)
        .staticMethod("resizeWindow", &FlxG::resizeWindow)
        .staticMethod("addChildBelowMouse", &FlxG::addChildBelowMouse, defaults(0))
        .staticMethod("removeChild", &FlxG::removeChild)
        .staticMethod("addPostProcess", &FlxG::addPostProcess)
        .staticMethod("removePostProcess", &FlxG::removePostProcess)
        .staticMethod("openURL", &FlxG::openURL, defaults("_blank"));
}

}  // namespace flixel::reflect
