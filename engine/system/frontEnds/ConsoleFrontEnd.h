#pragma once

#include <string>

#include "platform/Dynamic.h"

namespace flixel::system::frontEnds {

// Console settings; the console itself does not exist, so registrations are accepted and dropped.
class ConsoleFrontEnd {
public:
    bool autoPause = true;
    bool stepAfterCommand = true;

    void registerFunction(const std::string&, const platform::Dynamic&) {}
    void registerObject(const std::string&, const platform::Dynamic&) {}
    void registerClass(const std::string&) {}
    void registerEnum(const std::string&) {}
};

}  // namespace flixel::system::frontEnds
