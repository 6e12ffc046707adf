#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"

namespace platform {
class Bitmap;
class BitmapData;
class TextField;
}  // namespace platform

namespace flixel::system::debug::completion {

// One 150 x 20 row of a completion list; every row shares the two background bitmaps.
class CompletionListEntry : public platform::Sprite {
public:
    static constexpr int32_t WIDTH = 150;
    static constexpr int32_t HEIGHT = 20;
    static std::shared_ptr<platform::BitmapData> normalBitmapData;
    static std::shared_ptr<platform::BitmapData> highlightBitmapData;

    std::shared_ptr<platform::Bitmap> background;
    std::shared_ptr<platform::TextField> label;

    CompletionListEntry();

    static void initBitmapDatas();
    // A label wider than the row is cut at its edge.
    void setItem(const std::string& item);
    bool get_selected() const { return _selected; }
    bool set_selected(bool value);

private:
    bool _selected = false;
};

}  // namespace flixel::system::debug::completion
