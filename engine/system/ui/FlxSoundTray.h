#pragma once

#include <memory>
#include <vector>

#include "platform/display/Sprite.h"

namespace platform {
class Bitmap;
}

namespace flixel::system::ui {

// The overlay that shows the global volume after a volume or mute change, then slides up out of
// view and saves "volume" and "mute" into FlxG.save. The game object creates it, updates it each
// display frame while `active`, and centres it after a resize.
class FlxSoundTray : public platform::Sprite {
public:
    bool active = false;

    FlxSoundTray();
    ~FlxSoundTray() override;

    void update(double ms);
    void show(bool silent = false);
    void screenCenter();

    // Writes the global volume and mute into FlxG.save and flushes it. Also done at exit (or when
    // the tray goes away) while a change is shown but not yet saved.
    static void savePreferences();

    const std::vector<std::shared_ptr<platform::Bitmap>>& bars() const { return _bars; }
    double timer() const { return _timer; }

private:
    double _timer = 0;
    std::vector<std::shared_ptr<platform::Bitmap>> _bars;
    int _width = 80;
    double _defaultScale = 2.0;
};

}  // namespace flixel::system::ui
