#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class Bitmap;
}

namespace flixel::system::debug::completion {

// The thin bar beside a completion list: its handle's height is the visible share of the list
// and its top the first visible item's share.
class CompletionListScrollBar : public platform::Sprite {
public:
    std::shared_ptr<platform::Bitmap> handle;

    CompletionListScrollBar(int32_t x, int32_t y, int32_t width, int32_t height);

    void updateHandle(int32_t lower, int32_t items, int32_t entries);

private:
    int32_t _height = 0;
};

}  // namespace flixel::system::debug::completion
