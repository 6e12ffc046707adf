#pragma once

#include <memory>

#include "engine/system/FlxBasePreloader.h"

namespace platform {
class Bitmap;
class BitmapData;
class Sprite;
class TextField;
}  // namespace platform

namespace flixel::system {

// The engine's loading screen: on a dark blue field a soft glow, the engine logo with a flickering
// glow copy, a progress bar with the version and percentage, dark corners and scan lines, all at
// double size. With no minimum display time it finishes on its first frame, already faded out.
class FlxPreloader : public FlxBasePreloader {
public:
    std::shared_ptr<platform::Sprite> _buffer;
    std::shared_ptr<platform::Bitmap> _bmpBar;
    std::shared_ptr<platform::TextField> _text;
    std::shared_ptr<platform::Sprite> _logo;
    std::shared_ptr<platform::Sprite> _logoGlow;

    explicit FlxPreloader(double minDisplayTime_ = 0) : FlxBasePreloader(minDisplayTime_) {}

    void create() override;
    void update(double percent) override;
    void destroy() override;

    // The two 64 x 64 pictures: a soft round glow in 0x006EA1 and black corners around a clear middle.
    static std::shared_ptr<platform::BitmapData> graphicLogoLight();
    static std::shared_ptr<platform::BitmapData> graphicLogoCorners();
};

}  // namespace flixel::system
