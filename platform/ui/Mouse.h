#pragma once

namespace platform {

// The operating system's mouse cursor over the window.
class Mouse {
public:
    Mouse() = delete;

    static void show();
    static void hide();
    // Whether show() was called last (true at start); tests read it without a window.
    static bool isShown();
};

}  // namespace platform
