#include "engine/core/FlxG.h"
#include "engine/math/FlxRandom.h"
#include "engine/reflect/Registry.h"
#include "engine/system/FlxVersion.h"
#include "engine/system/frontEnds/BitmapLogFrontEnd.h"
#include "engine/system/frontEnds/ConsoleFrontEnd.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "engine/system/frontEnds/LogFrontEnd.h"
#include "engine/system/frontEnds/VCRFrontEnd.h"
#include "engine/system/frontEnds/WatchFrontEnd.h"
#include "engine/system/ui/FlxSystemButton.h"
#include "platform/display/BitmapData.h"

namespace flixel::reflect {

// The version record and the front ends reached through FlxG.
void registerSystemProperties() {
    using system::FlxVersion;
    define<FlxVersion>("flixel.system.FlxVersion")
        .constructorOf<int32_t, int32_t, int32_t>()
        .field("major", &FlxVersion::major)
        .field("minor", &FlxVersion::minor)
        .field("patch", &FlxVersion::patch)
        .staticField("sha", &FlxVersion::sha)
        .method("toString", &FlxVersion::toString);

    // The debug front ends keep their settings and accept every call; most calls do nothing.
    using system::frontEnds::LogFrontEnd;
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
                l.advanced(data, nullptr, fireOnce);
            },
            defaults(nullptr, false))
        .method("clear", &LogFrontEnd::clear)
        .method("get_redirectTraces", &LogFrontEnd::get_redirectTraces)
        .method("set_redirectTraces", &LogFrontEnd::set_redirectTraces)
        .staticMethod(
            "processTraceData",
            [](const platform::Dynamic& value, const std::optional<std::vector<platform::Dynamic>>& params) {
                LogFrontEnd::processTraceData(value, params ? &*params : nullptr);
            },
            defaults(nullptr));

    using system::frontEnds::ConsoleFrontEnd;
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
    define<BitmapLogFrontEnd>("flixel.system.frontEnds.BitmapLogFrontEnd")
        .constructorOf<>()
        .method("add", &BitmapLogFrontEnd::add, defaults(""))
        .method("clear", &BitmapLogFrontEnd::clear)
        .method("clearAt", &BitmapLogFrontEnd::clearAt, defaults(-1))
        .method("viewCache", &BitmapLogFrontEnd::viewCache);

    using system::frontEnds::DebuggerFrontEnd;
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
    define<VCRFrontEnd>("flixel.system.frontEnds.VCRFrontEnd")
        .field("paused", &VCRFrontEnd::paused)
        .field("stepRequested", &VCRFrontEnd::stepRequested)
        .method("pause", &VCRFrontEnd::pause)
        .method("resume", &VCRFrontEnd::resume);

    using system::frontEnds::InputFrontEnd;
    define<InputFrontEnd>("flixel.system.frontEnds.InputFrontEnd")
        .field("resetOnStateSwitch", &InputFrontEnd::resetOnStateSwitch)
        .method("reset", &InputFrontEnd::reset)
        .method("update", &InputFrontEnd::update)
        .method("onFocus", &InputFrontEnd::onFocus)
        .method("onFocusLost", &InputFrontEnd::onFocusLost)
        .method("onStateSwitch", &InputFrontEnd::onStateSwitch)
        .method("destroy", &InputFrontEnd::destroy);

    define<FlxG>("flixel.FlxG")
        .staticField("VERSION", &FlxG::VERSION)
        .staticReadOnly("random", &FlxG::random)
        .staticReadOnly("inputs", &FlxG::inputs)
        .staticReadOnly("console", &FlxG::console)
        .staticReadOnly("log", &FlxG::log)
        .staticReadOnly("bitmapLog", &FlxG::bitmapLog)
        .staticReadOnly("watch", &FlxG::watch)
        .staticReadOnly("debugger", &FlxG::debugger)
        .staticReadOnly("vcr", &FlxG::vcr);
}

}  // namespace flixel::reflect
