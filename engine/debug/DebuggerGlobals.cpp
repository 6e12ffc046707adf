/*
 * Puts the debugger's shared statics back one owner at a time.
 */
#include "engine/debug/DebuggerGlobals.h"

#include "engine/debug/Tooltip.h"
#include "engine/debug/Window.h"
#include "engine/debug/completion/CompletionListEntry.h"
#include "engine/debug/console/ConsoleUtil.h"
#include "engine/debug/log/LogStyle.h"

namespace flixel::system::debug {

void resetDebuggerGlobals() {
    // The next window without a close button gets id 0 again, and so the first entry of the saved
    // visibility list.
    Window::WINDOW_AMOUNT = 0;
    Tooltip::reset();
    console::ConsoleUtil::reset();
    completion::CompletionListEntry::normalBitmapData = nullptr;
    completion::CompletionListEntry::highlightBitmapData = nullptr;
    log::LogStyle::resetStyles();
}

}  // namespace flixel::system::debug
