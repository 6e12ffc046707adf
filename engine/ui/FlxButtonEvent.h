#pragma once

#include <functional>
#include <memory>

#include "engine/util/IFlxDestroyable.h"

namespace flixel::system {
class FlxSound;
}

namespace flixel::ui {

// One button event: a callback and a sound, both optional.
class FlxButtonEvent : public util::IFlxDestroyable {
public:
    std::function<void()> callback;
    std::shared_ptr<system::FlxSound> sound;

    explicit FlxButtonEvent(std::function<void()> callback_ = nullptr,
                            std::shared_ptr<system::FlxSound> sound_ = nullptr)
        : callback(std::move(callback_)), sound(std::move(sound_)) {}

    // The callback, then the sound from its start.
    void fire();
    void destroy() override;
};

}  // namespace flixel::ui
