#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// The one error type of the platform layer; engine and game errors derive from it or use it.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
    const std::string message() const { return what(); }
};

}  // namespace platform
