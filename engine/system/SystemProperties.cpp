/*
 * Registers the engine's system classes by name: preloaders, system buttons, version, signals,
 * replay records, scale modes, collision structures, splash, sound tray and asset helpers. Each
 * register function adds its definitions to the reflection registry, mostly as member pointers
 * that act straight on the live object. Lambdas step in where a by-name value has to be converted,
 * where a constant is turned into a string, or where a pointer needs care over its lifetime. The
 * helpers at the top do the shared conversions for graphic sources, bitmap classes and load
 * callbacks.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/math/FlxRect.h"
#include "engine/reflect/GraphicAsset.h"
#include "engine/reflect/Registry.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/FlxBGSprite.h"
#include "engine/system/FlxLinkedList.h"
#include "engine/system/FlxPreloader.h"
#include "engine/system/FlxQuadTree.h"
#include "engine/system/FlxSplash.h"
#include "engine/system/FlxVersion.h"
#include "engine/system/GraphicVirtualInput.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/replay/CodeValuePair.h"
#include "engine/system/replay/MouseRecord.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/system/scaleModes/RatioScaleMode.h"
#include "engine/system/ui/FlxSoundTray.h"
#include "engine/system/ui/FlxSystemButton.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxTimer.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/events/Event.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "platform/text/TextField.h"

namespace flixel::reflect {

namespace {

// A graphic source that may be absent (null resolves to nothing).
graphics::FlxGraphicAsset sourceOrNone(const Value& v) {
    // Null is caught before graphicKey, so an absent source becomes an empty asset. The
    // resolveBitmapData and resolveKey adapters both rely on this to accept null.
    if (v.isNull()) return {};
    return graphicKey(v);
}

// A bitmap-data class by name (its statics or its dotted name), made with 0 and 0 at each call;
// what it makes counts only when it is a bitmap data.
std::function<std::shared_ptr<platform::BitmapData>()> bitmapClassOf(const Value& v) {
    // The statics object is tried first and the name lookup only when there is none. A value that
    // is neither, or a name the registry does not find, leaves cls null and ends in wrongKind.
    const ClassInfo* cls = v.asObject().staticsOf();
    if (!cls && v.dynamic().isString()) cls = Registry::findClass(v.dynamic().asString());
    if (!cls) detail::wrongKind("a class", v);
    // The class is checked right away, but nothing is made until the returned function runs. It
    // captures the bare ClassInfo pointer, so the registered class has to outlive it.
    return [cls] { return cls->create({0, 0}).as<platform::BitmapData>(); };
}

// A callback by name that is handed the made object (none when null).
template <class T>
std::function<void(std::shared_ptr<T>)> handedTo(const Value& v) {
    // Null becomes an empty function, and calling an empty std::function throws, so callers test
    // it first as both load adapters do.
    if (v.isNull()) return {};
    return detail::fromValue<std::function<void(std::shared_ptr<T>)>>(v);
}

}  // namespace

// The preloaders and the system buttons.
void registerPreloaders() {
    using namespace flixel;

    // The loading screens: the display kit's protocol calls, each reachable by name (the frame and
    // stage events carry nothing the screens read, so they are made for the call).
    using system::DefaultPreloader;
    // UNLOAD is wrapped in a lambda that builds a std::string at each read, so by name it is a
    // string value of its own and cannot be assigned.
    define<DefaultPreloader>("flixel.system._FlxBasePreloader.DefaultPreloader")
        .constructorOf<>()
        .staticReadOnly("UNLOAD", [] { return std::string(DefaultPreloader::UNLOAD); })
        .method("onInit", &DefaultPreloader::onInit)
        .method("onLoaded", &DefaultPreloader::onLoaded)
        .method("onUpdate", &DefaultPreloader::onUpdate);
    using system::FlxBasePreloader;
    // The three protocol methods are defined again with this class's own member pointers, next to
    // the ones that extends brings from DefaultPreloader. The constructor's argument may be left
    // out and is then 0.
    define<FlxBasePreloader>("flixel.system.FlxBasePreloader")
        .extends<DefaultPreloader>()
        .constructorOf<double>(defaults(0))
        .method("onInit", &FlxBasePreloader::onInit)
        .method("onLoaded", &FlxBasePreloader::onLoaded)
        .method("onUpdate", &FlxBasePreloader::onUpdate)
        .method(
            "onEnterFrame",
            [](FlxBasePreloader& p, const Value&) {
                // The argument given by name is ignored and may be left out. The event is a local
                // that ends with this call, so onEnterFrame must not keep a reference to it.
                platform::Event e("enterFrame");
                p.onEnterFrame(e);
            },
            defaults(nullptr))
        .method("create", &FlxBasePreloader::create)
        .method("destroy", &FlxBasePreloader::destroy)
        .method("update", &FlxBasePreloader::update)
        .method("createBitmap",
                [](FlxBasePreloader& p, const Value& bitmapDataClass, const Value& onLoad) {
                    // The callback is converted before the bitmap is made, so a conversion that
                    // throws does so with nothing created yet. createBitmap itself is given no
                    // callback; the handler is called here once it has returned, which keeps it
                    // from running twice.
                    const auto onLoaded = handedTo<platform::Bitmap>(onLoad);
                    auto bitmap = p.createBitmap(bitmapClassOf(bitmapDataClass), nullptr);
                    if (onLoaded) onLoaded(bitmap);
                    return bitmap;
                })
        .method("loadBitmapData",
                [](FlxBasePreloader& p, const Value& bitmapDataClass, const Value& onLoad) {
                    // Same order as in createBitmap: convert the handler, load without a callback,
                    // then call the handler here.
                    const auto onLoaded = handedTo<platform::BitmapData>(onLoad);
                    auto data = p.loadBitmapData(bitmapClassOf(bitmapDataClass), nullptr);
                    // Null data is returned without calling the handler, so a handler can count on
                    // having a picture. The caller still sees the null as the result.
                    if (data && onLoaded) onLoaded(data);
                    return data;
                })
        .field("minDisplayTime", &FlxBasePreloader::minDisplayTime)
        .field("_percent", &FlxBasePreloader::_percent)
        .field("_width", &FlxBasePreloader::_width)
        .field("_height", &FlxBasePreloader::_height)
        .field("_loaded", &FlxBasePreloader::_loaded)
        .field("_destroyed", &FlxBasePreloader::_destroyed)
        .field("_startTime", &FlxBasePreloader::_startTime);
    // Only what this class adds or overrides is listed; minDisplayTime, _percent and the other
    // shared fields come from FlxBasePreloader through extends.
    define<system::FlxPreloader>("flixel.system.FlxPreloader")
        .extends<FlxBasePreloader>()
        .constructorOf<double>(defaults(0))
        .field("_buffer", &system::FlxPreloader::_buffer)
        .field("_bmpBar", &system::FlxPreloader::_bmpBar)
        .field("_text", &system::FlxPreloader::_text)
        .field("_logo", &system::FlxPreloader::_logo)
        .field("_logoGlow", &system::FlxPreloader::_logoGlow)
        .method("create", &system::FlxPreloader::create)
        .method("update", &system::FlxPreloader::update)
        .method("destroy", &system::FlxPreloader::destroy)
        .staticMethod("graphicLogoLight", &system::FlxPreloader::graphicLogoLight)
        .staticMethod("graphicLogoCorners", &system::FlxPreloader::graphicLogoCorners);
    using system::ui::FlxSystemButton;
    // No constructor is registered, so this definition gives access to existing buttons but offers
    // no way to make one. A write to toggled runs set_toggled, while enabled and toggleMode are
    // written as plain fields.
    define<FlxSystemButton>("flixel.system.ui.FlxSystemButton")
        .field("enabled", &FlxSystemButton::enabled)
        // The display kit's bitmap of the icon, a handle; changed through changeIcon.
        .readOnly("_icon", &FlxSystemButton::_icon)
        .field("toggleMode", &FlxSystemButton::toggleMode)
        .property("toggled", &FlxSystemButton::toggled, &FlxSystemButton::set_toggled)
        .field("_mouseDown", &FlxSystemButton::_mouseDown)
        .field("upHandler", &FlxSystemButton::upHandler)
        .method("changeIcon", &FlxSystemButton::changeIcon)
        .method("destroy", &FlxSystemButton::destroy)
        .method("onMouseDown", &FlxSystemButton::onMouseDown)
        .method("onMouseUp", &FlxSystemButton::onMouseUp)
        .method("onMouseOver", &FlxSystemButton::onMouseOver)
        .method("onMouseOut", &FlxSystemButton::onMouseOut);

    using tweens::FlxTween;
}

// The version record and the background sprite.
void registerVersion() {
    using system::FlxVersion;
    // The constructor has no defaults, so major, minor and patch must all be given, in that order.
    // sha is static: it belongs to the class and is shared by all version objects.
    define<FlxVersion>("flixel.system.FlxVersion")
        .constructorOf<int32_t, int32_t, int32_t>()
        .field("major", &FlxVersion::major)
        .field("minor", &FlxVersion::minor)
        .field("patch", &FlxVersion::patch)
        .staticField("sha", &FlxVersion::sha)
        .method("toString", &FlxVersion::toString);

    // A sub-state's background sprite (made by the sub-state in tile mode).
    define<system::FlxBGSprite>("flixel.system.FlxBGSprite").extends<FlxSprite>().constructorOf<>();
}

// The signal front end, replay records, scale modes, the quad tree, the linked list, the splash
// screen and the sound tray.
void registerSystemServices() {
    using system::frontEnds::SignalFrontEnd;
    // The last two names are aliases, each returning the address of a signal listed above. A
    // listener added through stateSwitched lands on preStateSwitch, and one added through
    // gameStarted lands on postGameStart. Adding the same listener under both names therefore
    // addresses one signal twice, not two signals.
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
    // Both numbers default to 0, so a pair can be made by name with no arguments and filled in
    // through its fields.
    define<CodeValuePair>("flixel.system.replay.CodeValuePair")
        .constructorOf<int32_t, int32_t>(defaults(0, 0))
        .field("code", &CodeValuePair::code)
        .field("value", &CodeValuePair::value);
    // Unlike the pair above, a mouse record has no defaults: x, y, button and wheel must all be
    // given, in that order.
    define<MouseRecord>("flixel.system.replay.MouseRecord")
        .constructorOf<int32_t, int32_t, int32_t, int32_t>()
        .field("x", &MouseRecord::x)
        .field("y", &MouseRecord::y)
        .field("button", &MouseRecord::button)
        .field("wheel", &MouseRecord::wheel);

    using system::scaleModes::BaseScaleMode;
    using system::scaleModes::RatioScaleMode;
    // The two alignments are written through their setters, so whatever a setter does on a change
    // also happens for a write by name. The sizes, scale and offset are plain fields, and writing
    // them triggers none of the update steps listed below.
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
    // fillScreen is false when the constructor gets no argument. The measuring steps are not
    // listed again, since they come from BaseScaleMode through extends.
    define<RatioScaleMode>("flixel.system.scaleModes.RatioScaleMode")
        .extends<BaseScaleMode>()
        .constructorOf<bool>(defaults(false))
        .field("fillScreen", &RatioScaleMode::fillScreen);

    // The quad tree's and linked list's settings; their nodes are the collision pass's own.
    using system::FlxQuadTree;
    // No constructor is registered, so trees cannot be made through this definition. divisions is
    // static and writable: a change applies to the class as a whole, not to one tree. The cache
    // count and cache head are static as well but read-only, leaving clearCache as the way to act
    // on the cache by name.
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
    // As with the quad tree, the cell cache belongs to the class: its count and head can be read
    // by name, and clearCache is the operation offered on it.
    define<FlxLinkedList>("flixel.system.FlxLinkedList")
        .field("exists", &FlxLinkedList::exists)
        .staticMethod("clearCache", &FlxLinkedList::clearCache)
        // The cell's object is an observer: by name it reads as that object while it lives.
        .readOnly("object",
                  [](const FlxLinkedList& l) -> std::shared_ptr<FlxObject> {
                      // An empty cell reads as null. weak_from_this gives a pointer to the base
                      // class that provides it, hence the cast down to FlxObject; a failed lock
                      // gives null, and the cast keeps it null.
                      if (!l.object) return nullptr;
                      return std::static_pointer_cast<FlxObject>(l.object->weak_from_this().lock());
                  })
        .readOnly("next", &FlxLinkedList::next)
        .method("destroy", &FlxLinkedList::destroy)
        .staticReadOnly("_NUM_CACHED_FLX_LIST", &FlxLinkedList::_NUM_CACHED_FLX_LIST)
        .staticReadOnly("_cachedListsHead", &FlxLinkedList::_cachedListsHead);

    using system::FlxSplash;
    // muted and nextState are static, so they can be set by name before a splash exists. The
    // remaining fields belong to one splash and need the object.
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
                      // A new array is built at each read, so changing the array obtained by name
                      // leaves the splash's own step list as it was.
                      platform::DynamicArray steps;
                      // The cast is there because weak_from_this on a const object gives a pointer
                      // to const, through which the steps could not be run. Holding the splash
                      // weakly means that a kept array of steps does not keep the splash alive.
                      const std::weak_ptr<FlxBasic> self = const_cast<FlxSplash&>(s).weak_from_this();
                      for (auto step : s._functions)
                          steps.push_back(platform::Dynamic::function(
                              [self, step](const std::vector<platform::Dynamic>&) -> platform::Dynamic {
                                  // Locking at each call holds the splash alive until its step has
                                  // returned. The weak pointer is typed to FlxBasic, so it has to
                                  // be cast back; a splash that has ended locks to null, stays
                                  // null through the cast and raises the error instead of running
                                  // the step.
                                  auto splash = std::dynamic_pointer_cast<FlxSplash>(self.lock());
                                  if (!splash) throw platform::Error("The splash is gone");
                                  ((*splash).*step)();
                                  // Arguments passed to a step are ignored and its result is an
                                  // empty Dynamic, whichever step ran.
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
    // The countdown and bars get an underscore in their by-name form only; the members are timer
    // and bars. show may be called without its argument, which is then false. savePreferences is
    // static and needs no tray object.
    define<FlxSoundTray>("flixel.system.ui.FlxSoundTray")
        .field("active", &FlxSoundTray::active)
        .method("update", &FlxSoundTray::update)
        .method("show", &FlxSoundTray::show, defaults(false))
        .method("screenCenter", &FlxSoundTray::screenCenter)
        .staticMethod("savePreferences", &FlxSoundTray::savePreferences)
        // Its countdown and its bars are its own, moved by show and update.
        .readOnly("_timer", &FlxSoundTray::timer)
        .readOnly("_bars", &FlxSoundTray::bars);
}

// The asset helpers.
void registerAssets() {
    // The asset helpers: the font names are plain statics; a graphic source is an asset key, a
    // graphic, a bitmap or a bitmap class.
    using system::FlxAssets;
    // The two font names can be assigned by name, while their _ID counterparts are constants
    // copied into a string at each read. Lookups such as getText and getSound are bound directly;
    // the two resolve calls go through sourceOrNone, because a by-name source can be of several
    // kinds.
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
                // The key may be left out: the null default arrives as an empty optional, which
                // resolveKey can tell apart from an empty string.
                return FlxAssets::resolveKey(sourceOrNone(source), key);
            },
            defaults(nullptr))
        .staticMethod("getVirtualInputFrames", &FlxAssets::getVirtualInputFrames);
    using system::GraphicVirtualInput;
    // create's own defaults of 0 and 0 are lost once its address is taken, so they are repeated
    // here. Both sizes are ignored by create, so a call by name with no arguments asks for the
    // same picture as one with sizes.
    define<GraphicVirtualInput>("flixel.system.GraphicVirtualInput")
        .staticReadOnly("resourceName", [] { return std::string(GraphicVirtualInput::resourceName); })
        .staticReadOnly("assetKey", [] { return std::string(GraphicVirtualInput::assetKey); })
        .staticMethod("create", &GraphicVirtualInput::create, defaults(0, 0))
        .staticMethod("bitmapClass", &GraphicVirtualInput::bitmapClass);
    using system::VirtualInputData;
    // text returns an optional, so a missing engine file reaches the by-name caller as an absent
    // value, not as an empty string.
    define<VirtualInputData>("flixel.system.VirtualInputData")
        .staticReadOnly("assetKey", [] { return std::string(VirtualInputData::assetKey); })
        .staticMethod("text", &VirtualInputData::text);
}

}  // namespace flixel::reflect
