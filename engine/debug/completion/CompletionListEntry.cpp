/*
 * Draws one row as a label over a background bitmap and marks selection by swapping that bitmap.
 * Both bitmaps are static and made when the first row is constructed, so later rows only point at
 * them.
 */
#include "engine/debug/completion/CompletionListEntry.h"

#include "engine/debug/DebuggerUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"

namespace flixel::system::debug::completion {

std::shared_ptr<platform::BitmapData> CompletionListEntry::normalBitmapData;
std::shared_ptr<platform::BitmapData> CompletionListEntry::highlightBitmapData;

CompletionListEntry::CompletionListEntry() {
    initBitmapDatas();
    background = std::make_shared<platform::Bitmap>();
    addChild(background);
    background->bitmapData = normalBitmapData;
    label = DebuggerUtil::createTextField();
    label->x = 4;
    addChild(label);
}

void CompletionListEntry::initBitmapDatas() {
    if (!normalBitmapData)
        normalBitmapData = std::make_shared<platform::BitmapData>(WIDTH, HEIGHT, true, 0xFF5F5F5F);
    if (!highlightBitmapData)
        highlightBitmapData = std::make_shared<platform::BitmapData>(WIDTH, HEIGHT, true, 0xFF6D6D6D);
}

void CompletionListEntry::setItem(const std::string& item) {
    label->set_text(item);
    // Once cut, the label keeps the fixed width for later, shorter texts as well, since nothing
    // here turns automatic sizing back on.
    if (label->get_width() > WIDTH) {
        label->set_width(WIDTH);
        label->set_autoSize(platform::TextFieldAutoSize::NONE);
    }
}

bool CompletionListEntry::set_selected(bool value) {
    // The bitmap is touched only on a change, so the list can clear all its rows at each redraw
    // cheaply.
    if (value != _selected) {
        background->bitmapData = value ? highlightBitmapData : normalBitmapData;
        _selected = value;
    }
    return value;
}

}  // namespace flixel::system::debug::completion
