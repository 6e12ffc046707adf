#pragma once

#include <condition_variable>
#include <mutex>
#include <string>

#include "content/Paths.h"
#include "engine/graphics/DecodedPictures.h"
#include "engine/system/FlxAssets.h"

namespace testsupport {

// A picture every song's screen asks for (the health bar), held in decoding on a worker until
// released: the song's pictures are still being decoded for as long as the test wants.
class HeldDecode {
public:
    HeldDecode() {
        const std::string id = Paths::image("healthBar");
        flixel::graphics::DecodedPictures::forgetId(id);
        flixel::graphics::DecodedPictures::prefetchInBackground(
            {id},
            [this](const std::string& id) -> flixel::graphics::DecodedPictures::BitmapDataPtr {
                std::unique_lock lock(mutex_);
                started_ = true;
                changed_.notify_all();
                changed_.wait(lock, [&] { return released_; });
                return flixel::system::detail::decodeAsset(id);
            },
            1);
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return started_; });
    }
    ~HeldDecode() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
        flixel::graphics::DecodedPictures::waitForBackground();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool started_ = false, released_ = false;
};

}  // namespace testsupport
