/*
 * Tries the sources in order and stops at the first one present, so a source key hides any child
 * element.
 */
#include "engine/addons/ui/FlxUICheckArt.h"

#include "engine/addons/ui/FlxUI9SliceSprite.h"
#include "engine/addons/ui/FlxUISprite.h"
#include "engine/addons/ui/U.h"

namespace flixel::addons::ui {

FlxUICheckBox::Art loadCheckArt(FlxUI& ui, const Xml& data, const std::string& src, const char* childName) {
    if (!src.empty()) return U::gfx(src);
    Xml child = data.firstElement(childName);
    if (!child) return {};
    std::shared_ptr<FlxSprite> sprite;
    if (!U::xml_str(child, "slice9").empty())
        sprite = ui._load9SliceSprite(child);
    else
        sprite = ui._loadSprite(child);
    // A null pointer would still select the sprite alternative of the variant, so a failed load
    // returns the empty one.
    if (!sprite) return {};
    return sprite;
}

}  // namespace flixel::addons::ui
