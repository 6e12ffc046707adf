#pragma once

#include <string>

#include "platform/Dynamic.h"

namespace flixel::system::frontEnds {

// Watches of the (absent) debugger: every call is accepted and does nothing.
class WatchFrontEnd {
public:
    void add(const platform::Dynamic&, const std::string&, const std::string& = "") {}
    void remove(const platform::Dynamic&, const std::string&) {}
    void addQuick(const std::string&, const platform::Dynamic&) {}
    void removeQuick(const std::string&) {}
    void addExpression(const std::string&, const std::string& = "") {}
    void removeExpression(const std::string&) {}
    void addMouse() {}
    void removeMouse() {}
};

}  // namespace flixel::system::frontEnds
