#pragma once

#include "engine/debug/Window.h"

namespace flixel::system::debug::watch {

// The window that would list watched values; in this program a plain debugger window.
class Watch : public Window {
public:
    using Window::Window;
};

}  // namespace flixel::system::debug::watch
