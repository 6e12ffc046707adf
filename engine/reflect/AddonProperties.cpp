/*
 * Registers the transition settings and the typing text by name, and converts a tile graphic
 * between its C++ variant and a script value. The asset property writes through graphicAsset and
 * reads through assetValue, so scripts don't deal with the variant itself. Tile data is registered
 * before TransitionData, whose constructor accepts a shared pointer to it.
 */
#include "engine/addons/text/FlxTypeText.h"
#include "engine/addons/transition/TransitionData.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/reflect/GraphicAsset.h"
#include "engine/reflect/Registry.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"
#include "platform/display/BitmapData.h"

namespace flixel::reflect {

namespace {

// A graphic as given: its key, the graphic or the bitmap, or null.
Value assetValue(const graphics::FlxGraphicAsset& asset) {
    // get_if returns null unless the variant holds the asked type, so at most one of these three
    // tests can match. A key comes back as a string, even an empty one; the graphic it may name is
    // not looked up.
    if (const auto* key = std::get_if<std::string>(&asset)) return Value(platform::Dynamic(*key));
    // g points at the shared pointer inside the variant, so two checks are needed: that a graphic
    // is the held type, and that it is not null. A held null graphic fails the second check,
    // doesn't match the bitmap test either, and ends as the empty value below.
    if (const auto* g = std::get_if<std::shared_ptr<graphics::FlxGraphic>>(&asset); g && *g)
        return Value(ObjectRef(*g));
    if (const auto* b = std::get_if<std::shared_ptr<platform::BitmapData>>(&asset); b && *b)
        return Value(ObjectRef(*b));
    return Value();
}

}  // namespace

// The add-on classes outside the UI library: text effects and the screens' transitions.
void registerAddonProperties() {
    using addons::transition::TransitionData;
    using addons::transition::TransitionTileData;
    // asset needs a getter and a setter because its variant type has to be converted on each
    // access; the other members are bound as plain fields.
    define<TransitionTileData>("flixel.addons.transition.TransitionTileData")
        .property(
            "asset", [](const TransitionTileData& d) { return assetValue(d.asset); },
            [](TransitionTileData& d, const Value& v) { d.asset = graphicAsset(v); })
        .field("width", &TransitionTileData::width)
        .field("height", &TransitionTileData::height)
        .field("frameRate", &TransitionTileData::frameRate)
        .constructorOf<>();
    // The order of the fields is not the order of the constructor's arguments: tileData is listed
    // second here but is the fifth argument. Each of the six arguments has a default, giving
    // "fade", a color, 1.0 and three nulls. The color 0xFFFFFFFF doesn't fit a positive int32_t,
    // so the cast keeps its bits as -1: each 8-bit channel is 255, which is opaque white.
    define<TransitionData>("flixel.addons.transition.TransitionData")
        .field("type", &TransitionData::type)
        .field("tileData", &TransitionData::tileData)
        .field("color", &TransitionData::color)
        .field("duration", &TransitionData::duration)
        .field("direction", &TransitionData::direction)
        .field("region", &TransitionData::region)
        .method("destroy", &TransitionData::destroy)
        .constructorOf<std::optional<std::string>, util::FlxColor, double, math::FlxPointPtr,
                       std::shared_ptr<TransitionTileData>, math::FlxRectPtr>(
            defaults(std::string("fade"), static_cast<int32_t>(0xFFFFFFFFu), 1.0, nullptr, nullptr, nullptr));

    using addons::text::FlxTypeText;
    // The two defaults belong to the last two of six parameters, so the first four must be given.
    // start and erase differ in shape: start has two flags after its first argument and erase has
    // one, so argument lists can't be copied between them. State such as typing, erasing and
    // waiting is read-only, both as a value and through its get_ method, and changes through calls
    // like start, erase and skip. helperString is static and therefore shared by every typing
    // text.
    define<FlxTypeText>("flixel.addons.text.FlxTypeText")
        .extends<text::FlxText>()
        .constructorOf<double, double, int32_t, const std::string&, int32_t, bool>(defaults(8, true))
        .field("delay", &FlxTypeText::delay)
        .field("eraseDelay", &FlxTypeText::eraseDelay)
        .field("showCursor", &FlxTypeText::showCursor)
        .field("cursorCharacter", &FlxTypeText::cursorCharacter)
        .field("cursorBlinkSpeed", &FlxTypeText::cursorBlinkSpeed)
        .field("prefix", &FlxTypeText::prefix)
        .field("autoErase", &FlxTypeText::autoErase)
        .field("waitTime", &FlxTypeText::waitTime)
        .field("paused", &FlxTypeText::paused)
        .field("useDefaultSound", &FlxTypeText::useDefaultSound)
        .field("finishSounds", &FlxTypeText::finishSounds)
        .field("skipKeys", &FlxTypeText::skipKeys)
        .staticField("helperString", &FlxTypeText::helperString)
        .readOnly("finalText", &FlxTypeText::get_finalText)
        .readOnly("length", &FlxTypeText::get_length)
        .readOnly("typing", &FlxTypeText::get_typing)
        .readOnly("erasing", &FlxTypeText::get_erasing)
        .readOnly("waiting", &FlxTypeText::get_waiting)
        .readOnly("timer", &FlxTypeText::get_timer)
        .readOnly("sound", &FlxTypeText::get_sound)
        .method("start", &FlxTypeText::start, defaults(nullptr, false, false, nullptr, nullptr))
        .method("erase", &FlxTypeText::erase, defaults(nullptr, false, nullptr, nullptr))
        .method("skip", &FlxTypeText::skip)
        .method("resetText", &FlxTypeText::resetText)
        .method("setTypingVariation", &FlxTypeText::setTypingVariation, defaults(0.5, true))
        .method("applyMarkup", &FlxTypeText::applyMarkup)
        .method("update", &FlxTypeText::update)
        .method("insertBreakLines", &FlxTypeText::insertBreakLines)
        .method("onComplete", &FlxTypeText::onComplete)
        .method("onErased", &FlxTypeText::onErased)
        .method("loadDefaultSound", &FlxTypeText::loadDefaultSound)
        .method("get_finalText", &FlxTypeText::get_finalText)
        .method("get_length", &FlxTypeText::get_length)
        .method("get_typing", &FlxTypeText::get_typing)
        .method("get_erasing", &FlxTypeText::get_erasing)
        .method("get_waiting", &FlxTypeText::get_waiting)
        .method("get_timer", &FlxTypeText::get_timer)
        .method("get_sound", &FlxTypeText::get_sound)
        .readOnly("sounds", &FlxTypeText::sounds)
        .field("completeCallback", &FlxTypeText::completeCallback)
        .field("eraseCallback", &FlxTypeText::eraseCallback);
}

}  // namespace flixel::reflect
