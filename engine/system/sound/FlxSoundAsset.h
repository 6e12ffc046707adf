#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "platform/media/Sound.h"

namespace flixel::system {

// What a sound is loaded from: a platform sound, a factory standing in for a sound class, or an
// asset key. Default-constructed it is absent.
class FlxSoundAsset {
public:
    using Factory = std::function<std::shared_ptr<platform::Sound>()>;

    FlxSoundAsset() = default;
    FlxSoundAsset(std::nullptr_t) {}
    FlxSoundAsset(std::shared_ptr<platform::Sound> sound) {
        if (sound) value_ = std::move(sound);
    }
    FlxSoundAsset(Factory factory) {
        if (factory) value_ = std::move(factory);
    }
    FlxSoundAsset(std::string key) : value_(std::move(key)) {}
    FlxSoundAsset(const char* key) {
        if (key) value_ = std::string(key);
    }

    bool absent() const { return std::holds_alternative<std::monostate>(value_); }
    const std::shared_ptr<platform::Sound>* sound() const {
        return std::get_if<std::shared_ptr<platform::Sound>>(&value_);
    }
    const Factory* factory() const { return std::get_if<Factory>(&value_); }
    const std::string* key() const { return std::get_if<std::string>(&value_); }

private:
    std::variant<std::monostate, std::shared_ptr<platform::Sound>, Factory, std::string> value_;
};

}  // namespace flixel::system
