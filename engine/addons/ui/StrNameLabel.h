#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace flixel::addons::ui {

// One choice of a list: the id reported to code and the text shown.
class StrNameLabel {
public:
    std::string name;
    std::string label;

    explicit StrNameLabel(const std::optional<std::string>& name_ = std::string(),
                          const std::optional<std::string>& label_ = std::string())
        : name(name_.value_or("")), label(label_.value_or("")) {}

    StrNameLabel copy() const { return StrNameLabel(name, label); }
    std::string toString() const;
    // -1, 0 or 1 by character codes, a proper prefix first.
    static int32_t sortByName(const StrNameLabel& a, const StrNameLabel& b);
    static int32_t sortByLabel(const StrNameLabel& a, const StrNameLabel& b);
};

}  // namespace flixel::addons::ui
