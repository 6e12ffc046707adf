/*
 * Sets up the overlay's text fields: createTextField makes a fresh one and passes it to
 * initTextField, which can also restyle an existing field.
 */
#include "engine/debug/DebuggerUtil.h"

#include "engine/system/FlxAssets.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace flixel::system::debug {

std::shared_ptr<platform::TextField> DebuggerUtil::createTextField(double x, double y, uint32_t color,
                                                                   int32_t size) {
    return initTextField(std::make_shared<platform::TextField>(), x, y, color, size);
}

std::shared_ptr<platform::TextField> DebuggerUtil::initTextField(
    std::shared_ptr<platform::TextField> textField, double x, double y, uint32_t color, int32_t size) {
    // A null field is handed straight back.
    if (!textField) return textField;
    // Registered first because the format below names FONT_DEBUGGER and the field uses embedded
    // fonts.
    FlxAssets::registerDefaultFonts();
    textField->x = x;
    textField->y = y;
    textField->set_multiline(false);
    textField->set_wordWrap(false);
    textField->embedFonts = true;
    textField->selectable = false;
    textField->set_defaultTextFormat(platform::TextFormat(FlxAssets::FONT_DEBUGGER, size, color & 0xFFFFFF));
    // The top byte is scaled to 0..1: 0x80FFFFFF gives 128 / 255, about 0.5.
    textField->alpha = static_cast<double>((color >> 24) & 0xFF) / 255.0;
    textField->set_autoSize(platform::TextFieldAutoSize::LEFT);
    return textField;
}

}  // namespace flixel::system::debug
