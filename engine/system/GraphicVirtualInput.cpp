/*
 * Looks up the virtual input picture and its packer text among the engine assets by fixed keys; a
 * miss is logged and the empty result is handed on to the caller.
 */
#include "engine/system/GraphicVirtualInput.h"

#include "engine/system/FlxAssets.h"
#include "platform/Trace.h"
#include "platform/display/BitmapData.h"

namespace flixel::system {

std::shared_ptr<platform::BitmapData> GraphicVirtualInput::create(int32_t, int32_t) {
    auto bitmap = FlxAssets::getBitmapData(assetKey);
    if (!bitmap) TRACE(std::string("missing engine image \"") + assetKey + "\"");
    return bitmap;
}

const std::shared_ptr<graphics::FlxBitmapClass>& GraphicVirtualInput::bitmapClass() {
    // Built on the first call and returned by reference from then on, so each call yields the same
    // class object.
    static const std::shared_ptr<graphics::FlxBitmapClass> cls = [] {
        auto made = std::make_shared<graphics::FlxBitmapClass>();
        made->name = resourceName;
        made->make = [](int32_t w, int32_t h) { return create(w, h); };
        return made;
    }();
    return cls;
}

std::optional<std::string> VirtualInputData::text() {
    auto found = FlxAssets::getText(assetKey);
    if (!found) TRACE(std::string("missing engine file \"") + assetKey + "\"");
    return found;
}

}  // namespace flixel::system
