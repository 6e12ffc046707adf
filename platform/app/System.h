#pragma once

#include <string>
#include <vector>

#include "platform/app/WindowAttributes.h"

namespace platform {

class System {
public:
    // Applies the command line to window attributes. Arguments "name=value" (the "=" after the
    // first character) count, others are ignored; a quoted value loses its quotes; a name given
    // twice keeps its last value. "--window-<attribute>" names set attributes: flags only for the
    // exact value "true", integers in decimal or "0x" hexadecimal (no leading digits: unset).
    // Unknown attributes are ignored, and the title cannot be set. Other names go into
    // `parameters` unless already there.
    static void parseArguments(WindowAttributes& attributes, const std::vector<std::string>& args);

    // The program's command line after its name, as the entry point received it (empty until set).
    static const std::vector<std::string>& arguments();
    static void setArguments(std::vector<std::string> args);
};

}  // namespace platform
