
/*
 * Registers the engine's front ends with the reflection registry, so that code holding only names
 * and dynamic values can read their members and call their methods. registerFrontEnds runs one
 * define chain per class, binding a string name to a member, a getter and setter pair, or a
 * lambda. Lambdas stand in where the arguments or the result need converting, and the helpers
 * above them turn a dynamic value into a class, an input manager or a sound asset. Those helpers
 * report an unsuitable value through detail::wrongKind, which does not return. The chains keep no
 * state of their own: each call acts on the front end it is given.
 */
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSubState.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/group/FlxGroup.h"
#include "engine/input/FlxKeyManager.h"
#include "engine/input/actions/FlxActionManager.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/touch/FlxTouchManager.h"
#include "engine/reflect/GraphicAsset.h"
#include "engine/reflect/Registry.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/BitmapLogFrontEnd.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/ConsoleFrontEnd.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "engine/system/frontEnds/LogFrontEnd.h"
#include "engine/system/frontEnds/PluginFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/frontEnds/VCRFrontEnd.h"
#include "engine/system/frontEnds/WatchFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/system/sound/FlxSoundGroup.h"
#include "engine/util/FlxTimer.h"
#include "platform/display/BitmapData.h"
#include "platform/events/Event.h"

namespace flixel::reflect {

namespace {

// A class given by name: its dotted name or its statics (ObjectRef::ofClass).
const ClassInfo* classNamed(const Value& type) {
    // The statics form is tried first because it already carries its ClassInfo; only a string
    // needs the registry lookup below.
    if (const ClassInfo* cls = type.asObject().staticsOf()) return cls;
    if (!type.dynamic().isString()) detail::wrongKind("String (a class name)", type);
    const ClassInfo* cls = Registry::findClass(type.dynamic().asString());
    // A string of the right kind can still name nothing that is registered. That is a separate
    // error, so the message can quote the name, and callers may use the result without a null
    // test.
    if (!cls) throw platform::Error("No class is named " + type.dynamic().asString());
    return cls;
}

// Tests the object's own registered class against `cls`. An empty pointer, or an object for which
// no class information is found, counts as no match rather than an error, so one such entry does
// not stop a walk over the plugin list.
bool isInstance(const std::shared_ptr<FlxBasic>& object, const ClassInfo* cls) {
    const ClassInfo* own = object ? ObjectRef(object).classInfo() : nullptr;
    return own && own->isA(cls);
}

// An input manager given by name, as the front end lists it.
std::shared_ptr<input::IFlxInputManager> managerOf(const Value& value) {
    // Tries each concrete manager class in turn, and the first cast that gives a non-null pointer
    // is returned as the common interface. A new kind of manager needs its own line here, or add
    // and replace will reject it.
    const ObjectRef o = value.asObject();
    if (auto m = o.as<input::FlxKeyManager>()) return m;
    if (auto m = o.as<input::mouse::FlxMouse>()) return m;
    if (auto m = o.as<input::touch::FlxTouchManager>()) return m;
    if (auto m = o.as<input::gamepad::FlxGamepadManager>()) return m;
    if (auto m = o.as<input::actions::FlxActionManager>()) return m;
    // Reached when no cast matched. There is no return after it, so this function relies on
    // wrongKind leaving by an exception.
    detail::wrongKind("an input manager", value);
}

// A sound by name is an asset key (or null).
system::FlxSoundAsset soundKey(const Value& v) {
    // Null becomes an empty asset rather than an error, which is what lets "load" be called with
    // no sound at all.
    if (v.isNull()) return {};
    if (v.dynamic().isString()) return system::FlxSoundAsset(v.dynamic().asString());
    detail::wrongKind("String", v);
}

}  // namespace

// The front ends reached through FlxG.
void registerFrontEnds() {
    // The debug front ends keep their settings and accept every call; most calls do nothing.
    using system::frontEnds::LogFrontEnd;
    // The strings are the names callers look up, so renaming a C++ member must leave its string
    // alone unless the callers change too. Values in defaults fill the last parameters: "advanced"
    // takes three arguments and lists two defaults, so only the data is required. A property goes
    // through its getter and setter, and the same pair is also registered as plain methods for
    // callers that use the accessor names.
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
                // The second argument is accepted but dropped, and a null pointer is passed in its
                // place, so a caller's value there has no effect.
                l.advanced(data, nullptr, fireOnce);
            },
            defaults(nullptr, false))
        .method("clear", &LogFrontEnd::clear)
        .method("get_redirectTraces", &LogFrontEnd::get_redirectTraces)
        .method("set_redirectTraces", &LogFrontEnd::set_redirectTraces)
        .staticMethod(
            "processTraceData",
            [](const platform::Dynamic& value, const std::optional<std::vector<platform::Dynamic>>& params) {
                // Turns the optional list into the pointer the C++ method takes: null when it was
                // left out, otherwise the address of the list inside `params`. That list belongs
                // to the caller of this lambda, so the pointer must not be kept after the call.
                LogFrontEnd::processTraceData(value, params ? &*params : nullptr);
            },
            defaults(nullptr));

    using system::frontEnds::ConsoleFrontEnd;
    // The two settings are bound straight to their members, so writing them runs no setter. The
    // register methods have no defaults, so every argument must be given.
    define<ConsoleFrontEnd>("flixel.system.frontEnds.ConsoleFrontEnd")
        .constructorOf<>()
        .field("autoPause", &ConsoleFrontEnd::autoPause)
        .field("stepAfterCommand", &ConsoleFrontEnd::stepAfterCommand)
        .method("registerFunction", &ConsoleFrontEnd::registerFunction)
        .method("registerObject", &ConsoleFrontEnd::registerObject)
        .method("registerClass", &ConsoleFrontEnd::registerClass)
        .method("registerEnum", &ConsoleFrontEnd::registerEnum);

    using system::frontEnds::WatchFrontEnd;
    // For "add" and "addExpression" the single default covers the last parameter alone, so the
    // ones before it stay required.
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
    // "clearAt" may be called without an index, in which case it receives -1; "add" receives an
    // empty string for its last argument.
    define<BitmapLogFrontEnd>("flixel.system.frontEnds.BitmapLogFrontEnd")
        .constructorOf<>()
        .method("add", &BitmapLogFrontEnd::add, defaults(""))
        .method("clear", &BitmapLogFrontEnd::clear)
        .method("clearAt", &BitmapLogFrontEnd::clearAt, defaults(-1))
        .method("viewCache", &BitmapLogFrontEnd::viewCache);

    using system::frontEnds::DebuggerFrontEnd;
    // `drawDebug` and `visible` are properties, so that an assignment by name passes through the
    // C++ setter; binding them as fields would bypass it. `precision` and `toggleKeys` are plain
    // fields and are written directly. The two "Changed" members are registered with object, not
    // field.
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
                // The call is forwarded, but whatever it returns is discarded and the caller gets
                // an empty value. "addButton" likewise answers with an empty value, so code using
                // either result must accept one.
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
    // No constructor is registered for this class or for the ones after it, unlike the five debug
    // front ends above.
    define<VCRFrontEnd>("flixel.system.frontEnds.VCRFrontEnd")
        .field("paused", &VCRFrontEnd::paused)
        .field("stepRequested", &VCRFrontEnd::stepRequested)
        .method("pause", &VCRFrontEnd::pause)
        .method("resume", &VCRFrontEnd::resume);

    using system::frontEnds::InputFrontEnd;
    // "add" and "replace" take dynamic values because their argument may be any of several manager
    // classes; managerOf picks the interface pointer the C++ side wants.
    define<InputFrontEnd>("flixel.system.frontEnds.InputFrontEnd")
        // The managers as their own classes (the keyboard, the mouse, ...).
        .readOnly("list", &InputFrontEnd::list)
        .field("resetOnStateSwitch", &InputFrontEnd::resetOnStateSwitch)
        .method("add",
                [](InputFrontEnd& f, const Value& manager) {
                    // The conversion comes first, so a value that is not a manager fails before
                    // the list is touched.
                    f.add(managerOf(manager));
                    // Returns the very value passed in, not a new one made from the interface
                    // pointer, so the caller keeps the manager under its concrete class.
                    return manager;
                })
        .method("replace",
                [](InputFrontEnd& f, const Value& oldManager, const Value& newManager) {
                    // The C++ result is used only as a yes or no: on success the caller gets its
                    // own new manager back, otherwise an empty value. Both arguments are converted
                    // before replace runs, so a wrong kind in either one changes nothing.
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
    // `volume` is a property so that assignments run set_volume, while `muted` and the key lists
    // are written directly. "playMusic", "load" and "play" are lambdas because their first
    // argument arrives as a dynamic value and has to pass through soundKey.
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
                // Only the music is required: with the defaults it plays at volume 1, looped, with
                // a null group.
                f.playMusic(soundKey(music), volume, looped, std::move(group));
            },
            defaults(1, true, nullptr))
        .method(
            "load",
            [](SoundFrontEnd& f, const Value& sound, double volume, bool looped, GroupPtr group,
               bool autoDestroy, bool autoPlay) {
                // All six arguments have defaults, so a bare call loads an empty asset at volume
                // 1. Here autoDestroy and autoPlay both default to false: the sound is neither
                // started nor discarded unless the caller asks for it.
                return f.load(soundKey(sound), volume, looped, std::move(group), autoDestroy, autoPlay);
            },
            defaults(nullptr, 1, false, nullptr, false, false))
        .method("cache", &SoundFrontEnd::cache)
        .method("cacheAll", &SoundFrontEnd::cacheAll)
        .method(
            "play",
            [](SoundFrontEnd& f, const Value& sound, double volume, bool looped, GroupPtr group,
               bool autoDestroy, SoundFrontEnd::Callback onComplete) {
                // Unlike "load", the sound itself is required and autoDestroy defaults to true. A
                // caller that wants to keep the sound and replay it has to pass false as the fifth
                // argument.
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
    // Colour defaults are 32-bit values with alpha in the top byte: "flash" starts from opaque
    // white and "fade" from opaque black, and both get 1 as their second argument. The `u` suffix
    // keeps these constants unsigned. "shake" is a lambda that fixes the exposed arguments at
    // four, so a bare call passes 0.05, 0.5, no callback and true.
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
    // `whitePixel` and `maxTextureSize` are read only, so a name can fetch them but not assign
    // them. "size" narrows the C++ count to a 32-bit integer, the integer type used for numbers
    // elsewhere in these bindings. The remaining cache methods are bound directly and follow the
    // C++ signatures, with defaults on their last parameters where listed.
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
                // The caller's argument is ignored and may be left out: the handler needs an
                // event, so one is built here. It is a local, alive only for the length of the
                // call.
                platform::Event e("assetsReload");
                f.onAssetsReload(e);
            },
            defaults(nullptr))
        .method("size", [](const BitmapFrontEnd& f) { return static_cast<int32_t>(f.size()); })
        .method(
            "add",
            [](BitmapFrontEnd& f, const Value& graphic, bool unique, const std::string& key) {
                // graphicKey turns the dynamic graphic into the form add expects. Uniqueness
                // defaults to false and the key to an empty string, so the graphic alone is
                // enough.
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
    // "add" and "remove" take a plugin object, whereas "get" and "removeType" take a class and
    // match the list's entries against it with isInstance.
    define<PluginFrontEnd>("flixel.system.frontEnds.PluginFrontEnd")
        .readOnly("list", &PluginFrontEnd::list)
        .method("add",
                [](PluginFrontEnd& f, const std::shared_ptr<FlxBasic>& plugin) { return f.add(plugin); })
        .method("remove",
                [](PluginFrontEnd& f, const std::shared_ptr<FlxBasic>& plugin) { return f.remove(plugin); })
        // By the plugin's class: its dotted name, or the class itself (FlxG's statics style).
        .method("get",
                [](const PluginFrontEnd& f, const Value& type) -> std::shared_ptr<FlxBasic> {
                    // Resolved once before the walk, so an unknown class name raises an error even
                    // when the list is empty.
                    const ClassInfo* cls = classNamed(type);
                    // The list is searched from the front, so with two matching plugins the one
                    // nearer the start is returned.
                    for (const auto& plugin : f.list)
                        if (isInstance(plugin, cls)) return plugin;
                    // A known class with no matching plugin is not an error: the result is null.
                    return nullptr;
                })
        .method("removeType",
                [](PluginFrontEnd& f, const Value& type) {
                    const ClassInfo* cls = classNamed(type);
                    bool removed = false;
                    // Walks backwards so that an erase shifts only entries already visited. With
                    // three plugins where the first and last match, index 2 is erased, 1 is kept
                    // and 0 is erased; going forwards, each erase would move an unseen entry into
                    // the current index. The test happens before the decrement, so the unsigned
                    // index stops after 0 and an empty list is not entered.
                    for (size_t i = f.list.size(); i-- > 0;) {
                        if (isInstance(f.list[i], cls)) {
                            // Erases straight from the list instead of calling remove, which
                            // releases the list's share of the plugin; other holders keep it
                            // alive.
                            f.list.erase(f.list.begin() + static_cast<std::ptrdiff_t>(i));
                            removed = true;
                        }
                    }
                    // True when at least one plugin went, however many matched.
                    return removed;
                })
        .method("update", &PluginFrontEnd::update)
        .method("draw", &PluginFrontEnd::draw);
}

}  // namespace flixel::reflect
