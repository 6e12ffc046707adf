#pragma once

#include <cstdint>
#include <string>

namespace platform {

// One control of a game controller: a button (0 or 1), a stick axis (-1 to 1) or a trigger (0 to 1).
// Its value is current whenever the engine reads it: the event pump (or a test) writes it.
class GameControllerControl {
public:
    GameControllerControl(std::string id_, double minValue_, double maxValue_)
        : id(std::move(id_)), minValue(minValue_), maxValue(maxValue_) {}

    std::string id;
    double minValue = 0;
    double maxValue = 1;
    double value = 0;
};

}  // namespace platform
