#include "engine/addons/text/FlxTypeText.h"
#include "engine/reflect/Registry.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"

namespace flixel::reflect {

// The add-on classes outside the UI library: text effects.
void registerAddonProperties() {
    using addons::text::FlxTypeText;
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
