#pragma once

#include <string>

#include "platform/display/Sprite.h"

namespace flixel::system::debug {

// The debugger overlay: in this program an empty sprite. The interaction tools use its type to
// tell clicks on the debugger's own interface from clicks on the game.
class FlxDebugger : public platform::Sprite {
public:
    FlxDebugger() = default;
};

// The overlay's layouts, which nothing consults.
enum class FlxDebuggerLayout : int32_t { STANDARD = 0, MICRO = 1, BIG = 2, TOP = 3, LEFT = 4, RIGHT = 5 };

// "FlxDebuggerLayout." followed by the value's name.
std::string toString(FlxDebuggerLayout layout);

}  // namespace flixel::system::debug
