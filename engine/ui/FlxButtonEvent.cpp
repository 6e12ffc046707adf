#include "engine/ui/FlxButtonEvent.h"

#include "engine/system/sound/FlxSound.h"

namespace flixel::ui {

void FlxButtonEvent::fire() {
    if (callback) {
        // A copy: the callback may replace or clear itself.
        std::function<void()> call = callback;
        call();
    }
    if (sound) sound->play(true);
}

void FlxButtonEvent::destroy() {
    callback = nullptr;
    if (sound) sound->destroy();
    sound = nullptr;
}

}  // namespace flixel::ui
