#pragma once

#include <cstdint>
#include <string>

namespace flixel::addons::ui::interfaces {

// A translation service: texts and fonts by flag for the active locale.
class IFireTongue {
public:
    virtual ~IFireTongue() = default;
    virtual std::string get(const std::string& flag, const std::string& context, bool safe) = 0;
    virtual std::string getFont(const std::string& name) = 0;
    virtual int32_t getFontSize(const std::string& name, int32_t size) = 0;
    virtual std::string get_locale() const = 0;
};

}  // namespace flixel::addons::ui::interfaces
