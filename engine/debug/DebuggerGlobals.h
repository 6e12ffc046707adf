#pragma once

namespace flixel::system::debug {

// Returns the debugger's statics to their start: the window count, the tooltip registry, the
// console's interpreter, the completion rows' shared bitmaps and the shared log styles.
void resetDebuggerGlobals();

}  // namespace flixel::system::debug
